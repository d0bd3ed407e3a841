/*
 * Drives the chart's Discharge/Transfer dialog from start to finish against the ward database.
 * Each slot opens a baby's chart through a Road and scripts the dialogs and message boxes it
 * expects before the click that raises them. It then queries the tables directly to confirm that
 * the room, the transfer-request count and, for orders, the discharge-notice count did not change.
 * The helpers read the baby's room, count its transfer requests and build the "LAST, FIRST (id)"
 * name the refusal messages use.
 */
#include "chart/frmFinal.h"
#include "components/search/CodeSearch.h"
#include "discharge/RoomTransferTab.h"
#include "discharge/frmDischargeMenu.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "roads/PatientSteps.h"
#include "roads/Road.h"
#include "support/TestRegistry.h"

#include <QDialog>
#include <QLineEdit>
#include <QTest>

namespace {

const QString kIsabel = QStringLiteral("126012"); // RAMIREZ, ISABEL in NICU-12
const QString kSure = QStringLiteral("to Room ");

// RoomID is trimmed because the stored value may carry padding; the comparisons expect bare codes
// such as "NICU-12".
QString roomOf(db::Connection &c, const QString &idNum)
{
    return c.Query(QStringLiteral("SELECT RoomID FROM PATIENT_DATA.tbPatient WHERE IDNum = ?"), {idNum})["RoomID"].text().trimmed();
}
// Counting before and after a refused transfer shows whether any request row was written; equal
// counts mean nothing was written.
int transferRows(db::Connection &c, const QString &idNum)
{
    return c.Query(QStringLiteral("SELECT COUNT(*) AS n FROM STATION.tbRoomTransferRequest WHERE IDNum = ?"), {idNum})["n"].toInt32();
}
// Builds the "LAST, FIRST (IDNum)" form the refusal boxes print, joining the admission to its
// master record by HospNum.
QString babyOf(db::Connection &c, const QString &idNum)
{
    const db::Recordset rs = c.Query(QStringLiteral("SELECT M.LastName, M.FirstName FROM PATIENT_DATA.tbPatient P "
                                                    "JOIN PATIENT_DATA.tbMaster M ON M.HospNum = P.HospNum WHERE P.IDNum = ?"),
                                     {idNum});
    // The shape is last name, comma and space, first name, then the IDNum in parentheses.
    return rs["LastName"].text().trimmed() + QStringLiteral(", ") + rs["FirstName"].text().trimmed() + QStringLiteral(" (") + idNum + u')';
}

// The chart's "Discharge/Transfer" dialog on its transfer page; `act` runs in it.
void onTransferPage(roads::Road &road, frmFinal &chart, const std::function<void(frmDischargeMenu &)> &act)
{
    // The expectation is registered before the click below, so the script is in place when the
    // modal dialog opens.
    road.modals().expect("frmDischargeMenu", [&](QDialog &d) {
        auto &f = static_cast<frmDischargeMenu &>(d);
        roads::chooseTransferPage(f);
        act(f);
    });
    // cmdNextPatient_4 is the chart button that opens frmDischargeMenu.
    QVERIFY(roads::Road::click(chart, QStringLiteral("cmdNextPatient_4")));
    // Waits until the scripted dialog has run; a count left at one means the dialog never opened.
    QTRY_COMPARE(road.modals().pending(), 0);
}

} // namespace

// A baby moved to another room goes only into a bed nobody lies in: a room of one baby held by
// another is refused in words naming her, whether she lay there when the nurse typed the room or
// another station moved her in while the nurse signed in; nothing is written then. The room list
// shows who lies in each room. A transfer or an order that pending requests hold back names them.
class RoomTransferRoad : public QObject {
    Q_OBJECT
private slots:
    void occupiedRoomIsRefused()
    {
        roads::Road road;
        QVERIFY(road.started());
        db::Connection &c = road.conn();
        frmFinal *chart = road.openChart(kIsabel);
        QVERIFY(chart);
        const QString occupant = babyOf(c, QStringLiteral("126013"));
        const int before = transferRows(c, kIsabel);
        QString listed, free;
        onTransferPage(road, *chart, [&](frmDischargeMenu &f) {
            // the room list: Enter on an empty box
            road.modals().expect("components::frmCodeSearch", [&](QDialog &d) {
                auto &list = static_cast<components::frmCodeSearch &>(d);
                ui::FlexGrid &g = *list.grdList;
                // Row 0 holds the headings, so each room must be found on a data row, numbered 1
                // or more.
                const int iso = roads::Road::findRow(g, QStringLiteral("NICU-ISO1"));
                const int bed = roads::Road::findRow(g, QStringLiteral("NICU-16"));
                QVERIFY(iso > 0 && bed > 0);
                // The occupant is read from the last column, whose heading is checked on the next
                // line.
                const int col = g.Cols() - 1;
                QCOMPARE(g.TextMatrix(0, col), QStringLiteral("Occupant"));
                listed = g.TextMatrix(iso, col);
                free = g.TextMatrix(bed, col);
                // Escape leaves the list without choosing, so txtNewRoom stays empty for the
                // typing below.
                QTest::keyClick(&g, Qt::Key_Escape);
            });
            f.transfer->txtNewRoom->setFocus();
            QTest::keyClick(f.transfer->txtNewRoom, Qt::Key_Return);
            // A count of zero proves that Enter on the empty box opened the room list.
            QCOMPARE(road.modals().pending(), 0);

            // The box is scripted before the click; its text must match, including the final
            // period.
            road.boxes().ok(QStringLiteral("NICU-ISO1 is occupied by ") + occupant + u'.');
            // The room is typed in lower case, while the expected message names it in capitals.
            QVERIFY(roads::Road::type(f, QStringLiteral("txtNewRoom"), QStringLiteral("nicu-iso1")));
            QVERIFY(roads::Road::click(f, QStringLiteral("cmdTransfer_0")));
            QCOMPARE(road.boxes().pending(), 0);
            // A refused room must leave the dialog open so the nurse can choose another.
            QVERIFY2(f.isVisible(), "the refused room closed the dialog");
            QVERIFY(roads::Road::click(f, QStringLiteral("cmdTransfer_1")));
        });
        QCOMPARE(listed, occupant);
        // A bed nobody lies in shows an empty occupant cell, not a placeholder.
        QCOMPARE(free, QString());
        // Both babies stay where they were, and no request row is added.
        QCOMPARE(roomOf(c, kIsabel), QStringLiteral("NICU-12"));
        QCOMPARE(roomOf(c, QStringLiteral("126013")), QStringLiteral("NICU-ISO1"));
        QCOMPARE(transferRows(c, kIsabel), before);
        road.verifyClean();
    }

    // The room was free when the nurse typed it; another station moved a baby in while she
    // signed in: the transfer refuses under the room's lock and names her.
    void roomTakenMeanwhileIsRefused()
    {
        roads::Road road;
        QVERIFY(road.started());
        db::Connection &c = road.conn();
        frmFinal *chart = road.openChart(kIsabel);
        QVERIFY(chart);
        // The refusal names Isabel as the chart shows her and names Lucas as babyOf builds him.
        const QString name = chart->txtPatient->text().trimmed(), lucas = babyOf(c, QStringLiteral("126015"));
        const int before = transferRows(c, kIsabel);
        onTransferPage(road, *chart, [&](frmDischargeMenu &f) {
            QVERIFY(roads::Road::type(f, QStringLiteral("txtNewRoom"), QStringLiteral("nicu-16")));
            road.boxes().yes(QStringLiteral("Are you sure you want to transfer RAMIREZ, ISABEL CORTEZ (126012) to Room NICU-16?"));
            // The second station moves 126015 into NICU-16 while the sign-in is open, after the
            // confirmation was answered and before this transfer is written.
            road.modals().expect("frmTransaction_UserValidation", [&](QDialog &signIn) {
                std::unique_ptr<db::Connection> other =
                    roads::Road::stationWithNurse(QStringLiteral("WS-OTHER"));
                // The server's clock gives the time of the rival transfer.
                const QDateTime now = other->Query(QStringLiteral("SELECT GETDATE() AS Now"))["Now"].toDateTime();
                other->Call(QStringLiteral("PATIENT_DATA.sp_Adm_RoomTransfer"), {QStringLiteral("126015"), QStringLiteral("NICU-16"), now,
                                                                                 QStringLiteral("N002"), QStringLiteral("2500"),
                                                                                 QStringLiteral("1"), QStringLiteral("NIC")});
                // Signing in only after the rival move makes the transfer meet the room already
                // taken.
                roads::Road::signIn()(signIn);
            });
            // The refusal names the baby not moved, then the room and its new occupant.
            road.boxes().ok(name + QStringLiteral(" (") + kIsabel + QStringLiteral(") was not transferred: NICU-16 is occupied by ") + lucas
                            + u'.');
            QVERIFY(roads::Road::click(f, QStringLiteral("cmdTransfer_0")));
            QCOMPARE(road.boxes().pending(), 0);
            QVERIFY(roads::Road::click(f, QStringLiteral("cmdTransfer_1")));
        });
        QCOMPARE(roomOf(c, kIsabel), QStringLiteral("NICU-12"));
        QCOMPARE(roomOf(c, QStringLiteral("126015")), QStringLiteral("NICU-16"));
        QCOMPARE(transferRows(c, kIsabel), before);
        road.verifyClean();
    }

    // Baby DELA CRUZ's requests still wait for the laboratory and the pharmacy: the transfer and
    // the discharge order are refused, each naming every one of them.
    void pendingRequestsAreNamed_data()
    {
        // The row flag selects the path: false tries the room transfer and true sends the
        // discharge order.
        QTest::addColumn<bool>("order");
        QTest::newRow("room transfer") << false;
        QTest::newRow("discharge order") << true;
    }
    void pendingRequestsAreNamed()
    {
        QFETCH(bool, order);
        const QString baby = QStringLiteral("126001");
        roads::Road road;
        QVERIFY(road.started());
        db::Connection &c = road.conn();
        QStringList pending;
        // The expected lines come from the same stored procedure the refusal lists, written as
        // "RequestNum  Department  ItemDescription" with two spaces between the parts.
        for (db::Recordset rs = c.Call(QStringLiteral("STATION.List_PendingRequest"), {baby}); !rs.IsEOF(); rs.MoveNext())
            pending << rs["RequestNum"].text().trimmed() + QStringLiteral("  ") + rs["Department"].text().trimmed() + QStringLiteral("  ")
                           + rs["ItemDescription"].text().trimmed();
        // At least two requests are needed, so the check proves every request is named, not only
        // the first.
        QVERIFY(pending.size() >= 2);
        frmFinal *chart = road.openChart(baby);
        QVERIFY(chart);
        const int before = transferRows(c, baby);
        const QString noticeSql = QStringLiteral("SELECT COUNT(*) AS n FROM STATION.tbNurseDischargeNotice WHERE IDNum = ?");
        // The notice count is taken before the attempt; a refused order must not add a notice.
        const int notices = c.Query(noticeSql, {baby})["n"].toInt32();
        const QString lead = order ? QStringLiteral("You can't send discharge order at this time. There are still pending requests.")
                                   : QStringLiteral("Patient can't be transferred at this time. There are still pending requests.");
        // The box is scripted on its leading sentence; its full text is read back after it was
        // answered.
        road.boxes().ok(lead);
        if (order) {
            // cmdNextPatient_6 sends the discharge order straight from the chart, with no dialog
            // in between.
            QVERIFY(roads::Road::click(*chart, QStringLiteral("cmdNextPatient_6")));
        } else {
            onTransferPage(road, *chart, [&](frmDischargeMenu &f) {
                QVERIFY(roads::Road::type(f, QStringLiteral("txtNewRoom"), QStringLiteral("nicu-16")));
                QVERIFY(roads::Road::click(f, QStringLiteral("cmdTransfer_0")));
                QVERIFY(roads::Road::click(f, QStringLiteral("cmdTransfer_1")));
            });
        }
        QCOMPARE(road.boxes().pending(), 0);
        // The last box answered is the refusal, holding the heading and every pending line.
        const QString told = road.boxes().boxes().back().text;
        QVERIFY2(told.contains(QStringLiteral("Pending request(s) for DELA CRUZ, BABY BOY MENDOZA (126001):")), qPrintable(told));
        for (const QString &line : pending)
            QVERIFY2(told.contains(line), qPrintable(told));
        // The baby stays in NICU-01 on both paths.
        QCOMPARE(roomOf(c, baby), QStringLiteral("NICU-01"));
        QCOMPARE(transferRows(c, baby), before);
        QCOMPARE(c.Query(noticeSql, {baby})["n"].toInt32(), notices);
        road.verifyClean();
    }
};

NURSERY_TEST(RoomTransferRoad)
#include "RoomTransferRoad.moc"
