/*
 * Drives the main window's start-up and shutdown against a new test database for each test.
 * prepare() seeds a nurse and the station settings, then publishes the connection string. init()
 * resets the globals and registers scripted doubles for the user component and four activity
 * components. Each test then calls Load() and checks the globals, status-bar panels, menus, timers
 * and station log. The file-scope flags are the only way a test reaches the doubles, since the
 * registry builds them through argument-less factories, so each test sets them before Load() and
 * init() restores their defaults.
 */
#include "app/ProgramWindows.h"
#include "chart/frmFinal.h"
#include "chart/requests/NurseActivityTab.h"
#include "chart/PrecautionsIndicator.h"
#include "components/drugs/IssuedMedicines.h"
#include "components/search/PatientInfo.h"
#include "components/CurrentUser.h"
#include "components/hospital/HospitalComponents.h"
#include "components/search/PatientSearch.h"
#include "components/Registry.h"
#include "foundation/Globals.h"
#include "foundation/reset/ResetGlobals.h"
#include "foundation/settings/Parameters.h"
#include "platform/agent/Agent.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "server/Rows.h"
#include "shell/frmSearch.h"
#include "shell/mdiOrMenu.h"
#include "support/Fixtures.h"
#include "support/MessageScript.h"
#include "support/ModalScript.h"
#include "support/TestDatabase.h"

#include <QElapsedTimer>
#include "support/TestRegistry.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QTemporaryDir>
#include <QTest>
#include <QMenu>
#include <QTimer>
#include <QToolBar>

using testsupport::MessageScript;
using testsupport::TestDatabase;

namespace {

// Read by every ScriptedUser constructor, so prepare() must have set it before anything creates
// the user component, that is before Load().
QString g_connectionString;
// When false, ShowMain logs nobody in, which is how the cancelled-login test plays a Cancel on the
// dialog.
bool g_acceptLogIn = true;
// When true, ShowMain marks the user's connection read-only after the login, so the rest of the
// start-up meets a database that refuses writes.
bool g_readOnly = false;
// Collects the progId of each CountingActivity as it terminates, in order, so the shutdown order
// can be compared as a list.
QStringList g_terminated;
QString g_failingProgId;

// The user component with its dialog answered: N001 / nicu, or Cancel.
class ScriptedUser : public components::clsCurrentuser {
public:
    // Takes the connection string at construction because the factory in init() builds it with no
    // arguments.
    ScriptedUser() { setConnectionString(g_connectionString); }
    // Replaces the login dialog; a QCOMPARE inside a void function records the failure and
    // returns, so a refused N001 login fails the running test.
    void ShowMain() override
    {
        if (g_acceptLogIn)
            QCOMPARE(logIn(QStringLiteral("N001"), QStringLiteral("nicu")), LogInResult::Accepted);
        if (g_readOnly)
            sqlconnection().setReadOnly();
    }
};

// Double for the four request, result and confinement components registered in init(); it only
// records that it ended.
class CountingActivity : public components::clsNurseActivity {
public:
    void Class_Terminate() override { g_terminated << progId(); }
};

// Makes InitConnection report failure, so a test can check that Load() stops at this component and
// names it.
class FailingComponent : public components::clsStandIn {
public:
    bool InitConnection(db::Connection &, const QString &) override { return false; }
};

} // namespace

// Holds the per-test database, registrations and window; cleanup() releases them in its own
// explicit order rather than relying on member destruction order.
class StartUpTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;
    // Home of the single-copy lock file; initTestCase points mdiOrMenu at it so
    // secondCopyIsRefused can take the same lock from inside the test.
    QTemporaryDir m_lockDir;
    // Kept alive for the whole test because each double stays registered through its
    // ScopedRegistration; theRealProgramOpensAChart clears them to run with none replaced.
    std::vector<std::unique_ptr<components::ScopedRegistration>> m_doubles;
    std::unique_ptr<mdiOrMenu> m_main;

    // Must run before Load(): it builds the database, adds the nurse and the station settings for
    // the given client code, and sets g_connectionString for ScriptedUser.
    void prepare(const QString &client = QStringLiteral("DEMO"))
    {
        m_db = std::make_unique<TestDatabase>();
        fixtures::addNurse(m_db->conn());
        fixtures::addStationSettings(m_db->conn(), client);
        g_connectionString = m_db->connectionString();
    }
    // Adds an active nurse-setup row (status 1); tests call it after prepare() and before Load()
    // so the start-up reads it.
    void setting(const QString &key, const QString &value)
    {
        server::insertRow(m_db->conn(), "STATION.tbNurseSetup", {{"Field", key}, {"value", value}, {"status", "1"}});
    }
    // A successful start writes one row here, so the row count tells whether the start got as far
    // as logging the login.
    db::Recordset stationLog()
    {
        return m_db->conn().Query(QStringLiteral("SELECT * FROM STATION.tbStationLogs"));
    }
    // Reads the QAction's visible flag, which the client code and the settings switch during
    // Load().
    bool visible(const char *item) { return m_main->menuItem(QLatin1String(item))->isVisible(); }

private slots:
    // Runs once before any test, so every mdiOrMenu built in this run uses the lock file inside
    // the temporary directory.
    void initTestCase()
    {
        mdiOrMenu::setSingleCopyLockPath(m_lockDir.filePath(QStringLiteral("station.lock")));
    }

    // Globals are reset first so nothing from the previous test reaches the components registered
    // here; the window is built last, after the doubles, and its agent's pace is set before any
    // test loads it.
    void init()
    {
        resetGlobals();
        g_acceptLogIn = true;
        g_readOnly = false;
        g_terminated.clear();
        g_failingProgId.clear();
        // The hospital's components go in first so the registrations below replace the user
        // component and four activity components.
        components::addHospitalComponents();
        m_doubles.push_back(std::make_unique<components::ScopedRegistration>(
            QStringLiteral("Tavrel_User.clsCurrentuser"), [] { return std::make_unique<ScriptedUser>(); }));
        // Each of the four activity progIds gets a CountingActivity, so the closing order of all
        // four can be compared by name.
        for (const char *id : {"Trasken.clsRequest", "Trasken.clsResults", "Trasken.clsConfinementResults", "Trasken.clsConfinement"})
            m_doubles.push_back(std::make_unique<components::ScopedRegistration>(
                QLatin1String(id), [] { return std::make_unique<CountingActivity>(); }));
        m_main = std::make_unique<mdiOrMenu>();
        m_main->Agent1->setPace(0.01);
    }

    // The window is destroyed first, while the doubles and database it may still touch exist, then
    // the registrations, then the database, and the globals are reset last.
    void cleanup()
    {
        m_main.reset();
        m_doubles.clear();
        m_db.reset();
        resetGlobals();
    }

    void startsLogsInAndFillsTheStatusBar()
    {
        prepare();
        QVERIFY(m_main->Load());
        m_main->show();
        QVERIFY(gLoggedIn);
        QCOMPARE(gStationCode, QStringLiteral("NIC"));
        QCOMPARE(gStationName, QStringLiteral("NEONATAL ICU"));
        // Panels 1 and 2 show the fixture nurse's code and name; panel 5 holds the clock, so only
        // its AM or PM ending is fixed.
        QCOMPARE(m_main->StbEr[1]->text(), QStringLiteral("MCS"));
        QCOMPARE(m_main->StbEr[2]->text(), QStringLiteral("MARIA C. SANTOS"));
        QCOMPARE(m_main->StbEr[6]->text(), gServerDate.toString(QStringLiteral("MM/dd/yyyy")));
        QVERIFY(m_main->StbEr[5]->text().endsWith(QLatin1String("AM")) || m_main->StbEr[5]->text().endsWith(QLatin1String("PM")));
        QCOMPARE(m_main->StbEr[7]->text(), QStringLiteral("Server Name : ") + gCurrentUser->ServerName);
        QCOMPARE(m_main->windowTitle(), QStringLiteral("Vureze Tavrel - Nursery Room 1.0.0"));
        // The start-up sets the user connection's command timeout to 120.
        QCOMPARE(gCurrentUser->sqlconnection().CommandTimeout(), 120);
        QCOMPARE(m_main->lblCS[1]->text(), QStringLiteral("1234"));
        // Every global component exists, and the shared ones use the user's own connection object,
        // which the address comparisons prove.
        QVERIFY(gPatientSearch && gDrug && gDrugList && gNurseRequests && gNurseConfinement && gPatientInfo);
        QVERIFY(gPatientSearch->connection() == &gCurrentUser->sqlconnection());
        for (components::Component *c : {gIssuedMedicines, gPatientInfo})
            QVERIFY(c->connection() == &gCurrentUser->sqlconnection());
        QVERIFY(dynamic_cast<components::clsIssuedMedicines *>(gIssuedMedicines));
        QVERIFY(dynamic_cast<components::clsPatient *>(gPatientInfo));

        db::Recordset log = stationLog();
        QCOMPARE(log.RecordCount(), 1);
        QCOMPARE(log["Idnum"].text(), QStringLiteral("N001"));
        QCOMPARE(log["UserID"].text(), QStringLiteral("N001"));
        QCOMPARE(log["Remarks"].text(), QStringLiteral("Log In: Version: 1.0.0"));
        QCOMPARE(log["StationID"].text(), QStringLiteral("NIC"));
        QVERIFY(!log["Hostname"].text().isEmpty());

        // a second later: the polls run, the patient list is open, the toolbar usable, genie loaded
        QVERIFY(!m_main->Toolbar1->isEnabled());
        // Allows up to a minute for the first polls to finish; the toolbar stays disabled until
        // then.
        QTRY_VERIFY_WITH_TIMEOUT(m_main->Toolbar1->isEnabled(), 60000);
        QVERIFY(frmSearch::isLoaded() && frmSearch::instance().isVisible());
        QVERIFY(m_main->tmrChkDischarge->isActive() && m_main->tmrChkClaimSlip->isActive());
        QVERIFY(gGenieLoaded);
        QVERIFY(m_main->Agent1->character(QStringLiteral("genie")));

        // closing: the four activity components end in their order, and every form unloads
        m_main->close();
        // The four activities end in an order different from the one init() registered them in, so
        // the order checked here comes from the shutdown itself.
        QCOMPARE(g_terminated, (QStringList{"Trasken.clsResults", "Trasken.clsRequest", "Trasken.clsConfinement",
                                            "Trasken.clsConfinementResults"}));
        QVERIFY(!frmSearch::isLoaded());
        // Closing also clears the genie flag and the user and patient-search globals.
        QVERIFY(!gGenieLoaded && !gCurrentUser && !gPatientSearch);
    }

    // A lock held at the same path plays a running copy: Load() shows the notice and returns false
    // before any user component exists, so nothing is terminated and no log row is written.
    void secondCopyIsRefused()
    {
        prepare();
        QLockFile running(m_lockDir.filePath(QStringLiteral("station.lock")));
        // tryLock(0) takes the lock at once or fails, so the test never waits on it.
        QVERIFY(running.tryLock(0));
        MessageScript script;
        script.ok(QStringLiteral("Program is already loaded."));
        QVERIFY(!m_main->Load());
        QCOMPARE(script.last().title, QStringLiteral("Notification"));
        QVERIFY(!gCurrentUser);
        QVERIFY(g_terminated.isEmpty());
        QCOMPARE(stationLog().RecordCount(), 0);
    }

    void cancelledLogInClosesWithoutTerminating()
    {
        prepare();
        g_acceptLogIn = false;
        MessageScript script; // a box would fail it: the cancel ends quietly
        QVERIFY(!m_main->Load());
        // verifyDone and an empty box list together show that the cancel ends with no message at
        // all.
        script.verifyDone();
        QVERIFY(script.boxes().isEmpty());
        QVERIFY(!gLoggedIn);
        // Closing after a cancelled start terminates none of the activity doubles.
        m_main->close();
        QVERIFY(g_terminated.isEmpty());
        QCOMPARE(stationLog().RecordCount(), 0);
    }

    // Another station holding the hospital's files: the sign-in waits no longer than a save's
    // row wait, tells it in a save's words, and the program still starts.
    void anotherStationsHoldEndsTheSignInWaitInASavesWords()
    {
        if (TestDatabase::onPostgres())
            QSKIP("a write lock on the whole hospital is SQLite's");
        prepare();
        // A second connection takes SQLite's write lock with BEGIN IMMEDIATE and keeps it by
        // leaving an insert uncommitted until the ROLLBACK at the end.
        auto other = m_db->openAnother();
        other->Execute(QStringLiteral("BEGIN IMMEDIATE"));
        other->Execute(QStringLiteral("INSERT INTO STATION.tbStationLogs (Idnum, Remarks) VALUES ('X', 'held')"));
        MessageScript script;
        script.ok(QStringLiteral("Another workstation is saving the same records just now"));
        QElapsedTimer waited;
        waited.start();
        QVERIFY(m_main->Load());
        script.verifyDone();
        // The whole Load() must finish within one busy wait of the connection; on failure the
        // elapsed milliseconds are printed.
        QVERIFY2(waited.elapsed() < db::Connection::kBusyWaitMs, qPrintable(QString::number(waited.elapsed())));
        // Rolling back releases the lock and drops the held row before cleanup() runs.
        other->Execute(QStringLiteral("ROLLBACK"));
    }

    // A workstation that cannot save is told so once, before anything is typed, and still starts.
    void aDatabaseRefusingWritesIsToldAtStart()
    {
        // Exactly one box is expected: the read-only notice is shown once, titled Notification,
        // and Load() still succeeds.
        prepare();
        g_readOnly = true;
        MessageScript script;
        script.ok(QStringLiteral("This workstation cannot save to the hospital database"));
        QVERIFY(m_main->Load());
        script.verifyDone();
        QCOMPARE(script.boxes().size(), 1);
        QCOMPARE(script.last().title, QStringLiteral("Notification"));
    }

    void missingSettingsStopTheStart()
    {
        prepare();
        // Dropping the settings table as its owner makes the start-up's read fail; the box text
        // must name the table, in any case.
        testsupport::TestDatabase::executeAsOwner(m_db->conn(), QStringLiteral("DROP TABLE STATION.tbNursing_Settings"));
        MessageScript script;
        script.ok(QStringLiteral("settings could not be read"));
        QVERIFY(!m_main->Load());
        QVERIFY(script.last().text.contains(QLatin1String("tbNursing_Settings"), Qt::CaseInsensitive));
    }

    void aFailingComponentIsNamedAndEndsTheStart()
    {
        prepare();
        // The failing double is registered for the drug component, so Load() must stop there and
        // its box must name the progId.
        components::ScopedRegistration failing(QStringLiteral("Vantrope.clsDrug"), [] { return std::make_unique<FailingComponent>(); });
        MessageScript script;
        script.ok(QStringLiteral("Vantrope.clsDrug"));
        QVERIFY(!m_main->Load());
        QVERIFY(!gDrugList || !gDrugList->connection()); // nothing after it in the chain was connected
    }

    void anUnknownComponentCannotBeCreated()
    {
        prepare();
        // With the patient component's registration removed, creation fails and the box text names
        // the progId.
        components::Registry::instance().remove(QStringLiteral("Hubrane.Patient"));
        MessageScript script;
        script.ok();
        QVERIFY(!m_main->Load());
        QCOMPARE(script.last().text, QStringLiteral("Cannot create object Hubrane.Patient. Register this DLL."));
        QCOMPARE(script.last().title, QStringLiteral("Notification"));
    }

    // Each row gives a client code, the station code the start-up should choose, items that must
    // show and must hide, and whether the comm and discharge timers run straight after Load().
    void clientCodeDecidesWhatIsShown_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("station");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("hidden");
        QTest::addColumn<bool>("commPoll");
        QTest::addColumn<bool>("dischargePollAtOnce");
        const QStringList brexo = {"mnuApgar", "mnuScreening", "mnuNewBornClassification", "mnuNewBornDiscInstructions",
                                   "mnuMaturity", "mnuLabChemistry", "mnuLabHematology", "mnuLabMicrobiology",
                                   "mnuLabMicroscopic", "mnuLabImmunoSerology"};
        const QStringList special = QStringList{"mnuLogbook", "mnuPackages", "mnuDrugConsumption", "mnuInventoryMonitoring",
                                                "mnuPriceList"} + brexo;
        // An empty client code shows only the detailed and summary reports and hides every
        // client-specific item.
        QTest::newRow("none") << "" << "NIC" << QStringList{"mnuDetailed", "mnuSummary"} << special << false << false;
        QTest::newRow("TIB") << "TIB" << "NIC" << QStringList{"mnuLogbook", "mnuPackages"} << brexo << false << false;
        QTest::newRow("BREXO") << "BREXO" << "NIC" << brexo << QStringList{"mnuLogbook", "mnuPriceList"} << false << false;
        QTest::newRow("KY") << "KY" << "NIC" << QStringList{"mnuDrugConsumption", "mnuInventoryMonitoring"} << brexo << false << false;
        QTest::newRow("VOLTA") << "VOLTA" << "NIC" << QStringList{"mnuPriceList"} << QStringList{"mnuLogbook"} << false << false;
        QTest::newRow("LUF") << "LUF" << "NIC" << QStringList{} << special << true << false;
        // QAV and ZOR run on station NICU where every other client uses NIC; only ZOR starts the
        // discharge poll at once.
        QTest::newRow("QAV") << "QAV" << "NICU" << QStringList{} << special << false << false;
        QTest::newRow("ZOR") << "ZOR" << "NICU" << QStringList{} << special << false << true;
        // Lower-case tib does not act as TIB: Logbook stays hidden, so the client code is matched
        // with its case.
        QTest::newRow("lower-case tib") << "tib" << "NIC" << QStringList{} << QStringList{"mnuLogbook"} << false << false;
    }
    void clientCodeDecidesWhatIsShown()
    {
        QFETCH(QString, client);
        QFETCH(QString, station);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, hidden);
        QFETCH(bool, commPoll);
        QFETCH(bool, dischargePollAtOnce);
        prepare(client);
        QVERIFY(m_main->Load());
        QCOMPARE(gStationCode, station);
        for (const QString &s : shown)
            QVERIFY2(visible(qPrintable(s)), qPrintable(s));
        for (const QString &h : hidden)
            QVERIFY2(!visible(qPrintable(h)), qPrintable(h));
        QCOMPARE(m_main->tmrComm->isActive(), commPoll);
        // Only the LUF client is offered the income export.
        QCOMPARE(gOfferIncomeExport, client == QLatin1String("LUF"));
        QCOMPARE(m_main->tmrChkDischarge->isActive(), dischargePollAtOnce); // before the one-shot timer
        // The login's log row carries the station code that the client's settings chose.
        QCOMPARE(stationLog()["StationID"].text(), station);
    }

    void settingsDecideWhatIsShown()
    {
        prepare();
        // Three settings switch on CF4, the new-format income reports and lab reprint, while
        // HideNewEntryButton is 0.
        setting(QStringLiteral("NICUShowCF4"), QStringLiteral("1"));
        setting(QStringLiteral("ShowNewFormatIncomeReport"), QStringLiteral("1"));
        setting(QStringLiteral("NICUShowReprintLab"), QStringLiteral("1"));
        setting(QStringLiteral("HideNewEntryButton"), QStringLiteral("0"));
        QVERIFY(m_main->Load());
        QVERIFY(visible("mnuCF4") && visible("mnuDetailedOSKA") && visible("mnuSummaryOSKA") && visible("mnuReprintLab"));
        // The new-format reports take the place of the old detailed and summary items.
        QVERIFY(!visible("mnuDetailed") && !visible("mnuSummary") && !visible("mnuStocksMonitoring"));
        QVERIFY(gCF4);
        // new-born entry off in the ward settings: the menu item and the toolbar button stay
        // hidden, also after an activation with HideNewEntryButton off
        QVERIFY(!visible("mnuNewBornRequests"));
        // Activate runs the toolbar step again; the Entry button must stay hidden even so.
        m_main->Activate();
        QVERIFY(!m_main->toolbarButtons.value(QStringLiteral("Entry"))->isVisible());
    }

    void serverLabel_data()
    {
        // live and test describe what the two IP settings hold; the word SERVER is replaced by the
        // server name the login reports, any other text is stored as is.
        QTest::addColumn<QString>("live");
        QTest::addColumn<QString>("test");
        QTest::addColumn<QString>("label");
        QTest::newRow("live") << "SERVER" << "SERVER" << "LIVE SERVER";
        QTest::newRow("test") << "other" << "SERVER" << "TEST SERVER";
        // Neither setting equals the reported name here, so the label falls back to UNKNOWN
        // SERVER.
        QTest::newRow("case differs") << "server" << "other" << "UNKNOWN SERVER";
    }
    void serverLabel()
    {
        QFETCH(QString, live);
        QFETCH(QString, test);
        QFETCH(QString, label);
        prepare();
        // the label compares the server name the component reports
        setting(QStringLiteral("HideServerIP"), QStringLiteral("1"));
        // A separate ScriptedUser logs in once, before the window loads, only to learn the exact
        // server name the settings must hold.
        const QString server = [&] {
            ScriptedUser probe;
            probe.PasswordDeptCode = QStringLiteral("NICU");
            probe.logIn(QStringLiteral("N001"), QStringLiteral("nicu"));
            return probe.ServerName;
        }();
        setting(QStringLiteral("LiveServerIP"), live == QLatin1String("SERVER") ? server : live);
        setting(QStringLiteral("TestServerIP"), test == QLatin1String("SERVER") ? server : test);
        QVERIFY(m_main->Load());
        QCOMPARE(m_main->StbEr[7]->text(), QStringLiteral("Server Name : ") + label);
    }

    // The components and windows main() installs, none replaced: start-up connects them, so a
    // chart opened from the ward list loads its header and its request grids without a box.
    void theRealProgramOpensAChart()
    {
        // Clearing the doubles leaves the components installProgram registers, so the real login
        // dialog and components run.
        m_doubles.clear();
        installProgram();
        TestDatabase demo(TestDatabase::Contents::Demo);
        // Load() reads its connection string from NURSERY_DB; it is unset right after so later
        // tests do not pick it up.
        qputenv("NURSERY_DB", demo.connectionString().toUtf8());
        {
            // ModalScript answers the login dialog by typing into its two fields and pressing
            // Return; verifyDone fails if the dialog never appeared.
            testsupport::ModalScript logIn;
            logIn.expect("components::frmLogIn", [](QDialog &d) {
                auto *code = d.findChild<QLineEdit *>(QStringLiteral("txtUserCode"));
                auto *pass = d.findChild<QLineEdit *>(QStringLiteral("txtPassword"));
                QVERIFY(code && pass);
                QTest::keyClicks(code, QStringLiteral("N001"));
                QTest::keyClicks(pass, QStringLiteral("nicu"));
                QTest::keyClick(pass, Qt::Key_Return);
            });
            QVERIFY(m_main->Load());
            logIn.verifyDone();
        }
        qunsetenv("NURSERY_DB");
        m_main->show();
        // Any message box from here to the end makes the final count non-zero.
        MessageScript noBox;
        QTRY_VERIFY_WITH_TIMEOUT(frmSearch::isLoaded() && frmSearch::instance().isVisible(), 60000);
        frmSearch &list = frmSearch::instance();
        const ui::ColumnTable &cols = PatientListColumns();
        int row = 1;
        // Walks the data rows, starting at 1 past the heading, to find admission 126001 by the
        // column table rather than by a fixed column number.
        while (row < list.MSHFlexList->Rows() && cols.text(*list.MSHFlexList, row, "IDNum") != QLatin1String("126001"))
            ++row;
        QVERIFY(row < list.MSHFlexList->Rows());
        QVERIFY(list.OpenChart(0, row));
        // The chart counts as ready once it is visible and its Timer1 has stopped.
        QTRY_VERIFY(frmFinal::isLoaded() && frmFinal::instance().isVisible() && !frmFinal::instance().Timer1->isActive());
        frmFinal &chart = frmFinal::instance();
        QCOMPARE(chart.txtId->text(), QStringLiteral("126001"));
        QVERIFY(chart.precautions->cmdPrecautions->isVisible()); // the header load's last steps ran
        const ui::FlexGrid &processed = *chart.nurseActivity->mshflexProcessed[1];
        // Waits until the processed grid holds a data row with text in column 1.
        QTRY_VERIFY(processed.Rows() > 1 && !processed.TextMatrix(1, 1).trimmed().isEmpty());
        QCOMPARE(noBox.boxes().size(), 0);
    }

    void exitButtonAsksAndDropDownDoesNot()
    {
        prepare();
        QVERIFY(m_main->Load());
        m_main->show();
        {
            MessageScript script;
            // Answering No keeps the window open, and the toolbar button's box is titled Message.
            script.no(QStringLiteral("Do you want to exit?"));
            m_main->toolbarButtons.value(QStringLiteral("Exit"))->trigger();
            QCOMPARE(script.last().title, QStringLiteral("Message"));
            QVERIFY(m_main->isVisible());
        }
        {
            // the Exit menu's item, reached with Alt+E as readily as the Reports menu, asks too
            MessageScript script;
            script.no(QStringLiteral("Do you want to exit?"));
            m_main->menuItem(QStringLiteral("mnuExitApps"))->trigger();
            QVERIFY(m_main->isVisible());
        }
        MessageScript none; // the drop-down entry closes at once
        // The first action of the Exit button's drop-down closes the window and logs out without
        // asking.
        m_main->toolbarButtons.value(QStringLiteral("Exit"))->menu()->actions().value(0)->trigger();
        QVERIFY(!m_main->isVisible());
        QVERIFY(!gLoggedIn);
    }
};

NURSERY_TEST(StartUpTest)
#include "StartUpTest.moc"
