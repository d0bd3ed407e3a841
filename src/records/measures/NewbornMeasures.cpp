/*
 * Builds the prompt that names a measure's range, and the refusal for typed text that is not a
 * number or falls outside that range; blank text is never refused.
 */
#include "records/measures/NewbornMeasures.h"
#include "platform/ui/NumberBoxes.h"

#include <QLocale>

QString measurePrompt(const MeasureRange &range)
{
    return QStringLiteral("Please enter %1 of new born in %2, from %3 to %4.")
        .arg(QLatin1String(range.name), QLatin1String(range.unit), QString::number(range.least), QString::number(range.most));
}

QString measureRefusal(const QString &text, const MeasureRange &range)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    bool ok = false;
    // Only text passing the decimal check is converted, with the C locale so "." is the decimal
    // point; otherwise ok stays false. "2.42.4" is refused as not a number, and weight "4819" as
    // outside 0.3 to 10; both bounds are accepted.
    const double v = ui::isNumberText(t, ui::NumberKind::Decimal) ? QLocale::c().toDouble(t, &ok) : 0.0;
    if (!ok)
        return measurePrompt(range) + QStringLiteral("\r\n\r\n\"%1\" is not a number.").arg(t);
    if (v < range.least || v > range.most)
        return measurePrompt(range) + QStringLiteral("\r\n\r\n\"%1\" is outside that range.").arg(t);
    return {};
}
