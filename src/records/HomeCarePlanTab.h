#pragma once
#include "foundation/admission/Admission.h"
#include "foundation/search/HomeCarePlanTarget.h"
#include "platform/ui/MessageBox.h"
#include "records/DischargeSheetData.h"

#include <QWidget>

class QDateEdit;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTextEdit;

// The "Home Care Plan" tab of a discharge instructions sheet: one admission's plan, its
// header filled by the sheet. A template picked in frmSearchHCP fills the plan boxes. The
// saves are enabled only while the sheet has set a valid admission (setAdmission).
class HomeCarePlanTab : public QWidget, public HomeCarePlanTarget {
    Q_OBJECT
public:
    explicit HomeCarePlanTab(QWidget *parent = nullptr);

    // The header's admission and whether it may be saved under. A valid one is read as it
    // stands and kept for the saves; when it cannot be read (its error shown) or is unknown,
    // the saves stay disabled.
    void setAdmission(const QString &idNum, bool valid);
    // The admission setAdmission read; empty while none is valid.
    const Admission &admission() const { return m_admission; }
    // Every header and plan box empty, the dates today (gServerDate).
    void clear();
    // The plan of txtAdmNum: with one, the boxes and the two dates take it; without, nothing
    // changes. `withDoctor` false keeps txtDoc. A read failure reaches the caller.
    void LoadHomeCarePlan(bool withDoctor = true);
    // The plan date, follow-up date and received date: gServerDate.
    void showToday();
    // The nurse signs in, then the plan replaces the admission's while it is the one shown.
    // False when she declined or the write failed (its description shown); nothing is written
    // then. Refused because another station saved or removed the plan, the tab keeps her
    // entries and weighs her next save against the plan as stored now.
    bool SaveHomeCarePlan();

    // The save of the tab's buttons: SaveHomeCarePlan, then the success message and, with
    // `print`, the plan's report. False when nothing was stored.
    bool SaveAndTell(bool print);
    // The box a failing write shows its description in (the description alone by default).
    void setFailureBox(ui::Icon icon, const QString &title);

    void setHomeCarePlan(const HomeCarePlan &plan) override;

    QLineEdit *txtName, *txtPhysician, *txtAge2, *txtAdmNum;
    QDateEdit *dtpOrder;
    QLineEdit *txtSearch, *txtDescID;
    QTabWidget *SSTab1;
    QTextEdit *txtActivityLevel, *txtDietInstructions, *txtTreatments, *txtObserve, *txtConsideration;
    QLineEdit *txtDoc;
    QPushButton *cmdShowdoctor;
    QDateEdit *dtDocDate;
    QLineEdit *txtReceivedBy;
    QDateEdit *dtReceivedDate;
    QLineEdit *txtGuardian, *txtDiscNurse;
    QPushButton *cmdSave, *cmdSavePrint, *cmdClose;

signals:
    void closeRequested();

private:
    void searchTemplate();
    void showAllDoctors();
    void readShown();
    bool m_valid = false;
    Admission m_admission; // read by setAdmission: the plan's saves are weighed against it
    std::optional<HomeCarePlanRecord> m_shown; // the plan LoadHomeCarePlan read; none when she had none
    ui::Icon m_failureIcon = ui::Icon::None;
    QString m_failureTitle;
};
