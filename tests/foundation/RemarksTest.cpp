#include "ExamDialogsFixture.h"
#include "foundation/exams/frmRemarks.h"
#include "platform/ui/FlexGrid.h"
#include "support/MessageScript.h"
#include "support/Modal.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimeEdit>

using testsupport::ExamDialogsDatabase;
using testsupport::MessageScript;
using testsupport::whenShown;

namespace {

const QString kReason = QStringLiteral("Please enter reason of procedure.");
const QString kSpecimen = QStringLiteral("Please select specimen.");
const QString kTooEarly = QStringLiteral("Invalid date or time. Must not be earlier than the current date or time.");
const QString kNotice = QStringLiteral("Please notify your IT department.");

// Opens the dialog as every caller does: department (and exam) set, the window touched
// (it loads), the specimen controls disabled for an exam that is not a laboratory exam,
// then the modal show, in which `act` runs. Answers whether Enter closed it.
bool openRemarks(const QString &dept, const QString &exam, std::function<void(frmRemarks &)> act)
{
    frmRemarks::setDeptID(dept);
    frmRemarks::setExamID(exam);
    frmRemarks &d = frmRemarks::instance();
    if (dept != u"LB") {
        d.lblSpecimen[1]->setEnabled(false);
        d.cmdSpecimen->setEnabled(false);
    }
    whenShown(d, [&d, act] { act(d); });
    return d.exec() == QDialog::Accepted;
}

bool isStat(frmRemarks &d) { return d.Option1(1)->isChecked(); }
QString remarks(frmRemarks &d) { return d.txtRemarks->toPlainText(); }

QString storedTag(db::Connection &c, const char *column)
{
    return c.Query(QStringLiteral("SELECT %1 FROM PATIENT_DATA.tbPatient2 WHERE IDNum = '126001'").arg(QLatin1String(column)))
        [QLatin1String(column)].text();
}

} // namespace

class RemarksTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { ui::unloadAll(); }

    void reasonIsRequiredForImagingOnly_data()
    {
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("client");
        QTest::addColumn<bool>("requireReason");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("refused");
        QTest::newRow("XR, WEP, empty") << "XR" << "WEP" << false << "" << true;
        QTest::newRow("US, setting, blanks") << "US" << "DEMO" << true << "   " << true;
        QTest::newRow("CT, WEP, blanks") << "CT" << "WEP" << false << "  " << true;
        QTest::newRow("MI, setting, empty") << "MI" << "DEMO" << true << "" << true;
        QTest::newRow("MR, WEP and setting, given") << "MR" << "WEP" << true << "R/O FRACTURE" << false;
        QTest::newRow("MR, neither, empty") << "MR" << "DEMO" << false << "" << false;
        QTest::newRow("HS, WEP and setting, empty") << "HS" << "WEP" << true << "" << false;
        QTest::newRow("NU, setting, empty") << "NU" << "DEMO" << true << "" << false;
    }
    void reasonIsRequiredForImagingOnly()
    {
        QFETCH(QString, dept);
        QFETCH(QString, client);
        QFETCH(bool, requireReason);
        QFETCH(QString, reason);
        QFETCH(bool, refused);
        ExamDialogsDatabase db;
        gClientName = client;
        gRequireRadioReason = requireReason;
        gOrderDept = dept;
        MessageScript script;
        if (refused)
            script.ok(kReason);
        const bool confirmed = openRemarks(dept, QString(), [&](frmRemarks &d) {
            d.txtReason->setPlainText(reason);
            d.Option1(1)->click();
            d.Command1->click();
            QCOMPARE(d.isVisible(), refused);
        });
        script.verifyDone();
        QCOMPARE(confirmed, !refused);
        if (refused) {
            QCOMPARE(script.last().icon, ui::Icon::Critical);
            QCOMPARE(script.last().title, QStringLiteral("Notification"));
            QCOMPARE(gOrderStat, QStringLiteral("N")); // nothing was taken
            QCOMPARE(frmRemarks::DeptID(), dept);
        } else {
            QCOMPARE(gOrderReason, reason);
            QCOMPARE(gOrderStat, QStringLiteral("Y"));
            QCOMPARE(gOrderRemarks, QStringLiteral("STAT"));
            QCOMPARE(gSpecimenId, QStringLiteral("0"));
            QVERIFY(frmRemarks::DeptID().isEmpty());
            QVERIFY(gOrderDept.isEmpty());
        }
    }

    void specimenOfALaboratoryExam_data()
    {
        QTest::addColumn<QString>("exam");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("specimen");
        QTest::newRow("none") << "LB001" << "None" << QStringList{} << "0";
        QTest::newRow("one") << "LB002" << "SERUM" << QStringList{} << "SER";
        QTest::newRow("three") << "LB003" << "" << QStringList{"WHOLE BLOOD", "CAPILLARY BLOOD", "SERUM"} << "CAP";
    }
    void specimenOfALaboratoryExam()
    {
        QFETCH(QString, exam);
        QFETCH(QString, label);
        QFETCH(QStringList, listed);
        QFETCH(QString, specimen);
        ExamDialogsDatabase db;
        MessageScript script;
        if (!listed.isEmpty())
            script.ok(kSpecimen);
        const bool confirmed = openRemarks(QStringLiteral("LB"), exam, [&](frmRemarks &d) {
            QCOMPARE(d.lblSpecimen[1]->text(), label);
            QCOMPARE(d.Picture1->isVisible(), !listed.isEmpty());
            QVERIFY(d.chkAMPickUp->isVisible());
            QVERIFY(!d.chkPortable->isVisible());
            if (!listed.isEmpty()) {
                QStringList shown;
                for (int r = 1; r < d.mshflexSpecimen->Rows(); ++r)
                    shown << d.mshflexSpecimen->TextMatrix(r, 2);
                QCOMPARE(shown, listed);
                d.Picture1->hide();
                d.Command1->click(); // refused until a row is clicked, and the list is back
                QVERIFY(d.isVisible());
                QVERIFY(d.Picture1->isVisible());
                d.mshflexSpecimen->setRow(2);
                emit d.mshflexSpecimen->Click();
                QVERIFY(!d.Picture1->isVisible());
                QCOMPARE(d.lblSpecimen[1]->text(), QStringLiteral("CAPILLARY BLOOD"));
            }
            d.Command1->click();
        });
        script.verifyDone();
        if (!listed.isEmpty())
            QCOMPARE(script.boxes().first().icon, ui::Icon::Warning);
        QVERIFY(confirmed);
        QCOMPARE(gSpecimenId, specimen);
        QCOMPARE(gOrderStat, QStringLiteral("N"));
    }

    void examOutsideTheLaboratoryKeepsTheCallersSettings()
    {
        ExamDialogsDatabase db;
        gSpecimenId = QStringLiteral("SER"); // the previous exam's
        const bool confirmed = openRemarks(QStringLiteral("XR"), QStringLiteral("LB003"), [&](frmRemarks &d) {
            QVERIFY(!d.lblSpecimen[1]->isEnabled());
            QVERIFY(!d.cmdSpecimen->isEnabled());
            QVERIFY(d.chkPortable->isVisible());
            QVERIFY(!d.chkAMPickUp->isVisible());
            QVERIFY(!d.Picture1->isVisible());
            d.chkPortable->click();
            d.Command1->click();
        });
        QVERIFY(confirmed);
        QCOMPARE(gSpecimenId, QStringLiteral("0"));
        QVERIFY(gOrderPortable);
        QVERIFY(!gOrderAMPickUp);
    }

    void statBypassLocksStat()
    {
        ExamDialogsDatabase db;
        gStatBypass = true;
        const bool confirmed = openRemarks(QStringLiteral("LB"), QStringLiteral("LB002"), [&](frmRemarks &d) {
            QVERIFY(isStat(d));
            QVERIFY(!d.Option1(0)->isEnabled());
            QVERIFY(!d.Option1(1)->isEnabled());
            QCOMPARE(remarks(d), QStringLiteral("STAT"));
            d.chkAMPickUp->click();
            QVERIFY(d.Option1(0)->isChecked());
            QCOMPARE(remarks(d), QString());
            d.Command1->click();
        });
        QVERIFY(confirmed);
        QCOMPARE(gOrderStat, QStringLiteral("N"));
        QVERIFY(gOrderAMPickUp);
        QCOMPARE(gOrderRemarks, QString());

        // Esc under the bypass hands back the bypass's STAT, not the previous exam's answer.
        QVERIFY(!openRemarks(QStringLiteral("XR"), QString(), [](frmRemarks &d) { QTest::keyClick(d.txtRemarks, Qt::Key_Escape); }));
        QVERIFY(gRemarksCancelled);
        QCOMPARE(gOrderStat, QStringLiteral("Y"));
        QVERIFY(!gOrderAMPickUp);
    }

    void catalogueStatRuleStands_data()
    {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<bool>("stat");
        QTest::newRow("always STAT") << "Y" << true;
        QTest::newRow("never STAT") << "N" << false;
        QTest::newRow("by the clock, a weekday morning") << "" << false;
    }
    // The exam's own rule is what the nurse sees first and what goes in; the AM pick-up
    // forces Routine while ticked and hands the rule back when cleared.
    void catalogueStatRuleStands()
    {
        QFETCH(QString, rule);
        QFETCH(bool, stat);
        ExamDialogsDatabase db;
        server::insertRow(db.conn(), "BUILD_FILE.tbCoLabExam", {{"LabExamID", "LB009"}, {"Description", "EXAM"}, {"stat", rule}});
        const QString ruleRemarks = stat ? QStringLiteral("STAT") : QString();
        const bool confirmed = openRemarks(QStringLiteral("LB"), QStringLiteral("LB009"), [&](frmRemarks &d) {
            QCOMPARE(isStat(d), stat);
            QCOMPARE(d.Option1(0)->isEnabled(), rule != u"Y");
            QCOMPARE(d.Option1(1)->isEnabled(), rule != u"N");
            QCOMPARE(remarks(d), ruleRemarks);
            d.chkAMPickUp->click();
            QVERIFY(d.Option1(0)->isChecked());
            QVERIFY(!d.Option1(1)->isEnabled());
            // Switching from Stat to Routine empties the text the tick just wrote.
            QCOMPARE(remarks(d), stat ? QString() : QStringLiteral("In AM PICK UP"));
            d.chkAMPickUp->click();
            QCOMPARE(isStat(d), stat);
            QCOMPARE(remarks(d), ruleRemarks);
            d.Command1->click();
        });
        QVERIFY(confirmed);
        QCOMPARE(gOrderStat, stat ? QStringLiteral("Y") : QStringLiteral("N"));
        QCOMPARE(gOrderRemarks, ruleRemarks);
        QVERIFY(!gOrderAMPickUp);
    }

    void testTimeIsCheckedAgainstTheServerClock_data()
    {
        QTest::addColumn<QDateTime>("picked");
        QTest::addColumn<bool>("accepted");
        const QDateTime now = testsupport::kWednesdayMorning;
        QTest::newRow("the server's second") << now << true;
        QTest::newRow("one second earlier") << now.addSecs(-1) << false;
        QTest::newRow("later, PM") << QDateTime(now.date(), QTime(13, 0, 0)) << true;
        QTest::newRow("later, AM") << QDateTime(now.date(), QTime(10, 15, 0)) << true;
        QTest::newRow("the evening before") << now.addSecs(-11 * 3600) << false;
    }
    void testTimeIsCheckedAgainstTheServerClock()
    {
        QFETCH(QDateTime, picked);
        QFETCH(bool, accepted);
        ExamDialogsDatabase db;
        db.setParameter("ShowSchedExamReq");
        gOrderDept = QStringLiteral("XR");
        gTransplantLabel = QStringLiteral("Transplant"); // shown, though another station stored another since
        const QString stored = storedTag(db.conn(), "transplantID");
        MessageScript script;
        if (!accepted)
            script.ok(kTooEarly);
        const bool confirmed = openRemarks(QStringLiteral("XR"), QString(), [&](frmRemarks &d) {
            QVERIFY(d.fmaTestDateandTime->isVisible());
            QVERIFY(!d.Frame2->isVisible());
            // The pickers open on the server's clock.
            QCOMPARE(QDateTime(d.dtpDateSched->date(), d.dtpTimeSched->time()), testsupport::kWednesdayMorning);
            d.Option1(1)->click();
            d.txtReason->setPlainText(QStringLiteral("CHECK"));
            d.dtpDateSched->setDate(picked.date());
            d.dtpTimeSched->setTime(picked.time());
            d.Command1->click();
        });
        script.verifyDone();
        QCOMPARE(confirmed, accepted);
        // flags she did not change are not written back over the stored ones
        QCOMPARE(storedTag(db.conn(), "transplantID"), stored);
        if (!accepted) {
            QCOMPARE(script.last().icon, ui::Icon::Warning);
            QCOMPARE(gOrderStat, QStringLiteral("N"));
            QVERIFY(gOrderReason.isEmpty());
            QVERIFY(gOrderSchedule.isEmpty());
            QCOMPARE(frmRemarks::DeptID(), QStringLiteral("XR"));
            QCOMPARE(gOrderDept, QStringLiteral("XR"));
            return;
        }
        QCOMPARE(gOrderStat, QStringLiteral("Y"));
        QCOMPARE(gOrderSchedule, picked.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP")));
        // The next showing starts from the picked date and time.
        openRemarks(QStringLiteral("XR"), QString(), [&](frmRemarks &d) {
            QCOMPARE(QDateTime(d.dtpDateSched->date(), d.dtpTimeSched->time()), picked);
        });
    }

    void escHandsBackTheDefaultsNotThePreviousExam()
    {
        ExamDialogsDatabase db;
        gDialysisLabel = QStringLiteral("Post-Dialysis");
        const QString stored = storedTag(db.conn(), "dialysisID");
        QVERIFY(openRemarks(QStringLiteral("US"), QString(), [](frmRemarks &d) {
            d.Option1(1)->click();
            d.txtReason->setPlainText(QStringLiteral("MASS"));
            d.Command1->click();
        }));
        QCOMPARE(gOrderStat, QStringLiteral("Y"));
        QCOMPARE(gOrderReason, QStringLiteral("MASS"));
        QCOMPARE(gDialysisId, QStringLiteral("0")); // the stored code, read again for the order
        QCOMPARE(storedTag(db.conn(), "dialysisID"), stored);

        QVERIFY(!openRemarks(QStringLiteral("US"), QString(), [](frmRemarks &d) {
            QTest::keyClicks(d.txtRemarks, QStringLiteral("pls'"));
            QCOMPARE(remarks(d), QStringLiteral("PLS'"));
            QTest::keyClick(d.txtRemarks, Qt::Key_Escape);
        }));
        QVERIFY(gRemarksCancelled);
        QCOMPARE(gOrderStat, QStringLiteral("N"));
        QVERIFY(gOrderReason.isEmpty());
        QVERIFY(gOrderRemarks.isEmpty());
        QCOMPARE(gSpecimenId, QStringLiteral("0"));
        QCOMPARE(gDialysisId, QStringLiteral("0"));
    }

    void readerOfClientTib()
    {
        ExamDialogsDatabase db;
        gClientName = QStringLiteral("TIB");
        gOrderDept = QStringLiteral("HS");
        gOrderRequestingDoctor = QStringLiteral("OLD");
        MessageScript script;
        script.ok(QStringLiteral("Doctor code does not exist."));
        const bool confirmed = openRemarks(QStringLiteral("HS"), QString(), [&](frmRemarks &d) {
            QVERIFY(d.Frame2->isVisible());
            QVERIFY(d.txtOnCall->isVisible());
            QLineEdit *code = d.txtRequestingDoctor[2];
            QVERIFY(code->isEnabled());
            QTest::keyClicks(code, QStringLiteral("zz9"));
            QTest::keyClick(code, Qt::Key_Return);
            QCOMPARE(script.last().icon, ui::Icon::Information);
            QCOMPARE(code->text(), QStringLiteral("ZZ9"));
            QVERIFY(d.txtRequestingDoctor[3]->text().isEmpty());
            // A choice made before the look-up survives its list closing.
            d.Option1(1)->click();
            code->setText(QStringLiteral("MA"));
            testsupport::pickDoctorRow(2);
            d.cmdReqDoc->click();
            QCOMPARE(code->text(), QStringLiteral("D002"));
            QCOMPARE(d.txtRequestingDoctor[3]->text(), QStringLiteral("MANALO, JOSE"));
            QVERIFY(isStat(d));
            QCOMPARE(remarks(d), QStringLiteral("STAT"));
            code->setText(QStringLiteral("d001"));
            QTest::keyClick(code, Qt::Key_Return);
            QCOMPARE(d.txtRequestingDoctor[3]->text(), QStringLiteral("MACARAEG, LORNA"));
            d.txtOnCall->setPlainText(QStringLiteral("call dr. reyes"));
            d.Command1->click();
        });
        script.verifyDone();
        QVERIFY(confirmed);
        QCOMPARE(gOrderRequestingDoctor, QStringLiteral("D001"));
        QCOMPARE(gOrderOnCall, QStringLiteral("call dr. reyes"));
        QCOMPARE(gOrderStat, QStringLiteral("Y"));

        // At client TIB the reader of one exam never reaches the next.
        QVERIFY(!openRemarks(QStringLiteral("HS"), QString(), [](frmRemarks &d) { d.reject(); }));
        QVERIFY(gOrderRequestingDoctor.isEmpty());
        QVERIFY(gOrderOnCall.isEmpty());
    }

    void otherClientsNeverWriteTheReader()
    {
        ExamDialogsDatabase db;
        gClientName = QStringLiteral("DEMO");
        gOrderDept = QStringLiteral("HS");
        gOrderRequestingDoctor = QStringLiteral("OLD");
        gOrderOnCall = QStringLiteral("OLD");
        QVERIFY(openRemarks(QStringLiteral("HS"), QString(), [](frmRemarks &d) {
            QVERIFY(!d.Frame2->isVisible());
            QVERIFY(!d.txtRequestingDoctor[2]->isEnabled());
            d.Command1->click();
        }));
        QCOMPARE(gOrderRequestingDoctor, QStringLiteral("OLD"));
        QCOMPARE(gOrderOnCall, QStringLiteral("OLD"));
    }

    void failuresKeepTheDialogOpen()
    {
        ExamDialogsDatabase db;
        testsupport::TestDatabase::executeAsOwner(db.conn(), QStringLiteral("DROP TABLE BUILD_FILE.tbCoLabExamSpecimen"));
        MessageScript script;
        script.ok(kNotice).ok(kSpecimen);
        QVERIFY(!openRemarks(QStringLiteral("LB"), QStringLiteral("LB003"), [&](frmRemarks &d) {
            d.Command1->click();
            QVERIFY(d.isVisible());
            QTest::keyClick(d.txtRemarks, Qt::Key_Escape);
        }));
        script.verifyDone();
        QVERIFY(gRemarksCancelled);

        testsupport::TestDatabase::executeAsOwner(db.conn(), QStringLiteral("DROP TABLE PATIENT_DATA.tbPatient2"));
        MessageScript tagScript;
        tagScript.ok(kNotice);
        QVERIFY(!openRemarks(QStringLiteral("XR"), QString(), [&](frmRemarks &d) {
            d.Command1->click();
            QVERIFY(d.isVisible());
        }));
        tagScript.verifyDone();
    }
};

NURSERY_TEST(RemarksTest)
#include "RemarksTest.moc"
