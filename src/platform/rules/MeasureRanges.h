#pragma once
#include <QString>

namespace rules {

// Every measure a nurse types for a newborn, and every figure a charge or a request holds.
enum class Measure {
    // the bedside (Vital Signs keeps this order for its boxes)
    Systolic, Diastolic, Temperature, RespiratoryRate, PulseRate, O2Sat,
    // the body
    WeightKg, WeightGrams, WeightPounds, Length, Height, HeadCircumference, ChestCircumference, AbdomenCircumference,
    // the fluid sheet, per entry
    Intake, Output,
    // what is requested and charged
    MedicineQuantity, ChargeQuantity, ChargeAmount,
};

// What a measure may be. Outside [lowest, highest] no baby could be, or the hospital database
// could not keep it: the value is refused. Outside [usualLow, usualHigh] (inside the first) a
// sick or a very small baby may be, and the nurse is asked.
struct MeasureRange {
    const char *name; // as a sentence begins it: "Temperature"
    const char *unit; // after the number: "°C", "/min"; "" for a count or an amount
    int decimals;     // shown in the refusal and the question
    double lowest, highest;
    double usualLow, usualHigh;
};

const MeasureRange &rangeOf(Measure m);

enum class Verdict { Usual, Unusual, Refused };
Verdict verdictOf(Measure m, double value);

// True when `value` lies within the measure's plausible range.
bool plausible(Measure m, double value);

// "Temperature must be between 25.0 and 45.0 °C."; "Quantity must be at most 9,999,999,999."
QString rangeRefusal(Measure m);

// "Weight 6,500 g is unusual for a newborn (usually 500 to 5,000 g). Is this entry correct?"
QString unusualQuestion(Measure m, double value);

} // namespace rules
