#pragma once
#include "platform/ui/Forms.h"

#include <array>

class QFrame;
class QLabel;
class QPushButton;
class QTextEdit;
namespace ui { class FlexGrid; }

// "Remarks and Lab Specimen": the remarks of one assessment line and, for a laboratory exam,
// its specimen. The caller sets ExamID and DeptID, calls Load and exec, then reads
// gAssessRemarks and gAssessSpecimenId. OK is refused ("Please select specimen.") while a
// laboratory exam of several specimens has none chosen; closing the window then sets
// SpecimenMissing, and the caller drops the line. A failing specimen read shows the error
// notice; the dialog stays open.
class frmClinicalAssessmentRemarks : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmClinicalAssessmentRemarks(QWidget *parent = nullptr);

    QString ExamID, DeptID;
    // The loading steps, with ExamID and DeptID set.
    void Load();
    // The specimen list step (also "..."): the pop-up with the exam's specimens when it has
    // several, hidden otherwise.
    void FillSpecimenList();
    void PickSpecimen();
    void Ok();
    // Whether OK would be refused now.
    bool SpecimenNeeded() const;
    bool SpecimenMissing = false;

    QTextEdit *txtRemarks;
    QFrame *fraSpecimen;
    std::array<QLabel *, 2> lblSpecimen{}; // 0: caption, 1: the chosen specimen
    QPushButton *cmdSpecimen;
    QPushButton *cmdOption;
    QFrame *Picture1;
    QLabel *lblHeading;
    ui::FlexGrid *mshflexSpecimen;

    void done(int r) override;

protected:
    void mousePressEvent(QMouseEvent *e) override;

private:
    bool isLab() const;
    void resetSpecimenGrid();
};

// Remarks as a line stores them: trimmed, each carriage return and line feed a blank (the
// line shows them in one grid cell).
QString CleanAssessmentRemarks(const QString &text);
