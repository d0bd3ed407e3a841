#pragma once
#include "requests/pharmacy/frmPHEntry.h"

// "Pharmacy Request Entry" with a free-text dosage: the base window's coded dosage is headed
// "Freq." and a "Dosage" column follows it, which the nurse must fill ("NA" when it does not
// apply). The save stores each row's dosage on its request inside the same transaction; a
// dosage that cannot be stored fails the whole save. The frame is sizable, and closing it
// through the frame asks nothing.
class frmPHEntrywithDosage : public frmPHEntry {
    Q_OBJECT
public:
    explicit frmPHEntrywithDosage(QWidget *parent = nullptr);

    // "#", code, description, Freq., Dosage, quantity, amount, remarks, generic flag, unit
    // price, STAT.
    static const ui::ColumnTable &columns();
};
