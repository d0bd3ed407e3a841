/*
 * Tests revoking and reprinting posted charge lines from the charge window. RevokeWard seeds
 * posted lines and nurses for patient 126001, and openAt loads the posted list and selects a slip.
 * Each UI test scripts the confirmation, queues the validation sign-in with signIn (and a
 * supervisor sign-in inside it), clicks Revoke (cmdOption[1]) or calls postedCommands, and then
 * counts rows. Other tests call RevocableCharge and RevokePostedCharge on their own connections,
 * including two threads at once. written() sums the touched tables, so a refusal can prove that it
 * wrote nothing.
 */
#include "billing/EditorFixture.h"
#include "billing/engine/ChargeRevokeData.h"
#include "billing/engine/PostedChargeCommands.h"
#include "billing/engine/PostedChargesList.h"
#include "components/CurrentUser.h"
#include "foundation/reports/ReportCommand.h"
#include "foundation/state/Settings.h"
#include "foundation/state/answers/SignInAnswers.h"
#include "foundation/users/frmSupervisorAccessCode.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Procedures.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "support/Modal.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QFileInfo>
#include <QPushButton>
#include <QScopeGuard>
#include <QTextEdit>
#include <thread>

using billingtest::EditorWard;
using billingtest::kChargeNow;
using testsupport::MessageScript;

namespace {

// signIn types this reason with 400 dots after it, so the stored reasons show where each column
// cuts the text: 300 in the note, 200 in the log book.
const QString kReason = QStringLiteral("WRONG PATIENT");

// Lines posted to 126001 at NIC: a service (slip S1), a stock line of PH01 (slip S2, 2 of
// item 123 for 120), a package stock line (S3, package PKG1), a tank line with its open tank
// (S4) and a stock line of the tank item (S5). N001 holds right 22, N002 does not;
// supervisor S001 signs in with "super"; N001 is the logged-in user.
class RevokeWard : public EditorWard {
public:
    RevokeWard()
    {
        db::Connection &c = conn();
        // N001 is given the rights string "|1|22"; N002 gets only "|1" below.
        c.Execute(QStringLiteral("UPDATE STATION.tbNurseUserRights SET EmployeeRights = '|1|22' WHERE EmployeeID = 'N001'"));
        fixtures::addNurse(c, QStringLiteral("N002"), QStringLiteral("nicu"), QStringLiteral("|1"), QStringLiteral("REYES"),
                           QStringLiteral("ANA"));
        fixtures::addNurse(c, QStringLiteral("S001"), QStringLiteral("super"), QStringLiteral("|29"), QStringLiteral("CRUZ"),
                           QStringLiteral("ELENA"));
        // S1 is a service line in the bill with its log-book row; the credit tests look for the
        // revoke's row next to these.
        bill("S1", "NU", "NU01", 1, 350);
        server::insertRow(c, "STATION.tbNurseLogBook",
                          {{"RequestNum", "S1"}, {"IDNum", "126001"}, {"RevenueID", "NU"}, {"ItemID", "NU01"},
                           {"ItemDescription", "NURSING CARE"}, {"ReferenceNum", "S1"}});
        // The seq values 901 to 903 are stored as 1901 to 1903. stockLine tells the seeded rows
        // (above 1000) from the return row it expects (below 1000).
        stock(901, "S2", "PH", "123", 2, 120, "");
        stock(902, "S3", "PH", "123", 1, 60, "PKG1");
        bill("S4", "OX", "OX002", 1, 1500);
        // S4 and S5 each get an open tank, so two tanks have Status 1 before any revoke.
        server::insertRow(c, "STATION.tbOpenClosetank",
                          {{"StationID", "NIC"}, {"IDNum", "126001"}, {"ItemID", "OX002"}, {"Refnum", "S4"}, {"Status", 1},
                           {"openingtime", kChargeNow.addDays(-1)}});
        stock(903, "S5", "OX", "OX002", 1, 100, "");
        server::insertRow(c, "STATION.tbOpenClosetank",
                          {{"StationID", "NIC"}, {"IDNum", "126001"}, {"ItemID", "OX002"}, {"Refnum", "S5"}, {"Status", 1},
                           {"openingtime", kChargeNow.addDays(-1)}});
        // gCurrentUser points at this member, so the destructor clears it before m_user goes away.
        m_user.EmployeeCode = QStringLiteral("N001");
        m_user.EmployeeName = QStringLiteral("MARIA C. SANTOS");
        gCurrentUser = &m_user;
    }
    ~RevokeWard()
    {
        gCurrentUser = nullptr;
        // The supervisor dialog instance and the report output hooks outlive the ward otherwise,
        // so they are reset here.
        frmSupervisorAccessCode::unload();
        resetReportOutput();
    }
    void bill(const char *slip, const char *dept, const char *item, double qty, double amount)
    {
        // Bill lines are dated two hours before kChargeNow, and stock lines one hour before.
        server::insertRow(conn(), "BILLING.tbBillDailyBill",
                          {{"IDNum", "126001"}, {"RefNum", slip}, {"RevenueID", dept}, {"ItemID", item}, {"Quantity", qty},
                           {"Amount", amount}, {"TransDate", kChargeNow.addSecs(-7200)}, {"StationID", "NIC"}, {"UserID", "N001"}});
    }
    void stock(int seq, const char *slip, const char *revenue, const char *item, double qty, double amount, const char *package)
    {
        server::insertRow(conn(), "INVENTORY.tbInvStockcard",
                          {{"SequenceNumber", seq + 1000}, {"IdNum", "126001"}, {"HospNum", "H1"}, {"ItemID", item}, {"RefNum", slip},
                           {"RevenueID", revenue}, {"Quantity", qty}, {"Amount", amount}, {"LocationID", "PH01"}, {"StationID", "NIC"},
                           {"UserID", "N001"}, {"PackageID", package}, {"DosageID", "5ML"}, {"TransDate", kChargeNow.addSecs(-3600)}});
    }
    // One of S2's two items returned under a credit memo, or asked back by a pending request.
    static void takeBack(db::Connection &c, bool asked)
    {
        // asked adds a pending pharmacy request for 1 of S2. Otherwise a return row for -1 and -60
        // is added, with seq 1990, above the 1000 split.
        if (asked)
            server::insertRow(c, "INVENTORY.TBPHARMACOMMUNICATION",
                              {{"IDNum", "126001"}, {"ItemID", "123"}, {"ChargeSlip", "S2"}, {"Quantity", 1}, {"CreditMemo", "CM0009"},
                               {"RecordStatus", ""}});
        else
            server::insertRow(c, "INVENTORY.tbInvStockcard",
                              {{"SequenceNumber", 1990}, {"IdNum", "126001"}, {"HospNum", "H1"}, {"ItemID", "123"}, {"RefNum", "S2"},
                               {"RevenueID", "PH"}, {"Quantity", -1}, {"Amount", -60}, {"LocationID", "PH01"}, {"ReturnMark", "C"},
                               {"CreditMemoNum", "CM0009"}, {"UserID", "N002"}, {"TransDate", kChargeNow.addSecs(-1800)}});
    }
    // S2's medicine as the ward lists it, `doses` of it recorded as given.
    static void give(db::Connection &c, int doses)
    {
        // The medicine is listed as 2 requested. Its RequestNum is read back from that row for the
        // given doses, since the insert did not pass one.
        server::insertRow(c, "STATION.tbNursePatientMedicines",
                          {{"IDNum", "126001"}, {"ItemID", "123"}, {"Requested", 2}, {"QtyFromPatient", 0}, {"SequenceNumber", 1},
                           {"RefNum", "S2"}});
        const QString request =
            c.Query(QStringLiteral("SELECT RequestNum FROM STATION.tbNursePatientMedicines WHERE RefNum = 'S2'"))["RequestNum"].text();
        server::insertRow(c, "STATION.tbNurse_AdministeredMedicines",
                          {{"IDNum", "126001"}, {"DrugID", "123"}, {"Quantity", doses}, {"RequestNum", request}});
    }
    qint64 count(const QString &sql, const QVariantList &params = {})
    {
        // sql follows "SELECT COUNT(*) AS N FROM", so it can carry a WHERE clause, as the tank
        // count does.
        return conn().Query(QStringLiteral("SELECT COUNT(*) AS N FROM ") + sql, params)["N"].value().toLongLong();
    }
    // Rows of every table a revoke writes, and the open tanks.
    qint64 written()
    {
        // Open tanks count 100 each. Closing a tank changes the sum by 100, which added rows
        // cannot hide; for example, one tank closed and one row added still gives -99.
        return count(QStringLiteral("BILLING.tbBillDailyBill")) + count(QStringLiteral("INVENTORY.tbInvStockcard"))
            + count(QStringLiteral("STATION.tbNurseLogBook")) + count(QStringLiteral("STATION.tbBillAdjustInfo"))
            + 100 * count(QStringLiteral("STATION.tbOpenClosetank WHERE Status = 1"));
    }
    double onHand()
    {
        return conn().Query(QStringLiteral("SELECT OnHand FROM INVENTORY.tbInvOnHand WHERE LocationID = 'PH01' AND ItemID = '123'"))["OnHand"]
            .toDouble();
    }
    // The window with its list loaded and the line of `slip` clicked.
    frmCharge &openAt(const QString &slip)
    {
        // The loop has no break, so the last row with the slip is selected. Click then runs as if
        // the nurse had clicked it.
        frmCharge &f = open();
        f.LoadPostedCharges();
        const int col = PostedChargesList::columns().col("ChargeSlip");
        for (int r = 1; r < f.MSHFlexList->Rows(); ++r)
            if (f.MSHFlexList->TextMatrix(r, col) == slip)
                f.MSHFlexList->setRow(r);
        f.postedList().Click();
        return f;
    }
    components::clsCurrentuser m_user;
};

// The next cancellation-mode validation: `user` with `reason`, or left with Esc; `then`
// prepares the dialog after it.
void signIn(const QString &user, std::function<void()> then = {})
{
    // The handler runs when the validation dialog next shows, so it must be queued before the
    // click that opens it.
    auto &v = frmTransaction_UserValidation::instance();
    testsupport::whenShown(v, [&v, user, then] {
        // then runs first, so a supervisor handler is queued before this dialog's answer leads on
        // to the supervisor dialog.
        if (then)
            then();
        if (user.isEmpty()) {
            // An empty user leaves the dialog with Esc instead of signing in.
            QTest::keyClick(&v, Qt::Key_Escape);
            return;
        }
        v.txtUserID->setText(user);
        QTest::keyClick(v.txtUserID, Qt::Key_Return);
        v.txtRemarks->setPlainText(kReason);
        v.txtRemarks->moveCursor(QTextCursor::End);
        v.txtRemarks->insertPlainText(QString(400, u'.')); // pasted past what the columns take
        v.txtAccessCode->setText(QStringLiteral("nicu"));
        QTest::keyClick(v.txtAccessCode, Qt::Key_Return);
    });
}

// The next supervisor sign-in: S001, or closed.
void supervisor(bool signs)
{
    // cmdOption_1 closes the supervisor dialog without signing in; cmdOption_0 submits S001 with
    // "super".
    auto &s = frmSupervisorAccessCode::instance();
    testsupport::whenShown(s, [&s, signs] {
        if (!signs) {
            s.cmdOption_1->click();
            return;
        }
        s.txtUserID->setText(QStringLiteral("S001"));
        s.txtAccessCode->setText(QStringLiteral("super"));
        s.cmdOption_0->click();
    });
}

} // namespace

class ChargeRevokeTest : public QObject {
    Q_OBJECT
private slots:
    // Each refusal in the order the revoke meets it; none writes anything.
    void refusals_data()
    {
        QTest::addColumn<QString>("slip");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QStringList>("signIns"); // "": left; "S": supervisor closed
        // Whether Reprint, cmdOption[0], is disabled after the refusal; it stays enabled for the
        // first three refusals only.
        QTest::addColumn<bool>("reprintDisabled");
        QTest::newRow("closed account") << "S1" << "closed" << QStringList{"already been closed"} << QStringList{} << false;
        QTest::newRow("package item, excluded") << "S3" << "exclude" << QStringList{"Sorry, you are not allowed to revoke package items."}
                                                << QStringList{} << false;
        QTest::newRow("VOLTA package at 0") << "S3" << "volta0" << QStringList{"Sorry, this package is already revoked."} << QStringList{}
                                            << false;
        // A credit of -350 brings S1 to 0, and -400 takes it to -50; both are refused as already
        // zero.
        QTest::newRow("verified zero") << "S1" << "credited"
                                       << QStringList{"Can't revoke this charge. The Total Amount is already zero."} << QStringList{}
                                       << true;
        QTest::newRow("verified negative") << "S1" << "overcredited"
                                           << QStringList{"Can't revoke this charge. The Total Amount is already zero."} << QStringList{}
                                           << true;
        // A partial return and a pending request are refused alike, before any confirmation is
        // asked.
        QTest::newRow("stock line returned in part")
            << "S2" << "returned" << QStringList{"Can't revoke this charge. Part of it was returned or is asked back; return the rest instead."}
            << QStringList{} << true;
        QTest::newRow("stock line asked back")
            << "S2" << "asked" << QStringList{"Can't revoke this charge. Part of it was returned or is asked back; return the rest instead."}
            << QStringList{} << true;
        QTest::newRow("No") << "S1" << "" << QStringList{"No:Are you sure you want to revoke this line of charge slip S1?\n    NURSING CARE (NU01), quantity 1   "} << QStringList{} << true;
        QTest::newRow("validation left, then No")
            << "S1" << "" << QStringList{"Yes:Are you sure", "No:Selected charges will not be revoked! \nAre you sure you want to revoke this charge?"}
            << QStringList{""} << true;
        // N002 signs in and is refused for lacking the right after the confirmation.
        QTest::newRow("no right 22") << "S1" << ""
                                     << QStringList{"Yes:Are you sure", "Sorry, you don't have access right to revoke charges."}
                                     << QStringList{"N002"} << true;
        QTest::newRow("VOLTA package without 38")
            << "S3" << "volta" << QStringList{"Yes:Are you sure", "Sorry, you are not allowed to revoke packages."} << QStringList{"N001"}
            << true;
        QTest::newRow("supervisor closed, then No")
            << "S1" << "supervisor"
            << QStringList{"Yes:Are you sure", "No:Selected charge(s) will not be cancelled! \nAre you sure you want to revoke this line of charge slip S1\n    NURSING CARE (NU01), quantity 1   "}
            << QStringList{"N001", "S"} << true;
    }
    void refusals()
    {
        QFETCH(QString, slip);
        QFETCH(QString, setup);
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, signIns);
        QFETCH(bool, reprintDisabled);
        RevokeWard w;
        // Each setup string changes the seeded data before the window opens, except the client
        // name and the supervisor flag, which are set after openAt.
        if (setup == QLatin1String("closed"))
            w.conn().Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET BillingDate = ? WHERE IDNum = '126001'"), {kChargeNow});
        if (setup == QLatin1String("exclude"))
            w.parameter("NoPackageItemExclude", "1");
        if (setup == QLatin1String("volta0"))
            w.conn().Execute(QStringLiteral("UPDATE INVENTORY.tbInvStockcard SET Amount = 0 WHERE RefNum = 'S3'"));
        if (setup == QLatin1String("credited") || setup == QLatin1String("overcredited"))
            w.bill("S1", "NU", "NU01", -1, setup == QLatin1String("credited") ? -350 : -400);
        if (setup == QLatin1String("returned") || setup == QLatin1String("asked"))
            w.takeBack(w.conn(), setup == QLatin1String("asked"));
        frmCharge &f = w.openAt(slip);
        if (setup.startsWith(QLatin1String("volta")))
            gClientName = QStringLiteral("VOLTA");
        gIsAllowSupervisorCodeForCancellationOfCharges = setup == QLatin1String("supervisor");
        const qint64 before = w.written();
        MessageScript ms;
        billingtest::expectBoxes(ms, boxes);
        if (!signIns.isEmpty())
            signIn(signIns[0], signIns.size() > 1 ? std::function<void()>([] { supervisor(false); }) : std::function<void()>());
        f.cmdOption[1]->click();
        ms.verifyDone();
        // written() is unchanged whichever step refused.
        QCOMPARE(w.written(), before);
        QCOMPARE(f.cmdOption[0]->isEnabled(), !reprintDisabled);
        // Every revoke confirmation in the script must have default button 2.
        for (const ui::MessageRequest &box : ms.boxes())
            if (box.text.startsWith(QLatin1String("Are you sure you want to revoke")))
                QCOMPARE(box.defaultButton, 2); // Enter does not revoke
    }

    // "Reprint" and "Revoke" do nothing while the list holds no line.
    void emptyList()
    {
        RevokeWard w;
        // 126009 has no posted lines, so the list is empty and no box is scripted; any box would
        // go unanswered.
        frmCharge &f = w.open(QStringLiteral("126009"));
        f.LoadPostedCharges();
        const qint64 before = w.written();
        MessageScript ms;
        f.postedCommands().Revoke();
        f.postedCommands().Reprint();
        ms.verifyDone();
        QCOMPARE(w.written(), before);
    }

    // A stock line goes back to stock through a return row (negative quantity and amount,
    // mark "D", the station, and the package only when the list carries one) and a
    // bill-adjustment note with the typed reason; no credit line, and a tank stays open.
    void stockLine_data()
    {
        QTest::addColumn<QString>("slip");
        QTest::addColumn<int>("listCols");
        QTest::addColumn<QString>("package");
        // S2 returns 2 items with no package, and S3 returns its package PKG1.
        QTest::newRow("plain") << "S2" << 0 << "";
        QTest::newRow("package") << "S3" << 0 << "PKG1";
        // With the list cut to 11 columns, the package is not read from the list, so no package is
        // written.
        QTest::newRow("package, list without its column") << "S3" << 11 << "";
        // S5 is a stock line of the tank item, so it goes back through stock and its tank stays
        // open.
        QTest::newRow("the tank item from stock") << "S5" << 0 << "";
    }
    void stockLine()
    {
        QFETCH(QString, slip);
        QFETCH(int, listCols);
        QFETCH(QString, package);
        RevokeWard w;
        frmCharge &f = w.openAt(slip);
        if (listCols)
            f.MSHFlexList->setCols(listCols);
        // The on-hand count and the bill and log-book counts are taken before the revoke, to show
        // that only stock moved.
        const double stockBefore = w.onHand();
        const qint64 bills = w.count(QStringLiteral("BILLING.tbBillDailyBill")), book = w.count(QStringLiteral("STATION.tbNurseLogBook"));
        MessageScript ms;
        ms.yes(QStringLiteral("Are you sure you want to revoke"));
        ms.ok(QStringLiteral("of charge slip ") + slip + QStringLiteral(" revoked."));
        signIn(QStringLiteral("N001"));
        f.cmdOption[1]->click();
        ms.verifyDone();
        // SequenceNumber below 1000 leaves out the seeded rows (1901 and up, and 1990), so only
        // the revoke's own return row is read.
        const db::Recordset r = w.conn().Query(
            QStringLiteral("SELECT Quantity, Amount, ReturnMark, StationID, PackageID, UserID, LocationID, RevenueID, TransDate "
                           "FROM INVENTORY.tbInvStockcard WHERE RefNum = ? AND SequenceNumber < 1000"),
            {slip});
        QCOMPARE(r.RecordCount(), 1);
        const double qty = slip == QLatin1String("S2") ? 2 : 1;
        QCOMPARE(r["Quantity"].toDouble(), -qty);
        // The return's amount is the negative of the original line's amount, such as -120 for S2.
        QCOMPARE(r["Amount"].toDouble(), -w.conn().Query(QStringLiteral("SELECT Amount FROM INVENTORY.tbInvStockcard WHERE RefNum = ? "
                                                                        "AND SequenceNumber > 1000"),
                                                         {slip})["Amount"]
                                              .toDouble());
        QCOMPARE(r["ReturnMark"].text(), QStringLiteral("D"));
        QCOMPARE(r["StationID"].text(), QStringLiteral("NIC"));
        QCOMPARE(r["PackageID"].text(), package);
        QCOMPARE(r["UserID"].text(), QStringLiteral("N001"));
        QCOMPARE(r["TransDate"].toDateTime(), kChargeNow);
        // Only S2 checks the stock level, which must rise by the 2 returned.
        if (slip == QLatin1String("S2"))
            QCOMPARE(w.onHand(), stockBefore + 2);
        const db::Recordset note = w.conn().Query(
            QStringLiteral("SELECT IDNum, RevenueID, ItemID, Amount, Quantity, SupervisorID, RequestNum, Remarks FROM STATION.tbBillAdjustInfo"));
        QCOMPARE(note.RecordCount(), 1);
        QCOMPARE(note["Amount"].toDouble(), r["Amount"].toDouble());
        QCOMPARE(note["Quantity"].toDouble(), -qty);
        QCOMPARE(note["RevenueID"].text(), QStringLiteral("PH"));
        QCOMPARE(note["RequestNum"].text(), slip);
        // The typed reason plus 400 dots is cut to 300 characters.
        QCOMPARE(note["Remarks"].text(), (kReason + QString(400, u'.')).left(300)); // its column's size
        // No supervisor was asked, so the note carries none.
        QCOMPARE(note["SupervisorID"].text(), QString());
        QCOMPARE(w.count(QStringLiteral("BILLING.tbBillDailyBill")), bills);
        QCOMPARE(w.count(QStringLiteral("STATION.tbNurseLogBook")), book);
        // Both tanks stay open, even for S5, the tank item taken from stock.
        QCOMPARE(w.count(QStringLiteral("STATION.tbOpenClosetank WHERE Status = 1")), 2);
        // the list was read again: the return is there, in red
        bool returned = false;
        // The list is read again after the revoke, and column 4 of some row now starts with a
        // minus sign.
        for (int row = 1; row < f.MSHFlexList->Rows(); ++row)
            returned = returned || f.MSHFlexList->TextMatrix(row, 4).startsWith(u'-');
        QVERIFY(returned);
    }

    // Any other line gets the credit line, in the bill and the log book, with the reason, the
    // supervisor (or none though one signed in earlier) and the window's room; no note. A
    // tank line closes its tank by the nurse at the server's clock.
    void creditLine_data()
    {
        QTest::addColumn<QString>("slip");
        QTest::addColumn<bool>("supervisorOn");
        QTest::newRow("service, no supervisor asked") << "S1" << false;
        QTest::newRow("service, supervisor") << "S1" << true;
        QTest::newRow("tank line") << "S4" << false;
    }
    void creditLine()
    {
        QFETCH(QString, slip);
        QFETCH(bool, supervisorOn);
        RevokeWard w;
        frmCharge &f = w.openAt(slip);
        gIsAllowSupervisorCodeForCancellationOfCharges = supervisorOn;
        // A supervisor id left from an earlier sign-in; when no supervisor is asked, it must not
        // end up in the log book.
        gSupervisorId = QStringLiteral("S009"); // an earlier sign-in of the run
        MessageScript ms;
        ms.yes(QStringLiteral("Are you sure you want to revoke"));
        ms.ok(QStringLiteral("of charge slip ") + slip + QStringLiteral(" revoked."));
        signIn(QStringLiteral("N001"), [supervisorOn] {
            if (supervisorOn)
                supervisor(true);
        });
        f.postedCommands().Revoke();
        ms.verifyDone();
        const db::Recordset credit = w.conn().Query(
            QStringLiteral("SELECT Quantity, Amount, StationID, UserID, TransDate FROM BILLING.tbBillDailyBill WHERE RefNum = ? AND Amount < 0"),
            {slip});
        QCOMPARE(credit.RecordCount(), 1);
        QCOMPARE(credit["Quantity"].toDouble(), -1.0);
        // The credit reverses the whole posted amount: 350 for S1, 1500 for S4.
        QCOMPARE(credit["Amount"].toDouble(), slip == QLatin1String("S1") ? -350.0 : -1500.0);
        QCOMPARE(credit["StationID"].text(), QStringLiteral("NIC"));
        QCOMPARE(credit["UserID"].text(), QStringLiteral("N001"));
        const db::Recordset book = w.conn().Query(
            QStringLiteral("SELECT Reason, SupervisorID, RoomID, Amount FROM STATION.tbNurseLogBook WHERE ReferenceNum = ? AND Amount < 0"),
            {slip});
        QCOMPARE(book.RecordCount(), 1);
        // The log book keeps 200 characters of the reason.
        QCOMPARE(book["Reason"].text(), (kReason + QString(400, u'.')).left(200)); // its column's size
        QCOMPARE(book["SupervisorID"].text(), supervisorOn ? QStringLiteral("S001") : QString());
        // The room comes from the window, NICU-01.
        QCOMPARE(book["RoomID"].text(), QStringLiteral("NICU-01"));
        QCOMPARE(w.count(QStringLiteral("STATION.tbBillAdjustInfo")), 0);
        const PostedLine revoked = slip == QLatin1String("S1") ? PostedLine{"NU", "NU01", {}, {}, {}, "S1"} : PostedLine{"OX", "OX002", {}, {}, {}, "S4"};
        // Once revoked, the same line reads as already zero, so a second revoke would be refused.
        QCOMPARE(RevocableCharge(QStringLiteral("126001"), revoked), RevokeOutcome::AlreadyZero);
        const db::Recordset tank = w.conn().Query(
            QStringLiteral("SELECT Status, CloseBy, ClosingTime FROM STATION.tbOpenClosetank WHERE Refnum = 'S4'"));
        // Only the S4 tank is closed, by N001 at kChargeNow; for S1 it stays open.
        if (slip == QLatin1String("S4")) {
            QCOMPARE(tank["Status"].toInt32(), 0);
            QCOMPARE(tank["CloseBy"].text(), QStringLiteral("N001"));
            QCOMPARE(tank["ClosingTime"].toDateTime(), kChargeNow);
        } else {
            QCOMPARE(tank["Status"].toInt32(), 1);
        }
    }

    // Two workstations revoking one line: one writes the credit line, the other is refused
    // with nothing written.
    void twoStationsOneLine()
    {
        RevokeWard w;
        const PostedLine line{"NU", "NU01", "NURSING CARE", "1", "350", "S1"};
        RevokeOutcome outcomes[2];
        QString errors[2];
        std::vector<std::thread> threads;
        // Each thread opens its own connection under its own workstation name and calls the revoke
        // directly.
        for (int i = 0; i < 2; ++i)
            threads.emplace_back([&, i] {
                try {
                    auto c = w.openAnother(QStringLiteral("WS-%1").arg(i));
                    outcomes[i] = RevokePostedCharge(*c, {QStringLiteral("H1"), QStringLiteral("126001"), QStringLiteral("NICU-01"),
                                                          QStringLiteral("NIC"), line, QStringLiteral("N001"), {}, kReason, {}, kChargeNow});
                } catch (const std::exception &e) {
                    errors[i] = QString::fromUtf8(e.what());
                }
            });
        for (auto &t : threads)
            t.join();
        QVERIFY2(errors[0].isEmpty() && errors[1].isEmpty(), qPrintable(errors[0] + errors[1]));
        // Exactly one of the two outcomes is Revoked.
        QCOMPARE(int(outcomes[0] == RevokeOutcome::Revoked) + int(outcomes[1] == RevokeOutcome::Revoked), 1);
        // Only one credit row and one log-book row exist for S1.
        QCOMPARE(w.count(QStringLiteral("BILLING.tbBillDailyBill WHERE RefNum = 'S1' AND Amount < 0")), 1);
        QCOMPARE(w.count(QStringLiteral("STATION.tbNurseLogBook WHERE ReferenceNum = 'S1' AND Amount < 0")), 1);
    }

    // The revoke's own save weighs the signer's right as the rights table holds it, whoever
    // calls it: N002 holds none, and nothing is written.
    void signerWithoutTheRightRevokesNothing()
    {
        RevokeWard w;
        const qint64 before = w.written();
        const PostedLine line{"NU", "NU01", "NURSING CARE", "1", "350", "S1"};
        try {
            // The call is made directly with N002 as the signer, with no window involved; it must
            // throw, and QFAIL marks a return.
            RevokePostedCharge(w.conn(), {QStringLiteral("H1"), QStringLiteral("126001"), QStringLiteral("NICU-01"), QStringLiteral("NIC"),
                                          line, QStringLiteral("N002"), {}, kReason, {}, kChargeNow});
            QFAIL("the revoke went through");
        } catch (const AdmissionChangedSince &e) {
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("N002 does not hold the right for the revoke of 126001 now. "
                                                                 "The revoke was not saved."));
        }
        QCOMPARE(w.written(), before);
    }

    // What another station does while the nurse signs in is read again under the line's lock
    // and the admission's: the revoke is refused in words naming the baby and writes nothing.
    void changedWhileSigningIn_data()
    {
        QTest::addColumn<QString>("slip");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("refusal");
        // Each change runs inside the validation handler, after the confirmation and before the
        // revoke saves.
        QTest::newRow("revoked there") << "S1" << "revoked" << "Can't revoke this charge. The Total Amount is already zero.";
        QTest::newRow("taken by the cash desk") << "S1" << "taken" << "Can't revoke this charge. It is no longer on the patient's bill.";
        QTest::newRow("returned in part there")
            << "S2" << "returned" << "Can't revoke this charge. Part of it was returned or is asked back; return the rest instead.";
        // the pharmacy line's medicine given meanwhile: nothing of it is left to credit
        QTest::newRow("given there") << "S2" << "given"
                                     << "Can't revoke PARACETAMOL DROPS of DELA CRUZ, BABY BOY (126001): 0 of 2 is left to revoke "
                                        "(2 was recorded as given). Nothing was revoked.";
        // Setting the discharge date to the admission date discharges the patient.
        QTest::newRow("discharged there") << "S1" << "UPDATE PATIENT_DATA.tbPatient SET DcrDate = AdmDate WHERE IDNum = '126001'"
                                          << "DELA CRUZ, BABY BOY (126001) was discharged at 12/01/2026 08:00. The revoke was not saved.";
        QTest::newRow("signer's right taken away there")
            << "S1" << "UPDATE STATION.tbNurseUserRights SET EmployeeRights = '|1' WHERE EmployeeID = 'N001'"
            << "Sorry, you don't have access right to revoke charges.";
        QTest::newRow("account closed there") << "S1" << "UPDATE PATIENT_DATA.tbPatient SET BillingDate = AdmDate WHERE IDNum = '126001'"
                                              << "The account of DELA CRUZ, BABY BOY (126001) has already been closed by billing at "
                                                 "12/01/2026 08:00. If you have transactions to make, please notify the Billing staff immediately "
                                                 "for further instructions. The revoke was not saved.";
    }
    void changedWhileSigningIn()
    {
        QFETCH(QString, slip);
        QFETCH(QString, change);
        QFETCH(QString, refusal);
        RevokeWard w;
        frmCharge &f = w.openAt(slip);
        std::unique_ptr<db::Connection> other = w.openAnother(QStringLiteral("WS-OTHER"));
        MessageScript ms;
        ms.yes(QStringLiteral("Are you sure you want to revoke"));
        signIn(QStringLiteral("N001"), [&] {
            if (change == QLatin1String("revoked"))
                server::insertRow(*other, "BILLING.tbBillDailyBill",
                                  {{"IDNum", "126001"}, {"RefNum", "S1"}, {"RevenueID", "NU"}, {"ItemID", "NU01"}, {"Quantity", -1},
                                   {"Amount", -350}, {"TransDate", kChargeNow}, {"StationID", "NIC"}, {"UserID", "N002"}});
            else if (change == QLatin1String("taken")) // the cash desk's own rights, not a workstation's
                testsupport::TestDatabase::executeAsOwner(*other, QStringLiteral("DELETE FROM BILLING.tbBillDailyBill WHERE RefNum = 'S1'"));
            else if (change == QLatin1String("returned"))
                RevokeWard::takeBack(*other, false);
            else if (change == QLatin1String("given"))
                RevokeWard::give(*other, 2);
            else
                testsupport::TestDatabase::executeAsOwner(*other, change);
        });
        ms.ok(refusal);
        f.cmdOption[1]->click();
        ms.verifyDone();
        // None of the four kinds of rows a revoke writes appears.
        QCOMPARE(w.count(QStringLiteral("BILLING.tbBillDailyBill WHERE UserID = 'N001' AND Amount < 0")), 0);
        QCOMPARE(w.count(QStringLiteral("INVENTORY.tbInvStockcard WHERE ReturnMark = 'D'")), 0);
        QCOMPARE(w.count(QStringLiteral("STATION.tbBillAdjustInfo")), 0);
        QCOMPARE(w.count(QStringLiteral("STATION.tbNurseLogBook WHERE Amount < 0")), 0);
    }

    // A failure after the stock return leaves neither the return nor the stock moved; the
    // notice shows and the window keeps its list.
    void failureLeavesNothing()
    {
        RevokeWard w;
        frmCharge &f = w.openAt(QStringLiteral("S2"));
        const QString note = QStringLiteral("STATION.sp_Nurse_Append_tbBillAdjustInfo");
        // The procedure that writes the note is kept and replaced with one that throws. The scope
        // guard puts it back even when a QCOMPARE returns early.
        const db::ProcedureInfo kept = *db::Procedures::find(note);
        db::Procedures::add(note, 8, [](db::Connection &, const QVariantList &) -> db::Recordset {
            throw db::DbError(db::DbError::General, QStringLiteral("The note could not be written."));
        });
        const auto restore = qScopeGuard([&] { db::Procedures::add(kept.name, kept.parameterCount, kept.body); });
        const double stockBefore = w.onHand();
        // The stock rows, the on-hand count and the list's row count are taken before the click,
        // to prove that the return was rolled back.
        const qint64 stockRows = w.count(QStringLiteral("INVENTORY.tbInvStockcard"));
        const int rows = f.MSHFlexList->Rows();
        MessageScript ms;
        ms.yes(QStringLiteral("Are you sure you want to revoke"));
        signIn(QStringLiteral("N001"));
        // The failure shows this notice instead of a success box.
        ms.ok(QStringLiteral("Please notify your IT department."));
        f.cmdOption[1]->click();
        ms.verifyDone();
        QCOMPARE(w.count(QStringLiteral("INVENTORY.tbInvStockcard")), stockRows);
        QCOMPARE(w.onHand(), stockBefore);
        QVERIFY(frmCharge::isLoaded());
        QCOMPARE(f.MSHFlexList->Rows(), rows);
    }

    // The reprint prepares the slip's print rows and shows it marked as a copy with the line's
    // date and poster and the name of whoever reprints; paper as the nurse answers.
    void reprint_data()
    {
        QTest::addColumn<bool>("printing");
        QTest::addColumn<bool>("noPreprinted");
        QTest::addColumn<QString>("answer"); // "" when nothing is asked
        QTest::addColumn<QString>("file");
        // With printing off, nothing is asked or opened.
        QTest::newRow("printing off") << false << false << "" << "";
        // Without preprinted forms, the blank-paper form is used without asking.
        QTest::newRow("no preprinted forms") << true << true << "" << "Charge_Slip_BlankForm.RPT";
        QTest::newRow("blank paper, the default") << true << false << "No" << "Charge_Slip_BlankForm.RPT";
        QTest::newRow("preprinted") << true << false << "Yes" << "Charge_Slip_New.RPT";
    }
    void reprint()
    {
        QFETCH(bool, printing);
        QFETCH(bool, noPreprinted);
        QFETCH(QString, answer);
        QFETCH(QString, file);
        RevokeWard w;
        frmCharge &f = w.openAt(QStringLiteral("S1"));
        gIsPrintChargeSlip = printing;
        gNICUNoPreprinted = noPreprinted;
        QStringList opened, shown;
        QVariantList values;
        // The hooks record which report file was opened, with what values, and how it was shown.
        reportOutput().open = [&](const QString &path, const QVariantList &v) {
            opened << QFileInfo(path).fileName();
            values = v;
        };
        reportOutput().show = [&](bool tree, const QString &caption, bool modal) {
            shown << caption + (tree ? "/tree" : "") + (modal ? "/modal" : "");
        };
        MessageScript ms;
        if (!answer.isEmpty()) {
            ms.answer(answer == QLatin1String("Yes") ? ui::Answer::Yes : ui::Answer::No,
                      QStringLiteral("Reprint Charge Slip! [YES] Preprinted Form [NO] Blank Paper"));
        }
        f.postedCommands().Reprint();
        ms.verifyDone();
        if (file.isEmpty()) {
            QVERIFY(opened.isEmpty());
            return;
        }
        // The paper question's default button is checked only when it was asked.
        if (!answer.isEmpty())
            QCOMPARE(ms.last().defaultButton, 2);
        QCOMPARE(opened, QStringList{file});
        QCOMPARE(shown, QStringList{"Reprint ChargeSlip"});
        // The slip's 16 values: the slip number first, the posting time twice, the user and poster
        // names, and the copy mark last.
        QCOMPARE(values.size(), 16);
        QCOMPARE(values[0].toString(), QStringLiteral("S1"));
        const QString posted = QStringLiteral("12/12/2026 07:30:00 AM");
        QCOMPARE(values[8].toString(), posted);
        QCOMPARE(values[9].toString(), posted);
        QCOMPARE(values[12].toString(), QStringLiteral("MARIA C. SANTOS"));
        QCOMPARE(values[13].toString(), QStringLiteral("(N001) SANTOS, MARIA"));
        QCOMPARE(values[14].toString(), QStringLiteral("SANTOS, MARIA"));
        QCOMPARE(values[15].toString(), QStringLiteral("REPRINTED COPY"));
        // The reprint leaves exactly one print row for S1.
        QCOMPARE(w.count(QStringLiteral("STATION.tbNURChargePrint WHERE RefNum = 'S1'")), 1);
    }
};

NURSERY_TEST(ChargeRevokeTest)
#include "ChargeRevokeTest.moc"
