#pragma once
#include "platform/ui/Forms.h"

class LabelButtons;
class QLabel;
namespace ui {
class ColumnTable;
class FlexGrid;
class KeptSelection;
} // namespace ui

// "Print Bill Claim Slip": the station's claim slips waiting to be printed. A double-click
// on a line has the nurse sign in, opens the admission's claim slip report, marks every
// claim slip of the admission printed by her and then shows the report; the list is read
// again, keeping the line picked by its key. A report that fails to open marks nothing; any
// failure shows the error notice.
class frmClaimBillSLip : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmClaimBillSLip(QWidget *parent = nullptr);

    // Selector, IDNum, ClaimSlipNo, PatientName, RoomID.
    static const ui::ColumnTable &columns();

    // Fills the grid, the picked line kept by its admission and slip number; an empty result
    // leaves it disabled. A failure shows the error notice.
    void LoadClaimSlips();
    // The double-click on the grid's current line.
    void PrintClaimSlip();

    ui::FlexGrid *mshflexClaimBillSlip;
    LabelButtons *labelButtons;
    QLabel *lblExit_0; // Close

private:
    void fill();
    ui::KeptSelection *m_picked;
};
