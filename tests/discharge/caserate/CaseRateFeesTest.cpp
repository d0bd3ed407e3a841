/*
 * Checks which doctors frmHBPSCaseRate places on load in its three doctor grids: case rate 1, case
 * rate 2 and other doctors. Placement comes either from the patient's doctor columns in tbPatient
 * or from fees saved in TBNURSEPROFFEES. The tests also check IsDoctorListed's duplicate rules
 * across the grids. Each grid is read back row by row as "ID/Name/Amount", so an empty row reads
 * "//". Doctor columns must be written through doctors() before runCaseRate loads the form.
 */
#include "discharge/caserate/CaseRateFixture.h"
#include "discharge/caserate/CaseRateLookups.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "server/Rows.h"
#include "support/TestRegistry.h"

using testsupport::CaseRateWard;
using testsupport::runCaseRate;

namespace {

constexpr ui::OleColor kBlue = 0xFF0000;
const QString kBaby = QStringLiteral("126012"); // attending and admitting doctor D001

// "ID/Name/Amount" of each data row.
QStringList rows(const ui::FlexGrid &g)
{
    const ui::ColumnTable &c = doctorFeeColumns();
    QStringList out;
    for (int row = 1; row < g.Rows(); ++row)
        out << c.text(g, row, "ID") + u'/' + c.text(g, row, "Name") + u'/' + c.text(g, row, "Amount");
    return out;
}

// For each space-separated "Column=Code" pair, the code is bound as a value and the column name is
// put into the UPDATE. For example, "AttendingDr2=D003 AttendingDr5=D003" runs two updates on the
// patient's row.
void doctors(CaseRateWard &ward, const QString &assignments)
{
    // the patient's doctors window's columns, given as "Column=Code ..."
    for (const QString &a : assignments.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList kv = a.split(u'=');
        ward.conn().Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET %1 = ? WHERE IDNum = ?").arg(kv[0]), {kv[1], kBaby});
    }
}

} // namespace

class CaseRateFeesTest : public QObject {
    Q_OBJECT
private slots:
    void defaultDoctors_data()
    {
        QTest::addColumn<QString>("assignments");
        QTest::addColumn<QStringList>("caseRate1");
        QTest::addColumn<QStringList>("others");
        const QString lorna = QStringLiteral("D001/MACARAEG, LORNA SY/");
        // the admitting doctor is attending doctor 1: case rate 1 only
        QTest::newRow("attending and admitting the same") << "" << QStringList{lorna} << QStringList{"//"};
        // One code in two columns still gives a single row.
        QTest::newRow("one code in two columns") << "AttendingDr2=D003 AttendingDr5=D003" << QStringList{lorna}
                                                 << QStringList{"D003/ESPINOSA, CLARISSA ONG/"};
        // added in the patient's doctors window; one already listed adds no row
        QTest::newRow("additional doctors") << "AttendingDr2=D003 AttendingDr3=D004 AttendingDr4=D003" << QStringList{lorna}
                                            << QStringList{"D003/ESPINOSA, CLARISSA ONG/", "D004/FERNANDEZ, ANTONIO CHUA/"};
        // With AttendingDr2 unset, the first other-doctors row stays empty and D004 follows it.
        QTest::newRow("no other default doctor") << "AttendingDr3=D004" << QStringList{lorna}
                                                 << QStringList{"//", "D004/FERNANDEZ, ANTONIO CHUA/"};
        // A doctor already under case rate 1 is not added again among the others.
        QTest::newRow("additional one under case rate 1") << "AttendingDr3=D001" << QStringList{lorna} << QStringList{"//"};
        // A code missing from the master is still listed, with an empty name.
        QTest::newRow("a code the master lacks") << "AttendingDr2=X99" << QStringList{lorna} << QStringList{"X99//"};
    }
    void defaultDoctors()
    {
        QFETCH(QString, assignments);
        QFETCH(QStringList, caseRate1);
        QFETCH(QStringList, others);
        CaseRateWard ward(kBaby);
        doctors(ward, assignments);
        runCaseRate([&](frmHBPSCaseRate &f) {
            QCOMPARE(rows(*f.flxCaseRate1Dr), caseRate1);
            QCOMPARE(rows(*f.mshflxPF), others);
            // Case rate 2 starts with one empty row in every case.
            QCOMPARE(rows(*f.flxCaseRate2Dr), QStringList{"//"});
            QCOMPARE(f.flxCaseRate1Dr->CellForeColor(1, 2), kBlue); // the attending doctor
        });
    }

    // Saved fees decide all three grids: only "other doctors" saved leaves the case rates empty.
    void savedFees()
    {
        CaseRateWard ward(kBaby);
        // CASETYPE is left null for D003 and set to "" for D001. Both end up among the other
        // doctors.
        const QVariant none;
        server::insertRow(ward.conn(), "STATION.TBNURSEPROFFEES",
                          {{"IDNUM", kBaby}, {"DOCTORID", "D003"}, {"DOCTORNAME", "ESPINOSA, CLARISSA ONG"}, {"PF", 12500}, {"ORDERNUMBER", 3}, {"CASETYPE", none}});
        server::insertRow(ward.conn(), "STATION.TBNURSEPROFFEES",
                          {{"IDNUM", kBaby}, {"DOCTORID", "D001"}, {"DOCTORNAME", "MACARAEG, LORNA SY"}, {"PF", 0}, {"ORDERNUMBER", 1}, {"CASETYPE", ""}});
        runCaseRate([&](frmHBPSCaseRate &f) {
            // Rows come out by ORDERNUMBER, not by insert order. Amounts are shown with
            // separators, and 0 stays "0".
            QCOMPARE(rows(*f.mshflxPF), (QStringList{"D001/MACARAEG, LORNA SY/0", "D003/ESPINOSA, CLARISSA ONG/12,500"}));
            QCOMPARE(f.mshflxPF->CellForeColor(1, 1), kBlue);
            QVERIFY(f.mshflxPF->CellForeColor(2, 1) != kBlue);
            QCOMPARE(rows(*f.flxCaseRate1Dr), QStringList{"//"});
            QCOMPARE(rows(*f.flxCaseRate2Dr), QStringList{"//"});
        });
    }

    void duplicates()
    {
        CaseRateWard ward(kBaby);
        runCaseRate([&](frmHBPSCaseRate &f) {
            const ui::ColumnTable &c = doctorFeeColumns();
            c.setText(*f.mshflxPF, 1, "ID", QStringLiteral("D003"));
            // Grows case rate 2 so that row 2 exists and holds a doctor without a code.
            f.flxCaseRate2Dr->setRows(3);
            c.setText(*f.flxCaseRate2Dr, 2, "ID", QStringLiteral("0"));
            using K = frmHBPSCaseRate::GridKind;
            // a lower-case code is its upper-case twin
            QVERIFY(f.IsDoctorListed(QStringLiteral("d003"), 2, K::OtherDoctors));
            // its own row does not count
            QVERIFY(!f.IsDoctorListed(QStringLiteral("D003"), 1, K::OtherDoctors));
            // one doctor under both case rates, never under a case rate and among the others
            QVERIFY(!f.IsDoctorListed(QStringLiteral("D001"), 1, K::CaseRate2));
            // D001 is the default case-rate 1 doctor, so adding it among the others counts as a
            // duplicate.
            QVERIFY(f.IsDoctorListed(QStringLiteral("D001"), 2, K::OtherDoctors));
            // D003 is already among the other doctors, so it counts as listed when asked about
            // from case rate 2.
            QVERIFY(f.IsDoctorListed(QStringLiteral("D003"), 1, K::CaseRate2));
            // D001 sits in row 1 of the case-rate 1 grid, so asking from row 2 of that grid finds
            // it.
            QVERIFY(f.IsDoctorListed(QStringLiteral("D001"), 2, K::CaseRate1));
            // a doctor without a code never counts
            QVERIFY(!f.IsDoctorListed(QStringLiteral("0"), 1, K::OtherDoctors));
        });
    }
};

// Registers the test class. The .moc include is needed because Q_OBJECT is declared in this .cpp.
NURSERY_TEST(CaseRateFeesTest)
#include "CaseRateFeesTest.moc"
