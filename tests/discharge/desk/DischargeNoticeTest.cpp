/*
 * Tests the NICU discharge notice list (frmDischargeNotice) and the clearance dialog
 * (frmClearPatient) against the demo hospital database. Each test builds a NoticeWard, which
 * points the shared connection at the test database and installs nurse N001 as the current user
 * for as long as the ward object lives. Dialogs are driven from whenShown callbacks and then run
 * with exec; MessageScript lists the boxes expected in order and verifyDone checks they all
 * appeared. Results are read back through NoticeWard's helpers, while clearElsewhere and
 * openAnother stand for a second workstation changing data while a dialog is open.
 */
#include "components/CurrentUser.h"
#include "discharge/desk/frmClearPatient.h"
#include "discharge/desk/frmDischargeNotice.h"
#include "foundation/SharedConnection.h"
#include "foundation/admission/AdmissionGate.h"
#include "foundation/state/Components.h"
#include "platform/db/Connection.h"
#include "platform/ui/ListView.h"
#include "support/MessageScript.h"
#include "support/Modal.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextEdit>

using testsupport::MessageScript;
using testsupport::TestDatabase;
using testsupport::whenShown;

namespace {

const QString kCleared = QStringLiteral("Patient has been cleared for discharge.");
// The text stops at "at " and leaves out the clearance time, which is only known once the other
// workstation has cleared during the test.
const QString kAlready = QStringLiteral("SALAZAR, BABY GIRL (126014) was already cleared for discharge by N002 at ");

// The demo hospital as the shared database, nurse N001 logged in.
class NoticeWard : public TestDatabase {
public:
    // The provider lambda captures this, so the destructor must reset it before the ward and its
    // connection are gone.
    NoticeWard() : TestDatabase(Contents::Demo)
    {
        setSharedConnectionProvider([this]() -> db::Connection & { return conn(); });
        m_user.EmployeeCode = QStringLiteral("N001");
        m_user.EmployeeName = QStringLiteral("SANTOS, MARIA");
        gCurrentUser = &m_user;
    }
    // Resetting both globals keeps a later test from reaching the destroyed m_user or this
    // database's connection.
    ~NoticeWard()
    {
        gCurrentUser = nullptr;
        setSharedConnectionProvider({});
    }
    // Reads the count of notices still waiting; openNoticeIsCleared expects it to drop by exactly
    // one after a clearance.
    int pollCount() { return conn().Call(QStringLiteral("STATION.spNICU_LoadDischargeNoticeCount"))["recCount"].toInt32(); }
    QString clearance(const QString &idNum, const char *column = "ClearRemarks")
    {
        const db::Recordset rs = conn().Query(
            QStringLiteral("SELECT %1 FROM STATION.tbNurseClearance WHERE IDNum = ? AND DepartmentCode = 'NICU'").arg(QLatin1String(column)),
            {idNum});
        return rs.IsEOF() ? QStringLiteral("<none>") : rs[0].text();
    }

private:
    // Owned by the ward so that gCurrentUser points at live data for the ward's whole lifetime.
    components::clsCurrentuser m_user;
};

// Another workstation clears the admission's notice first, through the gate as the ward does.
void clearElsewhere(const TestDatabase &ward, const QString &idNum, const QString &user, const QString &remarks)
{
    // A separate connection with its own transaction makes the clearance committed and visible to
    // the dialog's connection before its Save is clicked. The admission lock is taken with
    // Act::Clearance before the clear procedure runs, and it is passed to the call.
    std::unique_ptr<db::Connection> other = ward.openAnother();
    db::Transaction t(*other);
    const db::AdmissionLock lock = AdmissionGate::takeListed(*other, idNum, Act::Clearance);
    other->Call(lock, QStringLiteral("STATION.spNICU_ClearPatientForDischarge"), {idNum, user, remarks});
    t.commit();
}

// The list's line of admission `idNum`, 0 when absent.
int lineOf(ui::ListView &list, const QString &idNum)
{
    // Lines are counted from 1 up to Count, and column 2 holds the admission number; callers
    // subtract 1 when they pass a line to topLevelItem.
    for (int i = 1; i <= list.Count(); ++i)
        if (list.subItem(i, 2) == idNum)
            return i;
    return 0;
}

} // namespace

class DischargeNoticeTest : public QObject {
    Q_OBJECT
private slots:
    void listShowsNoticesWithTheirState()
    {
        NoticeWard ward;
        frmDischargeNotice f;
        whenShown(f, [&] {
            ui::ListView &l = *f.lvwRequest;
            // Checks the layout: five columns, the header of the last one, and the first column's
            // width in twips.
            QCOMPARE(l.ColumnCount(), 5);
            QCOMPARE(l.headerItem()->text(4), QStringLiteral("Notice Time"));
            QCOMPARE(l.columnWidthTwips(0), 3000);
            const int open = lineOf(l, QStringLiteral("126014")), cleared = lineOf(l, QStringLiteral("126012")),
                      untimed = lineOf(l, QStringLiteral("126017"));
            QVERIFY(open && cleared && untimed);
            QCOMPARE(l.itemText(open), QStringLiteral("SALAZAR, BABY GIRL"));
            QCOMPARE(l.subItem(open, 3), QStringLiteral("SANTOS, MARIA"));
            // The notice time must read like 01/02/2024 03:04:05 PM; admission 126017 has no
            // notice time and shows an empty cell.
            QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d [AP]M$")).match(l.subItem(open, 4)).hasMatch());
            QCOMPARE(l.subItem(untimed, 4), QString());
            // Icons are compared by rendering both to 16-pixel images: noticeIcon(false) marks an
            // open notice and noticeIcon(true) a cleared one.
            QCOMPARE(l.topLevelItem(open - 1)->icon(0).pixmap(16).toImage(), noticeIcon(false).pixmap(16).toImage());
            QCOMPARE(l.topLevelItem(cleared - 1)->icon(0).pixmap(16).toImage(), noticeIcon(true).pixmap(16).toImage());
            QVERIFY(!lineOf(l, QStringLiteral("126018"))); // forwarded, not a notice to clear
            f.cmdSelect->click(); // nothing selected: stays open
            QVERIFY(f.isVisible());
            // Only after a line is selected does Select close the dialog, so Valid becomes true
            // and IdNum reports the chosen admission.
            l.setSelectedItem(open);
            f.cmdSelect->click();
        });
        f.exec();
        QVERIFY(f.Valid());
        QCOMPARE(f.IdNum(), QStringLiteral("126014"));
    }

    // How the list closes decides what the main window reads back.
    void closingWays()
    {
        NoticeWard ward;
        // Way 0 uses the Close button and way 1 closes the window; in both a line is selected, yet
        // Valid stays false and IdNum empty, so a selection alone is never returned.
        for (int way = 0; way < 2; ++way) {
            frmDischargeNotice f;
            whenShown(f, [&] {
                f.lvwRequest->setSelectedItem(1);
                if (way == 0)
                    f.cmdClose->click();
                else
                    f.close();
            });
            f.exec();
            QVERIFY(!f.Valid());
            QCOMPARE(f.IdNum(), QString());
        }
    }

    void emptyListSelectsNothing()
    {
        NoticeWard ward;
        // With every notice deleted, the list still has its five columns and Select still keeps
        // the dialog open.
        ward.conn().Execute(QStringLiteral("DELETE FROM STATION.tbNurseDischargeNotice"));
        frmDischargeNotice f;
        whenShown(f, [&] {
            QCOMPARE(f.lvwRequest->Count(), 0);
            QCOMPARE(f.lvwRequest->ColumnCount(), 5);
            f.cmdSelect->click();
            QVERIFY(f.isVisible());
        });
        f.exec();
        QVERIFY(!f.Valid());
    }

    void openNoticeIsCleared()
    {
        NoticeWard ward;
        // Taken before the save so the count can be compared after it.
        const int before = ward.pollCount();
        MessageScript script;
        script.ok(kCleared);
        frmClearPatient f;
        f.IdNum = QStringLiteral("126014");
        whenShown(f, [&] {
            QCOMPARE(f.txtSname->text(), QStringLiteral("SALAZAR"));
            QCOMPARE(f.txtAdmNo->text(), QStringLiteral("126014"));
            QCOMPARE(f.txtClearDate->text(), QStringLiteral("For clearing"));
            // For an open notice, ClearedBy shows the logged-in nurse as "(code) name" and the
            // date shows the placeholder text.
            QCOMPARE(f.txtClearedBy->text(), QStringLiteral("(N001) SANTOS, MARIA"));
            QCOMPARE(f.cmdIgnore->text(), QStringLiteral("&Ignore"));
            QVERIFY(f.cmdSave->isEnabled());
            f.txtClearRemarks->setFocus();
            // 31 characters are typed but the box keeps 30, so the trailing X is dropped and
            // "MOTHER'S PAPERS SIGNED AT DESK" is what gets stored.
            QTest::keyClicks(f.txtClearRemarks, QStringLiteral("MOTHER'S PAPERS SIGNED AT DESKX"));
            QCOMPARE(f.txtClearRemarks->toPlainText().size(), 30);
            f.cmdSave->click();
        });
        QCOMPARE(f.exec(), int(QDialog::Accepted));
        script.verifyDone();
        // the box says she is still admitted and where the discharge itself is done
        QVERIFY2(script.last().text.contains(QStringLiteral("SALAZAR, ")) && script.last().text.contains(QStringLiteral("(126014)"))
                     && script.last().text.contains(QStringLiteral("still admitted; discharge her with the red Discharge button")),
                 qPrintable(script.last().text));
        QCOMPARE(ward.clearance(QStringLiteral("126014")), QStringLiteral("MOTHER'S PAPERS SIGNED AT DESK"));
        // The clearance row records the logged-in nurse N001 as its UserID.
        QCOMPARE(ward.clearance(QStringLiteral("126014"), "UserID"), QStringLiteral("N001"));
        QCOMPARE(ward.pollCount(), before - 1);
    }

    // A cleared notice opens with its stored remarks read-only, ClearedBy as the bare code N001, a
    // real date, Save disabled and the Ignore button relabelled Close.
    void clearedNoticeIsReadOnly()
    {
        NoticeWard ward;
        frmClearPatient f;
        f.IdNum = QStringLiteral("126012");
        whenShown(f, [&] {
            QCOMPARE(f.txtClearRemarks->toPlainText(), QStringLiteral("PAPERS COMPLETE"));
            QVERIFY(f.txtClearRemarks->isReadOnly());
            QCOMPARE(f.txtClearedBy->text(), QStringLiteral("N001"));
            QVERIFY(f.txtClearDate->text() != QStringLiteral("For clearing"));
            QVERIFY(!f.cmdSave->isEnabled());
            QCOMPARE(f.cmdIgnore->text(), QStringLiteral("&Close"));
        });
        f.exec();
    }

    // Without a notice there is no admission to clear.
    void noNoticeCannotBeSaved()
    {
        NoticeWard ward;
        frmClearPatient f;
        // Admission 126001 has no notice, so the dialog finds no admission number and Save stays
        // disabled.
        f.IdNum = QStringLiteral("126001");
        whenShown(f, [&] {
            QCOMPARE(f.txtAdmNo->text().trimmed(), QString());
            QVERIFY(!f.cmdSave->isEnabled());
        });
        f.exec();
        QCOMPARE(ward.clearance(QStringLiteral("126001")), QStringLiteral("<none>"));
    }

    void clearedMeanwhileIsNotOverwritten()
    {
        NoticeWard ward;
        MessageScript script;
        script.ok(kAlready);
        frmClearPatient f;
        f.IdNum = QStringLiteral("126014");
        whenShown(f, [&] {
            // Runs inside the callback, so the other workstation clears after the dialog has
            // loaded but before Save is clicked. The save is refused with kAlready, the dialog
            // re-reads the stored remarks FIRST and disables Save, and the row keeps N002 as its
            // user.
            clearElsewhere(ward, QStringLiteral("126014"), QStringLiteral("N002"), QStringLiteral("FIRST"));
            f.txtClearRemarks->setPlainText(QStringLiteral("SECOND"));
            f.cmdSave->click();
            QVERIFY(f.isVisible());
            QCOMPARE(f.txtClearRemarks->toPlainText(), QStringLiteral("FIRST"));
            QVERIFY(!f.cmdSave->isEnabled());
        });
        f.exec();
        script.verifyDone();
        QCOMPARE(ward.clearance(QStringLiteral("126014")), QStringLiteral("FIRST"));
        QCOMPARE(ward.clearance(QStringLiteral("126014"), "UserID"), QStringLiteral("N002"));
    }

    // Her order changed while her notice was open: the clearance re-reads why it cleared
    // nothing and says so naming her; nothing is stored and her remarks stay.
    void clearedAfterTheOrderChangedSaysWhy_data()
    {
        // Each row gives SQL that changes the order from another connection and the start of the
        // box text expected when Save then finds no notice to clear.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("told");
        QTest::newRow("revoked") << "UPDATE STATION.tbNurseDischargeNotice SET RecordStatus = 'R', RevokedBy = 'N002', "
                                    "RevokeReason = 'WRONG BABY', RevokeDate = GETDATE() WHERE IDNum = '126014'"
                                 << "The discharge order of SALAZAR, BABY GIRL (126014) was revoked by N002 at ";
        QTest::newRow("withdrawn") << "DELETE FROM STATION.tbNurseDischargeNotice WHERE IDNum = '126014'"
                                   << "The discharge order of SALAZAR, BABY GIRL (126014) was withdrawn: she has no discharge order now.";
        QTest::newRow("back to a draft") << "UPDATE STATION.tbNurseDischargeNotice SET RecordStatus = 'S' WHERE IDNum = '126014'"
                                         << "The discharge order of SALAZAR, BABY GIRL (126014) was withdrawn: it is not sent as final now.";
    }
    void clearedAfterTheOrderChangedSaysWhy()
    {
        QFETCH(QString, change);
        QFETCH(QString, told);
        NoticeWard ward;
        MessageScript script;
        script.ok(told);
        frmClearPatient f;
        f.IdNum = QStringLiteral("126014");
        whenShown(f, [&] {
            // Runs on a separate connection after the dialog has loaded, so the dialog still shows
            // the notice as open when Save is clicked.
            ward.openAnother()->Execute(change);
            f.txtClearRemarks->setPlainText(QStringLiteral("PAPERS SIGNED"));
            f.cmdSave->click();
            QVERIFY(f.isVisible());
            QCOMPARE(f.txtClearRemarks->toPlainText(), QStringLiteral("PAPERS SIGNED"));
            QVERIFY(!f.cmdSave->isEnabled());
            f.cmdIgnore->click();
        });
        f.exec();
        script.verifyDone();
        // Every case ends with the same sentence, the typed remarks stay in the box, Save is
        // disabled, and no clearance row exists.
        QVERIFY2(script.last().text.endsWith(QStringLiteral("Nothing was cleared.")), qPrintable(script.last().text));
        QCOMPARE(ward.clearance(QStringLiteral("126014")), QStringLiteral("<none>"));
    }

    // The desk discharged the baby while her notice was open: the clearance is refused in words
    // naming her, nothing is stored, and the nurse's remarks stay.
    void clearedAfterADischargeIsRefused()
    {
        NoticeWard ward;
        MessageScript script;
        script.ok(QStringLiteral("SALAZAR, BABY GIRL (126014) was discharged at "));
        frmClearPatient f;
        f.IdNum = QStringLiteral("126014");
        QString told;
        whenShown(f, [&] {
            // Setting DcrDate from another connection marks the baby as discharged after the
            // dialog loaded.
            ward.openAnother()->Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET DcrDate = GETDATE() WHERE IDNum = '126014'"));
            f.txtClearRemarks->setFocus();
            QTest::keyClicks(f.txtClearRemarks, QStringLiteral("PAPERS SIGNED"));
            f.cmdSave->click();
            QVERIFY(f.isVisible());
            QCOMPARE(f.txtClearRemarks->toPlainText(), QStringLiteral("PAPERS SIGNED"));
            f.cmdIgnore->click();
        });
        f.exec();
        script.verifyDone();
        // Exactly one box appears, so the refusal is not followed by any success message.
        QCOMPARE(script.boxes().size(), 1);
        QVERIFY2(script.boxes().first().text.endsWith(QStringLiteral(". The clearance was not saved.")), qPrintable(script.boxes().first().text));
        QCOMPARE(ward.clearance(QStringLiteral("126014")), QStringLiteral("<none>"));
    }
};

NURSERY_TEST(DischargeNoticeTest)
#include "DischargeNoticeTest.moc"
