/*
 * Turns an interpretation that Qt's check takes for HTML into plain text, kept on lines or folded
 * onto one; other text is returned unchanged, not even trimmed.
 */
#include "results/InterpretationText.h"

#include <QTextDocument>
#include <QTextDocumentFragment>

namespace results {

QString InterpretationText(const QString &text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    QString plain = QTextDocumentFragment::fromHtml(text).toPlainText();
    plain.replace(QChar::LineSeparator, u'\n');
    plain.replace(QChar::Nbsp, u' ');
    return plain.trimmed();
}

QString InterpretationLine(const QString &text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    return InterpretationText(text).simplified();
}

} // namespace results
