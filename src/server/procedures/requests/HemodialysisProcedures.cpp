#include "server/procedures/requests/HemodialysisProcedures.h"
#include "platform/db/AdmissionLock.h"
#include "platform/db/Connection.h"
#include "platform/db/Counter.h"
#include "platform/db/Field.h"
#include "platform/db/Procedures.h"
#include "server/Rows.h"

namespace server {

namespace {

const char *const kAccessTypes[] = {"AVF", "AVS", "FC", "GRAFT", "JC", "SC"};

// Nineteen arguments in the ward's order: hospital number, admission, request time, ward,
// room, class letter, treatment date and time, duration, access type, dialyzer, consultant,
// resident, diagnosis, dialysate, heparin, others, protamine sulfate, transaction type,
// request type. One row: Pending (1 when the admission already has a pending request, which
// is then left alone and nothing is saved), TransDate (of that pending request, or of the
// new one) and RequestNum.
//
// The admission and room stored are the lock's. The counter row is taken first: it queues
// every send until the one before commits, so two wards sending for one admission at once
// leave one pending request.
db::Recordset saveHemodialysisRequest(db::Connection &c, const db::AdmissionLock &lock, const QVariantList &a)
{
    const QStringList names{QStringLiteral("Pending"), QStringLiteral("TransDate"), QStringLiteral("RequestNum")};
    db::Transaction t(c);
    const qint64 number = db::take(c, db::counters::HemodialysisRequest);
    const db::Recordset pending =
        c.Query(QStringLiteral("SELECT TransDate, RequestNum FROM HEMODIALYSIS.tbHemo_Communication "
                               "WHERE IDNum = ? AND COALESCE(RecordStatus, '') = '' ORDER BY TransDate"),
                {lock.idNum()});
    if (!pending.IsEOF()) {
        t.commit(); // only the counter moved: a number skipped, never one repeated
        return db::Recordset(names, {{1, pending["TransDate"].value(), pending["RequestNum"].value()}});
    }
    QVariant requested = a.value(2);
    if (requested.isNull())
        requested = c.Query(QStringLiteral("SELECT GETDATE() AS Now"))["Now"].value();
    c.Execute(QStringLiteral("INSERT INTO HEMODIALYSIS.tbHemo_Communication (RequestNum, HospNum, IDNum, TransDate, StationID, "
                             "RoomID, PatientClass, HemoDate, Duration, AccessType, DialyzerID, ConsultantID, ResidentID, "
                             "Diagnosis, Dialysate, Heparin, Others, ProtamineSulfate, TransactionType, RequestType) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {number, lock.hospNum(), lock.idNum(), requested, a.value(3).toString(), lock.room(),
               a.value(5).toString(), a.value(6), a.value(7).toString(), a.value(8).toInt(), a.value(9).toString(),
               a.value(10).toString(), a.value(11).toString(), a.value(12).toString(), a.value(13).toInt(),
               a.value(14).toString(), a.value(15).toString(), a.value(16).toString(), a.value(17).toInt(),
               a.value(18).toString()});
    const db::Recordset saved = c.Query(QStringLiteral("SELECT TransDate FROM HEMODIALYSIS.tbHemo_Communication WHERE RequestNum = ?"),
                                        {number});
    t.commit();
    return db::Recordset(names, {{0, saved["TransDate"].value(), number}});
}

// "MM/dd/yy hh:mm AM" of a stored date; "" for Null.
QString shownDate(const QVariant &v)
{
    QDate d;
    QTime t;
    if (v.typeId() == QMetaType::QDateTime) {
        d = v.toDateTime().date();
        t = v.toDateTime().time();
    } else if (!db::parseStoredParts(v.toString(), &d, &t)) {
        return {};
    }
    return d.toString(QStringLiteral("MM/dd/yy")) + u' ' + t.toString(QStringLiteral("hh:mm AP"));
}

QString statusText(const QString &status)
{
    if (status.isEmpty())
        return QStringLiteral("PENDING");
    return status == QLatin1String("R") ? QStringLiteral("REVOKED") : QStringLiteral("PROCESSED");
}

// The requests of a ward (argument 1), newest first; the request number, the key the
// revoke takes, is the second column.
db::Recordset stationRequests(db::Connection &c, const QVariantList &a)
{
    const db::Recordset rs = c.Query(
        QStringLiteral("SELECT H.IDNum, H.RequestNum, M.LastName, M.FirstName, M.MiddleName, H.HemoDate, H.TransDate, H.RoomID, "
                       "H.AccessType, COALESCE(D.Description, H.DialyzerID), R.LastName, R.FirstName, H.RecordStatus "
                       "FROM HEMODIALYSIS.tbHemo_Communication H "
                       "LEFT JOIN PATIENT_DATA.tbMaster M ON M.HospNum = H.HospNum "
                       "LEFT JOIN HEMODIALYSIS.tbHemoDialyzer D ON D.DialyzerID = H.DialyzerID "
                       "LEFT JOIN BUILD_FILE.tbCoDoctor R ON R.DoctorID = H.ConsultantID "
                       "WHERE H.StationID = ? ORDER BY H.TransDate DESC, H.RequestNum DESC"),
        {trimmedArg(a, 0)});
    std::vector<QVariantList> rows;
    rows.reserve(rs.rows().size());
    for (const QVariantList &r : rs.rows()) {
        const QString last = r[2].toString().trimmed();
        const QString patient = last.isEmpty() ? QString() : last + QStringLiteral(", ") + r[3].toString().trimmed() + u' ' + r[4].toString().trimmed();
        const int access = r[8].toInt();
        const QString doctor = r[10].toString().trimmed();
        rows.push_back({r[0].toString(), r[1].toString(), patient.trimmed(), shownDate(r[5]), shownDate(r[6]), r[7].toString(),
                        access >= 0 && access < 6 ? QString::fromLatin1(kAccessTypes[access]) : QString::number(access),
                        r[9].toString(), doctor.isEmpty() ? QString() : doctor + QStringLiteral(", ") + r[11].toString().trimmed(),
                        statusText(r[12].toString().trimmed())});
    }
    return db::Recordset({QStringLiteral("IDNum"), QStringLiteral("RequestNum"), QStringLiteral("PatientName"),
                          QStringLiteral("HemoDate"), QStringLiteral("TransDate"), QStringLiteral("RoomID"),
                          QStringLiteral("AccessType"), QStringLiteral("Dialyzer"), QStringLiteral("Consultant"),
                          QStringLiteral("Status")},
                         std::move(rows));
}

// Revokes the request (argument 1) of the lock's admission while it is still pending. One
// row: Revoked, 1 or 0 (processed or revoked meanwhile, or no such request of hers).
db::Recordset revokeHemodialysisRequest(db::Connection &c, const db::AdmissionLock &lock, const QVariantList &a)
{
    bool ok = false;
    const qint64 number = trimmedArg(a, 0).toLongLong(&ok);
    const int n = !ok ? 0
                      : c.Execute(QStringLiteral("UPDATE HEMODIALYSIS.tbHemo_Communication SET RecordStatus = 'R', RevokeDate = GETDATE() "
                                                 "WHERE RequestNum = ? AND IDNum = ? AND COALESCE(RecordStatus, '') = ''"),
                                  {number, lock.idNum()});
    std::vector<QVariantList> rows{{n}};
    return db::Recordset({QStringLiteral("Revoked")}, std::move(rows));
}

} // namespace

void registerHemodialysisProcedures()
{
    db::Procedures::add(QStringLiteral("HEMODIALYSIS.sp_Save_Hemodialysis_Request"), 19, saveHemodialysisRequest);
    db::Procedures::add(QStringLiteral("HEMODIALYSIS.sp_Get_Hemodialysis_Request"), 1, stationRequests);
    db::Procedures::add(QStringLiteral("HEMODIALYSIS.sp_Revoke_Hemodialysis_Request"), 1, db::AdmissionProcedure(revokeHemodialysisRequest));
}

} // namespace server
