#pragma once
// How the charge and assessment grids read and write the numbers in their cells: leniently
// (db::val, the number the text begins with), strictly (the whole text, below), in plain
// form and in sign form.
#include "platform/db/values/Money.h"
#include "platform/db/values/Quantity.h"

#include <QString>
#include <stdexcept>

// A cell that must hold a number holds none: the key is refused with a message (not ended
// as an error), the rows as they were before it.
class NotANumber : public std::runtime_error {
public:
    explicit NotANumber(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

// A checked line's cell read once, typed, by the same strict reader that weighed it (GapOf):
// "1,250.50", " 203"; a blank or unreadable cell is 0.
db::Money lineMoney(const QString &text);
db::Quantity lineQuantity(const QString &text);

// Plain decimal text, as the grids write numbers: "126", "37.5", "0.5".
QString chargeNumber(db::Money m);
// Plain form preceded by one blank when not negative: " 12", " 1.5", "-3".
QString signNumber(double v);
// The whole text as a number (blanks around it allowed), else NotANumber naming `what`.
db::Money strictMoney(const QString &text, const QString &what);
double strictNumber(const QString &text, const QString &what);
