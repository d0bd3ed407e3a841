/*
 * Tests that ward records (administered doses, returns, intake and output, a discharge sheet) are
 * refused, with nothing written, when another station discharged the baby or recorded her issued
 * doses as given after the window opened. The windows are modal, so each row's act step opens one
 * through fromChart or whileShown and types her entry inside it. It then calls changeNow so the
 * other station's change lands after opening and before the save, tries the save, and checks that
 * nothing is left pending and that her entry is still on screen. returnRow builds the shared steps
 * of the return rows, and GateTableRoad also receives sentAsRequests.
 */
#include "chart/frmFinal.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "records/fluid/frmFluid.h"
#include "records/frmDCRInstructionMedicationSheet.h"
#include "records/meds/frmAdministeredMeds.h"
#include "roads/GateTable.h"
#include "roads/RoadTest.h"
#include "roads/orders/ReturnSteps.h" // sentAsRequests
#include "shell/frmSearch.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

namespace {

using roads::Road;
using roads::ChangeNow;
using roads::GateRow;

// The window `form` through the button `button` of `baby`'s chart, signed for as it opens when
// `signsIn`; `within` acts while it is shown: the ward records' windows are modal, so the
// nurse's entries, the other station's change and her act all happen inside it.
void fromChart(Road &road, const QString &baby, const char *button, const char *form, bool signsIn,
               const std::function<void(QDialog &)> &within)
{
    frmFinal *chart = road.openChart(baby);
    QVERIFY(chart);
    // The sign-in answer has to be registered before the click, because the window asks for it
    // while it opens.
    if (signsIn)
        road.modals().expect("frmTransaction_UserValidation", Road::signIn());
    // whileShown runs the opening click and then `within` while the form is up, since the modal
    // window blocks until closed.
    roads::whileShown(road, form, [&] { QVERIFY(Road::click(*chart, QLatin1String(button))); }, within);
}

// The returns window of `baby`'s chart with one line: `item` picked from what was issued and
// one typed; signed for and posted, refused, then left with her line on screen.
GateRow returnRow(const char *name, const QString &baby, const QString &item, std::function<QString(Road &)> change)
{
    // The open step is empty, so the returns window reads the stock as it stands, unless a row
    // replaces `open` afterwards.
    return {name, baby, {QStringLiteral("INVENTORY.TBPHARMACOMMUNICATION"), QStringLiteral("INVENTORY.tbInvStockcard")}, {}, std::move(change),
            [baby, item](Road &road, const ChangeNow &changeNow) {
                frmFinal *chart = road.openChart(baby);
                QVERIFY(chart);
                const auto returns = [&](QDialog &window) {
                    auto *editor = window.findChild<QLineEdit *>(QStringLiteral("txtEntry"));
                    QVERIFY(editor && editor->isVisible());
                    // Return on the entry line opens the issued items dialog; its answer, picking
                    // `item`, must be registered before the key press.
                    road.modals().expect("components::frmIssuedItems", Road::pickSupply(item));
                    QTest::keyClick(editor, Qt::Key_Return);
                    // The picked item consumed the registered answer, so no dialog is still
                    // expected.
                    QCOMPARE(road.modals().pending(), 0);
                    QTest::keyClicks(editor, QStringLiteral("1"));
                    QTest::keyClick(editor, Qt::Key_Return);
                    road.modals().expect("frmTransaction_UserValidation", Road::signIn(QStringLiteral("NOT NEEDED")));
                    // The other station's change comes after her line is entered and before the
                    // save, so the refusal is due to a change made after the window read the data.
                    changeNow();
                    QVERIFY(Road::click(window, QStringLiteral("cmdPrintSave")));
                    // Neither a dialog nor a message box is left waiting after the refused save.
                    QCOMPARE(road.modals().pending(), 0);
                    QCOMPARE(road.boxes().pending(), 0);
                    // her line stays on screen: leaving asks about it
                    road.boxes().yes(QStringLiteral("Are you sure to leave this window?"));
                    // Both questions raised on closing with an unsaved line are answered yes
                    // before the close click.
                    road.boxes().yes(QStringLiteral("You have unsaved entry."));
                    QVERIFY(Road::click(window, QStringLiteral("cmdClose")));
                };
                // The pharmacy request menu is also modal: the returns window opens from inside it
                // through cmdRequest_3, and cmdRequest_2 is clicked on the menu once the returns
                // window has closed.
                roads::whileShown(road, "frmPharmacyRequest", [&] { QVERIFY(Road::click(*chart, QStringLiteral("cmdNextPatient_1"))); },
                                  [&](QDialog &menu) {
                                      roads::whileShown(road, "frmReturn", [&] { QVERIFY(Road::click(menu, QStringLiteral("cmdRequest_3"))); },
                                                        returns);
                                      QVERIFY(Road::click(menu, QStringLiteral("cmdRequest_2")));
                                  });
            }};
}

std::vector<GateRow> rows()
{
    return {
        {"a dose after a discharge", QStringLiteral("126002"), {QStringLiteral("STATION.tbNurse_AdministeredMedicines")}, {},
         [](Road &road) { return roads::dischargeElsewhere(road, QStringLiteral("126002")); },
         [](Road &road, const ChangeNow &changeNow) {
             fromChart(road, QStringLiteral("126002"), "cmdNextPatient_9", "frmAdministeredMeds", true, [&](QDialog &d) {
                 auto &f = static_cast<frmAdministeredMeds &>(d);
                 // Row 1, column 2 picks the first listed medicine so the quantity box applies to
                 // it.
                 Road::clickCell(*f.MSHFlexList, 1, 2);
                 f.txtQuantity->setFocus();
                 QTest::keyClicks(f.txtQuantity, QStringLiteral("1"));
                 QCOMPARE(f.txtQuantity->text(), QStringLiteral("1"));
                 // The save confirmation is answered yes before the click, so that the refusal
                 // comes from the check against the other station's change and not from the
                 // question.
                 road.boxes().yes(QStringLiteral("Save administered medicine for "));
                 changeNow();
                 QVERIFY(Road::click(d, QStringLiteral("cmdOption_0")));
                 // The registered confirmation was used and nothing else was queued.
                 QCOMPARE(road.boxes().pending(), 0);
                 QCOMPARE(f.txtQuantity->text(), QStringLiteral("1")); // kept for her
                 QVERIFY(Road::click(d, QStringLiteral("cmdOption_1")));
             });
         }},
        returnRow("a return after a discharge", QStringLiteral("126001"), QStringLiteral("10005"),
                  [](Road &road) { return roads::dischargeElsewhere(road, QStringLiteral("126001")); }),
        [] {
            // the window opened on two vials issued and not yet given; another station then
            // records both: nothing is left to return
            GateRow row = returnRow("a return after the doses used it up", QStringLiteral("126007"), QStringLiteral("10002"), [](Road &road) {
                // Two vials are recorded as given elsewhere, so with two issued, 0 remain to
                // return, as the expected message states.
                const QString name = roads::giveElsewhere(road, QStringLiteral("126007"), QStringLiteral("10002"), QStringLiteral("S0901"), 2);
                return QStringLiteral("Only 0 of %1 is left to return for %2: 2 was recorded as given.")
                    .arg(name, roads::namedBaby(road, QStringLiteral("126007")));
            });
            // The open step issues two vials before the window opens, so the window first sees
            // them as returnable.
            row.open = [](Road &road) {
                roads::issueElsewhere(road, QStringLiteral("126007"), QStringLiteral("10002"), QStringLiteral("S0901"), 2);
            };
            return row;
        }(),
        {"intake and output after a discharge", QStringLiteral("126005"), {QStringLiteral("STATION.tbNurseFluid")}, {},
         [](Road &road) { return roads::dischargeElsewhere(road, QStringLiteral("126005")); },
         [](Road &road, const ChangeNow &changeNow) {
             // The baby is picked in the ward list, since the intake and output window opens from
             // the menu and not from the chart.
             QVERIFY(road.showWard(false));
             ui::FlexGrid &grid = *frmSearch::instance().MSHFlexList;
             const int row = Road::findRow(grid, QStringLiteral("126005"));
             QVERIFY(row > 0);
             Road::clickCell(grid, row, 1);
             roads::whileShown(road, "frmFluid", [&] { QVERIFY(road.menu("mnuFluidIO")); }, [&](QDialog &d) {
                 QVERIFY(Road::type(d, QStringLiteral("txtOral_0"), QStringLiteral("25")));
                 road.modals().expect("frmTransaction_UserValidation", Road::signIn());
                 changeNow();
                 QVERIFY(Road::click(d, QStringLiteral("cmdSave_0")));
                 QCOMPARE(road.boxes().pending(), 0);
                 // Her oral intake of 25 stays in the box after the refused save.
                 QCOMPARE(static_cast<frmFluid &>(d).txtOral[0]->text(), QStringLiteral("25"));
                 // Leaving through Command1_0 asks about the unsaved entry, answered yes
                 // beforehand.
                 road.boxes().yes(QStringLiteral("You have unsaved entry."));
                 QVERIFY(Road::click(d, QStringLiteral("Command1_0")));
             });
         }},
        // written up to the end of the day she left; one discharged the day before is refused
        {"a discharge sheet save after a discharge the day before", QStringLiteral("126014"), {QStringLiteral("STATION.tbNurseDischargeSheet")}, {},
         [](Road &road) { return roads::dischargeElsewhere(road, QStringLiteral("126014"), 1); },
         [](Road &road, const ChangeNow &changeNow) {
             fromChart(road, QStringLiteral("126014"), "cmdNextPatient_12", "frmDCRInstructionMedicationSheet", false, [&](QDialog &d) {
                 auto &f = static_cast<frmDCRInstructionMedicationSheet &>(d);
                 f.txtDCRInstructions->setFocus();
                 QTest::keyClick(f.txtDCRInstructions, Qt::Key_End, Qt::ControlModifier);
                 QTest::keyClicks(f.txtDCRInstructions, QStringLiteral(" Keep the baby warm."));
                 road.modals().expect("frmTransaction_UserValidation", Road::signIn());
                 changeNow();
                 // The click on lblExit_1 is the save attempt, made after the discharge and after
                 // the sign-in answer was registered.
                 QTest::mouseClick(f.lblExit_1, Qt::LeftButton);
                 QCOMPARE(road.boxes().pending(), 0);
                 // Her added sentence is still at the end of the instructions.
                 QVERIFY(f.txtDCRInstructions->toPlainText().endsWith(QLatin1String(" Keep the baby warm.")));
                 QTest::mouseClick(f.lblExit_0, Qt::LeftButton);
             });
         },
         // her sheet's row is updated in place: its text tells
         [](Road &road) {
             // Returns, as text, the number of sheet rows for the baby whose instructions end with
             // her sentence, for the table to compare after the refusal.
             return QStringList{road.conn()
                                    .Query(QStringLiteral("SELECT COUNT(*) AS n FROM STATION.tbNurseDischargeSheet WHERE IDNum = '126014' "
                                                          "AND Instructions LIKE '%Keep the baby warm.'"))["n"]
                                    .text()};
         }},
    };
}

} // namespace

// Each ward record refused, nothing written, when another station changed the baby's admission
// (or what is left of her medicine) after the window was opened.
class GateRecordsRoad : public roads::GateTableRoad {
    Q_OBJECT

public:
    // The rows are passed together with sentAsRequests to the base class.
    GateRecordsRoad() : GateTableRoad(rows, roads::returns::sentAsRequests) {}
};

// Registers the test class so the suite runs it.
NURSERY_TEST(GateRecordsRoad)
#include "GateRecordsRoad.moc"
