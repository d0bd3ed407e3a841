#include "chart/doctors/DoctorsData.h"
#include "foundation/SharedConnection.h"
#include "foundation/checks/Lookups.h"
#include "platform/db/Connection.h"

namespace {

// Slot of attending doctor n (3 to 15).
int slotOfAttending(int n) { return n <= 5 ? n - 1 : n + 1; }

void fillFrom(const db::Recordset &rs, DoctorSlots &stored, bool onlyMissing)
{
    if (rs.IsEOF())
        return;
    for (int n = 3; n <= 15; ++n) {
        StoredDoctor &d = stored[size_t(slotOfAttending(n))];
        const QString codeField = QStringLiteral("ADr%1Code").arg(n), nameField = QStringLiteral("ADr%1Name").arg(n);
        if ((onlyMissing && d.loaded) || !HasRecordsetField(rs, codeField))
            continue;
        d.code = rs[codeField].text().trimmed();
        d.name = HasRecordsetField(rs, nameField) ? rs[nameField].text().trimmed() : QString();
        d.loaded = true;
    }
}

db::Recordset readAdmissionRow(const QString &idNum)
{
    QString select, joins;
    for (int n = 3; n <= 15; ++n) {
        select += QStringLiteral(", COALESCE(A.AttendingDr%1, '') AS ADr%1Code, CASE WHEN D%1.DoctorID IS NULL THEN '' ELSE "
                                 "TRIM(D%1.LastName || ', ' || COALESCE(D%1.FirstName, '') || ' ' || COALESCE(D%1.MiddleName, '')) "
                                 "END AS ADr%1Name")
                      .arg(n);
        joins += QStringLiteral(" LEFT JOIN BUILD_FILE.tbCoDoctor D%1 ON D%1.DoctorID = A.AttendingDr%1").arg(n);
    }
    return SharedConnection().Query(QStringLiteral("SELECT A.IDNum") + select + QStringLiteral(" FROM PATIENT_DATA.tbPatient A") +
                                        joins + QStringLiteral(" WHERE A.IDNum = ?"),
                                    {idNum.trimmed()});
}

} // namespace

DoctorSlots LoadAttendingDoctors(const QString &idNum, bool *viaProcedure)
{
    DoctorSlots stored;
    const bool proc = !IsProcMissing(QStringLiteral("STATION"), QStringLiteral("Nurse_LoadPxDoctors"));
    if (viaProcedure)
        *viaProcedure = proc;
    bool found = true;
    if (proc) {
        const db::Recordset rs = SharedConnection().Call(QStringLiteral("STATION.Nurse_LoadPxDoctors"), {idNum});
        found = !rs.IsEOF();
        fillFrom(rs, stored, false);
    }
    // Every slot the update writes is read first, so a save never empties one unseen.
    if (found)
        fillFrom(readAdmissionRow(idNum), stored, true);
    return stored;
}

bool ReadDoctorDates(const QString &idNum, std::array<QDate, 18> &byColumn)
{
    byColumn.fill(QDate());
    const db::Recordset rs = SharedConnection().Query(QStringLiteral("SELECT * FROM STATION.TBUPDATEDRLOGS WHERE IDNUM = ?"), {idNum});
    if (rs.IsEOF())
        return false;
    for (int n = 2; n <= 17; ++n) {
        const db::Field f = rs[QStringLiteral("DR%1").arg(n)];
        if (!f.isNull())
            byColumn[size_t(n)] = f.toDate();
    }
    return true;
}

bool IsDoctorCode(const QString &code)
{
    return !SharedConnection()
                .Query(QStringLiteral("SELECT 1 FROM BUILD_FILE.tbCoDoctor WHERE UPPER(DoctorID) = ?"), {code.trimmed().toUpper()})
                .IsEOF();
}

bool DoctorUpdateTakesLongForm()
{
    return GetProcParamCount(QStringLiteral("STATION"), QStringLiteral("sp_Nurse_Update_Patient_Doctors")) > 17;
}

void SavePatientDoctors(const QString &idNum, const std::array<QString, kDoctorSlots> &codes, bool longForm,
                        const QString &remark, const QString &userId, const QString &stationCode)
{
    QVariantList args{idNum.trimmed()};
    for (int s = 0; s < (longForm ? kDoctorSlots : kFirstLongFormSlot); ++s)
        args << codes[size_t(s)].trimmed();
    db::Connection &c = SharedConnection();
    db::Transaction t(c);
    c.Call(QStringLiteral("STATION.sp_Nurse_Update_Patient_Doctors"), args);
    c.Call(QStringLiteral("STATION.sp_Save_Station_Logs"), {idNum.trimmed(), remark, userId, stationCode});
    t.commit();
}
