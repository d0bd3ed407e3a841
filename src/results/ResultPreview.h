#pragma once
// The one way a result is previewed, and the one gate every print of a result passes.
#include <QString>
#include <QVariantList>
#include <utility>
#include <vector>

namespace results {

// Right "16" (print results) of the logged-in nurse, read now: whether a result's preview
// offers Print and the result viewer shows its own. A failing read reaches the caller.
bool ResultPrintAllowed();

// Opens `file` (in the Reports folder) with `values`, gives each subreport its values, and
// shows it captioned `caption`, without group tree, in a new modeless viewer or, with `modal`,
// in the modal one; either offers Print only as ResultPrintAllowed() says. Goes through
// reportOutput(), so tests can record it. A missing file or a failing report reaches the
// caller; nothing is shown then.
void PreviewResult(const QString &file, const QVariantList &values, const QString &caption,
                   const std::vector<std::pair<QString, QVariantList>> &subreports = {}, bool modal = false);

} // namespace results
