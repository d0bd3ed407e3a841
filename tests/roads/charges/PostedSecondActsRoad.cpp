#include "billing/charges/entry/frmCharge.h"
#include "billing/engine/ChargeRevokeData.h"
#include "billing/engine/PostedChargesList.h"
#include "chart/frmFinal.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "roads/Road.h"
#include "roads/RowTexts.h"
#include "server/Rows.h"
#include "shell/mdiOrMenu.h"
#include "support/TestRegistry.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

namespace {

const QString kBaby = QStringLiteral("126001");

// Three nursing-care lines of 126001 on slips of their own, posted in the last hour.
void threeLines(db::Connection &c)
{
    const QDateTime now = QDateTime::currentDateTime();
    int minutes = 60;
    for (const char *slip : {"0981", "0982", "0983"}) {
        server::insertRow(c, "BILLING.tbBillDailyBill",
                          {{"IDNum", kBaby}, {"RefNum", slip}, {"RevenueID", "NU"}, {"ItemID", "NU01"}, {"Quantity", 1.0},
                           {"Amount", 350.0}, {"TransDate", now.addSecs(-60 * minutes)}, {"StationID", "NIC"}, {"UserID", "N001"}});
        minutes -= 10;
    }
}

// The credit lines of slips 0981 to 0983, as "slip user".
QStringList credits(db::Connection &c)
{
    return roads::rowTexts(c, QStringLiteral("SELECT RefNum, UserID FROM BILLING.tbBillDailyBill WHERE IDNum = ? "
                                             "AND RefNum IN ('0981', '0982', '0983') AND Amount < 0 ORDER BY RefNum"),
                           {kBaby});
}

// Post Charges opened from the baby's chart by its button; false (test failed) when it is not.
bool openPostCharges(roads::Road &road)
{
    frmFinal *chart = road.openChart(kBaby);
    if (!chart || !roads::Road::click(*chart, QStringLiteral("cmdNextPatient_5")) || !frmCharge::isLoaded())
        return false;
    road.leaves(QStringLiteral("frmCharge")); // a child window of the work area
    return true;
}

} // namespace

// The second act on the post-charges window's list of posted charges, revoked line by line
// (each line is its own credit on the bill): three lines, the second picked by a click, its
// slip reprinted (the viewer opened and closed over the window, which reads its list again),
// then revoked. The question and the sign-in name that line with its amount; the bill gains
// exactly its credit. When another workstation revokes it while the nurse signs in, the revoke
// is refused in words and nothing is written.
class PostedSecondActsRoad : public QObject {
    Q_OBJECT
private slots:
    void revokesTheLinePicked_data()
    {
        QTest::addColumn<bool>("rival");
        QTest::newRow("posted charges") << false;
        QTest::newRow("posted charges, revoked at another station first") << true;
    }
    void revokesTheLinePicked()
    {
        QFETCH(bool, rival);
        roads::Road road(QStringLiteral("N001"), QStringLiteral("nicu"), threeLines);
        QVERIFY(road.started());
        QVERIFY(openPostCharges(road));
        frmCharge &f = frmCharge::instance();
        ui::FlexGrid &list = *f.MSHFlexList;
        const ui::ColumnTable &columns = PostedChargesList::columns();
        const int first = roads::Road::findRow(list, QStringLiteral("0981"));
        QVERIFY(first > 0);
        QCOMPARE(columns.text(list, first + 1, "ChargeSlip").trimmed(), QStringLiteral("0982"));
        roads::Road::clickCell(list, first + 1, columns.col("Description"));

        // its slip reprinted: the viewer comes over the window and is closed again
        QVERIFY(roads::Road::click(f, QStringLiteral("cmdOption_0")));
        QMdiArea &area = *road.main().mdiArea;
        QTRY_VERIFY(area.activeSubWindow() && area.activeSubWindow()->widget() != &f);
        area.activeSubWindow()->close();
        QTRY_VERIFY(area.activeSubWindow() && area.activeSubWindow()->widget() == &f);
        QCOMPARE(columns.text(list, list.Row(), "ChargeSlip").trimmed(), QStringLiteral("0982"));

        const QString amount = columns.text(list, list.Row(), "Amount").trimmed();
        road.boxes().yes(QStringLiteral("Are you sure you want to revoke this line of charge slip 0982?\n    "));
        QString subject;
        road.modals().expect("frmTransaction_UserValidation", [&](QDialog &d) {
            subject = d.findChild<QLabel *>(QStringLiteral("lblSubject"))->text();
            if (rival) {
                // another workstation revokes the same line while the nurse signs in
                std::unique_ptr<db::Connection> other =
                    roads::Road::stationWithNurse(QStringLiteral("WS-OTHER"));
                const std::optional<PostedLine> line = frmCharge::instance().postedList().CurrentLine();
                QVERIFY(line);
                ChargeRevoke revoke{QStringLiteral("H100001"), kBaby, f.txtRoom->text(), QStringLiteral("NIC"), *line,
                                    QStringLiteral("N001"), QString(), QStringLiteral("double entry"), QString(), QDateTime::currentDateTime()};
                QCOMPARE(RevokePostedCharge(*other, revoke), RevokeOutcome::Revoked);
            }
            roads::Road::signIn(QStringLiteral("wrong baby"))(d);
        });
        road.boxes().ok(rival ? QStringLiteral("Can't revoke this charge. The Total Amount is already zero.")
                              : QStringLiteral("of charge slip 0982 revoked."));
        QVERIFY(roads::Road::click(f, QStringLiteral("cmdOption_1")));
        QTRY_COMPARE(road.modals().pending(), 0);
        QCOMPARE(road.boxes().pending(), 0);
        QVERIFY2(subject.contains(QLatin1String("charge slip 0982")) && subject.contains(QStringLiteral("Total: ") + amount),
                 qPrintable(subject + u'|' + amount));
        // one credit only: the rival's (signed by N001, who holds the revoke right) or the nurse's
        QCOMPARE(credits(road.conn()), QStringList{QStringLiteral("0982 N001")});
        // the line picked stays the current one
        QCOMPARE(columns.text(list, list.Row(), "ChargeSlip").trimmed(), QStringLiteral("0982"));
        QVERIFY(!columns.text(list, list.Row(), "Quantity").trimmed().startsWith(u'-'));
        road.verifyClean();
    }
};

NURSERY_TEST(PostedSecondActsRoad)
#include "PostedSecondActsRoad.moc"
