/*
 * Checks the exit-time sweep over windows that hold unsaved work. Each Held joins the sweep's list
 * simply by being constructed as an UnsavedWork. When asked, it writes its name into a shared
 * list, so each row can check both the sweep's combined answer and which windows were asked, in
 * order. The rows show three things: windows are asked in the order they were made, the sweep goes
 * on past Dropped, and it stops at the first Kept, whose answer then wins. The second slot shows
 * that the list follows the windows' lifetimes alone.
 */
#include "foundation/UnsavedWork.h"
#include "support/TestRegistry.h"

#include <QStringList>
#include <QTest>
#include <memory>

namespace {

// A window holding something, answering as the nurse would; `asked` records who was asked.
class Held : public UnsavedWork {
public:
    Held(QString name, AtExit answer, QStringList &asked) : m_name(std::move(name)), m_answer(answer), m_asked(asked) {}
    AtExit settleAtExit() override
    {
        m_asked << m_name;
        return m_answer;
    }

private:
    QString m_name;
    AtExit m_answer;
    // The list is held by reference and must outlive every Held that writes to it; each slot
    // declares it before its windows.
    QStringList &m_asked;
};

using AtExit = UnsavedWork::AtExit;

} // namespace

// The program's way out asks every window holding unsaved work, none skipped.
class UnsavedWorkTest : public QObject {
    Q_OBJECT
private slots:
    void everyWindowAskedUntilOneKeeps_data()
    {
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<int>("askedCount");
        // Answers travel through the data table as ints because the rows are QList<int>; each is
        // cast back to AtExit when its window is built.
        const int nothing = int(AtExit::Nothing), dropped = int(AtExit::Dropped), kept = int(AtExit::Kept);
        QTest::newRow("none") << QList<int>{} << nothing << 0;
        QTest::newRow("nothing held") << QList<int>{nothing, nothing} << nothing << 2;
        QTest::newRow("one dropped, the next asked too") << QList<int>{dropped, nothing} << dropped << 2;
        QTest::newRow("a kept one stops the rest") << QList<int>{nothing, kept, dropped} << kept << 2;
        // A later Nothing does not undo an earlier Dropped, and Kept after Dropped still ends as
        // Kept.
        QTest::newRow("dropped then kept: stays") << QList<int>{dropped, kept} << kept << 2;
    }
    void everyWindowAskedUntilOneKeeps()
    {
        QFETCH(QList<int>, answers);
        QFETCH(int, outcome);
        QFETCH(int, askedCount);
        QStringList asked;
        std::vector<std::unique_ptr<Held>> windows;
        for (int i = 0; i < answers.size(); ++i)
            windows.push_back(std::make_unique<Held>(QString::number(i), AtExit(answers[i]), asked));
        // An askedCount of n means windows "0" to "n-1" were asked in that order; for example,
        // answers {Nothing, Kept, Dropped} give "0", "1" only, so the third window is never asked.
        QCOMPARE(int(settleUnsavedWorkAtExit()), outcome);
        QStringList inOrder;
        for (int i = 0; i < askedCount; ++i)
            inOrder << QString::number(i);
        QCOMPARE(asked, inOrder);
    }

    // A window closed leaves the list; one opened later joins it.
    void listFollowsTheWindowsOpen()
    {
        QStringList asked;
        auto first = std::make_unique<Held>(QStringLiteral("charges"), AtExit::Nothing, asked);
        {
            Held receivable(QStringLiteral("receivable"), AtExit::Nothing, asked);
            // Both the heap window and the stack one are listed while alive; leaving this scope
            // destroys the stack one and takes it off the list.
            QCOMPARE(windowsWithUnsavedWork().size(), size_t(2));
        }
        first.reset();
        QVERIFY(windowsWithUnsavedWork().empty());
        // With no window left, the sweep answers Nothing and asks no one, so the asked list stays
        // empty.
        QCOMPARE(settleUnsavedWorkAtExit(), AtExit::Nothing);
        QVERIFY(asked.isEmpty());
    }
};

NURSERY_TEST(UnsavedWorkTest)
#include "UnsavedWorkTest.moc"
