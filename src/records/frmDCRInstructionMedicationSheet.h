#pragma once
#include "platform/ui/Forms.h"
#include "platform/ui/Units.h"
#include "records/DischargeSheetData.h"
#include "records/SheetLayout.h"
#include "records/SheetList.h"

#include <QDateTime>

class HomeCarePlanTab;
class LabelButtons;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTextEdit;
namespace ui { class ColumnTable; class FlexGrid; }

// "Discharge Instructions / Home Care Plan" (older form), modal. For client "ZOR" the list
// tab lists the station's patients for discharge or discharged today and a double-click
// loads one; for every other client the sheet of the chart's admission (gCurrentChart) loads
// at once. gDcrFromChart says whether the chart opened it: only then is the chart's plan
// shown. "Save && Print" and the plan's saves are enabled only while an admission the
// hospital knows is loaded. A failing read or write shows the error notice and keeps what
// the nurse typed.
class frmDCRInstructionMedicationSheet : public ui::Dialog, public SheetPatientBoxes {
    Q_OBJECT
public:
    static constexpr ui::OleColor kForDischarge = ::kForDischarge, kDischarged = ::kDischarged;
    static constexpr ui::OleColor kOddRow = ::kOddRow, kEvenRow = ::kEvenRow;

    explicit frmDCRInstructionMedicationSheet(QWidget *parent = nullptr);

    // Selector, IDNum, HospNum, PatientName, DcrDate, NoticeDate, AdmDate, RoomID, Status.
    static const ui::ColumnTable &columns() { return sheetListColumns(); }

    void Form_Load();
    void Form_Initialize();
    void LoadSheetPatientList();
    void LoadSheetFromChart();
    // The double-click on the list's current row.
    void PickPatient();
    // "Save && Print".
    void SaveAndPrint();

    QTabWidget *tabDcr;
    QLabel *lblPatient, *imgPatient, *imgLegend_1;
    // list tab
    ui::FlexGrid *mshFlexDcrList;
    QPushButton *cmdRefreshList;
    // entry tab
    QTextEdit *txtDCRInstructions, *txtDCRMedications;
    QLineEdit *txtCheckUp, *txtCheckInOn;
    LabelButtons *labelButtons;
    QLabel *lblExit_0, *lblExit_1;
    // plan tab
    HomeCarePlanTab *plan;

private:
    QWidget *buildEntry();
    void clearSheet();
    // The server clock read, the sheet emptied, then this admission's number, dates and name.
    void startSheet(const QString &idNum, const QString &name, const QDateTime &admitted, const QDateTime &discharged);
    void showPatient(const QString &name);
    void readSheet(bool intoPlan);
    // The sheet as stored now kept as shown, the boxes as she typed them.
    void keepReadSheet();
    void tabClicked(int index);
    void setSheetValid(bool valid);

    QString m_patientName;
    DischargeSheet m_shown; // what the sheet read, its save weighed against: none stored while its transNum is 0
    bool m_sheetValid = false;
    bool m_loading = false;
};
