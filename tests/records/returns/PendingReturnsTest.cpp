/*
 * Tests the window that lists an admission's return requests to the pharmacy, and its Revoke
 * button. PendingDatabase seeds three requests for admission 126001 on two slips and sets the
 * station and the global current user that the revoke checks. openPending opens the window for an
 * admission; the tests then pick a row, arm a validation answer and a MessageScript, and click
 * Revoke. Outcomes are read back from the requests' RecordStatus and from the station log rows. A
 * refused or cancelled revoke leaves both unchanged; a successful one marks each matching request
 * 'R', writes one log row and reloads the grid.
 */
#include "foundation/state/Session.h"
#include "foundation/state/answers/SignInAnswers.h"
#include "foundation/users/frmTransaction_UserValidation.h"
#include "components/CurrentUser.h"
#include "foundation/state/Components.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "records/returns/frmPendingReturnedItems.h"
#include "server/Rows.h"
#include "support/Fixtures.h"
#include "support/MessageScript.h"
#include "support/Modal.h"
#include "support/ValidateAs.h"
#include "support/SharedDatabase.h"
#include "support/TestRegistry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

using server::insertRow;
using testsupport::MessageScript;

namespace {

// Return requests of admission 126001: a pending one, one the pharmacy took back, and a
// pending one of another memo whose status is an empty text; `twin` repeats the first line.
class PendingDatabase : public testsupport::SharedDatabase {
public:
    // `twin` adds a second, identical request for syringe 20007, so a single revoke has to mark
    // both rows.
    explicit PendingDatabase(bool twin = false)
    {
        db::Connection &c = conn();
        // This station code appears as StationID "NIC" in the log rows.
        gStationCode = QStringLiteral("NIC");
        // N002 signs in with password "nurse"; the validation helpers below use the same pair.
        fixtures::addNurse(c, QStringLiteral("N002"), QStringLiteral("nurse"), QStringLiteral("|1"));
        fixtures::addAdmission(c);
        // the revoke's gate checks the logged-in nurse's right for returns
        m_nurse.EmployeeCode = QStringLiteral("N002");
        // gCurrentUser points at a member of this fixture, so the destructor clears it.
        gCurrentUser = &m_nurse;
        for (const auto &[id, name] : {std::pair{"20007", "SYRINGE 10CC"}, std::pair{"20024", "GAUZE PADS 4X4"},
                                       std::pair{"20015", "SUCTION CATHETER FR6"}})
            insertRow(c, "INVENTORY.tbInvMaster", {{"ItemID", id}, {"ItemName", name}, {"ItemClass", "21"}});
        // Requests are stamped one minute apart from this time, in list order, which is the order
        // the grid shows: syringe, gauze, catheter.
        const QDateTime at(QDate(2026, 12, 10), QTime(9, 0));
        struct Request {
            const char *slip, *item, *memo;
            QVariant status;
            int minutes;
        };
        // The NULL status and the empty-text status are both revocable, while "P" lists as
        // PROCESSED.
        std::vector<Request> requests = {{"S0510", "20007", "CM0002", QVariant(), 0},
                                         {"S0510", "20024", "CM0002", QStringLiteral("P"), 1},
                                         {"S0511", "20015", "CM0003", QStringLiteral(""), 2}};
        if (twin)
            requests.push_back({"S0510", "20007", "CM0002", QVariant(), 0});
        // Each request is for quantity 2 at 28.00, the figures the confirmation text repeats.
        for (const Request &r : requests)
            insertRow(c, "INVENTORY.TBPHARMACOMMUNICATION",
                      {{"IDNum", "126001"}, {"ItemID", r.item}, {"ChargeSlip", r.slip}, {"CreditMemo", r.memo}, {"RecordStatus", r.status},
                       {"Quantity", 2}, {"Amount", 28.0}, {"TransDate", at.addSecs(60 * r.minutes)}});
    }
    ~PendingDatabase() { gCurrentUser = nullptr; }
    // Reads the status of the first request row for `item`. NULL reads as "<null>" so it stays
    // distinct from the empty text.
    QString status(const char *item)
    {
        const db::Recordset rs = conn().Query(QStringLiteral("SELECT RecordStatus FROM INVENTORY.TBPHARMACOMMUNICATION WHERE ItemID = ?"),
                                              {QLatin1String(item)});
        return rs["RecordStatus"].isNull() ? QStringLiteral("<null>") : rs["RecordStatus"].text();
    }
    // Gives one string per log row, as Remarks|UserID|StationID|Idnum.
    QStringList logs()
    {
        QStringList out;
        const db::Recordset rs = conn().Query(QStringLiteral("SELECT Remarks, UserID, StationID, Idnum FROM STATION.tbStationLogs"));
        for (const QVariantList &r : rs.rows())
            out << QStringList{r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString()}.join(u'|');
        return out;
    }

private:
    components::clsCurrentuser m_nurse;
};

std::unique_ptr<frmPendingReturnedItems> openPending(const QString &idNum = QStringLiteral(" 126001"))
{
    auto f = std::make_unique<frmPendingReturnedItems>();
    f->setIdNum(idNum);
    f->setPName(QStringLiteral(" DELA CRUZ, BABY BOY"));
    f->show();
    return f;
}

// Accepts the cancellation-mode validation as N002 with `reason`.
void validateWithReason(const QString &reason)
{
    testsupport::validateWithReason(QStringLiteral("N002"), QStringLiteral("nurse"), reason);
}

// The opening of the revoke confirmation. The full text, traced in
// revokeWithoutAClickTakesTheLastRow, goes on with the memo, the slip, one line per item and the
// total.
const QString kQuestion = QStringLiteral("Are you sure you want to revoke the return request of credit memo ");

QString cell(const frmPendingReturnedItems &f, int row, const char *key)
{
    return frmPendingReturnedItems::columns().text(*f.grdPending, row, key);
}

} // namespace

class PendingReturnsTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { ui::unloadAll(); }

    void listsTheRequestsRedWhenNoLongerPending()
    {
        PendingDatabase t;
        // Spaces inside the number are dropped too, not only those around it.
        auto f = openPending(QStringLiteral(" 126 001 "));
        QCOMPARE(f->windowTitle(), QStringLiteral("Pending Requests for Returned Items"));
        QCOMPARE(f->lblPatInfo[9]->text(), QStringLiteral("126001"));
        QCOMPARE(f->lblPatInfo[2]->text(), QStringLiteral(" DELA CRUZ, BABY BOY"));
        // The header plus the three requests.
        QCOMPARE(f->grdPending->Rows(), 4);
        QCOMPARE(cell(*f, 1, "Description"), QStringLiteral("SYRINGE 10CC"));
        QCOMPARE(cell(*f, 2, "Status"), QStringLiteral("PROCESSED"));
        QCOMPARE(cell(*f, 3, "Status"), QStringLiteral("PENDING"));
        // Column 4, the status, shows black for a pending row and red once the request is
        // processed.
        QCOMPARE(f->grdPending->CellForeColor(1, 4), ui::RGB(0, 0, 0));
        QCOMPARE(f->grdPending->CellForeColor(2, 4), ui::RGB(255, 0, 0));
        // After loading, the last row is current; revokeWithoutAClickTakesTheLastRow depends on
        // this.
        QCOMPARE(f->grdPending->Row(), 3);
    }

    void nothingToRevoke_data()
    {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("box");
        // An admission with no requests has only a blank row 1 to pick.
        QTest::newRow("an empty list") << "126013" << 1 << "Please select item to revoke.";
        QTest::newRow("a processed request") << "126001" << 2 << "Sorry, you can't revoke this item. It's no longer pending.";
        // its memo stands on the stock card: given back at once, never waiting for the store
        QTest::newRow("a direct return's request row") << "126001" << 3 << "Sorry, you can't revoke this item. It's no longer pending.";
    }
    void nothingToRevoke()
    {
        QFETCH(QString, idNum);
        QFETCH(int, row);
        QFETCH(QString, box);
        PendingDatabase t;
        const bool direct = row == 3;
        // A credit-memo return line on the stock card, for the catheter's slip and memo, makes its
        // request list as PROCESSED even though its own status is an empty text.
        if (direct)
            insertRow(t.conn(), "INVENTORY.tbInvStockcard",
                      {{"IdNum", "126001"}, {"ItemID", "20015"}, {"RefNum", "S0511"}, {"CreditMemoNum", "CM0003"}, {"Quantity", -2},
                       {"Amount", -28.0}, {"ReturnMark", "C"}});
        auto f = openPending(idNum);
        if (direct)
            QCOMPARE(cell(*f, 3, "Status"), QStringLiteral("PROCESSED"));
        f->grdPending->setRow(row);
        MessageScript script;
        script.ok(box);
        f->cmdRevoke->click();
        script.verifyDone();
        QCOMPARE(script.last().title, QStringLiteral("Notification"));
        // Nothing changes: the gauze keeps "P", the catheter keeps its empty status, and no log
        // row is written.
        QCOMPARE(t.status("20024"), QStringLiteral("P"));
        QCOMPARE(t.status("20015"), QString());
        QVERIFY(t.logs().isEmpty());
    }

    void revokeWithoutAClickTakesTheLastRow()
    {
        PendingDatabase t;
        auto f = openPending();
        // the window compares the status in any capitals
        f->grdPending->setTextMatrix(3, frmPendingReturnedItems::columns().col("Status"), QStringLiteral("Pending"));
        // Validation answers are armed before the click that raises the validation.
        validateWithReason(QStringLiteral("WRONG ITEM"));
        MessageScript script;
        // The confirmation names the memo and the slip, then gives one line per item with quantity
        // and amount, then the total.
        script.yes(kQuestion + QStringLiteral("CM0003, ref. no. S0511?\n    20015 SUCTION CATHETER FR6, quantity 2   28.00\nTotal: 28.00"))
            .ok(QStringLiteral("You have successfully revoked SUCTION CATHETER FR6."));
        f->cmdRevoke->click();
        script.verifyDone();
        QCOMPARE(t.status("20015"), QStringLiteral("R"));
        // Only the catheter's row changes; the syringe of the same admission stays NULL.
        QCOMPARE(t.status("20007"), QStringLiteral("<null>"));
        // The log remark joins slip, item, memo and reason with colons.
        QCOMPARE(t.logs(), QStringList{"REVOKED POST RETURN REQUEST:S0511:20015:CM0003:WRONG ITEM|N002|NIC|126001"});
        QCOMPARE(cell(*f, 3, "Status"), QStringLiteral("REVOKED")); // reloaded
    }

    void twinLinesGoTogetherWithOneLogRow()
    {
        PendingDatabase t(true);
        auto f = openPending();
        f->grdPending->setRow(1);
        // An empty reason is accepted and leaves the log remark ending in a colon.
        validateWithReason(QString());
        MessageScript script;
        script.yes(kQuestion).ok(QStringLiteral("You have successfully revoked SYRINGE 10CC."));
        f->cmdRevoke->click();
        script.verifyDone();
        // Both twin rows turn 'R', yet the log gets only one row.
        QCOMPARE(t.conn().Query(QStringLiteral("SELECT COUNT(*) FROM INVENTORY.TBPHARMACOMMUNICATION WHERE ItemID = '20007' "
                                               "AND RecordStatus = 'R'"))[0].toInt32(),
                 2);
        QCOMPARE(t.logs(), QStringList{"REVOKED POST RETURN REQUEST:S0510:20007:CM0002:|N002|NIC|126001"});
    }

    void cancelledValidationWritesNothing()
    {
        PendingDatabase t;
        auto f = openPending();
        f->grdPending->setRow(1);
        // Validating with no user cancels the validation, after which the window says that nothing
        // will be revoked.
        testsupport::validateAs(QString());
        MessageScript script;
        script.yes(kQuestion).no(QStringLiteral("Selected item will not be revoked!"));
        f->cmdRevoke->click();
        script.verifyDone();
        QCOMPARE(t.status("20007"), QStringLiteral("<null>"));
        QVERIFY(t.logs().isEmpty());
    }

    void requestProcessedSinceLoadingIsRefused()
    {
        PendingDatabase t;
        auto f = openPending();
        // A second connection marks the syringe request processed after the window has loaded, so
        // the grid still shows it pending when Revoke is clicked.
        auto pharmacy = t.openAnother(QStringLiteral("PHARMACY"));
        pharmacy->Execute(QStringLiteral("UPDATE INVENTORY.TBPHARMACOMMUNICATION SET RecordStatus = 'P' WHERE ItemID = '20007'"));
        f->grdPending->setRow(1);
        validateWithReason(QStringLiteral("LATE"));
        MessageScript script;
        // The status is checked again after confirmation: the revoke is refused and the grid
        // reloads to show PROCESSED.
        script.yes(kQuestion).ok(QStringLiteral("Sorry, you can't revoke this item. It's no longer pending."));
        f->cmdRevoke->click();
        script.verifyDone();
        QCOMPARE(t.status("20007"), QStringLiteral("P"));
        QVERIFY(t.logs().isEmpty());
        QCOMPARE(cell(*f, 1, "Status"), QStringLiteral("PROCESSED"));
    }

    void logRowThatFailsLeavesTheRequestPending()
    {
        PendingDatabase t;
        auto f = openPending();
        // Renaming the log table as its owner makes writing the log row fail.
        testsupport::TestDatabase::executeAsOwner(t.conn(), QStringLiteral("ALTER TABLE STATION.tbStationLogs RENAME TO tbStationLogsGone"));
        f->grdPending->setRow(1);
        validateWithReason(QStringLiteral("WRONG ITEM"));
        MessageScript script;
        script.yes(kQuestion).ok(QStringLiteral("Please notify your IT department."));
        f->cmdRevoke->click();
        script.verifyDone();
        // The status stays NULL, so the status change does not survive a failed log write; the
        // user is told to notify IT instead.
        QCOMPARE(t.status("20007"), QStringLiteral("<null>"));
    }
};

NURSERY_TEST(PendingReturnsTest)
#include "PendingReturnsTest.moc"
