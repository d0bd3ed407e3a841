/*
 * Shows one admission's clinical chart: a read-only header on top, eight pages under it, and the
 * chart's own buttons below. Each page's work is handed to its own tab object, and the result
 * pages are loaded through the loader tables when chosen. Opening is two-stage: openFor sets the
 * ids and starts a 1 ms single-shot timer, and LoadChartHeader then fills gCurrentChart, the
 * header boxes and the cash-basis gating from gPatientSearch's admission record. Closing parks the
 * window instead of deleting it. It is hidden, its baby forgotten and its chart hooks cleared, and
 * openFor restores them from m_hooks the next time. Changing babies first settles unsent orders
 * and unsaved entries, and refuses to go on if the nurse keeps them.
 */
#include "chart/frmFinal.h"
#include "foundation/state/ClientRules.h"
#include "platform/ui/PageMnemonics.h"
#include "chart/orders/ExamPickerLists.h"
#include "chart/DepartmentLines.h"
#include "chart/ChartActions.h"
#include "chart/doctors/frmDoctors.h"
#include "chart/ChartHeaderData.h"
#include "chart/ChartLaunchers.h"
#include "chart/ExamEntryPoints.h"
#include "chart/requests/NurseActivityTab.h"
#include "chart/summary/ClinicalSummaryTab.h"
#include "chart/schedule/ScheduleTab.h"
#include "chart/ChartKeys.h"
#include "chart/PrecautionsIndicator.h"
#include "chart/tabs/ShownValues.h"
#include "chart/tabs/UnsavedEntries.h"
#include "chart/vitals/VitalSignsTab.h"
#include "chart/notes/NurseNotesTab.h"
#include "chart/profile/PatientProfileTab.h"
#include "chart/orders/OrdersGrid.h"
#include "chart/orders/SendRequestsTab.h"
#include "results/LaboratoryPage.h"
#include "results/RadiologyPages.h"
#include "results/departments/DepartmentPages.h"
#include "results/heart/HeartStationPage.h"
#include "components/search/PatientSearch.h"
#include "foundation/ChartHooks.h"
#include "foundation/ErrorNotice.h"
#include "foundation/exams/ExamRequestHelpers.h"
#include "foundation/frmMessage.h"
#include "foundation/Globals.h"
#include "foundation/MouseWheel.h"
#include "foundation/settings/HospitalSettings.h"
#include "foundation/checks/Lookups.h"
#include "foundation/checks/LookupNotices.h"
#include "foundation/settings/Parameters.h"
#include "foundation/SharedConnection.h"
#include "foundation/state/chart/CurrentChart.h"
#include "foundation/users/UserRights.h"
#include "platform/db/DbError.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Keys.h"
#include "platform/ui/TickList.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Units.h"
#include "platform/ui/Widgets.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <iterator>

namespace {

// "LAST, FIRST (id)" of the baby the chart shows: whom its questions name.
QString shownBaby(const QLineEdit &txtPatient)
{
    // While a chart is open, the admission's name is used; otherwise the name is taken from
    // whatever the patient box shows.
    return gCurrentChart.isOpen() ? gCurrentChart.admission.named() : txtPatient.text();
}

} // namespace

frmFinal::frmFinal()
{
    setObjectName(QStringLiteral("frmFinal"));
    setWindowTitle(QStringLiteral("Clinical Procedures"));
    resize(1100, 720);
    // With key preview on, Form_KeyDown sees each key before the focused control does; it gets the
    // code by reference and may change it.
    ui::Keys::of(this).setPreview(true);
    ui::Keys::of(this).onKeyDown([this](int &code, int shift) { Form_KeyDown(*this, code, shift); });
    // made in the order Tab goes through them
    buildHeader();
    buildPages();
    buildResultPages();
    buildSchedulePage();
    buildProfilePage();
    buildButtons();
    buildWorkPages();
    layOut();
    connectControls();
    registerHooks();
    Form_Load();
}

void frmFinal::buildHeader()
{
    txtId = ui::readOnlyBox(this, "txtId", 90);
    txtPno = ui::readOnlyBox(this, "txtPno", 90);
    txtPatient = ui::readOnlyBox(this, "txtPatient", 260);
    txtSex = ui::readOnlyBox(this, "txtSex", 30);
    txtStatus = ui::readOnlyBox(this, "txtStatus", 80);
    txtDob = ui::readOnlyBox(this, "txtDob", 90);
    txtAge = ui::readOnlyBox(this, "txtAge", 50);
    txtRoom = ui::readOnlyBox(this, "txtRoom", 90);
    txtDateAdmitted = ui::readOnlyBox(this, "txtDateAdmitted", 170);
    txtDateDischarged = ui::readOnlyBox(this, "txtDateDischarged", 170);
    txtDiagnosis = ui::readOnlyBox(this, "txtDiagnosis", 260);
    txtDoctor1 = ui::readOnlyBox(this, "txtDoctor1", 200);
    txtDoctor2 = ui::readOnlyBox(this, "txtDoctor2", 200);
    txtDoctor3 = ui::readOnlyBox(this, "txtDoctor3", 200);
    txtPxAccount = ui::readOnlyBox(this, "txtPxAccount", 200);
    txtBloodType = ui::readOnlyBox(this, "txtBloodType", 40);
    txtHt = ui::readOnlyBox(this, "txtHt", 45);
    txtWt = ui::readOnlyBox(this, "txtWt", 45);
    txtAdiet = ui::readOnlyBox(this, "txtAdiet", 140);
    // The patient box is the one header box left editable; the key hook below upper-cases what is
    // typed into it.
    txtPatient->setReadOnly(false);
    // the header is read, not typed in: Tab starts on the page, where the nurse types
    for (QLineEdit *box : headerBoxes())
        box->setFocusPolicy(Qt::ClickFocus);
    // Positive codes are replaced by their upper-case form, e.g. 97 ('a') becomes 65 ('A'); zero
    // and negative codes pass through unchanged.
    ui::Keys::of(txtPatient).onKeyPress([](int &ascii) {
        if (ascii > 0)
            ascii = QChar(ascii).toUpper().unicode();
    });
    // Element 0 is the fixed "PHIC TYPE " caption and element 1 the value, which LoadChartHeader
    // and forgetBaby reset to a single space.
    for (int i = 0; i < 2; ++i) {
        lblPhilhealth[i] = new QLabel(this);
        lblPhilhealth[i]->setObjectName(QStringLiteral("lblPhilhealth_%1").arg(i));
    }
    lblPhilhealth[0]->setText(QStringLiteral("PHIC TYPE "));
    lblPhilhealth[1]->setText(QStringLiteral(" "));
    lblPhilhealth[1]->setStyleSheet(QStringLiteral("font-weight: bold; color: #a00000"));
    lblHt = new QLabel(QStringLiteral("Ht."), this);
    lblWt = new QLabel(QStringLiteral("Wt."), this);
}

QList<QLineEdit *> frmFinal::headerBoxes() const
{
    // The list is used both to take the header out of the Tab chain and to blank the header in
    // forgetBaby, which also adds txtMannerOfAdmission.
    return {txtId, txtPno, txtPatient, txtSex, txtStatus, txtDob, txtAge, txtRoom, txtDateAdmitted, txtDateDischarged,
            txtDiagnosis, txtDoctor1, txtDoctor2, txtDoctor3, txtPxAccount, txtBloodType, txtHt, txtWt, txtAdiet};
}

// Each page scrolls by itself where it cannot shrink, so a short page is never as tall as
// the tallest. Page 0, the orders, and the hidden list of the profiles' member exams.
void frmFinal::buildPages()
{
    tabSSTab1 = new QTabWidget(this);
    tabSSTab1->setObjectName(QStringLiteral("tabSSTab1"));
    // Disabled until LoadChartHeader ends, so no page can be used before the header stands.
    tabSSTab1->setEnabled(false); // the header load enables it
    const char *captions[] = {"&Send Requests", "Nurses Activity Request", "&View  Results", "Vita&L Signs",
                              "&Nurses Notes", "Patient Pro&File", "&Clinical Summary", "Schedule Operation"};
    // The number of captions must equal m_pages' size, so each index i below lands inside the
    // array.
    static_assert(std::size(captions) == std::tuple_size_v<decltype(m_pages)>);
    for (const char *caption : captions) {
        // The count is taken before addTab, so i is the new tab's index and m_pages[i] matches tab
        // i.
        const int i = tabSSTab1->count();
        m_pages[i] = new QWidget(tabSSTab1);
        m_pages[i]->setObjectName(QStringLiteral("tabSSTab1_%1").arg(i));
        new QVBoxLayout(m_pages[i]);
        // The tab holds the scrolling wrapper, while m_pages[i] keeps the inner page that each tab
        // object is added to.
        tabSSTab1->addTab(ui::scrollingBody(m_pages[i], tabSSTab1), QLatin1String(caption));
    }
    // A single hidden grid is shared by the request tab and the profile hooks in registerHooks, so
    // both read the same profile members.
    mshflexProfileList = new ui::FlexGrid(this);
    mshflexProfileList->setObjectName(QStringLiteral("mshflexProfileList"));
    mshflexProfileList->hide();
    sendRequests = new SendRequestsTab(*mshflexProfileList, m_pages[0]);
    m_pages[0]->layout()->addWidget(sendRequests);
    mshflexOrders = sendRequests->mshflexOrders;
}

// Page 2: the results of each department on a page of its own, each loaded when chosen.
void frmFinal::buildResultPages()
{
    tabSSTab2 = new QTabWidget(m_pages[2]);
    tabSSTab2->setObjectName(QStringLiteral("tabSSTab2"));
    const char *results[] = {"&X-ray", "&Ultrasound", "CT-Scan", "&Laboratory", "Heart Station",
                             "Rehabilitation Medicine", "Nuclear", "Pulmonary", "Neurology"};
    for (const char *caption : results) {
        auto *page = new QWidget(tabSSTab2);
        page->setObjectName(QStringLiteral("tabSSTab2_%1").arg(tabSSTab2->count()));
        tabSSTab2->addTab(page, QLatin1String(caption));
    }
    // Tabs 5 to 8 (Rehabilitation Medicine, Nuclear, Pulmonary, Neurology) start hidden; openFor
    // shows tab 7 when pulmonary result printing is enabled.
    for (int i = 5; i <= 8; ++i)
        tabSSTab2->setTabVisible(i, false);
    m_pages[2]->layout()->addWidget(tabSSTab2);
    const results::ChartHeaderBoxes resultsHeader{txtId, txtPno, txtPatient, txtDoctor2, txtStatus, txtAge, txtSex, txtRoom, txtBloodType};
    radiology = new results::RadiologyPages(*tabSSTab2, resultsHeader);
    laboratory = new results::LaboratoryPage(*tabSSTab2, resultsHeader);
    // byIndex follows tabSSTab2's tab order: 1 Ultrasound, 2 CT-Scan, 3 Laboratory, 4 Heart
    // Station, 5 to 8 the departments. Index 0, X-ray, gets no entry here; its results load
    // through tabLoaders.LoadXrayResults.
    resultLoaders.byIndex[3] = [this] { laboratory->LoadLaboratoryResults(); };
    heartStation = new results::HeartStationPage(*tabSSTab2, resultsHeader);
    resultLoaders.byIndex[4] = [this] { heartStation->Get_HeartResults(); };
    departments = new results::DepartmentPages(*tabSSTab2, resultsHeader);
    resultLoaders.byIndex[5] = [this] { departments->Get_PTResults(); };
    resultLoaders.byIndex[6] = [this] { departments->Get_NuclearResults(); };
    resultLoaders.byIndex[7] = [this] { departments->Get_PulmoResults(); };
    resultLoaders.byIndex[8] = [this] { departments->Get_NeuroResults(); };
    // Kept so Form_Load can show or hide these three view buttons by gIsNursePrint.
    cmdResultX_2 = radiology->cmdResultX[2];
    cmdResultU_2 = radiology->cmdResultU[2];
    cmdCTExit_2 = radiology->cmdCTExit[2];
    tabLoaders.LoadXrayResults = [this] { radiology->Get_XrayResults(); };
    resultLoaders.byIndex[1] = [this] { radiology->Get_UltraResults(); };
    resultLoaders.byIndex[2] = [this] { radiology->Get_CTResults(); };
}

void frmFinal::buildSchedulePage()
{
    schedule = new ScheduleTab(txtId, txtPno, txtPatient, m_pages[7]);
    m_pages[7]->layout()->addWidget(schedule);
    MonthView1 = schedule->MonthView1;
    // Choosing the schedule page reloads the operating rooms first, then resets the entry form.
    tabLoaders.LoadOperatingRooms = [this] {
        schedule->LoadOperatingRooms();
        schedule->ResetScheduleEntry();
    };
}

void frmFinal::buildProfilePage()
{
    patientProfile = new PatientProfileTab(txtPno, txtId, m_pages[5]);
    m_pages[5]->layout()->addWidget(patientProfile);
    txtMannerOfAdmission = patientProfile->txtMannerOfAdmission;
    txtADMDiagnosis = patientProfile->txtADMDiagnosis;
    txtChiefComplaints = patientProfile->txtChiefComplaints;
    txtImpression = patientProfile->txtImpression;
    tabLoaders.LoadPatientProfile = [this] { patientProfile->LoadPatientProfile(); };
}

// Under the pages: the loading meter, the precautions, "Show All Doctors" and the way back.
void frmFinal::buildButtons()
{
    cmdExit = new QPushButton(QStringLiteral("&Back to Patient List"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdShowdoctor = new QPushButton(QStringLiteral("Show All Doctors"), this);
    cmdShowdoctor->setObjectName(QStringLiteral("cmdShowdoctor"));
    // The meter shows only around Get_CanPenProc in LoadChartHeader.
    pctMeter = new QWidget(this);
    pctMeter->setObjectName(QStringLiteral("pctMeter"));
    auto *meter = new QHBoxLayout(pctMeter);
    meter->setContentsMargins(0, 0, 0, 0);
    lblMeter = new QLabel(QStringLiteral("Loading Patient Records"), pctMeter);
    lblMeter->setObjectName(QStringLiteral("lblMeter"));
    ProgressBarMeter = new QProgressBar(pctMeter);
    ProgressBarMeter->setObjectName(QStringLiteral("ProgressBarMeter"));
    meter->addWidget(lblMeter);
    meter->addWidget(ProgressBarMeter);
    pctMeter->hide();
    precautions = new PrecautionsIndicator(txtId, this);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Single-shot with a 1 ms interval, so LoadChartHeader runs from the event loop once the
    // constructor or openFor has returned, not inside them.
    Timer1->setSingleShot(true);
    Timer1->setInterval(1);
}

// The requests page, the action buttons, the vital signs, the notes and the clinical summary.
void frmFinal::buildWorkPages()
{
    nurseActivity = new NurseActivityTab(txtId, ProgressBarMeter, m_pages[1]);
    m_pages[1]->layout()->addWidget(nurseActivity);
    actions = new ChartActions(*this);
    vitalSigns = new VitalSignsTab(txtId, m_pages[3]);
    m_pages[3]->layout()->addWidget(vitalSigns);
    tabLoaders.Get_VitalSigns = [this] { vitalSigns->Get_VitalSigns(); };
    nurseNotes = new NurseNotesTab(txtId, txtDateAdmitted, m_pages[4]);
    m_pages[4]->layout()->addWidget(nurseNotes);
    tabLoaders.LoadNurseNotes = [this] { nurseNotes->LoadNurseNotes(); };
    clinicalSummary = new ClinicalSummaryTab(txtId, txtPno, ProgressBarMeter, m_pages[6]);
    m_pages[6]->layout()->addWidget(clinicalSummary);
    // The clinical summary's view button is placed on the profile page rather than on its own
    // page.
    patientProfile->addButton(clinicalSummary->cmdViewSummary);
    rtbClinical = clinicalSummary->rtbClinical;
    tabLoaders.LoadClinicalSummary = [this] { clinicalSummary->LoadClinicalSummary(); };
}

// The header on top, the pages under it (they scroll where they cannot shrink; the header
// and the buttons stay in view), the action buttons, then the chart's own buttons.
void frmFinal::layOut()
{
    auto *header = new QGridLayout;
    header->setHorizontalSpacing(6);
    header->setVerticalSpacing(3);
    layOutHeader(*header);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(pctMeter);
    buttons->addWidget(precautions->cmdPrecautions);
    buttons->addStretch();
    buttons->addWidget(cmdShowdoctor);
    buttons->addWidget(cmdExit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(header);
    // Stretch 1 gives the pages all spare height; the header, the action panel and the buttons
    // keep their natural size.
    layout->addWidget(tabSSTab1, 1);
    layout->addWidget(actions->panel);
    layout->addLayout(buttons);
    // For kilogram clients the labels carry their units and both boxes are fixed at 600 twips.
    // This runs after layOutHeader has already placed lblHt and lblWt.
    if (clientRules().measuresInKilograms) {
        lblHt->setText(QStringLiteral("Ht.               cm."));
        lblWt->setText(QStringLiteral("Wt.              kg."));
        txtHt->setFixedWidth(ui::twipsToPixelsX(600, this));
        txtWt->setFixedWidth(ui::twipsToPixelsX(600, this));
    }
}

void frmFinal::layOutHeader(QGridLayout &g)
{
    // label makes a parent-owned caption; unit puts a caption, a box and a trailing unit label in
    // one borderless row, so all three share a grid cell.
    auto label = [this](const QString &t) { return new QLabel(t, this); };
    auto unit = [this](QLabel *before, QLineEdit *e, const QString &after) {
        auto *w = new QWidget(this);
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(before);
        h->addWidget(e);
        h->addWidget(new QLabel(after, w));
        h->addStretch();
        return w;
    };
    // Five rows over ten columns; columns 5 and 7 take the extra width.
    int r = 0;
    g.addWidget(label(QStringLiteral("Admission#")), r, 0);
    g.addWidget(txtId, r, 1);
    g.addWidget(label(QStringLiteral("Hospital#")), r, 2);
    g.addWidget(txtPno, r, 3);
    g.addWidget(label(QStringLiteral("Patient Name")), r, 4);
    g.addWidget(txtPatient, r, 5, 1, 3);
    g.addWidget(lblPhilhealth[0], r, 8);
    g.addWidget(lblPhilhealth[1], r, 9);
    ++r;
    g.addWidget(label(QStringLiteral("Sex")), r, 0);
    g.addWidget(txtSex, r, 1);
    g.addWidget(label(QStringLiteral("Status")), r, 2);
    g.addWidget(txtStatus, r, 3);
    g.addWidget(label(QStringLiteral("Birthdate")), r, 4);
    g.addWidget(txtDob, r, 5);
    g.addWidget(label(QStringLiteral("Age")), r, 6);
    g.addWidget(txtAge, r, 7);
    g.addWidget(label(QStringLiteral("B.T.")), r, 8);
    g.addWidget(txtBloodType, r, 9);
    ++r;
    g.addWidget(label(QStringLiteral("Room #")), r, 0);
    g.addWidget(txtRoom, r, 1);
    g.addWidget(label(QStringLiteral("ADM. Date")), r, 2);
    g.addWidget(txtDateAdmitted, r, 3);
    g.addWidget(label(QStringLiteral("DCR. Date")), r, 4);
    g.addWidget(txtDateDischarged, r, 5);
    g.addWidget(unit(lblHt, txtHt, QStringLiteral("cm.")), r, 6, 1, 2);
    g.addWidget(unit(lblWt, txtWt, QStringLiteral("kg.")), r, 8, 1, 2);
    ++r;
    g.addWidget(label(QStringLiteral("Admitting Diagnosis")), r, 0);
    g.addWidget(txtDiagnosis, r, 1, 1, 3);
    g.addWidget(label(QStringLiteral("Admitting Dr.:")), r, 4);
    g.addWidget(txtDoctor1, r, 5);
    g.addWidget(label(QStringLiteral("Diet")), r, 6);
    g.addWidget(txtAdiet, r, 7, 1, 3);
    ++r;
    g.addWidget(label(QStringLiteral("Patient Account")), r, 0);
    g.addWidget(txtPxAccount, r, 1, 1, 3);
    g.addWidget(label(QStringLiteral("Attending Dr.:")), r, 4);
    g.addWidget(txtDoctor2, r, 5);
    g.addWidget(label(QStringLiteral("Attending Dr.:")), r, 6);
    g.addWidget(txtDoctor3, r, 7, 1, 3);
    g.setColumnStretch(5, 1);
    g.setColumnStretch(7, 1);
}

void frmFinal::connectControls()
{
    connect(Timer1, &QTimer::timeout, this, &frmFinal::onTimer);
    connect(cmdExit, &QPushButton::clicked, this, [this] { backToPatientList(); });
    connect(sendRequests->cmdSave, &QPushButton::clicked, this, &frmFinal::cmdSave_Click);
    connect(tabSSTab1, &QTabWidget::currentChanged, this, &frmFinal::tabChanged);
    // The result tab's click looks up its loader in resultLoaders by the new index.
    connect(tabSSTab2, &QTabWidget::currentChanged, this, [this] { tabSSTab2_Click(*tabSSTab2, resultLoaders); });
    // after the page change: the page's own buttons keep their letters
    ui::keepPageMnemonics(*tabSSTab1);
    // Tab goes from the pages, where the nurse types, to the buttons below them
    ui::chainFirst(*this, *tabSSTab1);
    connect(cmdShowdoctor, &QPushButton::clicked, this, &frmFinal::showAllDoctors);
    ConnectExamEntryPoints(*this);
    // The first header load comes from this start; openFor restarts it for each later opening.
    Timer1->start();
    MouseWheelSetup();
}

void frmFinal::showAllDoctors()
{
    // The doctors window is modal and shared. After it closes the admission is read again, so the
    // doctor boxes show any change made in it; a DbError is shown and not passed on.
    frmDoctors &doctors = frmDoctors::instance();
    doctors.setIdNum(gCurrentChart.admission.idNum);
    doctors.setPName(gCurrentChart.header.patient);
    doctors.exec();
    try {
        gPatientSearch->Admission.Refresh();
        showDoctors(gPatientSearch->Admission);
    } catch (const db::DbError &e) {
        ShowErrorNotice(e);
    }
}

// What the windows the chart opens ask of it; kept, to answer again each time it opens.
void frmFinal::registerHooks()
{
    // Each hook captures this and is valid only while the window exists and is not parked. park
    // clears them, and openFor puts them back from m_hooks.
    chartHooks().reloadHeader = [this] { LoadChartHeader(); };
    chartHooks().closeChart = [this] { closeToPatientList(); };
    mBaseCaption = windowTitle();
    chartHooks().baseTitle = [this] { return mBaseCaption; };
    chartHooks().setTitle = [this](const QString &title) { setWindowTitle(title); };
    chartHooks().reloadRequests = [this] { Get_CanPenProc(); };
    chartHooks().reloadPendingRequests = [this] { Reload_PendingRequests(); };
    chartHooks().centralSupplyRequest = [this] { CSR(); };
    chartHooks().addExamOrder = [this](const ExamOrderRow &order) { sendRequests->addOrder(order); };
    chartHooks().isExamOrdered = [this](const QString &department, const QString &code) {
        // A row number of 0 means the department and code pair is not in the orders grid.
        return FindOrderRow(*sendRequests->mshflexOrders, department, code) != 0;
    };
    chartHooks().removeOrdersInProfile = [this](ui::FlexGrid &profiles) {
        // The 2 passed to both calls is the orders grid's column argument. When the check fails,
        // nothing is removed and the hook returns false.
        if (!CheckOrdersInProfile(profiles, *sendRequests->mshflexOrders, 2))
            return false;
        RemoveProfileExamsFromOrders(profiles, *sendRequests->mshflexOrders, 2, sendRequests->lstListLaboratory);
        return true;
    };
    chartHooks().isExamInOrderedProfile = [this](const QString &code) { return CheckExamInOrderedProfile(code, *mshflexProfileList); };
    chartHooks().addProfileMembers = [this](const ui::FlexGrid &profiles) { AppendProfileRows(profiles, *mshflexProfileList); };
    // Copied after every hook is set, so a parked chart can restore all of them at once.
    m_hooks = chartHooks();
    // The direct child windows that exist now belong to the form. closeOpenedWindows deletes only
    // windows added after this point.
    for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow())
            m_ownWindows << child;
    }
}

void frmFinal::Form_Load()
{
    // Hospital settings are read only when a shared connection exists; without one, this step is
    // skipped.
    if (hasSharedConnection())
        LoadHospitalSettings(SharedConnection());
    // The calendar starts at the server's date only when that date is valid.
    if (gServerDate.isValid())
        MonthView1->setSelectedDate(gServerDate.date());
    for (QPushButton *view : {cmdResultX_2, cmdResultU_2, cmdCTExit_2})
        view->setVisible(gIsNursePrint);
    // Pending schedule orders are cleared before Form_Initialize, both on construction and when a
    // parked chart is reopened.
    gOrderSchedule.clear();
    Form_Initialize();
}

bool frmFinal::isLoaded()
{
    // A parked instance still exists but counts as not loaded, so callers treat it as closed.
    return ui::SingleInstance<frmFinal>::isLoaded() && !instance().m_parked;
}

void frmFinal::Get_CanPenProc()
{
    nurseActivity->Get_CanPenProc();
}

void frmFinal::Reload_PendingRequests()
{
    nurseActivity->Reload_PendingRequests();
}

void frmFinal::CSR()
{
    LaunchCentralSupplyEntry(*this);
}

frmFinal::~frmFinal()
{
    // Focus leaves while every control still stands: a focus watcher that walks the window
    // (the assistant's) must not meet them half deleted.
    if (QWidget *focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
    // Pickers, hooks and the current chart go last, in the same order park uses.
    UnloadPickersWithChart();
    clearChartHooks();
    resetCurrentChart();
}

bool frmFinal::openFor(const QString &hospNum, const QString &idNum, int page)
{
    // Reopening a parked chart: flags reset, hooks restored from m_hooks and Form_Load run again
    // before the ids are set.
    if (m_parked) {
        m_parked = false;
        m_closing = false;
        chartHooks() = m_hooks;
        Form_Load();
    }
    // A parked or new chart's boxes hold " ", which trims to empty, so the settling below runs
    // only when another baby's id is shown. For example, a shown "1234B" with an incoming " 1234B
    // " compares equal after trimming, and nothing is settled or cleared.
    const QString shown = txtId->text().trimmed(); // a new or kept chart's box holds a blank
    if (!shown.isEmpty() && shown != idNum.trimmed()) {
        // The grid, ticks, pickers and profile list are the shown baby's: they never go out
        // under the next baby's number.
        if (settleUnsentOrders() == UnsentOrders::Stay)
            return false; // not sent: they stay on screen for this baby
        // What she typed is the shown baby's: saved for her or dropped, never kept for the next.
        if (!settleUnsavedEntries(shownBaby(*txtPatient), unsavedEntries()))
            return false;
        // Pickers and page state are reset only after both settlements succeed; if either is
        // refused, the shown baby stays intact.
        unloadExamPickers();
        Form_Initialize();
        // Nothing of the shown baby's results may stand under the next baby's header.
        radiology->Clear();
        laboratory->Clear();
        heartStation->Clear();
        departments->Clear();
    }
    // The ids go into the boxes before the timer fires, because LoadChartHeader reads them from
    // there.
    txtPno->setText(hospNum);
    txtId->setText(idNum);
    // The caption names the package of the admission opened.
    try {
        // If the read fails, the error is shown and the title keeps its previous text, which
        // mBaseCaption then takes.
        const QString package = GetAdmissionPackage(idNum, QStringLiteral("I")).trimmed();
        setWindowTitle(package.isEmpty() ? QStringLiteral("Clinical Procedure") : QStringLiteral("Package Type : ") + package);
    } catch (const db::DbError &e) {
        ShowErrorNotice(e);
    }
    // baseTitle reads this value, so windows that change the title can set it back.
    mBaseCaption = windowTitle();
    // The pulmonary results while the hospital prints them (here rather than on activation,
    // which would make the ward list reload each time the chart goes).
    if (gParameters().EnablePulmoResultPrint()) {
        tabSSTab2->setTabVisible(7, true);
        departments->ShowPulmonaryPrinting();
    }
    // setCurrentIndex emits no currentChanged when the index does not change. For a new baby on
    // the same page, tabChanged is therefore called by hand, so the page still loads.
    const bool samePage = tabSSTab1->currentIndex() == page;
    tabSSTab1->setCurrentIndex(page);
    if (samePage && !shown.isEmpty() && shown != idNum.trimmed())
        tabChanged(page); // the page stands for the next baby now: it loads as on a change to it
    // The exam lists are enabled again here; LoadChartHeader's ApplyCashBasisGating runs later,
    // from the timer.
    sendRequests->enableExamLists(); // the gating starts from the design state
    // An admission other than the one shown: the header must follow txtId at once.
    Timer1->start();
    return true;
}

void frmFinal::onTimer()
{
    // Stopped first so the load runs once, even if LoadChartHeader takes long.
    Timer1->stop();
    LoadChartHeader();
    // The result tabs go back to X-ray; this loads it only if the index really changes.
    tabSSTab2->setCurrentIndex(0);
}

void frmFinal::showDoctors(const components::AdmissionRecord &adm)
{
    // The doctor codes go into globals and the names into gCurrentChart. Box 2 shows the first
    // attending doctor, box 3 the second, and box 1 the admitting doctor, to match the header's
    // labels.
    gAttendingDoctorCode = adm.AttendingDoctor1.Code;
    gAttendingDoctor2Code = adm.AttendingDoctor2.Code;
    gAdmittingDoctorCode = adm.AdmittingDoctor.Code;
    gCurrentChart.attendingDoctor1 = adm.AttendingDoctor1.CompleteName;
    gCurrentChart.attendingDoctor2 = adm.AttendingDoctor2.CompleteName;
    gCurrentChart.admittingDoctor = adm.AdmittingDoctor.CompleteName;
    txtDoctor2->setText(gCurrentChart.attendingDoctor1);
    txtDoctor3->setText(gCurrentChart.attendingDoctor2);
    txtDoctor1->setText(gCurrentChart.admittingDoctor);
}

// The patient master of the chart's hospital number: the admission's own patient when it is
// that one, else read. False when there is no such patient.
bool frmFinal::loadChartPatient(components::PatientRecord &master, const components::AdmissionRecord &adm) const
{
    const QString hospNum = txtPno->text().trimmed();
    // The admission's own patient is reused only when its hospital number is not empty and equals
    // the box's trimmed value. Otherwise the master is read by number, e.g. an admission for
    // "000123" with the box showing "000124" reads 000124.
    if (adm.Patient.HospitalNumber.isEmpty() || adm.Patient.HospitalNumber != hospNum)
        return master.LoadPatient(hospNum);
    master = adm.Patient;
    return true;
}

void frmFinal::LoadChartHeader()
{
    // The PHIC, membership and admission-type globals, and the current chart, are cleared before
    // the lookup, so a failed or missing admission leaves none of the previous baby's values.
    gPatientPhilhealth.clear();
    gPatientMembership.clear();
    gPatientAdmType.clear();
    resetCurrentChart(); // until the admission is found
    lblPhilhealth[1]->setText(QStringLiteral(" "));
    try {
        // The throw is caught below, so the notice appears and the pages are still enabled.
        if (!gPatientSearch)
            throw db::DbError(db::DbError::General, QStringLiteral("The patient component is not running."));
        components::AdmissionRecord &adm = gPatientSearch->Admission;
        // ValidateAdmission reads the admission, its patient and the rest of its rows in one
        // statement; every step below takes them from that record instead of reading again.
        if (gPatientSearch->ValidateAdmission(txtId->text())) {
            CurrentChart &chart = gCurrentChart;
            chart.idNum = txtId->text();
            chart.hospNum = txtPno->text();
            chart.header = ChartHeaderOf(adm);
            const ChartHeader &h = chart.header;
            chart.patientName = h.patient;
            chart.sex = h.sex;
            chart.age = h.age;
            txtPatient->setText(h.patient);
            txtSex->setText(h.sex);
            txtStatus->setText(h.civilStatus);
            txtDob->setText(h.birthDate);
            txtDiagnosis->setText(h.diagnosis);
            patientProfile->showAdmissionHistory(adm.History.admittingdiagnosis, adm.History.ChiefComplaint);
            txtImpression->setPlainText(adm.History.AdmittingImpression);
            txtHt->setText(adm.History.Height);
            txtWt->setText(adm.History.Weight);

            // the chart's own values: the ward list's selection may move to another baby meanwhile
            txtAge->setText(chart.age);
            // showRoom also sets chart.admission, which shownBaby names while the chart is open.
            showRoom(adm);
            chart.admissionDate = adm.AdmissionDate;
            chart.dischargeDate = adm.DischargeDate;
            txtDateAdmitted->setText(h.dateAdmitted);
            txtDateDischarged->setText(h.dateDischarged);
            txtMannerOfAdmission->setText(adm.HowAdmitted.Description);
            showDoctors(adm);

            components::PatientRecord &master = gPatientSearch->PatientMaster;
            // When no patient master is found, the address, company, blood type and payor steps
            // are all skipped.
            if (loadChartPatient(master, adm)) {
                gChartPatientAddress = master.Address.CompleteAddress();
                const QString account = adm.Account.AccountNumber.trimmed();
                // An empty account, or one equal to the hospital number, counts as personal. Any
                // other account takes the company, e.g. account "ACC9" with hospital number
                // "000123" uses adm.Account.Company.
                chart.company = account.isEmpty() || account == adm.HospitalNumber.trimmed() ? QStringLiteral("PERSONAL")
                                                                                            : adm.Account.Company;
                // h refers to chart.header, so the blood type set here is what h.bloodType shows
                // on the next line.
                chart.header.bloodType = master.BloodType;
                txtBloodType->setText(h.bloodType);
                txtPxAccount->setText(GetPayorDescription(adm));
                chart.payor = txtPxAccount->text();
            }

            txtAdiet->setText(h.diet);
            // Without a membership record, the three globals stay as cleared at the top.
            if (const auto m = AdmTypeMembershipOf(adm)) {
                gPatientMembership = m->membership;
                gPatientAdmType = m->admType;
                gPatientPhilhealth = gPatientMembership;
            }
            // Ids whose last character is B, in either case, take the PHIC value from the patient
            // master and show " NON-PHIC" for "0", else " WITH-PHIC". Other ids show the value
            // itself, or NON-PHIC when it is blank.
            const bool outPatient = txtId->text().trimmed().right(1).toUpper() == QLatin1String("B");
            if (!outPatient) {
                lblPhilhealth[1]->setText(u' ' + (gPatientPhilhealth.trimmed().isEmpty() ? QStringLiteral("NON-PHIC")
                                                                                         : gPatientPhilhealth.trimmed()));
            } else {
                if (const auto phic = ReadMasterPhilhealth(txtPno->text().trimmed()))
                    gPatientPhilhealth = *phic;
                lblPhilhealth[1]->setText(gPatientPhilhealth.trimmed() == QLatin1String("0") ? QStringLiteral(" NON-PHIC")
                                                                                             : QStringLiteral(" WITH-PHIC"));
            }
            // The meter is visible only while the nurse activity lists reload.
            pctMeter->show();
            lblMeter->setEnabled(true);
            lblMeter->show();
            Get_CanPenProc();
            pctMeter->hide();
            LoadPatientTags(PatientTagsOf(adm));
            // Gating comes after the tags are loaded, since both follow the same admission record.
            ApplyCashBasisGating();
            if (gShowPrecautions)
                precautions->start(adm.History.Precautions);
        }
    } catch (const db::DbError &e) {
        ShowErrorNotice(e);
    }
    // These two lines run on success, failure and not-found alike, so the pages are always usable
    // after a load.
    pctMeter->hide();
    tabSSTab1->setEnabled(true);
}

void frmFinal::showRoom(const components::AdmissionRecord &adm)
{
    // The rate class drives exam prices through gExamRateClass. For an HMO patient, with HMO rates
    // enabled, it becomes "S" plus the room class when rates go by room class (class "W" gives
    // "SW"), else "H". The chart's own rate class is then "H".
    CurrentChart &chart = gCurrentChart;
    chart.room = adm.Room.RoomID;
    txtRoom->setText(chart.room);
    chart.rateClass = adm.Room.RoomClassID;
    chart.roomRate = adm.Room.RoomRate.toString();
    chart.admission = AdmissionOf(adm);
    gExamRateClass = chart.rateClass;
    if (gParameters().EnableHMORate() && IsHMOPatient(adm)) {
        gExamRateClass = gParameters().HMORateByRoomClass() ? QStringLiteral("S") + chart.rateClass : QStringLiteral("H");
        chart.rateClass = QStringLiteral("H");
    }
}

void frmFinal::tabChanged(int)
{
    // The new index is ignored; tabSSTab1_Click reads the current page from the widget itself.
    tabSSTab1_Click(*tabSSTab1, tabLoaders);
}

void frmFinal::MouseWheel(int mouseKeys, int rotation, int x, int y)
{
    ScrollGridsUnderPoint(*this, mouseKeys, rotation, x, y);
}

bool frmFinal::hasUnsentOrders() const
{
    // Row 0 is never looked at. Two rows count as unsent only when cell (1,1) has text, and three
    // or more rows always count, e.g. Rows() 2 with (1,1) "" means nothing unsent.
    return mshflexOrders->Rows() > 2 || (mshflexOrders->Rows() == 2 && !mshflexOrders->TextMatrix(1, 1).isEmpty());
}

std::vector<UnsavedEntry> frmFinal::unsavedEntries()
{
    // The list is built afresh on each call; each entry holds its name, then its check, save and
    // drop callbacks.
    return {
        {QStringLiteral("the nurse's note"), [this] { return nurseNotes->hasUnsavedNote(); },
         [this] { return nurseNotes->saveUnsavedNote(); }, [this] { nurseNotes->dropUnsavedNote(); }},
        {QStringLiteral("the vital signs"), [this] { return vitalSigns->hasUnsavedEntry(); },
         [this] { return vitalSigns->saveUnsavedEntry(); }, [this] { vitalSigns->dropUnsavedEntry(); }},
        {QStringLiteral("the patient profile"), [this] { return patientProfile->hasUnsavedProfile(); },
         [this] { return patientProfile->saveUnsavedProfile(); }, [this] { patientProfile->dropUnsavedProfile(); }},
    };
}

bool frmFinal::settleTypedEntries()
{
    // a chart on its way out was answered for: what it held goes with it
    return m_closing || settleUnsavedEntries(shownBaby(*txtPatient), unsavedEntries());
}

bool frmFinal::backToPatientList()
{
    // Orders are settled first, then typed entries, then the exit question; a refusal at any step
    // keeps the chart open.
    const UnsentOrders orders = settleUnsentOrders();
    if (orders == UnsentOrders::Stay)
        return false;
    // what she typed goes with the chart only when she said so
    if (!settleTypedEntries())
        return false;
    if (ui::MsgBox(QStringLiteral("Do you want to exit?"), ui::Buttons::YesNo, ui::Icon::Question, QStringLiteral("Confirmation")) != ui::Answer::Yes)
        return false;
    closeToPatientList();
    return true;
}

frmFinal::UnsentOrders frmFinal::settleUnsentOrders()
{
    // A closing chart, or an empty grid, asks nothing.
    if (m_closing || !hasUnsentOrders())
        return UnsentOrders::None;
    frmMessage message(this);
    message.namePatient(gCurrentChart.header.patient, gCurrentChart.admission.idNum);
    // Closing the message without accepting it keeps the orders on screen.
    if (message.exec() != QDialog::Accepted)
        return UnsentOrders::Stay;
    if (!gMessageYes)
        return UnsentOrders::Dropping;
    // Sending goes through page 0's save, exactly as if the nurse had pressed it there.
    tabSSTab1->setCurrentIndex(0);
    cmdSave_Click();
    // a refused or failed send keeps them: the program stays for the nurse to see why
    return hasUnsentOrders() ? UnsentOrders::Stay : UnsentOrders::Sent;
}

void frmFinal::closeToPatientList()
{
    // A parked chart has already gone; a second call does nothing.
    if (m_parked)
        return;
    // Set before the signal, so handlers that call back into settleUnsentOrders or
    // settleTypedEntries are not asked again.
    m_closing = true; // its orders were answered for: they go with it
    emit returnedToPatientList();
    park();
}

void frmFinal::park()
{
    // The instance stays alive for openFor. Inside an MDI area the sub-window is hidden, so the
    // frame goes too; otherwise the form hides itself.
    m_parked = true;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->hide();
    else
        hide();
    // Order: the typed entries and the header are dropped first, then the opened windows and the
    // pickers. The hooks are cleared after that, and the current chart last.
    forgetBaby();
    closeOpenedWindows();
    UnloadPickersWithChart();
    clearChartHooks();
    resetCurrentChart();
}

void frmFinal::forgetBaby()
{
    // The timer stops so that a pending header load cannot refill a parked chart.
    Timer1->stop();
    precautions->stop();
    for (const UnsavedEntry &entry : unsavedEntries())
        entry.drop();
    QList<QLineEdit *> boxes = headerBoxes();
    boxes << txtMannerOfAdmission;
    for (QLineEdit *box : boxes)
        box->setText(QStringLiteral(" ")); // as a new chart's
    lblPhilhealth[1]->setText(QStringLiteral(" "));
    setWindowTitle(QStringLiteral("Clinical Procedures"));
    mBaseCaption = windowTitle();
    // Page 0 has no loader: the next opening's page loads as on a change to it.
    tabSSTab1->setCurrentIndex(0);
    // Disabled until the next header load, as in buildPages.
    tabSSTab1->setEnabled(false); // the header load enables it
    // Page 0 is left as is; every other page's shown values are blanked through its scrolling
    // wrapper.
    for (int page = 1; page < tabSSTab1->count(); ++page)
        blankShownValues(*tabSSTab1->widget(page));
    radiology->Clear();
    laboratory->Clear();
    heartStation->Clear();
    departments->Clear();
}

// The windows it opened went with the chart when it was unloaded (deferred, as then: one of
// them may still be running this).
void frmFinal::closeOpenedWindows()
{
    // Deleted later, not now, because one of these windows may still be running the code that led
    // here.
    for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow() && !m_ownWindows.contains(child))
            child->deleteLater();
    }
}
