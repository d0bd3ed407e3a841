/*
 * Tests which check stops each of the chart's entry points first, or which window it opens. Each
 * case builds the database from a bitmask of Condition flags (prepare), opens the chart, then sets
 * the globals that the chart loaded (applySettings), presses one entry point, and checks the
 * single expected message box and the windows recorded as opened. The order is required: prepare
 * runs before openChart so the chart reads the rows, and applySettings runs after it so the test's
 * flags replace the values the chart loaded itself. StatBypassTest uses the same order for the
 * central supply entry, scripting the warning, the STAT question and the supervisor sign-in, and
 * afterwards checks gStatBypass, gSupervisorId and gValidatedUserId.
 */
#include "ChartActionsFixture.h"
#include "chart/ChartActions.h"
#include "chart/ChartLaunchers.h"
#include "foundation/settings/Parameters.h"
#include "foundation/users/frmSupervisorAccessCode.h"
#include "server/Rows.h"
#include "support/MessageScript.h"
#include "support/Modal.h"
#include "support/TestRegistry.h"

#include <QLineEdit>
#include <QPushButton>

using testsupport::MessageScript;
using testsupport::WindowRecorder;

namespace {

// press turns each value into a button click or a direct call; the data table stores it in an int
// column and casts it back.
enum class EntryPoint { PharmacyButton, DietButton, CentralSupply, PharmacyEntry, PostCharges, CashAssessment, ClinicalAssessment };

// What holds for the admission and the settings in one case.
enum Condition {
    // The flags are powers of two so one case can OR several together and prepare and
    // applySettings can test each with &; for example Closed | Cleared | FinalOrder is 7.
    Closed = 1,         // Billing closed the account
    Cleared = 2,        // every department has cleared the patient
    FinalOrder = 4,     // a final discharge order was sent
    CashBasis = 8,      // no department, nor the ward, may charge the account
    FinalNotice = 16,   // gNoRequestingAfterFinalNotice
    NoChargesAfter = 32, // NoChargesAfterDOrder
    ZOR = 64,           // client "ZOR"
    WardAllowed = 128,  // gIsAllowNICUPostChargesIfCashBasis
    Bypass = 256,       // gIsAllowByPassClinicalDepartmentCashBasis
    OutPatient = 512,   // the chart shows an out-patient ("B") visit
};

// The expected box text in every case where the Closed flag should stop an entry.
const QString kClosed = QStringLiteral("The patient's account has already been closed. \n\nIf you have transactions");

// Always adds the station settings and admission 126001; each other row is written only when its
// flag is set.
void prepare(db::Connection &c, int conditions)
{
    fixtures::addStationSettings(c);
    fixtures::AdmissionRow a;
    // Without Closed the billing date stays null; with it, the account was closed on 2026-12-09 at
    // 09:00.
    a.billingDate = conditions & Closed ? QVariant(QDateTime(QDate(2026, 12, 9), QTime(9, 0))) : QVariant();
    a.okeyNICU = conditions & CashBasis ? 0 : 1;
    fixtures::addAdmission(c, a);
    // The update has no WHERE clause, so it sets OkeyCS on every tbPatient2 row together with the
    // admission's okeyNICU.
    c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient2 SET OkeyCS = ?"), {conditions & CashBasis ? 0 : 1});
    if (conditions & OutPatient) {
        fixtures::OutPatientRow v;
        // The visit takes the admission's billing date, so Closed also closes the out-patient
        // visit.
        v.billingDate = a.billingDate;
        fixtures::addOutPatientVisit(c, v);
    }
    if (conditions & Cleared) {
        // Adds one clearance row for each of these four department codes, so the Cleared flag
        // applies to every entry point tested with it.
        for (const char *department : {"PH", "CS", "DT", "NC"})
            server::insertRow(c, "STATION.tbNurseClearance",
                              {{"IDNum", "126001"}, {"DepartmentCode", department}, {"ClearDate", QDateTime(QDate(2026, 12, 9), QTime(8, 0))}});
    }
    if (conditions & FinalOrder)
        server::insertRow(c, "STATION.tbNurseDischargeNotice", {{"IDNum", "126001"}, {"RecordStatus", "F"}});
    // Unlike the flags in applySettings, this setting is given as a setup row and not by setting a
    // global.
    if (conditions & NoChargesAfter)
        server::insertRow(c, "STATION.tbNurseSetup", {{"Field", "NoChargesAfterDOrder"}, {"value", "1"}, {"status", "1"}});
}

// The settings after the chart's own load of them.
void applySettings(db::Connection &c, int conditions)
{
    // Reloading first means the four assignments below come last and replace the loaded values.
    gParameters().LoadParameters(c);
    gNoRequestingAfterFinalNotice = conditions & FinalNotice;
    gClientName = conditions & ZOR ? QStringLiteral("ZOR") : QStringLiteral("DEMO");
    gIsAllowNICUPostChargesIfCashBasis = conditions & WardAllowed;
    gIsAllowByPassClinicalDepartmentCashBasis = conditions & Bypass;
}

void press(frmFinal &chart, EntryPoint entry)
{
    // Entry points that have a button go through cmdNextPatient at indexes 1, 3, 5, 7 and 11;
    // central supply and the pharmacy entry are called directly.
    switch (entry) {
    case EntryPoint::PharmacyButton: chart.actions->cmdNextPatient[1]->click(); break;
    case EntryPoint::DietButton: chart.actions->cmdNextPatient[3]->click(); break;
    case EntryPoint::CentralSupply: chart.CSR(); break;
    case EntryPoint::PharmacyEntry: Open_PharmacyEntry(chart); break;
    case EntryPoint::PostCharges: chart.actions->cmdNextPatient[5]->click(); break;
    case EntryPoint::CashAssessment: chart.actions->cmdNextPatient[7]->click(); break;
    case EntryPoint::ClinicalAssessment: chart.actions->cmdNextPatient[11]->click(); break;
    }
}

} // namespace

// One table over the chart's entry points: which check speaks first, which setting applies,
// and whether the entry window opens.
class RequestGateTest : public QObject {
    Q_OBJECT

private slots:
    // Unloads the forms each case opened, so no window from one row stays open into the next.
    void cleanup() { ui::unloadAll(); }

    void firstRefusalOrOpening_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("conditions");
        QTest::addColumn<QString>("message"); // the only box expected; "" none
        QTest::addColumn<QString>("opened");  // the windows opened, in order
        // Stores the EntryPoint as an int to match the column type.
        auto row = [](const char *name, EntryPoint e, int conditions, const QString &message, const QString &opened) {
            QTest::newRow(name) << int(e) << conditions << message << opened;
        };
        // The department's name and "requests" or "charges" are put into the clearance text; for
        // example cleared("Dietary", "requests").
        auto cleared = [](const char *department, const char *what) {
            return QStringLiteral("Patient is already cleared by (%1 Department). If you have %2 to make, notify the Billing staff "
                                  "immediately for further instructions.")
                .arg(QLatin1String(department), QLatin1String(what));
        };
        // The name is the one of the admission added by the fixture.
        const QString finalOrder = QStringLiteral("Final discharge order was already sent for DELA CRUZ, BABY BOY SANTOS.");
        // The box expected when NoChargesAfter stops a final order at the charge and assessment
        // entries.
        const QString sorry = QStringLiteral("Sorry, discharge order was already sent for this patient.");
        auto cash = [](const char *words) {
            return QStringLiteral("The patient's account has been placed under cash basis for ( %1 ) by the Billing Officer. Please "
                                  "advise the patient/watcher to see the Billing staff immediately for further instructions.")
                .arg(QLatin1String(words));
        };
        using E = EntryPoint;
        // The pharmacy button opens the request window with the PH argument, as the recorder logs
        // it.
        const QString phMenu = QStringLiteral("frmPharmacyRequest PH");

        // The pharmacy rows go down the checks in order: a closed account outranks a clearance,
        // and a clearance outranks a final order.
        row("pharmacy: closed account before all else", E::PharmacyButton, Closed | Cleared | FinalOrder | FinalNotice, kClosed, "");
        row("pharmacy: clearance before final order", E::PharmacyButton, Cleared | FinalOrder | FinalNotice,
            cleared("Pharmacy", "requests"), "");
        row("pharmacy: final order names the patient", E::PharmacyButton, FinalOrder | FinalNotice, finalOrder, "");
        // A final order stops the pharmacy button only under FinalNotice, not under
        // NoChargesAfter.
        row("pharmacy: final order ignored without the setting", E::PharmacyButton, FinalOrder | NoChargesAfter, "", phMenu);
        // Cash basis does not stop the button here, because the opened menu applies it.
        row("pharmacy: the menu applies its own cash basis", E::PharmacyButton, CashBasis, "", phMenu);
        row("diet: clearance", E::DietButton, Cleared, cleared("Dietary", "requests"), "");
        row("diet: no final-order test", E::DietButton, FinalOrder | FinalNotice, "", "frmPostDiet");

        row("central supply: only the closed-account message", E::CentralSupply, Closed, kClosed, "");
        row("central supply: clearance", E::CentralSupply, Cleared | FinalOrder | FinalNotice, cleared("Central Supply", "requests"), "");
        row("central supply: final order", E::CentralSupply, FinalOrder | FinalNotice, finalOrder, "");
        row("central supply: cash basis refused", E::CentralSupply, CashBasis, cash("Central Supply Charges"), "");
        // With ZOR the warning is still shown, but the entry then opens.
        row("central supply: ZOR opens after the warning", E::CentralSupply, CashBasis | ZOR, cash("Central Supply Charges"),
            "frmCSREntry");
        row("central supply: account open", E::CentralSupply, 0, "", "frmCSREntry");

        // Under cash basis the pharmacy entry refuses even with ZOR and Bypass set.
        row("pharmacy entry: cash basis, no exception, no bypass", E::PharmacyEntry, CashBasis | ZOR | Bypass,
            cash("Pharmacy Charges"), "");
        row("pharmacy entry: clearance", E::PharmacyEntry, Cleared, cleared("Pharmacy", "requests"), "");
        row("pharmacy entry: opens", E::PharmacyEntry, FinalOrder, "", "frmPHEntry");

        // Post charges checks the clearance before the closed account, the opposite order to
        // pharmacy.
        row("post charges: clearance before closed account", E::PostCharges, Cleared | Closed, cleared("Nursery", "charges"), "");
        row("post charges: closed account", E::PostCharges, Closed, kClosed, "");
        // Cash basis stops the entry before any final-order check could apply.
        row("post charges: ward cash basis stops other clients, no final-order test", E::PostCharges,
            CashBasis | FinalOrder | NoChargesAfter, cash("NICU Charges"), "");
        row("post charges: ward cash basis, ZOR goes on", E::PostCharges, CashBasis | ZOR, cash("NICU Charges"), "frmCharge");
        row("post charges: ward cash basis allowed", E::PostCharges, CashBasis | WardAllowed, "", "frmCharge");
        // Post charges follows NoChargesAfter; row 288 shows that FinalNotice does not stop it.
        row("post charges: final order under NoChargesAfterDOrder", E::PostCharges, FinalOrder | NoChargesAfter, sorry, "");
        row("post charges: the requests' setting does not apply", E::PostCharges, FinalOrder | FinalNotice, "", "frmCharge");

        // The reverse of the other gates: this entry refuses an account that is not under cash
        // basis.
        row("cash assessment: needs cash basis", E::CashAssessment, 0,
            QStringLiteral("The patient's account has not been placed under cash basis \n for ( NICU Charges ). Please use the Post "
                           "Charges Option to enter charges."),
            "");
        // A closed account does not stop the cash assessment.
        row("cash assessment: closed account opens", E::CashAssessment, CashBasis | Closed, "", "frmCashAssessment");
        row("cash assessment: final order", E::CashAssessment, CashBasis | FinalOrder | NoChargesAfter, sorry, "");

        row("clinical assessment: no right, final order without the setting", E::ClinicalAssessment, FinalOrder | FinalNotice, "",
            "frmAssessmentClinical");
        row("clinical assessment: final order under the setting", E::ClinicalAssessment, FinalOrder | NoChargesAfter, sorry, "");
    }
    void firstRefusalOrOpening()
    {
        QFETCH(int, entry);
        QFETCH(int, conditions);
        QFETCH(QString, message);
        QFETCH(QString, opened);
        // Nurse N001 holds the requesting, charging and diet rights but not "9" unless needed.
        testsupport::PatientComponentDatabase db(QStringLiteral("|1|3|6|9"));
        prepare(db.conn(), conditions);
        // "Clinical Assessment" is offered only while a department is under cash basis (a
        // flag without a value does not count).
        if (EntryPoint(entry) == EntryPoint::ClinicalAssessment)
            db.conn().Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient2 SET OkeyXray = 0"));
        WindowRecorder windows;
        frmFinal &chart = testsupport::openChart();
        // Must follow openChart, or the chart's own load of the parameters would overwrite these
        // flags.
        applySettings(db.conn(), conditions);
        {
            MessageScript script;
            // With an empty message nothing is scripted, so the case expects no box at all.
            if (!message.isEmpty())
                script.ok(message);
            press(chart, EntryPoint(entry));
            script.verifyDone();
        }
        // The names are joined with commas and give "" when nothing opened, matching the opened
        // column.
        QCOMPARE(windows.log.join(u','), opened);
    }

    void outPatientCentralSupply_data()
    {
        QTest::addColumn<bool>("closed");
        QTest::newRow("open visit: no cash-basis test") << false;
        QTest::newRow("closed visit") << true;
    }
    // A "B" number is read from the out-patient visit: its billing date closes it, and the
    // cash-basis flag is not asked.
    void outPatientCentralSupply()
    {
        QFETCH(bool, closed);
        testsupport::PatientComponentDatabase db(QStringLiteral("|1"));
        // CashBasis is set but never asked about for a "B" visit, so only Closed decides.
        prepare(db.conn(), CashBasis | OutPatient | (closed ? Closed : 0));
        WindowRecorder windows;
        frmFinal &chart = testsupport::openChart(QStringLiteral("H1"), QStringLiteral("126201B"));
        // Passing 0 leaves every setting flag off, so the result depends only on the visit.
        applySettings(db.conn(), 0);
        MessageScript script;
        if (closed)
            script.ok(kClosed);
        chart.CSR();
        script.verifyDone();
        QCOMPARE(windows.log.join(u','), closed ? QString() : QStringLiteral("frmCSREntry"));
    }
};

NURSERY_TEST(RequestGateTest)

// The supervisor's STAT bypass after the cash-basis warning of the central supply entry.
class StatBypassTest : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::PatientComponentDatabase> m_db;
    std::unique_ptr<WindowRecorder> m_windows;
    // Points at the chart that openChart returns by reference; the test does not delete it.
    frmFinal *m_chart = nullptr;

    // Follows the same order as firstRefusalOrOpening, but also adds the supervisor that signIn
    // answers with.
    void start(int conditions)
    {
        m_db = std::make_unique<testsupport::PatientComponentDatabase>(QStringLiteral("|1"));
        prepare(m_db->conn(), conditions);
        testsupport::addSupervisor(m_db->conn());
        m_windows = std::make_unique<WindowRecorder>();
        m_chart = &testsupport::openChart();
        // Bypass is always added so that the STAT question follows the cash-basis warning.
        applySettings(m_db->conn(), conditions | Bypass);
        gStationCode = QStringLiteral("NIC");
        // Makes N001 the validated user, so each test can check it is restored after a supervisor
        // sign-in.
        gValidatedUserId = QStringLiteral("N001");
    }

    // Answers the next sign-in: the supervisor's code and password, or closes it.
    void signIn(bool accept)
    {
        auto &s = frmSupervisorAccessCode::instance();
        // Sets the answer in advance; it runs only when the sign-in form is shown during the entry
        // call.
        testsupport::whenShown(s, [&s, accept] { testsupport::answerSupervisorSignIn(s, accept); });
    }

    // Part of the central supply cash-basis text built by cash() in the table above.
    const QString kWarning = QStringLiteral("placed under cash basis for ( Central Supply Charges )");
    const QString kQuestion = QStringLiteral("Note: You can by pass the cash basis condition if the request is really a 'STAT'.\n"
                                             "Provided that you will enter the reason for the STAT request and a Supervisor Log-in.\n\n"
                                             "Do You want to Proceed?");
    // The box shown after a refused sign-in; Yes asks for the sign-in again and No ends it.
    const QString kNotContinue = QStringLiteral("Selected transaction will not continue! \n");

private slots:
    // Releases in the reverse of start's order: forms, then recorder, then database.
    void cleanup()
    {
        ui::unloadAll();
        m_windows.reset();
        m_db.reset();
    }

    void declined()
    {
        start(CashBasis);
        MessageScript script;
        script.ok(kWarning).no(kQuestion);
        m_chart->CSR();
        script.verifyDone();
        // The second box is the STAT question, shown with the title Confirmation.
        QCOMPARE(script.boxes().at(1).text, kQuestion);
        QCOMPARE(script.boxes().at(1).title, QStringLiteral("Confirmation"));
        QVERIFY(m_windows->log.isEmpty());
        QVERIFY(!gStatBypass);
    }

    // A refused sign-in asks whether to go on: Yes shows the sign-in again, No opens nothing.
    void refusedSignInThenYesThenNo()
    {
        start(CashBasis);
        int signIns = 0;
        MessageScript script;
        script.ok(kWarning).yes(kQuestion).yes(kNotContinue).no(kNotContinue);
        // Every 5 ms the timer closes the sign-in through cmdOption_1 while it is visible,
        // refusing each attempt.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto &s = frmSupervisorAccessCode::instance();
            if (s.isVisible()) {
                ++signIns;
                s.cmdOption_1->click();
            }
        });
        poll.start(5);
        m_chart->CSR();
        poll.stop();
        script.verifyDone();
        // One sign-in at first and one more after the Yes to kNotContinue; the No stops there.
        QCOMPARE(signIns, 2);
        QVERIFY(m_windows->log.isEmpty());
        QVERIFY(!gStatBypass);
        // A refused sign-in leaves the nurse as the validated user.
        QCOMPARE(gValidatedUserId, QStringLiteral("N001"));
    }

    // The entry opens with gStatBypass on and the supervisor as the validated user; as it
    // closes, the nurse is back and no supervisor is left for later saves.
    void acceptedSignIn()
    {
        start(CashBasis);
        QString during;
        // Runs while the entry is open and records user, supervisor and bypass state at that
        // moment.
        m_windows->duringEntry = [&] {
            during = gValidatedUserId + u'/' + gSupervisorId + u'/' + (gStatBypass ? QStringLiteral("on") : QStringLiteral("off"));
        };
        MessageScript script;
        script.ok(kWarning).yes(kQuestion);
        signIn(true);
        m_chart->CSR();
        script.verifyDone();
        // The recorder logs the STAT opening with the suffix STAT.
        QCOMPARE(m_windows->log.join(u','), QStringLiteral("frmCSREntry STAT"));
        QCOMPARE(during, QStringLiteral("S001/S001/on"));
        // After the entry closes, the bypass is off, no supervisor remains and N001 is the
        // validated user again.
        QVERIFY(!gStatBypass);
        QVERIFY(gSupervisorId.isEmpty());
        QCOMPARE(gValidatedUserId, QStringLiteral("N001"));
    }

    // ZOR: the entry opens under the client exception, and the bypass may open it again.
    void zorOpensTwice()
    {
        start(CashBasis | ZOR);
        MessageScript script;
        script.ok(kWarning).yes(kQuestion);
        signIn(true);
        m_chart->CSR();
        script.verifyDone();
        // Two openings: the first under the ZOR exception, the second after the supervisor's STAT
        // bypass.
        QCOMPARE(m_windows->log.join(u','), QStringLiteral("frmCSREntry,frmCSREntry STAT"));
        QVERIFY(!gStatBypass);
    }
};

NURSERY_TEST(StatBypassTest)

#include "RequestGateTest.moc"
