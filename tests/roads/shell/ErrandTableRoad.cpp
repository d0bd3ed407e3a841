/*
 * Parses the README's errand table at run time and checks each row against the running program.
 * Rows that send a newcomer to the chart must show the quoted tab or button there. Menu-bar rows
 * must show the quoted menu items. Toolbar rows must show a noticed button whose click opens the
 * discharge desk with the baby listed. Every road a row names must appear in a NURSERY_TEST
 * registration somewhere under tests/roads. Captions are compared with mnemonic ampersands
 * removed, and only visible, enabled controls count.
 */
#include "chart/frmFinal.h"
#include "discharge/desk/frmDischargeComm.h"
#include "platform/ui/FlexGrid.h"
#include "roads/RoadTest.h"
#include "shell/mdiOrMenu.h"
#include "shell/NoticePolls.h"
#include "support/TestRegistry.h"

#include <QAbstractButton>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

namespace {

// One table row: `captions` are the quoted captions of the where cell, and `roads` are the
// backticked names of the road cell.
struct Errand {
    QString errand, baby, name, where;
    QStringList captions, roads;
};

// Drops each '&' not followed by another, so "&Back to Patient List" reads "Back to Patient List"
// and "A && B" reads "A & B".
QString withoutMnemonic(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("&(?!&)"))).trimmed();
}

// The rows of the README's errand table, as a newcomer reads them.
QList<Errand> readmeErrands()
{
    QFile f(QStringLiteral(NURSERY_SOURCE_DIR "/README.md"));
    // An unreadable README gives no rows, which the data function then fails on.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QList<Errand> errands;
    bool inTable = false;
    for (const QString &line : QString::fromUtf8(f.readAll()).split(u'\n')) {
        // Lines before this header are ignored, so only the table that starts with it is read.
        if (line.startsWith(QLatin1String("| errand | baby | where | road |"))) {
            inTable = true;
            continue;
        }
        if (!inTable || line.startsWith(QLatin1String("|---")))
            continue;
        // The first line after the table that does not start with '|' ends it.
        if (!line.startsWith(u'|'))
            break;
        // Removes the outer pipes and splits on " | ". A row whose cells themselves hold " | "
        // gives more than four cells and is skipped.
        const QStringList cells = line.mid(1, line.size() - 2).split(QStringLiteral(" | "));
        if (cells.size() != 4)
            continue;
        Errand e{cells[0].trimmed(), {}, {}, cells[2].trimmed(), {}, {}};
        // Six digits, an optional capital letter, then an optional upper-case name. "126001 DELA
        // CRUZ" gives baby "126001" and name "DELA CRUZ".
        const auto baby = QRegularExpression(QStringLiteral("(\\d{6}[A-Z]?)(?:\\s+([A-Z][A-Z' -]*[A-Z]))?")).match(cells[1]);
        e.baby = baby.captured(1);
        e.name = baby.captured(2);
        // the where's captions quoted; a bracketed aside is what the row does not use
        QString where = e.where;
        where.remove(QRegularExpression(QStringLiteral("\\(.*\\)")));
        for (const auto &m : QRegularExpression(QStringLiteral("\"([^\"]+)\"")).globalMatch(where))
            e.captions << m.captured(1);
        for (const auto &m : QRegularExpression(QStringLiteral("`([A-Za-z0-9]+)`")).globalMatch(cells[3]))
            e.roads << m.captured(1);
        errands << e;
    }
    return errands;
}

// Every road class registered under tests/roads.
QStringList roadClasses()
{
    QStringList found;
    QDirIterator it(QStringLiteral(NURSERY_SOURCE_DIR "/tests/roads"), {QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    // Multiline mode lets '^' match each line's start, so only registrations that begin a line are
    // found.
    const QRegularExpression registered(QStringLiteral("^NURSERY_TEST\\((\\w+)\\)"), QRegularExpression::MultilineOption);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly))
            for (const auto &m : registered.globalMatch(QString::fromUtf8(f.readAll())))
                found << m.captured(1);
    }
    return found;
}

QAbstractButton *buttonCaptioned(QWidget &within, const QString &caption)
{
    for (QAbstractButton *b : within.findChildren<QAbstractButton *>())
        if (withoutMnemonic(b->text()) == caption && b->isVisible() && b->isEnabled())
            return b;
    return nullptr;
}

// `page` is written only when a matching tab is found.
QTabWidget *tabsWith(QWidget &within, const QString &caption, int *page)
{
    for (QTabWidget *tabs : within.findChildren<QTabWidget *>())
        for (int i = 0; i < tabs->count(); ++i)
            if (withoutMnemonic(tabs->tabText(i)) == caption && tabs->isVisible() && tabs->isTabEnabled(i)) {
                *page = i;
                return tabs;
            }
    return nullptr;
}

QAction *menuItemCaptioned(QMenuBar &bar, const QString &caption)
{
    for (QAction *a : bar.findChildren<QAction *>())
        if (withoutMnemonic(a->text()) == caption && a->isVisible() && a->isEnabled())
            return a;
    return nullptr;
}

} // namespace

// The README's errand table, row by row, on the demo hospital it names: the baby is admitted
// under the name it gives, the window it sends a newcomer to is there for her with the caption
// it quotes, and the road it names exists. The toolbar's red Discharge button is clicked: the
// desk lists her.
class ErrandTableRoad : public roads::RoadTest {
    Q_OBJECT

    void walk(const Errand &e)
    {
        // Each row must give a baby, at least one caption and at least one road.
        QVERIFY2(!e.baby.isEmpty(), qPrintable(e.errand));
        QVERIFY2(!e.captions.isEmpty(), qPrintable(e.where));
        QVERIFY2(!e.roads.isEmpty(), qPrintable(e.errand));
        const QStringList known = roadClasses();
        for (const QString &road : e.roads)
            QVERIFY2(known.contains(road), qPrintable(road + QStringLiteral(" is not a road")));

        if (e.where.startsWith(QLatin1String("the chart's"))) {
            frmFinal *chart = m_road->openChart(e.baby, true);
            QVERIFY(chart);
            if (!e.name.isEmpty())
                QVERIFY2(chart->txtPatient->text().startsWith(e.name), qPrintable(chart->txtPatient->text()));
            for (const QString &caption : e.captions) {
                int page = -1;
                // A caption that names an enabled tab selects that tab. Otherwise it must be a
                // button on the chart.
                if (QTabWidget *tabs = tabsWith(*chart, caption, &page))
                    QVERIFY(roads::Road::chooseTab(*tabs, page));
                else
                    QVERIFY2(buttonCaptioned(*chart, caption), qPrintable(caption + QStringLiteral(" is not on the chart")));
            }
            return;
        }
        if (e.where.startsWith(QLatin1String("the menu bar's"))) {
            for (const QString &caption : e.captions)
                QVERIFY2(menuItemCaptioned(*m_road->main().menuBar(), caption), qPrintable(caption));
            return;
        }
        QVERIFY2(e.where.startsWith(QLatin1String("the toolbar's")), qPrintable(e.where));
        QToolButton *button = nullptr;
        NoticePolls &polls = *m_road->main().polls;
        // The notice polls run in the background, so this waits up to 60 s for a button with the
        // first caption whose notice is shown. If several match, the last one found is kept.
        QVERIFY(QTest::qWaitFor([&] {
            for (QToolButton *b : m_road->main().Toolbar1->findChildren<QToolButton *>())
                if (b->text() == e.captions.first() && polls.shown(b)->isVisible())
                    button = b;
            return button != nullptr;
        }, 60000));
        QVERIFY(!button->toolTip().isEmpty());
        bool listed = false;
        m_road->modals().expect("frmDischargeComm", [&](QDialog &d) {
            auto &desk = static_cast<frmDischargeComm &>(d);
            const int row = roads::Road::findRow(*desk.mshFlexDcrList, e.baby);
            listed = row > 0;
            // With a name given, the baby stays listed only if some column of her row starts with
            // it. Reaching the last column without a match clears `listed`. With no name, the row
            // being found is enough.
            for (int c = 0; listed && !e.name.isEmpty() && c < desk.mshFlexDcrList->Cols(); ++c)
                if (desk.mshFlexDcrList->TextMatrix(row, c).startsWith(e.name))
                    break;
                else if (c + 1 == desk.mshFlexDcrList->Cols())
                    listed = false;
            QTest::mouseClick(desk.imgLegend_1, Qt::LeftButton);
        });
        QVERIFY(m_road->notice(*button));
        QTRY_COMPARE(m_road->modals().pending(), 0);
        QVERIFY2(listed, qPrintable(e.baby + QStringLiteral(" is not on the discharge desk")));
    }

private slots:
    void everyToolbarButtonSaysWhatItDoes()
    {
        // Each toolbar tool button needs a tooltip, either on its action or on the button itself.
        for (QAction *a : m_road->main().Toolbar1->actions())
            if (QWidget *w = m_road->main().Toolbar1->widgetForAction(a); qobject_cast<QToolButton *>(w))
                QVERIFY2(!a->toolTip().isEmpty() || !w->toolTip().isEmpty(), qPrintable(a->objectName() + w->objectName()));
    }

    void eachRowOfTheTable_data()
    {
        QTest::addColumn<int>("index");
        const QList<Errand> errands = readmeErrands();
        // Fewer than eight rows fails the data stage, which also catches an unreadable README.
        QVERIFY(errands.size() >= 8);
        for (int i = 0; i < errands.size(); ++i)
            QTest::newRow(qPrintable(errands[i].errand)) << i;
    }
    void eachRowOfTheTable()
    {
        QFETCH(int, index);
        m_road->freshScripts();
        // The README is read again for each row, and the data function passes only the row's
        // index.
        walk(readmeErrands().at(index));
    }
};

NURSERY_TEST(ErrandTableRoad)
#include "ErrandTableRoad.moc"
