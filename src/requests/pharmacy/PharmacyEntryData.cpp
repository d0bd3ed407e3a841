/*
 * Answers the pharmacy entry window's per-item questions with one query or procedure call each on
 * the shared connection. An empty result becomes a neutral answer (false, nothing, empty text or
 * both tags off) rather than an error.
 */
#include "requests/pharmacy/PharmacyEntryData.h"
#include "foundation/SharedConnection.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace pharmacy {

namespace {

// isNull is tested first, so a Null field does not reach toBool.
bool flag(const db::Field &f)
{
    return !f.isNull() && f.toBool();
}

} // namespace

bool ReadIsCompanyAccount(const QString &idNum)
{
    const db::Recordset rs = SharedConnection().Query(
        QStringLiteral("SELECT ISNULL(HospNum, '') AS HospNum, ISNULL(AccountNum, '') AS AccountNum "
                       "FROM PATIENT_DATA.tbPatient WHERE IDNum = ?"),
        {idNum});
    // Both numbers come back as '' when Null, so only a difference between the account and
    // hospital numbers makes it a company account; equal numbers mean the patient's own account.
    return !rs.IsEOF() && rs["AccountNum"].text() != rs["HospNum"].text();
}

bool ReadIsRestrictedItem(const QString &itemId)
{
    const db::Recordset rs = SharedConnection().Query(
        QStringLiteral("SELECT ISNULL(Unrestricted, 0) AS value FROM INVENTORY.tbInvMaster WHERE ItemID = ?"), {itemId.trimmed()});
    // Unrestricted reads as 0 when Null, so an item without the flag counts as restricted.
    return !rs.IsEOF() && rs["value"].toInt32() == 0;
}

std::optional<db::Money> ReadCompanyPrice(const QString &itemId, const QString &revenue)
{
    const db::Recordset rs = SharedConnection().Call(QStringLiteral("INVENTORY.sp_Get_CompanyPrice"), {itemId.trimmed(), revenue});
    if (rs.IsEOF())
        return std::nullopt;
    return db::Money::fromVariant(rs["CompanyPrice"].value());
}

QString ReadRoute(const QString &itemId)
{
    const db::Recordset rs =
        SharedConnection().Query(QStringLiteral("SELECT Route FROM INVENTORY.tbInvMaster WHERE ItemID = ?"), {itemId.trimmed()});
    return rs.IsEOF() ? QString() : rs["Route"].text();
}

ItemTags ReadItemTags(const QString &itemId)
{
    const db::Recordset rs = SharedConnection().Call(QStringLiteral("INVENTORY.CheckHAlertRefrigerated"), {itemId});
    if (rs.IsEOF())
        return {};
    return {flag(rs["HighAlert"]), flag(rs["Refrigerated"])};
}

void RefreshPatientMedicines(const QString &idNum)
{
    SharedConnection().Call(QStringLiteral("STATION.sp_Nurse_InsertMedicines_Into_tbNursePatientMedicines"), {idNum.trimmed()});
}

} // namespace pharmacy
