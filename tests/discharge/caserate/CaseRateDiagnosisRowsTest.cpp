/*
 * Calls frmHBPSCaseRate's diagnosis-row methods directly on a loaded form. These are
 * ClearDiagnosisRow, IsDiagnosisCodeListed and ComputeCaseRateTotals. The search buttons placed
 * beside the grid are also checked. putRow fills a whole row and paints its back colour, the way
 * the form marks a row's case-rate tag. ComputeCaseRateTotals has to run after the rows are
 * written, so the labels and FirstCaseRatePF reflect them before a row is cleared.
 */
#include "discharge/caserate/CaseRateFixture.h"
#include "discharge/caserate/CaseRateLayout.h"
#include "discharge/caserate/CaseRateLookups.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "support/TestRegistry.h"

#include <QLabel>
#include <QPushButton>

using testsupport::CaseRateWard;
using testsupport::runCaseRate;

namespace {

const ui::ColumnTable &icd() { return caseRateDiagnosisColumns(); }

// Grows the grid when the row does not exist yet, since Rows includes the header. Copy gets text
// only when a code is given. Every column is painted with the tag colour, column 3 included.
void putRow(ui::FlexGrid &g, int row, const QString &code, const QString &rvs, ui::OleColor tag)
{
    if (g.Rows() <= row)
        g.setRows(row + 1);
    icd().setText(g, row, "Copy", code.isEmpty() ? QString() : QStringLiteral("DIAGNOSIS"));
    icd().setText(g, row, "ICD", code);
    icd().setText(g, row, "RVS", rvs);
    icd().setText(g, row, "Description", QStringLiteral("DESCRIPTION"));
    icd().setText(g, row, "CaseRate", QStringLiteral("PACKAGE"));
    icd().setText(g, row, "HospitalFee", QStringLiteral("7,000"));
    icd().setText(g, row, "ProfessionalFee", QStringLiteral("3,000"));
    for (int col = 0; col < g.Cols(); ++col)
        g.setCellBackColor(row, col, tag);
}

QString doctor(const ui::FlexGrid &g)
{
    const ui::ColumnTable &c = doctorFeeColumns();
    // Reads row 1 only, as "ID/Name/Amount", so an empty row reads "//".
    return c.text(g, 1, "ID") + u'/' + c.text(g, 1, "Name") + u'/' + c.text(g, 1, "Amount");
}

} // namespace

class CaseRateDiagnosisRowsTest : public QObject {
    Q_OBJECT
private slots:
    // A retyped code empties its row and what hangs on its tag.
    void clearDiagnosisRow_data()
    {
        // Each kind decides the tag and RVS of row 2, and which code sits in row 1.
        QTest::addColumn<QString>("kind");
        QTest::newRow("first-tagged diagnosis") << "first";
        QTest::newRow("second-tagged, no second package left") << "secondAlone";
        QTest::newRow("second-tagged, another allows a second") << "secondKept";
        QTest::newRow("procedure row") << "procedure";
    }
    void clearDiagnosisRow()
    {
        QFETCH(QString, kind);
        CaseRateWard ward(QStringLiteral("126016"));
        ward.set(QStringLiteral("UseICDNurseDischarge"), 1);
        runCaseRate([&](frmHBPSCaseRate &f) {
            ui::FlexGrid &g = *f.mshflxICD;
            const ui::ColumnTable &fees = doctorFeeColumns();
            // Both doctor grids get the same complete doctor, so each check can see which parts
            // ClearDiagnosisRow empties.
            for (ui::FlexGrid *dr : {f.flxCaseRate1Dr, f.flxCaseRate2Dr}) {
                fees.setText(*dr, 1, "ID", QStringLiteral("D003"));
                fees.setText(*dr, 1, "Name", QStringLiteral("ESPINOSA"));
                fees.setText(*dr, 1, "Amount", QStringLiteral("3,000"));
            }
            f.flxCaseRate2Dr->setEnabled(true);
            f.lblCase1->setText(QStringLiteral("Case Rate 1 Doctor:"));
            const bool second = kind.startsWith(u"second");
            // secondKept puts P36.9 in row 1, a package that allows a second case rate. The other
            // kinds use P59.9, which never does.
            putRow(g, 1, kind == u"secondKept" ? QStringLiteral("P36.9") : QStringLiteral("P59.9"), QString(), 0xFFFFFF);
            putRow(g, 2, QStringLiteral("P22.0"), kind == u"procedure" ? QStringLiteral("36450") : QString(),
                   second ? kSecondCaseRateColour : kFirstCaseRateColour);
            // Computes totals from the rows just written, so lblHF and FirstCaseRatePF show row
            // 2's fees before the clear.
            f.ComputeCaseRateTotals();
            g.setRow(2);
            // Works on the current row, which is why setRow(2) comes first. The current row stays
            // at 2 afterwards.
            f.ClearDiagnosisRow();
            QCOMPARE(g.Row(), 2);
            QCOMPARE(icd().text(g, 2, "ICD"), QString());
            QCOMPARE(icd().text(g, 2, "Copy"), QString());
            if (kind == u"procedure") {
                // For a procedure row, only the code and Copy go. The RVS, fees, tag and labels
                // stay as they were.
                QCOMPARE(icd().text(g, 2, "RVS"), QStringLiteral("36450"));
                QCOMPARE(icd().text(g, 2, "HospitalFee"), QStringLiteral("7,000"));
                QCOMPARE(g.CellBackColor(2, 3), kFirstCaseRateColour);
                QCOMPARE(f.lblHF->text(), QStringLiteral("7,000"));
                QCOMPARE(f.lblCase1->text(), QStringLiteral("Case Rate 1 Doctor:"));
                return;
            }
            for (const char *key : {"Description", "CaseRate", "HospitalFee", "ProfessionalFee"})
                QCOMPARE(icd().text(g, 2, key), QString());
            // For a diagnosis row, the tag is reset to the untagged colour and the first-case-rate
            // fee drops to 0.
            QCOMPARE(g.CellBackColor(2, 3), ui::OleColor(0xFFFFFF));
            QCOMPARE(f.lblHF->text(), QString());
            QCOMPARE(f.FirstCaseRatePF, 0);
            if (kind == u"first") {
                // Clearing the first-tagged row restores the attending label. The case-rate 1
                // doctor keeps their ID and name and loses only the amount.
                QCOMPARE(f.lblCase1->text(), QStringLiteral("Attending Doctor:"));
                QCOMPARE(doctor(*f.flxCaseRate1Dr), QStringLiteral("D003/ESPINOSA/")); // only the amount
                QVERIFY(f.flxCaseRate2Dr->isEnabled());
            } else {
                QCOMPARE(f.lblCase1->text(), QStringLiteral("Case Rate 1 Doctor:"));
                QVERIFY(!f.flxCaseRate2Dr->isEnabled());
                // Clearing a second-tagged row disables the case-rate 2 grid. Its doctor is
                // emptied only when no remaining row allows a second package.
                QCOMPARE(doctor(*f.flxCaseRate2Dr), kind == u"secondAlone" ? QStringLiteral("//") : QStringLiteral("D003/ESPINOSA/"));
            }
            // P59.9's package never is a second case rate: a first-tagged row also drops the
            // case-rate 2 doctor when none is left
            if (kind == u"first")
                QCOMPARE(doctor(*f.flxCaseRate2Dr), QStringLiteral("//3,000"));
        });
    }

    void diagnosisCodeListed()
    {
        CaseRateWard ward;
        ward.set(QStringLiteral("UseICDNurseDischarge"), 1);
        runCaseRate([&](frmHBPSCaseRate &f) {
            putRow(*f.mshflxICD, 1, QStringLiteral("P22.0"), QString(), 0xFFFFFF);
            // The comparison ignores case. The row argument excludes that row, so P22.0 asked
            // about from row 1 is not a duplicate of itself.
            QVERIFY(f.IsDiagnosisCodeListed(QStringLiteral("p22.0"), 2));
            QVERIFY(!f.IsDiagnosisCodeListed(QStringLiteral("P22.0"), 1));
            QVERIFY(!f.IsDiagnosisCodeListed(QStringLiteral("P59.9"), 2));
        });
    }

    // Search buttons stand beside rows 1 to 9 only; the element loaded last stays hidden.
    void searchButtons()
    {
        CaseRateWard ward;
        ward.set(QStringLiteral("UseICDNurseDischarge"), 1);
        runCaseRate([&](frmHBPSCaseRate &f) {
            QCOMPARE(f.mshflxICD->Rows(), 10);
            // There is one button per grid row, ten in all. Buttons 0 to 8 line up vertically with
            // rows 1 to 9.
            QCOMPARE(int(f.cmdICDSearch.size()), 10);
            for (int i = 0; i < 9; ++i) {
                QVERIFY(f.cmdICDSearch[size_t(i)]->isVisible() && f.cmdICDSearch[size_t(i)]->isEnabled());
                const QRect cell = f.mshflxICD->cellRect(i + 1, 1);
                QCOMPARE(f.cmdICDSearch[size_t(i)]->geometry().center().y(), cell.center().y());
            }
            QVERIFY(!f.cmdICDSearch[9]->isVisible());
        });
    }
};

NURSERY_TEST(CaseRateDiagnosisRowsTest)
#include "CaseRateDiagnosisRowsTest.moc"
