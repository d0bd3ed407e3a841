#pragma once
// What the posted-items list reads and rebuilds besides the components' lists: its totals
// and the print lines of a credit memo's reprint.
#include "platform/db/values/Money.h"

#include <QString>
#include <optional>
#include <utility>
#include <vector>

struct PostedTotals {
    db::Money posted, returned, adjusted;
    db::Money net() const { return posted - adjusted - returned; }
};

// Kind and amount text of each listed line: "ISSUED" (any capitals) is posted, "ADJUSTED"
// adjusted, anything else (blank too) returned; an amount counts with its commas dropped,
// by the number it starts with, 0 when none.
PostedTotals SumPostedTotals(const std::vector<std::pair<QString, QString>> &kindAndAmount);

// What the credit memo slip prints beside its lines.
struct CreditMemoSlipHeader {
    QString dispenser;
    QString encoder;
    QString remark; // the bill adjustment note's; "" when none
};

// Rebuilds the user's print lines of credit memo `refNum` of admission `idNum` from the memo
// as stored: one line per stock-card line whose item the drug component finds at the store
// ("21" supplies, else "20"), the quantity positive. Nothing when the memo has no line (the
// print lines are left alone then). One transaction: an error leaves the earlier print
// lines as they were and reaches the caller (DbError).
std::optional<CreditMemoSlipHeader> RebuildCreditMemoLines(const QString &idNum, const QString &refNum, const QString &userId,
                                                           bool supplies);
