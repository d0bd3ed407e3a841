/*
 * Checks how frmHBPSCaseRate fills its diagnosis grid from saved diagnoses, and how its free-text
 * boxes behave. Each test prepares a CaseRateWard first (settings, parameters and extra rows) and
 * then runs the form through runCaseRate with a check callback. The preparation must come before
 * runCaseRate because the grid is filled while the form loads.
 */
#include "discharge/caserate/CaseRateFixture.h"
#include "discharge/caserate/CaseRateLayout.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "server/Rows.h"
#include "support/TestRegistry.h"

#include <QLabel>
#include <QTextEdit>

using testsupport::CaseRateWard;
using testsupport::runCaseRate;

namespace {

// Fore colours the form gives the CaseRate column: kBlue for a package, kRed for "No case rate.".
constexpr ui::OleColor kBlue = 0xFF0000, kRed = 0xFF;

QString cell(const ui::FlexGrid &g, int row, const char *key)
{
    return caseRateDiagnosisColumns().text(g, row, key);
}

} // namespace

class CaseRateDiagnosisGridTest : public QObject {
    Q_OBJECT
private slots:
    // The demo's saved order of 126010: the sepsis tagged first, the jaundice untagged, each
    // with its package, first shares and the description saved with it.
    void savedDiagnoses()
    {
        CaseRateWard ward(QStringLiteral("126010"));
        ward.set(QStringLiteral("UseICDNurseDischarge"), 1);
        runCaseRate([&](frmHBPSCaseRate &f) {
            ui::FlexGrid &g = *f.mshflxICD;
            const int caseRate = caseRateDiagnosisColumns().col("CaseRate");
            // Only two diagnoses are saved, yet the grid still has ten rows: a header and nine
            // entry rows.
            QCOMPARE(g.Rows(), 10);
            QCOMPARE(cell(g, 1, "ICD"), QStringLiteral("P36.9"));
            QCOMPARE(cell(g, 1, "CaseRate"), QStringLiteral("NEONATAL SEPSIS"));
            QCOMPARE(g.CellForeColor(1, caseRate), kBlue);
            QCOMPARE(cell(g, 1, "HospitalFee"), QStringLiteral("16,800"));
            QCOMPARE(cell(g, 1, "ProfessionalFee"), QStringLiteral("7,200"));
            QCOMPARE(cell(g, 1, "Description"), QStringLiteral("NEONATAL SEPSIS, TREATED"));
            QCOMPARE(cell(g, 1, "Copy"), QStringLiteral("NEONATAL SEPSIS, TREATED"));
            // The back colour of column 3 carries the first-case-rate tag. Row 2 is untagged.
            QCOMPARE(g.CellBackColor(1, 3), kFirstCaseRateColour);
            QCOMPARE(cell(g, 2, "ICD"), QStringLiteral("P59.9"));
            QCOMPARE(cell(g, 2, "HospitalFee"), QStringLiteral("4,200"));
            QVERIFY(g.CellBackColor(2, 3) != kFirstCaseRateColour);
            QCOMPARE(cell(g, 3, "ICD"), QString());
            // The first-tagged row sets the form's labels. lblHF shows its hospital fee, and
            // FirstCaseRatePF holds its professional fee as a number: "7,200" becomes 7200.
            QCOMPARE(f.lblCase1->text(), QStringLiteral("Case Rate 1 Doctor:"));
            QCOMPARE(f.lblHF->text(), QStringLiteral("16,800"));
            QCOMPARE(f.FirstCaseRatePF, 7200);
        });
    }

    // Fifteen saved rows stay fifteen; a code without a case rate reads "No case rate." in red
    // with the catalogue's description.
    void fifteenRows()
    {
        CaseRateWard ward(QStringLiteral("126010"));
        ward.set(QStringLiteral("UseICDNurseDischarge"), 1);
        // Adds order numbers 3 to 15 after the two saved rows. That makes 15 data rows plus the
        // header, hence 16 rows.
        for (int i = 3; i <= 15; ++i)
            server::insertRow(ward.conn(), "PATIENT_DATA.TBPATIENTDIAGNOSIS",
                              {{"IDNUM", "126010"}, {"DIAGNOSISID", "P07.3"}, {"ORDERNUMBER", i}, {"PRIMARYDIAGNOSIS", "N"}});
        runCaseRate([&](frmHBPSCaseRate &f) {
            ui::FlexGrid &g = *f.mshflxICD;
            QCOMPARE(g.Rows(), 16);
            QCOMPARE(cell(g, 15, "ICD"), QStringLiteral("P07.3"));
            QCOMPARE(cell(g, 15, "CaseRate"), QStringLiteral("No case rate."));
            QCOMPARE(g.CellForeColor(15, caseRateDiagnosisColumns().col("CaseRate")), kRed);
            QCOMPARE(cell(g, 15, "HospitalFee"), QString());
            QCOMPARE(cell(g, 15, "Description"), QStringLiteral("OTHER PRETERM INFANTS"));
        });
    }

    // The free texts take capitals whatever DisableAutoUCaseHBPS says.
    void freeTextsInCapitals()
    {
        CaseRateWard ward;
        // Even with this parameter at "1", the three free-text boxes below still turn typed text
        // into capitals.
        ward.setParameter(QStringLiteral("DisableAutoUCaseHBPS"), QStringLiteral("1"));
        runCaseRate([&](frmHBPSCaseRate &f) {
            for (QTextEdit *box : {f.txtMedDiagnosis, f.txtMedicalFees, f.txtRemarks}) {
                box->setFocus();
                QTest::keyClicks(box, QStringLiteral("dr's"));
                QCOMPARE(box->toPlainText(), QStringLiteral("DR'S"));
            }
        });
    }
};

NURSERY_TEST(CaseRateDiagnosisGridTest)
#include "CaseRateDiagnosisGridTest.moc"
