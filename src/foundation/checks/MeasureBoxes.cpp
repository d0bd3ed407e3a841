/*
 * Turns line edits into measure boxes and weighs what the nurse types in them against the
 * measure's range. setMeasureBox records the measure on the box as a dynamic property and hooks
 * Enter to measureTyped. measureTyped runs the plain number check first, then takes
 * rules::verdictOf on a figure: it accepts it, refuses it, or asks the nurse. A Yes is kept in a
 * second property holding the text it was given for. measuresTyped runs numbersTyped over the
 * form, then measureTyped on each measure box in tab order.
 */
#include "foundation/checks/MeasureBoxes.h"
#include "platform/db/values/Numeric.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/NumberBoxes.h"

#include <QLineEdit>

namespace {

// Stored plus one: a box never made a measure box has no property, which toInt reads as 0, so
// measureOf gives -1. For example, measure 0 is stored as 1.
const char *kMeasure = "measure";          // the rules::Measure, plus one
const char *kConfirmedText = "measureYes"; // the text the nurse last answered Yes for

int measureOf(const QLineEdit *box)
{
    return box->property(kMeasure).toInt() - 1;
}

bool refuse(QLineEdit *box, const QString &text, ui::Icon icon)
{
    ui::Notify(text, icon);
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
    return false;
}

} // namespace

void setMeasureBox(QLineEdit *box, rules::Measure measure, const QString &numberRefusal, const QString &title, ui::NumberKind kind)
{
    if (!numberRefusal.isEmpty())
        ui::setNumberBox(box, kind, numberRefusal, title);
    box->setMaxLength(32767);
    // The key hook is added only on the first call, so calling this again on the same box changes
    // the measure without adding a second Enter check.
    const bool first = !box->property(kMeasure).isValid();
    box->setProperty(kMeasure, int(measure) + 1);
    if (first)
        ui::Keys::of(box).onKeyPress([box](int &ascii) {
            // Setting the key to 0 swallows Enter, so the form never moves on from a value that
            // does not stand.
            if (ascii == ui::KeyCode::Return && !measureTyped(box))
                ascii = 0;
        });
}

bool measureTyped(QLineEdit *box)
{
    if (!ui::numberTyped(box))
        return false;
    const int m = measureOf(box);
    const QString typed = box->text().trimmed();
    // a box that also takes words ("2 wet diapers") weighs only a figure
    if (m < 0 || typed.isEmpty() || !ui::isNumberText(typed, ui::NumberKind::Signed))
        return true;
    const auto measure = rules::Measure(m);
    const double value = db::val(typed);
    switch (rules::verdictOf(measure, value)) {
    case rules::Verdict::Usual:
        return true;
    case rules::Verdict::Refused:
        return refuse(box, rules::rangeRefusal(measure), ui::Icon::Critical);
    case rules::Verdict::Unusual:
        break;
    }
    // The same text already answered Yes passes without asking again; any edit to the text brings
    // the question back.
    if (box->property(kConfirmedText).toString() == typed)
        return true;
    if (ui::Ask(rules::unusualQuestion(measure, value), ui::Icon::Question, ui::kConfirmation, 2)) {
        box->setProperty(kConfirmedText, typed);
        return true;
    }
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
    return false;
}

bool measuresTyped(QWidget *form)
{
    if (!ui::numbersTyped(form))
        return false;
    const QList<QLineEdit *> ordered = ui::typableBoxes(form, [](const QLineEdit *b) { return measureOf(b) >= 0; });
    for (QLineEdit *b : ordered)
        if (!measureTyped(b))
            return false;
    return true;
}
