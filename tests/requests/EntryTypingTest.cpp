// Typing into the request entry grids as the nurse does: keys into the editor, then Enter.
#include "ExamEntryFixture.h"
#include "SupplyFixture.h"
#include "requests/pharmacy/frmPHEntrywithDosage.h"
#include "support/MessageScript.h"
#include "support/TestRegistry.h"

using testsupport::MessageScript;

namespace {

// Each text typed with key clicks into the editor, then Enter; "" is Enter alone.
template <class Driver>
void typeEach(Driver &w, const QStringList &texts)
{
    for (const QString &text : texts) {
        if (!text.isEmpty())
            QTest::keyClicks(&w.editor(), text);
        QTest::keyClick(&w.editor(), Qt::Key_Return);
    }
}

template <class Driver>
QString typed(Driver &w, const QStringList &texts, int col)
{
    // the editor gets the focus only in the active window, as on the nurse's screen
    if (!QTest::qWaitForWindowActive(w.w.get()))
        return QStringLiteral("the window never became active");
    typeEach(w, texts);
    return w.cell(1, col);
}

} // namespace

class EntryTypingTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { ui::unloadAll(); }

    // The editor shows the cell it enters with its text selected: what the nurse types
    // replaces the preset quantity or STAT instead of being added to it (or dropped where
    // the cell is full).
    void typingReplacesTheCellsText_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("cell");
        QTest::newRow("pharmacy: STAT y") << "pharmacy" << QStringList{"10002", "TID", "", "", "y"} << 9 << "Y";
        QTest::newRow("pharmacy: 4 over the dosage's 3") << "pharmacy" << QStringList{"10002", "TID", "4"} << 4 << "4";
        QTest::newRow("dosage window: STAT y") << "dosage" << QStringList{"10002", "TID", "NA", "", "", "y"} << 10 << "Y";
        QTest::newRow("central supply: 3 over the preset 1") << "supply" << QStringList{"20001", "3"} << 4 << "3";
        QTest::newRow("central supply: STAT y") << "supply" << QStringList{"20001", "", "", "y"} << 8 << "Y";
        QTest::newRow("exam: 3 over the preset 1") << "exam LB" << QStringList{"LB100", "3"} << 3 << "3";
        QTest::newRow("exam: STAT y") << "exam HS" << QStringList{"HS100", "y"} << 6 << "Y";
    }
    void typingReplacesTheCellsText()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, keys);
        QFETCH(int, col);
        QFETCH(QString, cell);
        MessageScript none; // "13" or "NY" would be refused with a box
        if (window == QLatin1String("pharmacy")) {
            pharmacytest::PharmacyDatabase db;
            pharmacytest::Window w;
            QCOMPARE(typed(w, keys, col), cell);
        } else if (window == QLatin1String("dosage")) {
            pharmacytest::PharmacyDatabase db;
            pharmacytest::Window w(std::make_unique<frmPHEntrywithDosage>());
            QCOMPARE(typed(w, keys, col), cell);
        } else if (window == QLatin1String("supply")) {
            pharmacytest::SupplyDatabase db;
            pharmacytest::SupplyWindow w;
            QCOMPARE(typed(w, keys, col), cell);
        } else {
            examentrytest::ExamEntryDatabase db;
            examentrytest::Window w(window.section(u' ', 1));
            examentrytest::answerRemarks();
            QCOMPARE(typed(w, keys, col), cell);
        }
    }
};

NURSERY_TEST(EntryTypingTest)
#include "EntryTypingTest.moc"
