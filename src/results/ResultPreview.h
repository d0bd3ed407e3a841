#pragma once
// One preview of a result report in a new modeless viewer.
#include <QString>
#include <QVariantList>
#include <utility>
#include <vector>

namespace results {

// Opens `file` (in the Reports folder) with `values`, gives each subreport its values, and
// shows it captioned `caption`, without group tree, its print button as the nurse's right
// was found on entering View Results. Goes through reportOutput(), so tests can record it.
// A missing file or a failing report reaches the caller; nothing is shown then.
void PreviewResult(const QString &file, const QVariantList &values, const QString &caption,
                   const std::vector<std::pair<QString, QVariantList>> &subreports = {});

} // namespace results
