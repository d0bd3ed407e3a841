#pragma once
#include "requests/pharmacy/frmPHEntry.h"

// "Pharmacy Request Entry" with each medicine's route: the base window's coded dosage is
// headed "Freq." and a "Route" column follows it, filled from the item master when the item
// is accepted; the editor stops on it but Enter there stores nothing. An item picked by name
// through the generic search is not tested for its stock nor tagged as high alert, and an
// inactive item picked by name keeps its row for the nurse to correct. Once a code has been
// confirmed, the description column stays locked at every later opening in the same run.
class frmPHEntrywithRouting : public frmPHEntry {
    Q_OBJECT
public:
    explicit frmPHEntrywithRouting(QWidget *parent = nullptr);

    // "#", code, description, Freq., Route, quantity, amount, remarks, generic flag, unit
    // price, STAT.
    static const ui::ColumnTable &columns();

    // The item's route, "" when the item master has none; a failure reaches the key press.
    static QString Get_Route(const QString &itemCode);

private:
    PathRule Rule(Path path) const override;
    void FillItemCells(int row, const QString &code) override;
    void DescriptionLocked() override;
};
