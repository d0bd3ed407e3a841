#include "shell/mdiOrMenu.h"
#include "components/CurrentUser.h"
#include "components/HospitalComponents.h"
#include "components/PatientSearch.h"
#include "components/Registry.h"
#include "foundation/ErrorNotice.h"
#include "foundation/Globals.h"
#include "foundation/settings/HospitalSettings.h"
#include "foundation/settings/Parameters.h"
#include "foundation/ServerClock.h"
#include "foundation/SharedConnection.h"
#include "foundation/StationLog.h"
#include "foundation/users/frmUserLogs.h"
#include "foundation/users/frmUserRights.h"
#include "platform/agent/Agent.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/ui/MessageBox.h"
#include "shell/frmSearch.h"
#include "shell/frmSplash.h"

#include <QCloseEvent>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLockFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

namespace {

QString &lockPath()
{
    static QString path = QDir(QDir::tempPath()).filePath(QStringLiteral("nursery-station-%1.lock").arg(qEnvironmentVariable("USER")));
    return path;
}

QString versionText()
{
    return QStringLiteral("%1.%2.%3").arg(NURSERY_VERSION_MAJOR).arg(NURSERY_VERSION_MINOR).arg(NURSERY_VERSION_PATCH);
}

// The main window's background: ours, drawn once.
QPixmap backgroundPicture()
{
    QPixmap pm(1600, 1000);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, pm.height());
    g.setColorAt(0, QColor(0xe8, 0xf3, 0xfb));
    g.setColorAt(1, QColor(0xb9, 0xd9, 0xef));
    p.fillRect(pm.rect(), g);
    p.setPen(QColor(0x7f, 0xa9, 0xcc));
    QFont f;
    f.setPointSize(40);
    f.setBold(true);
    p.setFont(f);
    p.drawText(pm.rect().adjusted(0, 0, -60, -60), Qt::AlignRight | Qt::AlignBottom, QStringLiteral("NEONATAL ICU"));
    return pm;
}

const char *kRefusedTitle = "Notification";
mdiOrMenu *g_main = nullptr;

} // namespace

void mdiOrMenu::setSingleCopyLockPath(const QString &path)
{
    lockPath() = path;
}

mdiOrMenu *mdiOrMenu::current()
{
    return g_main;
}

mdiOrMenu::mdiOrMenu()
{
    g_main = this;
    setObjectName(QStringLiteral("mdiOrMenu"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(QStringLiteral("Vureze Tavrel - Nursery Room ") + versionText());
    resize(1200, 800);
    mdiArea = new QMdiArea(this);
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    setCentralWidget(mdiArea);

    buildMenus();
    buildToolbar();
    buildStatusBar();

    Agent1 = new agent::Agent(this);
    Agent1->setObjectName(QStringLiteral("Agent1"));

    auto timer = [this](const char *name, int ms) {
        auto *t = new QTimer(this);
        t->setObjectName(QLatin1String(name));
        t->setInterval(ms);
        return t;
    };
    Timer1 = timer("Timer1", 1000);
    Timer1->setSingleShot(true);
    // The polls themselves come with the notices; start-up only decides which run.
    tmrChkDischarge = timer("tmrChkDischarge", 10000);
    tmrChkClaimSlip = timer("tmrChkClaimSlip", 10000);
    tmrDCRInstructions = timer("tmrDCRInstructions", 10000);
    tmrComm = timer("tmrComm", 5000);
    tmrButton = timer("tmrButton", 500);
    tmrClock = timer("tmrClock", 30000);
    connect(Timer1, &QTimer::timeout, this, &mdiOrMenu::finishStartUp);
}

mdiOrMenu::~mdiOrMenu()
{
    shutDown();
    if (g_main == this)
        g_main = nullptr;
}

QMenu *mdiOrMenu::addMenu(QMenu *parent, const char *name, const QString &caption)
{
    QMenu *m = parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
    m->setObjectName(QLatin1String(name));
    m->menuAction()->setObjectName(QLatin1String(name));
    m_items.insert(QLatin1String(name), m->menuAction());
    return m;
}

QAction *mdiOrMenu::addItem(QMenu *menu, const char *name, const QString &caption, bool visible)
{
    QAction *a = menu ? menu->addAction(caption) : menuBar()->addAction(caption);
    a->setObjectName(QLatin1String(name));
    a->setVisible(visible);
    m_items.insert(QLatin1String(name), a);
    return a;
}

void mdiOrMenu::buildMenus()
{
    QMenu *file = addMenu(nullptr, "mnuFile", QStringLiteral("&File"));
    connect(addItem(file, "mnuOpen", QStringLiteral("&Patient List")), &QAction::triggered, this,
            [this] { showChild(&frmSearch::instance()); });
    connect(addItem(file, "mnuUserLog", QStringLiteral("User Logs")), &QAction::triggered, this, [this] {
        frmUserLogs(this).exec();
    });
    connect(addItem(file, "mnuUser", QStringLiteral("User Settings")), &QAction::triggered, this, [this] {
        if (gCurrentUser && gCurrentUser->checkusersettings())
            frmUserRights(this).exec();
        else
            ui::MsgBox(QStringLiteral("Invalid Password."), ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Warning"));
    });
    addItem(file, "mnuPackages", QStringLiteral("View Packages"), false);
    addItem(file, "mnuPSettings", QStringLiteral("Program Settings"));

    QMenu *reports = addMenu(nullptr, "mnuReports", QStringLiteral("R&eports"));
    addItem(reports, "mnuAudit", QStringLiteral("Audit Report"));
    addItem(reports, "mnuMonthly", QStringLiteral("Monthly Report"));
    addItem(reports, "mnuDiet", QStringLiteral("Diet List"));
    addItem(reports, "mnuCensus", QStringLiteral("Census Report"));
    addItem(reports, "mnuDischarge", QStringLiteral("Discharges for the Day"));
    addItem(reports, "mnuDetailed", QStringLiteral("Income Report (Detailed)"));
    addItem(reports, "mnuSummary", QStringLiteral("Income Report (Summary)"));
    QMenu *detailed = addMenu(reports, "mnuDetailedOSKA", QStringLiteral("Income Report (Detailed)"));
    addItem(detailed, "OSKAIncomeFormatDetailed", QStringLiteral("New Format"));
    addItem(detailed, "mnuOldIncomeFormatDetailed", QStringLiteral("Old Format"));
    QMenu *summary = addMenu(reports, "mnuSummaryOSKA", QStringLiteral("Income Report (Summary)"));
    addItem(summary, "OSKAIncomeSummary", QStringLiteral("New Format"));
    addItem(summary, "mnuOldIncomeSummary", QStringLiteral("Old Format"));
    m_items.value(QStringLiteral("mnuDetailedOSKA"))->setVisible(false);
    m_items.value(QStringLiteral("mnuSummaryOSKA"))->setVisible(false);
    addItem(reports, "mnuPriceList", QStringLiteral("Price List"), false);
    addItem(reports, "mnuLedger", QStringLiteral("Patient's Ledger"))->setEnabled(false);
    addItem(reports, "mnuNewBornRequests", QStringLiteral("New Born Admission Requests"), false);
    addItem(reports, "mnuDrugConsumption", QStringLiteral("Drug Consumption Report"), false);
    addItem(reports, "mnuInventoryMonitoring", QStringLiteral("Inventory Monitoring"), false);
    addItem(reports, "mnuStocksMonitoring", QStringLiteral("Stocks Monitoring"), false);
    addItem(reports, "mnuOccupancyReport", QStringLiteral("Occupancy Report"));
    // hidden, with no command
    addItem(reports, "mnuChargeSlip", QStringLiteral("Charge Slip Setting"), false);
    addItem(reports, "mnuAdmCenus", QStringLiteral("Admission Census"), false);
    addItem(reports, "mnuCash", QStringLiteral("Cash Basis"), false);
    addItem(reports, "mnuBorder", QStringLiteral("Borders List Report"), false);
    addItem(reports, "mnuBuildFile", QStringLiteral("&Build NURSERY Package"), false);

    QMenu *inquiry = addMenu(nullptr, "mnuInquiry", QStringLiteral("&Inquiry"));
    m_items.value(QStringLiteral("mnuInquiry"))->setEnabled(false);
    addItem(inquiry, "mnuNewBorn", QStringLiteral("Add New Born"), false);
    addItem(inquiry, "mnuApgar", QStringLiteral("Apgar Score"), false);
    addItem(inquiry, "mnuCF4", QStringLiteral("CF4 (Philhealth)"), false);
    addItem(inquiry, "mnuNewBornClassification", QStringLiteral("Classification of Newborns"), false);
    addItem(inquiry, "mnuFluidIO", QStringLiteral("Fluid Input and Ouptut"));
    addItem(inquiry, "mnuLabChemistry", QStringLiteral("Laboratory Chemistry Result"), false);
    addItem(inquiry, "mnuLabHematology", QStringLiteral("Laboratory Hematology Result"), false);
    addItem(inquiry, "mnuLabImmunoSerology", QStringLiteral("Laboratory Immuno/Serology Result"), false);
    addItem(inquiry, "mnuLabMicrobiology", QStringLiteral("Laboratory Microbiology Result"), false);
    addItem(inquiry, "mnuLabMicroscopic", QStringLiteral("Laboratory Microscopic Result"), false);
    addItem(inquiry, "mnuNewBornDiscInstructions", QStringLiteral("Newborn Discharge Instructions"), false);
    addItem(inquiry, "mnuMaturity", QStringLiteral("Newborn Maturity Rating"), false);
    addItem(inquiry, "mnuScreening", QStringLiteral("Newborn Screening Test Agreement Form"), false);
    addItem(inquiry, "mnuDischargeNoticeStatus", QStringLiteral("Patient Discharge Notice Status"));
    addItem(inquiry, "mnuInfo", QStringLiteral("Personal Info"))->setEnabled(false);
    addItem(inquiry, "mnuCrib", QStringLiteral("Print Crib Tag"));
    addItem(inquiry, "mnuPrintDSheet", QStringLiteral("Print Data Sheet"));
    addItem(inquiry, "mnuPrintWristBand", QStringLiteral("Print Wristband"));
    addItem(inquiry, "mnuReprintLab", QStringLiteral("Reprint Laboratory Request Forms"), false);
    addItem(inquiry, "mnuRS", QStringLiteral("Request Status"))->setEnabled(false);

    addItem(nullptr, "mnuRecvbles", QStringLiteral("&Receivable Update"));
    QMenu *maintained = addMenu(nullptr, "mnuMaintained", QStringLiteral("&Maintained Room"));
    m_items.value(QStringLiteral("mnuMaintained"))->setEnabled(false);
    addItem(maintained, "mnuChange", QStringLiteral("Change Maintained Room"));
    addItem(maintained, "mnuCancel", QStringLiteral("Cancel Maintained Room"));

    QMenu *window = addMenu(nullptr, "mnuWindow", QStringLiteral("&Window"));
    addItem(window, "mnuWindowBar0", QString());
    connect(window, &QMenu::aboutToShow, this, [this, window] {
        // the open child windows, after the one fixed item
        const auto actions = window->actions();
        for (int i = 1; i < actions.size(); ++i)
            window->removeAction(actions[i]), actions[i]->deleteLater();
        int n = 0;
        for (QMdiSubWindow *w : mdiArea->subWindowList()) {
            QAction *a = window->addAction(QStringLiteral("&%1 %2").arg(++n).arg(w->windowTitle()));
            a->setCheckable(true);
            a->setChecked(w == mdiArea->activeSubWindow());
            connect(a, &QAction::triggered, mdiArea, [this, w] { mdiArea->setActiveSubWindow(w); });
        }
    });

    QMenu *exitMenu = addMenu(nullptr, "mnuExit", QStringLiteral("&Exit"));
    connect(addItem(exitMenu, "mnuExitApps", QStringLiteral("Exit Application")), &QAction::triggered, this, &QWidget::close);
    addItem(nullptr, "mnuListDischargeNotice", QStringLiteral("&List Discharge Notices"));
    addItem(nullptr, "mnuLogbook", QStringLiteral("Nursery LogBook"), false);
}

void mdiOrMenu::showChild(QWidget *form)
{
    auto *sub = qobject_cast<QMdiSubWindow *>(form->parentWidget());
    if (!sub) {
        const QSize size = form->size();
        sub = mdiArea->addSubWindow(form);
        sub->resize(size + QSize(8, 30));
    }
    form->show();
    sub->showMaximized(); // the list and the chart are the ward's working windows: full size
    mdiArea->setActiveSubWindow(sub);
    form->setFocus();
}

void mdiOrMenu::buildToolbar()
{
    Toolbar1 = addToolBar(QStringLiteral("Toolbar"));
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    Toolbar1->setEnabled(false); // the one-shot start-up timer enables it
    auto button = [this](const char *key, const QString &caption, const QString &tip, QStyle::StandardPixmap icon) {
        QAction *a = Toolbar1->addAction(style()->standardIcon(icon), caption);
        a->setObjectName(QStringLiteral("Toolbar1_") + QLatin1String(key));
        a->setToolTip(tip);
        toolbarButtons.insert(QLatin1String(key), a);
        return a;
    };
    connect(button("Open", QStringLiteral("Patient List        "), QStringLiteral("Patient List"), QStyle::SP_FileDialogDetailedView),
            &QAction::triggered, m_items.value(QStringLiteral("mnuOpen")), &QAction::trigger);
    button("Entry", QStringLiteral("New Born Entry"), QString(), QStyle::SP_FileDialogNewFolder);
    QAction *report = button("Report", QStringLiteral("View Reports"), QStringLiteral("Reports"), QStyle::SP_FileDialogContentsView);
    auto *reportMenu = new QMenu(this);
    for (const auto &[key, text, item] : std::initializer_list<std::tuple<const char *, const char *, const char *>>{
             {"Audit", "Audit Report", "mnuAudit"}, {"Month", "Monthly Report", "mnuMonthly"},
             {"Diet", "Diet List", "mnuDiet"}, {"Census", "Census Report", "mnuCensus"},
             {"Discharge", "Discharges For the Day", "mnuDischarge"}}) {
        QAction *a = reportMenu->addAction(QLatin1String(text));
        a->setObjectName(QStringLiteral("Report_") + QLatin1String(key));
        connect(a, &QAction::triggered, m_items.value(QLatin1String(item)), &QAction::trigger);
    }
    report->setMenu(reportMenu);
    QAction *exitButton = button("Exit", QStringLiteral("Exit Application      "), QStringLiteral("Exit Application"), QStyle::SP_DialogCloseButton);
    auto *exitMenu = new QMenu(this);
    QAction *exitNow = exitMenu->addAction(QStringLiteral("Exit Application"));
    exitNow->setObjectName(QStringLiteral("Exit_Exit"));
    connect(exitNow, &QAction::triggered, m_items.value(QStringLiteral("mnuExitApps")), &QAction::trigger);
    exitButton->setMenu(exitMenu);
    connect(exitButton, &QAction::triggered, this, [this] {
        if (ui::MsgBox(QStringLiteral("Do wish to Exit?"), ui::Buttons::YesNo, ui::Icon::Critical, QStringLiteral("Message"))
            == ui::Answer::Yes)
            close();
    });
    button("Build", QStringLiteral("Build Nursery Packages"), QStringLiteral("Build Nursery Package"), QStyle::SP_DirIcon);
    for (const char *key : {"Report", "Exit"})
        if (auto *tb = qobject_cast<QToolButton *>(Toolbar1->widgetForAction(toolbarButtons.value(QLatin1String(key)))))
            tb->setPopupMode(QToolButton::MenuButtonPopup);

    auto *spacer = new QWidget(this);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    Toolbar1->addWidget(spacer);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setMaximumWidth(160);
    ProgressBar1->setVisible(false);
    Toolbar1->addWidget(ProgressBar1);
    Picture2 = new QWidget(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    auto *box = new QHBoxLayout(Picture2);
    box->setContentsMargins(8, 0, 8, 0);
    for (int i = 0; i < 2; ++i) {
        lblCS[i] = new QLabel(Picture2);
        lblCS[i]->setObjectName(QStringLiteral("lblCS_%1").arg(i));
        box->addWidget(lblCS[i]);
    }
    lblCS[0]->setText(QStringLiteral("Next Charge Slip #"));
    lblCS[1]->setStyleSheet(QStringLiteral("font-weight: bold; color: #a00000"));
    Toolbar1->addWidget(Picture2);
}

void mdiOrMenu::buildStatusBar()
{
    statusBar()->setObjectName(QStringLiteral("StbEr"));
    const int stretch[8] = {0, 0, 2, 0, 0, 0, 0, 3};
    for (int i = 0; i < 8; ++i) {
        StbEr[i] = new QLabel(this);
        StbEr[i]->setObjectName(QStringLiteral("StbEr_%1").arg(i + 1));
        StbEr[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        StbEr[i]->setContentsMargins(4, 0, 4, 0);
        statusBar()->addWidget(StbEr[i], stretch[i]);
    }
    StbEr[0]->setText(QStringLiteral("USER'S INITIAL "));
    // The lock keys' state is not readable through the toolkit: the panels only name them.
    StbEr[3]->setText(QStringLiteral("CAPS"));
    StbEr[4]->setText(QStringLiteral("NUM"));
    StbEr[3]->setEnabled(false);
    StbEr[4]->setEnabled(false);
    StbEr[7]->setText(QStringLiteral("Server Name"));
}

void mdiOrMenu::refuse(const QString &text)
{
    ui::MsgBox(text, ui::Buttons::OK, ui::Icon::Critical, QLatin1String(kRefusedTitle));
    close();
}

void mdiOrMenu::applyVisibility()
{
    auto show = [this](const char *name, bool on) {
        if (QAction *a = m_items.value(QLatin1String(name)))
            a->setVisible(on);
    };
    const QString client = gClientName;
    for (const char *n : {"mnuLogbook", "mnuPackages"})
        show(n, client == QLatin1String("TIB"));
    if (client == QLatin1String("LUF")) {
        tmrComm->start();
        tmrButton->start();
    }
    for (const char *n : {"mnuApgar", "mnuScreening", "mnuNewBornClassification", "mnuNewBornDiscInstructions", "mnuMaturity",
                          "mnuLabChemistry", "mnuLabHematology", "mnuLabMicrobiology", "mnuLabMicroscopic", "mnuLabImmunoSerology"})
        show(n, client == QLatin1String("BREXO"));
    for (const char *n : {"mnuDrugConsumption", "mnuInventoryMonitoring"})
        show(n, client == QLatin1String("KY"));
    const clsParameters &p = gParameters();
    show("mnuReprintLab", p.ShowReprintLab());
    show("mnuDetailedOSKA", p.ShowNewFormatIncomeReport());
    show("mnuSummaryOSKA", p.ShowNewFormatIncomeReport());
    show("mnuDetailed", !p.ShowNewFormatIncomeReport());
    show("mnuSummary", !p.ShowNewFormatIncomeReport());
    show("mnuCF4", p.ShowCF4());
    show("mnuStocksMonitoring", p.ShowStocksMonitoring());
    show("mnuPriceList", client == QLatin1String("VOLTA"));
    gOfferIncomeExport = client == QLatin1String("LUF");
    toolbarButtons.value(QStringLiteral("Entry"))->setVisible(gIsAllowNewBornEntry);
    show("mnuNewBornRequests", gIsAllowNewBornEntry);
}

bool mdiOrMenu::createComponents()
{
    struct Slot {
        QString progId;
        components::Component **global;
    };
    const Slot slots_[] = {
        {gByGeneric ? QStringLiteral("Ilsabek.clsListGeneric") : QStringLiteral("Quorvel.clsListDrugs"), &gDrugList},
        {QStringLiteral("Porlind.clsPatientSearch"), nullptr},
        {QStringLiteral("Vantrope.clsDrug"), &gDrug},
        {QStringLiteral("Quorvel.clsListDrugs"), &gSupplyList},
        {QStringLiteral("Sorbeth.Labresultviewer"), &gLabResultViewer},
        {QStringLiteral("Kelmora.KeyPress"), &gKeyPress},
        {QStringLiteral("Ombrix.clsCodeSearch"), &gCodeSearch},
        {QStringLiteral("Yendral.ICDCodeSearch"), &gICDSearch},
        {QStringLiteral("Trasken.clsRequest"), nullptr},
        {QStringLiteral("Trasken.clsResults"), nullptr},
        {QStringLiteral("Trasken.clsConfinementResults"), nullptr},
        {QStringLiteral("Trasken.clsConfinement"), nullptr},
        {QStringLiteral("Feldrin.clsChargeSlip"), &gChargeSlipList},
        {QStringLiteral("Gaspol.clsIssuedMedicines"), &gIssuedMedicines},
        {QStringLiteral("Hubrane.Patient"), &gPatientInfo},
    };
    components::clsNurseActivity **activity[] = {&gNurseRequests, &gNurseResults, &gNurseConfinementResults, &gNurseConfinement};
    int nextActivity = 0;
    for (const Slot &s : slots_) {
        try {
            std::unique_ptr<components::Component> c = components::CreateObject(s.progId);
            if (s.global) {
                *s.global = c.get();
            } else if (s.progId.startsWith(QLatin1String("Porlind"))) {
                gPatientSearch = dynamic_cast<components::clsPatientSearch *>(c.get());
                if (!gPatientSearch) throw components::CreateError(s.progId);
            } else {
                auto *a = dynamic_cast<components::clsNurseActivity *>(c.get());
                if (!a) throw components::CreateError(s.progId);
                *activity[nextActivity++] = a;
            }
            m_components.push_back(std::move(c));
        } catch (const components::CreateError &e) {
            ui::MsgBox(e.notice(), ui::Buttons::OK, ui::Icon::Information, QLatin1String(kRefusedTitle));
            close();
            return false;
        }
    }
    return true;
}

bool mdiOrMenu::connectComponents()
{
    db::Connection &conn = gCurrentUser->sqlconnection();
    // Look-ups wired directly, outside the chain.
    gICDSearch->InitConnection(conn, gMTSServerName);
    gCodeSearch->InitConnection(conn, gMTSServerName);

    struct Link {
        components::Component *component;
        QString argument;
    };
    std::vector<Link> chain = {{gPatientSearch, gMTSServerName}, {gDrug, conn.ConnectionString()},
                               {gDrugList, conn.ConnectionString()}, {gPatientInfo, conn.ConnectionString()},
                               {gIssuedMedicines, conn.ConnectionString()}, {gChargeSlipList, conn.ConnectionString()}};
    if (gByGeneric)
        chain.push_back({gSupplyList, conn.ConnectionString()});
    for (const Link &l : chain) {
        if (!l.component->InitConnection(conn, l.argument)) {
            // Running on would leave this and every later component failing in unrelated windows.
            refuse(QStringLiteral("The component %1 could not connect to the database.\r\nThe program will close.")
                       .arg(l.component->progId()));
            return false;
        }
    }
    return true;
}

bool mdiOrMenu::Load()
{
    m_lock = std::make_unique<QLockFile>(lockPath());
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0)) {
        m_lock.reset();
        ui::MsgBox(QStringLiteral("Program is already loaded."), ui::Buttons::OK, ui::Icon::Information, QLatin1String(kRefusedTitle));
        close();
        return false;
    }
    Agent1->load(QStringLiteral("merlin"));

    gLoggedIn = false;
    try {
        auto user = components::CreateObject<components::clsCurrentuser>(QStringLiteral("Tavrel_User.clsCurrentuser"));
        gCurrentUser = user.get();
        m_components.push_back(std::move(user));
    } catch (const components::CreateError &e) {
        ui::MsgBox(e.notice(), ui::Buttons::OK, ui::Icon::Information, QLatin1String(kRefusedTitle));
        close();
        return false;
    }
    gCurrentUser->PasswordDeptCode = QStringLiteral("NICU");
    gCurrentUser->hwndParentForm = this;
    gCurrentUser->ShowMain();
    if (!gCurrentUser->Connected()) {
        refuse(QStringLiteral("Connection Failed."));
        return false;
    }
    setSharedConnectionProvider([]() -> db::Connection & { return gCurrentUser->sqlconnection(); });
    reportServices().mainWindow = [] { return static_cast<QWidget *>(mdiOrMenu::current()); };
    gReportPrintAllowed = true;
    gLoggedIn = true;
    gStationName = QStringLiteral("NEONATAL ICU");
    mdiArea->setBackground(backgroundPicture());
    StbEr[1]->setText(gCurrentUser->Initial);
    StbEr[2]->setText(gCurrentUser->EmployeeName);

    QString settingsError;
    try {
        GetServerDate();
    } catch (const db::DbError &e) {
        settingsError = e.description();
    }
    if (!settingsError.isEmpty() || !LoadHospitalSettings(gCurrentUser->sqlconnection(), &settingsError)) {
        refuse(QStringLiteral("The station's settings could not be read, so the program cannot start:\r\n") + settingsError);
        return false;
    }
    const QLocale c = QLocale::c();
    StbEr[5]->setText(c.toString(gServerDate.time(), QStringLiteral("hh:mm AP")));
    StbEr[6]->setText(gServerDate.toString(QStringLiteral("MM/dd/yyyy")));
    QString label = gCurrentUser->ServerName;
    if (gParameters().HideServerIP()) {
        label = label == gParameters().LiveServer() ? QStringLiteral("LIVE SERVER")
              : label == gParameters().TestServer() ? QStringLiteral("TEST SERVER")
                                                     : QStringLiteral("UNKNOWN SERVER");
    }
    StbEr[7]->setText(QStringLiteral("Server Name : ") + label);

    db::Connection &conn = gCurrentUser->sqlconnection();
    conn.setCommandTimeout(120);
    conn.setCursorLocation(3);
    setWindowTitle(QStringLiteral("Vureze Tavrel - Nursery Room ") + versionText());

    gStationCode = gClientName == QLatin1String("QAV") ? QStringLiteral("NICU") : QStringLiteral("NIC");
    if (gClientName == QLatin1String("ZOR")) {
        tmrChkDischarge->start();
        gStationCode = QStringLiteral("NICU");
    }
    SaveStationLog(gCurrentUser->EmployeeCode, QStringLiteral("Log In: Version: ") + versionText(),
                   gCurrentUser->EmployeeCode, gStationCode);
    applyVisibility();

    if (!createComponents())
        return false;
    if (gParameters().ShowCF4())
        gCF4 = gCurrentUser->TAVRELClasses().clsCF4Object();
    if (!connectComponents())
        return false;
    gCurrentUser->TAVRELClasses().UseClasses = true;
    gCurrentUser->TAVRELClasses().InitWithDB(&conn);

    gGenieLoaded = false;
    ui::onActivate(this, [this] { Activate(); });
    Activate(); // the first activation, whether or not the window system reports one
    Timer1->start();
    return true;
}

void mdiOrMenu::finishStartUp()
{
    Timer1->stop();
    tmrChkDischarge->start();
    tmrChkClaimSlip->start();
    tmrDCRInstructions->start();
    tmrClock->start();
    frmSplash splash(this);
    splash.exec();
    m_items.value(QStringLiteral("mnuOpen"))->trigger();
    Toolbar1->setEnabled(true);
    if (tmrChkDischarge->isActive() && !gGenieLoaded) {
        Agent1->load(QStringLiteral("genie"));
        gGenieLoaded = true;
    }
}

void mdiOrMenu::Activate()
{
    if (!gLoggedIn)
        return;
    try {
        db::Recordset rs = SharedConnection().Query(QStringLiteral("SELECT ChargeSlip FROM STATION.tbNURChargeSlip"));
        if (!rs.IsEOF())
            lblCS[1]->setText(rs["ChargeSlip"].text().trimmed());
    } catch (const db::DbError &e) {
        ShowErrorNotice(e);
        return;
    }
    toolbarButtons.value(QStringLiteral("Entry"))->setVisible(!gParameters().HideNewEntryButton());
}

void mdiOrMenu::closeEvent(QCloseEvent *e)
{
    shutDown();
    e->accept();
}

void mdiOrMenu::shutDown()
{
    if (m_shutDown)
        return;
    m_shutDown = true;
    Timer1->stop();
    for (QTimer *t : {tmrChkDischarge, tmrChkClaimSlip, tmrDCRInstructions, tmrComm, tmrButton, tmrClock})
        t->stop();
    if (gLoggedIn) {
        for (components::clsNurseActivity **a : {&gNurseResults, &gNurseRequests, &gNurseConfinement, &gNurseConfinementResults}) {
            if (*a)
                (*a)->Class_Terminate();
            for (auto it = m_components.begin(); it != m_components.end(); ++it)
                if (it->get() == *a) { m_components.erase(it); break; }
            *a = nullptr;
        }
    }
    // Every component but the user component; it holds the connection the forms may still
    // use while they unload, so it goes last.
    std::unique_ptr<components::Component> user;
    for (auto &c : m_components)
        if (c.get() == static_cast<components::Component *>(gCurrentUser))
            user = std::move(c);
    gCF4 = nullptr;
    m_components.clear();
    ui::unloadAll();
    setSharedConnectionProvider({});
    resetReportServices();
    user.reset();
    for (components::Component **g : {&gDrugList, &gDrug, &gSupplyList, &gLabResultViewer, &gKeyPress, &gCodeSearch,
                                      &gICDSearch, &gChargeSlipList, &gIssuedMedicines, &gPatientInfo})
        *g = nullptr;
    gPatientSearch = nullptr;
    gCurrentUser = nullptr;
    if (gGenieLoaded) {
        Agent1->unload(QStringLiteral("Genie"));
        gGenieLoaded = false;
    }
    gLoggedIn = false;
    m_lock.reset();
}
