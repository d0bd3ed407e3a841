/*
 * Tests frmPostDiet, the window that posts a new diet for admission 126001, against the demo
 * database. DietCase seeds the data, loads parameters, installs its code search and the current
 * chart as globals, and gives N001 user rights; open loads and shows the form, and save queues the
 * sign-in dialog and the success box before clicking Command1[0]. ModalScript answers dialogs in
 * the order they are expected, and MessageScript checks the boxes. Results are read back from the
 * patient's stored diet, the diet change row and the station log.
 */
#include "components/search/CodeSearch.h"
#include "discharge/diet/frmPostDiet.h"
#include "foundation/Globals.h"
#include "foundation/admission/Admission.h"
#include "foundation/settings/Parameters.h"
#include "foundation/state/chart/CurrentChart.h"
#include "foundation/users/frmTransaction_UserValidation.h"
#include "platform/db/DbError.h"
#include "platform/db/Procedures.h"
#include "platform/ui/FlexGrid.h"
#include "server/Rows.h"
#include "support/ChartFixture.h"
#include "support/MessageScript.h"
#include "support/ModalScript.h"
#include "support/ReportRecorder.h"
#include "support/TestRegistry.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

using testsupport::MessageScript;
using testsupport::ModalScript;

namespace {

const QString kA = QStringLiteral("126001");

ModalScript::Action signIn(const QString &user)
{
    // Fills the user ID and the access code, pressing Return after each one as a nurse would at
    // the keyboard.
    return [user](QDialog &d) {
        auto &v = static_cast<frmTransaction_UserValidation &>(d);
        v.txtUserID->setText(user);
        QTest::keyClick(v.txtUserID, Qt::Key_Return);
        v.txtAccessCode->setText(QStringLiteral("nicu"));
        QTest::keyClick(v.txtAccessCode, Qt::Key_Return);
    };
}

// Picks the diet named `diet` in the code search's list.
ModalScript::Action pickDiet(const QString &diet)
{
    return [diet](QDialog &d) {
        auto &list = static_cast<components::frmCodeSearch &>(d);
        // Scans the grid rows from 1 and compares column 2; if several rows match, the last one
        // stays selected, and Return picks whatever row is current.
        for (int r = 1; r < list.grdList->Rows(); ++r)
            if (list.grdList->TextMatrix(r, 2) == diet)
                list.grdList->setRow(r);
        QTest::keyClick(list.grdList, Qt::Key_Return);
    };
}

// The demo hospital with 126001's chart open and the code search running.
struct DietCase {
    testsupport::PatientComponentDatabase db;
    components::clsCodeSearch search;
    MessageScript boxes;
    ModalScript modals;

    DietCase()
    {
        // Parameters must be loaded before any form opens, because the form reads them when it
        // loads.
        testsupport::seedDemoForReports(db.conn());
        gParameters().LoadParameters(db.conn());
        search.InitConnection(db.conn(), QString());
        gCodeSearch = &search;
        gCurrentChart.idNum = kA;
        gCurrentChart.hospNum = QStringLiteral("H100001");
        // ReadAdmission's result is dereferenced, so admission 126001 must exist in the seeded
        // data.
        gCurrentChart.admission = *ReadAdmission(kA);
        // Rights '|1|6' are set for N001, the user who signs in on every save.
        db.conn().Execute(QStringLiteral("UPDATE STATION.tbNurseUserRights SET EmployeeRights = '|1|6' WHERE EmployeeID = 'N001'"));
        db.conn().Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient2 SET DietID = 'BF', DietRemarks = ? WHERE IDNum = ?"),
                          {QStringLiteral("Mother's milk only"), kA});
        db.conn().Execute(QStringLiteral("UPDATE BUILD_FILE.tbCoDiet SET Remarks = 'Formula every 3 hours' WHERE DietID = 'MF'"));
    }
    // Only gCodeSearch is reset, because search is destroyed with the case; gCurrentChart keeps
    // its values.
    ~DietCase() { gCodeSearch = nullptr; }

    std::unique_ptr<frmPostDiet> open()
    {
        auto f = std::make_unique<frmPostDiet>();
        f->load();
        f->show();
        return f;
    }
    void save(frmPostDiet &f)
    {
        modals.expect("frmTransaction_UserValidation", signIn(QStringLiteral("N001")));
        boxes.ok(QStringLiteral("Successfully updated patient's diet."));
        f.Command1[0]->click();
        // No pending modals means the sign-in dialog really appeared and was answered.
        QCOMPARE(modals.pending(), 0);
    }
    QString value(const QString &sql)
    {
        const db::Recordset rs = db.conn().Query(sql, {kA});
        return rs.IsEOF() ? QStringLiteral("<none>") : rs[0].text();
    }
    // NULL remarks become empty after the slash, so a diet with no remarks reads "NPO/".
    QString storedDiet() { return value(QStringLiteral("SELECT DietID || '/' || COALESCE(DietRemarks, '') FROM PATIENT_DATA.tbPatient2 WHERE IDNum = ?")); }
    QString change()
    {
        // The five fields are joined with "|", and a missing extra meal or counseling flag reads
        // as empty, so a row with neither flag ends in "||".
        return value(QStringLiteral("SELECT HospNum || '|' || DietID || '|' || Remarks || '|' || COALESCE(ExtraMeal, '') || '|' || "
                                    "COALESCE(Counseling, '') FROM STATION.tbNurseDietChange WHERE IDNum = ?"));
    }
    QString log() { return value(QStringLiteral("SELECT Remarks FROM STATION.tbStationLogs WHERE Idnum = ? AND Remarks LIKE 'OLDDIET:%'")); }
};

} // namespace

class PostDietTest : public QObject {
    Q_OBJECT
private slots:
    void withoutANewPickTheRemarksChangeAlone()
    {
        DietCase c;
        auto f = c.open();
        QCOMPARE(f->txtOldDiet->text(), QStringLiteral("BREASTFEEDING"));
        QCOMPARE(f->txtDietCode->text(), QStringLiteral("BF"));
        QVERIFY(f->chkExtraMeal->isVisible());
        f->txtRemarks->setFocus();
        // Ctrl+End moves the cursor to the end so the typed text is appended to the existing
        // remarks.
        QTest::keyClick(f->txtRemarks, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(f->txtRemarks, QStringLiteral(", baby's cup"));
        f->chkExtraMeal->setChecked(true);
        f->chkCouncel->setChecked(true);
        c.save(*f);
        QCOMPARE(c.storedDiet(), QStringLiteral("BF/Mother's milk only, baby's cup"));
        QCOMPARE(c.change(), QStringLiteral("H100001|BF|Mother's milk only, baby's cup|Y|Y"));
        // No pick was made, so NEWDIET is empty and the stored diet stays BF.
        QCOMPARE(c.log(), QStringLiteral("OLDDIET:BREASTFEEDING OLDREMARKS:Mother's milk only NEWDIET: NEWREMARKS:Mother's milk only, baby's cup"));
        c.boxes.verifyDone();
    }

    void aPickReplacesTypedRemarks()
    {
        DietCase c;
        auto f = c.open();
        f->txtRemarks->setPlainText(QStringLiteral("typed first"));
        // A pick overwrites the typed remarks with the chosen diet's own remarks from the diet
        // table.
        c.modals.expect("components::frmCodeSearch", pickDiet(QStringLiteral("MILK FORMULA")));
        f->cmdSearchDiet->click();
        QCOMPARE(f->txtNewDiet->text(), QStringLiteral("MILK FORMULA"));
        QCOMPARE(f->txtRemarks->toPlainText(), QStringLiteral("Formula every 3 hours"));
        // the picked name cannot be typed over; Enter in it searches with it again
        f->txtRemarks->setPlainText(QStringLiteral("typed again"));
        f->txtNewDiet->setFocus();
        QTest::keyClicks(f->txtNewDiet, QStringLiteral("X"));
        QTest::keyClick(f->txtNewDiet, Qt::Key_Return);
        QCOMPARE(f->txtNewDiet->text(), QStringLiteral("MILK FORMULA"));
        // After Return, the remarks again show the diet's own text, overwriting "typed again".
        QCOMPARE(f->txtRemarks->toPlainText(), QStringLiteral("Formula every 3 hours"));
        c.save(*f);
        QCOMPARE(c.storedDiet(), QStringLiteral("MF/Formula every 3 hours"));
        QVERIFY(c.log().contains(QStringLiteral("NEWDIET:MILK FORMULA NEWREMARKS:Formula every 3 hours")));
        c.boxes.verifyDone();
    }

    void noDietCodeSearchesInsteadOfSaving()
    {
        DietCase c;
        // With no diet code, Save opens the code search instead; Esc cancels it, the form stays
        // open and no change row is written.
        c.db.conn().Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient2 SET DietID = NULL WHERE IDNum = ?"), {kA});
        auto f = c.open();
        c.modals.esc("components::frmCodeSearch");
        f->Command1[0]->click();
        QCOMPARE(c.modals.pending(), 0);
        QVERIFY(f->isVisible());
        QCOMPARE(c.change(), QStringLiteral("<none>"));
    }

    void hiddenExtraMealSendsNothing()
    {
        DietCase c;
        // Deleting first ensures only one setting row exists, and parameters are reloaded before
        // the form opens so it hides the box.
        c.db.conn().Execute(QStringLiteral("DELETE FROM STATION.tbNurseSetup WHERE Field = 'NICUHideExtraMeal'"));
        server::insertRow(c.db.conn(), "STATION.tbNurseSetup", {{"Field", "NICUHideExtraMeal"}, {"value", "1"}, {"status", "1"}});
        gParameters().LoadParameters(c.db.conn());
        auto f = c.open();
        QVERIFY(!f->chkExtraMeal->isVisible());
        // Even when checked, the hidden box sends nothing: the change row ends in "||".
        f->chkExtraMeal->setChecked(true);
        c.save(*f);
        QVERIFY(c.change().endsWith(QStringLiteral("||")));
    }

    // Another station's diet is not replaced unseen: the save is refused naming what she has
    // now and who posted it, nothing is stored, and the window then shows it as the old diet,
    // so a second Save replaces it knowingly, logged as the old one.
    void aDietPostedElsewhereIsNotReplacedUnseen()
    {
        DietCase c;
        auto f = c.open();
        c.modals.expect("components::frmCodeSearch", pickDiet(QStringLiteral("MILK FORMULA")));
        f->cmdSearchDiet->click();
        // Another station's change is written after the pick but before Save, together with a
        // change row naming who posted it and when.
        c.db.conn().Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient2 SET DietID = 'NPO', DietRemarks = NULL WHERE IDNum = ?"), {kA});
        server::insertRow(c.db.conn(), "STATION.tbNurseDietChange",
                          {{"IDNum", kA}, {"DietID", "NPO"}, {"PostedBy", "REYES, ANA"}, {"ChangeDate", QDateTime(QDate(2026, 12, 14), QTime(9, 30))},
                           {"Transdate", QDateTime(QDate(2026, 12, 14), QTime(9, 30))}});
        c.modals.expect("frmTransaction_UserValidation", signIn(QStringLiteral("N001")));
        c.boxes.ok(QStringLiteral("The diet of DELA CRUZ, BABY BOY (126001) was changed at another station since it was shown: it is now "
                                  "NOTHING PER ORAL, posted by REYES, ANA at 12/14/2026 09:30 AM. The diet was not saved."));
        f->Command1[0]->click();
        QVERIFY(f->isVisible());
        QCOMPARE(c.storedDiet(), QStringLiteral("NPO/"));
        QCOMPARE(c.log(), QStringLiteral("<none>"));
        QCOMPARE(f->txtNewDiet->text(), QStringLiteral("MILK FORMULA"));
        QCOMPARE(f->txtOldDiet->text(), QStringLiteral("NOTHING PER ORAL"));
        // The second save goes through, and the log records NPO with empty remarks as the old
        // diet.
        c.save(*f);
        QCOMPARE(c.storedDiet(), QStringLiteral("MF/Formula every 3 hours"));
        QCOMPARE(c.log(), QStringLiteral("OLDDIET:NOTHING PER ORAL OLDREMARKS: NEWDIET:MILK FORMULA NEWREMARKS:Formula every 3 hours"));
        c.boxes.verifyDone();
    }

    void failingLogStoresNoDiet()
    {
        DietCase c;
        // Replaces the log procedure with one that throws DbError, and restores the real entry
        // when the test ends so later tests find it unchanged.
        const struct Refused {
            db::ProcedureInfo real = *db::Procedures::find(QStringLiteral("STATION.sp_Save_Station_Logs"));
            Refused()
            {
                db::Procedures::add(real.name, real.parameterCount, [](db::Connection &, const QVariantList &) -> db::Recordset {
                    throw db::DbError(db::DbError::General, QStringLiteral("log refused"));
                });
            }
            ~Refused() { db::Procedures::add(real.name, real.parameterCount, real.body); }
        } refused;
        auto f = c.open();
        c.modals.expect("components::frmCodeSearch", pickDiet(QStringLiteral("MILK FORMULA")));
        f->cmdSearchDiet->click();
        c.modals.expect("frmTransaction_UserValidation", signIn(QStringLiteral("N001")));
        // The DbError text appears as the box; the stored diet stays unchanged and no change row
        // exists, so the diet is not stored without its log.
        c.boxes.ok(QStringLiteral("log refused"));
        f->Command1[0]->click();
        QVERIFY(f->isVisible());
        QCOMPARE(f->txtNewDiet->text(), QStringLiteral("MILK FORMULA"));
        QCOMPARE(c.storedDiet(), QStringLiteral("BF/Mother's milk only"));
        QCOMPARE(c.change(), QStringLiteral("<none>"));
        c.boxes.verifyDone();
    }
};

NURSERY_TEST(PostDietTest)
#include "PostDietTest.moc"
