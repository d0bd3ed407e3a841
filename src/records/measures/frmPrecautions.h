#pragma once
#include "foundation/admission/Admission.h"
#include "platform/ui/Forms.h"

#include <array>

class QPushButton;
class QTextEdit;

// "Precautions Entry" for the chart's admission: shows the recorded precautions locked;
// "Edit" unlocks them and becomes "Save", which asks, validates the nurse, then stores the
// text with its log row. Anything short of a successful save leaves the dialog editing with
// the typed text; an admission without a history record is told and nothing is written, and
// so is a change another station made meanwhile.
class frmPrecautions : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmPrecautions(QWidget *parent = nullptr);

    QTextEdit *txtPrecautions;
    std::array<QPushButton *, 2> cmdBtn{}; // Close, Edit/Save

private:
    void editOrSave();
    Admission m_admission; // the chart's, as it was when the dialog opened
    QString m_idNum;
    QString m_read; // as shown when the dialog opened: a save replaces only this text
};
