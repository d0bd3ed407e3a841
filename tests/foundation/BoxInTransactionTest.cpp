/*
 * Checks that a message box shown while a transaction is open is treated as a fault. Under the
 * test handler it fails the running test. Under the real box, as in the program, the box is still
 * shown and answered, and the fault is written to the diagnostic log.
 */
#include "platform/ui/MessageBox.h"
#include "support/MessageScript.h"
#include "support/Modal.h"
#include "support/SharedDatabase.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using testsupport::MessageScript;
using testsupport::SharedDatabase;

// No box may wait for the nurse while a save holds the database's locks.
class BoxInTransactionTest : public QObject {
    Q_OBJECT
private slots:
    void boxInsideTransactionFailsTheTest()
    {
        SharedDatabase t;
        MessageScript script;
        // Two scripted answers: one for the box inside the save, one for the box after it.
        script.ok(QStringLiteral("Saved.")).ok(QStringLiteral("Saved."));
        {
            db::Transaction tx(t.conn());
            // The failure raised by the box inside the save is expected; Continue lets the test go
            // on to the allowed box.
            QEXPECT_FAIL("", "a box shown inside an open transaction fails the running test", Continue);
            ui::MsgBox(QStringLiteral("Saved."));
        }
        ui::MsgBox(QStringLiteral("Saved.")); // after the transaction: allowed
        script.verifyDone();
    }

    void programShowsTheBoxAndLogsTheFault()
    {
        QTemporaryDir dir;
        const QString log = dir.filePath(QStringLiteral("diagnostic.log"));
        // Sends the diagnostic log into the temporary directory so the test can read what was
        // written.
        qputenv("NURSERY_DIAGNOSTIC_LOG", log.toUtf8());
        SharedDatabase t;
        ui::setMessageHandler({}); // the real box, as in the program
        bool shown = false;
        // Clicks Yes on the real modal box once it shows.
        testsupport::whenShown([&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            shown = box && box->text() == QLatin1String("Save the assessment?");
            if (box)
                box->button(QMessageBox::Yes)->click();
        });
        ui::Answer answer;
        {
            db::Transaction tx(t.conn());
            answer = ui::MsgBox(QStringLiteral("Save the assessment?"), ui::Buttons::YesNo, ui::Icon::Question);
        }
        // Puts back the test's box handler and clears the log setting before any check.
        testsupport::installUnexpectedBoxHandler();
        qunsetenv("NURSERY_DIAGNOSTIC_LOG");
        QVERIFY(shown);
        QCOMPARE(answer, ui::Answer::Yes);
        QFile f(log);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        // The log line must name the open transaction and the box's text.
        QVERIFY2(text.contains(QLatin1String("transaction")) && text.contains(QLatin1String("Save the assessment?")), qPrintable(text));
    }
};

NURSERY_TEST(BoxInTransactionTest)
#include "BoxInTransactionTest.moc"
