/*
 * Drives the chart's orders "&Save" button end to end against a fixture database. Each test starts
 * from an admission with two exam orders, sets up the state one check reads, and clicks Save.
 * While the click runs, a timer-driven Dialogs object answers the sign-in and requesting-doctor
 * modals, and a MessageScript answers the expected message boxes in order. Assertions then read
 * the orders grid, the pending-request grid, the Save button's enabled state and the rows the save
 * wrote. Some tests replace a stored procedure through db::Procedures::add so that it throws on a
 * chosen call.
 */
#include "ChartActionsFixture.h"
#include "chart/orders/OrdersGrid.h"
#include "chart/orders/SendRequestsTab.h"
#include "chart/requests/NurseActivityTab.h"
#include "foundation/frmMessage.h"
#include "foundation/exams/frmRequestingDoctor.h"
#include "foundation/state/answers/OrderAnswers.h"
#include "foundation/state/RequestGate.h"
#include "foundation/state/answers/SignInAnswers.h"
#include "foundation/users/frmTransaction_UserValidation.h"
#include "platform/db/DbError.h"
#include "platform/db/Procedures.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "server/Rows.h"
#include "foundation/state/chart/CurrentChart.h"
#include "support/CheckFixtures.h"
#include "support/MessageScript.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

using server::insertRow;
using testsupport::MessageScript;

namespace {

// Answers every showing of the sign-in in turn ("" leaves it with Esc) and closes the
// requesting-doctor dialog, noting whether "&Save" was enabled meanwhile.
class Dialogs : public QObject {
public:
    // The sign-in and doctor dialogs run their own modal loops inside click(), so polling every 5
    // ms from the event loop is how the test reaches them before click() returns.
    Dialogs(QPushButton *save, QStringList users) : m_save(save), m_users(std::move(users))
    {
        connect(&m_timer, &QTimer::timeout, this, &Dialogs::step);
        m_timer.start(5);
    }
    // Counts the ticks that found the sign-in visible, which is one per showing only if each
    // answer closes it before the next tick.
    int signIns = 0;
    int doctorShown = 0;
    // Starts true, so a test that expects false proves the doctor dialog was seen while Save was
    // disabled.
    bool saveEnabledDuringDoctor = true;

private:
    void step()
    {
        // Only the top modal is answered; a dialog lying under another modal waits until it is on
        // top.
        QWidget *modal = QApplication::activeModalWidget();
        auto &v = frmTransaction_UserValidation::instance();
        if (modal == &v && v.isVisible()) {
            ++signIns;
            // Names are used up one per showing; with {"", "", "", "N005"} the first three
            // showings are cancelled and the fourth signs in as N005, and an empty list cancels
            // every showing.
            const QString user = m_users.isEmpty() ? QString() : m_users.takeFirst();
            if (user.isEmpty()) {
                v.reject();
                return;
            }
            v.txtUserID->setText(user);
            QTest::keyClick(v.txtUserID, Qt::Key_Return);
            // The access code matches the one addNurse gives N005 in init, so only a listed user
            // can pass.
            v.txtAccessCode->setText(QStringLiteral("nurse"));
            QTest::keyClick(v.txtAccessCode, Qt::Key_Return);
        } else if (auto &d = frmRequestingDoctor::instance(); modal == &d && d.isVisible()) {
            ++doctorShown;
            // Overwritten on each showing, so the value from the last showing wins.
            saveEnabledDuringDoctor = m_save->isEnabled();
            d.reject();
        }
    }
    QPushButton *m_save;
    QStringList m_users;
    QTimer m_timer;
};

// The amount defaults to " 150" with its leading blank kept; the bypass test passes "" for an
// order with no amount.
ExamOrderRow order(const char *dept, const char *code, const char *amount = " 150")
{
    ExamOrderRow o;
    o.department = QLatin1String(dept);
    o.code = QLatin1String(code);
    o.description = QStringLiteral("EXAM ") + QLatin1String(code);
    o.quantity = QStringLiteral("1");
    o.amount = QLatin1String(amount);
    o.stat = QStringLiteral("N");
    return o;
}

} // namespace

// The orders' "&Save": its checks, the sign-in, and what the nurse sees of the outcome.
class ExamSaveButtonTest : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::PatientComponentDatabase> m_db;
    std::unique_ptr<testsupport::WindowRecorder> m_windows;
    db::Connection &conn() { return m_db->conn(); }
    frmFinal *m_chart = nullptr;
    frmFinal &chart() { return *m_chart; }
    QPushButton *save() { return chart().sendRequests->cmdSave; }
    // The table name is formatted straight into the SQL text, so only literal names from this file
    // belong here.
    int rows(const char *table) { return conn().Query(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(QLatin1String(table)))["n"].toInt32(); }
    int orders()
    {
        const ui::FlexGrid &g = *chart().mshflexOrders;
        // The grid keeps a header row plus at least one data row; two rows with an empty DEPT in
        // row 1 is the blank placeholder and counts 0, otherwise it is Rows() - 1, e.g. header
        // plus two orders gives 3 rows and 2 orders.
        return g.Rows() == 2 && orderColumns().text(g, 1, "DEPT").isEmpty() ? 0 : g.Rows() - 1;
    }
    // Pending requests the chart shows.
    int pendingShown() { return chart().nurseActivity->mshflexProcessed[1]->isEnabled() ? chart().nurseActivity->mshflexProcessed[1]->Rows() - 1 : 0; }
    // Writes a request straight to the database; the chart shows it only after its grids reload,
    // so pendingShown tells whether the click reloaded them.
    void addPending() { fixtures::addRequest(conn(), fixtures::RequestRow{}); }

private slots:
    void init()
    {
        m_db = std::make_unique<testsupport::PatientComponentDatabase>(QStringLiteral("|1"));
        fixtures::addStationSettings(conn());
        fixtures::addAdmission(conn());
        fixtures::addNurse(conn(), QStringLiteral("N005"), QStringLiteral("nurse"), QStringLiteral("|1"));
        m_windows = std::make_unique<testsupport::WindowRecorder>();
        // Every test therefore starts with two orders, LB/CBC and XR/CXR, which is why an
        // untouched check leaves 2 and a full save writes two log rows.
        m_chart = &testsupport::openChart();
        chart().sendRequests->addOrder(order("LB", "CBC"));
        chart().sendRequests->addOrder(order("XR", "CXR"));
    }
    void cleanup()
    {
        // Windows are unloaded before the recorder and the database they depend on are released.
        ui::unloadAll();
        m_windows.reset();
        m_db.reset();
    }

    // Each check stops the save before the sign-in, or lets it through to the sign-in.
    void checks_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("message"); // "": none, the sign-in shows
        // ordersLeft is what the grid holds afterwards: 0 where the path clears or reloads the
        // orders, 2 where the check leaves them in place.
        QTest::addColumn<int>("ordersLeft");
        QTest::newRow("closed account") << "closed" << "account has already been closed" << 2;
        QTest::newRow("final order, setting on") << "final on" << "Final discharge order was already sent for DELA CRUZ" << 2;
        QTest::newRow("final order, setting off") << "final off" << "" << 0;
        QTest::newRow("one blank row") << "blank" << "No data to save." << 0;
        QTest::newRow("KORB, empty diagnosis") << "korb empty" << "Can't save request with a blank admitting diagnosis." << 2;
        QTest::newRow("KORB, blank diagnosis") << "korb blanks" << "" << 0;
        QTest::newRow("KORB, no history row") << "korb none" << "Can't save request with a blank admitting diagnosis." << 2;
        QTest::newRow("room changed") << "room" << "Patient is transferred to room 305  -NIC" << 0;
    }
    void checks()
    {
        QFETCH(QString, situation);
        QFETCH(QString, message);
        QFETCH(int, ordersLeft);
        db::Connection &c = conn();
        if (situation == QLatin1String("closed")) {
            // A billing date on the patient is what the closed-account check reads.
            c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET BillingDate = ?"), {QDateTime(QDate(2026, 12, 11), QTime(9, 0))});
        } else if (situation.startsWith(QLatin1String("final"))) {
            insertRow(c, "STATION.tbNurseDischargeNotice", {{"IDNum", "126001"}, {"RecordStatus", "F"}});
            // The discharge notice exists in both rows; this global alone decides whether it
            // blocks the save.
            gNoRequestingAfterFinalNotice = situation == QLatin1String("final on");
        } else if (situation == QLatin1String("blank")) {
            // Form_Initialize resets the form to its single blank order row.
            chart().Form_Initialize();
        } else if (situation.startsWith(QLatin1String("korb"))) {
            // This client name turns on the admitting-diagnosis check: an empty diagnosis or no
            // history row blocks, while three blanks get through.
            gClientName = QStringLiteral("KORB");
            if (situation != QLatin1String("korb none"))
                insertRow(c, "PATIENT_DATA.tbPatientHistory",
                          {{"IDNum", "126001"}, {"ADMDiagnosis", situation == QLatin1String("korb empty") ? "" : "   "}});
        } else if (situation == QLatin1String("room")) {
            fixtures::addRoom(c, QStringLiteral("305"), QStringLiteral("A"), QStringLiteral("NIC"));
            // The stored room now differs from the one the open chart shows.
            c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET RoomID = '305'"));
        }
        addPending(); // shown only when the grids reload
        const bool signs = message.isEmpty();
        // The one empty name cancels the first sign-in.
        Dialogs dialogs(save(), {QString()});
        MessageScript script;
        if (signs)
            script.no(QStringLiteral("Entered request(s) will not be save! \nDo you want to save and send the request(s)?"));
        else
            script.ok(message);
        save()->click();
        script.verifyDone();
        QCOMPARE(dialogs.signIns, signs ? 1 : 0);
        QCOMPARE(dialogs.doctorShown, 0);
        QCOMPARE(orders(), ordersLeft);
        // One pending row appears only on the sign-in path, so the grids must reload there and
        // must not reload when a check stops the save.
        QCOMPARE(pendingShown(), signs ? 1 : 0);
        QVERIFY(save()->isEnabled());
        QCOMPARE(rows("STATION.tbNurseLogBook"), 0);
        // the room check reads her again: the next save is not refused the same way
        if (situation == QLatin1String("room"))
            QCOMPARE(chart().txtRoom->text().trimmed() + u'|' + gCurrentChart.admission.room, QStringLiteral("305|305"));
    }

    // Yes three times brings the sign-in back; the fourth is accepted and the save runs once
    // as that nurse, one note for the one order that came in through the bypass.
    void signInAgainThenSave()
    {
        // The bypass globals are set only while the third order is added, so only that order
        // carries the bypass, and they are cleared before the click.
        gStatBypass = true;
        gSupervisorId = QStringLiteral("S001");
        gValidationRemarks = QStringLiteral("Allowed ");
        chart().sendRequests->addOrder(order("US", "ABD", ""));
        gStatBypass = false;
        gSupervisorId.clear();
        addPending();
        Dialogs dialogs(save(), {QString(), QString(), QString(), QStringLiteral("N005")});
        MessageScript script;
        for (int i = 0; i < 3; ++i)
            script.yes(QStringLiteral("Entered request(s) will not be save!"));
        save()->click();
        script.verifyDone();
        QCOMPARE(dialogs.signIns, 4);
        QCOMPARE(dialogs.doctorShown, 1);
        QVERIFY(!dialogs.saveEnabledDuringDoctor);
        QVERIFY(save()->isEnabled());
        // One log row per order (CBC, CXR, ABD), all under the nurse who finally signed in.
        QCOMPARE(conn().Query(QStringLiteral("SELECT COUNT(*) AS n FROM STATION.tbNurseLogBook WHERE RequestBy = 'N005'"))["n"].toInt32(), 3);
        const db::Recordset note = conn().Query(QStringLiteral("SELECT ItemID, Amount, SupervisorID, Remarks FROM STATION.tbBillAdjustInfo"));
        QCOMPARE(note.RecordCount(), 1);
        QCOMPARE(note["ItemID"].text(), QStringLiteral("ABD"));
        QCOMPARE(note["Amount"].toMoney().toString(), QStringLiteral("0.00"));
        // The remarks are gValidationRemarks followed by the fixed bypass note.
        QCOMPARE(note["Remarks"].text(), QStringLiteral("Allowed Note: By pass Cash Basis Condition For STAT Request."));
        QCOMPARE(orders(), 0);
        // The earlier pending request plus the three just saved.
        QCOMPARE(pendingShown(), 4);
    }

    // The nurse is told after the roll back; the orders stay for another try.
    void failedSaveKeepsOrders()
    {
        const db::ProcedureInfo real = *db::Procedures::find(QStringLiteral("STATION.Nurse_AppendNurseLogBook"));
        int calls = 0;
        // The override wraps the real procedure and throws on the second call, so the first
        // order's row is written before the failure; zero log rows afterwards shows it was rolled
        // back.
        db::Procedures::add(real.name, real.parameterCount, [&](db::Connection &c, const db::AdmissionLock &lock, const QVariantList &a) {
            if (++calls == 2)
                throw db::DbError(db::DbError::Statement, QStringLiteral("The request could not be written."));
            return real.forAdmission(c, lock, a);
        });
        // The schedule must be the same after the failed save.
        gOrderSchedule = QStringLiteral("12/13/2026 07:00:00 AM");
        addPending();
        Dialogs dialogs(save(), {QStringLiteral("N005")});
        MessageScript script; // fails the test if the box shows inside the transaction
        script.ok(QStringLiteral("Error While Saving Request  The request could not be written."));
        save()->click();
        script.verifyDone();
        QCOMPARE(rows("STATION.tbNurseCommunicationFile"), 1); // the fixture's
        QCOMPARE(rows("STATION.tbNurseLogBook"), 0);
        QCOMPARE(orders(), 2);
        // The grids reload after the error, so the earlier pending request shows.
        QCOMPARE(pendingShown(), 1);
        QVERIFY(save()->isEnabled());
        QCOMPARE(gOrderSchedule, QStringLiteral("12/13/2026 07:00:00 AM"));
    }

    // A reload that fails after a committed save: the orders are gone all the same, so a
    // second "&Save" finds nothing to send twice.
    void failingReloadAfterSaveLeavesNothingToSendAgain()
    {
        const QString name = QStringLiteral("STATION.sp_Nurse_Clinical_AssessmentStatus");
        const db::ProcedureInfo real = *db::Procedures::find(name);
        // Every read of the assessments throws, so the reload that follows the committed save
        // fails.
        db::Procedures::add(name, real.parameterCount, [](db::Connection &, const QVariantList &) -> db::Recordset {
            throw db::DbError(db::DbError::Statement, QStringLiteral("The assessments could not be read."));
        });
        Dialogs dialogs(save(), {QStringLiteral("N005")});
        MessageScript script;
        script.ok(QStringLiteral("The assessments could not be read."));
        save()->click();
        script.verifyDone();
        // The real body goes back before the assertions and the second click, so later reloads
        // work.
        db::Procedures::add(name, real.parameterCount, real.body);
        QCOMPARE(rows("STATION.tbNurseLogBook"), 2);
        QCOMPARE(orders(), 0);
        MessageScript again;
        again.ok(QStringLiteral("No data to save."));
        // The grid was emptied despite the failed reload, so the second click stops at "No data to
        // save." and the log count stays 2.
        save()->click();
        again.verifyDone();
        QCOMPARE(rows("STATION.tbNurseLogBook"), 2);
    }

    // A laboratory form whose second line fails: the error notice after the save, no line of
    // that form stays (the nurse's earlier one does), the requests stay saved and the orders go.
    void failingFormKeepsRequests()
    {
        const db::ProcedureInfo real = *db::Procedures::find(QStringLiteral("LABORATORY.Lab_SaveRequestForm"));
        int calls = 0;
        // Throws on the second form line, which follows the first line of this save.
        db::Procedures::add(real.name, real.parameterCount, [&](db::Connection &c, const QVariantList &a) {
            if (++calls == 2)
                throw db::DbError(db::DbError::Statement, QStringLiteral("The laboratory's work table is locked."));
            return real.body(c, a);
        });
        const QString here = conn().Query(QStringLiteral("SELECT HOST_NAME() AS Host"))["Host"].text();
        // The nurse's earlier line on this workstation; the save may remove only the lines it
        // wrote itself.
        insertRow(conn(), "LABORATORY.tbLabRequestForm", {{"UserID", "N005"}, {"Workstation", here}, {"ExamCode", "OLD"}});
        chart().sendRequests->addOrder(order("LB", "FBS"));
        Dialogs dialogs(save(), {QStringLiteral("N005")});
        MessageScript script;
        script.ok(QStringLiteral("The laboratory's work table is locked."));
        save()->click();
        // The real body is restored before verifyDone checks the message.
        db::Procedures::add(real.name, real.parameterCount, real.body);
        script.verifyDone();
        // Exactly two calls: the form stops at the failed line.
        QCOMPARE(calls, 2);
        // The three requests stay saved even though the form failed.
        QCOMPARE(rows("STATION.tbNurseLogBook"), 3);
        QCOMPARE(conn().Query(QStringLiteral("SELECT ExamCode FROM LABORATORY.tbLabRequestForm"))["ExamCode"].text(), QStringLiteral("OLD"));
        QCOMPARE(rows("LABORATORY.tbLabRequestForm"), 1);
        QCOMPARE(orders(), 0);
    }

    // "&Back to Patient List" with its first answer sends the orders before asking to exit.
    void backToPatientListSaves()
    {
        // A tab other than 0, so the test can see the chart return to the first tab.
        chart().tabSSTab1->setCurrentIndex(3);
        // Fires once the first message box is modal and picks its first option, the one that sends
        // the orders.
        QTimer::singleShot(0, [] { qobject_cast<frmMessage *>(QApplication::activeModalWidget())->cmdOption[0]->click(); });
        Dialogs dialogs(save(), {QStringLiteral("N005")});
        MessageScript script;
        script.no(QStringLiteral("Do you want to exit?"));
        // Answering No to the exit question makes backToPatientList return false after the orders
        // are sent.
        QVERIFY(!chart().backToPatientList());
        script.verifyDone();
        QCOMPARE(chart().tabSSTab1->currentIndex(), 0);
        QCOMPARE(rows("STATION.tbNurseLogBook"), 2);
        QCOMPARE(orders(), 0);
    }

    // A save without the laboratory's direct charging never keeps an earlier save's slip.
    void referenceNumOfThisSaveOnly()
    {
        gIsLBDirectCharging = true;
        {
            Dialogs dialogs(save(), {QStringLiteral("N005")});
            save()->click();
        }
        QCOMPARE(gReferenceNum, QStringLiteral("LB000001"));
        QVERIFY(!gRequestNum.isEmpty());
        chart().sendRequests->addOrder(order("LB", "FBS"));
        // With direct charging off, the second save must clear the slip and schedule left by the
        // first.
        gIsLBDirectCharging = false;
        Dialogs dialogs(save(), {QStringLiteral("N005")});
        save()->click();
        QCOMPARE(gReferenceNum, QString());
        // Three rows: two orders from the first save and FBS from the second.
        QCOMPARE(rows("STATION.tbNurseLogBook"), 3);
        QCOMPARE(gOrderSchedule, QString());
    }
};

NURSERY_TEST(ExamSaveButtonTest)
#include "ExamSaveButtonTest.moc"
