/*
 * Loads a doctor's fee rows into DoctorFee values for the fee picker.
 */
#include "billing/dialogs/DoctorFeeData.h"
#include "foundation/SharedConnection.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Recordset.h"

std::vector<DoctorFee> ReadDoctorFees(const QString &doctorCode)
{
    db::Recordset rs = SharedConnection().Query(
        QStringLiteral("SELECT Description, Amount FROM BUILD_FILE.tbCoDoctorBill WHERE DoctorID = ? AND Status = 1 AND Amount > 0 "
                       "ORDER BY Description"),
        {doctorCode.trimmed()});
    std::vector<DoctorFee> fees;
    // Each row becomes one fee, in query order. Amount is converted from the raw field value, and
    // no rows gives an empty vector.
    for (; !rs.IsEOF(); rs.MoveNext())
        fees.push_back({rs["Description"].text(), db::Money::fromVariant(rs["Amount"].value())});
    return fees;
}
