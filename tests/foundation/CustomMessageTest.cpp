/*
 * Shows the custom message twice. For each showing, a zero-delay timer queued beforehand runs
 * while ShowCustomMessage waits. It records the text, checks that a click on the text or the
 * picture sends focus to OK, and presses OK.
 */
#include "foundation/frmCustomMessage.h"
#include "support/TestRegistry.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

class CustomMessageTest : public QObject {
    Q_OBJECT
private slots:
    void eachShowingHasOnlyItsTextAndTheTextCannotTakeFocus()
    {
        QStringList seen;
        bool focusWentToOk = false;
        for (const QString &text : {QStringLiteral("Patient's final diagnosis must be entered before sending discharge order."),
                                    QStringLiteral("Professional fees must be entered before sending discharge order.")}) {
            // The timer is queued before the call, because ShowCustomMessage returns only after OK
            // is pressed; its check has to run while the box is up.
            QTimer::singleShot(0, [&] {
                frmCustomMessage &f = frmCustomMessage::instance();
                seen << f.txtMessage->toPlainText();
                QApplication::setActiveWindow(&f);
                f.txtMessage->setFocus(Qt::MouseFocusReason);
                // Focus is checked after both the text and the picture are clicked. The test
                // passes only if each click lands focus on Command1.
                const bool byFocus = f.focusWidget() == f.Command1;
                f.Picture1->setFocus(Qt::MouseFocusReason);
                focusWentToOk = byFocus && f.focusWidget() == f.Command1;
                QTest::keyClick(f.Command1, Qt::Key_Space);
            });
            ShowCustomMessage(text);
            QVERIFY(focusWentToOk);
        }
        // Each showing saw only its own text, not the earlier text with more appended.
        QCOMPARE(seen, (QStringList{QStringLiteral("Patient's final diagnosis must be entered before sending discharge order."),
                                    QStringLiteral("Professional fees must be entered before sending discharge order.")}));
        // Delivers deferred deletes before the check, so an unload that OK queued has taken
        // effect.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmCustomMessage::isLoaded()); // OK unloads it
    }
};

NURSERY_TEST(CustomMessageTest)
#include "CustomMessageTest.moc"
