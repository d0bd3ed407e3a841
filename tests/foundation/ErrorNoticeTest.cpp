/*
 * Checks the error notice. It must lead with the system's plain words, append the database's text
 * after them, and end with the request to notify IT only for errors the workstation itself caused.
 * MessageScript answers each box and records its text. A lost server must produce one box per
 * action, and processEvents marks where an action ends.
 */
#include "foundation/ErrorNotice.h"
#include "platform/db/DbError.h"
#include "support/MessageScript.h"
#include "support/TestRegistry.h"

#include <QCoreApplication>
#include <QTest>

using testsupport::MessageScript;

class ErrorNoticeTest : public QObject {
    Q_OBJECT
private slots:
    // The notice says what failed in the system's words; the database's text only follows.
    void theNoticeLeadsWithTheSystemsWords_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("lead");
        QTest::addColumn<bool>("forIt");
        // Statement and ReadOnly carry only the server text and end with the IT line. For the
        // other errors, the database layer has already put the plain words at the start of the
        // description.
        QTest::newRow("refused statement") << int(db::DbError::Statement) << "The hospital database refused the request." << true;
        QTest::newRow("no right") << int(db::DbError::ReadOnly) << "The hospital database does not let this workstation" << true;
        QTest::newRow("lost server") << int(db::DbError::Unreachable) << "The hospital database cannot be reached." << false;
        QTest::newRow("another's save") << int(db::DbError::Busy) << "Another workstation is saving" << false;
        QTest::newRow("gave way") << int(db::DbError::Conflict) << "Other workstations were saving" << false;
        QTest::newRow("key taken") << int(db::DbError::Duplicate) << "Another workstation saved the same record" << false;
        QTest::newRow("figure too large") << int(db::DbError::Overflow) << "A figure is larger than the hospital database can keep"
                                          << false;
    }
    void theNoticeLeadsWithTheSystemsWords()
    {
        QFETCH(int, number);
        QFETCH(QString, lead);
        QFETCH(bool, forIt);
        // the layer writes the plain words of the last ones into the description itself
        const QString server = QStringLiteral("value too long for type character varying(8000)");
        // For those other errors, the lead, a marker and a blank line come before the server text,
        // as the database layer writes it.
        const QString description = forIt ? server : lead + QStringLiteral(" (plain words)\r\n\r\n") + server;
        MessageScript script;
        script.ok();
        ShowErrorNotice(db::DbError(number, description));
        script.verifyDone();
        const QString text = script.last().text;
        // The text is passed as the failure message, so a wrong lead shows what was actually
        // shown.
        QVERIFY2(text.startsWith(lead), qPrintable(text));
        QVERIFY(text.contains(server));
        // The IT line appears exactly in the rows marked forIt.
        QCOMPARE(text.endsWith(QLatin1String("Please notify your IT department.")), forIt);
        // Ends the action, so the once-per-action memory of a lost server does not carry into the
        // next row.
        QCoreApplication::processEvents();
    }

    // Every step of an action meets a lost server: the nurse is told once, and again on
    // her next action.
    void aLostServerIsToldOncePerAction()
    {
        // The same Unreachable error is reported three times within one action.
        const db::DbError lost(db::DbError::Unreachable, QStringLiteral("The hospital database cannot be reached."));
        MessageScript script;
        script.ok(QStringLiteral("cannot be reached"));
        ShowErrorNotice(lost);
        ShowErrorNotice(lost);
        ShowErrorNotice(lost);
        // Only the first of the three reports opened a box; the other two were silent.
        QCOMPARE(script.boxes().size(), 1);
        QCoreApplication::processEvents(); // the action ends
        script.ok(QStringLiteral("cannot be reached"));
        ShowErrorNotice(lost);
        script.verifyDone();
        // After the action ended, the same error opened a second box.
        QCOMPARE(script.boxes().size(), 2);
        QCoreApplication::processEvents();
    }
};

NURSERY_TEST(ErrorNoticeTest)
#include "ErrorNoticeTest.moc"
