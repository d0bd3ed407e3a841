#pragma once
#include <QString>
#include <QVariantList>

// Opens a ward sheet's report (in the Reports folder) with its values and previews it without
// a group tree: in the modal medication-sheet window, or with `modal` false in a modeless
// viewer that may print. Errors of the report reach the caller.
void PreviewSheetReport(const QString &fileName, const QVariantList &values, const QString &caption, bool modal = true);
