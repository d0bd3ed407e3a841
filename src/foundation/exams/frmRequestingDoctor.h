#pragma once
#include "platform/ui/Forms.h"

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Enter Requesting Doctor": asks which doctor requested what a save is about to write. It
// proposes the chart's attending doctor, looks doctors up by code and takes a doctor without
// a code under "0" with a typed name. OK with both boxes filled leaves them in
// gRequestingDoctorCode and gRequestingDoctorName; any other close leaves both "" (the saves
// write them as they are). Loaded afresh for each showing. A failing look-up shows the error
// notice and keeps the dialog open.
class frmRequestingDoctor : public ui::Dialog, public ui::SingleInstance<frmRequestingDoctor> {
    Q_OBJECT
public:
    frmRequestingDoctor();

    QGroupBox *Frame1;
    QLabel *Label1;
    std::array<QLineEdit *, 2> txtRequestingDoctor{}; // 0: the doctor's name, 1: the code
    QLabel *Label2;
    QPushButton *cmdReqDoc;
    QPushButton *cmdOption; // OK

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    bool checkCode(bool fromNameBox = false);
    void search();
    void confirm();
    QLineEdit *code() const { return txtRequestingDoctor[1]; }
    QLineEdit *name() const { return txtRequestingDoctor[0]; }
};

// Shows the dialog modally; afterwards gRequestingDoctorCode and gRequestingDoctorName hold
// the answer ("" and "" when the nurse closed it without OK).
void AskRequestingDoctor();
