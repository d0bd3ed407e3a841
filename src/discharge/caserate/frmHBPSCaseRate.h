#pragma once
#include "discharge/order/DischargeOrderData.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Units.h"

#include <QDateTime>
#include <array>
#include <vector>

class QAction;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QStatusBar;
class QTextEdit;
class QTimeEdit;
class QTimer;
class NoticeWatch;
struct CaseRateOrder;
namespace ui {
class FlexGrid;
}

// "Discharge Order" of a hospital that bills PhilHealth case rates: the order of the chart's
// admission (gCurrentChart) with its ICD / RVS diagnoses, doctors' fees and billing
// checklist. exec() loads it; a load that fails shows the error notice and answers Rejected
// without showing.
class frmHBPSCaseRate : public ui::Dialog {
    Q_OBJECT
public:
    QLabel *lblBaby = nullptr; // the baby the order is for, where no title bar shows
    frmHBPSCaseRate();
    int exec() override;
    void done(int r) override;

    // Lays the form out by the settings and loads the admission's order. DbError reaches the caller.
    void Form_Load();
    // Reads the notice and sets the buttons and saved values by its status; False when the
    // admission has none. DbError reaches the caller.
    bool Check_Notice();
    // One tick of the server clock; a failure is told once, until a reading succeeds again.
    void tmrServerDateTime_Timer();
    // The ICD search of the diagnosis row beside search button `index` (0: the first row in view).
    void cmdICDSearch_Click(int index);
    // Whether a row of the diagnosis grid has a package that may be a second case rate.
    // DbError reaches the caller.
    bool HasSecondCaseRateDiagnosis();

    // The case-rate amounts of the diagnosis rows; each reads the database and lets DbError
    // reach the caller.
    // A row's shares for case rate `n` (1 or 2): the package of its RVS code, else of its ICD code.
    void CaseRateAmounts(int row, int n);
    // The admission's posted procedures into flxRVS.
    void LoadPostedProcedures();
    // Each posted procedure not yet in the diagnosis grid gets a row of its own, priced as posted.
    void AddPostedProcedures();
    // A loaded diagnosis row takes its saved procedure (while still posted) and its tag.
    void RestoreDiagnosisRow(const QString &icdCode, const QString &idNum, int row);
    void RestoreCaseRateTag(const QString &icdCode, const QString &rvsCode, const QString &idNum, int row);
    bool IsRVSPosted(const QString &rvsCode) const;
    // The totals of the tagged rows into lblHF and lblPF, and the two doctors' minimums.
    void ComputeCaseRateTotals();
    // The doctors' fee grids: the saved fees, else the patient's doctors. DbError reaches the caller.
    void LoadFeeGrids();
    enum GridKind { OtherDoctors = 1, CaseRate1 = 2, CaseRate2 = 3 };
    void AddDefaultDoctor(const QString &id, const QString &name, ui::FlexGrid &grid, GridKind kind);
    void LoadAdditionalDoctors();
    void AddOtherDoctor(const QString &id, const QString &name);
    // Whether the doctor is already in a grid the row being filled may not share him with:
    // never twice in one grid, never under a case rate and among the others ("0" never counts).
    bool IsDoctorListed(const QString &id, int row, GridKind kind) const;
    // The saved diagnoses into the diagnosis grid (at least nine data rows), each with its
    // package, shares, description and restored procedure and tag. DbError reaches the caller.
    void LoadDiagnosisGrid();
    // The diagnosis entry box over the ICD code of the clicked row.
    void mshflxICD_Click();
    void PlaceDiagnosisEditor(int col, int row);
    // A character typed on the grid opens the code's editor on the current row with it.
    void startDiagnosisEntry(int ascii);
    // The editor follows its cell when the grid scrolls, and goes only when the cell leaves view.
    void keepDiagnosisEditorOver();
    // Enter in the diagnosis entry box: the typed code or keyword settled by the diagnosis-code
    // component, its description, package and first shares into the row. The grid is
    // disabled meanwhile and enabled again on every way out; a failure shows the error notice.
    void txtDiagEntry_Enter();
    bool blnCancelled = false;
    // A right click on a diagnosis row: the menu of its tags and descriptions, then the
    // action picked (gDiagnosisMenuAction). DbError reaches the caller.
    void mshflxICD_MouseDown(Qt::MouseButton button);
    // The current diagnosis row's code was retyped: the row is emptied (a procedure row keeps
    // its procedure, amounts and tag), its tag's doctors' amount with it, and the totals
    // computed again. DbError reaches the caller.
    void ClearDiagnosisRow();
    // Whether another row than `row` holds the ICD code, in any letter case.
    bool IsDiagnosisCodeListed(const QString &code, int row) const;
    // A search button beside each of the first nine diagnosis rows.
    void PlaceDiagnosisSearchButtons();
    // Editing the fee grids: each grid's own editor laid over the clicked cell; a code looked
    // up in the doctors' master on Enter; amounts in digits shown "#,###". A failing look-up
    // shows the error notice and leaves the row and the editor as they were.
    void flxDx_Click(ui::FlexGrid &grid, QLineEdit &editor);
    void PlaceGridEditor(int col, int row, ui::FlexGrid &grid, QLineEdit &editor);
    void AcceptFeeEditorEntry(ui::FlexGrid &grid, QLineEdit &editor, GridKind kind);
    int FilterFeeEditorKey(int ascii, const ui::FlexGrid &grid) const;
    void SyncFeeEditorText(ui::FlexGrid &grid, QLineEdit &editor);
    // The billing checklist: the admission's items when gIsAllowBillingCheckListEntry is on
    // (a pending item 4 or 5 into empty remarks), else the grid disabled. DbError reaches the caller.
    void LoadBillingCheckList();
    // A click on an item: not marked or done becomes pending, pending becomes done; the
    // description of items 1 to 5 goes into or out of the remarks with it.
    void mshFlexCheckList_Click();
    // The buttons' click: 0 saves the order as preliminary, 1 sends it to billing, 2 closes.
    // A save or send passes its checks and the user validation first, then writes everything
    // in one transaction and closes the form; a failure tells "Error While Saving Discharged
    // Notice  " and keeps the form and its entries.
    void Command1_Click(int index);
    int FirstCaseRatePF = 0;
    int SecondCaseRatePF = 0;

    QString strNoticeStatus; // as last read, untrimmed; one blank for a Null, "" without a notice
    bool blnNoticeFound = false;

    QGroupBox *Frame6, *Frame2, *frmNewOR, *Frame4, *fraCheckList, *Frame1, *Frame5, *Frame3, *frmGridPF;

    QWidget *underBand = nullptr; // the operation and fee frames, under the diagnosis frame when it shows
    ui::FlexGrid *mshflxICD, *flxRVS, *mshflxPF, *flxCaseRate1Dr, *flxCaseRate2Dr, *mshFlexCheckList;
    QLineEdit *txtDiagEntry, *txtOREntry, *txtEntry, *txtCase1Dr, *txtCase2Dr;
    std::vector<QPushButton *> cmdICDSearch;
    std::array<QLabel *, 3> Label7{};
    QLabel *Label6, *Label11, *lblHF, *lblPF, *Label4, *lblServerDateTime, *lblAuto, *lblMed;
    std::array<QLabel *, 2> Label12{};
    QLabel *lblCase1, *lblcase2, *Label13, *Label5;
    std::array<QLabel *, 4> lblMessage{};
    std::array<QLabel *, 2> imgLegend{}; // check mark, cross
    std::array<QPushButton *, 2> cmdEdit{}; // Save, Edit
    std::array<QRadioButton *, 2> optWithOperation{}; // Yes, No
    QCheckBox *chkNoOperation;
    QTextEdit *txtRemarks;
    QDateEdit *dtpOrder, *dtpBill;
    QTimeEdit *dtpOrderTime;
    // The typed final diagnosis, operation and fees: null where the diagnosis and fee grids
    // stand in for them (typedOrderEntries() false when the form was made).
    QTextEdit *txtOperation = nullptr, *txtMedicalFees = nullptr, *txtMedDiagnosis = nullptr;
    QDateEdit *dtpOperation = nullptr;
    QTimeEdit *dtpOperTime = nullptr;
    QPushButton *btnDischargeMedication, *cmdRevoke;
    std::array<QPushButton *, 3> Command1{}; // Save, Send Final, Close
    QStatusBar *StatusBar1;
    std::array<QLabel *, 6> Panel{}; // USERID, code, BILLING DATE, date, NOTICE DATE, date
    NoticeWatch *Timer1;
    QTimer *tmrServerDateTime;
    QMenu *mnuPop;
    QAction *mnuCase1, *mnuCase2, *mnuUntag, *mnuEdit, *mnuEditRVS;

private:
    // The scrolling body and its top band, made before the frames they will hold.
    struct Bands {
        QWidget *body;
        QScrollArea *scroll;
        QWidget *top;
    };
    Bands buildBands();
    void buildDiagnosisFrame();
    void buildOperationFrames();
    // "With Operation?" and the operation and fee frames laid into the band under the diagnoses.
    void buildUnderBand();
    void buildCheckList();
    void buildDischargeFrames();
    void buildButtons();
    void layOut(const Bands &b);
    void buildMenu();
    void connectDiagnosisGrid();
    void connectControls();
    void startClocks();
    bool saveOrder();
    bool sendOrder();
    bool passesOrderChecks(bool send);
    CaseRateOrder gatherOrder(bool send);
    // True when the order was written; else tells why not (and shows another station's order).
    bool written(const CaseRateOrder &o);
    void setOperationQuestion(bool with);
    void enableOperation(bool with);
    // The operation's date and time as sent: the pickers', or what they would hold.
    QDateTime operationAt() const;
    void setOperationAt(const QDateTime &at);
    void boundOrder();
    void boundBill();
    void boundOperation();
    void layOutGrids();
    void connectFeeEditors();
    void laySearchButtons();
    void tagRow(int row, const QString &caseType, const QString &savedRvs);
    void showPackageName(int row, const QString &name);
    void tagFirstCaseRate(int m);
    void tagSecondCaseRate(int m);
    void untagDiagnosis(int m);
    void editICDDescription(int m);
    void editRVSDescription(int m);
    void setRowColour(int row, ui::OleColor c);
    void clearAmounts(ui::FlexGrid &doctors);
    // A row loses tag `tag`: its doctors' grid gives up the amount of its row 1 (and the
    // first case rate's caption, or the second's grid).
    void releaseTagDoctors(ui::OleColor tag);
    void showToday();
    void revoke();
    void openDischargeMedication();
    QDate today() const;

    QDate m_admissionDate;
    // the operation where its pickers are not built: where a new picker starts, and bounded as
    // the pickers are once "With Operation?" is answered Yes
    QDateTime m_operationAt{QDate(2000, 1, 1), QTime(0, 0)};
    QDate m_operationEarliest, m_operationLatest;
    bool m_loading = false;
    bool m_clockFailing = false;
    DischargeOrderMark m_loaded; // the order as the form last read it
    Admission m_admission;       // as read when the form opened: what its save, send and revoke hold to
};

// The chart's "Send Discharge Order" of a case-rate hospital: shows the form modally.
void ShowHBPSCaseRate();
