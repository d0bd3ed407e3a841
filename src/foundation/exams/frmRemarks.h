#pragma once
#include "foundation/exams/ExamRequestHelpers.h"
#include "platform/ui/Forms.h"

#include <array>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTextEdit;
class QTimeEdit;
namespace ui {
class FlexGrid;
}

// "Remarks Entry": the details of one exam being added to the chart's orders (routine or
// STAT, remarks, specimen, reason, AM pick-up, portable machine, the reader of client TIB,
// the date and time to be tested). It writes its answers to the order answers (gOrderStat,
// gOrderRemarks, ... gOrderSchedule, gRemarksCancelled) and, on confirmation, the admission's
// transplant and dialysis tags. It saves no order.
//
// Calling order: setDeptID (and setExamID for a laboratory exam), then touch instance(): the
// loading steps run then, with the department already set, and reset the answers of one
// exam. The caller may then disable lblSpecimen[1] and cmdSpecimen and calls exec(), which
// runs the activation steps and shows it. Enter (Command1) confirms and closes; Esc (or
// closing the window) sets gRemarksCancelled and closes. Either unloads the window; DeptID
// and ExamID survive, emptied only by a confirmation. A laboratory exam opens on its own STAT
// rule (always, never, or by the server's clock); only the supervisor's STAT bypass overrides
// it, choosing Stat and locking both options.
//
// Failures: a failing read (specimens, the STAT default, the server clock), tag write or
// reader look-up shows the error notice; the dialog stays open.
class frmRemarks : public ui::Dialog, public ui::SingleInstance<frmRemarks>, public StatOptionButtons {
    Q_OBJECT
public:
    frmRemarks();

    static QString DeptID() { return s_deptId; }
    static void setDeptID(const QString &s) { s_deptId = s; }
    static QString ExamID() { return s_examId; }
    static void setExamID(const QString &s) { s_examId = s; }

    int exec() override;
    // Routine (0) and Stat (1).
    QAbstractButton *Option1(int index) const override;

    QLabel *lblExam;
    std::array<QRadioButton *, 2> optType{}; // Option1 index 0 and 1
    QCheckBox *chkAMPickUp;
    QFrame *fraSpecimen;
    std::array<QLabel *, 2> lblSpecimen{}; // 0: caption, 1: the chosen specimen
    QPushButton *cmdSpecimen;
    QCheckBox *chkPortable;
    std::array<QLabel *, 4> lblRemarks{}; // remarks, reason, on-call, test time
    QTextEdit *txtRemarks;
    QTextEdit *txtReason;
    QFrame *fraEnter;
    QPushButton *Command1; // Enter
    QFrame *Frame2;        // the reader
    QLabel *Label5;
    std::array<QLineEdit *, 4> txtRequestingDoctor{}; // only 2 (code) and 3 (name)
    QLabel *Label6;
    QPushButton *cmdReqDoc;
    QTextEdit *txtOnCall;
    QFrame *fmaTestDateandTime;
    QDateEdit *dtpDateSched;
    QTimeEdit *dtpTimeSched;
    QFrame *Picture1; // the specimen list
    QLabel *lblHeading;
    ui::FlexGrid *mshflexSpecimen;
    // Hidden: they carry the admission's tags and the laboratory exam's codes.
    QComboBox *cboTransplant;
    QComboBox *cboDialysis;
    QLabel *lblDept;
    QLabel *lblLBExamID;

    static const ui::ColumnTable &specimenColumns();
    // The laboratory exam's specimens appended to `grid` (laid out by specimenColumns, its
    // row 1 empty); false when it has none. DbError when the read fails.
    static bool appendSpecimens(ui::FlexGrid &grid, const QString &examCode);

protected:
    void mousePressEvent(QMouseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

public slots:
    void reject() override;

private:
    void build();
    void load();
    void activate();
    void layOut(int heightTwips);
    void resetSpecimenGrid();
    void fillSpecimenList();
    void pickSpecimen();
    void amPickUpChanged(bool ticked);
    void applyStatDefault(const QString &examCode);
    bool lookUpReader(bool fromValidation);
    void confirm();
    QString pickedSchedule() const;
    bool isLab() const;

    bool m_scheduleShown = false;
    OtherInfo m_shownFlags; // the transplant and dialysis codes the boxes showed when it loaded

    // The chart's transplant and dialysis flags into their boxes, as shown.
    void showFlags();
    static inline QString s_deptId;
    static inline QString s_examId;
};
