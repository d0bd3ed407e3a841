#include "records/meds/AmountText.h"
#include "foundation/TextHelpers.h"
#include "platform/ui/Keys.h"

#include <QRegularExpression>

double leadingNumber(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^ *([-+]?(\\d+\\.?\\d*|\\.\\d+))"));
    const QRegularExpressionMatch m = number.match(text);
    return m.hasMatch() ? m.captured(1).toDouble() : 0.0;
}

bool isAmount(const QString &text)
{
    static const QRegularExpression amount(QStringLiteral("^(\\d+\\.?\\d*|\\.\\d+)$"));
    return amount.match(text.trimmed()).hasMatch();
}

QString generalNumber(double n)
{
    if (n == 0)
        return QStringLiteral("0"); // never "-0"
    return QString::number(n, 'g', 15);
}

QString signedNumber(double n)
{
    return n < 0 ? generalNumber(n) : QLatin1Char(' ') + generalNumber(n);
}

void filterAmountKeys(QLineEdit *box, bool enterPasses)
{
    ui::Keys::of(box).onKeyPress([enterPasses](int &ascii) {
        if (enterPasses && ascii == ui::KeyCode::Return)
            return;
        qint16 k = qint16(ascii);
        FilterNumberKey(k);
        ascii = k;
    });
}
