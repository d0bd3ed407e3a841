/*
 * Reads an exam's price through a stored procedure on the shared connection, with the department
 * and code trimmed and the rate class sent as given, and turns a Money amount into the text the
 * orders grid keeps.
 */
#include "foundation/exams/ExamPrice.h"
#include "foundation/SharedConnection.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

std::optional<db::Money> ReadExamAmount(const QString &department, const QString &rateClass, const QString &code)
{
    const db::Recordset rs =
        SharedConnection().Call(QStringLiteral("STATION.Nurse_GetExamAmount"), {department.trimmed(), rateClass, code.trimmed()});
    // No row and a Null Amount both give nothing, so callers cannot tell the two apart.
    if (rs.IsEOF() || rs["Amount"].isNull())
        return std::nullopt;
    return rs["Amount"].toMoney();
}

QString ExamAmountText(db::Money amount)
{
    const qint64 c = amount.centavos();
    // The sign is taken off the centavos first, so -2050 gives whole 20 and cents 50, text "20.5",
    // then "-20.5".
    const qint64 whole = (c < 0 ? -c : c) / 100;
    const qint64 cents = (c < 0 ? -c : c) % 100;
    QString text = QString::number(whole);
    if (cents != 0) {
        text += u'.' + QStringLiteral("%1").arg(cents, 2, 10, QLatin1Char('0'));
        // Cents are always two digits here, so one chop drops the only trailing zero: 50 becomes
        // "5", while 5 stays "05".
        if (text.endsWith(u'0'))
            text.chop(1);
    }
    return (c < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + text;
}
