#pragma once
#include "requests/pharmacy/frmPHEntry.h"

// "Central Supply Request Entry": the medicine window's grid, save and request form for
// supplies ("CS", items of kind "21"). Nine columns: no generic flag, a hidden dosage that is
// sent empty, the description locked from the start. Its look-up is its own: no generic
// search, formulary, unadministered-medicine or high-alert steps; the cash-basis restriction
// of client "ZOR" applies to typed and picked items alike. Opened only by the chart's
// central supply gate, with gStatBypass set while it is open through the bypass.
//
// An error during a key press is told as an error selecting the supply and keeps every row;
// a failing save is told under "Warning" after its rollback, the rows still on screen.
class frmCSREntry : public frmPHEntry {
    Q_OBJECT
public:
    explicit frmCSREntry(QWidget *parent = nullptr);

    // "#", code, description, dosage (hidden), quantity, amount, remarks, unit price, STAT.
    static const ui::ColumnTable &columns();

private:
    static const Kind &supplyKind();
    bool codeStep() override;
    void ReportFailure(const std::exception &e) override;
};
