/*
 * Settles clsICD.ICDCode from typed text. An exact catalogue code is accepted at once. Otherwise
 * the matching codes are listed in frmCodeSearch and the row the user picks is taken.
 */
#include "components/search/ICDCodeSearch.h"
#include "platform/ui/MessageBox.h"
#include "components/search/CodeSearch.h"
#include "components/search/ICDCodeData.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"

namespace components {

bool clsICDCodeSearch::ValidateICDCode(const QString &text, const QString &purpose)
{
    db::Connection *c = connection();
    if (!c)
        throw db::DbError(db::DbError::General, QStringLiteral("The diagnosis-code search has no connection."));
    // An empty text skips the exact lookup and goes straight to the list.
    if (!text.isEmpty() && isICDCatalogueCode(*c, text)) {
        clsICD.ICDCode = text;
        return true;
    }
    const db::Recordset rs = icdCodesBeginningWith(*c, text, clsICD.isphilhealth);
    if (rs.IsEOF()) {
        ui::MsgBox(QStringLiteral("No diagnosis code or description begins with \"") + text.trimmed() + QStringLiteral("\"."),
                   ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Notification"));
        return false;
    }
    frmCodeSearch window;
    db::Recordset rows = rs;
    // pickFrom answers a 1-based row, and anything below 1 means the window was closed. For row 3
    // the loop below calls MoveNext twice, leaving the third record current.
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
