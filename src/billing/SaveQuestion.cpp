/*
 * Builds the text of a save confirmation and asks it through ui::AskListing. Each charge or
 * assessment row gives one listing line, and a summary names the baby, the line count and the
 * summed amount. The two builders differ only in how a line is labelled and share summaryOf for
 * the count and total.
 */
#include "billing/SaveQuestion.h"
#include "platform/ui/MessageBox.h"

namespace {

QString summaryOf(const QString &baby, qsizetype count, db::Money total)
{
    return QStringLiteral("\n\nCharges of %1: %2 %3, total %4")
        .arg(baby)
        .arg(count)
        .arg(count == 1 ? QStringLiteral("line") : QStringLiteral("lines"), total.toDisplay());
}

} // namespace

ChargeQuestion ChargesToVerify(const QString &baby, const std::vector<ChargeLine> &lines)
{
    ChargeQuestion q;
    db::Money total;
    for (const ChargeLine &l : lines) {
        q.lines << QStringLiteral("%1 (%2): %3 x %4 = %5")
                       .arg(l.description.trimmed(), l.item.trimmed(), l.quantity.toString(), l.unitPrice.toDisplay(), l.amount.toDisplay());
        // The stored amount of each line is summed, not quantity × price recomputed, so the
        // summary agrees with the listed amounts.
        total += l.amount;
    }
    // Each input row adds one listing line, so the count equals the number of rows. An empty
    // vector gives "0 lines" and a default Money total.
    q.summary = summaryOf(baby, q.lines.size(), total);
    return q;
}

ChargeQuestion AssessmentToVerify(const QString &baby, const std::vector<AssessmentRow> &rows)
{
    ChargeQuestion q;
    db::Money total;
    for (const AssessmentRow &r : rows) {
        const AssessmentLine &l = r.line;
        q.lines << QStringLiteral("%1 %2: %3 x %4 = %5")
                       .arg(l.dept.trimmed(), l.item.trimmed(), l.quantity.toString(), l.price.toDisplay(), l.amount.toDisplay());
        total += l.amount;
    }
    q.summary = summaryOf(baby, q.lines.size(), total);
    return q;
}

bool AskToVerify(const QString &words, const ChargeQuestion &question, const QString &title)
{
    return ui::AskListing(words + question.summary, question.lines, ui::Icon::Information, title);
}

bool AskChargesToVerify(const QString &words, const QString &baby, const std::vector<ChargeLine> &lines, const QString &title)
{
    return AskToVerify(words, ChargesToVerify(baby, lines), title);
}
