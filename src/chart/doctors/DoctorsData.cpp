/*
 * Reads and writes an admission's doctors through the shared connection. LoadAttendingDoctors
 * fills the attending slots from the Nurse_LoadPxDoctors procedure when it exists. It then fills
 * any slot still unloaded from a query of the admission row that joins each attending column to
 * the doctors' master file. Within one transaction, SavePatientDoctors takes the admission gate
 * and requires the stored slots to match what was read. It then calls the update procedure with
 * the codes and logs the change before committing. The smaller functions read fill dates, check a
 * code and probe the procedure's parameter count.
 */
#include "chart/doctors/DoctorsData.h"
#include "foundation/SharedConnection.h"
#include "foundation/admission/AdmissionGate.h"
#include "foundation/checks/Lookups.h"
#include "platform/db/DbError.h"
#include "platform/db/Connection.h"
#include "platform/db/ShownRow.h"

namespace {

// Slot of attending doctor n (3 to 15).
int slotOfAttending(int n) { return n <= 5 ? n - 1 : n + 1; }

// Attending numbers 3 to 15 map to slots through slotOfAttending: 3 to 2, 5 to 4, 6 to 7, 15 to
// 16. With onlyMissing, slots already loaded keep their values. A result lacking a number's code
// column leaves that slot as it was, and an empty result changes nothing.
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
        // Without a name column the slot still counts as loaded, with an empty name.
        d.name = HasRecordsetField(rs, nameField) ? rs[nameField].text().trimmed() : QString();
        d.loaded = true;
    }
}

// One query reads attending columns 3 to 15. Each column has its own LEFT JOIN, so a code that
// matches no doctor gives an empty name rather than dropping the row. A NULL column gives an empty
// code, and the name is "LAST, FIRST MIDDLE", trimmed at both ends.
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
    // The admission number is trimmed before it is bound.
    return SharedConnection().Query(QStringLiteral("SELECT A.IDNum") + select + QStringLiteral(" FROM PATIENT_DATA.tbPatient A") +
                                        joins + QStringLiteral(" WHERE A.IDNum = ?"),
                                    {idNum.trimmed()});
}

// The admission row's column of each slot, in slot order, and how a refusal names it.
const std::pair<const char *, const char *> kSlotColumns[kDoctorSlots] = {
    {"AttendingDr1", "Attending Dr.1"},   {"AttendingDr2", "Attending Dr.2"},   {"AttendingDr3", "Attending Dr.3"},
    {"AttendingDr4", "Attending Dr.4"},   {"AttendingDr5", "Attending Dr.5"},   {"AdmittingDr", "Admitting Dr."},
    {"ReferringDr", "Referring Dr."},     {"AttendingDr6", "Attending Dr.6"},   {"AttendingDr7", "Attending Dr.7"},
    {"AttendingDr8", "Attending Dr.8"},   {"AttendingDr9", "Attending Dr.9"},   {"AttendingDr10", "Attending Dr.10"},
    {"AttendingDr11", "Attending Dr.11"}, {"AttendingDr12", "Attending Dr.12"}, {"AttendingDr13", "Attending Dr.13"},
    {"AttendingDr14", "Attending Dr.14"}, {"AttendingDr15", "Attending Dr.15"}};

// The admission row's doctors as the dialog showed them: the slots the save sends.
db::ShownRow shownDoctors(const db::AdmissionLock &lock, const std::array<QString, kDoctorSlots> &read, bool longForm)
{
    // The gate compares these values with the stored row. The short form covers slots 0 to 9; the
    // long form covers all 17.
    db::ShownRow row;
    row.what = QStringLiteral("The doctors list of ") + lock.baby();
    row.table = QStringLiteral("PATIENT_DATA.tbPatient");
    row.key = {{QStringLiteral("IDNum"), lock.idNum()}};
    for (int s = 0; s < (longForm ? kDoctorSlots : kFirstLongFormSlot); ++s) {
        // Values are trimmed, so stored padding never counts as a change.
        row.shown << qMakePair(QString::fromLatin1(kSlotColumns[s].first), QVariant(read[size_t(s)].trimmed()));
        row.labels << QLatin1String(kSlotColumns[s].second);
    }
    return row;
}

} // namespace

DoctorSlots LoadAttendingDoctors(const QString &idNum, bool *viaProcedure)
{
    DoctorSlots stored;
    // The procedure is used only when the STATION schema has it.
    const bool proc = !IsProcMissing(QStringLiteral("STATION"), QStringLiteral("Nurse_LoadPxDoctors"));
    if (viaProcedure)
        *viaProcedure = proc;
    bool found = true;
    if (proc) {
        const db::Recordset rs = SharedConnection().Call(QStringLiteral("STATION.Nurse_LoadPxDoctors"), {idNum});
        // A procedure that returns no row leaves found false. The admission row is then not read,
        // and every attending slot stays unloaded.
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
    // Cleared first, so indices 0 and 1, and any NULL column, stay invalid dates.
    byColumn.fill(QDate());
    const db::Recordset rs = SharedConnection().Query(QStringLiteral("SELECT * FROM STATION.TBUPDATEDRLOGS WHERE IDNUM = ?"), {idNum});
    if (rs.IsEOF())
        return false;
    // DR2 to DR17 land at the same index; for example, DR16 goes to byColumn[16].
    for (int n = 2; n <= 17; ++n) {
        const db::Field f = rs[QStringLiteral("DR%1").arg(n)];
        if (!f.isNull())
            byColumn[size_t(n)] = f.toDate();
    }
    return true;
}

bool IsDoctorCode(const QString &code)
{
    // Both sides are upper-cased, so "abc" matches a stored "ABC".
    return !SharedConnection()
                .Query(QStringLiteral("SELECT 1 FROM BUILD_FILE.tbCoDoctor WHERE UPPER(DoctorID) = ?"), {code.trimmed().toUpper()})
                .IsEOF();
}

bool DoctorUpdateTakesLongForm()
{
    // The long form sends the admission number plus all 17 slots, 18 parameters, so a count above
    // 17 means the procedure takes it.
    return GetProcParamCount(QStringLiteral("STATION"), QStringLiteral("sp_Nurse_Update_Patient_Doctors")) > 17;
}

void SavePatientDoctors(const Admission &admission, const std::array<QString, kDoctorSlots> &read,
                        const std::array<QString, kDoctorSlots> &codes, bool longForm, const QString &remark, const QString &userId,
                        const QString &stationCode)
{
    db::Connection &c = SharedConnection();
    // Nothing is committed unless every step below returns.
    db::Transaction t(c);
    // The gate is taken before the comparison, so the row cannot change between the check and the
    // update.
    const db::AdmissionLock lock = AdmissionGate::take(c, admission, Act::Doctors);
    // Throws the refusal when any slot sent no longer holds what `read` gives it.
    db::requireAsShown(c, shownDoctors(lock, read, longForm));
    QVariantList args{lock.idNum()};
    // The short form stops at slot 9, giving 11 arguments with the admission number.
    for (int s = 0; s < (longForm ? kDoctorSlots : kFirstLongFormSlot); ++s)
        args << codes[size_t(s)].trimmed();
    // Only the update call is made under the lock; the log row is written on the plain connection
    // inside the same transaction.
    c.Call(lock, QStringLiteral("STATION.sp_Nurse_Update_Patient_Doctors"), args);
    c.Call(QStringLiteral("STATION.sp_Save_Station_Logs"), {lock.idNum(), remark, userId, stationCode});
    t.commit();
}
