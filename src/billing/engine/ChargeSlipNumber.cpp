/*
 * Forms and issues charge slip numbers. IsFifteenSlipFormat picks between the single "C" counter
 * and a counter per out-patient ('B' suffix) or in-patient admission, and the numbering follows
 * the same choice. FormatSlipMask lays counter digits into the configured masks.
 * TakeChargeSlipNumber keeps advancing the counter until the formed number is not already used.
 */
#include "billing/engine/ChargeSlipNumber.h"
#include "foundation/charges/ChargeHelpers.h"
#include "foundation/settings/Parameters.h"
#include "platform/db/Connection.h"

bool IsFifteenSlipFormat()
{
    return !gParameters().NewCSlipFormat().isEmpty() && gParameters().FifteenCSlipFormat();
}

namespace {

bool isOutPatient(const QString &idNum)
{
    return idNum.trimmed().endsWith(u'B');
}

} // namespace

// Digits fill places from the right. For n=42, "00-000" gives "00-042", while "##-###" gives "-42"
// because unfilled # places stay empty.
QString FormatSlipMask(qint64 n, const QString &mask)
{
    const QString digits = QString::number(n);
    if (mask.isEmpty())
        return digits;
    QString out;
    qsizetype next = digits.size(); // digits are laid in from the right
    qsizetype firstPlace = -1;
    for (qsizetype i = mask.size() - 1; i >= 0; --i) {
        const QChar m = mask[i];
        if (m != u'0' && m != u'#') {
            out.prepend(m);
            continue;
        }
        // Ends as the output length just before the leftmost digit place is written, which locates
        // that place.
        firstPlace = out.size();
        if (next > 0)
            out.prepend(digits[--next]);
        else if (m == u'0')
            out.prepend(u'0');
    }
    // A mask with no 0 or # is returned as written, without the number.
    if (firstPlace < 0)
        return mask; // no digit place: the mask is literal text
    // the digits the places could not hold go before the first place (which holds a digit then)
    if (next > 0)
        out.insert(out.size() - firstPlace - 1, digits.left(next));
    return out;
}

namespace {

QString cSlipNumber(qint64 n)
{
    // "C", the number masked by NewCSlipFormat, then a trailing U+00D1 character.
    return u'C' + FormatSlipMask(n, gParameters().NewCSlipFormat()) + QChar(0x00D1);
}

} // namespace

const db::Counter &ChargeSlipCounter(const QString &idNum)
{
    if (!IsFifteenSlipFormat())
        return db::counters::ChargeSlip;
    return isOutPatient(idNum) ? db::counters::OutPatientChargeSlip : db::counters::InPatientChargeSlip;
}

QString ChargeSlipNumber(qint64 n, const QString &idNum)
{
    if (!IsFifteenSlipFormat())
        return cSlipNumber(n);
    return (isOutPatient(idNum) ? QStringLiteral("NU1") : QStringLiteral("NU2")) + FormatSlipMask(n, gParameters().BirCSlipFormat());
}

QString TakeChargeSlipNumber(db::Connection &c, const QString &idNum, bool cCounterOnly)
{
    const db::Counter &counter = cCounterOnly ? db::counters::ChargeSlip : ChargeSlipCounter(idNum);
    for (;;) {
        // the counter holds the next number to issue: take answers it advanced
        const qint64 n = db::take(c, counter) - 1;
        const QString number = cCounterOnly ? cSlipNumber(n) : ChargeSlipNumber(n, idNum);
        // A used number stays consumed, and the loop takes the next one.
        if (!IsChargeSlipNoUsed(c, number))
            return number;
    }
}

bool SlipCounterMissing(db::Connection &c)
{
    // True only when the counter table has no rows at all.
    return c.Query(QStringLiteral("SELECT COUNT(*) AS N FROM STATION.tbNURChargeSlip"))["N"].value().toInt() == 0;
}
