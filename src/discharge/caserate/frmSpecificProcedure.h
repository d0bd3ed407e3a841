#pragma once
#include "platform/ui/Forms.h"

class QLineEdit;
class QPushButton;
class QTextEdit;
namespace ui {
class FlexGrid;
}

// "Entry for ICD Description" of a procedure: its final RVS description, the catalogue's
// shown beside. OK writes it into the target row; OK and Cancel unload the dialog.
class frmSpecificProcedure : public ui::Dialog, public ui::SingleInstance<frmSpecificProcedure> {
    Q_OBJECT
public:
    frmSpecificProcedure();
    void setTarget(ui::FlexGrid *grid, bool *cancelled);

    QLineEdit *txtRVS, *txtOriginalProcedure;
    QTextEdit *txtProcedure;
    QPushButton *cmdOk, *cmdCancel;

private:
    void ok();
    ui::FlexGrid *m_grid = nullptr;
    bool *m_cancelled = nullptr;
};
