/*
 * Registers small lookups used while charging: a doctor's rate for a rate class, an out-patient's
 * rate type and a patient's special flag. It also registers the two steps that fill the
 * credit-memo print table: erasing a user's rows, then appending one row per call.
 */
#include "server/procedures/billing/ChargeProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"
#include "server/Rows.h"

namespace server {

namespace {

db::Recordset doctorsRate(db::Connection &c, const QVariantList &a)
{
    // When the doctor has no rate for the class, the result has no rows.
    return c.Query(QStringLiteral("SELECT Amount FROM BUILD_FILE.tbCoDoctorRate WHERE DoctorID = ? AND RateClass = ?"),
                   {trimmedArg(a, 0), trimmedArg(a, 1)});
}

db::Recordset opdClassification(db::Connection &c, const QVariantList &a)
{
    return c.Query(QStringLiteral("SELECT RateType FROM PATIENT_DATA.tbOutPatient WHERE IDNum = ?"), {trimmedArg(a, 0)});
}

db::Recordset patientType(db::Connection &c, const QVariantList &a)
{
    // Patient type "O" reads the out-patient table; any other value, including empty, reads
    // tbPatient2.
    const QString sql = trimmedArg(a, 1) == QLatin1String("O")
                            ? QStringLiteral("SELECT IsSpecial AS isSpecial FROM PATIENT_DATA.tbOutPatient WHERE IDNum = ?")
                            : QStringLiteral("SELECT IsSpecial AS isSpecial FROM PATIENT_DATA.tbPatient2 WHERE IDNum = ?");
    return c.Query(sql, {trimmedArg(a, 0)});
}

db::Recordset eraseCreditMemo(db::Connection &c, const QVariantList &a)
{
    // Removes every print row of the user in the first argument, whatever its reference, so a memo
    // printed afterwards holds only rows appended since.
    c.Execute(QStringLiteral("DELETE FROM INVENTORY.tbInvCMPrint WHERE UserID = ?"), {trimmedArg(a, 0)});
    return {};
}

db::Recordset appendCreditMemo(db::Connection &c, const QVariantList &a)
{
    // The values come typed and sized from the caller's command; text is kept as given.
    c.Execute(QStringLiteral("INSERT INTO INVENTORY.tbInvCMPrint "
                             "(UserID, RefNum, Description, Quantity, Amount, ChargeSlip, QtyIssued, IDNum) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
              {a.value(0), a.value(1), a.value(2), a.value(3), a.value(4), a.value(5), a.value(6), a.value(7)});
    return {};
}

} // namespace

void registerChargeProcedures()
{
    using db::Procedures;
    Procedures::add(QStringLiteral("STATION.sp_Nurse_Get_Doctors_Rate"), 2, doctorsRate);
    Procedures::add(QStringLiteral("PATIENT_DATA.sp_Get_OPD_Classification"), 1, opdClassification);
    Procedures::add(QStringLiteral("STATION.sp_Nurse_Get_PatientType"), 2, patientType);
    Procedures::add(QStringLiteral("INVENTORY.Pharma_EraseCM"), 3, eraseCreditMemo);
    Procedures::add(QStringLiteral("INVENTORY.Pharma_AppendCM"), 8, appendCreditMemo);
}

} // namespace server
