/*
 * Reads an admission's diet, and its admission type with membership, from the database through the
 * shared connection. The type and membership can also be taken from an admission record already
 * read.
 */
#include "foundation/AdmissionReads.h"
#include "components/search/PatientSearch.h"
#include "foundation/SharedConnection.h"
#include "platform/db/Connection.h"

QString ReadAdmissionDiet(const QString &idNum)
{
    // The left join keeps the admission's row even when no diet matches its DietID. Only a missing
    // admission gives no row, and so the empty string.
    const db::Recordset rs = SharedConnection().Query(QStringLiteral(
        "SELECT D.Diet, P2.DietID FROM PATIENT_DATA.tbPatient2 P2 "
        "LEFT JOIN BUILD_FILE.tbCoDiet D ON P2.DietID = D.DietID WHERE P2.IDNum = ?"), {idNum});
    return rs.IsEOF() ? QString() : rs["Diet"].text();
}

std::optional<AdmTypeMembership> ReadAdmTypeMembership(const QString &idNum)
{
    const db::Recordset rs = SharedConnection().Call(QStringLiteral("Station..sp_Get_Patient_ADMTypeMembership"), {idNum});
    if (rs.IsEOF())
        return std::nullopt;
    return AdmTypeMembership{rs["Membership"].text(), rs["ADMType"].text()};
}

std::optional<AdmTypeMembership> AdmTypeMembershipOf(const components::AdmissionRecord &admission)
{
    const components::AdmissionDetails &d = admission.Details;
    // Without a Philhealth membership this gives nothing, whatever the admission type is.
    if (!d.PhicMembership)
        return std::nullopt;
    return AdmTypeMembership{*d.PhicMembership, d.AdmissionType};
}
