/*
 * Runs the newer discharge sheet through the shared gate-table road. The single row pairs a
 * discharge made for 126014 at another station with a nurse editing and draft-saving her sheet,
 * then reads her stored instructions and medicines back. The drive lambda gets changeNow and calls
 * it after the sign-in is scripted but before the save click, so the other station's change lands
 * between the entries and the save. GateTableRoad also gets a setup step that switches the newer
 * sheet on.
 */
#include "chart/frmFinal.h"
#include "platform/ui/FlexGrid.h"
#include "records/sheetnew/DischargeDrugGrid.h"
#include "records/sheetnew/frmDCRInstructionMedicationSheetNew.h"
#include "roads/GateTable.h"
#include "roads/RoadTest.h"
#include "roads/RowTexts.h"
#include "server/Rows.h"
#include "support/TestRegistry.h"

#include <QDialog>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

namespace {

using roads::ChangeNow;
using roads::Road;
using Sheet = frmDCRInstructionMedicationSheetNew;

// The tab `tab` of the sheet picked with the mouse.
void pickTab(Sheet &f, int tab)
{
    QTabBar *tabs = f.SSTab2->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
}

std::vector<roads::GateRow> rows()
{
    return {
        // written up to the end of the day she left; one discharged the day before is refused
        {"the newer discharge sheet after a discharge the day before", QStringLiteral("126014"), {}, {},
         [](Road &road) { return roads::dischargeElsewhere(road, QStringLiteral("126014"), 1); },
         [](Road &road, const ChangeNow &changeNow) {
             frmFinal *chart = road.openChart(QStringLiteral("126014"));
             QVERIFY(chart);
             roads::whileShown(road, "frmDCRInstructionMedicationSheetNew", [&] { QVERIFY(Road::click(*chart, QStringLiteral("cmdNextPatient_12"))); },
                               [&](QDialog &d) {
                                   auto &f = static_cast<Sheet &>(d);
                                   pickTab(f, 0);
                                   f.txtDCRInstructions->setFocus();
                                   // Ctrl+End puts the caret after the instructions already there,
                                   // so the typed sentence is appended; the endsWith check below
                                   // relies on that.
                                   QTest::keyClick(f.txtDCRInstructions, Qt::Key_End, Qt::ControlModifier);
                                   QTest::keyClicks(f.txtDCRInstructions, QStringLiteral(" Keep the baby warm."));
                                   pickTab(f, 1);
                                   // Each value is typed and then confirmed with Return before the
                                   // next one; the check below reads back only the first, from
                                   // cell (1, 1).
                                   for (const QString &text : {QStringLiteral("PARACETAMOL DROPS"), QStringLiteral("0.6 ML"), QStringLiteral("Q6H")}) {
                                       QTest::keyClicks(f.drugs->txtEntry, text);
                                       QTest::keyClick(f.drugs->txtEntry, Qt::Key_Return);
                                   }
                                   // The sign-in is scripted before changeNow and the click, so
                                   // the modal the save raises finds its answer waiting.
                                   road.modals().expect("frmTransaction_UserValidation", Road::signIn());
                                   changeNow();
                                   QTest::mouseClick(f.lblExit[Sheet::SaveAsDraft], Qt::LeftButton);
                                   // No pending boxes means every message expected for this row
                                   // was shown during the save.
                                   QCOMPARE(road.boxes().pending(), 0);
                                   QVERIFY2(f.isVisible(), "the refused sheet closed");
                                   QCOMPARE(f.drugs->grdDrugs->TextMatrix(1, 1).trimmed(), QStringLiteral("PARACETAMOL DROPS")); // her entries stay
                                   QVERIFY(f.txtDCRInstructions->toPlainText().endsWith(QLatin1String(" Keep the baby warm.")));
                                   // Closing the sheet lets whileShown finish and return to the
                                   // chart.
                                   QTest::mouseClick(f.lblExit[Sheet::Close], Qt::LeftButton);
                               });
         },
         // the save rewrites her sheet and her medicines in place
         [](Road &road) {
             // Instructions come first and then drug names ordered by MedID, so a changed text or
             // a reordered medicine shows up as a different list.
             return roads::rowTexts(road.conn(), QStringLiteral("SELECT Instructions FROM STATION.tbNurseDischargeSheet WHERE IDNum = ?"),
                                    {QStringLiteral("126014")})
                    + roads::rowTexts(road.conn(), QStringLiteral("SELECT Drug FROM STATION.tbNurseDischargeMedications WHERE IDNum = ? ORDER BY MedID"),
                                      {QStringLiteral("126014")});
         }},
    };
}

} // namespace

// With the hospital on the newer discharge sheet: its save refused, nothing written, when
// another station's discharge lies before the day the sheet is written.
class GateNewerSheetRoad : public roads::GateTableRoad {
    Q_OBJECT
public:
    GateNewerSheetRoad()
        : GateTableRoad(rows, [](db::Connection &c) {
              // The NewDischargeMedication row, with value and status 1, puts the hospital on the
              // newer sheet before any row runs.
              server::insertRow(c, "STATION.tbNurseSetup", {{"Field", QStringLiteral("NewDischargeMedication")}, {"value", "1"}, {"status", "1"}});
          })
    {
    }
};

NURSERY_TEST(GateNewerSheetRoad)
#include "GateNewerSheetRoad.moc"
