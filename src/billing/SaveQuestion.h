#pragma once
// What a save question shows under its own words: the baby, the number of lines and their
// total, and each line's figures in the question's scrolling list, so the nurse verifies what
// will be charged, not a grid, and the box fits the screen whatever the number of lines.
#include "billing/assessment/AssessmentSave.h"
#include "billing/engine/ChargePostingData.h"

#include <QString>
#include <QStringList>
#include <vector>

struct ChargeQuestion {
    QString summary;   // "\n\nCharges of NAVARRO, BABY BOY (126005): 2 lines, total 1,050.00"
    QStringList lines; // "NAME (CODE): 2 x 350.00 = 700.00", in grid order
};
ChargeQuestion ChargesToVerify(const QString &baby, const std::vector<ChargeLine> &lines);
// The same for an assessment's rows: "DEPT ITEM: 2 x 350.00 = 700.00".
ChargeQuestion AssessmentToVerify(const QString &baby, const std::vector<AssessmentRow> &rows);

// Asks `words` + the question's summary, its lines listed (ui::AskListing, Information): True
// on Yes.
bool AskToVerify(const QString &words, const ChargeQuestion &question, const QString &title = QStringLiteral("Confirmation"));

// Asks `words` + the summary, the lines listed (ui::AskListing, Information): True on Yes.
bool AskChargesToVerify(const QString &words, const QString &baby, const std::vector<ChargeLine> &lines,
                        const QString &title = QStringLiteral("Confirmation"));
