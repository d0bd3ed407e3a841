/*
 * Collects the entries that report unsaved, asks one Yes/No/Cancel question that lists their
 * words, then saves or drops each open entry in the given order.
 */
#include "chart/tabs/UnsavedEntries.h"
#include "platform/ui/MessageBox.h"

#include <QStringList>

bool settleUnsavedEntries(const QString &baby, const std::vector<UnsavedEntry> &entries)
{
    std::vector<const UnsavedEntry *> open;
    QStringList words;
    for (const UnsavedEntry &e : entries)
        if (e.unsaved()) {
            open.push_back(&e);
            words << e.words;
        }
    if (open.empty())
        return true;
    // Example: two open entries give "them", so the question ends "Save them for <baby> now? No
    // drops them."
    const QString it = open.size() == 1 ? QStringLiteral("it") : QStringLiteral("them");
    const QString question =
        QStringLiteral("Not saved for %1: %2.\n\nSave %3 for %1 now? No drops %3.").arg(baby, words.join(QStringLiteral(", ")), it);
    const ui::Answer answer = ui::MsgBox(question, ui::Buttons::YesNoCancel, ui::Icon::Question, QStringLiteral("Confirmation"));
    if (answer == ui::Answer::Cancel)
        return false;
    // A failed save stops the loop: entries saved before it stay saved, and the ones after it are
    // neither saved nor dropped.
    for (const UnsavedEntry *e : open) {
        if (answer == ui::Answer::No)
            e->drop();
        else if (!e->save())
            return false;
    }
    return true;
}
