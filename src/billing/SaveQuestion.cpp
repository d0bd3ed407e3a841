#include "billing/SaveQuestion.h"

QString ChargesToVerify(const QString &baby, const std::vector<ChargeLine> &lines)
{
    QString text = QStringLiteral("\n\nCharges of %1:").arg(baby);
    for (const ChargeLine &l : lines)
        text += QStringLiteral("\n    %1 (%2): %3 x %4 = %5")
                    .arg(l.description.trimmed(), l.item.trimmed(), l.quantity.toString(), l.unitPrice.toDisplay(), l.amount.toDisplay());
    return text;
}
