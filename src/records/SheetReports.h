#pragma once
#include <QString>
#include <QVariantList>

// Opens a discharge sheet's report (in the Reports folder) with its values and previews it in
// the modal medication-sheet window, without a group tree. Errors of the report reach the
// caller.
void PreviewSheetReport(const QString &fileName, const QVariantList &values, const QString &caption);
