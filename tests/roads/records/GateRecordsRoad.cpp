#include "chart/frmFinal.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "records/fluid/frmFluid.h"
#include "records/frmDCRInstructionMedicationSheet.h"
#include "records/meds/frmAdministeredMeds.h"
#include "roads/GateTable.h"
#include "roads/RoadTest.h"
#include "roads/orders/ReturnSteps.h" // sentAsRequests
#include "server/Rows.h"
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

// The ward records' windows are modal: the nurse's entries, the other station's change and her
// act all happen while the window is up. `within` runs them, given the words the refusal
// must hold; `open` opens the window through its real opener with `within` scripted.
struct ModalRow {
    const char *name;
    QString baby;
    QStringList tables;
    std::function<QString(Road &)> change;
    std::function<void(Road &, const std::function<void(QDialog &)> &within)> open;
    std::function<void(Road &, QDialog &)> fill;
    std::function<void(Road &, QDialog &, const QString &refusal)> act; // scripts the refusal box, acts, closes the window
    std::function<void(Road &)> seed = {}; // what the row needs in the database before the window opens
};

void walkModalRow(Road &road, const ModalRow &row)
{
    if (row.seed)
        row.seed(road);
    std::vector<int> before;
    for (const QString &table : row.tables)
        before.push_back(roads::rowsFor(road, table, row.baby));
    bool acted = false;
    row.open(road, [&](QDialog &d) {
        row.fill(road, d);
        if (QTest::currentTestFailed())
            return;
        row.act(road, d, row.change(road));
        acted = true;
    });
    QTRY_COMPARE(road.modals().pending(), 0);
    QVERIFY(acted);
    road.boxes().verifyDone();
    for (int i = 0; i < row.tables.size(); ++i)
        QVERIFY2(roads::rowsFor(road, row.tables[i], row.baby) == before[size_t(i)], qPrintable(row.tables[i] + QStringLiteral(" was written")));
}

// The chart of `baby` open, then the window `form` through the chart's button `button`.
std::function<void(Road &, const std::function<void(QDialog &)> &)> fromChart(const QString &baby, const char *button, const char *form,
                                                                              bool signsIn)
{
    return [=](Road &road, const std::function<void(QDialog &)> &within) {
        frmFinal *chart = road.openChart(baby);
        QVERIFY(chart);
        if (signsIn)
            road.modals().expect("frmTransaction_UserValidation", Road::signIn());
        road.modals().expect(form, within);
        QVERIFY(Road::click(*chart, QLatin1String(button)));
    };
}

// The returns window of `baby`'s chart with one line: `item` picked from what was issued and
// `quantity` typed; the act signs for it, posts it and leaves the window.
ModalRow returnRow(const char *name, const QString &baby, const QString &item, std::function<QString(Road &)> change)
{
    ModalRow row{name, baby, {QStringLiteral("INVENTORY.TBPHARMACOMMUNICATION"), QStringLiteral("INVENTORY.tbInvStockcard")}, std::move(change),
                 {}, {}, {}};
    row.open = [baby](Road &road, const std::function<void(QDialog &)> &within) {
        frmFinal *chart = road.openChart(baby);
        QVERIFY(chart);
        road.modals().expect("frmPharmacyRequest", [&road, within](QDialog &menu) {
            road.modals().expect("frmReturn", within);
            QVERIFY(Road::click(menu, QStringLiteral("cmdRequest_3")));
            QVERIFY(Road::click(menu, QStringLiteral("cmdRequest_2")));
        });
        QVERIFY(Road::click(*chart, QStringLiteral("cmdNextPatient_1")));
    };
    row.fill = [item](Road &road, QDialog &returns) {
        auto *editor = returns.findChild<QLineEdit *>(QStringLiteral("txtEntry"));
        QVERIFY(editor && editor->isVisible());
        road.modals().expect("components::frmIssuedItems", Road::pickSupply(item));
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(road.modals().pending(), 0);
        QTest::keyClicks(editor, QStringLiteral("1"));
        QTest::keyClick(editor, Qt::Key_Return);
    };
    row.act = [](Road &road, QDialog &returns, const QString &refusal) {
        road.modals().expect("frmTransaction_UserValidation", Road::signIn(QStringLiteral("NOT NEEDED")));
        road.boxes().ok(refusal);
        QVERIFY(Road::click(returns, QStringLiteral("cmdPrintSave")));
        QCOMPARE(road.modals().pending(), 0);
        QCOMPARE(road.boxes().pending(), 0);
        // her line stays on screen: leaving asks about it
        road.boxes().yes(QStringLiteral("Are you sure to leave this window?"));
        road.boxes().yes(QStringLiteral("You have unsaved entry."));
        QVERIFY(Road::click(returns, QStringLiteral("cmdClose")));
    };
    return row;
}

// Another station issues `quantity` of `item` to `baby` on `slip`, and the nurses' list of her
// medicines takes it.
void issueElsewhere(Road &road, const QString &baby, const QString &item, const QString &slip, int quantity)
{
    std::unique_ptr<db::Connection> other = road.anotherStation();
    const QString hospNum = other->Query(QStringLiteral("SELECT HospNum FROM PATIENT_DATA.tbPatient WHERE IDNum = ?"), {baby})[0].text();
    server::insertRow(*other, "INVENTORY.tbInvStockcard",
                      {{"SequenceNumber", 990001}, {"HospNum", hospNum}, {"IdNum", baby}, {"ItemID", item}, {"RefNum", slip}, {"Quantity", quantity}, {"Amount", 100.0 * quantity},
                       {"RevenueID", "PH"}, {"LocationID", "PH01"}, {"UserID", "N002"},
                       {"TransDate", QDateTime::currentDateTime().addSecs(-600)}});
    other->Call(QStringLiteral("STATION.sp_Nurse_InsertMedicines_Into_tbNursePatientMedicines"), {baby});
}

std::vector<ModalRow> rows()
{
    return {
        {"a dose after a discharge", QStringLiteral("126002"), {QStringLiteral("STATION.tbNurse_AdministeredMedicines")},
         [](Road &road) { return roads::dischargeElsewhere(road, QStringLiteral("126002")); },
         fromChart(QStringLiteral("126002"), "cmdNextPatient_9", "frmAdministeredMeds", true),
         [](Road &, QDialog &d) {
             auto &f = static_cast<frmAdministeredMeds &>(d);
             Road::clickCell(*f.MSHFlexList, 1, 2);
             f.txtQuantity->setFocus();
             QTest::keyClicks(f.txtQuantity, QStringLiteral("1"));
             QCOMPARE(f.txtQuantity->text(), QStringLiteral("1"));
         },
         [](Road &road, QDialog &d, const QString &refusal) {
             road.boxes().yes(QStringLiteral("Save administered medicine for "));
             road.boxes().ok(refusal);
             QVERIFY(Road::click(d, QStringLiteral("cmdOption_0")));
             QCOMPARE(road.boxes().pending(), 0);
             QCOMPARE(static_cast<frmAdministeredMeds &>(d).txtQuantity->text(), QStringLiteral("1")); // kept for her
             QVERIFY(Road::click(d, QStringLiteral("cmdOption_1")));
         }},
        returnRow("a return after a discharge", QStringLiteral("126001"), QStringLiteral("10005"),
                  [](Road &road) { return roads::dischargeElsewhere(road, QStringLiteral("126001")); }),
        [] {
            // the window opened on a vial issued and not yet given; another station then records
            // both vials: nothing is left to return
            ModalRow row = returnRow("a return after the doses used it up", QStringLiteral("126007"), QStringLiteral("10002"),
                                     [](Road &road) {
                                         std::unique_ptr<db::Connection> other = road.anotherStation();
                                         const QString request = other->Query(QStringLiteral(
                                             "SELECT RequestNum FROM STATION.tbNursePatientMedicines WHERE IDNum = '126007' AND RefNum = 'S0901'"))[0].text();
                                         server::insertRow(*other, "STATION.tbNurse_AdministeredMedicines",
                                                           {{"IDNum", "126007"}, {"DrugID", "10002"}, {"Quantity", 2}, {"RequestNum", request},
                                                            {"AdministeredDate", QDateTime::currentDateTime()}, {"NurseID", "N002"},
                                                            {"EncodedBy", "N002"}, {"EntryDate", QDateTime::currentDateTime()}});
                                         const QString name = other->Query(QStringLiteral("SELECT ItemName FROM INVENTORY.tbInvMaster WHERE ItemID = '10002'"))[0].text();
                                         return QStringLiteral("Only 0 of %1 is left to return for %2: 2 was recorded as given.")
                                             .arg(name.trimmed(), roads::namedBaby(road, QStringLiteral("126007")));
                                     });
            row.seed = [](Road &road) { issueElsewhere(road, QStringLiteral("126007"), QStringLiteral("10002"), QStringLiteral("S0901"), 2); };
            return row;
        }(),
        {"intake and output after a discharge", QStringLiteral("126005"), {QStringLiteral("STATION.tbNurseFluid")},
         [](Road &road) { return roads::dischargeElsewhere(road, QStringLiteral("126005")); },
         [](Road &road, const std::function<void(QDialog &)> &within) {
             QVERIFY(road.showWard(false));
             ui::FlexGrid &grid = *frmSearch::instance().MSHFlexList;
             const int row = Road::findRow(grid, QStringLiteral("126005"));
             QVERIFY(row > 0);
             Road::clickCell(grid, row, 1);
             road.modals().expect("frmFluid", within);
             QVERIFY(road.menu("mnuFluidIO"));
         },
         [](Road &, QDialog &d) { QVERIFY(Road::type(d, QStringLiteral("txtOral_0"), QStringLiteral("25"))); },
         [](Road &road, QDialog &d, const QString &refusal) {
             road.modals().expect("frmTransaction_UserValidation", Road::signIn());
             road.boxes().ok(refusal);
             QVERIFY(Road::click(d, QStringLiteral("cmdSave_0")));
             QCOMPARE(road.boxes().pending(), 0);
             QCOMPARE(static_cast<frmFluid &>(d).txtOral[0]->text(), QStringLiteral("25"));
             road.boxes().yes(QStringLiteral("You have unsaved entry."));
             QVERIFY(Road::click(d, QStringLiteral("Command1_0")));
         }},
        // written up to the end of the day she left; one discharged the day before is refused
        {"a discharge sheet save after a discharge the day before", QStringLiteral("126014"), {QStringLiteral("STATION.tbNurseDischargeSheet")},
         [](Road &road) {
             // her sheet's row is counted by its text: the save would update it in place
             return roads::dischargeElsewhere(road, QStringLiteral("126014"), 1);
         },
         fromChart(QStringLiteral("126014"), "cmdNextPatient_12", "frmDCRInstructionMedicationSheet", false),
         [](Road &, QDialog &d) {
             auto &f = static_cast<frmDCRInstructionMedicationSheet &>(d);
             f.txtDCRInstructions->setFocus();
             QTest::keyClick(f.txtDCRInstructions, Qt::Key_End, Qt::ControlModifier);
             QTest::keyClicks(f.txtDCRInstructions, QStringLiteral(" Keep the baby warm."));
         },
         [](Road &road, QDialog &d, const QString &refusal) {
             auto &f = static_cast<frmDCRInstructionMedicationSheet &>(d);
             road.modals().expect("frmTransaction_UserValidation", Road::signIn());
             road.boxes().ok(refusal);
             QTest::mouseClick(f.lblExit_1, Qt::LeftButton);
             QCOMPARE(road.boxes().pending(), 0);
             QCOMPARE(road.conn()
                          .Query(QStringLiteral("SELECT COUNT(*) AS n FROM STATION.tbNurseDischargeSheet WHERE IDNum = '126014' "
                                                "AND Instructions LIKE '%Keep the baby warm.'"))["n"]
                          .toInt32(),
                      0);
             QVERIFY(f.txtDCRInstructions->toPlainText().endsWith(QLatin1String(" Keep the baby warm.")));
             QTest::mouseClick(f.lblExit_0, Qt::LeftButton);
         }},
    };
}

} // namespace

// Each ward record refused, nothing written, when another station changed the baby's admission
// (or what is left of her medicine) after the window was opened.
class GateRecordsRoad : public roads::RoadTest {
    Q_OBJECT

public:
    GateRecordsRoad() : RoadTest(roads::returns::sentAsRequests) {}

private slots:
    void refusedAfterAnotherStation_data()
    {
        QTest::addColumn<int>("row");
        const std::vector<ModalRow> all = rows();
        for (int i = 0; i < int(all.size()); ++i)
            QTest::newRow(all[size_t(i)].name) << i;
    }
    void refusedAfterAnotherStation()
    {
        QFETCH(int, row);
        m_road->freshScripts();
        walkModalRow(*m_road, rows()[size_t(row)]);
    }
};

NURSERY_TEST(GateRecordsRoad)
#include "GateRecordsRoad.moc"
