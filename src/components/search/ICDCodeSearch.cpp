#include "components/search/ICDCodeSearch.h"
#include "platform/ui/MessageBox.h"
#include "components/search/CodeSearch.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"

namespace components {

bool clsICDCodeSearch::ValidateICDCode(const QString &text, const QString &purpose)
{
    db::Connection *c = connection();
    if (!c)
        throw db::DbError(db::DbError::General, QStringLiteral("The diagnosis-code search has no connection."));
    if (!text.isEmpty() &&
        !c->Query(QStringLiteral("SELECT 1 FROM BUILD_FILE.tbICDDiagMain WHERE Code = ? LIMIT 1"), {text}).IsEOF()) {
        clsICD.ICDCode = text;
        return true;
    }
    const QString pattern = c->dialect().prefixPattern(text.toUpper());
    const db::Recordset rs = c->Query(
        QStringLiteral("SELECT D.Code, D.Description AS Name, CASE WHEN EXISTS (SELECT 1 FROM MEDICARE.tbMed_MedicalCaseRates M "
                       "WHERE M.ICDCode = D.Code AND M.Status = '1') THEN 0 ELSE 1 END AS Rank "
                       "FROM BUILD_FILE.tbICDDiagMain D WHERE UPPER(D.Code) LIKE ?%1 OR UPPER(D.Description) LIKE ?%1 "
                       "ORDER BY %2D.Code")
            .arg(c->dialect().likeEscape(), clsICD.isphilhealth ? QStringLiteral("Rank, ") : QString()),
        {pattern, pattern});
    if (rs.IsEOF()) {
        ui::MsgBox(QStringLiteral("No diagnosis code or description begins with \"") + text.trimmed() + QStringLiteral("\"."),
                   ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Notification"));
        return false;
    }
    frmCodeSearch window;
    db::Recordset rows = rs;
    const int row = window.pickFrom(purpose.isEmpty() ? QStringLiteral("ICD Codes") : purpose, rows);
    if (row < 1)
        return false;
    for (int i = 1; i < row; ++i)
        rows.MoveNext();
    clsICD.ICDCode = rows["Code"].text();
    return true;
}

bool clsICDCodeSearch::ValidateICDCode()
{
    return ValidateICDCode(QString(), QString());
}

} // namespace components
