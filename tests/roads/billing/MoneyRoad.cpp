#include "billing/cdf/frmCdfViewing.h"
#include "billing/charges/entry/frmCharge.h"
#include "chart/frmFinal.h"
#include "foundation/reports/frmReportViewer.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/values/Money.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "roads/charges/ChargeSteps.h"
#include "roads/RoadTest.h"
#include "server/Rows.h"
#include "shell/frmSearch.h"
#include "shell/mdiOrMenu.h"
#include "support/TestRegistry.h"

#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

namespace {

// A baby with nothing posted yet, so the ledger's totals are this road's alone.
const QString kMoneyBaby = QStringLiteral("126009");
const QString kMoneyHospNum = QStringLiteral("H100009");

using db::Money;
Money moneyOf(const QString &text) { return Money::parse(text); }

using roads::charges::cell;
using roads::charges::typeCell;

// The cells of every page of a report, with its subreports.
struct PrintedMoney {
    QStringList cells;
    int count(const QString &text) const { return int(cells.count(text)); }
    // The `nth` filled cell after the first cell `label` from `from` on: in a total row, the
    // nth column that totals.
    QString after(const QString &label, int from = 0, int nth = 1) const
    {
        const qsizetype i = cells.indexOf(label, from);
        for (qsizetype j = i + 1; i >= 0 && j < cells.size(); ++j)
            if (!cells[j].isEmpty() && --nth == 0)
                return cells[j];
        return {};
    }
    QString all() const { return cells.join(QStringLiteral(" | ")); }
};

} // namespace

// The money of one baby from the keyboard to the printed page: a pharmacy line, a supply line
// and a service posted through Post Charges, the supply line revoked, a CDF payment on the
// bill (billing's, the ward has no window for it); then the CDF bill, the ledger, the
// statement of account and both income reports read as text: each line once, charges apart
// from credits, totals exact to the centavo.
class MoneyRoad : public roads::RoadTest {
    Q_OBJECT
public:
    MoneyRoad()
        : RoadTest([](db::Connection &c) {
              c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET ClientName = 'PARD'"));
              server::insertRow(c, "BILLING.tbParsCDFTransaction",
                                {{"hospnum", kMoneyHospNum}, {"Amount", 5000.0}, {"Utilized", 0.0}, {"TransDate", QDateTime::currentDateTime().addDays(-2)}});
          })
    {
    }

private:
    QString m_slip, m_supplyName, m_serviceName;
    Money m_pharmacy, m_supply, m_service;
    const Money m_paid = moneyOf(QStringLiteral("300"));
    QString m_incomeBefore[2];

    frmCharge *postCharges()
    {
        frmFinal *chart = m_road->openChart(kMoneyBaby);
        if (!chart || !roads::Road::click(*chart, QStringLiteral("cmdNextPatient_5")) || !frmCharge::isLoaded())
            return nullptr;
        frmCharge &f = frmCharge::instance();
        return f.txtId->text() == kMoneyBaby ? &f : nullptr;
    }

    void closeActive()
    {
        QMdiSubWindow *sub = m_road->main().mdiArea->activeSubWindow();
        QVERIFY(sub);
        sub->close();
    }

    // Runs `press`, answering the date dialog (the month before today up to today) when
    // `range`; the cells of the viewer that comes, which is closed again.
    PrintedMoney viewerOf(const std::function<void()> &press, bool range)
    {
        if (range)
            m_road->modals().expect("frmReport", [](QDialog &d) {
                auto *from = d.findChild<QDateEdit *>(QStringLiteral("dtpFrom"));
                QVERIFY(from);
                from->setFocus();
                QTest::keyClick(from, Qt::Key_Down);
                QVERIFY(roads::Road::click(d, QStringLiteral("cmdOption_0")));
            });
        QMdiArea &area = *m_road->main().mdiArea;
        const QList<QMdiSubWindow *> before = area.subWindowList();
        press();
        PrintedMoney out;
        frmReportViewer *viewer = nullptr;
        [&] { QTRY_VERIFY((viewer = [&]() -> frmReportViewer * {
                   for (QMdiSubWindow *s : area.subWindowList())
                       if (!before.contains(s))
                           if (auto *v = qobject_cast<frmReportViewer *>(s->widget()))
                               return v;
                   return nullptr;
               }())); }();
        if (!viewer)
            return out;
        auto doc = viewer->CRViewer1->reportSource()->render();
        for (int p = 0; p < doc->pageCount(); ++p)
            out.cells += doc->pageTexts(p);
        qobject_cast<QMdiSubWindow *>(viewer->parentWidget())->close();
        return out;
    }

    PrintedMoney income(const char *item)
    {
        return viewerOf([this, item] { QVERIFY(m_road->menu(item)); }, true);
    }

private slots:
    // The station's income before this road posts: its grand totals move by exactly what the
    // road posts.
    void readsTheIncomeBefore()
    {
        QVERIFY(m_road->showWard(false));
        // the total row of both: the charges counted, the quantity, the amount
        m_incomeBefore[0] = income("mnuDetailed").after(QStringLiteral("Grand Total"), 0, 3);
        m_incomeBefore[1] = income("mnuSummary").after(QStringLiteral("Grand Total"), 0, 3);
        QVERIFY(!m_incomeBefore[0].isEmpty() && !m_incomeBefore[1].isEmpty());
    }

    void postsThreeLines()
    {
        frmCharge *f = postCharges();
        QVERIFY(f);
        roads::charges::typeParacetamol(*m_road, *f, 1);
        if (QTest::currentTestFailed())
            return;
        m_pharmacy = moneyOf(cell(*f, 1, "Amount"));
        QCOMPARE(m_pharmacy, moneyOf(QStringLiteral("362.25")));

        typeCell(*f, QStringLiteral("CS"));
        typeCell(*f, QStringLiteral("20002"));
        m_supplyName = cell(*f, 2, "Description");
        QCOMPARE(m_supplyName, QStringLiteral("FEEDING TUBE FR5"));
        typeCell(*f, QStringLiteral("2"), true);
        m_supply = moneyOf(cell(*f, 2, "Amount"));
        QCOMPARE(m_supply, moneyOf(cell(*f, 2, "UnitPrice")) + moneyOf(cell(*f, 2, "UnitPrice")));

        typeCell(*f, QStringLiteral("NU"));
        typeCell(*f, QStringLiteral("NU01"));
        m_serviceName = cell(*f, 3, "Description");
        typeCell(*f, QStringLiteral("1"), true);
        m_service = moneyOf(cell(*f, 3, "Amount"));
        QVERIFY(m_service > Money());

        m_road->boxes().yes(QStringLiteral("Please verify that the items entered are true and correct."));
        m_road->modals().expect("frmTransaction_UserValidation", roads::Road::signIn());
        QVERIFY(roads::Road::click(*f, QStringLiteral("Command1_0")));
        QTRY_VERIFY(qobject_cast<frmReportViewer *>(m_road->main().mdiArea->activeSubWindow()->widget()));
        closeActive(); // the slip's viewer
        const db::Recordset slip = m_road->conn().Query(
            QStringLiteral("SELECT MAX(RefNum) AS Slip FROM INVENTORY.tbInvStockcard WHERE IdNum = ?"), {kMoneyBaby});
        m_slip = slip["Slip"].text();
        QVERIFY(!m_slip.isEmpty());
    }

    // The supply line revoked: the stock card takes it back, negative.
    void revokesTheSupplyLine()
    {
        QVERIFY(frmCharge::isLoaded());
        frmCharge &f = frmCharge::instance();
        ui::FlexGrid &list = *f.MSHFlexList;
        int row = -1;
        for (int r = 1; r < list.Rows(); ++r)
            if (list.TextMatrix(r, 2).trimmed() == QLatin1String("20002") && list.TextMatrix(r, 6).trimmed() == m_slip)
                row = r;
        QVERIFY2(row > 0, "the supply line is not listed");
        roads::Road::clickCell(list, row, 3);
        m_road->boxes().yes(QStringLiteral("Are you sure you want to revoke"));
        m_road->modals().expect("frmTransaction_UserValidation", roads::Road::signIn(QStringLiteral("NOT USED")));
        m_road->boxes().ok(QStringLiteral("revoked."));
        QVERIFY(roads::Road::click(f, QStringLiteral("cmdOption_1")));
        QCOMPARE(m_road->boxes().pending(), 0);
        const db::Recordset back = m_road->conn().Query(
            QStringLiteral("SELECT SUM(Amount) AS Amount FROM INVENTORY.tbInvStockcard WHERE IdNum = ? AND ItemID = '20002'"), {kMoneyBaby});
        QCOMPARE(back["Amount"].toMoney(), Money());
        closeActive();
    }

    // Billing takes 300.00 from the baby's CDF; the CDF bill shows the charges net of it.
    void paysThroughTheCdf()
    {
        server::insertRow(m_road->conn(), "BILLING.tbBillDailyBill",
                          {{"IDNum", kMoneyBaby}, {"RefNum", "B0901"}, {"RevenueID", "CP"}, {"ItemID", "CDF"}, {"Quantity", 1},
                           {"Amount", 300.0}, {"TransDate", QDateTime::currentDateTime()}, {"StationID", "BIL"}});
        frmCharge *f = postCharges();
        QVERIFY(f);
        QVERIFY(f->cmdCDF->isEnabled());
        QString bill;
        m_road->modals().expect("frmCdfViewing", [&](QDialog &d) {
            auto &cdf = static_cast<frmCdfViewing &>(d);
            bill = cdf.txtHospBill->text();
            QTest::mouseClick(cdf.cmdClose, Qt::LeftButton);
        });
        QTest::mouseClick(f->cmdCDF, Qt::LeftButton);
        QTRY_COMPARE(m_road->modals().pending(), 0);
        QCOMPARE(bill, (m_pharmacy + m_service - m_paid).toDisplay());
        closeActive();
    }

    void theLedgerHoldsEveryLineOnce()
    {
        QVERIFY(m_road->showWard(false));
        ui::FlexGrid &grid = *frmSearch::instance().MSHFlexList;
        const int row = roads::Road::findRow(grid, kMoneyBaby);
        QVERIFY(row > 0);
        roads::Road::clickCell(grid, row, 1);
        const PrintedMoney p = viewerOf([this] { QVERIFY(m_road->menu("mnuLedger")); }, false);
        QVERIFY2(p.count(QStringLiteral("PARACETAMOL DROPS 100MG/ML")) == 1, qPrintable(p.all()));
        QCOMPARE(p.count(m_supplyName), 2); // the line and its revoke
        QCOMPARE(p.count(m_serviceName), 1);
        QCOMPARE(p.count(m_pharmacy.toDisplay()), 2); // the line and its department's total
        QCOMPARE(p.count(m_supply.toDisplay()), 1);
        QCOMPARE(p.count((-m_supply).toDisplay()), 1);
        QCOMPARE(p.count(QStringLiteral("CHARGES")), 1);
        QCOMPARE(p.count(QStringLiteral("CREDITS")), 1);
        QCOMPARE(p.after(QStringLiteral("Total CHARGES")), (m_pharmacy + m_service).toDisplay());
        QCOMPARE(p.after(QStringLiteral("Total CREDITS")), (-m_paid).toDisplay());
        QCOMPARE(p.after(QStringLiteral("Grand Total")), (m_pharmacy + m_service - m_paid).toDisplay());
    }

    void theStatementOfAccountHoldsEveryLineOnce()
    {
        frmFinal *chart = m_road->openChart(kMoneyBaby);
        QVERIFY(chart);
        const PrintedMoney p = viewerOf([chart] { QTest::keyClick(chart->txtPatient, Qt::Key_F11); }, false);
        QVERIFY2(p.count(QStringLiteral("20002")) == 2, qPrintable(p.all()));
        QCOMPARE(p.count(m_pharmacy.toDisplay()), 3); // its line, its department's total and the hospital bill's
        QCOMPARE(p.after(QStringLiteral("Total CHARGES")), (m_pharmacy + m_service).toDisplay());
        QCOMPARE(p.after(QStringLiteral("Total CREDITS")), (-m_paid).toDisplay());
        const QString net = (m_pharmacy + m_service - m_paid).toDisplay();
        QCOMPARE(p.after(QStringLiteral("Grand Total")), net);
        // the hospital bill subreport: departments' totals, net of the credit
        QCOMPARE(p.after(QStringLiteral("Total"), int(p.cells.indexOf(QStringLiteral("Grand Total"))) + 1), net);
    }

    void bothIncomeReportsMoveByExactlyWhatWasPosted()
    {
        QVERIFY(m_road->showWard(false));
        const Money moved = m_pharmacy + m_service - m_paid;
        const char *items[] = {"mnuDetailed", "mnuSummary"};
        for (int i = 0; i < 2; ++i) {
            const PrintedMoney p = income(items[i]);
            if (i == 0) // the summary adds the line into its item's sum with the demo's own
                QVERIFY2(p.count(m_pharmacy.toDisplay()) >= 1, qPrintable(p.all()));
            QCOMPARE(p.after(QStringLiteral("Grand Total"), 0, 3), (moneyOf(m_incomeBefore[i]) + moved).toDisplay());
        }
    }
};

NURSERY_TEST(MoneyRoad)
#include "MoneyRoad.moc"
