#pragma once
// A box where the nurse types a measure of the baby: weighed against the measure's range in
// the one table (platform/rules/MeasureRanges.h) at Enter and at Save.
#include "platform/rules/MeasureRanges.h"
#include "platform/ui/NumberBoxes.h"

#include <QString>

class QLineEdit;
class QWidget;

// Makes `box` the box of `measure`: a number box (refused with `numberRefusal` and the box's
// caption `title`) that never cuts what is typed, checked by measureTyped when Enter is pressed
// in it (the key goes on only when the value stands). Without `numberRefusal` the box takes
// words as well, and only a figure typed in it is weighed.
// `kind`: Signed lets a value below zero meet the range's words rather than "not a number".
void setMeasureBox(QLineEdit *box, rules::Measure measure, const QString &numberRefusal, const QString &title = {},
                   ui::NumberKind kind = ui::NumberKind::Signed);

// True when the measure box holds nothing or a value that stands. A value no baby could have
// is refused in words naming the measure and its range; an unusual one is asked (default No),
// and a Yes holds for the same text until it changes. Refused or answered No: the box takes
// the focus, its text kept and selected, and false. A box that is no measure box: numberTyped.
bool measureTyped(QLineEdit *box);
// measureTyped for every measure box inside `form` that is shown and editable, in tab order
// (numbersTyped first); false at the first that does not stand.
bool measuresTyped(QWidget *form);
