#pragma once
#include "platform/ui/Forms.h"

class QGroupBox;
class QLabel;
class QPushButton;
namespace ui {
class ColumnTable;
class FlexGrid;
class KeptSelection;
} // namespace ui

// "List of OR Schedule Requests": the station's operation requests with their status,
// revoked ones in red and confirmed ones in dark blue; a request still pending can be
// revoked. Loads when created; the chart unloads it after it closed.
class frmScheduleRequestStatus : public ui::Dialog, public ui::SingleInstance<frmScheduleRequestStatus> {
    Q_OBJECT
public:
    frmScheduleRequestStatus();

    static const ui::ColumnTable &columns();

    // Reads the list anew, the picked request kept by its number, and disables Revoke. A
    // failing read shows the error notice and leaves the grid empty and disabled.
    void Load();
    // 1 revoke the current row's request, 2 close.
    void cmdPending_Click(int index);

    QGroupBox *fraPendingRequest;
    ui::FlexGrid *mshflexPending;
    QPushButton *cmdPending[3]; // 1 "&Revoke", 2 "&Close"; 0 unused
    QLabel *lblRecNum;

private:
    void fill();
    void showRecordNumber();
    void revoke();
    ui::KeptSelection *m_picked;
};
