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
// on a line has the nurse sign in and shows the admission's claim slip report; once she
// printed from it and CUPS took the job (or the file was written), every claim slip of the
// admission is marked printed by her and the list is read again, keeping the line picked by
// its key. A report that fails to open, a preview closed without a print or a job CUPS
// refused (told in its words by the preview) marks nothing, and the slip stays listed.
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
