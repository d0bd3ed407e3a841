#pragma once
// The transcription notes of the chart's admission with their status, and the revoke of a
// note the pharmacy has not processed yet. The transcription form shows it modally.
#include "platform/ui/Forms.h"
#include "records/transcription/TranscriptionData.h"

class QLabel;
class QPushButton;
struct RevokeSubject;
namespace ui {
class ColumnTable;
class FlexGrid;
class KeptSelection;
} // namespace ui

class frmTranscriptionStatus : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmTranscriptionStatus(QWidget *parent = nullptr);

    static const ui::ColumnTable &columns();

    ui::FlexGrid *MSHFlexAssess;
    QLabel *lblMessage;
    QPushButton *cmdOption[2]; // 0 revoke, 1 close

    // The list read again for the chart's admission, the picked note kept by its TRANSNUM; a
    // failure shows the error notice.
    void LoadList();
    // Asks, naming the picked note, then revokes it; refuses a revoked or processed one, and
    // one that another station revoked or the pharmacy processed meanwhile, writing nothing.
    void Revoke();

private:
    void fill();
    RevokeSubject subjectOf(int row) const;
    // Every listed note of the row's item under its transcription number, as shown.
    ShownNotes shownNotesOf(int row) const;
    ui::KeptSelection *m_picked;
};
