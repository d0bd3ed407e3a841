#include "foundation/reports/frmReportViewer.h"
#include "platform/ui/FlexGrid.h"
#include "roads/RoadTest.h"
#include "shell/frmSearch.h"
#include "shell/mdiOrMenu.h"
#include "support/TestRegistry.h"

#include <QAction>
#include <algorithm>
#include <functional>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

// The main menu's reports, each with the ward row it reads ("" none) and the dialog it asks:
// "range" (frmReport: the month before today up to today), "month" (frmReportDate: this
// month) or "" (nothing). "New Born Admission Requests" of the same menu is a window
// (OpenersRoad).
struct MenuReport {
    const char *item;
    const char *wardRow;
    const char *asks;
};
const MenuReport kReports[] = {
    {"mnuAudit", "", "range"},          {"mnuMonthly", "", "range"},
    {"mnuDiet", "", ""},                {"mnuCensus", "", "month"},
    {"mnuDischarge", "", ""},           {"mnuDetailed", "", "range"},
    {"mnuSummary", "", "range"},        {"mnuLedger", "126001", ""},
    {"mnuOccupancyReport", "", "month"},
};

// The items of `menu` and its submenus a nurse sees, by name.
QSet<QString> shownItems(const QMenu &menu)
{
    QSet<QString> names;
    for (QAction *a : menu.actions()) {
        if (!a->isVisible() || a->isSeparator())
            continue;
        if (a->menu())
            names += shownItems(*a->menu());
        else
            names.insert(a->objectName());
    }
    return names;
}

int pdfPages(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    return int(QString::fromLatin1(f.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))));
}

} // namespace

// The Reports menu of the main window as a nurse uses it: every report the demo hospital
// shows, run through its menu item (and the toolbar's drop-down) with its dialog answered,
// previewed in the work area and printed to a PDF file with at least one page.
class ReportsRoad : public roads::RoadTest {
    Q_OBJECT

private slots:
    // The table is the menu: a report shown in the demo settings and missing here fails.
    void theTableHoldsEveryShownReport()
    {
        // the patient's ledger is offered once a patient is picked
        QVERIFY(m_road->showWard(false));
        ui::FlexGrid &grid = *frmSearch::instance().MSHFlexList;
        roads::Road::clickCell(grid, roads::Road::findRow(grid, QStringLiteral("126001")), 1);
        auto *menu = m_road->main().findChild<QMenu *>(QStringLiteral("mnuReports"));
        QVERIFY(menu);
        QSet<QString> shown = shownItems(*menu);
        shown.remove(QStringLiteral("mnuNewBornRequests"));
        QSet<QString> listed;
        for (const MenuReport &r : kReports)
            listed.insert(QLatin1String(r.item));
        QCOMPARE(shown, listed);
    }

    void everyReportPrints_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(kReports)); ++i)
            QTest::newRow(kReports[i].item) << i;
    }
    void everyReportPrints()
    {
        QFETCH(int, index);
        const MenuReport &r = kReports[index];
        if (*r.wardRow) {
            QVERIFY(m_road->showWard(false));
            ui::FlexGrid &grid = *frmSearch::instance().MSHFlexList;
            const int row = roads::Road::findRow(grid, QLatin1String(r.wardRow));
            QVERIFY(row > 0);
            roads::Road::clickCell(grid, row, 1);
        }
        printsThrough(r, [&] { QVERIFY(m_road->menu(r.item)); });
    }

    // The toolbar's "View Reports" drop-down runs the menu's reports of the same names.
    void theToolbarDropDownPrintsToo()
    {
        QAction *button = m_road->main().toolbarButtons.value(QStringLiteral("Report"));
        QVERIFY(button && button->menu());
        const QList<QAction *> entries = button->menu()->actions();
        QCOMPARE(entries.size(), 5);
        for (QAction *entry : entries) {
            const MenuReport *r = std::find_if(std::begin(kReports), std::end(kReports),
                                               [entry](const MenuReport &m) { return entry->objectName() == QLatin1String(m.item); });
            QVERIFY2(r != std::end(kReports), qPrintable(entry->objectName()));
            printsThrough(*r, [entry] { entry->trigger(); });
            if (QTest::currentTestFailed())
                return;
        }
    }

private:
    // Runs `report` with `press`, answers its dialog, and prints the viewer it shows.
    void printsThrough(const MenuReport &r, const std::function<void()> &press)
    {
        if (QLatin1String(r.asks) == QLatin1String("range"))
            m_road->modals().expect("frmReport", [](QDialog &d) {
                auto *from = d.findChild<QDateEdit *>(QStringLiteral("dtpFrom"));
                QVERIFY(from);
                from->setFocus();
                QTest::keyClick(from, Qt::Key_Down); // its month: one month back
                QVERIFY(roads::Road::click(d, QStringLiteral("cmdOption_0")));
            });
        else if (QLatin1String(r.asks) == QLatin1String("month"))
            m_road->modals().expect("frmReportDate", [](QDialog &d) { QVERIFY(roads::Road::click(d, QStringLiteral("cmdOption_0"))); });
        QMdiArea &area = *m_road->main().mdiArea;
        const QList<QMdiSubWindow *> before = area.subWindowList();
        press();
        QCOMPARE(m_road->modals().pending(), 0);
        frmReportViewer *viewer = nullptr;
        QTRY_VERIFY([&] {
            for (QMdiSubWindow *sub : area.subWindowList())
                if (!before.contains(sub) && (viewer = qobject_cast<frmReportViewer *>(sub->widget())) && viewer->isVisible())
                    return true;
            return false;
        }());
        const QStringList printed = QDir(m_road->printDir()).entryList(QDir::Files);
        QVERIFY(roads::Road::click(*viewer, QStringLiteral("btnPrint")));
        QStringList now = QDir(m_road->printDir()).entryList(QDir::Files);
        for (const QString &f : printed)
            now.removeOne(f);
        QCOMPARE(now.size(), 1);
        QVERIFY(now.first().endsWith(QLatin1String(".pdf")));
        QVERIFY2(pdfPages(QDir(m_road->printDir()).filePath(now.first())) >= 1, qPrintable(now.first()));
        qobject_cast<QMdiSubWindow *>(viewer->parentWidget())->close();
    }
};

NURSERY_TEST(ReportsRoad)
#include "ReportsRoad.moc"
