/*
 * Exercises the case-rate form's money handling: the whole-amount text helpers, the first and
 * second case-rate totals, and how posted procedures and saved diagnosis rows reach the diagnosis
 * grid. Each slot builds a CaseRateWard, sometimes for patient 126012 whose posted data it
 * provides, and turns on UseICDNurseDischarge. Some slots also store STATION.tbPxICDRVS rows
 * through save before the form loads. The loaded form is then checked inside runCaseRate. putRow
 * writes diagnosis-grid rows directly, so ComputeCaseRateTotals, AddPostedProcedures and
 * RestoreDiagnosisRow are driven from a grid whose contents are known.
 */
#include "discharge/caserate/CaseRateFixture.h"
#include "discharge/caserate/CaseRateLayout.h"
#include "discharge/caserate/CaseRateLookups.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "server/Rows.h"
#include "support/TestRegistry.h"

#include <QLabel>

using testsupport::CaseRateWard;
using testsupport::runCaseRate;

namespace {

// OLE colours keep red in the low byte, so 0xFF0000 is pure blue and 0xFF is pure red; the tests
// compare them with the grid's CellForeColor on the package column.
constexpr ui::OleColor kBlue = 0xFF0000, kRed = 0xFF;

// A row of the diagnosis grid: ICD, RVS, tag ("1", "2" or ""), hospital and professional fee.
void putRow(ui::FlexGrid &g, int row, const QString &icdCode, const QString &rvs, const QString &tag, const QString &hf, const QString &pf)
{
    const ui::ColumnTable &c = caseRateDiagnosisColumns();
    // The grid only grows: setRows(row + 1) makes the row index valid and never shrinks a larger
    // grid.
    if (g.Rows() <= row)
        g.setRows(row + 1);
    c.setText(g, row, "ICD", icdCode);
    c.setText(g, row, "RVS", rvs);
    c.setText(g, row, "HospitalFee", hf);
    c.setText(g, row, "ProfessionalFee", pf);
    // The tag is written only as a back colour on every column, never as text, so the totals and
    // restore checks read it back from the colour; an empty tag leaves the row's colours as they
    // were.
    if (!tag.isEmpty())
        for (int col = 0; col < g.Cols(); ++col)
            g.setCellBackColor(row, col, tag == u"1" ? kFirstCaseRateColour : kSecondCaseRateColour);
}

// Cells are read by column key, so the checks do not depend on column positions.
QString cell(const ui::FlexGrid &g, int row, const char *key)
{
    return caseRateDiagnosisColumns().text(g, row, key);
}

void save(CaseRateWard &ward, const QString &idNum, const char *icdCode, const char *rvs, const char *caseType)
{
    // CASETYPE holds the saved tag ("1" or "2"), and either ICD or RVS may be empty.
    server::insertRow(ward.conn(), "STATION.tbPxICDRVS",
                      {{"IDNUM", idNum}, {"CASETYPE", caseType}, {"ICD", icdCode}, {"RVS", rvs}, {"RVSDescription", ""}});
}

} // namespace

class CaseRateAmountsTest : public QObject {
    Q_OBJECT
private slots:
    void wholeAmounts()
    {
        // Halves round away from zero in both signs, and thousands get a comma: 1234.50 gives
        // "1,235" and -2.50 gives "-3".
        QCOMPARE(wholeAmount(db::Money::parse(QStringLiteral("1234.50"))), QStringLiteral("1,235"));
        QCOMPARE(wholeAmount(db::Money::parse(QStringLiteral("-2.50"))), QStringLiteral("-3"));
        // A null amount and an empty optional both give empty text, not "0".
        QCOMPARE(wholeAmount(db::Money()), QString());
        QCOMPARE(wholeAmount(std::optional<db::Money>()), QString());
        QCOMPARE(wholeAmountText(QStringLiteral("9500.00")), QStringLiteral("9,500"));
        // The text form accepts commas that are already present and rounds the same way; text that
        // is not a number passes through unchanged.
        QCOMPARE(wholeAmountText(QStringLiteral("1,234.5")), QStringLiteral("1,235"));
        QCOMPARE(wholeAmountText(QStringLiteral("DR. SANTOS")), QStringLiteral("DR. SANTOS"));
        QCOMPARE(wholeAmountText(QString()), QString());
    }

    void totals_data()
    {
        QTest::addColumn<QStringList>("rows"); // tag/hf/pf per row
        QTest::addColumn<QString>("hf");
        QTest::addColumn<QString>("pf");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        // Untagged fees are left out of the totals, and totals with nothing in them show as empty
        // labels, not 0.
        QTest::newRow("nothing tagged") << QStringList{"/7,000/3,000"} << "" << "" << 0 << 0;
        // 10,500 is 7,000 + 3,500 and 4,500 is 3,000 + 1,500; the untagged 500/500 row is skipped.
        QTest::newRow("a first and a second") << QStringList{"1/7,000/3,000", "/500/500", "2/3,500/1,500"} << "10,500" << "4,500" << 3000 << 1500;
        // saved data may tag two rows first: both count, the lower sets the minimum
        QTest::newRow("two firsts") << QStringList{"1/7,000/3,000", "1/2,000/1,000"} << "9,000" << "4,000" << 1000 << 0;
        // A tagged row with empty fees also leaves both labels empty and both PF fields at 0.
        QTest::newRow("a tagged row without fees") << QStringList{"1//"} << "" << "" << 0 << 0;
    }
    void totals()
    {
        QFETCH(QStringList, rows);
        QFETCH(QString, hf);
        QFETCH(QString, pf);
        QFETCH(int, first);
        QFETCH(int, second);
        CaseRateWard ward;
        ward.set(QStringLiteral("UseICDNurseDischarge"), 1);
        runCaseRate([&](frmHBPSCaseRate &f) {
            for (int i = 0; i < rows.size(); ++i) {
                // Splitting on '/' must give three parts, so every entry needs two slashes even
                // when its fields are empty; grid rows start at 1 because row 0 is the header.
                const QStringList r = rows[i].split(u'/');
                putRow(*f.mshflxICD, i + 1, QStringLiteral("P22.0"), QString(), r[0], r[1], r[2]);
            }
            // Here the totals are computed only on request, so they reflect the grid exactly as
            // putRow left it.
            f.ComputeCaseRateTotals();
            QCOMPARE(f.lblHF->text(), hf);
            QCOMPARE(f.lblPF->text(), pf);
            QCOMPARE(f.FirstCaseRatePF, first);
            QCOMPARE(f.SecondCaseRatePF, second);
        });
    }

    // The demo's 126012 has an exchange transfusion posted: the form shows it in a row of its
    // own, priced as posted, with its package in blue.
    void postedProcedureGetsARow()
    {
        CaseRateWard ward(QStringLiteral("126012"));
        ward.set(QStringLiteral("UseICDNurseDischarge"), 1);
        runCaseRate([&](frmHBPSCaseRate &f) {
            // The posted procedure first appears in the procedures grid, whose column 5 is the
            // hospital fee.
            QCOMPARE(caseRateProcedureColumns().text(*f.flxRVS, 1, "RVS"), QStringLiteral("36450"));
            QCOMPARE(f.flxRVS->TextMatrix(0, 5), QStringLiteral("Hospital Fee"));
            QCOMPARE(cell(*f.mshflxICD, 1, "RVS"), QStringLiteral("36450"));
            // A row made from a procedure has no ICD of its own.
            QCOMPARE(cell(*f.mshflxICD, 1, "ICD"), QString());
            QCOMPARE(cell(*f.mshflxICD, 1, "Description"), QStringLiteral("EXCHANGE TRANSFUSION, BLOOD; NEWBORN"));
            QCOMPARE(cell(*f.mshflxICD, 1, "RUV"), QStringLiteral("10"));
            QCOMPARE(cell(*f.mshflxICD, 1, "CaseRate"), QStringLiteral("EXCHANGE TRANSFUSION"));
            QCOMPARE(f.mshflxICD->CellForeColor(1, caseRateDiagnosisColumns().col("CaseRate")), kBlue);
            // The posted 9500 is shown as a whole amount with a comma, and the professional fee
            // stays empty.
            QCOMPARE(cell(*f.mshflxICD, 1, "HospitalFee"), QStringLiteral("9,500"));
            QCOMPARE(cell(*f.mshflxICD, 1, "ProfessionalFee"), QString());
            // The count stays 10, so the procedure took an existing empty row instead of growing
            // the grid.
            QCOMPARE(f.mshflxICD->Rows(), 10);
            QCOMPARE(f.lblHF->text(), QString()); // untagged
        });
    }

    void addPostedProcedures_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("posted twice") << "twice";
        QTest::newRow("already linked") << "linked";
        QTest::newRow("every row coded") << "coded";
        QTest::newRow("without a package") << "nopackage";
    }
    void addPostedProcedures()
    {
        QFETCH(QString, kind);
        CaseRateWard ward(QStringLiteral("126012"));
        ward.set(QStringLiteral("UseICDNurseDischarge"), 1);
        runCaseRate([&](frmHBPSCaseRate &f) {
            ui::FlexGrid &g = *f.mshflxICD;
            // Every row is blanked and the grid is cut to the header plus two rows, so each case
            // starts from known empty slots.
            for (int row = 1; row < g.Rows(); ++row)
                putRow(g, row, QString(), QString(), QString(), QString(), QString());
            g.setRows(3);
            if (kind == u"twice") {
                // Fields are tab-separated and start with an empty column 0; the same RVS posted
                // twice still yields only one diagnosis row.
                f.flxRVS->AddItem(QStringLiteral("\t36450\tEXCHANGE TRANSFUSION\t10\t\t9500\t0\t"));
                f.AddPostedProcedures();
                QCOMPARE(cell(g, 1, "RVS"), QStringLiteral("36450"));
                QCOMPARE(cell(g, 2, "RVS"), QString());
                QCOMPARE(g.Rows(), 3);
            } else if (kind == u"linked") {
                // An RVS already linked to a coded diagnosis row is not added again.
                putRow(g, 1, QStringLiteral("P22.0"), QStringLiteral("36450"), QString(), QString(), QString());
                f.AddPostedProcedures();
                QCOMPARE(cell(g, 2, "RVS"), QString());
                QCOMPARE(g.Rows(), 3);
            } else if (kind == u"coded") {
                putRow(g, 1, QStringLiteral("P22.0"), QString(), QString(), QString(), QString());
                putRow(g, 2, QStringLiteral("P59.9"), QString(), QString(), QString(), QString());
                f.AddPostedProcedures();
                // Both rows are coded, so the grid grows from 3 to 5: the procedure goes on new
                // row 3 and row 4 stays blank. In every case here, one blank row is left after the
                // last filled one.
                QCOMPARE(g.Rows(), 5);
                QCOMPARE(cell(g, 3, "RVS"), QStringLiteral("36450"));
                QCOMPARE(cell(g, 4, "RVS"), QString());
            } else {
                // 36450 takes row 1, so 31500 lands on row 2. With no package the package cell
                // stays empty and turns red, and the fees "2,500.00" and "1500" both come out as
                // whole amounts.
                f.flxRVS->AddItem(QStringLiteral("\t31500\tINTUBATION\t3\t\t2,500.00\t1500\t"));
                f.AddPostedProcedures();
                QCOMPARE(cell(g, 2, "RVS"), QStringLiteral("31500"));
                QCOMPARE(cell(g, 2, "CaseRate"), QString());
                QCOMPARE(g.CellForeColor(2, caseRateDiagnosisColumns().col("CaseRate")), kRed);
                QCOMPARE(cell(g, 2, "HospitalFee"), QStringLiteral("2,500"));
                QCOMPARE(cell(g, 2, "ProfessionalFee"), QStringLiteral("1,500"));
                QCOMPARE(g.Rows(), 4);
            }
        });
    }

    // No posted procedure: the procedures grid keeps its empty row and nothing is added.
    void nothingPosted()
    {
        CaseRateWard ward;
        ward.set(QStringLiteral("UseICDNurseDischarge"), 1);
        runCaseRate([&](frmHBPSCaseRate &f) {
            // Only the header and one empty row remain.
            QCOMPARE(f.flxRVS->Rows(), 2);
            QCOMPARE(f.flxRVS->TextMatrix(1, 1), QString());
            QCOMPARE(f.mshflxICD->Rows(), 10);
            QCOMPARE(cell(*f.mshflxICD, 1, "RVS"), QString());
        });
    }

    // Saved rows come back with their procedure while it is posted, and with their tag.
    void restoreDiagnosisRow()
    {
        CaseRateWard ward(QStringLiteral("126012"));
        ward.set(QStringLiteral("UseICDNurseDischarge"), 1);
        save(ward, QStringLiteral("126012"), "P22.0", "36450", "1");
        save(ward, QStringLiteral("126012"), "P36.9", "54160", "1"); // circumcision no longer posted
        save(ward, QStringLiteral("126012"), "P59.9", "", "2");
        runCaseRate([&](frmHBPSCaseRate &f) {
            ui::FlexGrid &g = *f.mshflxICD;
            // The label starts with a different text, so the change to "Case Rate 1 Doctor:" can
            // only come from the restore.
            f.lblCase1->setText(QStringLiteral("Attending Doctor:"));
            putRow(g, 1, QStringLiteral("P22.0"), QString(), QString(), QString(), QString());
            putRow(g, 2, QStringLiteral("P36.9"), QString(), QString(), QStringLiteral("7,000"), QStringLiteral("3,000"));
            putRow(g, 3, QStringLiteral("P59.9"), QString(), QString(), QString(), QString());
            // The second doctor box starts disabled, so enabling it can only come from restoring
            // the second case-rate row.
            f.flxCaseRate2Dr->setEnabled(false);
            for (int row = 1; row <= 3; ++row)
                f.RestoreDiagnosisRow(cell(g, row, "ICD"), QStringLiteral("126012"), row);
            // linked to the posted transfusion: its description, units, package and shares, first case rate
            QCOMPARE(cell(g, 1, "RVS"), QStringLiteral("36450"));
            QCOMPARE(cell(g, 1, "RUV"), QStringLiteral("10"));
            QCOMPARE(cell(g, 1, "CaseRate"), QStringLiteral("EXCHANGE TRANSFUSION"));
            // 8,400 and 3,600 add to 12,000, not the 9,500 posted, so the restored row carries the
            // package shares rather than the posted price.
            QCOMPARE(cell(g, 1, "HospitalFee"), QStringLiteral("8,400"));
            QCOMPARE(cell(g, 1, "ProfessionalFee"), QStringLiteral("3,600"));
            QCOMPARE(g.CellBackColor(1, 3), kFirstCaseRateColour);
            QCOMPARE(f.lblCase1->text(), QStringLiteral("Case Rate 1 Doctor:"));
            // its procedure taken back: the diagnosis alone, untagged, with what it had
            QCOMPARE(cell(g, 2, "RVS"), QString());
            QVERIFY(g.CellBackColor(2, 3) != kFirstCaseRateColour);
            QCOMPARE(cell(g, 2, "HospitalFee"), QStringLiteral("7,000"));
            // a second case rate of a package without 50: the first shares
            QCOMPARE(g.CellBackColor(3, 3), kSecondCaseRateColour);
            // These are exactly half of row 1's shares: 8,400 / 2 = 4,200 and 3,600 / 2 = 1,800.
            QCOMPARE(cell(g, 3, "HospitalFee"), QStringLiteral("4,200"));
            QCOMPARE(cell(g, 3, "ProfessionalFee"), QStringLiteral("1,800"));
            QVERIFY(f.flxCaseRate2Dr->isEnabled());
            f.ComputeCaseRateTotals();
            // 12,600 is 8,400 + 4,200; the untagged 7,000 on row 2 is left out.
            QCOMPARE(f.lblHF->text(), QStringLiteral("12,600"));
            QCOMPARE(f.FirstCaseRatePF, 3600);
            QCOMPARE(f.SecondCaseRatePF, 1800);
        });
    }

    // A posted procedure saved as a second case rate comes back tagged, with its second shares.
    void restoredProcedureTag()
    {
        CaseRateWard ward(QStringLiteral("126012"));
        ward.set(QStringLiteral("UseICDNurseDischarge"), 1);
        save(ward, QStringLiteral("126012"), "", "36450", "2");
        runCaseRate([&](frmHBPSCaseRate &f) {
            // The saved row has no ICD and is restored from its RVS alone. No
            // ComputeCaseRateTotals call is made here, so the label and PF checked below are set
            // by loading the form.
            QCOMPARE(cell(*f.mshflxICD, 1, "RVS"), QStringLiteral("36450"));
            QCOMPARE(f.mshflxICD->CellBackColor(1, 1), kSecondCaseRateColour);
            // These are the same 8,400/3,600 shares the first case rate gets in
            // restoreDiagnosisRow.
            QCOMPARE(cell(*f.mshflxICD, 1, "HospitalFee"), QStringLiteral("8,400"));
            QCOMPARE(f.lblPF->text(), QStringLiteral("3,600"));
            QCOMPARE(f.SecondCaseRatePF, 3600);
        });
    }
};

NURSERY_TEST(CaseRateAmountsTest)
#include "CaseRateAmountsTest.moc"
