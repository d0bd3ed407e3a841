#include "chart/frmFinal.h"
#include "chart/reports/StationReports.h"
#include "foundation/reports/frmReportViewer.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/GridColumns.h"
#include "shell/MainMenuReports.h"
#include "platform/ui/FlexGrid.h"
#include "roads/RoadTest.h"
#include "shell/frmSearch.h"
#include "shell/mdiOrMenu.h"
#include "support/TestRegistry.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <algorithm>
#include <functional>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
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
            printsThrough(*r, [this, entry] { QVERIFY(m_road->toolbarMenu(QStringLiteral("Report"), entry)); });
            if (QTest::currentTestFailed())
                return;
        }
    }

    // The chart's station reports behind a dialog, and F11: each viewer comes in front with
    // its caption, and closing it gives the chart back.
    void chartViewersComeInFront_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("asks");
        QTest::newRow("7 discharge notice status") << "7" << "";
        QTest::newRow("8 income detailed") << "8" << "range";
        QTest::newRow("9 income summary") << "9" << "range";
        QTest::newRow("14 room transfers") << "14" << "range";
        QTest::newRow("F11 statement of account") << "F11" << "";
    }
    void chartViewersComeInFront()
    {
        QFETCH(QString, code);
        QFETCH(QString, asks);
        frmFinal *chart = m_road->openChart(QStringLiteral("126001"));
        QVERIFY(chart);
        QMdiSubWindow *from = m_road->main().mdiArea->activeSubWindow();
        QCOMPARE(from->widget(), chart);
        if (code == QLatin1String("F11")) {
            frmReportViewer *viewer = inFront(asks, QStringLiteral("Statement Of Accounts"),
                                              [chart] { QTest::keyClick(chart->txtPatient, Qt::Key_F11); });
            QVERIFY(viewer);
            closeReturnsTo(viewer, from);
            return;
        }
        QVERIFY(roads::Road::choosePage(*chart, 1));
        auto *grid = chart->findChild<ui::FlexGrid *>(QStringLiteral("mshflexReports"));
        QVERIFY(grid && grid->isEnabled());
        int row = -1;
        for (int r = 1; r < grid->Rows() && row < 0; ++r)
            if (StationReportsList::Columns().text(*grid, r, "ReportType").trimmed() == code)
                row = r;
        QVERIFY(row > 0);
        QString caption;
        for (const ReportCommand &c : StationReportCommands(chart->txtId->text()))
            if (c.item == code)
                caption = c.caption;
        frmReportViewer *viewer = inFront(asks, caption, [grid, row] { roads::Road::doubleClick(*grid, row, 3); });
        QVERIFY(viewer);
        closeReturnsTo(viewer, from);
    }

    // The reports behind two dialogs, which the client KY shows: each viewer in front once both
    // dialogs have closed.
    void viewersAfterTwoDialogsComeInFront_data()
    {
        QTest::addColumn<QString>("item");
        QTest::newRow("drug consumption") << "mnuDrugConsumption";
        QTest::newRow("inventory monitoring") << "mnuInventoryMonitoring";
    }
    void viewersAfterTwoDialogsComeInFront()
    {
        QFETCH(QString, item);
        startOn(QStringLiteral("client:KY"));
        QVERIFY(m_road->showWard(false));
        if (item == QLatin1String("mnuDrugConsumption"))
            m_road->modals().expect("components::frmDrugList", [](QDialog &d) {
                QVERIFY(roads::Road::type(d, QStringLiteral("txtSearch"), QStringLiteral("AMP")));
                QTest::keyClick(d.findChild<QWidget *>(QStringLiteral("txtSearch")), Qt::Key_Return);
                auto *items = d.findChild<ui::FlexGrid *>(QStringLiteral("grdItems"));
                QVERIFY(items && items->Rows() > 1);
                roads::Road::clickCell(*items, 1, 1);
                QVERIFY(!items->TextMatrix(1, 1).trimmed().isEmpty());
                QVERIFY(roads::Road::click(d, QStringLiteral("cmdOK")));
            });
        else
            m_road->modals().expect("frmLocation", [](QDialog &d) {
                auto *box = d.findChild<QWidget *>(QStringLiteral("cboLocation"));
                QVERIFY(box);
                box->setFocus();
                QTest::keyClick(box, Qt::Key_Down);
                QVERIFY(roads::Road::click(d, QStringLiteral("cmdCommand_1")));
            });
        const ReportCommand *command = MainMenuReportCommand(item);
        QVERIFY(command);
        QMdiSubWindow *from = m_road->main().mdiArea->activeSubWindow();
        frmReportViewer *viewer = inFront(QStringLiteral("range"), command->caption, [this, item] { QVERIFY(m_road->menu(qPrintable(item))); });
        QVERIFY(viewer);
        closeReturnsTo(viewer, from);
    }

    // What each report must say on the demo hospital, run through its menu item on baby 126001
    // picked in the ward list: texts it holds, texts it must not hold, and its page width in
    // millimetres (0: any). An item the demo's client hides is clicked on a hospital that
    // shows it (see startOn()).
    void reportsSayWhatTheyMust_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("asks");
        QTest::addColumn<QStringList>("holds");
        QTest::addColumn<QStringList>("lacks");
        QTest::addColumn<int>("widthMm");
        QTest::newRow("wristband whole") << "mnuPrintWristBand" << ""
                                         << QStringList{"126001", "DELA CRUZ, BABY BOY MENDOZA (H100001)", "MENDOZA DELA CRUZ"}
                                         << QStringList{} << 210;
        // the admission's posted lines with slip, quantity and amount (the stock card's pharmacy
        // and supply lines, returns negative), billing's credits apart, its pending requests
        QTest::newRow("ledger posted and pending") << "mnuLedger" << ""
                                                   << QStringList{"0990", "AMPICILLIN 250MG VIAL", "2.00", "90.00", "-45.00", "SYRINGE 10CC",
                                                                  "70.00", "BLOOD CULTURE", "850.00", "LUMBAR PUNCTURE", "PENDING", "POSTED",
                                                                  "CHARGES", "CREDITS", "-500.00", "-300.00"}
                                                   << QStringList{"WAITING", "-80.00"} << 0;
        QTest::newRow("income detailed amounts") << "mnuDetailed" << "range"
                                                 << QStringList{"Amount", "70.00", "BLOOD CULTURE", "850.00", "CHARGES", "CREDITS"}
                                                 << QStringList{} << 0;
        QTest::newRow("income summary amounts") << "mnuSummary" << "range" << QStringList{"Amount", "850.00", "CHARGES", "CREDITS"}
                                                << QStringList{} << 0;
        QTest::newRow("new-format detailed counts babies") << "OSKAIncomeFormatDetailed" << "range" << QStringList{"Amount", "BLOOD CULTURE"}
                                                           << QStringList{} << 0;
        QTest::newRow("new-format summary counts babies") << "OSKAIncomeSummary" << "range" << QStringList{"Amount", "Patients: 6", "CREDITS"} << QStringList{} << 0;
        QTest::newRow("request status in words") << "mnuRS" << ""
                                                 << QStringList{"PROCESSED", "PENDING", "REVOKED", "UMBILICAL VENOUS CATHETERIZATION",
                                                                "AMPICILLIN 250MG VIAL", "BILIRUBIN TOTAL"}
                                                 << QStringList{"X", "P", "W", "WAITING"} << 0;
        // this month's days up to today, not to its end
        QTest::newRow("occupancy up to today") << "mnuOccupancyReport" << "month"
                                               << QStringList{QString::number(QDate::currentDate().day()), "100.0"}
                                               << QStringList{} << 0;
        QTest::newRow("hematology sheet") << "mnuLabHematology" << "" << QStringList{"COMPLETE BLOOD COUNT"}
                                          << QStringList{"BILIRUBIN TOTAL", "BILIRUBIN DIRECT", "BLOOD CULTURE"} << 0;
        QTest::newRow("chemistry sheet") << "mnuLabChemistry" << "" << QStringList{"BILIRUBIN TOTAL", "BILIRUBIN DIRECT"}
                                         << QStringList{"COMPLETE BLOOD COUNT", "BLOOD CULTURE"} << 0;
        QTest::newRow("microbiology sheet") << "mnuLabMicrobiology" << "" << QStringList{"BLOOD CULTURE"}
                                            << QStringList{"COMPLETE BLOOD COUNT", "BILIRUBIN TOTAL"} << 0;
        QTest::newRow("microscopy sheet") << "mnuLabMicroscopic" << "" << QStringList{}
                                          << QStringList{"COMPLETE BLOOD COUNT", "BILIRUBIN TOTAL", "BLOOD CULTURE"} << 0;
        QTest::newRow("immuno-serology sheet") << "mnuLabImmunoSerology" << "" << QStringList{}
                                               << QStringList{"COMPLETE BLOOD COUNT", "BILIRUBIN TOTAL", "BLOOD CULTURE"} << 0;
        QTest::newRow("price list prices") << "mnuPriceList" << "" << QStringList{"Price", "AMPICILLIN 250MG VIAL", "45.00"} << QStringList{} << 0;
    }
    void reportsSayWhatTheyMust()
    {
        QFETCH(QString, item);
        QFETCH(QString, asks);
        QFETCH(QStringList, holds);
        QFETCH(QStringList, lacks);
        QFETCH(int, widthMm);
        startOn(shownOn(item));
        QVERIFY(m_road->showWard(false));
        ui::FlexGrid &grid = *frmSearch::instance().MSHFlexList;
        const int row = roads::Road::findRow(grid, QStringLiteral("126001"));
        QVERIFY(row > 0);
        roads::Road::clickCell(grid, row, 1);
        const ReportCommand *command = MainMenuReportCommand(item);
        QVERIFY(command);
        QMdiSubWindow *from = m_road->main().mdiArea->activeSubWindow();
        frmReportViewer *viewer = inFront(asks, command->caption, [this, item] { QVERIFY(m_road->menu(qPrintable(item))); });
        QVERIFY(viewer);
        auto doc = viewer->CRViewer1->reportSource()->render();
        QStringList texts;
        for (int p = 0; p < doc->pageCount(); ++p)
            texts += doc->pageTexts(p);
        const QString all = texts.join(QStringLiteral(" | "));
        for (const QString &t : holds)
            QVERIFY2(texts.contains(t), qPrintable(QStringLiteral("\"%1\" missing from: %2").arg(t, all)));
        for (const QString &t : lacks)
            QVERIFY2(!texts.contains(t), qPrintable(QStringLiteral("\"%1\" is in: %2").arg(t, all)));
        if (widthMm)
            QCOMPARE(qRound(doc->pageLayout().fullRect(QPageLayout::Millimeter).width()), widthMm);
        closeReturnsTo(viewer, from);
    }

private:
    // The hospital change ("client:<code>" or "setting:<key>") that shows the item the demo
    // hospital hides; "" for the others.
    static QString shownOn(const QString &item)
    {
        if (item.startsWith(QLatin1String("mnuLab")))
            return QStringLiteral("client:BREXO");
        if (item.startsWith(QLatin1String("OSKA")))
            return QStringLiteral("setting:ShowNewFormatIncomeReport");
        if (item == QLatin1String("mnuPriceList"))
            return QStringLiteral("client:VOLTA");
        return {};
    }

    // The program restarted, clean, on the demo hospital changed by `change` (see shownOn()),
    // unless the running one already stands on it.
    void startOn(const QString &change)
    {
        if (change == m_change)
            return;
        m_road->verifyClean();
        m_road.reset();
        m_change = change;
        const QString what = change.section(u':', 1);
        m_road = std::make_unique<roads::Road>(QStringLiteral("N001"), QStringLiteral("nicu"), [change, what](db::Connection &c) {
            if (change.startsWith(QLatin1String("client:")))
                c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET ClientName = ?"), {what});
            else if (!change.isEmpty())
                c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseSetup (Field, value, status) VALUES (?, '1', '1')"), {what});
        });
        QVERIFY(m_road->started());
    }

    QString m_change; // what the running program's hospital has beyond the demo's

    // Answers the dialog `asks` names: "range" (frmReport: the month before today up to
    // today), "month" (frmReportDate: this month) or "" (none).
    void answer(const QString &asks)
    {
        if (asks == QLatin1String("range"))
            m_road->modals().expect("frmReport", [](QDialog &d) {
                auto *from = d.findChild<QDateEdit *>(QStringLiteral("dtpFrom"));
                QVERIFY(from);
                from->setFocus();
                QTest::keyClick(from, Qt::Key_Down); // its month: one month back
                QVERIFY(roads::Road::click(d, QStringLiteral("cmdOption_0")));
            });
        else if (asks == QLatin1String("month"))
            m_road->modals().expect("frmReportDate", [](QDialog &d) { QVERIFY(roads::Road::click(d, QStringLiteral("cmdOption_0"))); });
    }

    // Presses `press` with the dialog `asks` answered: a new viewer with `caption` (a command
    // that gives none: a title all the same) is the work area's active child holding the focus
    // once the events have settled. The viewer; nullptr
    // (test failed) otherwise.
    frmReportViewer *inFront(const QString &asks, const QString &caption, const std::function<void()> &press)
    {
        answer(asks);
        QMdiArea &area = *m_road->main().mdiArea;
        const QList<QMdiSubWindow *> before = area.subWindowList();
        press();
        if (m_road->modals().pending() != 0) {
            QTest::qFail("the dialog did not come", __FILE__, __LINE__);
            return nullptr;
        }
        QMdiSubWindow *sub = nullptr;
        frmReportViewer *viewer = nullptr;
        const bool came = QTest::qWaitFor([&] {
            for (QMdiSubWindow *s : area.subWindowList())
                if (!before.contains(s) && (viewer = qobject_cast<frmReportViewer *>(s->widget())) && viewer->isVisible()) {
                    sub = s;
                    return true;
                }
            return false;
        });
        if (!came) {
            QTest::qFail("no viewer came", __FILE__, __LINE__);
            return nullptr;
        }
        // what the dialog's closing still has queued (the main window's activation) comes first
        QTest::qWait(50);
        QWidget *focus = QApplication::focusWidget();
        if (area.activeSubWindow() != sub || !focus || !sub->isAncestorOf(focus) || viewer->windowTitle().isEmpty()
            || (!caption.isEmpty() && viewer->windowTitle() != caption)) {
            QTest::qFail(qPrintable(QStringLiteral("the viewer \"%1\" is not in front: active \"%2\", focus %3, title \"%4\"")
                                        .arg(caption, area.activeSubWindow() ? area.activeSubWindow()->windowTitle() : QStringLiteral("none"),
                                             focus ? focus->objectName() : QStringLiteral("none"), viewer->windowTitle())),
                         __FILE__, __LINE__);
            sub->close();
            return nullptr;
        }
        return viewer;
    }

    // Closes `viewer`, after which `from` is the work area's active child again.
    void closeReturnsTo(frmReportViewer *viewer, QMdiSubWindow *from)
    {
        const QPointer<frmReportViewer> open(viewer);
        qobject_cast<QMdiSubWindow *>(viewer->parentWidget())->close();
        QTRY_VERIFY(!open);
        QCOMPARE(m_road->main().mdiArea->activeSubWindow(), from);
    }

    // Runs `report` with `press`, answers its dialog, and prints the viewer it shows in front;
    // closing it gives back the window it was opened from.
    void printsThrough(const MenuReport &r, const std::function<void()> &press)
    {
        const ReportCommand *command = MainMenuReportCommand(QLatin1String(r.item));
        QVERIFY(command);
        QMdiSubWindow *from = m_road->main().mdiArea->activeSubWindow();
        frmReportViewer *viewer = inFront(QLatin1String(r.asks), command->caption, press);
        QVERIFY(viewer);
        const QStringList printed = QDir(m_road->printDir()).entryList(QDir::Files);
        QVERIFY(roads::Road::click(*viewer, QStringLiteral("btnPrint")));
        QStringList now = QDir(m_road->printDir()).entryList(QDir::Files);
        for (const QString &f : printed)
            now.removeOne(f);
        QCOMPARE(now.size(), 1);
        QVERIFY(now.first().endsWith(QLatin1String(".pdf")));
        QVERIFY2(pdfPages(QDir(m_road->printDir()).filePath(now.first())) >= 1, qPrintable(now.first()));
        closeReturnsTo(viewer, from);
    }
};

NURSERY_TEST(ReportsRoad)
#include "ReportsRoad.moc"
