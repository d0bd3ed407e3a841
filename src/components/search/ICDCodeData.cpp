/*
 * Reads the diagnosis catalogue in two ways: an exact code lookup that stops at the first row, and
 * a prefix search on code or description. The prefix search tags each code with a case-rate rank
 * that can lead the sort order.
 */
#include "components/search/ICDCodeData.h"
#include "platform/db/Connection.h"

namespace components {

bool isICDCatalogueCode(db::Connection &c, const QString &code)
{
    return !c.Query(QStringLiteral("SELECT 1 FROM BUILD_FILE.tbICDDiagMain WHERE Code = ? LIMIT 1"), {code}).IsEOF();
}

db::Recordset icdCodesBeginningWith(db::Connection &c, const QString &text, bool caseRatesFirst)
{
    const QString pattern = c.dialect().prefixPattern(text.toUpper());
    // One upper-cased prefix pattern fills both LIKE placeholders. Rank is 0 when an active row
    // (Status '1') in the case-rate table names the code, and 1 otherwise.
    return c.Query(
        QStringLiteral("SELECT D.Code, D.Description AS Name, CASE WHEN EXISTS (SELECT 1 FROM MEDICARE.tbMed_MedicalCaseRates M "
                       "WHERE M.ICDCode = D.Code AND M.Status = '1') THEN 0 ELSE 1 END AS Rank "
                       "FROM BUILD_FILE.tbICDDiagMain D WHERE UPPER(D.Code) LIKE ?%1 OR UPPER(D.Description) LIKE ?%1 "
                       "ORDER BY %2D.Code")
            .arg(c.dialect().likeEscape(), caseRatesFirst ? QStringLiteral("Rank, ") : QString()),
        {pattern, pattern});
}

} // namespace components
