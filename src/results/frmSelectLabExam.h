#pragma once
// "Select Laboratory Exam": the historical laboratory report of a period for one exam, or
// for all of them, printed in the modal viewer.
#include "platform/ui/Forms.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace results {

class frmSelectLabExam : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmSelectLabExam(QWidget *parent = nullptr);

    // Set by the caller before showing, kept as given for the report.
    QString EndDate, StartDate, BloodType, Doctor, Age, Sex, PName, HospNo, IdNum;

    QLineEdit *txtCode, *txtExam;
    QPushButton *cmdSearchExam, *cmdView, *cmdCancel;
    QCheckBox *chkAllExams;

    // Listing 18 searched with the trimmed code; a pick fills code and name, nothing else
    // changes them. A failing search is shown with the error notice.
    void SearchExam();
    // The report in the modal viewer, then the dialog closes; a failure is shown with the
    // error notice and the dialog stays.
    void View();
};

} // namespace results
