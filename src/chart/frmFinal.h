#pragma once
#include "chart/tabs/ChartTabSwitch.h"
#include "chart/tabs/UnsavedEntries.h"
#include "results/ResultsTabSwitch.h"
#include "foundation/ChartHooks.h"
#include "platform/ui/Forms.h"

#include <QWidget>
#include <array>

class QCalendarWidget;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTextEdit;
class QPlainTextEdit;
class QTimer;
namespace ui { class FlexGrid; }
namespace components { class AdmissionRecord; class PatientRecord; }
namespace results { class DepartmentPages; class HeartStationPage; class LaboratoryPage; class RadiologyPages; }
class ChartActions;
class NurseActivityTab;
class PrecautionsIndicator;
class VitalSignsTab;
class NurseNotesTab;
class PatientProfileTab;
class ClinicalSummaryTab;
class SendRequestsTab;
class ScheduleTab;

// The chart: the window in which the nurse works on one admission. The windows it opens
// are handed that admission and its header as values (gCurrentChart), never its boxes. Made
// once: "Back to Patient List" hides it, emptied of the baby, and the next opening loads the
// next baby into it.
class frmFinal : public QWidget, public ui::SingleInstance<frmFinal> {
    Q_OBJECT
public:
    frmFinal();
    ~frmFinal() override;
    // A chart open for a baby; the window kept hidden for the next one is not.
    static bool isLoaded();

    // Header
    QLineEdit *txtId, *txtPno, *txtPatient, *txtSex, *txtStatus, *txtDob, *txtAge, *txtRoom, *txtDateAdmitted,
        *txtDateDischarged, *txtDiagnosis, *txtDoctor1, *txtDoctor2, *txtDoctor3, *txtPxAccount, *txtBloodType,
        *txtHt, *txtWt, *txtAdiet;
    QLabel *lblPhilhealth[2];
    QLabel *lblHt;
    QLabel *lblWt;
    // Patient profile boxes the header loader fills
    QLineEdit *txtMannerOfAdmission;
    QTextEdit *txtADMDiagnosis, *txtChiefComplaints, *txtImpression;

    QTabWidget *tabSSTab1; // 0 requests ... 7 operation schedule
    QTabWidget *tabSSTab2; // the results pages inside page 2
    SendRequestsTab *sendRequests; // page 0: the exam lists and the orders grid
    ui::FlexGrid *mshflexOrders;   // sendRequests' orders grid
    ui::FlexGrid *mshflexProfileList; // hidden: the member exams of the profiles on order
    QPlainTextEdit *rtbClinical;
    QPushButton *cmdExit;
    QPushButton *cmdShowdoctor;
    QWidget *pctMeter;
    QProgressBar *ProgressBarMeter;
    QLabel *lblMeter;
    QTimer *Timer1; // one-shot reload trigger
    QCalendarWidget *MonthView1; // operation schedule calendar (page 7)
    // The "View" buttons of the X-ray, ultrasound and CT-scan results: shown only when the
    // station may print results.
    QPushButton *cmdResultX_2, *cmdResultU_2, *cmdCTExit_2;

    // Fills the header and the current-chart state from the patient component and the
    // database for the admission in txtId. Nothing is loaded (the state stays empty) for an
    // admission the component does not find; a database error is shown and the load stops.
    void LoadChartHeader();
    // The chart's set-up for ordering exams: grids, exam catalogues, the pending notice's
    // halves, the set-up buttons. Runs when the chart is created and after a save; a step
    // that fails does not stop the next, and the nurse is told once with the error notice.
    void Form_Initialize();
    // Shuts the exam lists of the departments that put the patient on cash basis and offers
    // "Clinical Assessment"; the last step of a header load, from the admission it read.
    // Reads nothing.
    void ApplyCashBasisGating();
    // Opens (or, when open, re-targets) the chart for an admission: the header always
    // follows txtId. Orders still on the grid for another admission are first sent for that
    // admission or dropped, as the nurse answers; then the order set-up starts afresh. False
    // when the chart stays on its admission: the nurse closed the question, or the orders she
    // chose to send were not sent.
    bool openFor(const QString &hospNum, const QString &idNum, int page);
    // "&Back to Patient List": asks, then unloads. True when the chart closed.
    bool backToPatientList();
    // Before the chart goes with the program: orders still on the grid are sent or left to be
    // dropped, as the nurse answers the question naming the baby. Stay: she closed the
    // question, or the orders she chose to send were not sent (they stay on the grid).
    enum class UnsentOrders { None, Sent, Dropping, Stay };
    UnsentOrders settleUnsentOrders();
    // What the nurse typed on the pages and did not save, before the program ends: saved for
    // the shown baby or dropped as she answers, naming her. False when she cancelled or a
    // save failed: the chart stays as it is.
    bool settleTypedEntries();
    // Closes at once, unsent orders dropped (a discharge from the chart): the ward list again.
    // The window stays, hidden, with nothing of the baby left in it; the windows it opened
    // close as when it was unloaded.
    void closeToPatientList();
    // "&Save" of the orders: checks the admission, signs the nurse in, asks for the
    // requesting doctor and sends every order in one transaction, then tells the nurse,
    // reloads the request grids and sets the orders up afresh. A failed save is told and
    // keeps the orders on the grid. Failures of the checks are shown with the error notice.
    void cmdSave_Click();
    // mPatientTransferred: the admission left txtRoom (the nurse is told where to).
    void CheckPatientRoom();
    bool mPatientTransferred = false;

    // The requests page (its grids reload through Get_CanPenProc) and the action buttons.
    NurseActivityTab *nurseActivity;
    ChartActions *actions;
    VitalSignsTab *vitalSigns;          // page 3
    NurseNotesTab *nurseNotes;          // page 4
    PatientProfileTab *patientProfile;  // page 5
    ClinicalSummaryTab *clinicalSummary; // page 6; its "View Clinical Summary" button is on page 5
    ScheduleTab *schedule;              // page 7
    PrecautionsIndicator *precautions;  // the blinking "Precautions" button
    ChartTabLoaders tabLoaders;         // what each page loads when selected
    results::RadiologyPages *radiology; // results sub-tabs 0 to 2
    results::LaboratoryPage *laboratory; // results sub-tab 3
    results::HeartStationPage *heartStation; // results sub-tab 4
    results::DepartmentPages *departments; // results sub-tabs 5 to 8
    ResultsTabLoaders resultLoaders;    // what each results sub-tab loads when selected
    // Reloads the request grids and the assessment list; database errors reach the caller.
    void Get_CanPenProc();
    // Reloads only the pending requests; database errors reach the caller.
    void Reload_PendingRequests();
    // The central supply request entry after its run of the request gate (the request
    // menu's "Charge Request Entry"); database errors reach the caller.
    void CSR();

    // A wheel turn (mouse keys, rotation, pointer's screen x and y) scrolls each grid of the
    // chart under the pointer one row. Qt hands wheel turns to the widget under the pointer
    // by itself, so there is no hook to set up or take down.
    void MouseWheel(int mouseKeys, int rotation, int x, int y);
    void MouseWheelSetup() {}
    void MousewheelUnload() {}

signals:
    // The chart closed by its back button: the list disables its links and takes the focus.
    void returnedToPatientList();

private:
    bool m_closing = false; // unloading: nothing is left to send
    bool m_parked = false;  // hidden, emptied, for the next baby
    ChartHooks m_hooks;     // what the chart answers the windows it opens, while open
    QList<QWidget *> m_ownWindows; // windows of the chart's own, kept when it closes
    // What each opening of the window does first: fresh settings, the calendar on the
    // server's day, the print-dependent buttons, no exam schedule left from before, and the
    // order set-up.
    void Form_Load();
    // Hidden and emptied of the baby: header, pages, typed entries, the windows it opened.
    void park();
    void forgetBaby();
    void closeOpenedWindows();
    void tabChanged(int page);
    // The window's making: its controls, each part by itself, then laid out and connected.
    void buildHeader();
    void buildPages();
    void buildResultPages();
    void buildSchedulePage();
    void buildProfilePage();
    void buildButtons();
    void buildWorkPages();
    void layOut();
    void layOutHeader(class QGridLayout &grid);
    void connectControls();
    void registerHooks();
    // The header's boxes of the admission, read by the header load, never typed in.
    QList<QLineEdit *> headerBoxes() const;
    void showAllDoctors();
    std::array<QWidget *, 8> m_pages{}; // the pages' bodies inside tabSSTab1's scrolling pages
    void onTimer();
    void showDoctors(const components::AdmissionRecord &adm);
    // Her room, its class and rate, and the admission the chart's pages save for, from `adm`.
    void showRoom(const components::AdmissionRecord &adm);
    bool loadChartPatient(components::PatientRecord &master, const components::AdmissionRecord &adm) const;
    bool hasUnsentOrders() const;
    // The pages' typed entries that must not follow the chart to another baby.
    std::vector<UnsavedEntry> unsavedEntries();
    void saveOrders();
    // Sends the orders; true when they were committed. Tells the nurse about a failure.
    bool SaveExamOrders();
    QString mBaseCaption; // the caption before the patient's tags
};
