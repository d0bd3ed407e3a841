#pragma once
// The transcription notes of the chart's admission with their status, and the revoke of a
// note the pharmacy has not processed yet. The transcription form shows it modally.
#include "platform/ui/Forms.h"

class QLabel;
class QPushButton;
namespace ui {
class ColumnTable;
class FlexGrid;
} // namespace ui

class frmTranscriptionStatus : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmTranscriptionStatus(QWidget *parent = nullptr);

    static const ui::ColumnTable &columns();

    ui::FlexGrid *MSHFlexAssess;
    QLabel *lblMessage;
    QPushButton *cmdOption[2]; // 0 revoke, 1 close

    // The list read again for the chart's admission; a failure shows the error notice.
    void LoadList();
    // Asks, then revokes the current note; refuses a revoked or processed one.
    void Revoke();
};
