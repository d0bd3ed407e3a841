/*
 * Tests that the chart refuses to save an edit of a nurse note or a vital sign row when another
 * station changed that record, or discharged the baby, after the page showed it. Each GateRow from
 * rows() names a baby and the tables involved, and gives three steps. The first puts the edit on
 * screen. The second changes the record through a second station's connection and returns the text
 * the refusal should carry. The third tries the save and checks what the database and the screen
 * hold. The rows reach GateTableRoad through its constructor, and one extra slot checks that exam
 * order remarks keep flags stored elsewhere.
 */
#include "chart/frmFinal.h"
#include "chart/notes/NurseNotesTab.h"
#include "chart/orders/OrdersGrid.h"
#include "chart/orders/SendRequestsTab.h"
#include "chart/vitals/VitalSignsTab.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/TickList.h"
#include "roads/GateTable.h"
#include "roads/PatientSteps.h"
#include "roads/RoadTest.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

namespace {

using roads::GateRow;
using roads::Road;
using roads::chartOn;

// The first column of `sql` (its one parameter the baby, a second the record's number).
QString stored(Road &road, const QString &sql, const QString &baby, const QVariantList &more = {})
{
    // Takes row 0 of the result, so the query must return at least one row; the baby is always
    // bound first and the values in `more` follow in order.
    return road.conn().Query(sql, QVariantList{baby} + more)[0].text();
}

// The number of the record a row stores for `baby` at another station.
QString recordOf(const QString &baby)
{
    // For example, baby "126003" gives "996003", so each baby used here gets its own record
    // number.
    return QStringLiteral("99") + baby.right(4);
}

// A note N001 wrote an hour ago, then the notes page of `baby` with it picked, "Edit" clicked
// (the nurse signs in) and a line added to it.
void editNote(Road &road, const QString &baby)
{
    // The note goes in through a second station's connection, as written by N001 and dated an hour
    // back, so it exists before the chart reads it.
    std::unique_ptr<db::Connection> other = road.anotherStation();
    other->Execute(QStringLiteral("INSERT INTO STATION.tbNurseNotes (TransNum, IDNum, TransDate, Notes, Dayshift, UserID, StationID, "
                                  "EncodeDate) VALUES (?, ?, ?, 'Feeding well', '6AM-2PM', 'N001', 'NICU', ?)"),
                   {recordOf(baby).toLongLong(), baby, QDateTime::currentDateTime().addSecs(-3600), QDateTime::currentDateTime()});
    frmFinal *chart = chartOn(road, baby, 4);
    QVERIFY(chart);
    NurseNotesTab &notes = *chart->nurseNotes;
    QVERIFY(Road::chooseTab(*notes.SSNotebookNotes, 1));
    // Row 0 is not taken as a match, so a found record must give a row above 0.
    const int row = Road::findRow(*notes.mshflexPrevNotes, recordOf(baby));
    QVERIFY(row > 0);
    Road::clickCell(*notes.mshflexPrevNotes, row, 1);
    // QTRY_COMPARE waits until the picked note reaches the editor, so the edit below starts from
    // "Feeding well".
    QTRY_COMPARE(notes.txtPrevNotes->toPlainText(), QStringLiteral("Feeding well"));
    // The sign-in answer is registered before the click that raises the validation dialog, since
    // the dialog is modal.
    road.modals().expect("frmTransaction_UserValidation", Road::signIn());
    QVERIFY(Road::click(notes, QStringLiteral("cmdSaveNotes_1")));
    Road::clickInto(*notes.txtPrevNotes);
    // Ctrl+End puts the caret after the text, so the typed words give "Feeding well, pink".
    QTest::keyClick(notes.txtPrevNotes, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(notes.txtPrevNotes, QStringLiteral(", pink"));
}

QString noteText(Road &road, const QString &baby)
{
    // The record number is bound as an integer here, as in the insert of editNote.
    return stored(road, QStringLiteral("SELECT Notes FROM STATION.tbNurseNotes WHERE IDNum = ? AND TransNum = ?"), baby,
                  {recordOf(baby).toLongLong()});
}

QString vitalSigns(Road &road, const QString &baby)
{
    // BP and temperature are joined with a space so one comparison checks both, e.g. "70/40 38.1";
    // here the record number is bound as text.
    return stored(road, QStringLiteral("SELECT BP || ' ' || TEMPERATURE FROM STATION.tbNurseVitalSigns WHERE IDNum = ? AND TransNum = ?"),
                  baby, {recordOf(baby)});
}

void changeElsewhere(Road &road, const QString &sql, const QString &baby, const QVariantList &more = {})
{
    std::unique_ptr<db::Connection> other = road.anotherStation();
    // The baby is bound first and `more` after it, matching statements whose WHERE reads IDNum
    // then TransNum.
    other->Execute(sql, QVariantList{baby} + more);
}

std::vector<GateRow> rows()
{
    return {
        {"an edited note another station changed", QStringLiteral("126003"), {QStringLiteral("STATION.tbNurseNotes")},
         [](Road &road) { editNote(road, QStringLiteral("126003")); },
         [](Road &road) {
             // Runs after editNote has shown the note, so the chart now holds a stale copy.
             changeElsewhere(road, QStringLiteral("UPDATE STATION.tbNurseNotes SET Notes = 'Feeding poorly, pale' WHERE IDNum = ? AND TransNum = ?"),
                             QStringLiteral("126003"), {recordOf(QStringLiteral("126003")).toLongLong()});
             return QStringLiteral("The note of ") + roads::namedBaby(road, QStringLiteral("126003"))
                    + QStringLiteral(" was changed at another station since it was shown: it now holds written ");
         },
         [](Road &road) {
             NurseNotesTab &notes = *frmFinal::instance().nurseNotes;
             // The refused save must quote the stored text and its author N001 in its message, and
             // must leave the other station's text in the table.
             QVERIFY(Road::click(notes, QStringLiteral("cmdSaveNotes_2")));
             QVERIFY(road.boxes().last().text.contains(QLatin1String("note \"Feeding poorly, pale\" (by N001, ")));
             QCOMPARE(noteText(road, QStringLiteral("126003")), QStringLiteral("Feeding poorly, pale"));
             QCOMPARE(notes.txtPrevNotes->toPlainText(), QStringLiteral("Feeding well, pink")); // hers stays to be read
         }},
        {"an edited note after a discharge", QStringLiteral("126004"), {QStringLiteral("STATION.tbNurseNotes")},
         [](Road &road) { editNote(road, QStringLiteral("126004")); },
         [](Road &road) { return roads::dischargeElsewhere(road, QStringLiteral("126004")); },
         [](Road &road) {
             QVERIFY(Road::click(*frmFinal::instance().nurseNotes, QStringLiteral("cmdSaveNotes_2")));
             // After the discharge the save writes nothing: the stored note is still the text
             // inserted by editNote.
             QCOMPARE(noteText(road, QStringLiteral("126004")), QStringLiteral("Feeding well"));
         }},
        {"an edited vital sign row another station changed", QStringLiteral("126005"), {QStringLiteral("STATION.tbNurseVitalSigns")},
         [](Road &road) { roads::editStoredVitalSigns(road, QStringLiteral("126005"), recordOf(QStringLiteral("126005"))); },
         [](Road &road) {
             changeElsewhere(road, QStringLiteral("UPDATE STATION.tbNurseVitalSigns SET BP = '70/40', TEMPERATURE = '38.1' WHERE IDNum = ? AND TransNum = ?"),
                             QStringLiteral("126005"), {recordOf(QStringLiteral("126005"))});
             return QStringLiteral("The vital signs record of ") + roads::namedBaby(road, QStringLiteral("126005"))
                    + QStringLiteral(" was changed at another station since it was shown: it now holds taken ");
         },
         [](Road &road) {
             // Sign-in is expected before the save click that asks for it.
             road.modals().expect("frmTransaction_UserValidation", Road::signIn());
             QVERIFY(Road::click(*frmFinal::instance().vitalSigns, QStringLiteral("cmdSaveVitalSign")));
             QCOMPARE(vitalSigns(road, QStringLiteral("126005")), QStringLiteral("70/40 38.1"));
             // Her typed temperature stays in the editor while the table keeps the other station's
             // 38.1.
             QCOMPARE(frmFinal::instance().vitalSigns->txtTemperature->text(), QStringLiteral("37.2"));
             QVERIFY(road.boxes().last().text.contains(QLatin1String("BP \"70/40\", temperature \"38.1\"")));
         }},
    };
}

} // namespace

// An edit of a record the chart showed is refused, nothing written, when another station
// changed that record, or discharged the baby, after the page read it; the nurse is told
// what it holds now.
class GateEditsRoad : public roads::GateTableRoad {
    Q_OBJECT
public:
    // The table of rows is handed over as a function, to be built by the base class.
    GateEditsRoad() : GateTableRoad(rows) {}

private slots:
    // The remarks of an exam order show the flags the chart read; their OK writes nothing back
    // over the flags another station stored since, and the order takes those.
    void remarksLeaveTheFlagsOfAnotherStation()
    {
        m_road->freshScripts();
        const QString baby = QStringLiteral("126007");
        frmFinal *chart = chartOn(*m_road, baby, 0);
        QVERIFY(chart);
        // The flags change after the chart has read them at opening but before the tick, so the
        // chart holds stale flags.
        changeElsewhere(*m_road, QStringLiteral("UPDATE PATIENT_DATA.tbPatient2 SET transplantID = '1', dialysisID = '2' WHERE IDNum = ?"), baby);
        QVERIFY(m_road->tick(*chart->sendRequests->lstListLaboratory, QStringLiteral("C-reactive protein")));
        // Ticking the exam must leave no dialog waiting for an answer.
        QCOMPARE(m_road->modals().pending(), 0);
        // The stored flags are still "1" and "2", so nothing the chart read was written back over
        // them.
        QCOMPARE(stored(*m_road, QStringLiteral("SELECT transplantID || dialysisID FROM PATIENT_DATA.tbPatient2 WHERE IDNum = ?"), baby),
                 QStringLiteral("12"));
        const int row = Road::findRow(*chart->mshflexOrders, QStringLiteral("C-reactive protein"));
        QVERIFY(row > 0);
        const ExamOrderRow order = OrderRowAt(*chart->mshflexOrders, row);
        // The new order row carries the other station's flags, "1" + "2" giving "12".
        QCOMPARE(order.transplant + order.dialysis, QStringLiteral("12"));
    }
};

NURSERY_TEST(GateEditsRoad)
#include "GateEditsRoad.moc"
