/*
 * Builds a table of bedside acts, each refused and writing nothing because another station acted
 * between the moment the window read the data and the save. That other station may have discharged
 * the baby, changed the value the window showed, or taken away the nurse's right. GateTableRoad
 * receives the table through rows(). The helpers supply each row's steps: typing into chart pages,
 * acting inside a modal dialog through inDialog, and reading stored values back through query. One
 * extra slot checks that a typed note stays with its own baby when the chart moves on.
 */
#include "chart/doctors/frmDoctors.h"
#include "chart/frmFinal.h"
#include "chart/notes/NurseNotesTab.h"
#include "chart/profile/PatientProfileTab.h"
#include "chart/vitals/VitalSignsTab.h"
#include "discharge/diet/frmPostDiet.h"
#include "foundation/users/RightCodes.h"
#include "records/measures/frmHtWt.h"
#include "records/measures/frmPrecautions.h"
#include "roads/GateTable.h"
#include "roads/PatientSteps.h"
#include "roads/RoadTest.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

namespace {

using roads::GateRow;
using roads::Road;
using roads::chartOn;
using roads::retype;

// A set of vital signs typed box by box with Enter, as at the bedside.
void typeVitalSigns(VitalSignsTab &vitals)
{
    // The six boxes are filled in bedside order, each followed by Enter to the focused widget, and
    // four Down presses must then select "Every 4 hours".
    for (const auto &[name, text] : std::initializer_list<std::pair<const char *, const char *>>{
             {"txtBloodPressure_0", "80"}, {"txtBloodPressure_1", "50"}, {"txtTemperature", "36.9"},
             {"txtRespiratoryrate", "48"}, {"txtPulserate", "142"}, {"txtO2Sat", "97"}}) {
        QVERIFY(Road::type(vitals, QLatin1String(name), QLatin1String(text)));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    Road::clickInto(*vitals.cmbProfile);
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(vitals.cmbProfile, Qt::Key_Down);
    QCOMPARE(vitals.cmbProfile->currentText(), QStringLiteral("Every 4 hours"));
}

// The nurse's note page of `baby` with a note typed in its entry box.
void typeNote(Road &road, const QString &baby, const QString &text)
{
    // chartOn opens the baby's chart on page 4; a failing QVERIFY here returns only from this
    // helper.
    frmFinal *chart = chartOn(road, baby, 4);
    QVERIFY(chart);
    QVERIFY(Road::type(*chart->nurseNotes, QStringLiteral("txtNotesEntry"), text));
}

// The profile page of `baby` unlocked with "&Edit" and a brief history typed.
void editProfile(Road &road, const QString &baby)
{
    // Page 5 is the profile, and Edit is pressed before the history box is typed into.
    frmFinal *chart = chartOn(road, baby, 5);
    QVERIFY(chart);
    QVERIFY(Road::click(*chart->patientProfile, QStringLiteral("cmdUpdate")));
    QVERIFY(Road::type(*chart->patientProfile, QStringLiteral("txtBriefHistory"), QStringLiteral("Term, cried at once")));
}

// Temperature of the stored record 990001 of `baby`; the changed-vitals row checks that it is
// still 36.8 after the refusal.
QString storedTemperature(Road &road, const QString &baby)
{
    return road.conn()
        .Query(QStringLiteral("SELECT TEMPERATURE FROM STATION.tbNurseVitalSigns WHERE TransNum = '990001' AND IDNum = ?"), {baby})[0]
        .text();
}

// Saves through the chart singleton's profile page, so editProfile must already have opened that
// chart.
void saveProfile(Road &road)
{
    road.modals().expect("frmTransaction_UserValidation", Road::signIn());
    QVERIFY(Road::click(*frmFinal::instance().patientProfile, QStringLiteral("cmdSaveprofile")));
}


// The nurse's act in a window the chart of `baby` opens as a dialog from its button `opener`:
// everything from the entries to the refusal happens while it is shown, so the other station
// acts from inside it. `beforeSave` scripts the boxes and forms before the refusal; refused,
// the dialog stays with her entries, and `close` leaves it.
roads::GateAct inDialog(const QString &baby, const char *opener, const char *dialog, std::function<void(Road &, QDialog &)> entries,
                        std::function<void(Road &)> beforeSave, const char *save, const char *close)
{
    // Captures by value, because the act runs later, after inDialog has returned.
    return [=](Road &road, const roads::ChangeNow &changeNow) {
        frmFinal *chart = chartOn(road, baby, 0);
        QVERIFY(chart);
        // whileShown runs the opener click, and the second lambda runs while the dialog is up.
        roads::whileShown(road, dialog, [&] { QVERIFY(Road::click(*chart, QLatin1String(opener))); }, [&](QDialog &d) {
            entries(road, d);
            // A failing QVERIFY inside entries returns only from that lambda, so the failure flag
            // is checked here to stop before the save.
            if (QTest::currentTestFailed())
                return;
            // The boxes and sign-in are queued first, then changeNow makes the other station's
            // change, so the save meets data that changed after the window read it.
            beforeSave(road);
            changeNow();
            QVERIFY(Road::click(d, QLatin1String(save)));
            QVERIFY(d.isVisible()); // the entries stay for her to see
            QVERIFY(Road::click(d, QLatin1String(close)));
        });
    };
}

// Flattens every row of the result into one list, field by field: two rows of two fields give four
// strings, with row one first.
QStringList query(Road &road, const QString &sql, const QString &idNum)
{
    QStringList out;
    for (db::Recordset rs = road.conn().Query(sql, {idNum}); !rs.IsEOF(); rs.MoveNext())
        for (int i = 0; i < rs.fieldCount(); ++i)
            out << rs[i].text();
    return out;
}

// Diet fields plus counts of diet-change rows and OLDDIET log rows, so a readout taken before and
// after differs if any of the three gained anything.
QStringList dietStored(Road &road, const QString &idNum)
{
    return query(road, QStringLiteral("SELECT DietID, DietRemarks FROM PATIENT_DATA.tbPatient2 WHERE IDNum = ?"), idNum)
           + query(road, QStringLiteral("SELECT COUNT(*) FROM STATION.tbNurseDietChange WHERE IDNum = ?"), idNum)
           + query(road, QStringLiteral("SELECT COUNT(*) FROM STATION.tbStationLogs WHERE Idnum = ? AND Remarks LIKE 'OLDDIET:%'"), idNum);
}

// Picks the first diet from the code search and requires the new-diet box to be filled.
void pickDiet(Road &road, QDialog &d)
{
    road.modals().expect("components::frmCodeSearch", [](QDialog &list) {
        QTest::keyClick(list.focusWidget(), Qt::Key_Return); // the first diet listed
    });
    QVERIFY(Road::click(d, QStringLiteral("cmdSearchDiet")));
    QVERIFY(!static_cast<frmPostDiet &>(d).txtNewDiet->text().trimmed().isEmpty());
}

// Only queues the sign-in answer, in the shape of a beforeSave step.
void signIn(Road &road)
{
    road.modals().expect("frmTransaction_UserValidation", Road::signIn());
}

// The history row's measures and precautions, with the log rows the dialogs write.
QStringList historyStored(Road &road, const QString &idNum)
{
    // The history row's fields followed by one count of matching log rows.
    return query(road, QStringLiteral("SELECT Height, Weight, Precautions FROM PATIENT_DATA.tbPatientHistory WHERE IDNum = ?"), idNum)
           + query(road, QStringLiteral("SELECT COUNT(*) FROM STATION.tbStationLogs WHERE Idnum = ? AND "
                                        "(Remarks LIKE 'OLDH:%' OR Remarks LIKE 'UPDATE PRECAUTIONS:%')"),
                   idNum);
}

// Another station stores `sets` on the baby's history row.
void changeHistoryElsewhere(Road &road, const QString &idNum, const QString &sets, const QVariantList &values)
{
    std::unique_ptr<db::Connection> other = road.anotherStation();
    // `sets` goes into the SQL text and IDNum is bound last, after its placeholders: "Height = ?,
    // Weight = ?" with {"51", "3.1"} binds 51, 3.1, then the ID.
    other->Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatientHistory SET %1 WHERE IDNum = ?").arg(sets), values + QVariantList{idNum});
}

// The chart's pages, then the dialogs it opens; last those that take a right away, which
// N001 does not get back.
std::vector<GateRow> rows()
{
    // Every row has its own baby, so a discharge or change made for one row reaches no other;
    // dialog rows leave the table list and setup empty and end with a readout of what is stored.
    return {
        {"vital signs after a discharge", QStringLiteral("126009"), {QStringLiteral("STATION.tbNurseVitalSigns")},
         [](Road &road) {
             frmFinal *chart = chartOn(road, QStringLiteral("126009"), 3);
             QVERIFY(chart);
             // Typing waits until the vitals page shows its Edit button.
             QTRY_VERIFY(chart->vitalSigns->cmdEditVitalSigns->isVisible());
             typeVitalSigns(*chart->vitalSigns);
         },
         [](Road &road) { return roads::dischargeElsewhere(road, QStringLiteral("126009")); },
         [](Road &road) {
             road.modals().expect("frmTransaction_UserValidation", Road::signIn());
             // The save goes through the chart singleton, the chart the setup step opened.
             QVERIFY(Road::click(*frmFinal::instance().vitalSigns, QStringLiteral("cmdSaveVitalSign")));
         }},
        {"changed vital signs after a discharge", QStringLiteral("126006"), {QStringLiteral("STATION.tbNurseVitalSigns")},
         [](Road &road) { roads::editStoredVitalSigns(road, QStringLiteral("126006"), QStringLiteral("990001")); },
         [](Road &road) { return roads::dischargeElsewhere(road, QStringLiteral("126006")); },
         [](Road &road) {
             road.modals().expect("frmTransaction_UserValidation", Road::signIn());
             QVERIFY(Road::click(*frmFinal::instance().vitalSigns, QStringLiteral("cmdSaveVitalSign")));
             // The record keeps its stored 36.8 after the refused save.
             QCOMPARE(storedTemperature(road, QStringLiteral("126006")), QStringLiteral("36.8"));
         }},
        {"a nurse's note after a discharge", QStringLiteral("126005"), {QStringLiteral("STATION.tbNurseNotes")},
         [](Road &road) { typeNote(road, QStringLiteral("126005"), QStringLiteral("Feeding well, pink")); },
         [](Road &road) { return roads::dischargeElsewhere(road, QStringLiteral("126005")); },
         [](Road &road) {
             road.modals().expect("frmTransaction_UserValidation", Road::signIn());
             QVERIFY(Road::click(*frmFinal::instance().nurseNotes, QStringLiteral("cmdSaveNotes_0")));
             // The refused note stays in the entry box.
             QCOMPARE(frmFinal::instance().nurseNotes->txtNotesEntry->toPlainText(), QStringLiteral("Feeding well, pink"));
         }},
        {"the profile after a discharge", QStringLiteral("126013"), {QStringLiteral("STATION.tbNurseProfile")},
         [](Road &road) { editProfile(road, QStringLiteral("126013")); },
         [](Road &road) { return roads::dischargeElsewhere(road, QStringLiteral("126013")); }, saveProfile},
        {"a diet after a discharge", QStringLiteral("126007"), {}, {},
         [](Road &road) { return roads::dischargeElsewhere(road, QStringLiteral("126007")); },
         inDialog(QStringLiteral("126007"), "cmdNextPatient_3", "frmPostDiet", pickDiet, signIn, "Command1_0", "Command1_1"),
         [](Road &road) { return dietStored(road, QStringLiteral("126007")); }},
        {"a diet after another station posted another", QStringLiteral("126010"), {}, {},
         [](Road &road) {
             // The other station sets the diet and its remarks, and the returned text names the
             // diet the refusal is to report.
             std::unique_ptr<db::Connection> other = road.anotherStation();
             other->Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient2 SET DietID = 'NPO', DietRemarks = 'for surgery' WHERE IDNum = ?"),
                            {QStringLiteral("126010")});
             return QStringLiteral("The diet of ") + roads::namedBaby(road, QStringLiteral("126010"))
                    + QStringLiteral(" was changed at another station since it was shown: it is now NOTHING PER ORAL (for surgery).");
         },
         inDialog(QStringLiteral("126010"), "cmdNextPatient_3", "frmPostDiet", pickDiet, signIn, "Command1_0", "Command1_1"),
         [](Road &road) { return dietStored(road, QStringLiteral("126010")); }},
        {"precautions after another station changed them", QStringLiteral("126011"), {}, {},
         [](Road &road) {
             changeHistoryElsewhere(road, QStringLiteral("126011"), QStringLiteral("Precautions = ?"), {QStringLiteral("Contact: MRSA")});
             return QStringLiteral("The precautions entry of ") + roads::namedBaby(road, QStringLiteral("126011"))
                    + QStringLiteral(" was changed at another station since it was shown: it now holds \"Contact: MRSA\". Nothing was saved.");
         },
         inDialog(
             QStringLiteral("126011"), "cmdPrecautions", "frmPrecautions",
             [](Road &, QDialog &d) {
                 // cmdBtn_1 starts the edit here and is pressed again later as the save.
                 QVERIFY(Road::click(d, QStringLiteral("cmdBtn_1")));
                 QVERIFY(Road::type(d, QStringLiteral("txtPrecautions"), QStringLiteral("Airborne")));
             },
             [](Road &road) {
                 road.boxes().yes(QStringLiteral("You are about to save the changes made. Do you want to continue?"));
                 signIn(road);
             },
             "cmdBtn_1", "cmdBtn_0"),
         [](Road &road) { return historyStored(road, QStringLiteral("126011")); }},
        {"height and weight after another station changed them", QStringLiteral("126012"), {}, {},
         [](Road &road) {
             changeHistoryElsewhere(road, QStringLiteral("126012"), QStringLiteral("Height = ?, Weight = ?"),
                                    {QStringLiteral("51"), QStringLiteral("3.1")});
             return QStringLiteral("The height and weight of ") + roads::namedBaby(road, QStringLiteral("126012"))
                    + QStringLiteral(" was changed at another station since it was shown: it now holds height \"51\", weight \"3.1\". "
                                     "Nothing was saved.");
         },
         inDialog(
             QStringLiteral("126012"), "cmdNextPatient_0", "frmHtWt",
             [](Road &, QDialog &d) { retype(*static_cast<frmHtWt &>(d).txtHeight[1], QStringLiteral("50.5")); },
             signIn, "cmdOption_0", "cmdOption_1"),
         [](Road &road) { return historyStored(road, QStringLiteral("126012")); }},
        {"the doctors after a discharge", QStringLiteral("126017"), {}, {},
         [](Road &road) { return roads::dischargeElsewhere(road, QStringLiteral("126017")); },
         inDialog(
             QStringLiteral("126017"), "cmdShowdoctor", "frmDoctors",
             [](Road &, QDialog &d) { retype(*static_cast<frmDoctors &>(d).txtDoctor[1], QStringLiteral("D005")); },
             signIn, "cmdOption_0", "cmdOption_1"),
         [](Road &road) {
             return query(road, QStringLiteral("SELECT AttendingDr1, AttendingDr2, AdmittingDr FROM PATIENT_DATA.tbPatient WHERE IDNum = ?"),
                          QStringLiteral("126017"))
                    + query(road, QStringLiteral("SELECT COUNT(*) FROM STATION.tbStationLogs WHERE Idnum = ?"), QStringLiteral("126017"));
         }},
        // last: N001 keeps the rights taken away
        {"a diet after its right was taken away", QStringLiteral("126001"), {}, {},
         [](Road &road) {
             roads::takeRightElsewhere(road, rights::DietAndDischargeOrder);
             return QStringLiteral("You do not hold the right for the diet of ") + roads::namedBaby(road, QStringLiteral("126001"));
         },
         inDialog(QStringLiteral("126001"), "cmdNextPatient_3", "frmPostDiet", pickDiet, signIn, "Command1_0", "Command1_1"),
         [](Road &road) { return dietStored(road, QStringLiteral("126001")); }},
        {"the profile after its right was taken away", QStringLiteral("126015"), {QStringLiteral("STATION.tbNurseProfile")},
         [](Road &road) { editProfile(road, QStringLiteral("126015")); },
         [](Road &road) {
             roads::takeRightElsewhere(road, rights::UpdatePatientProfile);
             return QStringLiteral("You do not hold the right for the profile of ") + roads::namedBaby(road, QStringLiteral("126015"));
         },
         saveProfile},
    };
}

} // namespace

// Each bedside record refused, nothing written, when another station changed the baby's
// admission, or the value the window showed, after the window read it.
class GateBedsideRoad : public roads::GateTableRoad {
    Q_OBJECT
public:
    // The table is passed as the function rows, not as a built list.
    GateBedsideRoad() : GateTableRoad(rows) {}

private:
    int notesOf(const QString &idNum)
    {
        // Count of the baby's rows in the notes table, compared before and after each switch.
        return roads::rowsFor(*m_road, QStringLiteral("STATION.tbNurseNotes"), idNum);
    }

private slots:
    // A note typed for one baby is hers: picking the next baby in the ward list asks, naming
    // her, and Yes saves it for her; nothing is stored for the next baby, whose box is empty.
    // Going back to the list asks the same.
    void aTypedNoteStaysWithItsBaby()
    {
        m_road->freshScripts();
        const QString a = QStringLiteral("126002"), b = QStringLiteral("126004");
        typeNote(*m_road, a, QStringLiteral("Jaundice, under phototherapy"));
        // Counts for both babies before the switch, so exactly one new note for `a` and none for
        // `b` can be shown.
        const int notesOfA = notesOf(a), notesOfB = notesOf(b);
        // Yes is queued, then the sign-in that the save for `a` raises, both before the chart
        // moves to `b`.
        m_road->boxes().yes(QStringLiteral("Not saved for ") + roads::namedBaby(*m_road, a) + QStringLiteral(": the nurse's note."));
        m_road->modals().expect("frmTransaction_UserValidation", Road::signIn());
        frmFinal *chart = m_road->openChart(b, true);
        QVERIFY(chart);
        // Every queued box must have been answered.
        m_road->boxes().verifyDone();
        QCOMPARE(chart->txtId->text().trimmed(), b);
        QVERIFY(chart->nurseNotes->txtNotesEntry->toPlainText().isEmpty());
        QCOMPARE(notesOf(a), notesOfA + 1);
        QCOMPARE(notesOf(b), notesOfB);
        QCOMPARE(m_road->conn()
                     .Query(QStringLiteral("SELECT Notes FROM STATION.tbNurseNotes WHERE IDNum = ? ORDER BY TransNum DESC LIMIT 1"), {a})["Notes"]
                     .text(),
                 QStringLiteral("Jaundice, under phototherapy"));

        // Back to the list with a note typed for the next baby: the question names her, and
        // Cancel keeps the chart and the note.
        typeNote(*m_road, b, QStringLiteral("Cord clean, dry"));
        // Cancel is queued for the question that leaving the chart raises, naming `b`.
        m_road->boxes().answer(ui::Answer::Cancel, QStringLiteral("Not saved for ") + roads::namedBaby(*m_road, b) + QStringLiteral(": the nurse's note."));
        QVERIFY(Road::click(*chart, QStringLiteral("cmdExit")));
        m_road->boxes().verifyDone();
        // After Cancel the chart is still loaded and the note is neither saved nor lost.
        QVERIFY(frmFinal::isLoaded());
        QCOMPARE(chart->nurseNotes->txtNotesEntry->toPlainText(), QStringLiteral("Cord clean, dry"));
        QCOMPARE(notesOf(b), notesOfB);
    }
};

NURSERY_TEST(GateBedsideRoad)
#include "GateBedsideRoad.moc"
