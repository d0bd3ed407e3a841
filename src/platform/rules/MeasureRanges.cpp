#include "platform/rules/MeasureRanges.h"

#include <limits>

namespace rules {

namespace {

constexpr double kAny = std::numeric_limits<double>::infinity();

// Wide enough for the sickest baby on the unit (a cooled one, a septic one, one in
// tachycardia); only what no baby could be is out. Blood pressure has no hard bound here:
// the hospital's settings bound it at save.
const MeasureRange kRanges[] = {
    {"Systolic", "mmHg", 0, -kAny, kAny, 0, 300},
    {"Diastolic", "mmHg", 0, -kAny, kAny, 0, 300},
    {"Temperature", "\u00B0C", 1, 25.0, 45.0, 28.0, 42.2},
    {"Respiratory rate", "/min", 0, 0, 250, 0, 250},
    {"Pulse rate", "/min", 0, 0, 300, 0, 200},
    {"Oxygen saturation", "%", 0, 20, 100, 20, 100},
};

} // namespace

const MeasureRange &rangeOf(Measure m)
{
    return kRanges[int(m)];
}

bool plausible(Measure m, double value)
{
    const MeasureRange &r = rangeOf(m);
    return value >= r.lowest && value <= r.highest;
}

QString rangeRefusal(Measure m)
{
    const MeasureRange &r = rangeOf(m);
    return QStringLiteral("%1 must be between %2 and %3 %4.")
        .arg(QString::fromUtf8(r.name), QString::number(r.lowest, 'f', r.decimals), QString::number(r.highest, 'f', r.decimals),
             QString::fromUtf8(r.unit));
}

} // namespace rules
