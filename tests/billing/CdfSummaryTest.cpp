/*
 * Tests the CDF summary in three parts: how ClassifyBillLine sorts a bill line by its codes, how
 * UtilizedCdf folds the utilized amount into the payments, and the five figures ComputeCDFSummary
 * leaves in gCdfFigures. CdfPatient seeds bill, stock-card and CDF rows for admission 126001 of
 * patient H1 in the shared test database. figures() joins the global figures into one string,
 * which each case compares against its expected text. Tests that replace registered procedures
 * restore the whole set with a scope guard. The last test checks how frmCdfViewing shows those
 * global figures.
 */
#include "billing/cdf/CdfSummary.h"
#include "billing/cdf/frmCdfViewing.h"
#include "foundation/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Procedures.h"
#include "server/procedures/billing/CdfProcedures.h"
#include "server/Rows.h"
#include "support/SharedDatabase.h"
#include "support/TestRegistry.h"

#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>

using db::Money;

// Lets QTest data columns hold CdfLineKind values, which the classification table needs.
Q_DECLARE_METATYPE(CdfLineKind)

namespace {

// Parses decimal text straight into Money, so the dialog test sets exact figures.
Money m(const char *text) { return Money::parse(QLatin1String(text)); }

// Admission 126001 of patient H1, with the bill lines and CDF rows a case gives.
class CdfPatient : public testsupport::SharedDatabase {
public:
    // Adds a daily-bill row for admission 126001. The item, ledger side, group and slip have
    // defaults, so most cases pass only a department code and an amount.
    void line(const char *dept, double amount, const char *item = "", const char *drCr = "", const char *lgrp = "",
              const char *slip = "S1")
    {
        server::insertRow(conn(), "BILLING.tbBillDailyBill",
                          {{"IDNum", "126001"}, {"RefNum", slip}, {"RevenueID", dept}, {"ItemID", item}, {"Amount", amount},
                           {"DrCr", drCr}, {"LGRP", lgrp}, {"TransDate", QDateTime(QDate(2026, 12, 1), QTime(8, 0))}});
    }
    // Adds a stock-card row for item 10001 of the admission; case 7 relies on these rows reaching
    // the hospital bill.
    void stock(const char *dept, double amount)
    {
        server::insertRow(conn(), "INVENTORY.tbInvStockcard",
                          {{"IdNum", "126001"}, {"ItemID", "10001"}, {"RevenueID", dept}, {"Amount", amount},
                           {"TransDate", QDateTime(QDate(2026, 12, 2), QTime(8, 0))}});
    }
    // Adds a CDF transaction row for patient H1; utilized defaults to 0.0.
    void cdf(double amount, QVariant utilized = 0.0)
    {
        server::insertRow(conn(), "BILLING.tbParsCDFTransaction", {{"hospnum", "H1"}, {"Amount", amount}, {"Utilized", utilized}});
    }
    // Always computes for the seeded admission and patient; the bool returned is what the table's
    // balance column expects.
    bool compute() { return ComputeCDFSummary(QStringLiteral("126001"), QStringLiteral("H1")); }
};

// The order is bill, total CDF, paid CDF, CDF balance and net bill, matching the five numbers in
// each expected string.
QString figures()
{
    return QStringList{gCdfFigures.hospBill.toString(), gCdfFigures.totalCdf.toString(), gCdfFigures.paidCdf.toString(),
                       gCdfFigures.cdfBalance.toString(), gCdfFigures.netHospBill.toString()}
        .join(u' ');
}

} // namespace

class CdfSummaryTest : public QObject {
    Q_OBJECT
private slots:
    void classifiesEachLineByItsCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("drCr");
        QTest::addColumn<QString>("lgrp");
        QTest::addColumn<CdfLineKind>("kind");
        // CP marks a CDF payment. Listed charge codes match after trimming and upper-casing, as "
        // ph " shows.
        QTest::newRow("CDF payment") << "CP" << "" << "" << "" << CdfLineKind::CdfPayment;
        QTest::newRow("charge code") << "XR" << "SS1" << "" << "D" << CdfLineKind::Charge;
        QTest::newRow("charge code with blanks, lower case") << " ph " << "" << "" << "" << CdfLineKind::Charge;
        QTest::newRow("doctors") << "MD" << "" << "" << "" << CdfLineKind::Charge;
        QTest::newRow("deduction code") << "QF" << "" << "P" << "" << CdfLineKind::Deduction;
        QTest::newRow("senior discount item") << "SS" << "SS1" << "" << "" << CdfLineKind::Deduction;
        // Under SS only item SS1 is a deduction; any other SS item is not counted, whatever its
        // ledger side.
        QTest::newRow("other SS item") << "SS" << "SS9" << "P" << "" << CdfLineKind::NotCounted;
        // For unlisted codes the checks run in order: a discount item decides first, then ledger
        // side P makes a charge, then group D a deduction, and otherwise the line is a charge.
        QTest::newRow("unlisted, discount item before the ledger side") << "AD" << "SS3" << "P" << "" << CdfLineKind::Deduction;
        QTest::newRow("unlisted, ledger side P before the group") << "AD" << "" << " p" << "D" << CdfLineKind::Charge;
        QTest::newRow("unlisted, deduction group") << "AD" << "" << "" << " d " << CdfLineKind::Deduction;
        QTest::newRow("unlisted, nothing else") << "AD" << "" << "" << "" << CdfLineKind::Charge;
        // An empty code falls through every check and counts as a charge.
        QTest::newRow("empty code") << "" << "" << "" << "" << CdfLineKind::Charge;
    }
    void classifiesEachLineByItsCode()
    {
        QFETCH(QString, code);
        QFETCH(QString, item);
        QFETCH(QString, drCr);
        QFETCH(QString, lgrp);
        QFETCH(CdfLineKind, kind);
        // Rows pass the four codes untouched, so any trimming or case folding must happen inside
        // ClassifyBillLine.
        QCOMPARE(ClassifyBillLine(code, item, drCr, lgrp), kind);
    }

    void utilizedMovesAwayFromZeroOnThePaymentsSide_data()
    {
        QTest::addColumn<QString>("p");
        QTest::addColumn<QVariant>("u");
        QTest::addColumn<QString>("utilized");
        // The utilized amount is added away from zero, on the side of the payments' sign: 200 and
        // 50 give 250, and -200 and 50 give -250.
        QTest::newRow("both positive") << "200" << QVariant(50.0) << "250.00";
        QTest::newRow("payments negative") << "-200" << QVariant(50.0) << "-250.00";
        QTest::newRow("nothing utilized") << "200" << QVariant(0.0) << "200.00";
        // A negative utilized amount, like a null one, adds nothing and leaves the payments as
        // they are.
        QTest::newRow("utilized negative") << "200" << QVariant(-5.0) << "200.00";
        QTest::newRow("utilized Null") << "200" << QVariant() << "200.00";
    }
    void utilizedMovesAwayFromZeroOnThePaymentsSide()
    {
        QFETCH(QString, p);
        QFETCH(QVariant, u);
        QFETCH(QString, utilized);
        // A null QVariant in the table stands for no utilized value at all and is passed as
        // std::nullopt.
        const std::optional<Money> given = u.isNull() ? std::nullopt : std::optional(Money::fromVariant(u));
        QCOMPARE(UtilizedCdf(Money::parse(p), given).toString(), utilized);
    }

    // The five figures, "bill total utilized balance net", and the answer.
    void computesTheBillBesideTheCdf_data()
    {
        QTest::addColumn<int>("kase");
        QTest::addColumn<QString>("five");
        QTest::addColumn<bool>("balance");
        // Every expected string keeps balance = total − paid and net = bill − total − paid, and
        // the answer is true only for a balance above zero. In case 0, 5000 − 300 CP = 4700, 1000
        // − 300 = 700, and 4700 − 1000 − 300 = 3400.
        QTest::newRow("billing's formula") << 0 << "4700.00 1000.00 300.00 700.00 3400.00" << true;
        // A deduction lowers the bill whatever sign it is stored with: 1000 − 300 = 700 in both
        // cases.
        QTest::newRow("deduction stored negative") << 1 << "700.00 0.00 0.00 0.00 700.00" << false;
        QTest::newRow("deduction stored positive") << 2 << "700.00 0.00 0.00 0.00 700.00" << false;
        QTest::newRow("no lines, utilized 50") << 3 << "0.00 100.00 50.00 50.00 -150.00" << true;
        // With no CDF rows, the CP line still counts as paid, so the balance is −300 and the
        // answer is false.
        QTest::newRow("no CDF rows, payments in the bill") << 4 << "700.00 0.00 300.00 -300.00 400.00" << false;
        QTest::newRow("three CDF rows summed") << 5 << "0.00 600.00 0.00 600.00 -600.00" << true;
        QTest::newRow("balance exactly 0") << 6 << "0.00 300.00 300.00 0.00 -600.00" << false;
        // Only the PH issue and the CS return count, 100 − 20 = 80; the LB stock row adds nothing
        // to the bill.
        QTest::newRow("stock-card issues and a return") << 7 << "80.00 0.00 0.00 0.00 80.00" << false;
        // A thousand rows of 0.10 and 0.20 CDF give 300.00. Bill lines of 0.10 + 0.20 with a 0.30
        // deduction must sum to a bill of exactly 0.00.
        QTest::newRow("thousands of cents") << 8 << "0.00 300.00 300.00 0.00 -600.00" << false;
        // billing stores deductions with either sign: a reversal names the slip it undoes
        QTest::newRow("a deduction and its reversal") << 9 << "1000.00 0.00 0.00 0.00 1000.00" << false;
        // −300 on slip B1 and +200 on slip B2 both lower the bill: 1000 − 300 − 200 = 500.
        QTest::newRow("deductions of opposite sign each lower the bill") << 10 << "500.00 0.00 0.00 0.00 500.00" << false;
        // The SS1 pair on slip B2 cancels, and only the Z2 150 lowers the bill: 1000 − 150 = 850.
        QTest::newRow("mixed signs, reversed on one slip") << 11 << "850.00 0.00 0.00 0.00 850.00" << false;
    }
    void computesTheBillBesideTheCdf()
    {
        // Each value from 0 to 11 selects exactly one setup in the switch, though the cases are
        // not listed in order.
        QFETCH(int, kase);
        QFETCH(QString, five);
        QFETCH(bool, balance);
        CdfPatient p;
        switch (kase) {
        case 0: p.line("NU", 5000.0); p.line("CP", 300.0); p.cdf(1000.0); break;
        case 1: p.line("RM", 1000.0); p.line("Z1", -300.0); break;
        case 2: p.line("RM", 1000.0); p.line("Z1", 300.0); break;
        case 3: p.cdf(100.0, 50.0); break;
        case 4: p.line("RM", 1000.0); p.line("CP", 300.0); break;
        case 5: p.cdf(100.0); p.cdf(200.0); p.cdf(300.0); break;
        case 6: p.cdf(300.0, 300.0); break;
        case 9: p.line("RM", 1000.0); p.line("Z1", -300.0, "DISC", "", "", "B1"); p.line("Z1", 300.0, "DISC", "", "", "B1"); break;
        case 10: p.line("RM", 1000.0); p.line("Z1", -300.0, "DISC", "", "", "B1"); p.line("Z2", 200.0, "DISC", "", "", "B2"); break;
        case 11:
            p.line("RM", 1000.0);
            p.line("Z2", 150.0, "DISC", "", "", "B1");
            p.line("SS", -100.0, "SS1", "", "", "B2");
            p.line("SS", 100.0, "SS1", "", "", "B2");
            break;
        case 7: p.stock("PH", 100.0); p.stock("CS", -20.0); p.stock("LB", 500.0); break;
        case 8: {
            // summed as binary fractions, neither the balance nor the bill would be exactly 0
            db::Transaction t(p.conn());
            // Five thousand inserts are committed together through the one transaction opened
            // above.
            for (int i = 0; i < 1000; ++i) {
                p.cdf(0.10, i == 0 ? 300.0 : 0.0);
                p.cdf(0.20);
                p.line("NU", 0.10);
                p.line("LB", 0.20);
                p.line("Z3", -0.30);
            }
            t.commit();
            break;
        }
        }
        QCOMPARE(p.compute(), balance);
        QCOMPARE(figures(), five);
    }

    void sendsTheAdmissionToItsProcedure_data()
    {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("call");
        // The letter's case decides the route. " 126099B " goes untrimmed as the second argument
        // of the consolidated procedure, with an empty first. "126099b" goes as the first argument
        // of the in-patient one.
        QTest::newRow("visit with blanks") << " 126099B " << "consolidated('', ' 126099B ')";
        QTest::newRow("lower-case b is an in-patient") << "126099b" << "in-patient('126099b', '')";
    }
    void sendsTheAdmissionToItsProcedure()
    {
        QFETCH(QString, idNum);
        QFETCH(QString, call);
        CdfPatient p;
        QString seen;
        // Builds a replacement procedure that writes its name and both arguments into seen, then
        // answers an empty RevenueID/Amount recordset.
        const auto record = [&seen](const char *name) {
            return [&seen, name](db::Connection &, const QVariantList &a) {
                seen = QStringLiteral("%1('%2', '%3')").arg(QLatin1String(name), a[0].toString(), a[1].toString());
                return db::Recordset({QStringLiteral("RevenueID"), QStringLiteral("Amount")}, {});
            };
        };
        // Re-registers the CDF procedures when the test leaves, including an early return from a
        // failed QCOMPARE, so later tests see the normal ones again.
        const auto restore = qScopeGuard([] { server::registerCdfProcedures(); });
        db::Procedures::add(QStringLiteral("BILLING.sp_billing_search_for_patient_transactions_Kidney"), 2, record("in-patient"));
        db::Procedures::add(QStringLiteral("BILLING.sp_billing_search_for_patient_transactions_Kidney_Consolidated"), 2,
                            record("consolidated"));
        // The result is ignored; only which procedure was called, and with which arguments, is
        // compared.
        ComputeCDFSummary(idNum, QStringLiteral("H1"));
        QCOMPARE(seen, call);
    }

    // A failing read leaves the figures of the last computation.
    void aFailureKeepsThePreviousFigures_data()
    {
        QTest::addColumn<int>("fault");
        QTest::newRow("utilized read fails") << 0;
        QTest::newRow("utilized read answers no row") << 1;
        QTest::newRow("counted line without an amount") << 2;
        QTest::newRow("the only CDF row without an amount") << 3;
    }
    void aFailureKeepsThePreviousFigures()
    {
        QFETCH(int, fault);
        CdfPatient p;
        p.line("RM", 1000.0);
        p.cdf(400.0);
        // A first, successful computation sets the figures that the failing one must leave
        // untouched.
        QVERIFY(p.compute());
        const QString before = figures();
        const auto restore = qScopeGuard([] { server::registerCdfProcedures(); });
        switch (fault) {
        // With the utilized procedure removed, calling it fails.
        case 0: db::Procedures::remove(QStringLiteral("BILLING.sp_Pars_Get_UtilizedCDF")); break;
        case 1:
            // Answers a recordset that has the Amount column but no rows.
            db::Procedures::add(QStringLiteral("BILLING.sp_Pars_Get_UtilizedCDF"), 1,
                                [](db::Connection &, const QVariantList &) { return db::Recordset({QStringLiteral("Amount")}, {}); });
            break;
        // Adds a counted LB line, then sets its amount to NULL.
        case 2: p.line("LB", 0.0); p.conn().Execute(QStringLiteral("UPDATE BILLING.tbBillDailyBill SET Amount = NULL WHERE RevenueID = 'LB'")); break;
        case 3: p.conn().Execute(QStringLiteral("UPDATE BILLING.tbParsCDFTransaction SET Amount = NULL")); break;
        }
        // The extra 250 would change the bill, so unchanged figures afterwards show that the
        // failing computation wrote nothing.
        p.line("LB", 250.0);
        // Each fault must surface as db::DbError rather than as a false answer.
        QVERIFY_THROWS_EXCEPTION(db::DbError, p.compute());
        QCOMPARE(figures(), before);
    }

    // Before any summary the dialog shows 0.00 five times; a negative figure in parentheses.
    void theDialogShowsTheLastFigures()
    {
        testsupport::SharedDatabase fresh;
        {
            // This dialog is opened and destroyed inside the block, before any figure is set
            // below.
            frmCdfViewing d;
            d.show();
            for (QLineEdit *box : {d.txtHospBill, d.txtTotalCDF, d.txtPaidCDF, d.txtCDFBalance, d.txtNetHospBill})
                QCOMPARE(box->text(), QStringLiteral("0.00"));
        }
        // Only three figures are set. 1234.5 shows grouped with two decimals, and −50 shows as
        // (50.00).
        gCdfFigures.hospBill = m("1234.5");
        gCdfFigures.netHospBill = m("-50");
        gCdfFigures.paidCdf = m("0.5");
        frmCdfViewing d;
        d.show();
        QCOMPARE(d.windowTitle(), QStringLiteral("CDF"));
        QCOMPARE(d.txtHospBill->text(), QStringLiteral("1,234.50"));
        QCOMPARE(d.txtNetHospBill->text(), QStringLiteral("(50.00)"));
        QCOMPARE(d.txtPaidCDF->text(), QStringLiteral("0.50"));
        // Read-only and right alignment are checked on the bill box alone.
        QVERIFY(d.txtHospBill->isReadOnly() && (d.txtHospBill->alignment() & Qt::AlignRight));
    }
};

NURSERY_TEST(CdfSummaryTest)
#include "CdfSummaryTest.moc"
