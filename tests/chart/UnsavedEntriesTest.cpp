/*
 * Checks how settleUnsavedEntries settles pages that still hold typed text, using one scripted
 * message box per case. entries() turns each Page into an UnsavedEntry whose callbacks read and
 * write that Page through a raw pointer. The vector of pages must therefore outlive the returned
 * entries and must not grow while they are in use. settles() compares the returned flag and each
 * page's done text with the data row.
 */
#include "chart/tabs/UnsavedEntries.h"
#include "support/MessageScript.h"
#include "support/TestRegistry.h"

#include <QTest>

using testsupport::MessageScript;

// Two pages with something typed and one without: one question names the baby and the two;
// the answer saves both for her, drops both, or leaves all; a save that fails stops there.
class UnsavedEntriesTest : public QObject {
    Q_OBJECT

    struct Page {
        // Read by the entry's typed callback; a page with false is left out of the question, and
        // its done text stays empty in every row.
        bool typed;
        // When false, the save callback returns false and leaves done empty; the "a save fails"
        // row uses this on the third page.
        bool saves = true;
        QString done; // "saved", "dropped" or ""
    };
    // Page i takes words[i] as its label, so pages may hold no more than the three labels listed.
    static std::vector<UnsavedEntry> entries(std::vector<Page> &pages)
    {
        std::vector<UnsavedEntry> out;
        const char *words[] = {"the nurse's note", "the vital signs", "the patient profile"};
        for (size_t i = 0; i < pages.size(); ++i) {
            Page *p = &pages[i];
            out.push_back({QLatin1String(words[i]), [p] { return p->typed; },
                           [p] {
                               if (!p->saves)
                                   return false;
                               p->done = QStringLiteral("saved");
                               return true;
                           },
                           [p] { p->done = QStringLiteral("dropped"); }});
        }
        return out;
    }

private slots:
    void settles_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("secondSaves");
        QTest::addColumn<bool>("settled");
        QTest::addColumn<QStringList>("done");
        // Pages 0 and 2 hold typed text and are both saved; page 1 is never touched.
        QTest::newRow("yes") << int(ui::Answer::Yes) << true << true << QStringList{"saved", "", "saved"};
        QTest::newRow("no") << int(ui::Answer::No) << true << true << QStringList{"dropped", "", "dropped"};
        QTest::newRow("cancel") << int(ui::Answer::Cancel) << true << false << QStringList{"", "", ""};
        // The first typed page saves, the second refuses, so only index 0 reads "saved" and the
        // call returns false.
        QTest::newRow("a save fails") << int(ui::Answer::Yes) << false << false << QStringList{"saved", "", ""};
    }
    void settles()
    {
        QFETCH(int, answer);
        QFETCH(bool, secondSaves);
        QFETCH(bool, settled);
        QFETCH(QStringList, done);
        std::vector<Page> pages{{true}, {false}, {true, secondSaves}};
        MessageScript boxes;
        // The question names only the typed pages, in page order, separated by ", ".
        boxes.answer(ui::Answer(answer), QStringLiteral("Not saved for DELA CRUZ, BABY BOY (126001): the nurse's note, the patient profile.\n\n"
                                                        "Save them for DELA CRUZ, BABY BOY (126001) now? No drops them."));
        // The pages live until the end of the method, so the pointers held by the entries stay
        // valid for the call.
        QCOMPARE(settleUnsavedEntries(QStringLiteral("DELA CRUZ, BABY BOY (126001)"), entries(pages)), settled);
        boxes.verifyDone();
        QCOMPARE((QStringList{pages[0].done, pages[1].done, pages[2].done}), done);
    }

    void nothingTypedAsksNothing()
    {
        std::vector<Page> pages{{false}, {false}};
        // No page holds typed text and no box is scripted, yet the call must still report the
        // entries as settled.
        QVERIFY(settleUnsavedEntries(QStringLiteral("X (1)"), entries(pages)));
    }
};

NURSERY_TEST(UnsavedEntriesTest)
#include "UnsavedEntriesTest.moc"
