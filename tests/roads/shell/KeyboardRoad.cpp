#include "billing/charges/entry/frmCharge.h"
#include "chart/ChartActions.h"
#include "chart/frmFinal.h"
#include "chart/orders/SendRequestsTab.h"
#include "foundation/exams/frmRemarks.h"
#include "platform/ui/TickList.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/PageMnemonics.h"
#include "roads/RoadTest.h"
#include "support/TestRegistry.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QTextEdit>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

// The captions of `form` that underline a letter another shown caption underlines too.
QStringList clashingLetters(const QWidget &form)
{
    QHash<QChar, QStringList> owners;
    for (const QAbstractButton *b : form.findChildren<QAbstractButton *>())
        if (b->isVisible() && !ui::mnemonicOf(b->text()).isNull())
            owners[ui::mnemonicOf(b->text())] << b->text();
    for (const QTabBar *bar : form.findChildren<QTabBar *>())
        for (int i = 0; bar->isVisible() && i < bar->count(); ++i)
            if (bar->isTabVisible(i) && !ui::mnemonicOf(bar->tabText(i)).isNull())
                owners[ui::mnemonicOf(bar->tabText(i))] << bar->tabText(i);
    QStringList clashes;
    for (auto it = owners.cbegin(); it != owners.cend(); ++it)
        if (it->size() > 1)
            clashes << it->join(QStringLiteral(" / "));
    return clashes;
}

} // namespace

// The nurse's hands on the keyboard alone: a window opens with the focus where her first key
// belongs, Tab leaves a grid for the next control, and an underlined letter does what its
// caption says on the page shown.
class KeyboardRoad : public roads::RoadTest {
    Q_OBJECT

private slots:
    // Post Charges opened with Space on the chart's button: the first keys fill the grid's
    // first cell; Tab leaves the grid for a control shown, Shift+Tab comes back to the cell.
    void postChargesTakesTheFirstKey()
    {
        frmFinal *chart = m_road->openChart(QStringLiteral("126001"));
        QVERIFY(chart);
        QPushButton *button = chart->actions->cmdNextPatient[5];
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
        QTRY_VERIFY(frmCharge::isLoaded() && frmCharge::instance().isVisible());
        frmCharge &f = frmCharge::instance();
        QTRY_COMPARE(f.focusWidget(), f.txtEntry);
        QTest::keyClicks(f.focusWidget(), QStringLiteral("CS"));
        QTest::keyClick(f.focusWidget(), Qt::Key_Return);
        QCOMPARE(f.mshflexEntry->TextMatrix(1, 1).trimmed(), QStringLiteral("CS"));

        QTest::keyClick(f.focusWidget(), Qt::Key_Tab);
        QWidget *next = f.focusWidget();
        QVERIFY(next && next != f.txtEntry && next->isVisible());
        QVERIFY2(!f.mshflexEntry->isAncestorOf(next), qPrintable(next->objectName()));
        QTest::keyClick(next, Qt::Key_Backtab);
        QTRY_COMPARE(f.focusWidget(), f.txtEntry);

        m_road->boxes().yes(QStringLiteral("Are you sure you want to leave Post Charges?"));
        QTest::keyClick(f.txtEntry, Qt::Key_C, Qt::AltModifier);
        QTRY_VERIFY(!frmCharge::isLoaded());
    }

    // On Vital Signs Alt+S is its Save, which checks the empty entries, and the page stays;
    // no page of the chart underlines one letter twice.
    void altLetterDoesWhatThePageShows()
    {
        frmFinal *chart = m_road->openChart(QStringLiteral("126001"));
        QVERIFY(chart);
        QTRY_VERIFY(chart->tabSSTab1->isEnabled());
        QVERIFY(roads::Road::choosePage(*chart, 3));
        m_road->boxes().ok(QStringLiteral("Please select Monitoring Protocol"));
        QTest::keyClick(chart, Qt::Key_S, Qt::AltModifier);
        QTRY_COMPARE(m_road->boxes().pending(), 0);
        QCOMPARE(chart->tabSSTab1->currentIndex(), 3);

        for (int page = 0; page < chart->tabSSTab1->count(); ++page) {
            if (!chart->tabSSTab1->isTabEnabled(page) || !roads::Road::choosePage(*chart, page))
                continue;
            const QStringList clashes = clashingLetters(*chart);
            QVERIFY2(clashes.isEmpty(), qPrintable(QStringLiteral("page %1: ").arg(page) + clashes.join(QStringLiteral("; "))));
        }
    }

    // An x-ray exam ticked with Space: its remarks take what the nurse types at once, spaces
    // too, and "Use Portable Machine" stays as it was; Space on the line again unticks it.
    void remarksTakeTheFirstKey()
    {
        frmFinal *chart = m_road->openChart(QStringLiteral("126001"));
        QVERIFY(chart);
        ui::TickList &list = *chart->sendRequests->lstListXray;
        int line = 0;
        while (line < list.count() && !list.itemText(line).startsWith(QLatin1String("Chest pa lateral")))
            ++line;
        QVERIFY(line < list.count());
        list.setFocus();
        QTest::keyClick(&list, Qt::Key_Home);
        for (int i = 0; i < line; ++i)
            QTest::keyClick(&list, Qt::Key_Down);
        QString typed;
        bool portable = true;
        m_road->modals().expect("frmRemarks", [&](QDialog &d) {
            auto &remarks = static_cast<frmRemarks &>(d);
            QTRY_COMPARE(d.focusWidget(), remarks.txtRemarks);
            QTest::keyClicks(d.focusWidget(), QStringLiteral("portable please"));
            typed = remarks.txtRemarks->toPlainText();
            portable = remarks.chkPortable->isChecked();
            remarks.Command1->setFocus();
            QTest::keyClick(remarks.Command1, Qt::Key_Space);
        });
        QTest::keyClick(&list, Qt::Key_Space);
        QTRY_COMPARE(m_road->modals().pending(), 0);
        QCOMPARE(typed, QStringLiteral("PORTABLE PLEASE"));
        QVERIFY(!portable);
        QVERIFY(list.isTicked(line));
        QTest::keyClick(&list, Qt::Key_Space);
        QVERIFY(!list.isTicked(line));
    }
};

NURSERY_TEST(KeyboardRoad)
#include "KeyboardRoad.moc"
