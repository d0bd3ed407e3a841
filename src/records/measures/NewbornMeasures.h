#pragma once
// What a baby in the nursery can weigh or measure: a measure outside it is a typing slip
// ("2.42.4", "4819"), refused in words before anything is stored.
#include <QString>

struct MeasureRange {
    const char *name; // as the refusal names it: "WEIGHT"
    const char *unit; // "kilograms"
    double least, most;
};

inline constexpr MeasureRange kNewbornWeight{"WEIGHT", "kilograms", 0.3, 10.0};
inline constexpr MeasureRange kNewbornHeight{"HEIGHT", "centimeters", 20.0, 100.0};

// "Please enter WEIGHT of new born in kilograms, from 0.3 to 10."
QString measurePrompt(const MeasureRange &range);
// Empty when `text` (trimmed) is empty or a number within `range`; else the words that
// refuse it, naming the text as typed.
QString measureRefusal(const QString &text, const MeasureRange &range);
