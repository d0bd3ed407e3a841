/*
 * Tests the gate in front of the send-requests tab's six exam entry points: three "more" buttons
 * and three tick lists. Each case uses ChartCase to build a fresh database. prepare writes the
 * settings, the admission, the department flags, the clearances, the discharge notice and the
 * exams; then the chart is opened and applySettings sets the gate's globals. MessageScript and
 * ModalScript are loaded with the expected boxes and windows before the click, because they are
 * answered while the click runs; verifyDone then checks that every scripted step was used. The
 * bypass cases add a supervisor and answer the STAT question and the sign-in, and the last two
 * follow the bypass into the entry window or through a throwing opener.
 */
#include "ChartActionsFixture.h"
#include "foundation/state/chart/CurrentChart.h"
#include "chart/exams/ExamRequestGate.h"
#include "chart/orders/OrdersGrid.h"
#include "chart/orders/SendRequestsTab.h"
#include "components/search/CodeSearch.h"
#include "foundation/exams/frmRemarks.h"
#include "foundation/users/frmSupervisorAccessCode.h"
#include "platform/db/DbError.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Keys.h"
#include "platform/ui/TickList.h"
#include "requests/exams/frmRequest.h"
#include "server/Rows.h"
#include "support/CheckFixtures.h"
#include "support/MessageScript.h"
#include "support/ModalScript.h"
#include "support/TestRegistry.h"

#include <QLineEdit>
#include <QPushButton>

using server::insertRow;
using testsupport::MessageScript;
using testsupport::ModalScript;

namespace {

// The order is an index into kDept and into the names, refusals, words and captions arrays. The
// first three are buttons and the last three are lists, which is why the tests read entry >= 3 as
// "a list".
enum class Entry { LabButton, UltraButton, XrayButton, LabList, UltraList, XrayList };

// What holds for the admission and the settings in one case.
enum Condition {
    // Each value is its own power of two, so a case can OR several together. For example, NoRight
    // | Closed is 3, and prepare, applySettings and ChartCase each test one bit with &.
    NoRight = 1,     // the nurse lacks right "1"
    Closed = 2,      // Billing closed the account
    Cleared = 4,     // the laboratory, X-ray and ultrasound cleared the patient
    FinalOrder = 8,  // a final discharge order was sent
    FinalNotice = 16, // gNoRequestingAfterFinalNotice
    FlagFalse = 32,  // the three departments' flags False
    FlagNull = 64,   // ... without a value
    ZOR = 128,       // client "ZOR"
    LowerZor = 256,  // client "zor"
    Bypass = 512,    // gIsAllowByPassClinicalDepartmentCashBasis
};

// The department code for each Entry index. The tests compare it with gOrderDept as seen inside
// the opened window and with frmRemarks::DeptID.
const char *kDept[] = {"LB", "US", "XR", "LB", "US", "XR"};

// One exam "0001" in each of the three catalogues, open to cash-basis patients and priced
// for rate class A.
void addExams(db::Connection &c)
{
    // RateA is the price for rate class A, which zorThenBypassDrivesTheEntryWindow selects through
    // gCurrentChart.rateClass.
    insertRow(c, "BUILD_FILE.tbCoLabExam", {{"LabExamID", "0001"}, {"Description", "CBC"}, {"LabSectionID", "HEM"}, {"Status", "A"},
                                            {"Common", "Y"}, {"Unrestricted", 1}, {"RateA", 150}});
    insertRow(c, "BUILD_FILE.tbCoXrayExam", {{"XrayExamID", "0001"}, {"Description", "CHEST AP"}, {"Status", "A"}, {"Common", "Y"},
                                             {"Unrestricted", 1}, {"RateA", 87.5}});
    insertRow(c, "BUILD_FILE.tbCoUltraExam", {{"UltraExamID", "0001"}, {"Description", "CRANIAL ULTRASOUND"}, {"Status", "A"},
                                              {"Common", "Y"}, {"Unrestricted", 1}, {"RateA", 900}});
}

void prepare(db::Connection &c, int conditions)
{
    fixtures::addStationSettings(c);
    fixtures::AdmissionRow a;
    // A billing date on the admission is what makes the account count as closed here.
    if (conditions & Closed)
        a.billingDate = QDateTime(QDate(2026, 12, 9), QTime(9, 0));
    fixtures::addAdmission(c, a);
    // FlagNull is checked first, so FlagNull | FlagFalse still gives a null value. FlagFalse alone
    // gives 0, and neither bit gives 1, which is the "flag True" case.
    const QVariant flag = conditions & FlagNull ? QVariant() : QVariant(conditions & FlagFalse ? 0 : 1);
    // The UPDATE has no WHERE clause, so it sets all three flags on every tbPatient2 row present;
    // this is why it runs after addAdmission.
    c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient2 SET OkeyLab = ?, OkeyXray = ?, OkeyUltra = ?"), {flag, flag, flag});
    // Cleared writes one clearance row, with a ClearDate, for each of LB, US and XR.
    if (conditions & Cleared)
        for (const char *department : {"LB", "US", "XR"})
            insertRow(c, "STATION.tbNurseClearance",
                      {{"IDNum", "126001"}, {"DepartmentCode", department}, {"ClearDate", QDateTime(QDate(2026, 12, 9), QTime(8, 0))}});
    if (conditions & FinalOrder)
        insertRow(c, "STATION.tbNurseDischargeNotice", {{"IDNum", "126001"}, {"RecordStatus", "F"}});
    addExams(c);
}

void applySettings(int conditions)
{
    gNoRequestingAfterFinalNotice = conditions & FinalNotice;
    // ZOR is tested before LowerZor, so a case with both bits gets "ZOR"; a case with neither gets
    // "DEMO".
    gClientName = conditions & ZOR ? QStringLiteral("ZOR") : conditions & LowerZor ? QStringLiteral("zor") : QStringLiteral("DEMO");
    gIsAllowByPassClinicalDepartmentCashBasis = conditions & Bypass;
}

ui::TickList &listOf(SendRequestsTab &tab, Entry e)
{
    // Only the list entries are mapped; any other Entry, including the buttons, falls to the X-ray
    // list, so callers pass list entries only.
    switch (e) {
    case Entry::LabList: return *tab.lstListLaboratory;
    case Entry::UltraList: return *tab.lstListUltra;
    default: return *tab.lstListXray;
    }
}

// The nurse's click on the list's first item: the tick toggles, then the list's click runs.
// The list is open as the header found the patient before Billing's cash basis.
void clickItem(ui::TickList &list, int index = 0)
{
    list.setEnabled(true);
    // Emitting itemClicked runs the list's connected click handler directly, without a mouse
    // event.
    emit list.itemClicked(list.item(index));
}

QStringList orderCodes(const ui::FlexGrid &g)
{
    QStringList rows;
    // Row 0 is skipped as the header, and rows with an empty department are left out, so a grid
    // with no orders gives an empty list. An order shows as, for example, "LB 0001".
    for (int r = 1; r < g.Rows(); ++r) {
        const ExamOrderRow o = OrderRowAt(g, r);
        if (!o.department.isEmpty())
            rows << o.department + u' ' + o.code;
    }
    return rows;
}

void confirmRemarks(QDialog &d)
{
    static_cast<frmRemarks &>(d).Command1->click();
}

// A fresh database with the chart open on admission 126001.
class ChartCase {
public:
    // rows runs after prepare and before openChart, so extra rows such as the supervisor are
    // already in the database when the chart reads it. The db member gets one of two constructor
    // arguments, chosen by the NoRight bit.
    ChartCase(int conditions, const std::function<void(db::Connection &)> &rows = {})
        : db(conditions & NoRight ? QStringLiteral("|3") : QStringLiteral("|1"))
    {
        prepare(db.conn(), conditions);
        if (rows)
            rows(db.conn());
        chart = &testsupport::openChart();
        // The globals are set only after the chart has opened, and before any click reaches the
        // gate.
        applySettings(conditions);
    }
    SendRequestsTab &tab() { return *chart->sendRequests; }
    ui::FlexGrid &orders() { return *chart->mshflexOrders; }
    testsupport::PatientComponentDatabase db;
    frmFinal *chart = nullptr;
};

// The supervisor's sign-in of the script: accepted or closed.
void signIn(QDialog &d, bool accept)
{
    // The ModalScript expectation names frmSupervisorAccessCode, which is what this cast relies
    // on.
    testsupport::answerSupervisorSignIn(static_cast<frmSupervisorAccessCode &>(d), accept);
}

// The final-order box text is compared in full, so it must match what the gate shows for this
// admission.
const QString kFinal = QStringLiteral("Final discharge order was already sent for DELA CRUZ, BABY BOY SANTOS.");

} // namespace

// The gate of the six exam entry points of the tab: the first message, the tick after it,
// and the window that opens (the request entry for a button, the remarks dialog for a list
// whose click goes on to the pick).
class ExamGateTest : public QObject {
    Q_OBJECT

private slots:
    // Unloading all forms after each case stops a window left open from carrying over into the
    // next case.
    void cleanup() { ui::unloadAll(); }

    // Builds 6 entries times 10 condition rows, 60 cases in all, each named "entry: condition".
    void entryPoints_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("conditions");
        QTest::addColumn<QString>("message"); // the first box; "" none
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("icon");
        QTest::addColumn<bool>("ticked");    // lists: the item's tick afterwards
        QTest::addColumn<int>("opened");     // windows opened
        const char *names[] = {"lab button", "ultrasound button", "xray button", "lab list", "ultrasound list", "xray list"};
        const char *refusals[] = {"Sorry, you don't have access right to request Laboratory Exams.",
                                  "Sorry, you don't have access right to Request Ultrasound Exams.",
                                  "Sorry, you don't have access right to Request Xray Exams.",
                                  "Sorry, you don't have access right to Request Laboratory Exams.",
                                  "Sorry, you don't have access right to Request Ultrasound Exams.",
                                  "Sorry, you don't have access right to Request Xray Exams."};
        const char *words[] = {"Laboratory", "Ultrasound", "Xray", "Laboratory", "Ultrasound", "Xray"};
        using I = ui::Icon;
        const QString note = QStringLiteral("Notification");
        for (int e = 0; e < 6; ++e) {
            const bool list = e >= 3;
            auto row = [&](const char *what, int conditions, const QString &message, I icon, bool ticked, int opened) {
                // The title column is "Notification" only when a message is expected; otherwise it
                // is empty.
                QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(names[e]), QLatin1String(what))))
                    << e << conditions << message << (message.isEmpty() ? QString() : note) << int(icon) << ticked << opened;
            };
            // The charges word follows the entry; for example, entry 4 (ultrasound list) gives "(
            // Ultrasound Charges )".
            const QString cash = QStringLiteral("The patient's account has been placed under cash basis for ( %1 Charges ) by the "
                                                "Billing Officer. Please advise the patient/watcher to see the Billing staff "
                                                "immediately for further instructions.")
                                     .arg(QLatin1String(words[e]));
            // A missing right is reported before the closed account: an Information box, no tick
            // and no window.
            row("right missing", NoRight | Closed, QLatin1String(refusals[e]), I::Information, false, 0);
            // A closed account is reported before the clearance, and it is the one refusal that
            // leaves the list item ticked.
            row("account closed", Closed | Cleared, QStringLiteral("The patient's account has already been closed."), I::Warning, true, 0);
            // A clearance is reported before the final order, even though the FinalNotice setting
            // is on.
            row("cleared",  Cleared | FinalOrder | FinalNotice,
                QStringLiteral("Patient is already cleared by (%1 Department). If you have requests to make, notify the Billing staff "
                               "immediately for further instructions.").arg(QLatin1String(words[e])),
                I::Information, false, 0);
            // With FinalNotice on, the final order is reported before the cash-basis flags, as a
            // Critical box.
            row("final order", FinalOrder | FinalNotice | FlagFalse, kFinal, I::Critical, false, 0);
            // the remarks dialog opened is left with Esc: no line, so no tick
            row("final order without the setting", FinalOrder, QString(), I::None, false, 1);
            // All three flags are 1, so no box is shown and the window opens.
            row("flag True", 0, QString(), I::None, false, 1);
            row("flag False", FlagFalse, cash, I::Warning, false, 0);
            row("flag Null", FlagNull, cash, I::Warning, false, 0);
            // For client "ZOR", the cash-basis box still appears, but the window opens after it.
            row("ZOR", FlagFalse | ZOR, cash, I::Warning, false, 1);
            // The client-name check is case-sensitive: "zor" gets the same refusal as any other
            // client.
            row("zor is another client", FlagNull | LowerZor, cash, I::Warning, false, 0);
            Q_UNUSED(list);
        }
    }
    void entryPoints()
    {
        QFETCH(int, entry);
        QFETCH(int, conditions);
        QFETCH(QString, message);
        QFETCH(QString, title);
        QFETCH(int, icon);
        QFETCH(bool, ticked);
        QFETCH(int, opened);
        ChartCase k(conditions);
        // DeptID is cleared first so the later check only sees a value set during this click.
        frmRemarks::setDeptID(QString());
        const Entry e = Entry(entry);
        const bool list = entry >= 3;
        // Starting from "HS" lets the test see the gate replace gOrderDept with the entry's own
        // department.
        gOrderDept = QStringLiteral("HS"); // left by an earlier opener
        QStringList during;
        ModalScript forms;
        // One expectation per window to be opened. Each records the window title and gOrderDept
        // while the window is up, then closes it with Esc.
        for (int i = 0; i < opened; ++i)
            forms.expect(list ? "frmRemarks" : "frmRequest", [&during](QDialog &d) {
                during << d.windowTitle() + u'/' + gOrderDept;
                QTest::keyClick(&d, Qt::Key_Escape);
            });
        MessageScript script;
        // With no message expected, nothing is scripted, so verifyDone covers any box that
        // appears.
        if (!message.isEmpty())
            script.ok(message);
        if (list)
            clickItem(listOf(k.tab(), e));
        else
            (e == Entry::LabButton ? k.tab().cmdLabMore : e == Entry::UltraButton ? k.tab().cmdUltraMore : k.tab().cmdXrayMore)->click();
        script.verifyDone();
        forms.verifyDone();
        if (!message.isEmpty()) {
            QCOMPARE(script.boxes().at(0).title, title);
            QCOMPARE(int(script.boxes().at(0).icon), icon);
            // For the closed-account box, only the title and icon are compared, not the text.
            if (!message.startsWith(QStringLiteral("The patient's account has already")))
                QCOMPARE(script.boxes().at(0).text, message);
        }
        QCOMPARE(forms.shown().size(), opened);
        if (opened && !list) {
            const char *captions[] = {"Laboratory Request Entry", "Ultrasound Request Entry", "Xray Request Entry"};
            // For example, entry 1 must produce exactly "Ultrasound Request Entry/US".
            QCOMPARE(during.join(u','), QLatin1String(captions[entry]) + u'/' + QLatin1String(kDept[entry]));
        }
        if (opened && list)
            QCOMPARE(during.at(0).section(u'/', 1), QLatin1String(kDept[entry]));
        if (list)
            QCOMPARE(listOf(k.tab(), e).isTicked(0), ticked);
        // X-ray and ultrasound name their department to the remarks dialog, refused or not.
        if (list && e != Entry::LabList && !opened)
            QCOMPARE(frmRemarks::DeptID(), QLatin1String(kDept[entry]));
        // None of these cases adds an order to the grid.
        QCOMPARE(orderCodes(k.orders()), QStringList());
    }

    // The STAT bypass of a search button: the question of each button, the supervisor's
    // sign-in asked again after a refusal, and the entry window with gStatBypass on.
    void bypass_data()
    {
        QTest::addColumn<int>("entry");
        // Each character is one sign-in in order; for example, "nny" is refused, refused, then
        // accepted.
        QTest::addColumn<QString>("signIns"); // "n" refused, then Yes to sign in again; "y" accepted
        QTest::addColumn<bool>("proceed");    // the first question
        QTest::addColumn<QString>("opened");  // the entry windows, "STAT" marking the bypass
        // These rows cover No at the first question, a refusal followed by No, two refusals
        // followed by an acceptance, and a plain acceptance.
        QTest::newRow("lab: No at the question") << int(Entry::LabButton) << "" << false << "";
        QTest::newRow("xray: refused, then No") << int(Entry::XrayButton) << "n" << true << "";
        QTest::newRow("ultrasound: refused twice, then accepted") << int(Entry::UltraButton) << "nny" << true << "STAT";
        QTest::newRow("lab: accepted") << int(Entry::LabButton) << "y" << true << "STAT";
    }
    void bypass()
    {
        QFETCH(int, entry);
        QFETCH(QString, signIns);
        QFETCH(bool, proceed);
        QFETCH(QString, opened);
        // FlagFalse puts the account under cash basis and Bypass allows the STAT bypass;
        // addSupervisor supplies the supervisor for the sign-in.
        ChartCase k(FlagFalse | Bypass, testsupport::addSupervisor);
        gStationCode = QStringLiteral("NIC");
        gValidatedUserId = QStringLiteral("N001");
        QStringList seen;
        ModalScript forms;
        // One sign-in expectation for each character, answered in the same order.
        for (QChar answer : signIns)
            forms.expect("frmSupervisorAccessCode", [answer](QDialog &d) { signIn(d, answer == u'y'); });
        if (!opened.isEmpty())
            forms.expect("frmRequest", [&seen](QDialog &) { seen << (gStatBypass ? QStringLiteral("STAT") : QStringLiteral("plain")); });
        // Only the laboratory button's question ends with lower-case "proceed"; ultrasound and
        // X-ray use "Proceed".
        const QString question = QStringLiteral("Note: You can by pass the cash basis condition if the request is really a 'STAT'.\n"
                                                "Provided that you will enter the reason for the STAT request and a Supervisor Log-in.\n\n") +
                                 (entry == int(Entry::LabButton) ? QStringLiteral("Do you want to proceed?")
                                                                 : QStringLiteral("Do You want to Proceed?"));
        MessageScript script;
        // Box 0 is the cash-basis notice, given here by part of its text, and box 1 is the
        // question, which is why box 1 is compared below.
        script.ok(QStringLiteral("placed under cash basis")).answer(proceed ? ui::Answer::Yes : ui::Answer::No, question);
        // After each refusal: sign in again (Yes) unless it was the last attempt.
        for (int i = 0; i < signIns.size(); ++i)
            if (signIns[i] == u'n')
                script.answer(i + 1 < signIns.size() ? ui::Answer::Yes : ui::Answer::No,
                              QStringLiteral("Selected transaction will not continue! \n"));
        (entry == int(Entry::LabButton) ? k.tab().cmdLabMore : entry == int(Entry::UltraButton) ? k.tab().cmdUltraMore : k.tab().cmdXrayMore)->click();
        script.verifyDone();
        forms.verifyDone();
        QCOMPARE(script.boxes().at(1).text, question);
        QCOMPARE(seen.join(u','), opened);
        // gStatBypass must be off again after the click, whichever path the click took.
        QVERIFY(!gStatBypass);
    }

    // Client "ZOR" under cash basis, from the chart through the supervisor's sign-in to the
    // entry window and its remarks dialog: the window opens first as the client's exception,
    // then through the bypass, where the exam entered is STAT and carries the supervisor.
    void zorThenBypassDrivesTheEntryWindow()
    {
        // All of these steps happen in one click: the ZOR exception opens the window first, then
        // the question and sign-in lead to the second window in STAT mode.
        ChartCase k(FlagFalse | ZOR | Bypass, testsupport::addSupervisor);
        gStationCode = QStringLiteral("NIC");
        // A code search connected to the test database is put in the global before the click and
        // reset to nullptr after it, because the object is local to this test.
        components::clsCodeSearch search;
        search.InitConnection(k.db.conn(), QString());
        gCodeSearch = &search;
        gCurrentChart.rateClass = QStringLiteral("A");
        QStringList seen;
        bool statForced = false;
        ModalScript forms;
        forms.expect("frmRequest", [&seen](QDialog &d) { seen << d.windowTitle() + (gStatBypass ? QStringLiteral(" STAT") : QString()); })
            .expect("frmSupervisorAccessCode", [](QDialog &d) { signIn(d, true); })
            .expect("frmRequest", [&seen](QDialog &d) {
                seen << d.windowTitle() + (gStatBypass ? QStringLiteral(" STAT") : QString());
                auto &w = static_cast<frmRequest &>(d);
                w.txtEntry->setText(QStringLiteral("0001"));
                int key = ui::KeyCode::Return;
                // Typing "0001" and pressing Return enters the exam, and the option button then
                // brings up the remarks dialog expected next.
                w.entry().KeyDown(key);
                w.cmdOption[0]->click();
            })
            .expect("frmRemarks", [&statForced](QDialog &d) {
                auto &r = static_cast<frmRemarks &>(d);
                // statForced is true only if optType[1] is checked, optType[0] is disabled, and
                // gOrderDept is "LB" while the dialog is open.
                statForced = r.optType[1]->isChecked() && !r.optType[0]->isEnabled() && gOrderDept == QLatin1String("LB");
                r.Command1->click();
            });
        MessageScript script;
        script.ok(QStringLiteral("placed under cash basis for ( Laboratory Charges )")).yes(QStringLiteral("Do you want to proceed?"));
        k.tab().cmdLabMore->click();
        gCodeSearch = nullptr;
        script.verifyDone();
        forms.verifyDone();
        QCOMPARE(seen.join(u','), QStringLiteral("Laboratory Request Entry,Laboratory Request Entry STAT"));
        QVERIFY(statForced);
        QVERIFY(!gStatBypass);
        // The single order comes from the bypassed window, so it carries stat "Y" and the
        // supervisor S001.
        QCOMPARE(orderCodes(k.orders()), QStringList{"LB 0001"});
        const ExamOrderLine line = OrderLineAt(k.orders(), 1);
        QCOMPARE(line.order.stat, QStringLiteral("Y"));
        QCOMPARE(line.supervisorId, QStringLiteral("S001"));
    }

    // A bypass window that throws still puts gStatBypass back.
    void bypassWindowThrows()
    {
        ChartCase k(FlagFalse | Bypass, testsupport::addSupervisor);
        gStationCode = QStringLiteral("NIC");
        // The gate's own open step is replaced by one that records gStatBypass and then throws a
        // database error.
        gate::Entry e = ExamRequestGate(ExamEntryPoint::LabButton);
        bool during = false;
        e.openEntry = [&during] {
            during = gStatBypass;
            throw db::DbError(db::DbError::General, QStringLiteral("lost"));
        };
        ModalScript forms;
        forms.expect("frmSupervisorAccessCode", [](QDialog &d) { signIn(d, true); });
        MessageScript script;
        // The cash-basis box and the question are answered without checking their text.
        script.ok().yes();
        QVERIFY_THROWS_EXCEPTION(db::DbError, gate::Run(e, QStringLiteral("126001"), QString()));
        QVERIFY(during);
        QVERIFY(!gStatBypass);
    }
};

// Registers the test class with the test runner.
NURSERY_TEST(ExamGateTest)

#include "ExamGateTest.moc"
