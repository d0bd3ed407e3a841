#include "platform/rules/MeasureRanges.h"
#include "platform/db/values/Money.h"
#include "platform/db/values/Quantity.h"

#include <QLocale>
#include <limits>

namespace rules {

namespace {

constexpr double kAny = std::numeric_limits<double>::infinity();

// The largest a NUMERIC(12,2) quantity or amount column keeps; a charge's quantity is whole.
constexpr double kLargestAmount = double(db::Money::largest().centavos()) / 100.0;
constexpr double kLargestWholeQuantity = double(db::Quantity::largest().hundredths() / 100);

// Wide enough for the sickest baby on the unit (a cooled one, a septic one, one in
// tachycardia, one born at 23 weeks, one kept for months); only what no baby could be is out.
// Blood pressure has no hard bound here: the hospital's settings bound it at save.
// Body sizes: from the smallest live-born (about 0.3 kg, 20 cm, head and chest 18 cm) to an
// infant of a few months still on the unit (7 kg, 65 cm, 45 cm); the usual band is a term
// or preterm newborn's. Fluid: even a day's total of the largest baby (7 kg at some 250 mL a
// kilogram) stays under two litres; a shift's under half a litre. Quantities and amounts:
// what their columns keep.
const MeasureRange kRanges[] = {
    {"Systolic", "mmHg", 0, -kAny, kAny, 0, 300},
    {"Diastolic", "mmHg", 0, -kAny, kAny, 0, 300},
    {"Temperature", "\u00B0C", 1, 25.0, 45.0, 28.0, 42.2},
    {"Respiratory rate", "/min", 0, 0, 250, 0, 250},
    {"Pulse rate", "/min", 0, 0, 300, 0, 200},
    {"Oxygen saturation", "%", 0, 20, 100, 20, 100},
    {"Weight", "kg", 2, 0.3, 7.0, 0.5, 5.0},
    {"Weight", "g", 0, 300, 7000, 500, 5000},
    {"Weight", "lb", 2, 0.66, 15.43, 1.10, 11.02}, // the kilograms' row to the hundredth of a pound
    {"Length", "cm", 1, 20, 65, 30, 60},
    {"Height", "cm", 1, 20, 65, 30, 60},
    {"Head circumference", "cm", 1, 18, 45, 22, 40},
    {"Chest circumference", "cm", 1, 18, 45, 20, 40},
    {"Abdomen circumference", "cm", 1, 15, 50, 20, 42},
    {"Intake", "mL", 0, 0, 2000, 0, 500},
    {"Output", "mL", 0, 0, 2000, 0, 500},
    // a medicine requested for one baby: a few boxes at most, three figures a slip
    {"Quantity", "", 0, 1, 999, 1, 999},
    {"Quantity", "", 0, 1, kLargestWholeQuantity, 1, kLargestWholeQuantity},
    {"Amount", "", 2, 0, kLargestAmount, 0, kLargestAmount},
};

static_assert(sizeof(kRanges) / sizeof(kRanges[0]) == int(Measure::ChargeAmount) + 1, "one range a measure");

QString figure(double v, int decimals)
{
    return QLocale(QLocale::English).toString(v, 'f', decimals);
}

QString withUnit(const QString &number, const MeasureRange &r)
{
    return *r.unit ? number + u' ' + QString::fromUtf8(r.unit) : number;
}

} // namespace

const MeasureRange &rangeOf(Measure m)
{
    return kRanges[int(m)];
}

Verdict verdictOf(Measure m, double value)
{
    const MeasureRange &r = rangeOf(m);
    if (!(value >= r.lowest && value <= r.highest))
        return Verdict::Refused;
    return value >= r.usualLow && value <= r.usualHigh ? Verdict::Usual : Verdict::Unusual;
}

bool plausible(Measure m, double value)
{
    return verdictOf(m, value) != Verdict::Refused;
}

QString rangeRefusal(Measure m)
{
    const MeasureRange &r = rangeOf(m);
    const QString name = QString::fromUtf8(r.name);
    if (r.lowest == -kAny)
        return QStringLiteral("%1 must be at most %2.").arg(name, withUnit(figure(r.highest, r.decimals), r));
    return QStringLiteral("%1 must be between %2 and %3.")
        .arg(name, figure(r.lowest, r.decimals), withUnit(figure(r.highest, r.decimals), r));
}

QString unusualQuestion(Measure m, double value)
{
    const MeasureRange &r = rangeOf(m);
    return QStringLiteral("%1 %2 is unusual for a newborn (usually %3 to %4). Is this entry correct?")
        .arg(QString::fromUtf8(r.name), withUnit(figure(value, r.decimals), r), figure(r.usualLow, r.decimals),
             withUnit(figure(r.usualHigh, r.decimals), r));
}

} // namespace rules
