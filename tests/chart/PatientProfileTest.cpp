/*
 * Drives the chart's patient profile page through its widgets: checkbox limits, clipping of pasted
 * text to column size, loading allergies, profile and history rows, and saving them. Each test
 * calls open(), which builds a new database with station settings, an admission, an out-patient
 * visit, a history row and nurse N002, then opens the chart on page 5. save() validates as N002
 * and expects exactly one OK box with the given text. Results are read back from the tables with
 * row(), and cleanup unloads every form before the database is dropped.
 */
#include "ChartActionsFixture.h"
#include "chart/notes/NurseNotesTab.h"
#include "chart/profile/PatientProfileTab.h"
#include "foundation/Globals.h"
#include "platform/db/AdmissionLock.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Procedures.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "server/procedures/chart/ProfileProcedures.h"
#include "server/Rows.h"
#include "support/MessageScript.h"
#include "support/TestRegistry.h"
#include "support/ValidateAs.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

using testsupport::MessageScript;
using testsupport::validateAs;

namespace {

// Passing QVariant() for brief and physical gives those columns no value, which is how open()
// builds 126001's history; the chief complaint is always "POOR SUCK".
void addHistory(db::Connection &c, const QString &idNum, const QString &diagnosis, const QVariant &brief, const QVariant &physical)
{
    server::insertRow(c, "PATIENT_DATA.tbPatientHistory",
                      {{"IDNum", idNum}, {"ADMDiagnosis", diagnosis}, {"ChiefComplaint", "POOR SUCK"}, {"BriefHistory", brief},
                       {"PhysicalExamination", physical}});
}

// Writes a profile keyed by Hospnum H1 and idNum with fixed codes (PH 18, 3, 99, FH 8, PSH 2) and
// texts; load() and changedElsewhereIsRefused check against these values.
void addProfile(db::Connection &c, const QString &idNum, const QString &brief, const QString &otherPE)
{
    server::insertRow(c, "STATION.tbNurseProfile",
                      {{"Hospnum", "H1"}, {"IDNum", idNum}, {"PH1", "18"}, {"PH2", "3"}, {"PH3", "99"}, {"FH1", "8"},
                       {"PSH1", "2"}, {"BriefHistory", brief}, {"PEskin", "pink"}, {"PElympnodes", "none palpable"},
                       {"PEOthers", otherPE}, {"Others", "father diabetic"}});
}

// Captions come out in list order, not click order, so a comparison fixes which boxes are ticked
// and also their order in the list.
QStringList ticked(const QList<QCheckBox *> &boxes)
{
    QStringList out;
    for (const QCheckBox *b : boxes)
        if (b->isChecked())
            out << b->text();
    return out;
}

} // namespace

class PatientProfileTest : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::PatientComponentDatabase> m_db;

    // Valid only after open() has created m_db; no test slot reaches the database before calling
    // open().
    db::Connection &conn() { return m_db->conn(); }
    // The chart on the profile page of `idNum` (an in-patient with its history row unless
    // told otherwise), for client `client`.
    PatientProfileTab &open(const QString &idNum = QStringLiteral("126001"), const QString &client = QStringLiteral("DEMO"))
    {
        // open() builds a new database each time it is called; laterAdmission opens its second
        // chart with openChart instead, so the first admission's saved rows stay in place.
        m_db = std::make_unique<testsupport::PatientComponentDatabase>();
        fixtures::addStationSettings(conn(), client);
        fixtures::addAdmission(conn());
        fixtures::addOutPatientVisit(conn());
        addHistory(conn(), QStringLiteral("126001"), QStringLiteral("MOTHER'S DIABETES"), QVariant(), QVariant());
        fixtures::addNurse(conn(), QStringLiteral("N002"), QStringLiteral("nurse"), QStringLiteral("|1"), QStringLiteral("REYES"),
                           QStringLiteral("ANA"));
        frmFinal &chart = testsupport::openChart(QStringLiteral("H1"), idNum);
        // Index 5 is the profile page; pagesLoadWhenSelected shows that selecting a page is what
        // loads it.
        chart.tabSSTab1->setCurrentIndex(5);
        return *chart.patientProfile;
    }
    QVariantList row(const QString &sql)
    {
        const db::Recordset rs = conn().Query(sql);
        // An empty list when the query finds no row, so isEmpty() checks that nothing was written.
        return rs.rows().empty() ? QVariantList() : rs.rows().front();
    }
    // Exactly one OK box is scripted (the success notice by default, or a refusal or error text),
    // and verifyDone fails the test if it never appeared.
    void save(PatientProfileTab &tab, const QString &success = QStringLiteral("Patient Profile Successfully Updated."))
    {
        MessageScript boxes;
        boxes.ok(success);
        validateAs(QStringLiteral("N002"));
        tab.cmdSaveprofile->click();
        boxes.verifyDone();
    }

private slots:
    void cleanup()
    {
        // Forms are unloaded before the database is reset so no widget outlives its connection.
        ui::unloadAll();
        m_db.reset();
    }

    // A paste past a box's column keeps what the column takes (the tighter column where it
    // is saved to two), and the profile then saves.
    void boxesKeepColumnSize_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("size");
        QTest::newRow("allergy others") << "txtAllergyOthers" << 2000;
        QTest::newRow("family others") << "txtFMOthers" << 2000;
        // The 4000-character boxes are the two that open() also seeds in the history row.
        QTest::newRow("brief history") << "txtBriefHistory" << 4000;
        QTest::newRow("skin") << "txtSkin" << 2000;
        QTest::newRow("other examination") << "txtOtherPE" << 4000;
        QTest::newRow("admitting diagnosis") << "txtADMDiagnosis" << 2000;
        QTest::newRow("chief complaints") << "txtChiefComplaints" << 2000;
    }
    void boxesKeepColumnSize()
    {
        QFETCH(QString, box);
        QFETCH(int, size);
        PatientProfileTab &tab = open();
        // Update makes the boxes editable; the insert then puts size + 1 characters in one step,
        // e.g. 4001 into txtBriefHistory, and 4000 must remain.
        tab.cmdUpdate->click();
        auto *edit = tab.findChild<QTextEdit *>(box);
        QVERIFY(edit && !edit->isReadOnly());
        edit->clear();
        edit->insertPlainText(QString(size + 1, u'x'));
        QCOMPARE(edit->toPlainText(), QString(size, u'x'));
        save(tab);
    }

    // One box too many of a limited list is refused with its message and unticked; the
    // personal history has no limit.
    void limits_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("message");
        QTest::newRow("allergies") << "chkAllergy" << 5 << "You may only choose five(5) allergies.";
        QTest::newRow("past history") << "chkPH" << 4 << "You may only choose four(4) items.";
        QTest::newRow("family history") << "chkFH" << 4 << "You may only choose four(4) items.";
        // An empty message marks a list with no limit: the test only ticks three boxes and counts
        // them.
        QTest::newRow("personal history") << "chkPSH" << 3 << "";
    }
    void limits()
    {
        QFETCH(QString, list);
        QFETCH(int, limit);
        QFETCH(QString, message);
        PatientProfileTab &tab = open();
        // Boxes are found by object name, e.g. chkPH_0 to chkPH_n, so the count covers the whole
        // list whatever the widget order.
        const QList<QCheckBox *> boxes = tab.findChildren<QCheckBox *>(QRegularExpression(u'^' + list + QStringLiteral("_\\d+$")));
        for (int i = 0; i < limit; ++i)
            tab.findChild<QCheckBox *>(list + u'_' + QString::number(i))->click();
        if (message.isEmpty()) {
            QCOMPARE(int(ticked(boxes).size()), limit);
            return;
        }
        MessageScript script;
        script.ok(message);
        // The extra box is index limit + 1, not limit, e.g. allergies ticks 0 to 4 and then clicks
        // 6, leaving 5 untouched.
        QCheckBox *extra = tab.findChild<QCheckBox *>(list + u'_' + QString::number(limit + 1));
        extra->click();
        script.verifyDone();
        QVERIFY(!extra->isChecked());
        QCOMPARE(int(ticked(boxes).size()), limit);
    }

    // The loader: allergies by patient, the profile by admission, and for an in-patient the
    // history row's brief history and examination data, even when empty. Unknown codes tick
    // nothing.
    void load()
    {
        PatientProfileTab &tab = open();
        // The allergy and profile rows are inserted after the page opened, so only the refresh can
        // show them.
        server::insertRow(conn(), "PATIENT_DATA.tbMasterAllergies",
                          {{"Hospnum", "H1"}, {"AllergyID1", "O2"}, {"AllergyID2", "F1"}, {"AllergyID3", "X9"}, {"Others", "latex"}});
        addProfile(conn(), QStringLiteral("126001"), QStringLiteral("profile history"), QStringLiteral("profile PE"));
        tab.tabPatientProfile->setCurrentIndex(1);
        tab.cmdProfileRefresh->click();
        // Refreshing from the second sub-tab must bring the page back to the first.
        QCOMPARE(tab.tabPatientProfile->currentIndex(), 0);
        // The unknown code X9 ticks nothing, so three allergy codes give two boxes; likewise three
        // PH codes give two.
        QCOMPARE(ticked(tab.chkAllergy), (QStringList{"Fish (tuna)", "House Dust"}));
        QCOMPARE(tab.txtAllergyOthers->toPlainText(), QStringLiteral("latex"));
        QCOMPARE(ticked(tab.chkPH), (QStringList{"Mumps", "Syphilis"}));
        QCOMPARE(ticked(tab.chkFH), QStringList{"Nervous"});
        QCOMPARE(ticked(tab.chkPSH), QStringList{"Alcohol Intake"});
        QCOMPARE(tab.txtFMOthers->toPlainText(), QStringLiteral("father diabetic"));
        QCOMPARE(tab.txtSkin->toPlainText(), QStringLiteral("pink"));
        QCOMPARE(tab.txtLympNodes->toPlainText(), QStringLiteral("none palpable"));
        // The history row's brief history and examination have no value, yet they replace the
        // profile's texts on an in-patient.
        QCOMPARE(tab.txtBriefHistory->toPlainText(), QString()); // the history row wins
        QCOMPARE(tab.txtOtherPE->toPlainText(), QString());
        QCOMPARE(tab.txtADMDiagnosis->toPlainText(), QStringLiteral("MOTHER'S DIABETES")); // the header's
    }

    // An out-patient visit reads no history row, keeps its admission boxes locked at Edit
    // and writes no history row.
    void outPatient()
    {
        // Opened on the out-patient visit; its profile and a history row are added afterwards, and
        // the refresh must show the profile's texts.
        PatientProfileTab &tab = open(QStringLiteral("126201B"));
        addProfile(conn(), QStringLiteral("126201B"), QStringLiteral("profile history"), QStringLiteral("profile PE"));
        addHistory(conn(), QStringLiteral("126201B"), QStringLiteral("NOT HERS"), QStringLiteral("history"), QStringLiteral("PE"));
        tab.cmdProfileRefresh->click();
        QCOMPARE(tab.txtBriefHistory->toPlainText(), QStringLiteral("profile history"));
        QCOMPARE(tab.txtOtherPE->toPlainText(), QStringLiteral("profile PE"));
        tab.cmdUpdate->click();
        QVERIFY(tab.txtADMDiagnosis->isReadOnly());
        QVERIFY(!tab.txtBriefHistory->isReadOnly());
        tab.txtBriefHistory->setPlainText(QStringLiteral("new history"));
        save(tab);
        // The history row still holds "history": the out-patient save wrote only the nurse
        // profile.
        QCOMPARE(row(QStringLiteral("SELECT BriefHistory FROM PATIENT_DATA.tbPatientHistory WHERE IDNum = '126201B'"))[0].toString(),
                 QStringLiteral("history"));
        QCOMPARE(row(QStringLiteral("SELECT BriefHistory FROM STATION.tbNurseProfile WHERE IDNum = '126201B'"))[0].toString(),
                 QStringLiteral("new history"));
    }

    // The save: codes in box order into the slots, the texts as the boxes hold them, the
    // history row trimmed (an apostrophe loaded from the database saved as it stands); the
    // notice after the commit, then the boxes locked and the header reloaded.
    // A profile another station saved while the page showed the old one is not overwritten:
    // the refusal names the baby and what changed, and the nurse's entries stay.
    void changedElsewhereIsRefused()
    {
        PatientProfileTab &tab = open();
        tab.cmdUpdate->click();
        tab.txtSkin->setPlainText(QStringLiteral("dusky"));
        // The other station's profile appears after the page showed none, so the save must compare
        // what it loaded with what is stored now.
        addProfile(conn(), QStringLiteral("126001"), QStringLiteral("twin A"), QString());
        save(tab, QStringLiteral("The past history of DELA CRUZ, BABY BOY (126001) was changed at another station since it was shown: "
                                 "it now holds past history 1 \"18\", past history 2 \"3\", past history 3 \"99\", past history 4 (empty)"));
        // Still "pink" from the other station, not "dusky", and no allergy row was written either,
        // because the refusal stops the whole save.
        QCOMPARE(row(QStringLiteral("SELECT PEskin FROM STATION.tbNurseProfile")), QVariantList{QStringLiteral("pink")});
        QVERIFY(row(QStringLiteral("SELECT Hospnum FROM PATIENT_DATA.tbMasterAllergies")).isEmpty());
        QVERIFY(tab.cmdSaveprofile->isEnabled());
        QCOMPARE(tab.txtSkin->toPlainText(), QStringLiteral("dusky"));
    }

    // An in-patient's admission with no history row: a typed admitting diagnosis has nowhere
    // to go, so nothing is saved and she is told; without one the rest saves.
    void noHistoryRow()
    {
        PatientProfileTab &tab = open();
        // The history row is removed before the refresh, so the page loads with an empty admitting
        // diagnosis.
        conn().Execute(QStringLiteral("DELETE FROM PATIENT_DATA.tbPatientHistory WHERE IDNum = '126001'"));
        tab.cmdProfileRefresh->click();
        QCOMPARE(tab.txtADMDiagnosis->toPlainText(), QString());
        tab.cmdUpdate->click();
        tab.txtSkin->setPlainText(QStringLiteral("pink"));
        tab.txtADMDiagnosis->setPlainText(QStringLiteral("SEPSIS"));
        save(tab, QStringLiteral("The admission of DELA CRUZ, BABY BOY (126001) has no history record to keep the admitting diagnosis "
                                 "and chief complaints. Nothing was saved."));
        // The skin text typed with the diagnosis is not written either; the refusal covers the
        // whole save.
        QVERIFY(row(QStringLiteral("SELECT PEskin FROM STATION.tbNurseProfile")).isEmpty());
        tab.txtADMDiagnosis->clear();
        // With the diagnosis cleared, the same entries save and the skin text reaches the profile.
        save(tab);
        QCOMPARE(row(QStringLiteral("SELECT PEskin FROM STATION.tbNurseProfile")), QVariantList{QStringLiteral("pink")});
    }

    void saveEncodesAndWrites()
    {
        PatientProfileTab &tab = open();
        frmFinal &chart = frmFinal::instance();
        QVERIFY(tab.txtBriefHistory->isReadOnly());
        tab.cmdUpdate->click();
        // Update opens the admission boxes for an in-patient of client DEMO, while the impression
        // box stays read-only.
        QVERIFY(!tab.txtADMDiagnosis->isReadOnly());
        QVERIFY(tab.txtImpression->isReadOnly());
        // Boxes are clicked 11, 0, 7 but stored as F1, M1, O2: the slots follow box order, and
        // unused slots are empty strings.
        for (int box : {11, 0, 7})
            tab.chkAllergy[box]->click();
        // PH boxes 17 and 0 are stored as "1" then "18", so box i is saved as i + 1 in box order;
        // FH box 3 gives "4" and PSH box 2 gives "3".
        tab.chkPH[17]->click();
        tab.chkPH[0]->click();
        tab.chkFH[3]->click();
        tab.chkPSH[2]->click();
        tab.txtAllergyOthers->setPlainText(QStringLiteral("latex "));
        tab.txtBriefHistory->setPlainText(QStringLiteral("  born at 34 weeks  "));
        tab.txtSkin->setPlainText(QStringLiteral("pink"));
        tab.txtNeurological->setPlainText(QStringLiteral("good suck"));
        tab.txtOtherPE->setPlainText(QStringLiteral(" weight 2.1 kg "));
        tab.txtFMOthers->setPlainText(QStringLiteral("father diabetic"));
        tab.txtChiefComplaints->setPlainText(QStringLiteral(" POOR SUCK, JAUNDICE "));
        // The server time is fixed just before the save, so SaveDate must equal 21:30:05 on that
        // day.
        conn().setFixedServerTime(QDateTime(QDate(2026, 12, 10), QTime(21, 30, 5)));
        save(tab);

        QCOMPARE(row(QStringLiteral("SELECT AllergyID1, AllergyID2, AllergyID3, AllergyID4, AllergyID5, Others "
                                    "FROM PATIENT_DATA.tbMasterAllergies WHERE Hospnum = 'H1'")),
                 (QVariantList{"F1", "M1", "O2", "", "", "latex "}));
        QCOMPARE(row(QStringLiteral("SELECT PH1, PH2, PH3, PH4, FH1, FH2, PSH1, PSH2, PSH3, BriefHistory, PEskin, PEneurological, "
                                    "PEOthers, Others, UserID FROM STATION.tbNurseProfile WHERE Hospnum = 'H1' AND IDNum = '126001'")),
                 (QVariantList{"1", "18", "", "", "4", "", "3", "", "", "  born at 34 weeks  ", "pink", "good suck", " weight 2.1 kg ",
                               "father diabetic", "N002"}));
        QCOMPARE(conn().Query(QStringLiteral("SELECT SaveDate FROM STATION.tbNurseProfile"))[0].toDateTime(),
                 QDateTime(QDate(2026, 12, 10), QTime(21, 30, 5)));
        QCOMPARE(row(QStringLiteral("SELECT ADMDiagnosis, ChiefComplaint, BriefHistory, PhysicalExamination "
                                    "FROM PATIENT_DATA.tbPatientHistory WHERE IDNum = '126001'")),
                 (QVariantList{"MOTHER'S DIABETES", "POOR SUCK, JAUNDICE", "born at 34 weeks", "weight 2.1 kg"}));
        QVERIFY(!tab.cmdSaveprofile->isEnabled());
        for (QTextEdit *t : {tab.txtBriefHistory, tab.txtSkin, tab.txtOtherPE, tab.txtADMDiagnosis, tab.txtChiefComplaints,
                             tab.txtAllergyOthers, tab.txtFMOthers})
            QVERIFY2(t->isReadOnly(), qPrintable(t->objectName()));
        // The chief complaint box now shows the trimmed text that the chart header reads back
        // after the save.
        QCOMPARE(tab.txtChiefComplaints->toPlainText(), QStringLiteral("POOR SUCK, JAUNDICE")); // read back by the header
        QCOMPARE(chart.txtDiagnosis->text(), QStringLiteral("MOTHER'S DIABETES"));
    }

    // For client TELVI the admission boxes stay locked at Edit, and the save still writes
    // them, trimmed, as the header loaded them.
    void telvi()
    {
        PatientProfileTab &tab = open(QStringLiteral("126001"), QStringLiteral("TELVI"));
        // The chief complaint is padded in the database and the header is reloaded, so the locked
        // box holds " POOR SUCK ".
        conn().Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatientHistory SET ChiefComplaint = ' POOR SUCK ' WHERE IDNum = '126001'"));
        frmFinal::instance().LoadChartHeader();
        tab.cmdUpdate->click();
        QVERIFY(tab.txtADMDiagnosis->isReadOnly());
        QVERIFY(tab.txtChiefComplaints->isReadOnly());
        QVERIFY(!tab.txtSkin->isReadOnly());
        save(tab);
        // Although the boxes were locked, the save writes them trimmed: " POOR SUCK " is stored as
        // "POOR SUCK".
        QCOMPARE(row(QStringLiteral("SELECT ADMDiagnosis, ChiefComplaint FROM PATIENT_DATA.tbPatientHistory WHERE IDNum = '126001'")),
                 (QVariantList{"MOTHER'S DIABETES", "POOR SUCK"}));
    }

    // No validated user and No at the question: nothing written, still editing.
    void validationRefused()
    {
        PatientProfileTab &tab = open();
        tab.cmdUpdate->click();
        tab.chkAllergy[1]->click();
        MessageScript boxes;
        boxes.no(QStringLiteral("Unable to continue this transaction! \nAre you sure you want to update the Patient Profile?"));
        // An empty user id means no nurse is validated, so the save asks for confirmation and the
        // scripted No answers it.
        validateAs(QString());
        tab.cmdSaveprofile->click();
        boxes.verifyDone();
        QVERIFY(row(QStringLiteral("SELECT Hospnum FROM PATIENT_DATA.tbMasterAllergies")).isEmpty());
        QVERIFY(tab.cmdSaveprofile->isEnabled());
        // The ticked allergy and the enabled Save show the page is still in edit mode with the
        // entries kept.
        QVERIFY(tab.chkAllergy[1]->isChecked());
    }

    // A save that fails writes nothing (the allergies are rolled back with the profile),
    // shows the error without a success notice and keeps the entries to save again: whether
    // a write fails or, every write done, the commit.
    void failedSave_data()
    {
        QTest::addColumn<bool>("commitFails");
        QTest::addColumn<QString>("error");
        QTest::newRow("a write fails") << false << "The disk is full.";
        // The commit failure has its own message, and the prefix given to save() below is the same
        // for both rows.
        QTest::newRow("the commit fails") << true << "A step of the save failed; nothing was saved.";
    }
    void failedSave()
    {
        QFETCH(bool, commitFails);
        QFETCH(QString, error);
        PatientProfileTab &tab = open();
        tab.cmdUpdate->click();
        tab.chkAllergy[1]->click();
        tab.txtSkin->setPlainText(QStringLiteral("pink"));
        // The replacement takes 27 arguments; either it throws, or it opens a nested Transaction
        // and returns without committing it, which the save's commit must then fail on.
        db::Procedures::add(QStringLiteral("STATION.Nurse_Save_Profile"), 27,
                            [commitFails](db::Connection &c, const db::AdmissionLock &, const QVariantList &) -> db::Recordset {
                                if (!commitFails)
                                    throw db::DbError(db::DbError::Statement, QStringLiteral("The disk is full."));
                                db::Transaction givenUp(c); // a step giving up inside the save dooms its commit
                                return {};
                            });
        save(tab, QStringLiteral("Error While Saving Patient Profile  ") + error);
        // The registered procedures are put back right after the save so the replacement does not
        // stay in place.
        server::registerProfileProcedures();
        // No allergy row either way: the allergy write is rolled back together with the profile.
        QVERIFY(row(QStringLiteral("SELECT Hospnum FROM PATIENT_DATA.tbMasterAllergies")).isEmpty());
        QVERIFY(tab.cmdSaveprofile->isEnabled());
        QVERIFY(!tab.txtSkin->isReadOnly());
        QCOMPARE(tab.txtSkin->toPlainText(), QStringLiteral("pink"));
        QVERIFY(tab.chkAllergy[1]->isChecked());
    }

    // Allergies follow the patient into a later admission; histories and examination do not.
    void laterAdmission()
    {
        PatientProfileTab &tab = open();
        tab.cmdUpdate->click();
        // Allergy box 8, PH box 0 and skin are saved on the first admission so the later one can
        // show which of them carry over.
        tab.chkAllergy[8]->click();
        tab.chkPH[0]->click();
        tab.txtSkin->setPlainText(QStringLiteral("pink"));
        save(tab);
        fixtures::AdmissionRow later;
        later.idNum = QStringLiteral("126002");
        later.admitted = QDateTime(QDate(2026, 12, 9), QTime(8, 0));
        // Admission 126002 belongs to the same hospital number H1, so the allergies, which are
        // keyed by Hospnum, apply to it.
        fixtures::addAdmission(conn(), later);
        frmFinal &chart = frmFinal::instance();
        // Leaving page 5 and selecting it again after openChart is what reloads the profile for
        // the new admission.
        chart.tabSSTab1->setCurrentIndex(0);
        testsupport::openChart(QStringLiteral("H1"), QStringLiteral("126002"));
        chart.tabSSTab1->setCurrentIndex(5);
        QCOMPARE(ticked(tab.chkAllergy), QStringList{"Aspirin"});
        QVERIFY(ticked(tab.chkPH).isEmpty());
        QCOMPARE(tab.txtSkin->toPlainText(), QString());
    }

    // Enter in "Lymp Nodes" moves on; in the other boxes it starts a new line.
    void enterKeys()
    {
        PatientProfileTab &tab = open();
        tab.tabPatientProfile->setCurrentIndex(1);
        tab.txtLympNodes->setFocus();
        QTest::keyClicks(tab.txtLympNodes, QStringLiteral("none"));
        // Return in the lymph nodes box leaves the text as typed and moves focus away.
        QTest::keyClick(tab.txtLympNodes, Qt::Key_Return);
        QCOMPARE(tab.txtLympNodes->toPlainText(), QStringLiteral("none"));
        QVERIFY(!tab.txtLympNodes->hasFocus());
        tab.txtSkin->setFocus();
        QTest::keyClicks(tab.txtSkin, QStringLiteral("a"));
        // In the skin box Return inserts a newline between the typed characters.
        QTest::keyClick(tab.txtSkin, Qt::Key_Return);
        QTest::keyClicks(tab.txtSkin, QStringLiteral("b"));
        QCOMPARE(tab.txtSkin->toPlainText(), QStringLiteral("a\nb"));
    }

    // The chart's pages 4 and 5 load at every selection.
    void pagesLoadWhenSelected()
    {
        PatientProfileTab &tab = open();
        frmFinal &chart = frmFinal::instance();
        // Both rows are written after open(), so only a fresh selection of pages 4 and 5 can show
        // them.
        server::insertRow(conn(), "PATIENT_DATA.tbMasterAllergies", {{"Hospnum", "H1"}, {"AllergyID1", "F2"}});
        server::insertRow(conn(), "STATION.tbNurseNotes",
                          {{"TransNum", 7}, {"IDNum", "126001"}, {"TransDate", QDateTime(QDate(2026, 12, 2), QTime(9, 0))},
                           {"Dayshift", "6AM-2PM"}, {"Notes", "n"}, {"UserID", "N002"}});
        chart.tabSSTab1->setCurrentIndex(4);
        // The notes list resolves author N002 to "REYES, ANA" from the nurse fixture.
        QCOMPARE(NurseNotesTab::ListColumns().text(*chart.nurseNotes->mshflexPrevNotes, 1, "Author"), QStringLiteral("REYES, ANA"));
        chart.tabSSTab1->setCurrentIndex(5);
        // Allergy code F2 ticks the single Eggs box.
        QCOMPARE(ticked(tab.chkAllergy), QStringList{"Eggs"});
    }
};

NURSERY_TEST(PatientProfileTest)
#include "PatientProfileTest.moc"
