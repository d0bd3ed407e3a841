/*
 * Registers the admission-type search, which tries an exact match on the trimmed code first and,
 * only when that finds nothing, lists every type whose description starts with the text, letter
 * case ignored, with the dialect supplying both the condition and its bound pattern.
 */
#include "server/procedures/ward/SearchProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"

namespace server {

namespace {

db::Recordset searchAdmissionType(db::Connection &c, const QVariantList &a)
{
    const QString text = a[0].toString().trimmed();
    db::Recordset byCode = c.Query(QStringLiteral("SELECT Description, HowAdmittedID AS Code FROM PATIENT_DATA.tbHowAdmitted "
                                                  "WHERE HowAdmittedID = ?"),
                                   {text});
    // A code hit is returned alone, so typing an exact code never also lists the types whose
    // descriptions begin with it.
    if (!byCode.isEmpty())
        return byCode;
    const db::Dialect &d = c.dialect();
    return c.Query(QStringLiteral("SELECT Description, HowAdmittedID AS Code FROM PATIENT_DATA.tbHowAdmitted WHERE ") +
                       d.caselessPrefix(QStringLiteral("Description")) + QStringLiteral(" ORDER BY Description, HowAdmittedID"),
                   {d.caselessPrefixPattern(text)});
}

} // namespace

void registerSearchProcedures()
{
    db::Procedures::add(QStringLiteral("PATIENT_DATA.sp_Adm_SearchAdmissionType"), 1, searchAdmissionType);
}

} // namespace server
