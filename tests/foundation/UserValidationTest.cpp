/*
 * Exercises two sign-in prompts that approve an act and the functions that show them. One is
 * frmTransaction_UserValidation, a single instance reused across showings; the other is
 * frmSupervisorAccessCode. The functions are ValidateUser, ValidateUserFor, SupervisorSignIn and
 * CheckUserDepartmentAccess. Each showing leaves its result in globals: the validated id and name,
 * the remarks and the supervisor id. left() gathers the first three so one QCOMPARE checks them
 * together. Several slots check what one showing carries into the next: the mode and keep-remarks
 * flags last for one showing, and a refused password for the same subject keeps the code and the
 * reason. A second class checks that a known user with an unusable stored hash is refused only
 * after a full hash run.
 */
#include "components/CurrentUser.h"
#include "foundation/Globals.h"
#include "foundation/users/ValidationData.h"
#include "foundation/users/frmSupervisorAccessCode.h"
#include "foundation/users/frmTransaction_UserValidation.h"
#include "platform/ui/FlexGrid.h"
#include "server/access/Passwords.h"
#include "server/Rows.h"
#include "support/Modal.h"
#include "support/Fixtures.h"
#include "support/MessageScript.h"
#include "support/SharedDatabase.h"
#include "support/TestRegistry.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

using testsupport::MessageScript;
using testsupport::SharedDatabase;

using testsupport::whenShown;

namespace {

// The department appears as station code and name, both of which stationGlobals sets.
const QString kUnauthorized = QStringLiteral("Unauthorized User for this department(NIC-NEONATAL ICU)");
const QString kWrongPassword = QStringLiteral("The password is wrong.");
const QString kNoReason = QStringLiteral("Please enter reason of cancellation.");
// A code made of quotes and a comment marker; the rows expect it to be refused as an unknown code,
// just like N999.
const QString kInjection = QStringLiteral("N001' OR '1'='1' --");

// N001 (password "nicu") holds no supervisory right; S001 ("super") does.
void addNurses(db::Connection &c)
{
    // N001 takes the fixture's default name, which the rows expect as the validated name.
    fixtures::addNurse(c, QStringLiteral("N001"), QStringLiteral("nicu"), QStringLiteral("|1|3|22"));
    fixtures::addNurse(c, QStringLiteral("S001"), QStringLiteral("super"), QStringLiteral("|1|29"), QStringLiteral("GARCIA"),
                       QStringLiteral("ELENA"), QStringLiteral("DIAZ"));
}

void stationGlobals()
{
    gStationCode = QStringLiteral("NIC");
    gStationName = QStringLiteral("NEONATAL ICU");
    // The client name decides which department code is checked; departmentByClient sets its own.
    gClientName = QStringLiteral("DEMO");
}


void typeIn(QLineEdit *box, const QString &text)
{
    box->clear();
    // Replaces the box's text without any key events, so only the explicit key clicks can submit.
    box->insert(text);
}

// The results a validation showing leaves behind.
struct Left {
    QString id, name, remarks;
};
// Reads the three globals a showing writes, in the order Left compares them.
Left left() { return {gValidatedUserId, gValidatedUserName, gValidationRemarks}; }
bool operator==(const Left &a, const Left &b) { return a.id == b.id && a.name == b.name && a.remarks == b.remarks; }
// QTest prints a failing QCOMPARE of Left through this overload and frees the returned string
// itself, so the string is made with qstrdup.
char *toString(const Left &l) { return qstrdup(qPrintable(QStringLiteral("[%1|%2|%3]").arg(l.id, l.name, l.remarks))); }

} // namespace

class UserValidationTest : public QObject {
    Q_OBJECT

private slots:
    // Runs after every slot, so windows left loaded by one slot are unloaded before the next.
    void cleanup() { ui::unloadAll(); }

    // One showing, one attempt: what each outcome leaves in the globals.
    void validationOutcome_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("reasonRequired");
        QTest::addColumn<bool>("keepRemarks");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("remarks");
        const QString name = QStringLiteral("SANTOS, MARIA CRUZ");
        // Before each showing gValidatedUserId is "OLD", the name "OLD NAME", the remarks "Allowed ".
        QTest::newRow("posting, accepted: an old remark is not carried")
            << 0 << true << false << "N001" << "nicu" << "" << "" << "N001" << "";
        // Codes and passwords are trimmed, so a padded N001 and nicu are accepted. With
        // keepRemarks, the remark present before the showing survives; without it, an accepted
        // posting clears it.
        QTest::newRow("posting, accepted, caller keeps the supervisor's remark")
            << 0 << true << true << " N001 " << " nicu " << "" << "" << "N001" << "Allowed ";
        // Passwords are compared with case, so NICU is refused where nicu is right; a refusal
        // clears the id, name and remarks alike.
        QTest::newRow("posting, wrong password") << 0 << true << false << "N001" << "NICU" << "" << kWrongPassword << "" << "";
        QTest::newRow("posting, unknown code") << 0 << true << false << "N999" << "nicu" << "" << kUnauthorized << "" << "";
        QTest::newRow("posting, injection as code") << 0 << true << false << kInjection << "nicu" << "" << kUnauthorized << "" << "";
        // Cancellation trims the reason and joins its lines with a blank, so a two-line reason
        // becomes "ORDER CANCELLED".
        QTest::newRow("cancellation, reason") << 1 << true << true << "N001" << "nicu" << "  WRONG PATIENT " << "" << "N001"
                                              << "WRONG PATIENT";
        QTest::newRow("cancellation, two lines") << 1 << true << false << "N001" << "nicu" << "ORDER\nCANCELLED" << "" << "N001"
                                                 << "ORDER CANCELLED";
        // When reasons are not required, an empty reason is accepted.
        QTest::newRow("cancellation, reason not required") << 1 << false << false << "N001" << "nicu" << "" << "" << "N001" << "";
        // A refused password clears the remarks even with keepRemarks set.
        QTest::newRow("cancellation, refused") << 1 << true << true << "N001" << "x" << "WRONG PATIENT" << kWrongPassword << "" << "";
    }
    void validationOutcome()
    {
        QFETCH(int, mode);
        QFETCH(bool, reasonRequired);
        QFETCH(bool, keepRemarks);
        QFETCH(QString, code);
        QFETCH(QString, password);
        QFETCH(QString, reason);
        QFETCH(QString, message);
        QFETCH(QString, id);
        QFETCH(QString, remarks);
        SharedDatabase t;
        addNurses(t.conn());
        stationGlobals();
        gIsAllowEntryOfReasonForCancellation = reasonRequired;
        gValidatedUserId = QStringLiteral("OLD");
        gValidatedUserName = QStringLiteral("OLD NAME");
        gValidationRemarks = QStringLiteral("Allowed ");
        MessageScript script;
        if (!message.isEmpty())
            script.ok(message);
        auto &v = frmTransaction_UserValidation::instance();
        // Mode 0 posts and mode 1 cancels; only mode 1 shows the reason frame and the OK button.
        v.setPostOrCancel(qint16(mode));
        v.setKeepRemarks(keepRemarks);
        whenShown(v, [&] {
            QCOMPARE(v.fraRemarks->isVisible(), mode != 0);
            QCOMPARE(v.cmdOK->isVisible(), mode != 0);
            typeIn(v.txtUserID, code);
            QTest::keyClick(v.txtUserID, Qt::Key_Return);
            // Return in the code box moves focus to the password box rather than submitting.
            QCOMPARE(QApplication::focusWidget(), v.txtAccessCode);
            typeIn(v.txtAccessCode, password);
            v.txtRemarks->setPlainText(reason);
            // Return in the password box submits; each row makes one attempt, and the window
            // closes either way.
            QTest::keyClick(v.txtAccessCode, Qt::Key_Return);
            QVERIFY(!v.isVisible()); // one attempt
        });
        v.exec();
        script.verifyDone();
        if (!message.isEmpty())
            QCOMPARE(script.last().title, QStringLiteral("Notification"));
        // On acceptance, the name is N001's full name from the nurse table, not the "OLD NAME" set
        // before.
        QCOMPARE(left(), (Left{id, id.isEmpty() ? QString() : QStringLiteral("SANTOS, MARIA CRUZ"), remarks}));
        QCOMPARE(v.Accepted(), !id.isEmpty());
        // After the showing, the mode is back to posting and keepRemarks is off, so a caller must
        // set both before every showing.
        QCOMPARE(v.PostOrCancel(), qint16(0)); // the mode holds for one showing
        QVERIFY(!v.KeepRemarks());
    }

    void missingReasonThenCompletedOrAbandoned_data()
    {
        QTest::addColumn<bool>("complete");
        QTest::newRow("completed") << true;
        QTest::newRow("abandoned with Esc") << false;
    }
    void missingReasonThenCompletedOrAbandoned()
    {
        QFETCH(bool, complete);
        SharedDatabase t;
        addNurses(t.conn());
        stationGlobals();
        gIsAllowEntryOfReasonForCancellation = true;
        gValidationRemarks = QStringLiteral("an earlier reason");
        MessageScript script;
        script.answer(ui::Answer::OK, kNoReason);
        auto &v = frmTransaction_UserValidation::instance();
        v.setPostOrCancel(1);
        whenShown(v, [&] {
            typeIn(v.txtUserID, QStringLiteral("N001"));
            typeIn(v.txtAccessCode, QStringLiteral("nicu"));
            // A reason of only line breaks and blanks counts as missing.
            v.txtRemarks->setPlainText(QStringLiteral("\r\n  \n"));
            v.cmdOK->click();
            QVERIFY(v.isVisible());
            // The missing-reason message uses the critical icon; focus returns to the reason box
            // and the window stays open.
            QCOMPARE(script.last().icon, ui::Icon::Critical);
            QCOMPARE(QApplication::focusWidget(), v.txtRemarks);
            // The id and the earlier remark are cleared as soon as the reason is refused, so an
            // abandoned showing leaves nothing behind.
            QVERIFY(gValidatedUserId.isEmpty() && gValidationRemarks.isEmpty());
            // the accepted sign-in cannot be swapped for another in this showing
            QVERIFY(v.txtUserID->isReadOnly() && v.txtAccessCode->isReadOnly());
            // Only the reason needs completing: Return in the read-only password box submits again
            // with the sign-in already held.
            if (complete) {
                v.txtRemarks->setPlainText(QStringLiteral("DOUBLE ENTRY"));
                QTest::keyClick(v.txtAccessCode, Qt::Key_Return);
            }
        });
        v.exec();
        script.verifyDone();
        if (complete)
            QCOMPARE(left(), (Left{"N001", "SANTOS, MARIA CRUZ", "DOUBLE ENTRY"}));
        else
            QCOMPARE(left(), (Left{"", "", ""}));
    }

    // A reason pasted past the caller's limit keeps exactly that much; the next showing
    // takes any length again.
    void reasonKeepsTheCallersLimit()
    {
        SharedDatabase t;
        addNurses(t.conn());
        stationGlobals();
        gIsAllowEntryOfReasonForCancellation = true;
        auto &v = frmTransaction_UserValidation::instance();
        const auto signInPasting = [&v] {
            whenShown(v, [&v] {
                typeIn(v.txtUserID, QStringLiteral("N001"));
                typeIn(v.txtAccessCode, QStringLiteral("nicu"));
                v.txtRemarks->insertPlainText(QString(250, u'r'));
                v.cmdOK->click();
            });
        };
        signInPasting();
        // ValidateUser(1, false, 200) shows the window in cancel mode with a 200-character limit;
        // the 250 pasted characters come back cut to exactly 200.
        QVERIFY(ValidateUser(1, false, 200));
        QCOMPARE(gValidationRemarks, QString(200, u'r'));
        signInPasting();
        // With no limit given, the next showing keeps all 250, so a limit lasts for one showing.
        QVERIFY(ValidateUser(1));
        QCOMPARE(gValidationRemarks.size(), 250);
    }

    void nextShowingStartsEmptyInPostingMode()
    {
        SharedDatabase t;
        addNurses(t.conn());
        stationGlobals();
        gIsAllowEntryOfReasonForCancellation = true;
        auto &v = frmTransaction_UserValidation::instance();
        // Only this showing is in cancel mode; the next one, shown without setPostOrCancel, is in
        // posting mode.
        v.setPostOrCancel(1);
        whenShown(v, [&] {
            typeIn(v.txtUserID, QStringLiteral("N001"));
            typeIn(v.txtAccessCode, QStringLiteral("nicu"));
            v.txtRemarks->setPlainText(QStringLiteral("WRONG PATIENT"));
            v.cmdOK->click();
        });
        v.exec();
        QCOMPARE(gValidatedUserId, QStringLiteral("N001"));
        whenShown(v, [&] {
            QVERIFY(!v.fraRemarks->isVisible());
            // An accepted showing leaves the boxes empty for the next one, and the code box
            // editable again.
            QVERIFY(v.txtUserID->text().isEmpty() && v.txtAccessCode->text().isEmpty());
            QVERIFY(v.txtRemarks->toPlainText().isEmpty());
            QVERIFY(!v.txtUserID->isReadOnly());
            QVERIFY(gValidatedUserId.isEmpty() && gValidationRemarks.isEmpty()); // nothing of the last approval is left
            QTest::keyClick(v.txtAccessCode, Qt::Key_Escape);
        });
        // Called with no arguments, ValidateUser returns false on Esc and leaves the globals
        // empty.
        QVERIFY(!ValidateUser());
        QCOMPARE(left(), (Left{"", "", ""}));
    }

    // A wrong password: the same act asked again keeps the user code and the reason, the
    // password goes; another act starts empty.
    void aRefusedPasswordKeepsWhatWasTypedForTheSameAct()
    {
        SharedDatabase t;
        addNurses(t.conn());
        stationGlobals();
        gIsAllowEntryOfReasonForCancellation = true;
        auto &v = frmTransaction_UserValidation::instance();
        // The subject ties a retry to the same act; setSubject is called before each showing, and
        // entries are kept only when it matches the last refused one.
        const QString subject = QStringLiteral("Revoking slip 0982");
        const auto refused = [&] {
            MessageScript script;
            script.ok(QStringLiteral("The password is wrong."));
            v.setSubject(subject);
            whenShown(v, [&] {
                typeIn(v.txtUserID, QStringLiteral("N001"));
                typeIn(v.txtAccessCode, QStringLiteral("nico"));
                v.txtRemarks->setPlainText(QStringLiteral("DOUBLE ENTRY"));
                v.cmdOK->click();
            });
            // A cancel-mode showing with a wrong password for this subject, expecting false and
            // the wrong-password message.
            QVERIFY(!ValidateUser(1));
            script.verifyDone();
        };
        refused();

        v.setSubject(subject);
        whenShown(v, [&] {
            QCOMPARE(v.txtUserID->text(), QStringLiteral("N001"));
            // The refused password is not kept; only the code and the reason are.
            QVERIFY(v.txtAccessCode->text().isEmpty());
            QCOMPARE(v.txtRemarks->toPlainText(), QStringLiteral("DOUBLE ENTRY"));
            // she starts at the code, selected: typing it again replaces it
            QCOMPARE(v.focusWidget(), v.txtUserID);
            QCOMPARE(v.txtUserID->selectedText(), QStringLiteral("N001"));
            typeIn(v.txtAccessCode, QStringLiteral("nicu"));
            v.cmdOK->click();
        });
        QVERIFY(ValidateUser(1));
        // The name is not checked here; it is whatever the accepted showing wrote.
        QCOMPARE(left(), (Left{"N001", gValidatedUserName, "DOUBLE ENTRY"}));

        // Another refusal for the same subject, then a showing for a different subject: nothing
        // typed for the first act carries over.
        refused();
        v.setSubject(QStringLiteral("Revoking slip 0983"));
        whenShown(v, [&] {
            QVERIFY(v.txtUserID->text().isEmpty());
            QVERIFY(v.txtRemarks->toPlainText().isEmpty());
            QTest::keyClick(v.txtUserID, Qt::Key_Escape);
        });
        QVERIFY(!ValidateUser(1));
    }

    // The prompt names the baby for that showing only; a refused password for one twin does
    // not fill the boxes for the other.
    void promptNamesTheBabyOfThatShowing()
    {
        SharedDatabase t;
        addNurses(t.conn());
        stationGlobals();
        auto &v = frmTransaction_UserValidation::instance();
        {
            MessageScript script;
            script.ok(QStringLiteral("The password is wrong."));
            whenShown(v, [&] {
                // The prompt shows the name with its trailing blank dropped and the number in
                // brackets.
                QCOMPARE(v.lblPrompt->text(), QStringLiteral("Please sign in for FLORES, BABY GIRL A (126008)."));
                typeIn(v.txtUserID, QStringLiteral("N001"));
                typeIn(v.txtAccessCode, QStringLiteral("nico"));
                QTest::keyClick(v.txtAccessCode, Qt::Key_Return);
            });
            // ValidateUserFor sets the prompt for this showing and returns whether the sign-in was
            // accepted.
            QVERIFY(!ValidateUserFor(QStringLiteral("FLORES, BABY GIRL A "), QStringLiteral("126008")));
            script.verifyDone();
        }
        whenShown(v, [&] {
            QCOMPARE(v.lblPrompt->text(), QStringLiteral("Please sign in for FLORES, BABY GIRL B (126009)."));
            // A different baby counts as a different act, so the code refused for the first one is
            // not refilled.
            QVERIFY(v.txtUserID->text().isEmpty());
            QTest::keyClick(v.txtUserID, Qt::Key_Escape);
        });
        QVERIFY(!ValidateUserFor(QStringLiteral("FLORES, BABY GIRL B"), QStringLiteral("126009")));
        whenShown(v, [&] {
            // A plain ValidateUser shows the generic prompt, so the previous baby's name does not
            // linger.
            QCOMPARE(v.lblPrompt->text(), QStringLiteral("Please sign in."));
            QTest::keyClick(v.txtUserID, Qt::Key_Escape);
        });
        QVERIFY(!ValidateUser());
    }

    void databaseErrorKeepsTheDialogOpen()
    {
        SharedDatabase t;
        addNurses(t.conn());
        stationGlobals();
        // Dropping the access table as owner makes the department check fail with a database
        // error.
        testsupport::TestDatabase::executeAsOwner(t.conn(), QStringLiteral("DROP TABLE STATION.tbNurseDepartmentAccess"));
        MessageScript script;
        script.ok(QStringLiteral("Please notify your IT department."));
        auto &v = frmTransaction_UserValidation::instance();
        whenShown(v, [&] {
            typeIn(v.txtUserID, QStringLiteral("N001"));
            typeIn(v.txtAccessCode, QStringLiteral("nicu"));
            QTest::keyClick(v.txtAccessCode, Qt::Key_Return);
            // A database error is not a refusal: the window stays open after the message, and
            // ValidateUser ends false.
            QVERIFY(v.isVisible());
        });
        QVERIFY(!ValidateUser());
        script.verifyDone();
    }

    void cmRemarksAreAddedOnce()
    {
        SharedDatabase t;
        addNurses(t.conn());
        stationGlobals();
        for (const char *r : {"WRONG PATIENT", "DOUBLE ENTRY"})
            server::insertRow(t.conn(), "STATION.tbNurseCMRemarks", {{"Category", 6}, {"Remarks", r}, {"Status", "A"}});
        auto &v = frmTransaction_UserValidation::instance();
        v.setPostOrCancel(1);
        // Picks the remark on `row` of the list (0: leaves with Exit).
        auto search = [&v](int row) {
            // The list opens modally when Command1 is clicked, so the timer, with the list as its
            // context, drives it from inside its own loop; each opening starts with nothing
            // selected.
            QTimer::singleShot(0, v.CMRemarks, [&v, row] {
                frmCMRemarks &list = *v.CMRemarks;
                QVERIFY(list.isVisible());
                QVERIFY(list.SelectedRemarks().isEmpty());
                if (row == 0) {
                    list.imgLegend->click();
                    return;
                }
                // Return on the grid picks the current row; row 1 is the first data row.
                list.mshFlexCMRemarks->setRow(row);
                QTest::keyClick(list.mshFlexCMRemarks->view(), Qt::Key_Return);
            });
            v.Command1->click();
            return v.txtRemarks->toPlainText();
        };
        whenShown(v, [&] {
            QCOMPARE(search(2), QStringLiteral("WRONG PATIENT")); // rows sorted: DOUBLE ENTRY, WRONG PATIENT
            // Picking a remark already in the box does not add it twice.
            QCOMPARE(search(2), QStringLiteral("WRONG PATIENT"));
            // A new remark is appended after a comma and a blank.
            QCOMPARE(search(1), QStringLiteral("WRONG PATIENT, DOUBLE ENTRY"));
            // Leaving through Exit keeps the box as it was.
            QCOMPARE(search(0), QStringLiteral("WRONG PATIENT, DOUBLE ENTRY"));
            v.txtRemarks->setPlainText(QStringLiteral("  "));
            // A box holding only blanks counts as empty when joining: no comma is added, but the
            // blanks stay in front.
            QCOMPARE(search(1), QStringLiteral("  DOUBLE ENTRY"));
        });
        v.exec();
    }

    void departmentByClient_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<bool>("accepted");
        // The nurse may sign in to NICU only.
        QTest::newRow("KY asks for NIC") << "KY" << false;
        QTest::newRow("OMRA asks for NIC") << "OMRA" << false;
        QTest::newRow("QAV asks for NICU") << "QAV" << true;
        // Client names are compared with case, so ky is not KY and goes to NICU.
        QTest::newRow("exact letter case") << "ky" << true;
    }
    void departmentByClient()
    {
        QFETCH(QString, client);
        QFETCH(bool, accepted);
        SharedDatabase t;
        addNurses(t.conn());
        t.conn().Execute(QStringLiteral("DELETE FROM STATION.tbNurseDepartmentAccess WHERE EmployeeID = 'N001' AND DepartmentCode = 'NIC'"));
        gClientName = client;
        // The code and the password are both trimmed before the check, and the returned person's
        // code comes back trimmed.
        const auto person = CheckUserDepartmentAccess(QStringLiteral(" N001 "), QStringLiteral("nicu "));
        QCOMPARE(person.has_value(), accepted);
        if (accepted)
            QCOMPARE(person->code, QStringLiteral("N001"));
    }

    void supervisorSignIn_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("supervisor");
        QTest::addColumn<QString>("name");
        // The logged-in nurse is N001; the earlier validated nurse's id stays whatever happens.
        QTest::newRow("supervisor accepted") << "S001" << "super" << "" << "S001" << "GARCIA, ELENA DIAZ";
        // the password was right: the name is the colleague's although no supervisor is returned
        QTest::newRow("colleague without right 29") << "N001" << "nicu" << "Sorry, you don't have supervisory rights."
                                                     << "" << "SANTOS, MARIA CRUZ";
        // A password that is right for another nurse is wrong for S001.
        QTest::newRow("wrong password") << "S001" << "nicu" << kWrongPassword << "" << "";
        // A refusal as an unknown code clears the validated name.
        QTest::newRow("injection as code") << kInjection << "super" << kUnauthorized << "" << "";
        // Closing with cmdOption_1 leaves the earlier name in place; only the supervisor id and
        // remarks, cleared on showing, stay empty.
        QTest::newRow("closed") << "" << "" << "" << "" << "EARLIER NAME";
    }
    void supervisorSignIn()
    {
        QFETCH(QString, code);
        QFETCH(QString, password);
        QFETCH(QString, message);
        QFETCH(QString, supervisor);
        QFETCH(QString, name);
        SharedDatabase t;
        addNurses(t.conn());
        stationGlobals();
        components::clsCurrentuser user;
        user.EmployeeCode = QStringLiteral("S001"); // a logged-in supervisor lends nothing to a colleague
        gCurrentUser = &user;
        gValidatedUserId = QStringLiteral("N009");
        gValidatedUserName = QStringLiteral("EARLIER NAME");
        // Earlier values in all four globals show which ones the supervisor sign-in clears on
        // showing, which it writes and which it leaves alone.
        gSupervisorId = QStringLiteral("S000");
        gValidationRemarks = QStringLiteral("earlier");
        MessageScript script;
        if (!message.isEmpty())
            script.ok(message);
        auto &s = frmSupervisorAccessCode::instance();
        whenShown(s, [&] {
            // Opening the window clears the supervisor id and the remarks at once, before any
            // attempt.
            QVERIFY(gSupervisorId.isEmpty() && gValidationRemarks.isEmpty());
            if (code.isEmpty()) {
                s.cmdOption_1->click();
                return;
            }
            typeIn(s.txtUserID, code);
            QTest::keyClick(s.txtUserID, Qt::Key_Return);
            typeIn(s.txtAccessCode, password);
            QTest::keyClick(s.txtAccessCode, Qt::Key_Return);
            QVERIFY(!s.isVisible());
        });
        QCOMPARE(SupervisorSignIn(), !supervisor.isEmpty());
        gCurrentUser = nullptr;
        script.verifyDone();
        QCOMPARE(gSupervisorId, supervisor);
        // An accepted supervisor gets the remark "Allowed "; every other outcome leaves it empty.
        QCOMPARE(gValidationRemarks, supervisor.isEmpty() ? QString() : QStringLiteral("Allowed "));
        QCOMPARE(gValidatedUserName, name);
        // The supervisor sign-in never touches the validated id.
        QCOMPARE(gValidatedUserId, QStringLiteral("N009"));
    }
};

NURSERY_TEST(UserValidationTest)

// A known user whose stored hash is empty or broken is refused after a full check against the
// decoy, as an unknown user is, so the refusal does not come back sooner.
class BrokenPasswordHashTest : public QObject {
    Q_OBJECT
private slots:
    void refusedAfterTheDecoyCheck_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("empty") << QVariant(QString());
        QTest::newRow("not a hash") << QVariant(QStringLiteral("5B9855FD3D"));
        // None of the stored values is a complete hash.
        QTest::newRow("argon2id prefix only") << QVariant(QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$"));
    }
    void refusedAfterTheDecoyCheck()
    {
        QFETCH(QVariant, stored);
        // ctest runs this class in a process of its own: nothing has made the decoy yet
        const bool fresh = !server::decoyPasswordHashReady();
        SharedDatabase t;
        addNurses(t.conn());
        stationGlobals();
        testsupport::TestDatabase::executeAsOwner(t.conn(), QStringLiteral("UPDATE STATION.tbNurseUsers SET PasswordHash = ? WHERE EmployeeID = 'N001'"), {stored});
        // A count of hash runs, read before and after, shows that each refusal did the full hash
        // work.
        const quint64 runs = server::passwordHashRuns();
        QVERIFY(!CheckUserDepartmentAccess(QStringLiteral("N001"), QStringLiteral("nicu")));
        // An empty password also goes through the full check rather than being refused early.
        QVERIFY(!CheckUserDepartmentAccess(QStringLiteral("N001"), QString()));
        QCOMPARE(server::passwordHashRuns() - runs, 2u); // each a full check
        // SQLite checks against the decoy here; PostgreSQL gives a made-up salt to hash with
        if (fresh && !testsupport::TestDatabase::onPostgres())
            QVERIFY(server::decoyPasswordHashReady());
        // Only N001's hash was broken; S001's sound hash still checks through the same path once
        // the decoy exists.
        QVERIFY(CheckUserDepartmentAccess(QStringLiteral("S001"), QStringLiteral("super"))); // a sound hash still signs in
    }
};

NURSERY_TEST(BrokenPasswordHashTest)
#include "UserValidationTest.moc"
