#pragma once
#include "platform/ui/Forms.h"

class QLabel;
class QPushButton;

// "Printing of Request Form": tells the nurse the laboratory request form is on its way to the
// printer. "OK" closes it; "REPRINT" builds the form again from the laboratory exams posted for
// the chart's admission under gReferenceNum (lines under the logged-in nurse), previews it and
// closes. Reads the chart from the current-chart state. Nothing in the system opens it yet.
//
// Failures: a failing read or line rolls the form's lines back and shows the error notice, as
// does a form that cannot be shown (its lines stay); the dialog closes either way. No posted
// exam: nothing written, nothing shown, no message.
class frmPrintRequestForm : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmPrintRequestForm(QWidget *parent = nullptr);

    QLabel *lblMessage[4];
    QLabel *Image1;
    QPushButton *cmdOption[2]; // 0 OK, 1 REPRINT

private:
    void ReprintPostedLabForm();
    void PreviewPostedLabForm(bool stat, const QString &section, const QString &referenceNum);
};
