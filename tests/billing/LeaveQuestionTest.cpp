/*
 * Checks the question AskToLeave puts and what Enter does with it. With no typed lines the
 * question goes out as given and Enter leaves. With typed lines, a sentence naming the count, the
 * patient and the total is added, and Enter keeps the window open. Each data row passes a count
 * and a total string and answers the box with Enter through MessageScript. It then compares the
 * last box's text and title and the returned choice.
 */
#include "billing/TypedLines.h"
#include "support/MessageScript.h"
#include "support/TestRegistry.h"

#include <QTest>

using testsupport::MessageScript;

// Leaving a billing window that holds typed lines: the question says what would be lost, and
// Enter keeps it.
class LeaveQuestionTest : public QObject {
    Q_OBJECT
private slots:
    void namesWhatWouldBeLost_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<bool>("leavesOnEnter");
        const QString question = QStringLiteral("Are you sure you want to leave Post Charges?");
        // A count of 0 leaves the question unchanged. A count of 1 says "line" rather than
        // "lines", and totals read from plain text are shown grouped with two decimals, as 1050.5
        // becomes 1,050.50.
        QTest::newRow("nothing typed: the question as it stands") << 0 << "0" << question << true;
        QTest::newRow("one line") << 1 << "2500"
                                  << question + QStringLiteral("\n\nThe 1 line typed for DELOS SANTOS, TWIN A (126003), total "
                                                               "2,500.00, will not be posted.")
                                  << false;
        QTest::newRow("lines") << 3 << "1050.5"
                               << question + QStringLiteral("\n\nThe 3 lines typed for DELOS SANTOS, TWIN A (126003), total "
                                                            "1,050.50, will not be posted.")
                               << false;
    }
    void namesWhatWouldBeLost()
    {
        QFETCH(int, count);
        QFETCH(QString, total);
        QFETCH(QString, asked);
        QFETCH(bool, leavesOnEnter);
        MessageScript script;
        // Enter is queued before the call, so the returned choice is whatever the box takes Enter
        // to mean.
        script.enter();
        const bool left = AskToLeave(QStringLiteral("Are you sure you want to leave Post Charges?"),
                                     QStringLiteral("DELOS SANTOS, TWIN A (126003)"), {count, db::Money::parse(total)});
        QCOMPARE(script.last().text, asked);
        QCOMPARE(script.last().title, QStringLiteral("Confirmation"));
        QCOMPARE(left, leavesOnEnter);
    }
};

NURSERY_TEST(LeaveQuestionTest)
#include "LeaveQuestionTest.moc"
