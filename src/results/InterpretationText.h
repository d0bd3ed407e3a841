#pragma once
// The radiology and heart departments keep an interpretation as plain text or as HTML.
#include <QString>

namespace results {

// The words an HTML value shows, its paragraphs on lines of their own; plain text as it is.
QString InterpretationText(const QString &text);

// The same on one line, for a list's cell.
QString InterpretationLine(const QString &text);

} // namespace results
