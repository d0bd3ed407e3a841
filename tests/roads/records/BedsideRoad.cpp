/*
 * Drives one baby's chart as a nurse would, by key presses and clicks, and checks each saved,
 * corrected or deleted record against the station database and the chart's grids. Qt Test runs the
 * private slots in the order they are declared, and these slots depend on that order. initTestCase
 * opens the chart once into m_chart, and vitalSignsSaved keeps the new transaction number in
 * m_saved. vitalSignsEdited and vitalSignsDeleted then work on that same record. Each save or
 * delete is preceded by queuing its sign-in answer, and each expected message box is queued before
 * the click that raises it.
 */
#include "chart/frmFinal.h"
#include "chart/notes/NurseNotesTab.h"
#include "chart/profile/PatientProfileTab.h"
#include "chart/vitals/VitalSignsTab.h"
#include "foundation/reports/frmReportViewer.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "roads/PatientSteps.h"
#include "roads/RoadTest.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

namespace {

// The IDNum that the chart is opened on and that every vital-signs, notes and log query filters
// by; kHospNum keys the profile's allergy and nurse-profile rows.
const QString kBaby = QStringLiteral("126001");
const QString kHospNum = QStringLiteral("H100001");
// profileSaved appends "; latex" to the allergy box and expects exactly this text both in the
// database and after the page is refreshed.
const QString kOthers = QStringLiteral("Mother allergic to penicillin; latex"); // the demo's line and the nurse's addition

// Types `text` into a box the nurse has emptied with Backspace, then Enter, as at the bedside.
void retype(QLineEdit *box, const QString &text)
{
    box->setFocus();
    QTest::keyClick(box, Qt::Key_End);
    // The Backspace count is the text length read before deleting, pressed from the end, so the
    // box ends empty; for "36.9" that is four presses.
    for (qsizetype i = box->text().size(); i > 0; --i)
        QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

} // namespace

// The nurse's work at the cot of one in-patient: vital signs saved, corrected and deleted, a
// note for her shift, the profile brought up to date; each read back from the database and
// seen in the chart's lists.
class BedsideRoad : public roads::RoadTest {
    Q_OBJECT
    frmFinal *m_chart = nullptr;
    // Set only by vitalSignsSaved and read by the two slots after it, so it stays empty if that
    // slot fails before finding the record.
    QString m_saved; // the transaction number of the record the nurse saved

    db::Connection &conn() { return m_road->conn(); }
    VitalSignsTab &vitals() { return *m_chart->vitalSigns; }
    // Lists every vital-signs transaction number stored for the baby, trimmed of surrounding
    // spaces so each compares equal to m_saved and to the list's text.
    QStringList records()
    {
        QStringList out;
        const db::Recordset rs = conn().Query(QStringLiteral("SELECT TransNum FROM STATION.tbNurseVitalSigns WHERE IDNum = ?"), {kBaby});
        for (const QVariantList &r : rs.rows())
            out << r[0].toString().trimmed();
        return out;
    }
    // Counts station log rows for the baby by N001 whose remarks begin with `remarks`: the
    // appended % makes LIKE a prefix match, so callers end the prefix with a separator where one
    // number could begin another.
    int logRows(const QString &remarks)
    {
        return conn()
            .Query(QStringLiteral("SELECT COUNT(*) AS n FROM STATION.tbStationLogs WHERE Idnum = ? AND Remarks LIKE ? AND UserID = 'N001'"),
                   {kBaby, remarks + u'%'})["n"]
            .toInt32();
    }
    // The checks below treat -1 as absent and require a found row to be above zero.
    int listRowOf(const QString &transNum)
    {
        return roads::Road::findRow(*vitals().mshflexProcessed_3, transNum);
    }
    // The sign-in answer is queued before each click that raises the dialog, and one is needed for
    // every save or delete.
    void expectSignIn() { m_road->modals().expect("frmTransaction_UserValidation", roads::Road::signIn()); }

private slots:
    void initTestCase()
    {
        // Base setup comes first, then the chart of kBaby is opened once and kept for every slot
        // that follows.
        RoadTest::initTestCase();
        m_chart = m_road->openChart(kBaby);
        QVERIFY(m_chart);
    }

    // Typed box by box with Enter, the protocol picked with the arrow key, signed for.
    void vitalSignsSaved()
    {
        // The vitals page is chosen, and QTRY waits for its Edit button to show before any typing
        // starts.
        QVERIFY(roads::Road::choosePage(*m_chart, 3));
        QTRY_VERIFY(vitals().cmdEditVitalSigns->isVisible());
        // Snapshot of the records already stored, so the one this save adds can be told apart from
        // the rest.
        const QStringList before = records();
        for (const auto &[name, text] : std::initializer_list<std::pair<const char *, const char *>>{
                 {"txtBloodPressure_0", "80"}, {"txtBloodPressure_1", "50"}, {"txtTemperature", "36.9"},
                 {"txtRespiratoryrate", "48"}, {"txtPulserate", "142"}, {"txtO2Sat", "97"}}) {
            QVERIFY(roads::Road::type(vitals(), QLatin1String(name), QLatin1String(text)));
            // Enter goes to whichever widget holds focus after typing, as the nurse presses it,
            // not to the box by name.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        roads::Road::clickInto(*vitals().cmbProfile);
        // Four Down presses from the box's current entry must land on "Every 4 hours"; the compare
        // stops the test if the list order differs.
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(vitals().cmbProfile, Qt::Key_Down);
        QCOMPARE(vitals().cmbProfile->currentText(), QStringLiteral("Every 4 hours"));
        expectSignIn();
        QVERIFY(roads::Road::click(vitals(), QStringLiteral("cmdSaveVitalSign")));

        // Each earlier number is removed once, leaving only what the save added: before {A, B},
        // after {A, B, C} leaves {C}, and exactly one is required.
        QStringList added = records();
        for (const QString &t : before)
            added.removeOne(t);
        QCOMPARE(added.size(), 1);
        m_saved = added.front();
        const QString &trans = m_saved;
        const db::Recordset rs = conn().Query(QStringLiteral("SELECT BP, TEMPERATURE, RESPRATE, PULSERATE, O2Sat, Protocol "
                                                             "FROM STATION.tbNurseVitalSigns WHERE TransNum = ?"),
                                              {trans});
        // Blood pressure is stored as one field joined from the two boxes, 80 and 50 giving
        // "80/50".
        QCOMPARE((QStringList{rs["BP"].text(), rs["TEMPERATURE"].text(), rs["RESPRATE"].text(), rs["PULSERATE"].text(),
                              rs["O2Sat"].text(), rs["Protocol"].text()}),
                 (QStringList{"80/50", "36.9", "48", "142", "97", "Every 4 hours"}));
        const int row = listRowOf(trans);
        QVERIFY(row > 0);
        // The list column is found by its header text through ListColumns, not by position.
        QCOMPARE(VitalSignsTab::ListColumns().text(*vitals().mshflexProcessed_3, row, "BLOOD PRESSURE"), QStringLiteral("80/50"));
        QCOMPARE(vitals().txtTemperature->text(), QString()); // the panel is ready for the next set
    }

    // Edit on the saved row loads it; the corrected temperature is saved and logged.
    void vitalSignsEdited()
    {
        const QString &trans = m_saved;
        // Clicking cell 2 of the saved row selects it, and Edit then loads that record, as
        // EditTransNum and the temperature box confirm.
        roads::Road::clickCell(*vitals().mshflexProcessed_3, listRowOf(trans), 2);
        QVERIFY(roads::Road::click(vitals(), QStringLiteral("cmdEditVitalSigns")));
        QCOMPARE(vitals().EditTransNum, trans);
        QCOMPARE(vitals().txtTemperature->text(), QStringLiteral("36.9"));
        retype(vitals().txtTemperature, QStringLiteral("37.4"));
        expectSignIn();
        QVERIFY(roads::Road::click(vitals(), QStringLiteral("cmdSaveVitalSign")));

        QCOMPARE(conn().Query(QStringLiteral("SELECT TEMPERATURE FROM STATION.tbNurseVitalSigns WHERE TransNum = ?"), {trans})[0].text(),
                 QStringLiteral("37.4"));
        // The trailing semicolon closes the transaction number inside the prefix, so a log for a
        // longer number that merely begins with this one is not counted.
        QCOMPARE(logRows(QStringLiteral("UPDATE VITAL SIGNS: ") + trans + u';'), 1);
        QVERIFY(vitals().EditTransNum.isEmpty());
        const int row = listRowOf(trans);
        QVERIFY(row > 0);
        QCOMPARE(VitalSignsTab::ListColumns().text(*vitals().mshflexProcessed_3, row, "Temperature"), QStringLiteral("37.4"));
    }

    // Delete asks with the record's details, then for the author's sign-in.
    void vitalSignsDeleted()
    {
        const QString &trans = m_saved;
        roads::Road::clickCell(*vitals().mshflexProcessed_3, listRowOf(trans), 2);
        // The Yes answer and the sign-in are queued in the order the delete raises them: the
        // question first, then the sign-in.
        m_road->boxes().yes(QStringLiteral("Are you sure to delete this patient's vital signs?"));
        expectSignIn();
        QVERIFY(roads::Road::click(vitals(), QStringLiteral("cmdDeleteVitalSign")));

        QCOMPARE(conn().Query(QStringLiteral("SELECT COUNT(*) AS n FROM STATION.tbNurseVitalSigns WHERE TransNum = ?"), {trans})["n"].toInt32(),
                 0);
        QCOMPARE(logRows(QStringLiteral("DELETE VITAL SIGNS: ") + trans), 1);
        QCOMPARE(listRowOf(trans), -1);
        // Besides the row lookup, the blood-pressure text is searched for, so no line of the
        // deleted record is left in the list.
        QVERIFY(roads::Road::findRow(*vitals().mshflexProcessed_3, QStringLiteral("80/50")) < 0);
    }

    // Figures no baby could have (a temperature typed on and on, a rate below zero) are each
    // refused at Enter in words naming the measure and its range, her whole text kept in the
    // box; at Save too, nothing written. Once corrected, the set is saved.
    void implausibleVitalSignsRefused()
    {
        // Compared whole after the refused Save, to show it wrote nothing.
        const QStringList before = records();
        for (const auto &[name, text] : std::initializer_list<std::pair<const char *, const char *>>{
                 {"txtBloodPressure_0", "82"}, {"txtBloodPressure_1", "52"}}) {
            QVERIFY(roads::Road::type(vitals(), QLatin1String(name), QLatin1String(text)));
            QTest::keyClick(vitals().findChild<QLineEdit *>(QLatin1String(name)), Qt::Key_Return);
        }
        // One refused figure: its box, what is typed, the exact refusal expected at Enter, and the
        // value typed afterwards to correct it.
        struct Slip {
            QLineEdit *box;
            const char *typed, *refusal, *mended;
        };
        const Slip slips[] = {
            {vitals().txtTemperature, "99999999999", "Temperature must be between 25.0 and 45.0 \u00B0C.", "36.8"},
            {vitals().txtRespiratoryrate, "-5", "Respiratory rate must be between 0 and 250 /min.", "46"},
            {vitals().txtPulserate, "-1", "Pulse rate must be between 0 and 300 /min.", "150"},
        };
        // For each slip the OK answer is queued before Enter; afterwards focus must still be on
        // that box and its text unchanged, e.g. "-5" stays in the respiratory-rate box.
        for (const Slip &slip : slips) {
            QVERIFY(roads::Road::type(vitals(), slip.box->objectName(), QString::fromUtf8(slip.typed)));
            m_road->boxes().ok(QString::fromUtf8(slip.refusal));
            QTest::keyClick(slip.box, Qt::Key_Return);
            QCOMPARE(vitals().window()->focusWidget(), slip.box);
            QCOMPARE(slip.box->text(), QString::fromUtf8(slip.typed));
            // Pulse rate is left at -1, so the Save below meets one figure still out of range.
            if (slip.box != vitals().txtPulserate)
                retype(slip.box, QString::fromUtf8(slip.mended));
        }
        QVERIFY(roads::Road::type(vitals(), QStringLiteral("txtO2Sat"), QStringLiteral("96")));
        roads::Road::clickInto(*vitals().cmbProfile);
        // One Down press picks a protocol, so Save is tried with every other box filled.
        QTest::keyClick(vitals().cmbProfile, Qt::Key_Down);
        // No sign-in is queued for this Save: the pulse-rate refusal comes instead, and the record
        // list must match the snapshot.
        m_road->boxes().ok(QStringLiteral("Pulse rate must be between 0 and 300 /min."));
        QVERIFY(roads::Road::click(vitals(), QStringLiteral("cmdSaveVitalSign")));
        QCOMPARE(records(), before);
        QCOMPARE(vitals().txtPulserate->text(), QStringLiteral("-1"));

        retype(vitals().txtPulserate, QStringLiteral("150"));
        expectSignIn();
        QVERIFY(roads::Road::click(vitals(), QStringLiteral("cmdSaveVitalSign")));
        // The corrected set is found by its values, since its transaction number was not captured.
        QCOMPARE(conn().Query(QStringLiteral("SELECT COUNT(*) AS n FROM STATION.tbNurseVitalSigns WHERE IDNum = ? AND BP = '82/52' "
                                             "AND TEMPERATURE = '36.8' AND RESPRATE = '46' AND PULSERATE = '150'"),
                              {kBaby})["n"].toInt32(),
                 1);
    }

    void nurseNoteSaved()
    {
        // Page 4 is where the notes tab is reached.
        QVERIFY(roads::Road::choosePage(*m_chart, 4));
        NurseNotesTab &notes = *m_chart->nurseNotes;
        const QString text = QStringLiteral("Feeding well, 30 ml every 3 hours");
        QVERIFY(roads::Road::type(notes, QStringLiteral("txtNotesEntry"), text));
        expectSignIn();
        QVERIFY(roads::Road::click(notes, QStringLiteral("cmdSaveNotes_0")));

        // Matching the full text and N001 with a count of exactly one shows the note was stored
        // once under the signed-in user.
        const db::Recordset rs = conn().Query(
            QStringLiteral("SELECT TransNum FROM STATION.tbNurseNotes WHERE IDNum = ? AND Notes = ? AND UserID = 'N001'"), {kBaby, text});
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(notes.txtNotesEntry->toPlainText(), QString());
        // Tab 1 lists past notes; clicking cell 1 of the new row loads its text into the reading
        // box.
        QVERIFY(roads::Road::chooseTab(*notes.SSNotebookNotes, 1));
        const int row = roads::Road::findRow(*notes.mshflexPrevNotes, rs["TransNum"].text());
        QVERIFY(row > 0);
        roads::Road::clickCell(*notes.mshflexPrevNotes, row, 1);
        QCOMPARE(notes.txtPrevNotes->toPlainText(), text);
    }

    // A note as long as the chart keeps prints whole from the past notes: its first line on the
    // first page, each typed line on a line of its own, its last word on the last page.
    void aLongNotePrintsWhole()
    {
        QVERIFY(roads::Road::choosePage(*m_chart, 4));
        NurseNotesTab &notes = *m_chart->nurseNotes;
        QVERIFY(roads::Road::chooseTab(*notes.SSNotebookNotes, 0));
        QStringList typed;
        // Lines are added while the joined text plus 110 stays within 8000; each line is 98
        // characters, so 80 lines fit, joined to 7919 characters, and an 81st would reach 8018.
        for (int i = 1; (typed.join(u'\n').size() + 110) <= 8000; ++i)
            typed << QStringLiteral("Hour %1: fed 30 ml, burped, slept; cord clean and dry; voided, passed stool; pink, no jaundice #%1")
                         .arg(i, 2, 10, QChar(u'0'));
        // The first line goes through Road::type and each further one follows a Return, so the
        // stored text holds the same newlines as the join below.
        QVERIFY(roads::Road::type(notes, QStringLiteral("txtNotesEntry"), typed.first()));
        for (const QString &line : typed.mid(1)) {
            QTest::keyClick(notes.txtNotesEntry, Qt::Key_Return);
            QTest::keyClicks(notes.txtNotesEntry, line);
        }
        const QString text = typed.join(u'\n');
        expectSignIn();
        QVERIFY(roads::Road::click(notes, QStringLiteral("cmdSaveNotes_0")));
        const db::Recordset rs = conn().Query(
            QStringLiteral("SELECT TransNum FROM STATION.tbNurseNotes WHERE IDNum = ? AND Notes = ?"), {kBaby, text});
        QCOMPARE(rs.RecordCount(), 1);

        QVERIFY(roads::Road::chooseTab(*notes.SSNotebookNotes, 1));
        // Print works on the note selected in the past-notes list, so its row is clicked first.
        roads::Road::clickCell(*notes.mshflexPrevNotes, roads::Road::findRow(*notes.mshflexPrevNotes, rs["TransNum"].text()), 1);
        QVERIFY(roads::Road::click(notes, QStringLiteral("cmdNotesPrint")));
        frmReportViewer *viewer = roads::activeViewer(*m_road);
        QVERIFY(viewer);
        const auto doc = viewer->CRViewer1->reportSource()->render();
        const int pages = doc->pageCount();
        // At least two pages are required, so the note's start and its end fall on different
        // pages.
        QVERIFY(pages >= 2);
        QStringList printed; // the note's lines as drawn, page by page
        QList<int> pageOf;
        // Collecting starts at the first line beginning "Hour " and then keeps every later line,
        // whatever it holds, with its page index kept alongside in pageOf.
        for (int p = 0; p < pages; ++p)
            for (const QString &line : doc->pageLines(p))
                if (line.startsWith(QLatin1String("Hour ")) || !printed.isEmpty()) {
                    printed << line;
                    pageOf << p;
                }
        QVERIFY2(!pageOf.isEmpty() && pageOf.first() == 0, "the note does not start on the first page");
        for (const QString &line : typed) // each typed line starts a printed line, once
            QCOMPARE(printed.filter(QRegularExpression(u'^' + line.section(u' ', 0, 1) + u' ')).size(), 1);
        // The last word of the last line, "#80" for 80 lines, must end a printed line on the final
        // page; it is escaped so it matches literally.
        const QString last = typed.last().section(u' ', -1);
        const qsizetype at = printed.indexOf(QRegularExpression(QStringLiteral(".*") + QRegularExpression::escape(last) + u'$'));
        QVERIFY2(at >= 0 && pageOf[at] == pages - 1, qPrintable(last + QStringLiteral(" is not on the last page")));
        // Printing from the viewer must add exactly one printed file.
        const int files = m_road->printed();
        QVERIFY(roads::Road::click(*viewer, QStringLiteral("btnPrint")));
        QCOMPARE(m_road->printed(), files + 1);
        QVERIFY(roads::Road::closeViewer(*viewer));
    }

    // Edit, a tick and a typed line, signed for; the refreshed page shows what was stored.
    void profileSaved()
    {
        QVERIFY(roads::Road::choosePage(*m_chart, 5));
        PatientProfileTab &profile = *m_chart->patientProfile;
        // Page 5 is the profile, and Edit is pressed before anything is changed.
        QVERIFY(roads::Road::click(profile, QStringLiteral("cmdUpdate")));
        // The allergy box must start unticked, so the tick is a real change.
        QVERIFY(!profile.chkAllergy[10]->isChecked());
        roads::Road::tick(*profile.chkAllergy[10]);
        QVERIFY(profile.chkAllergy[10]->isChecked());
        profile.txtAllergyOthers->setFocus();
        // Ctrl+End puts the cursor after the existing text, so "; latex" is appended, giving
        // kOthers.
        QTest::keyClick(profile.txtAllergyOthers, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(profile.txtAllergyOthers, QStringLiteral("; latex"));
        expectSignIn();
        // The sign-in and then the success box are queued in the order the save raises them.
        m_road->boxes().ok(QStringLiteral("Patient Profile Successfully Updated."));
        QVERIFY(roads::Road::click(profile, QStringLiteral("cmdSaveprofile")));

        const db::Recordset allergies = conn().Query(
            QStringLiteral("SELECT AllergyID1, AllergyID2, AllergyID3, AllergyID4, AllergyID5, Others FROM PATIENT_DATA.tbMasterAllergies "
                           "WHERE Hospnum = ?"),
            {kHospNum});
        QCOMPARE(allergies.RecordCount(), 1);
        QStringList codes;
        // The ticked allergy may be stored in any of the five columns, so all five are gathered
        // and searched for "O1".
        for (int i = 0; i < 5; ++i)
            codes << allergies[i].text();
        QVERIFY(codes.contains(QStringLiteral("O1")));
        QCOMPARE(allergies["Others"].text(), kOthers);
        // The nurse-profile row must record the signed-in user N001.
        QCOMPARE(conn().Query(QStringLiteral("SELECT UserID FROM STATION.tbNurseProfile WHERE Hospnum = ? AND IDNum = ?"),
                              {kHospNum, kBaby})["UserID"].text(),
                 QStringLiteral("N001"));
        // Refresh reloads the page, so the tick and the text now come from what was stored.
        QVERIFY(roads::Road::click(profile, QStringLiteral("cmdProfileRefresh")));
        QVERIFY(profile.chkAllergy[10]->isChecked());
        QCOMPARE(profile.txtAllergyOthers->toPlainText(), kOthers);
    }
};

NURSERY_TEST(BedsideRoad)
#include "BedsideRoad.moc"
