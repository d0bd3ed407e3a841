/*
 * Drives ui::MsgBox, ui::InputBox and ui::AskListing under the test scripts and checks that the
 * scripts answer, record and fail as window tests need. Each test creates its MessageScript before
 * the first box, queues answers on it in the order the boxes will come, and then reads back what
 * it recorded. The listing test clears the message handler instead, so the real dialog is shown
 * and a ModalScript presses keys in it. Where the script is meant to fail the test, QEXPECT_FAIL
 * turns that failure into an expected one.
 */
#include "platform/ui/MessageBox.h"
#include "support/MessageScript.h"
#include "support/ModalScript.h"
#include "support/TestRegistry.h"

#include <QDialog>
#include <QScopeGuard>
#include <QTest>

using testsupport::MessageScript;

// The script that every window test relies on: it must answer in order, record what was
// shown, and fail the test on a box nobody expected.
class MessageScriptTest : public QObject {
    Q_OBJECT
private slots:
    void answersInOrderAndRecords()
    {
        MessageScript script;
        // Four answers, used in turn: Yes for a box whose text contains "Save", "Late entry" typed
        // into the first input box, a cancelled second input box, and OK for the last box.
        script.yes(QStringLiteral("Save")).type(QStringLiteral("Late entry")).cancelInput().ok();
        // The text is given with "\r\n" and recorded with "\n" alone, as checked below; the last
        // argument, 2, is recorded as the default button.
        QCOMPARE(ui::MsgBox(QStringLiteral("Save changes?\r\nThey cannot be undone."), ui::Buttons::YesNo,
                            ui::Icon::Question, QStringLiteral("Confirmation"), 2),
                 ui::Answer::Yes);
        QCOMPARE(ui::InputBox(QStringLiteral("Reason:"), QStringLiteral("Revoke")), std::optional<QString>(QStringLiteral("Late entry")));
        QCOMPARE(ui::InputBox(QStringLiteral("Reason:")), std::nullopt);
        QCOMPARE(ui::MsgBox(QStringLiteral("Saved."), ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Notification. ")),
                 ui::Answer::OK);
        // All four queued answers have been used, so this passes; an answer still queued here
        // fails the test.
        script.verifyDone();

        // Input boxes are kept apart from message boxes: two of each were shown, and boxes() holds
        // only the message boxes.
        QCOMPARE(script.boxes().size(), 2);
        const ui::MessageRequest &first = script.boxes().first();
        QCOMPARE(first.text, QStringLiteral("Save changes?\nThey cannot be undone."));
        QCOMPARE(first.title, QStringLiteral("Confirmation"));
        QCOMPARE(first.buttons, ui::Buttons::YesNo);
        QCOMPARE(first.icon, ui::Icon::Question);
        QCOMPARE(first.defaultButton, 2);
        QCOMPARE(script.last().title, QStringLiteral("Notification. ")); // kept exactly
        QCOMPARE(script.inputs().size(), 2);
        QCOMPARE(script.inputs().first().title, QStringLiteral("Revoke"));
    }

    // The question that lists the lines, shown for real: a bare Y or N answers it as it answers
    // the other boxes, with the list or a button in front; Escape answers No.
    void listingQuestionAnswersBareKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("onList");
        QTest::addColumn<bool>("yes");
        QTest::newRow("Y") << int(Qt::Key_Y) << false << true;
        QTest::newRow("N") << int(Qt::Key_N) << false << false;
        QTest::newRow("Y with the list in front") << int(Qt::Key_Y) << true << true;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << false << false;
    }
    void listingQuestionAnswersBareKeys()
    {
        QFETCH(int, key);
        QFETCH(bool, onList);
        QFETCH(bool, yes);
        // The empty handler lets AskListing show its real dialog. The guard reinstalls the
        // unexpected-box handler even when a failed check returns early from the test.
        ui::setMessageHandler({});
        const auto restore = qScopeGuard([] { testsupport::installUnexpectedBoxHandler(); });
        bool pressed = false;
        testsupport::ModalScript modals;
        modals.expect("QDialog", [&](QDialog &box) {
            QCOMPARE(box.objectName(), QStringLiteral("ListingQuestion"));
            // With onList the key goes to the list of lines; otherwise it goes to whatever widget
            // holds focus when the dialog opens.
            QWidget *target = onList ? box.findChild<QWidget *>(QStringLiteral("lstLines")) : box.focusWidget();
            QVERIFY(target);
            QTest::keyClick(target, Qt::Key(key));
            pressed = true;
        });
        const bool answer = ui::AskListing(QStringLiteral("Save these 2 lines for DELA CRUZ, BABY (126001)?"),
                                           {QStringLiteral("NU02 450.00"), QStringLiteral("BLOODCOUNT 320.00")}, ui::Icon::Question,
                                           QStringLiteral("Save"), 2);
        modals.verifyDone();
        // Without this check, the N and Escape rows would also pass if the dialog closed before
        // the callback ever ran.
        QVERIFY(pressed);
        QCOMPARE(answer, yes);
    }

    void unexpectedBoxFailsTheTest()
    {
        MessageScript script;
        // The script's failure, raised inside the next MsgBox, is counted as expected, and
        // Continue lets the checks after it run.
        QEXPECT_FAIL("", "a box the script did not expect must fail the test", Continue);
        const ui::Answer a = ui::MsgBox(QStringLiteral("Surprise"), ui::Buttons::YesNo);
        // recorded, and answered the cautious way
        QCOMPARE(a, ui::Answer::No);
        // Even an unexpected box is recorded with its text.
        QCOMPARE(script.boxes().size(), 1);
        QCOMPARE(script.last().text, QStringLiteral("Surprise"));
    }

    void wrongTextFailsTheTest()
    {
        MessageScript script;
        script.ok(QStringLiteral("Saved"));
        // "Saved" is not contained in "Error While Saving", so the queued OK does not match this
        // box.
        QEXPECT_FAIL("", "the box does not contain the expected text", Continue);
        ui::MsgBox(QStringLiteral("Error While Saving"));
    }

    void boxThatNeverCameFailsTheTest()
    {
        MessageScript script;
        script.ok();
        QCOMPARE(script.pending(), 1);
        QEXPECT_FAIL("", "an expected box never appeared", Continue);
        script.verifyDone();
    }
};

NURSERY_TEST(MessageScriptTest)
#include "MessageScriptTest.moc"
