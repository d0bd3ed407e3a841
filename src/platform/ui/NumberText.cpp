/*
 * Tests a trimmed text against one pattern per number kind; each accepts the empty text.
 */
#include "platform/ui/NumberText.h"

#include <QRegularExpression>

namespace ui {

bool isNumberText(const QString &text, NumberKind kind)
{
    static const QRegularExpression patterns[] = {
        QRegularExpression(QStringLiteral("^[0-9]*$")),
        QRegularExpression(QStringLiteral("^([0-9]+\\.?[0-9]*|\\.[0-9]+)?$")),
        QRegularExpression(QStringLiteral("^(-?([0-9]+\\.?[0-9]*|\\.[0-9]+))?$")),
    };
    // Indexed by the enum's value, so the patterns must stay in NumberKind's order.
    return patterns[int(kind)].match(text.trimmed()).hasMatch();
}

} // namespace ui
