/*
 * Checks the request menu window: its captions, button places and enabled states by revenue mode
 * and settings, which window each press opens, and the refusals or openings of "Charge Request
 * Entry" for a pharmacy request. Each test seeds a fresh SaveDatabase and sets the globals the way
 * sign-in would, then builds a Menu, which shows and activates the window so that its activation
 * has read those settings. A Windows object answers every modal window a press opens and records
 * each one by name, and the test compares that sequence at the end. MessageScript lists the
 * message boxes a press must raise, in order. cleanup clears the central-supply hook and unloads
 * all windows, so no state carries over between rows.
 */
#include "PharmacySaveFixture.h"
#include "foundation/ChartHooks.h"
#include "foundation/OpenWindow.h"
#include "foundation/users/frmSupervisorAccessCode.h"
#include "platform/ui/Units.h"
#include "foundation/users/UserRights.h"
#include "requests/pharmacy/frmPharmacyRequest.h"
#include "requests/pharmacy/frmRequestReprint.h"
#include "support/MessageScript.h"
#include "support/TestRegistry.h"

#include <QLabel>

using namespace pharmacytest;
using testsupport::MessageScript;

namespace {

// The menu as the chart shows it, active so that its activation has run.
struct Menu {
    frmPharmacyRequest w;
    explicit Menu(const QString &revenue)
    {
        w.SetRevenue(revenue);
        w.show();
        w.activateWindow();
        // Waiting for activation makes the window's activation handler run before the test reads
        // the captions, places and enabled states it sets.
        QVERIFY(QTest::qWaitForWindowActive(&w));
    }
    // Converts a pixel position into twips measured on this window, so the layout checks can use
    // twip positions with a small rounding tolerance.
    int twipsY(int pixels) const { return ui::pixelsToTwipsY(pixels, &w); }
};

// Answers the modal windows a press opens: the supervisor sign-in by `signIns` in turn (true
// signs in S001, false cancels), any other window is noted with the bypass state and the
// validated user it sees, then closed.
class Windows {
public:
    // Consumed front-first, one answer for each sign-in window. When the queue is empty the
    // sign-in is cancelled.
    std::deque<bool> signIns;
    // Each answered modal window in the order it appeared, compared whole by the tests.
    QStringList opened;


private:
    void answer(QWidget *w)
    {
        if (w == &frmSupervisorAccessCode::instance()) {
            auto &s = frmSupervisorAccessCode::instance();
            // A sign-in is accepted only when a queued answer exists and is true. If a row queues
            // too few answers, the sign-in is cancelled rather than left waiting.
            const bool accept = !signIns.empty() && signIns.front();
            if (!signIns.empty())
                signIns.pop_front();
            opened << QStringLiteral("sign-in");
            if (!accept) {
                s.cmdOption_1->click();
                return;
            }
            // These credentials match the supervisor that gate() adds to the database, so
            // confirming them signs S001 in.
            s.txtUserID->setText(QStringLiteral("S001"));
            s.txtAccessCode->setText(QStringLiteral("super"));
            s.cmdOption_0->click();
        } else if (auto *r = qobject_cast<frmRequestReprint *>(w)) {
            // The reprint window is recorded with the revenue it was opened for, e.g.
            // "frmRequestReprint CS", so a test can tell which mode opened it.
            opened << w->objectName() + u' ' + r->RevenueID();
            r->reject();
        } else if (auto *d = qobject_cast<QDialog *>(w)) {
            // gStatBypass and gValidatedUserId are read while the dialog is open. "frmPHEntry STAT
            // S001" therefore means the entry opened under the bypass with the supervisor as the
            // validated user.
            opened << w->objectName() + (gStatBypass ? QStringLiteral(" STAT ") + gValidatedUserId : QString());
            d->reject();
        }
    }
    // Declared after signIns and opened, so those members are built before polling can call
    // answer(). They are also destroyed after it, so the poll stops before the lists go away.
    testsupport::ModalPoll m_poll{[this](QWidget *w) { answer(w); }};
};

// The warning expected whenever the patient's pharmacy account is on cash basis.
const QString kCash = QStringLiteral("The patient's account has been placed under cash basis for ( Pharmacy Charges ) by the Billing "
                                     "Officer. Please advise the patient/watcher to see the Billing staff immediately for further "
                                     "instructions.");
// The question offering the STAT bypass. Answering yes leads to the supervisor sign-in.
const QString kBypass = QStringLiteral("Note: You can by pass the cash basis condition if the request is really a 'STAT'.\n"
                                       "Provided that you will enter the reason for the STAT request and a Supervisor Log-in.\n\n"
                                       "Do you want to proceed?");
// Bit flags that a gate row ORs together. gate() turns each bit into one database row or setting.
enum Condition { Closed = 1, Cleared = 2, FinalOrder = 4, FinalNotice = 8, CashBasis = 16, ZOR = 32, Bypass = 64 };

// The question asked after a cancelled supervisor sign-in. Yes shows the sign-in again; No stops
// the press.
const QString kRetry = QStringLiteral("Selected transaction will not continue! \nAre you sure you want to by pass");

} // namespace

class PharmacyMenuTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        // The hook set in centralSupplyButtons captures a local counter, so it must not outlive
        // that test.
        chartHooks().centralSupplyRequest.clear();
        ui::unloadAll();
    }

    void layout_data()
    {
        QTest::addColumn<QString>("revenue");
        QTest::addColumn<bool>("print");
        QTest::addColumn<bool>("returnsSetting");
        QTest::addColumn<bool>("returnsEnabled");
        QTest::newRow("PH") << "PH" << false << true << true;
        QTest::newRow("PH, print, returns off") << "PH" << true << false << false;
        QTest::newRow("CS, returns off") << "CS" << false << false << false;
        // returnsEnabled is the expected result, not a copy of returnsSetting. In this row the
        // setting is off, yet the button is expected enabled.
        QTest::newRow("CS, print, returns off") << "CS" << true << false << true;
    }
    // Captions and places by mode and by the print setting; the returns button as the
    // activation decides it.
    void layout()
    {
        QFETCH(QString, revenue);
        QFETCH(bool, print);
        QFETCH(bool, returnsSetting);
        QFETCH(bool, returnsEnabled);
        SaveDatabase db;
        db.nursing("PrintPHCSRequest", print ? 1 : 0);
        db.hospital("IsAllowPostReturnMedicinesInNursery", returnsSetting ? 1 : 0);
        // Setting the global as well as the database row matters because the menu uses the value
        // loaded at sign-in.
        gPrintPHCSRequest = print; // as sign-in loaded it
        Menu m(revenue);
        const bool ph = revenue == QLatin1String("PH");
        QCOMPARE(m.w.lblPharmacy->text(), ph ? QStringLiteral("Pharmacy Menu") : QStringLiteral("Supplies Menu"));
        QCOMPARE(m.w.cmdRequest[3]->text(), ph ? QStringLiteral("Post Returned Medicines") : QStringLiteral("Post Returned Supplies"));
        QCOMPARE(m.w.cmdRequest[1]->text(), QStringLiteral("Charge Request Entry"));
        // the transcription, a pharmacy request, on top for a nurse who may request; the
        // others a button lower then
        const bool transcribe = ph && CheckUserRight(QStringLiteral("1"));
        QCOMPARE(m.w.cmdRequest[0]->isVisible(), transcribe);
        QCOMPARE(m.w.cmdRequest[0]->isEnabled(), transcribe);
        // With the transcription button shown, every other button sits 540 twips lower. For
        // example, Charge Request Entry is expected at 480 + 540 = 1020 twips instead of 480.
        const int shift = transcribe ? 540 : 0;
        QVERIFY(qAbs(m.twipsY(m.w.cmdRequest[1]->y()) - 480 - shift) <= 15);
        QCOMPARE(m.w.cmdRequest[3]->isEnabled(), returnsEnabled);
        const int closeTop = m.twipsY(m.w.cmdRequest[2]->y());
        const int reprintTop = m.twipsY(m.w.cmdRequest[4]->y());
        // The print setting swaps Close and Reprint. With printing, Reprint is at 1560 and Close
        // at 2100; without it, Close moves up to 1560 and Reprint is placed at 2100 below the
        // window's bottom edge.
        QVERIFY(qAbs(closeTop - (print ? 2100 : 1560) - shift) <= 15);
        QVERIFY(qAbs(reprintTop - (print ? 1560 : 2100) - shift) <= 15);
        // every reachable button inside the window; the reprint button only with printing
        QVERIFY(m.w.cmdRequest[2]->geometry().bottom() < m.w.height());
        QCOMPARE(m.w.cmdRequest[4]->isVisible(), print);
        // The window's height reaches past the reprint button's top only when printing is on.
        QCOMPARE(m.w.height() > m.w.cmdRequest[4]->y(), print);
    }

    // The settings reloaded by an activation choose the window of the next press.
    void entryChosenAtEachPress()
    {
        SaveDatabase db;
        Menu m(QStringLiteral("PH"));
        Windows windows;
        // The first press uses the settings read by the constructor's activation and opens the
        // plain entry window.
        m.w.cmdRequest[1]->click();
        struct Setting { const char *dosage, *route; };
        for (const Setting s : {Setting{"0", "1"}, Setting{"1", "1"}}) {
            // The rows written here take effect only after the menu is activated again. Dosage off
            // with route on opens the routing entry; dosage on opens the dosage entry.
            db.parameter("NurseShowDosage", s.dosage);
            db.parameter("NurseShowRoute", s.route);
            m.w.cmdRequest[2]->setFocus();
            // another window took the focus and gave it back: the menu activates again
            QWidget other;
            // `other` is destroyed at the end of each pass, after the menu has taken the
            // activation back.
            other.show();
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
            m.w.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&m.w));
            m.w.cmdRequest[1]->click();
        }
        QCOMPARE(windows.opened, QStringList({"frmPHEntry", "frmPHEntrywithRouting", "frmPHEntrywithDosage"}));
    }

    // Central supply: the entry is the chart's (its hook), the returns window opens, the
    // reprint window is for "CS".
    void centralSupplyButtons()
    {
        SaveDatabase db;
        // Printing is turned on so that the reprint button is visible and enabled.
        db.nursing("PrintPHCSRequest", 1);
        gPrintPHCSRequest = true;
        Menu m(QStringLiteral("CS"));
        int charted = 0;
        // Counts calls instead of opening the chart's own request window. cleanup clears the hook.
        chartHooks().centralSupplyRequest = [&charted] { ++charted; };
        Windows windows;
        // Called through the handler directly rather than by clicking the button.
        m.w.cmdRequest_Click(3); // the returns window
        m.w.cmdRequest_Click(1);
        QCOMPARE(charted, 1);
        m.w.cmdRequest[4]->click();
        QCOMPARE(windows.opened, QStringList({"frmReturn", "frmRequestReprint CS"}));
        m.w.cmdRequest[2]->click();
        // Close hides the menu without opening anything.
        QVERIFY(!m.w.isVisible());
    }

    void gate_data()
    {
        QTest::addColumn<int>("conditions");
        QTest::addColumn<QStringList>("boxes");  // each expected box, "yes:" or "no:" before a question
        QTest::addColumn<QList<bool>>("signIns");
        QTest::addColumn<QStringList>("opened"); // the modal windows, in order
        const QString cleared = QStringLiteral("Patient is already cleared by (Pharmacy Department). If you have requests to make, "
                                               "notify the Billing staff immediately for further instructions.");
        const QString finalOrder = QStringLiteral("Final discharge order was already sent for DELA CRUZ, BABY BOY .");
        const QString closed = QStringLiteral("The patient's account has already been closed.");
        // Each row's expected boxes show which check wins. With Closed and Cleared only the closed
        // box appears, and with Cleared and FinalOrder only the cleared box appears. A final order
        // refuses the press only when the NoRequestingAfterFinalNotice setting is on.
        QTest::newRow("closed account") << (Closed | Cleared) << QStringList{closed} << QList<bool>{} << QStringList{};
        QTest::newRow("cleared PH") << (Cleared | FinalOrder | FinalNotice) << QStringList{cleared} << QList<bool>{} << QStringList{};
        QTest::newRow("final order, setting on") << (FinalOrder | FinalNotice) << QStringList{finalOrder} << QList<bool>{}
                                                 << QStringList{};
        QTest::newRow("final order, setting off") << int(FinalOrder) << QStringList{} << QList<bool>{} << QStringList{"frmPHEntry"};
        QTest::newRow("cash basis, no bypass") << int(CashBasis) << QStringList{kCash} << QList<bool>{} << QStringList{};
        // Under the client name set by ZOR, the cash-basis warning is shown and the entry window
        // still opens.
        QTest::newRow("ZOR: opens after the warning") << (CashBasis | ZOR) << QStringList{kCash} << QList<bool>{}
                                                      << QStringList{"frmPHEntry"};
        QTest::newRow("bypass declined") << (CashBasis | Bypass) << QStringList{kCash, "no:" + kBypass} << QList<bool>{}
                                         << QStringList{};
        QTest::newRow("bypass with a supervisor") << (CashBasis | Bypass) << QStringList{kCash, "yes:" + kBypass} << QList<bool>{true}
                                                  << QStringList{"sign-in", "frmPHEntry STAT S001"};
        QTest::newRow("sign-in cancelled, then No") << (CashBasis | Bypass) << QStringList{kCash, "yes:" + kBypass, "no:" + kRetry}
                                                    << QList<bool>{false} << QStringList{"sign-in"};
        // The first sign-in is cancelled and Yes to the retry question shows a second sign-in.
        // That one succeeds, so the entry opens under STAT as S001.
        QTest::newRow("sign-in cancelled, then Yes") << (CashBasis | Bypass)
                                                     << QStringList{kCash, "yes:" + kBypass, "yes:" + kRetry} << QList<bool>{false, true}
                                                     << QStringList{"sign-in", "sign-in", "frmPHEntry STAT S001"};
        // With both ZOR and Bypass, the entry first opens without STAT. After it closes, the
        // bypass question and sign-in lead to a second entry under STAT.
        QTest::newRow("ZOR with the bypass") << (CashBasis | ZOR | Bypass) << QStringList{kCash, "yes:" + kBypass} << QList<bool>{true}
                                             << QStringList{"frmPHEntry", "sign-in", "frmPHEntry STAT S001"};
    }
    // The pharmacy gate of "Charge Request Entry", first refusal or opening.
    void gate()
    {
        QFETCH(int, conditions);
        QFETCH(QStringList, boxes);
        QFETCH(QList<bool>, signIns);
        QFETCH(QStringList, opened);
        SaveDatabase db;
        // This supervisor's ID and access code are the ones Windows::answer types in.
        fixtures::addNurse(db.conn(), QStringLiteral("S001"), QStringLiteral("super"), QStringLiteral("|29"), QStringLiteral("GARCIA"));
        db::Connection &c = db.conn();
        if (conditions & Closed)
            c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET BillingDate = ?"), {QDateTime(QDate(2026, 12, 9), QTime(9, 0))});
        if (conditions & Cleared)
            server::insertRow(c, "STATION.tbNurseClearance",
                              {{"IDNum", kId}, {"DepartmentCode", "PH"}, {"ClearDate", QDateTime(QDate(2026, 12, 9), QTime(8, 0))}});
        if (conditions & FinalOrder)
            server::insertRow(c, "STATION.tbNurseDischargeNotice", {{"IDNum", kId}, {"RecordStatus", "F"}});
        db.nursing("NoRequestingAfterFinalNotice", conditions & FinalNotice ? 1 : 0);
        // OkeyPH 0 puts the pharmacy account on cash basis; 1 leaves it clear.
        c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient2 SET OkeyPH = ?"), {conditions & CashBasis ? 0 : 1});
        db.hospital("ClientName", conditions & ZOR ? "ZOR" : "DEMO");
        db.hospital("IsAllowByPassClinicalDepartmentCashBasis", conditions & Bypass ? 1 : 0);
        // Reloads the admission so that the menu's checks see the rows seeded above.
        gPatientSearch->Admission.Refresh();
        gValidatedUserId = QStringLiteral("N001");
        Menu m(QStringLiteral("PH"));
        Windows windows;
        windows.signIns.assign(signIns.begin(), signIns.end());
        {
            MessageScript script;
            for (const QString &b : boxes) {
                if (b.startsWith(QLatin1String("yes:")))
                    script.yes(b.mid(4));
                else if (b.startsWith(QLatin1String("no:")))
                    script.no(b.mid(3));
                else
                    script.ok(b);
            }
            m.w.cmdRequest[1]->click();
            script.verifyDone();
        }
        QCOMPARE(windows.opened, opened);
        // After the press, the bypass flag and the validated user are back to the nurse's, even
        // when a supervisor signed in for STAT.
        QVERIFY(!gStatBypass);
        QCOMPARE(gValidatedUserId, QStringLiteral("N001"));
    }
};

NURSERY_TEST(PharmacyMenuTest)
#include "PharmacyMenuTest.moc"
