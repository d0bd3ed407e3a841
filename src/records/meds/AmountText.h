#pragma once
// How the medicine forms read and show amounts.
#include <QString>

class QLineEdit;

// The number a text begins with, leading blanks skipped; 0 when it begins with none
// ("12abc" is 12, "." and "" are 0).
double leadingNumber(const QString &text);
// True when the trimmed text is a whole number or decimal ("5", "2.5", ".5"), nothing else.
bool isAmount(const QString &text);
// A number with a blank in place of the plus sign: " 3", "-1.5".
QString signedNumber(double n);
// A number in general form, no grouping and no float noise: "0.5", "3", "0.0833333333333333".
QString generalNumber(double n);
// The box takes only what FilterNumberKey lets through, typed or pasted; Enter too when
// `enterPasses`.
void filterAmountKeys(QLineEdit *box, bool enterPasses);
