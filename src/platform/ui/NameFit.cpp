#include "platform/ui/NameFit.h"

#include <QFontMetrics>

namespace ui {

namespace {

const QChar kEllipsis(0x2026);

// `part` cut at its end so that `before` + the cut + `after` fits `width`; empty when not even
// its ellipsis does. A whole text measures a pixel or two off the sum of its parts, so the cut
// is weighed whole.
QString cutToFit(const QString &before, const QString &part, const QString &after, const QFontMetrics &metrics, int width)
{
    auto fits = [&](const QString &cut) { return metrics.horizontalAdvance(before + cut + after) <= width; };
    int room = width - metrics.horizontalAdvance(before) - metrics.horizontalAdvance(after);
    QString cut = room > 0 ? metrics.elidedText(part, Qt::ElideRight, room) : QString();
    for (int extra = 1; extra <= 4; ++extra) {
        const QString wider = metrics.elidedText(part, Qt::ElideRight, room + extra);
        if (wider.size() > cut.size() && fits(wider))
            cut = wider;
    }
    while (!cut.isEmpty() && !fits(cut) && room > 0)
        cut = metrics.elidedText(part, Qt::ElideRight, --room);
    return cut.isEmpty() || !fits(cut) ? QString() : cut;
}

} // namespace

QString fitName(const QString &name, const QString &firstName, const QFontMetrics &metrics, int width)
{
    auto fits = [&](const QString &text) { return metrics.horizontalAdvance(text) <= width; };
    if (fits(name))
        return name;
    const qsizetype comma = name.indexOf(u',');
    if (comma < 0)
        return metrics.elidedText(name, Qt::ElideRight, width);
    const QString last = name.left(comma).trimmed();
    const QString rest = name.mid(comma + 1).simplified();
    QString first = rest, middle;
    const QString given = firstName.simplified();
    if (!given.isEmpty() && rest.startsWith(given) && (rest.size() == given.size() || rest.at(given.size()) == u' ')) {
        first = given;
        middle = rest.mid(given.size()).trimmed();
    }
    const QString head = last + QStringLiteral(", ") + first;
    if (!middle.isEmpty()) {
        const QString cut = cutToFit(head + u' ', middle, QString(), metrics, width);
        // an initial at least, or the middle name goes
        if (cut == middle || cut.size() > 1)
            return head + u' ' + cut;
        if (fits(head + kEllipsis))
            return head + kEllipsis;
    }
    if (fits(head))
        return head;
    const QString tail = QStringLiteral(", ") + first;
    const QString cutLast = cutToFit(QString(), last, tail, metrics, width);
    if (!cutLast.isEmpty())
        return cutLast + tail;
    const QString gone = kEllipsis + QStringLiteral(", ");
    if (given.isEmpty()) {
        // where the first name ends is not known, yet it comes first: cut from the end
        const QString cut = cutToFit(gone, rest, QString(), metrics, width);
        if (cut.size() > 1)
            return gone + cut;
    }
    return metrics.elidedText(first, Qt::ElideLeft, width);
}

} // namespace ui
