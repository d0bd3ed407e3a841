#pragma once
#include "platform/ui/Forms.h"

class QLineEdit;
class QPushButton;
class QTextEdit;

// "Clear Patient": the notice of admission IdNum with its patient; "&Save" clears the
// patient for discharge. A cleared notice is shown read-only. Without a notice "&Save" stays
// disabled. A load or save that fails shows the error notice and keeps the dialog open.
class frmClearPatient : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmClearPatient(QWidget *parent = nullptr);
    int exec() override;

    QString IdNum; // set before exec

    QLineEdit *txtSname, *txtFName, *txtMName;
    QLineEdit *txtHospNo, *txtAdmNo, *txtADMDate, *txtRoomNo, *txtDoctor;
    QLineEdit *txtNoticeDate, *txtOrderDate, *txtDischargeNurse;
    QTextEdit *txtRemarks;
    QLineEdit *txtClearDate, *txtClearedBy;
    QTextEdit *txtClearRemarks;
    QPushButton *cmdSave, *cmdIgnore;

private:
    void load();
    void save();
};
