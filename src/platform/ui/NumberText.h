#pragma once
// Whether a text is a number of a kind: the silent check behind the number boxes, for the
// data units and the forms alike.
#include <QString>

namespace ui {

// What a number box takes.
enum class NumberKind {
    Whole,   // digits only: "12"
    Decimal, // digits with at most one decimal point: "2.5", ".5", "3."
    Signed,  // a decimal with an optional leading minus: "-5", "36.5"
};

// True when `text`, trimmed, is a number of `kind`; the empty text too (whether a box must be
// filled is its form's own check).
bool isNumberText(const QString &text, NumberKind kind);

} // namespace ui
