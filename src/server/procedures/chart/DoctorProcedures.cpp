/*
 * Registers three procedures over an admission's doctor slots and the station log. loadPxDoctors
 * reads attending doctors 3 to 15 with their names, building its column list and one doctor-table
 * join per slot in a loop. updatePatientDoctors writes the slots of kSlots, in that order, from
 * its arguments inside one transaction. For each dated slot that receives a different non-blank
 * doctor, it also stamps STATION.TBUPDATEDRLOGS. saveStationLogs appends one log row.
 */
#include "server/procedures/chart/DoctorProcedures.h"
#include "platform/db/AdmissionLock.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Procedures.h"

namespace server {

namespace {

// Builds the SQL for a doctor's display name under the given alias. The CASE gives '' when the
// LEFT JOIN found no doctor, and TRIM removes the trailing space an empty middle name leaves.
QString name(const QString &alias)
{
    return QStringLiteral("CASE WHEN %1.DoctorID IS NULL THEN '' ELSE TRIM(%1.LastName || ', ' || COALESCE(%1.FirstName, '') || ' ' "
                          "|| COALESCE(%1.MiddleName, '')) END")
        .arg(alias);
}

db::Recordset loadPxDoctors(db::Connection &c, const QVariantList &a)
{
    QString select, joins;
    // Thirteen passes, n = 3 to 15. Each pass adds ADr<n>Code (the stored code, '' when Null),
    // ADr<n>Name from alias D<n>, and that alias's join. The first pass omits the leading comma.
    for (int n = 3; n <= 15; ++n) {
        const QString d = QStringLiteral("D%1").arg(n);
        select += QStringLiteral("%1COALESCE(A.AttendingDr%2, '') AS ADr%2Code, %3 AS ADr%2Name")
                      .arg(n == 3 ? QString() : QStringLiteral(", "))
                      .arg(n)
                      .arg(name(d));
        joins += QStringLiteral(" LEFT JOIN BUILD_FILE.tbCoDoctor %1 ON %1.DoctorID = A.AttendingDr%2").arg(d).arg(n);
    }
    return c.Query(QStringLiteral("SELECT ") + select + QStringLiteral(" FROM PATIENT_DATA.tbPatient A") + joins +
                       QStringLiteral(" WHERE A.IDNum = ?"),
                   {a[0].toString().trimmed()});
}

// Argument order of the update: stored column and date column of each slot.
struct Slot {
    // The PATIENT_DATA.tbPatient column that holds the doctor code for this slot.
    const char *column;
    const char *dateColumn; // nullptr: no date kept
};
// Slot i takes argument i + 1, so these 17 entries read arguments 1 to 17 of the 18 registered.
// Indices 10 to 16 are Dr.9 to Dr.15.
const Slot kSlots[] = {
    {"AttendingDr1", nullptr}, {"AttendingDr2", "DR2"},   {"AttendingDr3", "DR3"},   {"AttendingDr4", "DR4"},
    {"AttendingDr5", "DR5"},   {"AdmittingDr", "DR16"},   {"ReferringDr", "DR17"},   {"AttendingDr6", "DR6"},
    {"AttendingDr7", "DR7"},   {"AttendingDr8", "DR8"},   {"AttendingDr9", "DR9"},   {"AttendingDr10", "DR10"},
    {"AttendingDr11", "DR11"}, {"AttendingDr12", "DR12"}, {"AttendingDr13", "DR13"}, {"AttendingDr14", "DR14"},
    {"AttendingDr15", "DR15"},
};

db::Recordset updatePatientDoctors(db::Connection &c, const db::AdmissionLock &lock, const QVariantList &a)
{
    const QString idNum = lock.idNum();
    // The patient update and the log stamps are committed together at t.commit().
    db::Transaction t(c);
    // The stored row is read before the update so that each sent code can be compared with the
    // code it replaces.
    const db::Recordset before = c.Query(QStringLiteral("SELECT * FROM PATIENT_DATA.tbPatient WHERE IDNum = ?"), {idNum});
    if (before.IsEOF())
        throw db::DbError(db::DbError::Statement, QStringLiteral("There is no admission \"%1\".").arg(idNum));
    QStringList sets, dated;
    QVariantList values;
    for (int i = 0; i < int(std::size(kSlots)); ++i) {
        const QVariant arg = a.value(i + 1);
        // Only indices 10 and up are skipped when Null. A Null for any earlier slot becomes an
        // empty code and clears that slot.
        if (i >= 10 && arg.isNull())
            continue; // the short form leaves Dr.9 to Dr.15 alone
        const QString code = arg.toString().trimmed();
        sets << QStringLiteral("%1 = ?").arg(QLatin1String(kSlots[i].column));
        // A blank code is bound as a typed Null QString, not '', so a cleared slot is Null in the
        // table.
        values << (code.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(code));
        // A slot is stamped only when it has a date column and receives a non-blank code that
        // differs from the trimmed stored one. Clearing a slot or resending the same doctor stamps
        // nothing. For example, AttendingDr2 stored "D01" and sent "D02" adds DR2 = GETDATE().
        if (kSlots[i].dateColumn && !code.isEmpty() && code != before[QLatin1String(kSlots[i].column)].text().trimmed())
            dated << QStringLiteral("%1 = GETDATE()").arg(QLatin1String(kSlots[i].dateColumn));
    }
    // The admission is appended last to bind the WHERE placeholder after all the SET values.
    values << idNum;
    c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET ") + sets.join(QStringLiteral(", ")) +
                  QStringLiteral(" WHERE IDNum = ?"),
              values);
    if (!dated.isEmpty()) {
        // The log row is created on first need so the UPDATE that follows has a row to stamp.
        if (c.Query(QStringLiteral("SELECT 1 FROM STATION.TBUPDATEDRLOGS WHERE IDNUM = ?"), {idNum}).IsEOF())
            c.Execute(QStringLiteral("INSERT INTO STATION.TBUPDATEDRLOGS (IDNUM) VALUES (?)"), {idNum});
        c.Execute(QStringLiteral("UPDATE STATION.TBUPDATEDRLOGS SET ") + dated.join(QStringLiteral(", ")) +
                      QStringLiteral(" WHERE IDNUM = ?"),
                  {idNum});
    }
    t.commit();
    return {};
}

// The four arguments are bound as sent, untrimmed. The timestamp and host name come from SQL
// functions, not from the caller.
db::Recordset saveStationLogs(db::Connection &c, const QVariantList &a)
{
    c.Execute(QStringLiteral("INSERT INTO STATION.tbStationLogs (Idnum, Transdate, Remarks, UserID, Hostname, StationID) "
                             "VALUES (?, GETDATE(), ?, ?, HOST_NAME(), ?)"),
              {a[0], a[1], a[2], a[3]});
    return {};
}

} // namespace

void registerDoctorProcedures()
{
    db::Procedures::add(QStringLiteral("STATION.Nurse_LoadPxDoctors"), 1, loadPxDoctors);
    db::Procedures::add(QStringLiteral("STATION.sp_Nurse_Update_Patient_Doctors"), 18, updatePatientDoctors);
    db::Procedures::add(QStringLiteral("STATION.sp_Save_Station_Logs"), 4, saveStationLogs);
}

} // namespace server
