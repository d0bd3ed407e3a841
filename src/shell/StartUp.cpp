/*
 * Drives the main window's start-up and shut-down. run creates the user component, takes the
 * single-copy lock, shows the log-in, loads settings, fills the status bar, records the sign-in,
 * sets menu visibility and creates and connects the components, closing the window on any refusal.
 * finish, called after run succeeds, stops Timer1, starts the polls, shows the splash and opens
 * the ward list. shutDown, also run by the destructor, stops every timer and destroys the
 * components, with the user component last, then clears the globals and releases the lock.
 */
#include "shell/StartUp.h"
#include "foundation/state/ClientRules.h"
#include "shell/SingleCopy.h"
#include "shell/NoticePolls.h"
#include "components/CurrentUser.h"
#include "components/hospital/HospitalComponents.h"
#include "components/search/PatientSearch.h"
#include "components/Registry.h"
#include "foundation/Globals.h"
#include "foundation/settings/HospitalSettings.h"
#include "foundation/settings/Parameters.h"
#include "foundation/ServerClock.h"
#include "foundation/SharedConnection.h"
#include "foundation/StationLog.h"
#include "platform/agent/Agent.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/ui/MessageBox.h"
#include "shell/frmSearch.h"
#include "shell/frmSplash.h"
#include "shell/mdiOrMenu.h"

#include <QDir>
#include <algorithm>
#include <QLabel>
#include <QMdiArea>
#include <QPainter>
#include <QTimer>
#include <QToolBar>

namespace {

// Empty: the workstation's lock on the hospital it opens.
QString &lockPathOverride()
{
    // Set by setSingleCopyLockPath; run uses it in place of SingleCopy::lockPathFor whenever it is
    // not empty.
    static QString path;
    return path;
}

// The main window's background: ours, drawn once.
QPixmap backgroundPicture()
{
    // A fixed 1600 by 1000 picture: a vertical gradient with the station name drawn 60 pixels in
    // from the bottom-right corner.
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

} // namespace

QString versionText()
{
    // Built from compile-time macros, for example 3, 1 and 4 give "3.1.4".
    return QStringLiteral("%1.%2.%3").arg(NURSERY_VERSION_MAJOR).arg(NURSERY_VERSION_MINOR).arg(NURSERY_VERSION_PATCH);
}

void StartUp::setSingleCopyLockPath(const QString &path)
{
    lockPathOverride() = path;
}

StartUp::StartUp(mdiOrMenu &main) : m_main(main) {}

StartUp::~StartUp()
{
    shutDown();
}

void StartUp::refuse(const QString &text)
{
    // Shows a critical notice and closes the main window; every caller returns false straight
    // after.
    ui::MsgBox(text, ui::Buttons::OK, ui::Icon::Critical, QLatin1String(kRefusedTitle));
    m_main.close();
}

void StartUp::applyVisibility()
{
    // Menu names the window does not have are skipped silently.
    auto show = [this](const char *name, bool on) {
        if (QAction *a = m_main.menuItem(QLatin1String(name)))
            a->setVisible(on);
    };
    const ClientRules client = clientRules();
    for (const char *n : {"mnuLogbook", "mnuPackages"})
        show(n, client.showsLogbookAndPackages);
    // The communication poll and its button blink start only when the client rules ask for them.
    if (client.pollsCommunication) {
        m_main.tmrComm->start();
        m_main.polls->blink(m_main.tmrButton, true);
    }
    for (const char *n : {"mnuApgar", "mnuScreening", "mnuNewBornClassification", "mnuNewBornDiscInstructions", "mnuMaturity",
                          "mnuLabChemistry", "mnuLabHematology", "mnuLabMicrobiology", "mnuLabMicroscopic", "mnuLabImmunoSerology"})
        show(n, client.showsNewbornClinicalMenus);
    for (const char *n : {"mnuDrugConsumption", "mnuInventoryMonitoring"})
        show(n, client.showsDrugConsumption);
    const clsParameters &p = gParameters();
    show("mnuReprintLab", p.ShowReprintLab());
    show("mnuDetailedOSKA", p.ShowNewFormatIncomeReport());
    show("mnuSummaryOSKA", p.ShowNewFormatIncomeReport());
    // Exactly one of the two income-report pairs is visible, depending on the same parameter.
    show("mnuDetailed", !p.ShowNewFormatIncomeReport());
    show("mnuSummary", !p.ShowNewFormatIncomeReport());
    show("mnuCF4", p.ShowCF4());
    show("mnuStocksMonitoring", p.ShowStocksMonitoring());
    show("mnuPriceList", client.showsPriceList);
    gOfferIncomeExport = client.offersIncomeExport;
    m_main.applyEntryButtonRule();
    show("mnuNewBornRequests", gIsAllowNewBornEntry);
}

bool StartUp::createComponents()
{
    struct Slot {
        QString progId;
        components::Component **global;
    };
    // Entries with no global are matched by type: the one whose name starts with "Porlind" becomes
    // gPatientSearch, and the other four fill the activity array in table order. So the four
    // null-global entries must stay in the same order as requests, results, confinement results
    // and confinement below.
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
    // nextActivity moves through this array once per non-Porlind entry with no global; the table
    // has exactly four.
    components::clsNurseActivity **activity[] = {&gNurseRequests, &gNurseResults, &gNurseConfinementResults, &gNurseConfinement};
    int nextActivity = 0;
    for (const Slot &s : slots_) {
        try {
            // The globals are raw pointers; ownership passes to m_components below and stays there
            // until shutDown.
            std::unique_ptr<components::Component> c = components::CreateObject(s.progId);
            if (s.global) {
                *s.global = c.get();
            } else if (s.progId.startsWith(QLatin1String("Porlind"))) {
                gPatientSearch = dynamic_cast<components::clsPatientSearch *>(c.get());
                // A failed cast is reported through the same notice as a failed creation, and the
                // unique_ptr destroys the unusable object.
                if (!gPatientSearch) throw components::CreateError(s.progId);
            } else {
                auto *a = dynamic_cast<components::clsNurseActivity *>(c.get());
                if (!a) throw components::CreateError(s.progId);
                *activity[nextActivity++] = a;
            }
            // Components made before a later failure stay in m_components and are destroyed by
            // shutDown.
            m_components.push_back(std::move(c));
        } catch (const components::CreateError &e) {
            ui::MsgBox(e.notice(), ui::Buttons::OK, ui::Icon::Information, QLatin1String(kRefusedTitle));
            m_main.close();
            return false;
        }
    }
    return true;
}

bool StartUp::connectComponents()
{
    db::Connection &conn = gCurrentUser->sqlconnection();
    // Look-ups wired directly, outside the chain.
    gICDSearch->InitConnection(conn, gMTSServerName);
    gCodeSearch->InitConnection(conn, gMTSServerName);

    struct Link {
        components::Component *component;
        QString argument;
    };
    // Only patient search gets the server name; every other link gets the connection string. When
    // gByGeneric is false, gSupplyList is added later by the loop below with the same argument,
    // just further down the order.
    std::vector<Link> chain = {{gPatientSearch, gMTSServerName}, {gDrug, conn.ConnectionString()},
                               {gDrugList, conn.ConnectionString()}, {gPatientInfo, conn.ConnectionString()},
                               {gIssuedMedicines, conn.ConnectionString()}, {gChargeSlipList, conn.ConnectionString()}};
    if (gByGeneric)
        chain.push_back({gSupplyList, conn.ConnectionString()});
    // Every other component answers on the same connection: the chart's request grids, the
    // results and the confinement history read through it, and nothing may wait for a window
    // to connect it later.
    for (const auto &c : m_components) {
        const bool inChain = std::any_of(chain.begin(), chain.end(), [&c](const Link &l) { return l.component == c.get(); });
        // The user component is skipped because it owns the connection, and the look-ups because
        // they were connected above.
        if (!inChain && c.get() != static_cast<components::Component *>(gCurrentUser) && c.get() != gICDSearch && c.get() != gCodeSearch)
            chain.push_back({c.get(), conn.ConnectionString()});
    }
    for (const Link &l : chain) {
        // Connecting stops at the first failure; the components before it stay connected until
        // shutDown.
        if (!l.component->InitConnection(conn, l.argument)) {
            // Running on would leave this and every later component failing in unrelated windows.
            refuse(QStringLiteral("The component %1 could not connect to the database.\r\nThe program will close.")
                       .arg(l.component->progId()));
            return false;
        }
    }
    return true;
}

bool StartUp::run()
{
    // Stays false until the log-in succeeds; shutDown and the deferred ward-list build both check
    // it.
    gLoggedIn = false;
    std::unique_ptr<components::clsCurrentuser> user;
    try {
        // The user component comes first because the lock path is derived from its connection
        // string.
        user = components::CreateObject<components::clsCurrentuser>(QStringLiteral("Tavrel_User.clsCurrentuser"));
    } catch (const components::CreateError &e) {
        ui::MsgBox(e.notice(), ui::Buttons::OK, ui::Icon::Information, QLatin1String(kRefusedTitle));
        m_main.close();
        return false;
    }
    // one copy per workstation and hospital, whoever starts it
    m_lock = std::make_unique<SingleCopy>();
    const QString lockPath = lockPathOverride().isEmpty() ? SingleCopy::lockPathFor(user->connectionString()) : lockPathOverride();
    if (!m_lock->acquire(lockPath)) {
        // The text is taken before the reset, since refusal() reads this object's path and held
        // flag.
        const QString refusal = m_lock->refusal();
        // Destroying a SingleCopy that never locked removes nothing, so the other copy's side file
        // survives.
        m_lock.reset();
        ui::MsgBox(refusal, ui::Buttons::OK, ui::Icon::Information, QLatin1String(kRefusedTitle));
        m_main.close();
        return false;
    }
    // gCurrentUser is a non-owning pointer; ownership moves into m_components on the next line.
    gCurrentUser = user.get();
    m_components.push_back(std::move(user));
    m_main.Agent1->load(QStringLiteral("merlin"));

    gCurrentUser->PasswordDeptCode = QStringLiteral("NICU");
    gCurrentUser->hwndParentForm = &m_main;
    gCurrentUser->ShowMain();
    if (!gCurrentUser->Connected()) {
        // only the nurse's Cancel (or the close box) ends the dialog unconnected: a failure
        // was told in it, so the program ends without another word
        m_main.close();
        return false;
    }
    // The provider reads gCurrentUser on each call, so shutDown clears it before gCurrentUser
    // becomes null.
    setSharedConnectionProvider([]() -> db::Connection & { return gCurrentUser->sqlconnection(); });
    reportServices().mainWindow = [] { return static_cast<QWidget *>(mdiOrMenu::current()); };
    gLoggedIn = true;
    gStationName = QStringLiteral("NEONATAL ICU");
    m_main.mdiArea->setBackground(backgroundPicture());
    m_main.StbEr[1]->setText(gCurrentUser->Initial);
    m_main.StbEr[2]->setText(gCurrentUser->EmployeeName);

    QString settingsError;
    try {
        GetServerDate();
    } catch (const db::DbError &e) {
        settingsError = e.description();
    }
    // Short-circuit: the settings are loaded only when the server date was read. Either failure
    // ends in the same refusal, carrying its text.
    if (!settingsError.isEmpty() || !LoadHospitalSettings(gCurrentUser->sqlconnection(), &settingsError)) {
        refuse(QStringLiteral("The station's settings could not be read, so the program cannot start:\r\n") + settingsError);
        return false;
    }
    const QLocale c = QLocale::c();
    // The C locale keeps the AM/PM marker and the digits the same whatever the workstation's
    // language.
    m_main.StbEr[5]->setText(c.toString(gServerDate.time(), QStringLiteral("hh:mm AP")));
    m_main.StbEr[6]->setText(gServerDate.toString(QStringLiteral("MM/dd/yyyy")));
    QString label = gCurrentUser->ServerName;
    // With the address hidden, the name is compared with the two parameters: equal to LiveServer
    // gives "LIVE SERVER", and a name matching neither gives "UNKNOWN SERVER".
    if (gParameters().HideServerIP()) {
        label = label == gParameters().LiveServer() ? QStringLiteral("LIVE SERVER")
              : label == gParameters().TestServer() ? QStringLiteral("TEST SERVER")
                                                     : QStringLiteral("UNKNOWN SERVER");
    }
    m_main.StbEr[7]->setText(QStringLiteral("Server Name : ") + label);

    db::Connection &conn = gCurrentUser->sqlconnection();
    conn.setCommandTimeout(120);
    conn.setCursorLocation(3);
    m_main.setWindowTitle(QStringLiteral("Vureze Tavrel - Nursery Room ") + versionText());

    gStationCode = clientRules().stationCode;
    // Here the discharge check starts only when the rules ask for it; finish later starts it
    // whatever the rules say.
    if (clientRules().watchesDischarges)
        m_main.tmrChkDischarge->start();
    // the sign-in's write waits no longer for another station's hold than a save's row wait
    conn.setBusyWait(db::Connection::kRowLockWaitMs);
    const std::optional<db::DbError> logged = SaveStationLog(
        gCurrentUser->EmployeeCode, QStringLiteral("Log In: Version: ") + versionText(), gCurrentUser->EmployeeCode, gStationCode);
    // The usual waits are restored whatever the log save returned.
    conn.setUsualWaits();
    // Busy and ReadOnly each get a warning and start-up goes on; any other save error is passed
    // over silently.
    if (logged && logged->number() == db::DbError::Busy) {
        // told as a save's is; she is signed in, and her next save waits again
        ui::MsgBox(logged->description(), ui::Buttons::OK, ui::Icon::Warning, QLatin1String(kRefusedTitle));
    } else if (logged && logged->number() == db::DbError::ReadOnly) {
        // Told now, once, before the nurse types a chart entry that could not be saved.
        ui::MsgBox(QStringLiteral("This workstation cannot save to the hospital database: %1\r\n"
                                  "Nothing entered here will be saved. Please call the system administrator.")
                       .arg(logged->description()),
                   ui::Buttons::OK, ui::Icon::Warning, QLatin1String(kRefusedTitle));
    }
    // Visibility is applied only after the settings are loaded, since it reads gParameters and the
    // client rules.
    applyVisibility();

    if (!createComponents())
        return false;
    if (gParameters().ShowCF4())
        gCF4 = gCurrentUser->TAVRELClasses().clsCF4Object();
    if (!connectComponents())
        return false;
    gCurrentUser->TAVRELClasses().UseClasses = true;
    // UseClasses is set before InitWithDB, and both use the user's connection.
    gCurrentUser->TAVRELClasses().InitWithDB(&conn);

    gGenieLoaded = false;
    // Every later activation of the window calls Activate again.
    ui::onActivate(&m_main, [this] { m_main.Activate(); });
    m_main.Activate(); // the first activation, whether or not the window system reports one
    m_main.Timer1->start();
    // the ward list is built and read while the timer's second runs, not after the splash:
    // shown then, it is ready
    QTimer::singleShot(0, &m_main, [] {
        // The check covers a shutDown that runs before this deferred call is reached.
        if (gLoggedIn)
            frmSearch::instance();
    });
    return true;
}

void StartUp::finish()
{
    // Timer1 was started at the end of run; the four polls begin only now that start-up has
    // finished.
    m_main.Timer1->stop();
    m_main.tmrChkDischarge->start();
    m_main.tmrChkClaimSlip->start();
    m_main.tmrDCRInstructions->start();
    m_main.tmrServerTime->start();
    frmSplash splash(&m_main);
    splash.exec();
    // The ward list is opened after the modal splash is closed.
    m_main.menuItem(QStringLiteral("mnuOpen"))->trigger();
    // the keys go on where the splash leaves the nurse: in the ward list
    m_main.activateWindow();
    m_main.Toolbar1->setEnabled(true);
    // gGenieLoaded keeps the character from being loaded twice; shutDown unloads it and clears the
    // flag.
    if (m_main.tmrChkDischarge->isActive() && !gGenieLoaded) {
        m_main.Agent1->load(QStringLiteral("genie"));
        gGenieLoaded = true;
    }
}

void StartUp::shutDown()
{
    // The guard lets an explicit call and the destructor both run without tearing things down
    // twice.
    if (m_shutDown)
        return;
    m_shutDown = true;
    // before any window goes: the assistant would follow the focus into a window being deleted
    m_main.Agent1->stopFollowing();
    m_main.Timer1->stop();
    m_main.polls->stopBlinking();
    // Every timer stops before the components go, so no tick reaches a component that is being
    // destroyed.
    for (QTimer *t : {m_main.tmrServerTime, m_main.tmrChkDischarge, m_main.tmrDischarge, m_main.tmrChkClaimSlip,
                      m_main.tmrClaimSlip, m_main.tmrDCRInstructions, m_main.tmrDCRInsMeds, m_main.tmrComm,
                      m_main.tmrButton, m_main.tmrNotice})
        t->stop();
    if (gLoggedIn) {
        // Each activity is terminated and erased from m_components so it is destroyed at once, and
        // its global is cleared.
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
    // The move leaves an empty pointer in m_components, which clear() then drops with the rest.
    for (auto &c : m_components)
        if (c.get() == static_cast<components::Component *>(gCurrentUser))
            user = std::move(c);
    gCF4 = nullptr;
    gLabTabularFormat.reset();
    m_components.clear();
    // Forms unload after the components are cleared, while the user component and its connection
    // are still alive.
    ui::unloadAll();
    setSharedConnectionProvider({});
    resetReportServices();
    // The user component is destroyed only after the connection provider and report services have
    // stopped pointing at it.
    user.reset();
    for (components::Component **g : {&gDrugList, &gDrug, &gSupplyList, &gLabResultViewer, &gKeyPress, &gCodeSearch,
                                      &gICDSearch, &gChargeSlipList, &gIssuedMedicines, &gPatientInfo})
        *g = nullptr;
    gPatientSearch = nullptr;
    gCurrentUser = nullptr;
    if (gGenieLoaded) {
        m_main.Agent1->unload(QStringLiteral("Genie"));
        gGenieLoaded = false;
    }
    gLoggedIn = false;
    // The lock goes last: its destructor unlocks and deletes the side file.
    m_lock.reset();
}
