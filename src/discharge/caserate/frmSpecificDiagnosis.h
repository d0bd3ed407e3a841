#pragma once
#include "platform/ui/Forms.h"

class QLineEdit;
class QPushButton;
class QTextEdit;
namespace ui {
class FlexGrid;
}

// "Entry for ICD Description": the final description of a diagnosis of the case-rate order,
// picked from the code's possible descriptions and edited. OK writes it into the target row;
// OK and Cancel unload the dialog.
class frmSpecificDiagnosis : public ui::Dialog, public ui::SingleInstance<frmSpecificDiagnosis> {
    Q_OBJECT
public:
    frmSpecificDiagnosis();
    // The diagnosis grid whose current row OK writes, and the flag Cancel sets.
    void setTarget(ui::FlexGrid *grid, bool *cancelled);
    // The possible descriptions of `text` split at ";" into the list (the code's own list
    // first, when it has one). DbError reaches the caller.
    void SplitDiagnosis(const QString &text, const QString &code);
    void SetDiagnosis(const QString &text);

    QLineEdit *txtICD;
    ui::FlexGrid *flxDiagnoses;
    QTextEdit *txtFinal;
    QPushButton *cmdOk, *cmdCancel;

protected:
    void showEvent(QShowEvent *e) override;

private:
    void setFinalUnlocked(bool on);
    void ok();
    ui::FlexGrid *m_grid = nullptr;
    bool *m_cancelled = nullptr;
};

// Whether the diagnosis code has several possible final descriptions: rows of its own, else
// `text` split at ";" into two parts or more; the list of the dialog filled with them (with
// mode 34 only asked, when there is just one). DbError reaches the caller.
bool LoadSpecificDiagnoses(const QString &text, const QString &code, int mode);
