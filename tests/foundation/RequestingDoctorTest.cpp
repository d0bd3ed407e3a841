/*
 * Drives the requesting-doctor dialog, reached through its shared instance, against the
 * exam-dialog fixture database, and checks the globals it writes when OK is clicked. Every
 * expected message box is scripted in order before the dialog opens. openDialog runs each test's
 * checks once the dialog is visible, while exec is still blocked. cleanup unloads all forms, so
 * the next test's first touch loads the dialog again. The tests cover the attending doctor
 * proposed on load, a doctor with code 0 taken by name, unknown codes refused by each route, typed
 * codes upper-cased, and a look-up that cannot run.
 */
#include "foundation/exams/frmRequestingDoctor.h"
#include "ExamDialogsFixture.h"
#include "support/MessageScript.h"
#include "support/Modal.h"
#include "support/TestRegistry.h"

#include <QLineEdit>
#include <QPushButton>

using testsupport::ExamDialogsDatabase;
using testsupport::MessageScript;
using testsupport::whenShown;

namespace {

const QString kProvide = QStringLiteral("Please provide requesting doctor.");
const QString kEnterName = QStringLiteral("Please Enter the Name of the requesting Doctor.");
// The wording depends on the route: kNotExist comes from Enter or from leaving the code box, and
// kDoesNotExist from the search button, as the rows of unknownCodeIsRefused show.
const QString kNotExist = QStringLiteral("Doctor code not exist.");
const QString kDoesNotExist = QStringLiteral("Doctor code does not exist.");

// Loads the dialog (its load runs now, as a caller's first touch does), shows it and runs
// `act` in it; answers whether it closed by OK.
bool openDialog(std::function<void(frmRequestingDoctor &)> act)
{
    // Tests set globals such as gAttendingDoctorCode before calling openDialog, because this first
    // touch is when the load reads them.
    frmRequestingDoctor &d = frmRequestingDoctor::instance();
    // act runs inside the modal loop, so its QCOMPARE failures happen while exec is blocked; exec
    // returns only once the dialog closes.
    whenShown(d, [&d, act] { act(d); });
    return d.exec() == QDialog::Accepted;
}

// txtRequestingDoctor is a control array with the code at index 1 and the name at index 0.
QLineEdit *codeBox(frmRequestingDoctor &d) { return d.txtRequestingDoctor[1]; }
QLineEdit *nameBox(frmRequestingDoctor &d) { return d.txtRequestingDoctor[0]; }

} // namespace

class RequestingDoctorTest : public QObject {
    Q_OBJECT
private slots:
    // Without this, the next test would reuse the loaded instance, and its load-time behaviour and
    // global clearing would not be exercised.
    void cleanup() { ui::unloadAll(); }

    // known: the load finds the code, fills the name and OK accepts. unknown: the load reports
    // kNotExist, the name stays empty and OK is refused. none: there is nothing to look up, so
    // there is no load message, but OK is still refused.
    void proposesTheAttendingDoctor_data()
    {
        QTest::addColumn<QString>("attending");
        QTest::addColumn<QString>("loadMessage");
        QTest::addColumn<QString>("shownName");
        QTest::addColumn<bool>("okAccepts");
        QTest::newRow("known") << "D001" << "" << "MACARAEG, LORNA" << true;
        QTest::newRow("unknown") << "D999" << kNotExist << "" << false;
        QTest::newRow("none") << "" << "" << "" << false;
    }
    void proposesTheAttendingDoctor()
    {
        QFETCH(QString, attending);
        QFETCH(QString, loadMessage);
        QFETCH(QString, shownName);
        QFETCH(bool, okAccepts);
        ExamDialogsDatabase db;
        gAttendingDoctorCode = attending;
        // A previous save's answer is gone as soon as the dialog loads.
        gRequestingDoctorCode = QStringLiteral("OLD");
        gRequestingDoctorName = QStringLiteral("OLD");
        // Boxes are scripted in the order they appear: the load's message first, then the kProvide
        // refusal from OK.
        MessageScript script;
        if (!loadMessage.isEmpty())
            script.ok(loadMessage);
        if (!okAccepts)
            script.ok(kProvide);
        const bool accepted = openDialog([&](frmRequestingDoctor &d) {
            QCOMPARE(codeBox(d)->text(), attending);
            QCOMPARE(nameBox(d)->text(), shownName);
            // cmdOption acts as OK; a refused OK shows kProvide and leaves the dialog visible,
            // which the next check relies on.
            d.cmdOption->click();
            QCOMPARE(d.isVisible(), !okAccepts);
        });
        script.verifyDone();
        QCOMPARE(accepted, okAccepts);
        // A refused OK leaves the code empty rather than OLD, which shows the load cleared it; the
        // name always equals what the box showed, empty in the refused rows.
        QCOMPARE(gRequestingDoctorCode, okAccepts ? attending : QString());
        QCOMPARE(gRequestingDoctorName, shownName);
        if (!okAccepts)
            QCOMPARE(script.boxes().last().icon, ui::Icon::Information);
    }

    // Code 0 needs a typed name: Enter enables the name box and moves focus there, and leaving it
    // empty is refused. Two kEnterName boxes are expected, the first a Warning. The name is then
    // saved upper-cased with code "0".
    void doctorWithoutCodeIsTakenByName()
    {
        ExamDialogsDatabase db;
        MessageScript script;
        script.ok(kEnterName).ok(kEnterName);
        const bool accepted = openDialog([&](frmRequestingDoctor &d) {
            QTest::keyClicks(codeBox(d), QStringLiteral("0"));
            QTest::keyClick(codeBox(d), Qt::Key_Return);
            QVERIFY(nameBox(d)->isEnabled());
            // QTRY_VERIFY polls because the focus move is delivered through the event loop, not
            // inside keyClick.
            QTRY_VERIFY(nameBox(d)->hasFocus());
            QTest::keyClick(nameBox(d), Qt::Key_Tab); // leaving it empty is refused
            QTRY_VERIFY(nameBox(d)->hasFocus());
            QTest::keyClicks(nameBox(d), QStringLiteral("o'brien, ana"));
            QTest::keyClick(nameBox(d), Qt::Key_Return); // Enter moves on, the check passes
            // Lets the queued focus change run before checking that the name box lost focus.
            QCoreApplication::processEvents();
            QVERIFY(!nameBox(d)->hasFocus());
            d.cmdOption->click();
        });
        script.verifyDone();
        QCOMPARE(script.boxes().first().icon, ui::Icon::Warning);
        QVERIFY(accepted);
        QCOMPARE(gRequestingDoctorCode, QStringLiteral("0"));
        // Letters are upper-cased and the apostrophe is kept as typed.
        QCOMPARE(gRequestingDoctorName, QStringLiteral("O'BRIEN, ANA"));
    }

    void unknownCodeIsRefused_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("message");
        QTest::newRow("Enter") << "enter" << kNotExist;
        QTest::newRow("leaving the box") << "tab" << kNotExist;
        QTest::newRow("search button") << "button" << kDoesNotExist;
    }
    void unknownCodeIsRefused()
    {
        QFETCH(QString, how);
        QFETCH(QString, message);
        ExamDialogsDatabase db;
        MessageScript script;
        script.ok(message);
        openDialog([&](frmRequestingDoctor &d) {
            codeBox(d)->setFocus();
            QTest::keyClicks(codeBox(d), QStringLiteral("zz9"));
            // Text is upper-cased as it is typed, so the look-up that follows sees "ZZ9".
            QCOMPARE(codeBox(d)->text(), QStringLiteral("ZZ9"));
            if (how == u"enter")
                QTest::keyClick(codeBox(d), Qt::Key_Return);
            else if (how == u"tab")
                QTest::keyClick(codeBox(d), Qt::Key_Tab);
            else
                d.cmdReqDoc->click();
            // verifyDone is checked inside act, so the single Information box must already have
            // come and gone before the dialog's state is inspected.
            script.verifyDone();
            QCOMPARE(script.last().icon, ui::Icon::Information);
            // Only leaving by Tab pulls focus back to the code box; in every route the refused
            // code stays and the name box stays empty.
            if (how == u"tab")
                QTRY_VERIFY(codeBox(d)->hasFocus());
            QCOMPARE(codeBox(d)->text(), QStringLiteral("ZZ9"));
            QVERIFY(nameBox(d)->text().isEmpty());
        });
        // The dialog is never accepted, so no code is saved.
        QVERIFY(gRequestingDoctorCode.isEmpty());
    }

    void typedCodeIsLookedUpInCapitals()
    {
        ExamDialogsDatabase db;
        MessageScript script;
        const bool accepted = openDialog([&](frmRequestingDoctor &d) {
            QTest::keyClicks(codeBox(d), QStringLiteral("d002"));
            QCOMPARE(codeBox(d)->text(), QStringLiteral("D002"));
            QTest::keyClick(codeBox(d), Qt::Key_Return);
            QCOMPARE(nameBox(d)->text(), QStringLiteral("MANALO, JOSE"));
            // A code found in the table disables the name box, so the name can only come from the
            // record.
            QVERIFY(!nameBox(d)->isEnabled());
            // The search button fills both boxes from the one record, a pick among several too.
            codeBox(d)->setText(QStringLiteral("MA"));
            testsupport::pickDoctorRow(1);
            d.cmdReqDoc->click();
            QCOMPARE(codeBox(d)->text(), QStringLiteral("D001"));
            QCOMPARE(nameBox(d)->text(), QStringLiteral("MACARAEG, LORNA"));
            d.cmdOption->click();
        });
        QVERIFY(accepted);
        QCOMPARE(gRequestingDoctorCode, QStringLiteral("D001"));
        QCOMPARE(gRequestingDoctorName, QStringLiteral("MACARAEG, LORNA"));
    }

    void failingLookUpKeepsTheDialogOpen()
    {
        ExamDialogsDatabase db;
        // With no code-search object, every attempt to look up fails with the IT notice. Two are
        // scripted, the first carrying the full text checked below, and the dialog is expected to
        // stay open.
        gCodeSearch = nullptr;
        gAttendingDoctorCode = QStringLiteral("D001");
        MessageScript script;
        script.ok(QStringLiteral("Please notify your IT department.")).ok(QStringLiteral("Please notify your IT department."));
        openDialog([&](frmRequestingDoctor &d) {
            d.cmdReqDoc->click();
            QVERIFY(d.isVisible());
        });
        script.verifyDone();
        QCOMPARE(script.boxes().first().text, QStringLiteral("The code search is not available.\n\nPlease notify your IT department."));
    }
};

NURSERY_TEST(RequestingDoctorTest)
#include "RequestingDoctorTest.moc"
