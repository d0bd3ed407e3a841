/*
 * Drives the chart's cash assessment editor for baby 126003 through a supply line and a PSI oxygen
 * line. After each Enter it checks the grid cells the form fills and where the cursor moves. The
 * shared base holds the helpers and the one scenario. Two test classes run that scenario: one with
 * the generic setting as the fixture leaves it, and one after Bygeneric is set to 0 in
 * tbHospitalInfo. Dialogs and message boxes are queued on the road before the keystroke that
 * raises them, and pending() at zero shows that each queued one was handled.
 */
#include "billing/cash/frmCashAssessment.h"
#include "chart/frmFinal.h"
#include "foundation/Globals.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "roads/billing/CashAssessmentSteps.h"
#include "roads/RoadTest.h"
#include "support/TestRegistry.h"

#include <QDialog>
#include <QLineEdit>
#include <QTest>

namespace {

// Items typed for 126003 in the chart's "CASH Assessment Entry": a supply picked by its name
// from the supply list, and a PSI oxygen line priced by its reading.
class CashAssessmentEditRoadBase : public roads::RoadTest {
    Q_OBJECT
public:
    using RoadTest::RoadTest;

protected:
    frmCashAssessment *open() { return roads::openCashAssessment(*m_road, QStringLiteral("126003")); }
    static void type(frmCashAssessment &f, const QString &text) { roads::typeInCash(f, text); }

    static QString cell(frmCashAssessment &f, int row, const char *key)
    {
        // Reads the cell by its column key through the form's column map rather than by column
        // position.
        return frmCashAssessment::columns().text(*f.mshflexEntry, row, key);
    }

    // The grid's current row and column, which is where the next typed text lands.
    static std::pair<int, int> at(const frmCashAssessment &f) { return {f.mshflexEntry->Row(), f.mshflexEntry->Col()}; }

    void supplyAndOxygen()
    {
        frmCashAssessment *f = open();
        QVERIFY(f);
        QCOMPARE(at(*f), std::pair(1, 1));
        type(*f, QStringLiteral("CS"));
        // Queued before typing: the letters "SYRI" in the item cell open the supply list, and the
        // handler picks SYRINGE 3CC from it.
        m_road->modals().expect("components::frmDrugList", roads::Road::pickSupply(QStringLiteral("SYRINGE 3CC")));
        type(*f, QStringLiteral("SYRI"));
        QCOMPARE(m_road->modals().pending(), 0);
        QCOMPARE(cell(*f, 1, "Item"), QStringLiteral("20005"));
        QCOMPARE(cell(*f, 1, "Description"), QStringLiteral("SYRINGE 3CC"));
        QCOMPARE(cell(*f, 1, "UnitPrice"), QStringLiteral("9"));
        QCOMPARE(cell(*f, 1, "Location"), QStringLiteral("CS01"));
        QCOMPARE(cell(*f, 1, "FixedRate"), QStringLiteral("Y"));
        // The expected AR code comes from the same stored procedure queried for department CS. The
        // comparison therefore follows whatever the database holds, and an empty answer is
        // rejected first so the check cannot pass on two blanks.
        const QString arCode = m_road->conn()
                                   .Call(QStringLiteral("STATION.sp_Get_ARCodes"), {QStringLiteral("CS"), QStringLiteral("ERM"), QStringLiteral("1")})
                                   ["ARCode"]
                                   .text();
        QVERIFY(!arCode.isEmpty());
        QCOMPARE(cell(*f, 1, "ARCode"), arCode);
        // Once the item is chosen, the cursor jumps to column 4 for the quantity.
        QCOMPARE(at(*f), std::pair(1, 4));
        type(*f, QStringLiteral("2"));
        // Quantity 2 at unit price 9 gives amount 18.
        QCOMPARE(cell(*f, 1, "Amount"), QStringLiteral("18"));
        // Three rows: the header, the finished line and a fresh row 2 for the next item.
        QCOMPARE(f->mshflexEntry->Rows(), 3);

        QCOMPARE(at(*f), std::pair(2, 1));
        type(*f, QStringLiteral("OX"));
        type(*f, QStringLiteral("OX001"));
        QCOMPARE(cell(*f, 2, "UnitPrice"), QStringLiteral("2.5"));
        // The yes to the PSI question and the reading handler are both queued before the quantity
        // is typed. With readings 200 and 50, the test expects quantity " 150" (with its leading
        // space) and amount 3.75 at the 2.5 unit price.
        m_road->boxes().yes(QStringLiteral("Is this a PSI Oxygen?"));
        m_road->modals().expect("frmPSIReading", roads::Road::psiReading(QStringLiteral("9001"), QStringLiteral("200"), QStringLiteral("50")));
        type(*f, QStringLiteral("1"));
        QCOMPARE(m_road->modals().pending(), 0);
        QCOMPARE(cell(*f, 2, "Quantity"), QStringLiteral(" 150"));
        QCOMPARE(cell(*f, 2, "Amount"), QStringLiteral("3.75"));
        QCOMPARE(cell(*f, 2, "PSIFlag"), QStringLiteral("1"));
        QCOMPARE(cell(*f, 2, "TankNum"), QStringLiteral("9001")); // the tank box takes digits only
        QCOMPARE(at(*f), std::pair(3, 1));

        // the rows typed stay until the nurse leaves
        m_road->boxes().yes(QStringLiteral("Are you sure you want to leave Cash Assessment Entry?"));
        // The leave confirmation is queued just above the click; the test then waits until the
        // form has unloaded before calling verifyClean.
        QVERIFY(roads::Road::click(*f, QStringLiteral("Command1_2")));
        QTRY_VERIFY(!frmCashAssessment::isLoaded());
        m_road->verifyClean();
    }
};

} // namespace

class CashAssessmentEditRoad : public CashAssessmentEditRoadBase {
    Q_OBJECT
private slots:
    void supplyAndPsiOxygen()
    {
        // gByGeneric must be set here, so this class covers the supply list under the generic
        // setting.
        QVERIFY(gByGeneric);
        supplyAndOxygen();
    }
};

// The supply list is the same pick list when the hospital lists items without generics.
class CashAssessmentEditNoGenericsRoad : public CashAssessmentEditRoadBase {
    Q_OBJECT
public:
    // Passes a setup step, run on the database connection, that turns Bygeneric off; the slot then
    // confirms the change through gByGeneric.
    CashAssessmentEditNoGenericsRoad()
        : CashAssessmentEditRoadBase([](db::Connection &c) { c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET Bygeneric = 0")); })
    {
    }
private slots:
    void supplyAndPsiOxygen()
    {
        QVERIFY(!gByGeneric);
        supplyAndOxygen();
    }
};

NURSERY_TEST(CashAssessmentEditRoad)
NURSERY_TEST(CashAssessmentEditNoGenericsRoad)
#include "CashAssessmentEditRoad.moc"
