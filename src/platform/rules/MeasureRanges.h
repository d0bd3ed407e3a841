#pragma once
#include <QString>

namespace rules {

// The measures a nurse takes at the bedside of a newborn.
enum class Measure { Systolic, Diastolic, Temperature, RespiratoryRate, PulseRate, O2Sat };

// What a measure may be. Outside [lowest, highest] no baby could be: the value is refused.
// Outside [usualLow, usualHigh] (inside the first) a sick baby may be, and the nurse is asked.
struct MeasureRange {
    const char *name; // as a sentence begins it: "Temperature"
    const char *unit; // after the number: "°C", "/min"
    int decimals;     // shown in the refusal
    double lowest, highest;
    double usualLow, usualHigh;
};

const MeasureRange &rangeOf(Measure m);

// True when `value` lies within the measure's plausible range.
bool plausible(Measure m, double value);

// "Temperature must be between 25.0 and 45.0 °C."
QString rangeRefusal(Measure m);

} // namespace rules
