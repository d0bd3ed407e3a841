/*
 * Builds the gate rows for the chart's own editors: the profile, vital signs, nurse notes and the
 * doctors dialog. Each row names a baby and the tables involved, then gives a set-up that opens
 * and edits a page, and an act run through a second station's connection that changes or deletes
 * the record and returns the words the refusal must contain. It ends with the save and a reader of
 * what is stored afterwards. Some saves take a ChangeNow and call it themselves at the point where
 * the other station must act, after their form is open. The two extra slots run outside the table,
 * each on a baby no row uses, and check that refresh and a refused save let the nurse go on.
 */
#include "chart/doctors/frmDoctors.h"
#include "chart/frmFinal.h"
#include "chart/notes/NurseNotesTab.h"
#include "chart/profile/PatientProfileTab.h"
#include "chart/vitals/VitalSignsTab.h"
#include "platform/ui/FlexGrid.h"
#include "roads/GateTable.h"
#include "roads/PatientSteps.h"
#include "roads/RoadTest.h"
#include "support/TestRegistry.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

namespace {

using roads::ChangeNow;
using roads::GateRow;
using roads::Road;
using roads::chartOn;

// The number another station stores the row's own record under.
QString recordOf(const QString &baby)
{
    // Builds "88" plus the last four characters of the baby's number, so 126004 gives 886004. It
    // serves as the TransNum of the injected record, which keeps the records of the babies used
    // here distinct and lets the lists be searched for them.
    return QStringLiteral("88") + baby.right(4);
}

// Reads column 0 of the first row on the road's own connection, with the baby bound to the one
// placeholder. With no matching row it returns "(none)", so a deleted record compares as that text
// instead of failing the read.
QString stored(Road &road, const QString &sql, const QString &baby)
{
    const db::Recordset rs = road.conn().Query(sql, {baby});
    return rs.IsEOF() ? QStringLiteral("(none)") : rs[0].text();
}

// Runs the statement on a separate connection from road.anotherStation(), so the change comes from
// outside the chart's session. The connection is released when the function returns.
void elsewhere(Road &road, const QString &sql, const QVariantList &values)
{
    std::unique_ptr<db::Connection> other = road.anotherStation();
    other->Execute(sql, values);
}

void signIn(Road &road)
{
    // Arms the answer for the user-validation modal before the click that raises it. The save
    // helpers call this first because that modal opens during their click.
    road.modals().expect("frmTransaction_UserValidation", Road::signIn());
}

// ---- the profile

// The profile page of `baby` unlocked with "&Edit" and a brief history typed.
void editProfile(Road &road, const QString &baby)
{
    // chartOn opens the baby's chart on page 5, the profile page.
    frmFinal *chart = chartOn(road, baby, 5);
    QVERIFY(chart);
    QVERIFY(Road::click(*chart->patientProfile, QStringLiteral("cmdUpdate")));
    QVERIFY(Road::type(*chart->patientProfile, QStringLiteral("txtBriefHistory"), QStringLiteral("Term, cried at once")));
}

void saveProfile(Road &road)
{
    signIn(road);
    PatientProfileTab &profile = *frmFinal::instance().patientProfile;
    // Used for saves that the gate expects to be refused, so no success box is armed here.
    QVERIFY(Road::click(profile, QStringLiteral("cmdSaveprofile")));
    QCOMPARE(profile.txtBriefHistory->toPlainText(), QStringLiteral("Term, cried at once")); // hers stays to be read
    // Save stays enabled after the refusal, so she can save again once she has read the message.
    QVERIFY(profile.cmdSaveprofile->isEnabled());
}

// The nurse signs in and saves the profile; `told` is the one box that answers.
void saveProfileTold(Road &road, const QString &told)
{
    signIn(road);
    // Arms a box answered with OK for the given text. The refused case below passes only the
    // message's opening words.
    road.boxes().ok(told);
    QVERIFY(Road::click(*frmFinal::instance().patientProfile, QStringLiteral("cmdSaveprofile")));
    // Waits until the sign-in modal has been consumed. verifyDone then fails if the armed box
    // never appeared.
    QTRY_COMPARE(road.modals().pending(), 0);
    road.boxes().verifyDone();
}

QStringList profileStored(Road &road, const QString &baby)
{
    // Gives the admitting diagnosis and the brief history in that order. Each is "(none)" when the
    // history row is missing.
    return {stored(road, QStringLiteral("SELECT ADMDiagnosis FROM PATIENT_DATA.tbPatientHistory WHERE IDNum = ?"), baby),
            stored(road, QStringLiteral("SELECT BriefHistory FROM PATIENT_DATA.tbPatientHistory WHERE IDNum = ?"), baby)};
}

// Names the nurse profile and allergy tables beside the history, although only the history is read
// back.
const QStringList kProfileTables = {QStringLiteral("STATION.tbNurseProfile"), QStringLiteral("PATIENT_DATA.tbPatientHistory"),
                                    QStringLiteral("PATIENT_DATA.tbMasterAllergies")};

// ---- vital signs

// A set of vital signs `author` took an hour ago, stored at another station as the row's record.
void storeVitalSigns(Road &road, const QString &baby, const QString &author)
{
    // Inserts the record with TransNum recordOf(baby), a TRANSDATE one hour back and an EncodeDate
    // of now. Its BP of 72/40 and temperature of 36.8 are the values the delete row later expects
    // in its question.
    elsewhere(road,
              QStringLiteral("INSERT INTO STATION.tbNurseVitalSigns (TransNum, IDNum, TRANSDATE, BP, TEMPERATURE, PULSERATE, RESPRATE, "
                             "NInitial, O2Sat, Protocol, ProcItemID, Status, EncodeDate) VALUES (?, ?, ?, '72/40', '36.8', '140', '46', "
                             "?, '97', 'Every 4 hours', '4', 'DONE', ?)"),
              {recordOf(baby), baby, QDateTime::currentDateTime().addSecs(-3600), author, QDateTime::currentDateTime()});
}

// The vital signs page of `baby` with the row's record picked in the list.
void pickVitalSigns(Road &road, const QString &baby)
{
    frmFinal *chart = chartOn(road, baby, 3);
    QVERIFY(chart);
    VitalSignsTab &vitals = *chart->vitalSigns;
    // Waits for the edit button to show before searching the list, so the search runs on a loaded
    // page.
    QTRY_VERIFY(vitals.cmdEditVitalSigns->isVisible());
    const int row = Road::findRow(*vitals.mshflexProcessed_3, recordOf(baby));
    QVERIFY(row > 0);
    // Clicking column 1 of the found row picks that record for editing or deleting.
    Road::clickCell(*vitals.mshflexProcessed_3, row, 1);
}

// The record, written by N002 (the demo keeps the author rule on), picked, "Edit" clicked and
// the temperature retyped.
void editVitalSigns(Road &road, const QString &baby)
{
    storeVitalSigns(road, baby, QStringLiteral("N002"));
    pickVitalSigns(road, baby);
    // A failed QVERIFY inside pickVitalSigns returns only from that helper. This check stops the
    // edit from clicking on a page that never loaded.
    if (QTest::currentTestFailed())
        return;
    VitalSignsTab &vitals = *frmFinal::instance().vitalSigns;
    QVERIFY(Road::click(vitals, QStringLiteral("cmdEditVitalSigns")));
    roads::retype(*vitals.txtTemperature, QStringLiteral("37.2"));
    QTest::keyClick(vitals.txtTemperature, Qt::Key_Return);
}

void saveVitalSigns(Road &road)
{
    signIn(road);
    VitalSignsTab &vitals = *frmFinal::instance().vitalSigns;
    // The gate rows read the refusal text afterwards through boxes().last().
    QVERIFY(Road::click(vitals, QStringLiteral("cmdSaveVitalSign")));
    QCOMPARE(vitals.txtTemperature->text(), QStringLiteral("37.2")); // hers stays to be read
}

QStringList vitalSignsStored(Road &road, const QString &baby)
{
    // TransNum is spliced in as a quoted literal while IDNum is bound. The three fields come back
    // as one string, so an untouched record reads "72/40 36.8 N002".
    return {stored(road, QStringLiteral("SELECT BP || ' ' || TEMPERATURE || ' ' || NInitial FROM STATION.tbNurseVitalSigns "
                                        "WHERE IDNum = ? AND TransNum = '") + recordOf(baby) + u'\'',
                   baby)};
}

const QStringList kVitalSignsTables = {QStringLiteral("STATION.tbNurseVitalSigns"), QStringLiteral("STATION.tbStationLogs")};

// ---- notes

// A note N001 wrote an hour ago, then the note of `baby` picked on the past notes, "Edit"
// clicked (the nurse signs in) and a line added to it.
void editNote(Road &road, const QString &baby)
{
    // TransDate and EncodeDate are both set to one hour back. TransNum is bound as an integer
    // here, unlike the text binding used for vital signs.
    const QDateTime written = QDateTime::currentDateTime().addSecs(-3600);
    elsewhere(road,
              QStringLiteral("INSERT INTO STATION.tbNurseNotes (TransNum, IDNum, TransDate, Notes, Dayshift, UserID, StationID, "
                             "EncodeDate) VALUES (?, ?, ?, 'Feeding well', '6AM-2PM', 'N001', 'NICU', ?)"),
              {recordOf(baby).toLongLong(), baby, written, written});
    frmFinal *chart = chartOn(road, baby, 4);
    QVERIFY(chart);
    NurseNotesTab &notes = *chart->nurseNotes;
    // The past notes sit on tab 1 of the notes notebook, and the note is found there by its
    // TransNum.
    QVERIFY(Road::chooseTab(*notes.SSNotebookNotes, 1));
    const int row = Road::findRow(*notes.mshflexPrevNotes, recordOf(baby));
    QVERIFY(row > 0);
    Road::clickCell(*notes.mshflexPrevNotes, row, 1);
    // Waits for the picked note's text to load before any edit.
    QTRY_COMPARE(notes.txtPrevNotes->toPlainText(), QStringLiteral("Feeding well"));
    signIn(road);
    // cmdSaveNotes_1 acts as Edit and asks for the sign-in, which is why the answer is armed just
    // before it.
    QVERIFY(Road::click(notes, QStringLiteral("cmdSaveNotes_1")));
    Road::clickInto(*notes.txtPrevNotes);
    // Ctrl+End puts the caret at the very end, so the added text makes "Feeding well, pink".
    QTest::keyClick(notes.txtPrevNotes, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(notes.txtPrevNotes, QStringLiteral(", pink"));
}

QStringList noteStored(Road &road, const QString &baby)
{
    // TransNum is concatenated as a bare number, matching the integer binding used on insert. The
    // result reads like "6AM-2PM Feeding well".
    return {stored(road, QStringLiteral("SELECT Dayshift || ' ' || Notes FROM STATION.tbNurseNotes WHERE IDNum = ? AND TransNum = ")
                             + recordOf(baby),
                   baby)};
}

// ---- doctors

// The doctors of `baby` from the chart's "Show All Doctors", Attending Dr.2 retyped; the other
// station acts, then Save and the sign-in; refused, the dialog keeps her entry and is closed.
roads::GateAct changeDoctors(const QString &baby)
{
    // Takes a ChangeNow so the other station acts after the dialog has shown the doctors and the
    // entry has been retyped, but before Save.
    return [baby](Road &road, const ChangeNow &changeNow) {
        frmFinal *chart = chartOn(road, baby, 0);
        QVERIFY(chart);
        // The first lambda opens the dialog through the chart's button; the second runs while the
        // dialog is shown.
        roads::whileShown(road, "frmDoctors", [&] { QVERIFY(Road::click(*chart, QStringLiteral("cmdShowdoctor"))); }, [&](QDialog &d) {
            QLineEdit &second = *static_cast<frmDoctors &>(d).txtDoctor[1];
            roads::retype(second, QStringLiteral("D005"));
            signIn(road);
            changeNow();
            // cmdOption_0 saves. A dialog that stays visible with D005 still typed shows that the
            // refusal kept her entry.
            QVERIFY(Road::click(d, QStringLiteral("cmdOption_0")));
            QVERIFY(d.isVisible());
            QCOMPARE(second.text(), QStringLiteral("D005"));
            // cmdOption_1 closes the dialog so whileShown can finish.
            QVERIFY(Road::click(d, QStringLiteral("cmdOption_1")));
        });
    };
}

QStringList doctorsStored(Road &road, const QString &baby)
{
    // COALESCE turns a NULL doctor into an empty string. Without it, one NULL would make the whole
    // concatenation NULL; with it, a removed Dr.1 reads as a leading comma.
    return {stored(road, QStringLiteral("SELECT COALESCE(AttendingDr1, '') || ',' || COALESCE(AttendingDr2, '') || ',' || "
                                        "COALESCE(AttendingDr3, '') FROM PATIENT_DATA.tbPatient WHERE IDNum = ?"),
                   baby)};
}

const QStringList kDoctorsTables = {QStringLiteral("PATIENT_DATA.tbPatient"), QStringLiteral("STATION.TBUPDATEDRLOGS"),
                                    QStringLiteral("STATION.tbStationLogs")};

std::vector<GateRow> rows()
{
    // Ends with "it now holds " so each row can append the record's current values. The vital sign
    // rows stop at this prefix and check the values through boxes().last() in their save step.
    const QString changed = QStringLiteral(" was changed at another station since it was shown: it now holds ");
    const QString deleted = QStringLiteral(" was deleted at another station since it was shown. Nothing was saved.");
    return {
        {"the profile after another station changed the admitting diagnosis", QStringLiteral("126003"), kProfileTables,
         [](Road &road) { editProfile(road, QStringLiteral("126003")); },
         [changed](Road &road) {
             // The diagnosis changes at the other station after the edit began. The expected words
             // name the baby and then the new diagnosis.
             elsewhere(road, QStringLiteral("UPDATE PATIENT_DATA.tbPatientHistory SET ADMDiagnosis = 'SEPSIS NEONATORUM' WHERE IDNum = ?"),
                       {QStringLiteral("126003")});
             return QStringLiteral("The admission history of ") + roads::namedBaby(road, QStringLiteral("126003")) + changed
                    + QStringLiteral("admitting diagnosis \"SEPSIS NEONATORUM\"");
         },
         saveProfile, [](Road &road) { return profileStored(road, QStringLiteral("126003")); }},
        {"the profile another station deleted", QStringLiteral("126001"), kProfileTables,
         [](Road &road) { editProfile(road, QStringLiteral("126001")); },
         [deleted](Road &road) {
             // Only the nurse profile row is deleted, and the refusal is expected to name it as
             // "The nurse profile of".
             elsewhere(road, QStringLiteral("DELETE FROM STATION.tbNurseProfile WHERE IDNum = ?"), {QStringLiteral("126001")});
             return QStringLiteral("The nurse profile of ") + roads::namedBaby(road, QStringLiteral("126001")) + deleted;
         },
         saveProfile, [](Road &road) { return profileStored(road, QStringLiteral("126001")); }},

        // the author rule is on: a record of another nurse is refused for what happened to it
        {"an edited vital sign another station changed", QStringLiteral("126004"), kVitalSignsTables,
         [](Road &road) { editVitalSigns(road, QStringLiteral("126004")); },
         [changed](Road &road) {
             // Changes both BP and temperature, and the save step then looks for both in the
             // refusal.
             elsewhere(road, QStringLiteral("UPDATE STATION.tbNurseVitalSigns SET BP = '90/60', TEMPERATURE = '38.2' WHERE TransNum = ?"),
                       {recordOf(QStringLiteral("126004"))});
             return QStringLiteral("The vital signs record of ") + roads::namedBaby(road, QStringLiteral("126004")) + changed;
         },
         [](Road &road) {
             saveVitalSigns(road);
             QVERIFY(road.boxes().last().text.contains(QLatin1String("BP \"90/60\", temperature \"38.2\"")));
         },
         [](Road &road) { return vitalSignsStored(road, QStringLiteral("126004")); }},
        {"an edited vital sign another station deleted", QStringLiteral("126006"), kVitalSignsTables,
         [](Road &road) { editVitalSigns(road, QStringLiteral("126006")); },
         [deleted](Road &road) {
             elsewhere(road, QStringLiteral("DELETE FROM STATION.tbNurseVitalSigns WHERE TransNum = ?"), {recordOf(QStringLiteral("126006"))});
             return QStringLiteral("The vital signs record of ") + roads::namedBaby(road, QStringLiteral("126006")) + deleted;
         },
         [](Road &road) {
             saveVitalSigns(road);
             VitalSignsTab &vitals = *frmFinal::instance().vitalSigns;
             QVERIFY(vitals.EditTransNum.isEmpty()); // nothing left to edit; her values stay to be saved anew
             // The deleted record is also gone from the list after the refused save.
             QCOMPARE(Road::findRow(*vitals.mshflexProcessed_3, recordOf(QStringLiteral("126006"))), -1);
         },
         [](Road &road) { return vitalSignsStored(road, QStringLiteral("126006")); }},
        {"a vital sign deleted after another station corrected it", QStringLiteral("126007"), kVitalSignsTables,
         [](Road &road) {
             // Only picked, not edited, and written by N001; this row's action is the delete.
             storeVitalSigns(road, QStringLiteral("126007"), QStringLiteral("N001"));
             pickVitalSigns(road, QStringLiteral("126007"));
         },
         [changed](Road &road) {
             elsewhere(road, QStringLiteral("UPDATE STATION.tbNurseVitalSigns SET BP = '90/60', TEMPERATURE = '38.2' WHERE TransNum = ?"),
                       {recordOf(QStringLiteral("126007"))});
             return QStringLiteral("The vital signs record of ") + roads::namedBaby(road, QStringLiteral("126007")) + changed;
         },
         [](Road &road, const ChangeNow &changeNow) {
             // the question shows the row as the list read it
             road.boxes().yes(QStringLiteral("Blood Pressure: 72/40\nTemperature: 36.8\n"));
             // The row changes after the question is armed but before the click. The question
             // therefore shows the old 72/40 and 36.8, while the refusal names 90/60 and 38.2.
             changeNow();
             signIn(road);
             VitalSignsTab &vitals = *frmFinal::instance().vitalSigns;
             QVERIFY(Road::click(vitals, QStringLiteral("cmdDeleteVitalSign")));
             QVERIFY(road.boxes().last().text.contains(QLatin1String("BP \"90/60\", temperature \"38.2\"")));
             // the list shows it as it is now
             const int row = Road::findRow(*vitals.mshflexProcessed_3, recordOf(QStringLiteral("126007")));
             QVERIFY(row > 0);
             // ListColumns reads the cell by its column heading, so the check holds if the column
             // order changes.
             QCOMPARE(VitalSignsTab::ListColumns().text(*vitals.mshflexProcessed_3, row, "BLOOD PRESSURE"), QStringLiteral("90/60"));
         },
         [](Road &road) { return vitalSignsStored(road, QStringLiteral("126007")); }},

        {"an edited note another station moved to another shift", QStringLiteral("126009"), {QStringLiteral("STATION.tbNurseNotes")},
         [](Road &road) { editNote(road, QStringLiteral("126009")); },
         [changed](Road &road) {
             // Only the shift changes. The refusal must still quote the shift, the note text and
             // the author.
             elsewhere(road, QStringLiteral("UPDATE STATION.tbNurseNotes SET Dayshift = '10PM-6AM' WHERE TransNum = ?"),
                       {recordOf(QStringLiteral("126009")).toLongLong()});
             return QStringLiteral("The note of ") + roads::namedBaby(road, QStringLiteral("126009")) + changed;
         },
         [](Road &road) {
             NurseNotesTab &notes = *frmFinal::instance().nurseNotes;
             // cmdSaveNotes_2 is the update; the sign-in was already given at Edit.
             QVERIFY(Road::click(notes, QStringLiteral("cmdSaveNotes_2")));
             QVERIFY(road.boxes().last().text.contains(QLatin1String("shift \"10PM-6AM\", note \"Feeding well\" (by N001, ")));
             QCOMPARE(notes.txtPrevNotes->toPlainText(), QStringLiteral("Feeding well, pink"));
             QVERIFY(notes.cmdSaveNotes[2]->isEnabled()); // still hers to update once she has read it
         },
         [](Road &road) { return noteStored(road, QStringLiteral("126009")); }},
        {"an edited note another station deleted", QStringLiteral("126010"), {QStringLiteral("STATION.tbNurseNotes")},
         [](Road &road) { editNote(road, QStringLiteral("126010")); },
         [deleted](Road &road) {
             elsewhere(road, QStringLiteral("DELETE FROM STATION.tbNurseNotes WHERE TransNum = ?"), {recordOf(QStringLiteral("126010")).toLongLong()});
             return QStringLiteral("The note of ") + roads::namedBaby(road, QStringLiteral("126010")) + deleted;
         },
         [](Road &road) {
             NurseNotesTab &notes = *frmFinal::instance().nurseNotes;
             QVERIFY(Road::click(notes, QStringLiteral("cmdSaveNotes_2")));
             QCOMPARE(notes.txtPrevNotes->toPlainText(), QStringLiteral("Feeding well, pink")); // readable, nothing left to update
             // Unlike the changed note, a deleted note leaves Update disabled.
             QVERIFY(!notes.cmdSaveNotes[2]->isEnabled());
         },
         [](Road &road) { return noteStored(road, QStringLiteral("126010")); }},

        {"the doctors after another station changed one", QStringLiteral("126011"), kDoctorsTables, {},
         [changed](Road &road) {
             // This row has no set-up, because changeDoctors opens the chart and the dialog
             // itself. Setting AttendingDr3 to D004 is the change the other station makes.
             elsewhere(road, QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET AttendingDr3 = 'D004' WHERE IDNum = ?"), {QStringLiteral("126011")});
             return QStringLiteral("The doctors list of ") + roads::namedBaby(road, QStringLiteral("126011")) + changed;
         },
         changeDoctors(QStringLiteral("126011")), [](Road &road) { return doctorsStored(road, QStringLiteral("126011")); }},
        {"the doctors after another station removed one", QStringLiteral("126012"), kDoctorsTables, {},
         [changed](Road &road) {
             // Clearing Dr.1 to NULL is expected to appear in the words as "(empty)".
             elsewhere(road, QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET AttendingDr1 = NULL WHERE IDNum = ?"), {QStringLiteral("126012")});
             return QStringLiteral("The doctors list of ") + roads::namedBaby(road, QStringLiteral("126012")) + changed
                    + QStringLiteral("Attending Dr.1 (empty)");
         },
         changeDoctors(QStringLiteral("126012")), [](Road &road) { return doctorsStored(road, QStringLiteral("126012")); }},
    };
}

} // namespace

// Each editor of the chart's own pages writes a record back only as it showed it: another
// station's change or delete since is refused, nothing written, in words that name the baby
// and what the record holds now.
class ShownChartRoad : public roads::GateTableRoad {
    Q_OBJECT
public:
    // Passes the row-building function itself to the base, not a built list.
    ShownChartRoad() : GateTableRoad(rows) {}

private slots:
    // Refresh shows the admitting diagnosis another station stored, and the save keeps it.
    void refreshShowsTheAdmissionAsStored()
    {
        // Both slots start from freshScripts() and use 126013 and 126014, numbers that no gate row
        // uses.
        m_road->freshScripts();
        const QString baby = QStringLiteral("126013");
        frmFinal *chart = chartOn(*m_road, baby, 5);
        QVERIFY(chart);
        PatientProfileTab &profile = *chart->patientProfile;
        elsewhere(*m_road, QStringLiteral("UPDATE PATIENT_DATA.tbPatientHistory SET ADMDiagnosis = 'SEPSIS NEONATORUM' WHERE IDNum = ?"), {baby});
        // Refresh has to pick up the other station's diagnosis before the edit, and so the save
        // that follows is not refused.
        QVERIFY(Road::click(profile, QStringLiteral("cmdProfileRefresh")));
        QCOMPARE(profile.txtADMDiagnosis->toPlainText(), QStringLiteral("SEPSIS NEONATORUM"));
        QVERIFY(Road::click(profile, QStringLiteral("cmdUpdate")));
        QVERIFY(Road::type(profile, QStringLiteral("txtBriefHistory"), QStringLiteral("Term, cried at once")));
        saveProfileTold(*m_road, QStringLiteral("Patient Profile Successfully Updated."));
        QCOMPARE(profileStored(*m_road, baby), (QStringList{QStringLiteral("SEPSIS NEONATORUM"), QStringLiteral("Term, cried at once")}));
        // saved, it is what the page shows: a second edit saves again
        QVERIFY(Road::click(profile, QStringLiteral("cmdUpdate")));
        // Road::type adds to the text already in the box, as the stored "Term, cried at once,
        // pink" shows.
        QVERIFY(Road::type(profile, QStringLiteral("txtBriefHistory"), QStringLiteral(", pink")));
        saveProfileTold(*m_road, QStringLiteral("Patient Profile Successfully Updated."));
        QCOMPARE(profileStored(*m_road, baby).last(), QStringLiteral("Term, cried at once, pink"));
    }

    // Refused for a diagnosis stored elsewhere, the page shows it beside her typed history, and
    // her next Save writes her history without taking the other station's diagnosis back.
    void aRefusedProfileGoesOnWithWhatIsStored()
    {
        m_road->freshScripts();
        const QString baby = QStringLiteral("126014");
        editProfile(*m_road, baby);
        PatientProfileTab &profile = *frmFinal::instance().patientProfile;
        elsewhere(*m_road, QStringLiteral("UPDATE PATIENT_DATA.tbPatientHistory SET ADMDiagnosis = 'SEPSIS NEONATORUM' WHERE IDNum = ?"), {baby});
        // The refusal box is armed by its opening words only.
        saveProfileTold(*m_road, QStringLiteral("The admission history of ") + roads::namedBaby(*m_road, baby));
        QCOMPARE(profile.txtADMDiagnosis->toPlainText(), QStringLiteral("SEPSIS NEONATORUM"));
        QCOMPARE(profile.txtBriefHistory->toPlainText(), QStringLiteral("Term, cried at once"));
        // The second Save succeeds because the refusal reloaded the diagnosis, and the page now
        // matches the stored row.
        saveProfileTold(*m_road, QStringLiteral("Patient Profile Successfully Updated."));
        QCOMPARE(profileStored(*m_road, baby), (QStringList{QStringLiteral("SEPSIS NEONATORUM"), QStringLiteral("Term, cried at once")}));
    }
};

NURSERY_TEST(ShownChartRoad)
#include "ShownChartRoad.moc"
