#include "billing/charges/entry/frmCharge.h"
#include "chart/ChartActions.h"
#include "chart/frmFinal.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/values/Money.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/ListView.h"
#include "platform/ui/MessageBox.h"
#include "roads/charges/ChargeSteps.h"
#include "roads/RoadTest.h"
#include "shell/mdiOrMenu.h"
#include "support/TestRegistry.h"

#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

namespace {


const QString kBaby = QStringLiteral("126001");

QString activeWindowClass(roads::Road &road)
{
    QMdiSubWindow *sub = road.main().mdiArea->activeSubWindow();
    return sub && sub->widget() ? QString::fromLatin1(sub->widget()->metaObject()->className()) : QString();
}

using roads::charges::cell;
using roads::charges::typeCell;

// The window's "Print" on the slip's viewer, the active window: one more PDF in the print folder.
void printViewer(roads::Road &road)
{
    QMdiSubWindow *sub = road.main().mdiArea->activeSubWindow();
    QVERIFY(sub && sub->widget());
    const int before = int(QDir(road.printDir()).entryList({QStringLiteral("*.pdf")}, QDir::Files).size());
    QTRY_VERIFY(sub->widget()->findChild<QWidget *>(QStringLiteral("btnPrint"))
                && sub->widget()->findChild<QWidget *>(QStringLiteral("btnPrint"))->isEnabled());
    QVERIFY(roads::Road::click(*sub->widget(), QStringLiteral("btnPrint")));
    QTRY_COMPARE(int(QDir(road.printDir()).entryList({QStringLiteral("*.pdf")}, QDir::Files).size()), before + 1);
    sub->close();
}

db::Money slipTotal(roads::Road &road, const QString &slip)
{
    const db::Recordset bill = road.conn().Query(
        QStringLiteral("SELECT COALESCE(SUM(Amount), 0) AS Total FROM BILLING.tbBillDailyBill WHERE IDNum = ? AND RefNum = ?"), {kBaby, slip});
    const db::Recordset stock = road.conn().Query(
        QStringLiteral("SELECT COALESCE(SUM(Amount), 0) AS Total FROM INVENTORY.tbInvStockcard WHERE IdNum = ? AND RefNum = ?"), {kBaby, slip});
    return bill["Total"].toMoney() + stock["Total"].toMoney();
}

} // namespace

// Charges from a baby's chart: a stock item, a service and a doctor's fee typed on one slip,
// saved with the nurse's sign-in, the slip printed and reprinted, one line revoked with a
// reason; the amounts on the bill and the stock card exact to the centavo.
class ChargesRoad : public roads::RoadTest {
    Q_OBJECT
    QString m_slip;
    QString m_service;     // the demo's service NU01
    db::Money m_servicePrice; // at the baby's rate class

    QStringList slips()
    {
        QStringList out;
        const db::Recordset rs = m_road->conn().Query(
            QStringLiteral("SELECT DISTINCT RefNum FROM BILLING.tbBillDailyBill WHERE IDNum = ?"), {kBaby});
        for (const QVariantList &r : rs.rows())
            out << r[0].toString();
        return out;
    }

    // a child window of the work area: the road keeps it open from row to row
    frmCharge *window()
    {
        m_road->leaves(QStringLiteral("frmCharge"));
        return frmCharge::isLoaded() ? &frmCharge::instance() : nullptr;
    }

private slots:
    // The chart's "Post Charges" opens the window on the baby, doctors' fees among its
    // departments.
    void opensFromTheChart()
    {
        frmFinal *chart = m_road->openChart(kBaby);
        QVERIFY(chart);
        QVERIFY(roads::Road::click(*chart, QStringLiteral("cmdNextPatient_5")));
        frmCharge *f = window();
        QVERIFY(f);
        QTRY_COMPARE(activeWindowClass(*m_road), QStringLiteral("frmCharge"));
        QCOMPARE(f->txtId->text(), kBaby);
        QVERIFY(f->cmdCDF->isHidden()); // the CDF summary is client PARD's
        QStringList departments;
        for (int i = 1; i <= f->lvwDepartments->Count(); ++i)
            departments << f->lvwDepartments->itemText(i);
        QVERIFY2(departments.contains(QStringLiteral("DR")), qPrintable(departments.join(u',')));
        QVERIFY(departments.contains(QStringLiteral("PH")));
    }

    // Paracetamol drops from the pharmacy, the demo's service NU01 and a doctor's visit, typed line
    // by line.
    void typesThreeLines()
    {
        frmCharge *f = window();
        QVERIFY(f);
        roads::charges::typeParacetamol(*m_road, *f, 1);
        if (QTest::currentTestFailed())
            return;

        typeCell(*f, QStringLiteral("NU"));
        typeCell(*f, QStringLiteral("NU01"));
        const db::Recordset service = m_road->conn().Query(
            QStringLiteral("SELECT OtherRevenue FROM BUILD_FILE.tbCoOtherRevenue WHERE OtherRevenueID = 'NU01'"));
        m_service = service["OtherRevenue"].text();
        QCOMPARE(cell(*f, 2, "Description"), m_service);
        typeCell(*f, QStringLiteral("1"), true);
        m_servicePrice = db::Money::parse(cell(*f, 2, "UnitPrice"));
        QVERIFY(m_servicePrice > db::Money());
        QCOMPARE(cell(*f, 2, "Amount"), cell(*f, 2, "UnitPrice"));

        typeCell(*f, QStringLiteral("DR"));
        m_road->modals().expect("frmDoctorsFee", [](QDialog &d) {
            auto *grid = d.findChild<ui::FlexGrid *>(QStringLiteral("mshFlexDoctorsFee"));
            QVERIFY(grid);
            const int row = roads::Road::findRow(*grid, QStringLiteral("DAILY VISIT"));
            QVERIFY(row > 0);
            roads::Road::doubleClick(*grid, row, 1);
        });
        typeCell(*f, QStringLiteral("D001"));
        QCOMPARE(cell(*f, 3, "UnitPrice"), QStringLiteral("1500"));
        typeCell(*f, QStringLiteral("1"), true);
        typeCell(*f, QString()); // the fee as picked
        QCOMPARE(cell(*f, 3, "Amount"), QStringLiteral("1500"));
    }

    // "&Save": the question, the sign-in, one slip; its viewer comes to the front and prints.
    void savesOneSlip()
    {
        frmCharge *f = window();
        QVERIFY(f);
        const QStringList before = slips();
        m_road->boxes().yes(QStringLiteral("Please verify that the items entered are true and correct."));
        m_road->modals().expect("frmTransaction_UserValidation", roads::Road::signIn());
        QVERIFY(roads::Road::click(*f, QStringLiteral("Command1_0")));
        QTRY_COMPARE(activeWindowClass(*m_road), QStringLiteral("frmReportViewer"));
        // the question named the baby and each line's quantity x price = amount
        QString asked;
        for (const ui::MessageRequest &b : m_road->boxes().boxes())
            if (b.text.startsWith(QLatin1String("Please verify")))
                asked = b.text + u'\n' + b.lines.join(u'\n');
        QVERIFY2(asked.contains(QStringLiteral("(126001)")) && asked.contains(QStringLiteral(" = 1,500.00")), qPrintable(asked));
        QStringList added = slips();
        for (const QString &slip : before)
            added.removeAll(slip);
        QCOMPARE(added.size(), 1);
        m_slip = added.first();
        QCOMPARE(slipTotal(*m_road, m_slip), db::Money::parse(QStringLiteral("1862.25")) + m_servicePrice);
        printViewer(*m_road);
    }

    // "Reprint" of a line of the slip.
    void reprintsTheSlip()
    {
        frmCharge *f = window();
        QVERIFY(f);
        ui::FlexGrid &list = *f->MSHFlexList;
        const int row = roads::Road::findRow(list, m_slip);
        QVERIFY(row > 0);
        roads::Road::clickCell(list, row, 2);
        QVERIFY(roads::Road::click(*f, QStringLiteral("cmdOption_0")));
        QTRY_COMPARE(activeWindowClass(*m_road), QStringLiteral("frmReportViewer"));
        printViewer(*m_road);
    }

    // A revoke of the last line left at its sign-in: the sign-in dialog closed, nothing written.
    void leavesARevoke()
    {
        frmCharge *f = window();
        QVERIFY(f);
        ui::FlexGrid &list = *f->MSHFlexList;
        roads::Road::clickCell(list, list.Rows() - 1, 3);
        m_road->boxes().yes(QStringLiteral("Are you sure you want to revoke"));
        m_road->modals().esc("frmTransaction_UserValidation");
        m_road->boxes().no(QStringLiteral("Selected charges will not be revoked!"));
        QVERIFY(roads::Road::click(*f, QStringLiteral("cmdOption_1")));
        QCOMPARE(m_road->boxes().pending(), 0);
        QCOMPARE(m_road->modals().pending(), 0);
    }

    // After that dialog, the line clicked is the line revoked: the question names it, the
    // nurse signs in with a reason, and the slip's total loses exactly that line.
    void revokesTheLineClicked()
    {
        frmCharge *f = window();
        QVERIFY(f);
        ui::FlexGrid &list = *f->MSHFlexList;
        int row = -1;
        for (int r = 1; r < list.Rows() - 1; ++r)
            if (list.TextMatrix(r, 2).trimmed() == QLatin1String("NU01") && list.TextMatrix(r, 6).trimmed() == m_slip)
                row = r;
        QVERIFY2(row > 0 && row < list.Rows() - 1, "the nursing care line is not above the last line");
        roads::Road::clickCell(list, row, 3);
        QCOMPARE(list.Row(), row);
        m_road->boxes().yes(QStringLiteral("Are you sure you want to revoke this line of charge slip %2?\n    %1 (NU01), quantity 1   ").arg(m_service, m_slip));
        m_road->modals().expect("frmTransaction_UserValidation", roads::Road::signIn(QStringLiteral("WRONG PATIENT")));
        m_road->boxes().ok(QStringLiteral("(NU01) of charge slip %1 revoked.").arg(m_slip));
        QVERIFY(roads::Road::click(*f, QStringLiteral("cmdOption_1")));
        QCOMPARE(m_road->boxes().pending(), 0);
        QCOMPARE(slipTotal(*m_road, m_slip), db::Money::parse(QStringLiteral("1862.25")));
        const db::Recordset credit = m_road->conn().Query(
            QStringLiteral("SELECT COUNT(*) AS N FROM BILLING.tbBillDailyBill WHERE IDNum = ? AND RefNum = ? AND Amount < 0 AND ItemID = 'NU01'"),
            {kBaby, m_slip});
        QCOMPARE(credit["N"].toInt32(), 1);
    }

    // Post Charges for another baby while the window holds an unsaved line of the first: the
    // question closed keeps the line on the first baby; No drops it for the second baby.
    void asksBeforeAnotherBaby()
    {
        frmCharge *f = window();
        QVERIFY(f);
        typeCell(*f, QStringLiteral("NU"));
        typeCell(*f, QStringLiteral("NU01"));
        frmFinal *chart = m_road->openChart(QStringLiteral("126002"));
        QVERIFY(chart);
        const QString question = QStringLiteral("The charges entered for %1 are not saved yet.").arg(f->txtPatient->text().trimmed());
        m_road->boxes().answer(ui::Answer::Cancel, question);
        QVERIFY(roads::Road::click(*chart, QStringLiteral("cmdNextPatient_5")));
        QCOMPARE(m_road->boxes().pending(), 0);
        QVERIFY(window());
        QCOMPARE(window()->txtId->text(), kBaby);
        QCOMPARE(cell(*window(), 1, "Item"), QStringLiteral("NU01"));
        m_road->boxes().no(question);
        QVERIFY(roads::Road::click(*chart, QStringLiteral("cmdNextPatient_5")));
        QCOMPARE(m_road->boxes().pending(), 0);
        QVERIFY(window());
        QCOMPARE(window()->txtId->text(), QStringLiteral("126002"));
        QCOMPARE(cell(*window(), 1, "Item"), QString());
        QTRY_COMPARE(activeWindowClass(*m_road), QStringLiteral("frmCharge"));
    }
};

NURSERY_TEST(ChargesRoad)
#include "ChargesRoad.moc"
