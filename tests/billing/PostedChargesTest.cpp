#include "billing/ChargeFixture.h"
#include "billing/engine/ChargeRevokeData.h"
#include "billing/engine/PostedChargesList.h"
#include "platform/db/Field.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "support/MessageScript.h"
#include "support/TestRegistry.h"
#include "support/ValidateAs.h"

#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

using billingtest::ChargeWard;
using billingtest::kChargeNow;
using testsupport::MessageScript;

namespace {

constexpr ui::OleColor kRed = 0xFF;
constexpr ui::OleColor kGreen = 0x80FF80;

// Posted lines of 126001 at NIC, oldest first: a service, its return, an open tank, a
// closed tank, a tank posted by AUTO, a tank line of quantity 0, a tank line without a tank
// row, a PSI oxygen line; and a line of another station that the list leaves out.
class PostedWard : public ChargeWard {
public:
    PostedWard()
    {
        fixtures::addAdmission(conn()); // 126001: closing a tank takes her admission
        server::insertRow(conn(), "BUILD_FILE.tbCoOtherRevenue", {{"OtherRevenueID", "NU01"}, {"OtherRevenue", "NURSING CARE"}});
        line("0990", "NU", "NU01", 1, 350, 10);
        line("0991", "NU", "NU01", -1, -350, 9);
        line("0992", "OX", "OX002", 1, 1500, 8);
        line("0993", "OX", "OX002", 1, 1500, 7);
        line("0994", "OX", "OX002", 1, 0, 6, "AUTO");
        line("0995", "OX", "OX002", 0, 0, 5);
        line("0996", "OX", "OX002", 1, 1500, 4);
        line("0997", "OX", "OX001", 40, 241.5, 3);
        line("0998", "NU", "NU01", 1, 350, 2, "N001", "ER");
        tank("0992", 1);
        tank("0993", 0);
        tank("0994", 1);
        tank("0995", 1);
    }
    void line(const char *slip, const char *dept, const char *item, double qty, double amount, int hoursAgo,
              const char *user = "N001", const char *station = "NIC")
    {
        server::insertRow(conn(), "BILLING.tbBillDailyBill",
                          {{"IDNum", "126001"}, {"RefNum", slip}, {"RevenueID", dept}, {"ItemID", item}, {"Quantity", qty},
                           {"Amount", amount}, {"TransDate", kChargeNow.addSecs(-3600 * hoursAgo)}, {"StationID", station}, {"UserID", user}});
    }
    void tank(const char *slip, int status)
    {
        server::insertRow(conn(), "STATION.tbOpenClosetank",
                          {{"StationID", "NIC"}, {"IDNum", "126001"}, {"ItemID", "OX002"}, {"Refnum", slip}, {"Status", status},
                           {"openingtime", kChargeNow.addDays(-1)}});
    }
    QVariantList tankRow(const char *slip)
    {
        const db::Recordset rs = conn().Query(
            QStringLiteral("SELECT Status, CloseBy, ClosingTime FROM STATION.tbOpenClosetank WHERE IDNum = '126001' AND Refnum = ?"), {slip});
        return {rs["Status"].toInt32(), rs["CloseBy"].text(), rs["ClosingTime"].isNull() ? QDateTime() : rs["ClosingTime"].toDateTime()};
    }
};

int rowOf(const frmCharge &f, const char *slip)
{
    const int col = PostedChargesList::columns().col("ChargeSlip");
    for (int r = 1; r < f.MSHFlexList->Rows(); ++r)
        if (f.MSHFlexList->TextMatrix(r, col) == QLatin1String(slip))
            return r;
    return -1;
}

void click(frmCharge &f, const char *slip)
{
    f.MSHFlexList->setRow(rowOf(f, slip));
    f.postedList().Click();
}

} // namespace

class PostedChargesListTest : public QObject {
    Q_OBJECT
private slots:
    // An admission without charges: the message over a disabled list of one empty line; the
    // buttons stay as they were.
    void noCharges()
    {
        ChargeWard w;
        frmCharge &f = w.open(QStringLiteral("126009"));
        f.cmdOption[1]->setEnabled(true);
        f.LoadPostedCharges();
        QVERIFY(!f.txtMessage->isHidden());
        QVERIFY(!f.MSHFlexList->isEnabled());
        QCOMPARE(f.MSHFlexList->Rows(), 2);
        QCOMPARE(f.MSHFlexList->TextMatrix(1, 1), QString());
        QVERIFY(f.cmdOption[1]->isEnabled());
    }

    // The lines in the procedure's order with their widths and every amount to the centavo; a
    // returned line red in every column; tanks green while open, red once closed; AUTO lines,
    // lines of quantity 0 and lines without a tank row keep their colours.
    void lines()
    {
        PostedWard w;
        w.hospital("IsShowAmount", 0);
        frmCharge &f = w.open();
        f.LoadPostedCharges();
        const ui::FlexGrid &g = *f.MSHFlexList;
        QVERIFY(f.txtMessage->isHidden() && g.isEnabled());
        QCOMPARE(g.Rows(), 9);
        QCOMPARE(g.Cols(), 13);
        QCOMPARE(rowOf(f, "0990"), 1);
        QCOMPARE(rowOf(f, "0998"), -1);
        QCOMPARE(g.TextMatrix(1, 3), QStringLiteral("NURSING CARE"));
        QCOMPARE(g.TextMatrix(1, 8), QStringLiteral("N001"));
        QCOMPARE(g.TextMatrix(1, 10), QStringLiteral("SANTOS, MARIA"));
        const int amount = PostedChargesList::columns().col("Amount");
        for (const auto &[slip, shown] : {std::pair{"0990", "350.00"}, std::pair{"0991", "-350.00"}, std::pair{"0994", "0.00"},
                                          std::pair{"0997", "241.50"}})
            QCOMPARE(g.TextMatrix(rowOf(f, slip), amount), QLatin1String(shown));
        const QList<int> widths{1, 781, 901, 5858, 585, 0, 1722, 2400};
        for (int c = 0; c < widths.size(); ++c)
            QCOMPARE(g.ColWidth(c), widths[c]);
        QCOMPARE(g.Row(), g.Rows() - 1);

        const auto colours = [&](const char *slip) {
            const int r = rowOf(f, slip);
            return std::pair(g.CellForeColor(r, 6), g.CellBackColor(r, 6));
        };
        const ui::OleColor text = g.CellForeColor(1, 6), back = g.CellBackColor(1, 6);
        QCOMPARE(colours("0991"), std::pair(kRed, back));
        QCOMPARE(g.CellForeColor(rowOf(f, "0991"), 0), kRed);
        QCOMPARE(colours("0992"), std::pair(text, kGreen));
        QCOMPARE(g.CellBackColor(rowOf(f, "0992"), 12), kGreen);
        QCOMPARE(colours("0993"), std::pair(text, kRed));
        for (const char *kept : {"0994", "0995", "0996", "0997"})
            QCOMPARE(colours(kept), std::pair(text, back));
    }

    // Without tank tracking no line is painted.
    void noPaintingWithoutTanks()
    {
        PostedWard w;
        w.hospital("isallowopenclosetank", 0);
        frmCharge &f = w.open();
        f.LoadPostedCharges();
        QCOMPARE(f.MSHFlexList->CellBackColor(rowOf(f, "0992"), 1), f.MSHFlexList->CellBackColor(1, 1));
    }

    // The buttons a click on a line sets.
    void buttons_data()
    {
        QTest::addColumn<QString>("slip");
        QTest::addColumn<bool>("tanks");
        QTest::addColumn<bool>("printSlips");
        QTest::addColumn<bool>("closeTank");
        QTest::newRow("tank line") << "0992" << true << true << true;
        QTest::newRow("tank line, closed tank") << "0993" << true << true << true;
        QTest::newRow("tank line by AUTO") << "0994" << true << true << false;
        QTest::newRow("PSI oxygen line") << "0997" << true << false << false;
        QTest::newRow("service line") << "0990" << true << true << false;
        QTest::newRow("tank line, tracking off") << "0992" << false << true << false;
    }
    void buttons()
    {
        QFETCH(QString, slip);
        QFETCH(bool, tanks);
        QFETCH(bool, printSlips);
        QFETCH(bool, closeTank);
        PostedWard w;
        w.hospital("isallowopenclosetank", tanks ? 1 : 0);
        w.hospital("IsPrintChargeSlip", printSlips ? 1 : 0);
        frmCharge &f = w.open();
        f.LoadPostedCharges();
        f.cmdCloseTank->setEnabled(!closeTank);
        click(f, slip.toLatin1().constData());
        QCOMPARE(f.cmdCloseTank->isEnabled(), closeTank);
        QCOMPARE(f.cmdOption[0]->isEnabled(), printSlips);
        QVERIFY(f.cmdOption[1]->isEnabled() && !f.cmdOption[1]->isHidden());
    }

    // The list is reloaded whenever the window becomes active again (after every dialog),
    // also when that activation comes with the nurse's click: the line she clicked stays the
    // line "Reprint" and "Revoke" act on, not the last line.
    void clickedLineSurvivesAReload()
    {
        PostedWard w;
        frmCharge &f = w.open();
        f.LoadPostedCharges();
        ui::FlexGrid &g = *f.MSHFlexList;
        const int row = rowOf(f, "0992");
        QVERIFY(row > 0 && row < g.Rows() - 1);
        QTableView *view = g.view();
        const QModelIndex index = view->model()->index(row - 1, 2);
        view->scrollTo(index);
        const QPoint at = view->visualRect(index).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        f.LoadPostedCharges();
        QVERIFY(f.cmdOption[1]->isEnabled());
        QCOMPARE(g.Row(), row);
        QCOMPARE(f.postedList().CurrentLine()->slip, QStringLiteral("0992"));
    }

    // After a save or revoke only that slip is read again: its lines stand where a whole load
    // puts them (a tie in time goes by slip), with the same texts and colours, the line picked
    // stays picked, and a slip another station posted meanwhile waits for the next whole load.
    void slipReadAgain()
    {
        PostedWard w;
        frmCharge &f = w.open();
        f.LoadPostedCharges();
        ui::FlexGrid &g = *f.MSHFlexList;
        QTableView *view = g.view();
        const QModelIndex picked = view->model()->index(rowOf(f, "0996") - 1, 2);
        view->scrollTo(picked);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(picked).center());
        w.line("0980", "NU", "NU01", 1, 350, 1);              // another station's slip
        w.line("0992", "OX", "OX002", -1, -1500, 0);          // the open tank revoked...
        w.conn().Execute(QStringLiteral("UPDATE STATION.tbOpenClosetank SET Status = 0 WHERE Refnum = '0992'"));
        w.line("0999", "NU", "NU01", 2, 700, 5);              // ...and a slip posted as old as 0995
        const auto shown = [&g] {
            QStringList rows;
            for (int r = 1; r < g.Rows(); ++r) {
                QStringList cells;
                for (int c = 0; c < g.Cols(); ++c)
                    cells << g.TextMatrix(r, c) << QString::number(g.CellForeColor(r, c)) << QString::number(g.CellBackColor(r, c));
                rows << cells.join(u'|');
            }
            return rows;
        };
        f.postedList().LoadSlip(QStringLiteral("0999"));
        f.postedList().LoadSlip(QStringLiteral("0992"));
        const QStringList again = shown();
        QVERIFY(g.isEnabled());
        QCOMPARE(f.postedList().CurrentLine()->slip, QStringLiteral("0996"));
        f.LoadPostedCharges();
        QStringList whole = shown();
        QCOMPARE(whole.removeIf([](const QString &row) { return row.contains(QLatin1String("|0980|")); }), 1);
        QCOMPARE(again, whole);
        QCOMPARE(g.CellBackColor(rowOf(f, "0992"), 1), kRed);
        QCOMPARE(rowOf(f, "0999"), rowOf(f, "0995") + 1);
    }

    // "Close Tank" asks, has the nurse sign in, and closes only a tank still open, in one
    // transaction with the station's piped oxygen step, at the server's clock.
    void closeTank_data()
    {
        QTest::addColumn<QString>("slip");
        QTest::addColumn<QString>("question"); // "", "Yes" or "No"
        QTest::addColumn<QString>("signsIn");  // "": the validation is left
        QTest::addColumn<bool>("closedMeanwhile");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("closedBy"); // of the open tank 0992; "-" while open
        const QString already = QStringLiteral("Sorry, this tank is already closed.");
        QTest::newRow("not a tank line") << "0997" << "" << "" << false << "Please select oxygen tank to close." << "-";
        QTest::newRow("already closed") << "0993" << "" << "" << false << already << "-";
        QTest::newRow("No") << "0992" << "No" << "" << false << "" << "-";
        QTest::newRow("validation left") << "0992" << "Yes" << "" << false << "" << "-";
        QTest::newRow("closed meanwhile") << "0992" << "Yes" << "N001" << true << already << "";
        QTest::newRow("closed") << "0992" << "Yes" << "N001" << false << "Tank successfully closed." << "N001";
    }
    void closeTank()
    {
        QFETCH(QString, slip);
        QFETCH(QString, question);
        QFETCH(QString, signsIn);
        QFETCH(bool, closedMeanwhile);
        QFETCH(QString, message);
        QFETCH(QString, closedBy);
        PostedWard w;
        frmCharge &f = w.open();
        f.LoadPostedCharges();
        click(f, slip.toLatin1().constData());
        MessageScript script;
        if (!question.isEmpty()) {
            script.answer(question == QLatin1String("Yes") ? ui::Answer::Yes : ui::Answer::No,
                          QStringLiteral("Are you sure you want to close this tank?"));
            if (question == QLatin1String("Yes"))
                testsupport::validateAs(signsIn, QStringLiteral("nicu"));
        }
        if (!message.isEmpty())
            script.ok(message);
        if (closedMeanwhile) // another station, while the nurse signs in
            QTimer::singleShot(0, [&w] {
                w.conn().Execute(QStringLiteral("UPDATE STATION.tbOpenClosetank SET Status = 0 WHERE Refnum = '0992'"));
            });
        f.cmdCloseTank->setEnabled(true);
        f.cmdCloseTank->click();
        script.verifyDone();
        const QVariantList tank = w.tankRow("0992");
        QCOMPARE(tank.at(0).toInt(), closedBy == QLatin1String("-") ? 1 : 0);
        if (closedBy == QLatin1String("N001")) {
            QCOMPARE(tank.at(1).toString(), closedBy);
            QCOMPARE(tank.at(2).toDateTime(), kChargeNow);
            QVERIFY(!f.cmdCloseTank->isEnabled());
            QCOMPARE(f.MSHFlexList->CellBackColor(rowOf(f, "0992"), 1), kRed); // the list was read again
        } else if (closedBy.isEmpty()) {
            QCOMPARE(tank.at(1).toString(), QString());
        }
    }
};

NURSERY_TEST(PostedChargesListTest)
#include "PostedChargesTest.moc"
