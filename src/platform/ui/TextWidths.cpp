#include "platform/ui/TextWidths.h"

#include <QFontMetrics>
#include <QHash>
#include <QWidget>

namespace ui {

int textWidth(const QWidget *widget, const QFont &font, const QString &text)
{
    thread_local QHash<QString, int> measured;
    const QString key = font.key() + u'@' + QString::number(widget->logicalDpiY()) + u'|' + text;
    if (const auto it = measured.constFind(key); it != measured.cend())
        return *it;
    const int px = QFontMetrics(font).horizontalAdvance(text);
    if (measured.size() >= 4096) // captions are few; a window measuring free text must not grow it
        measured.clear();
    measured.insert(key, px);
    return px;
}

} // namespace ui
