#pragma once
#include "platform/ui/Forms.h"

#include <array>

class QPushButton;
class QTextEdit;

// "Precautions Entry" for the chart's admission: shows the recorded precautions locked;
// "Edit" unlocks them and becomes "Save", which asks, validates the nurse, then stores the
// text with its log row. Anything short of a successful save leaves the dialog editing with
// the typed text; an admission without a history record is told and nothing is written.
class frmPrecautions : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmPrecautions(QWidget *parent = nullptr);

    QTextEdit *txtPrecautions;
    std::array<QPushButton *, 2> cmdBtn{}; // Close, Edit/Save

private:
    void editOrSave();
    QString m_idNum;
};
