#pragma once
#include "platform/ui/Forms.h"
#include "platform/ui/Units.h"
#include "records/DischargeSheetData.h"
#include "records/SheetLayout.h"

#include <QDateTime>
#include <array>

class DischargeDrugGrid;
class HomeCarePlanTab;
class LabelButtons;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTextEdit;
namespace ui { class FlexGrid; }

// "Discharge Instructions && Medications Sheet / Home Care Plan" (newer form), modal.
// gDcrFromChart at Form_Load picks the mode: the chart's admission (SetIDNo) loaded on tab 1,
// or the station's list on tab 0 from which a double-click loads one. Every load empties the
// sheet and plan first, so nothing of a baby shown before can be filed under another. The
// plan's saves are enabled only while an admission the hospital knows is loaded. A failing
// read shows the error notice and keeps the form open.
class frmDCRInstructionMedicationSheetNew : public ui::Dialog, public SheetPatientBoxes {
    Q_OBJECT
public:
    enum Tab { ListTab = 0, EntryTab = 1, PlanTab = 2 };
    enum Option { Close = 0, SaveAndPrint = 1, SaveAsDraft = 2 };

    explicit frmDCRInstructionMedicationSheetNew(QWidget *parent = nullptr);

    // Stores the chart's admission number; the next Form_Load reads it.
    void SetIDNo(const QString &idNum) { m_idNo = idNum; }
    void Form_Load();
    void ResetDischargeSheet();
    void LoadDischargeSheetList();
    // The double-click on the list's current row.
    void PickPatient();
    // The home care plan's "Save && Print" or "Save As Draft": closes once stored; a failure
    // keeps the form and the entries.
    void SaveHomeCarePlan(bool print);
    // "Save && Print" or "Save as Draft" of the sheet: the instructions and the medicines are
    // written together or not at all. Once stored, the draft closes the form and the print
    // previews the sheet and opens the form again; a failure keeps the form as typed.
    void SaveDischargeSheet(bool print);
    // Whether the print arrangement (not the draft one) is shown.
    bool printArrangement() const { return m_print; }

    QLabel *lblInfo, *lblPatient, *imgPatient, *imgLegend_1;
    QTabWidget *tabDcr;
    // list tab
    ui::FlexGrid *mshFlexDcrList;
    QPushButton *cmdRefreshList;
    // entry tab
    QLineEdit *txtCheckUp;
    QPushButton *cmdSearchDoctor;
    QDateEdit *dtpFollowUp;
    // in place of the picker, a follow-up stored as text (the older form's, "12/22/2026 9 AM")
    QLineEdit *txtFollowUpText;
    QLineEdit *txtDiet;
    QTabWidget *SSTab2;
    QTextEdit *txtDCRInstructions;
    DischargeDrugGrid *drugs;
    LabelButtons *labelButtons;
    std::array<QLabel *, 3> lblExit{}, lblHomeCare{};
    // plan tab
    HomeCarePlanTab *plan;

private:
    QWidget *buildEntry();
    void clearAll();
    void chartFill();
    void LoadDischargeSheet();
    void showPatient(const QString &name);
    void showToday();
    void setArrangement(bool print);
    void setDraftArrangement();
    void colourRows();
    void enterCell();
    void tabClicked(int index);
    bool sheetChanged() const;
    // The stored follow-up: a day in the picker, any other text as stored in the text box.
    void showFollowUp(const QString &stored);
    bool followUpAsText() const { return !txtFollowUpText->isHidden(); }
    // The doctor look-up of a follow-up box; true when the nurse chose one.
    bool lookUpDoctor(QLineEdit *box);

    QString m_idNo;
    // After a refusal: the sheet and medicines as stored now kept as shown, the boxes as typed.
    void keepStoredNow();

    DischargeSheet m_shown; // what the sheet read, its save weighed against: none stored while its transNum is 0
    bool m_print = true;
    bool m_loading = false;
};

// Opens the newer form modally: for the chart's `idNum` when gDcrFromChart, else on the list.
void ShowNewerDischargeSheet(const QString &idNum);
