#pragma once
// Steps several roads take for one baby: her chart on one of its pages, a box retyped, a stored
// set of vital signs edited, the viewer a "View" opened, a room transfer from her chart, a
// search in the receivable window's patient search.
#include "support/Waits.h"
#include "billing/receivable/frmRecievable.h"
#include "billing/receivable/frmSearchRecievable.h"
#include "chart/frmFinal.h"
#include "chart/notes/NurseNotesTab.h"
#include "chart/profile/PatientProfileTab.h"
#include "chart/vitals/VitalSignsTab.h"
#include "discharge/frmDischargeMenu.h"
#include "foundation/reports/frmReportViewer.h"
#include "platform/db/Connection.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/FlexGrid.h"
#include "roads/Road.h"
#include "shell/mdiOrMenu.h"

#include <QDateTime>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <memory>

namespace roads {

// The chart of `baby` on its page `page`, through the ward list as the nurse opens it. What
// a refused step left typed for the baby shown before is dropped when the question comes.
// nullptr (test failed) when the chart did not load or the page did not come.
inline frmFinal *chartOn(Road &road, const QString &baby, int page)
{
    if (frmFinal::isLoaded()) {
        frmFinal &shown = frmFinal::instance();
        if (shown.nurseNotes->hasUnsavedNote() || shown.vitalSigns->hasUnsavedEntry() || shown.patientProfile->hasUnsavedProfile())
            road.boxes().no(QStringLiteral("Not saved for "));
    }
    frmFinal *chart = road.openChart(baby, true);
    if (chart && !Road::choosePage(*chart, page)) {
        QTest::qFail(qPrintable(QStringLiteral("page %1 of the chart of %2 did not come").arg(page).arg(baby)), __FILE__, __LINE__);
        return nullptr;
    }
    return chart;
}

// What `box` held selected with Ctrl+A and `text` typed over it.
inline void retype(QLineEdit &box, const QString &text)
{
    box.setFocus();
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&box, text);
}

// A set of vital signs N001 took an hour ago, stored at another station as record `transNum`,
// then the vital signs page of `baby` with it picked in the list, "Edit" clicked and the
// temperature retyped as 37.2.
inline void editStoredVitalSigns(Road &road, const QString &baby, const QString &transNum)
{
    std::unique_ptr<db::Connection> other = road.anotherStation();
    other->Execute(QStringLiteral("INSERT INTO STATION.tbNurseVitalSigns (TransNum, IDNum, TRANSDATE, BP, TEMPERATURE, PULSERATE, RESPRATE, "
                                  "NInitial, O2Sat, Protocol, ProcItemID, Status) VALUES (?, ?, ?, '80/50', '36.8', '140', '46', "
                                  "'N001', '97', 'Every 4 hours', '4', 'DONE')"),
                   {transNum, baby, QDateTime::currentDateTime().addSecs(-3600)});
    frmFinal *chart = chartOn(road, baby, 3);
    QVERIFY(chart);
    VitalSignsTab &vitals = *chart->vitalSigns;
    QTRY_VERIFY(vitals.cmdEditVitalSigns->isVisible());
    const int row = Road::findRow(*vitals.mshflexProcessed_3, transNum);
    QVERIFY(row > 0);
    Road::clickCell(*vitals.mshflexProcessed_3, row, 1);
    QVERIFY(Road::click(vitals, QStringLiteral("cmdEditVitalSigns")));
    retype(*vitals.txtTemperature, QStringLiteral("37.2"));
    QTest::keyClick(vitals.txtTemperature, Qt::Key_Return);
}

// The viewer the last "View" opened: the active child window once its report is loaded;
// null when none came within 5 seconds.
inline frmReportViewer *activeViewer(Road &road)
{
    frmReportViewer *viewer = nullptr;
    QTest::qWaitFor([&] {
        QMdiSubWindow *sub = road.main().mdiArea->activeSubWindow();
        viewer = sub ? qobject_cast<frmReportViewer *>(sub->widget()) : nullptr;
        return viewer && viewer->CRViewer1->isLoaded();
    }, 5000);
    return viewer;
}

// A click on the room transfer page's tab of the chart's "Discharge/Transfer" dialog.
inline void chooseTransferPage(frmDischargeMenu &f)
{
    QTabBar *tabs = f.SSTab1->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    QCOMPARE(f.SSTab1->currentIndex(), 1);
}

// The chart's "Discharge/Transfer" dialog on its room transfer page (`onPage` brings it there
// and checks it): `room` typed and "Transfer" pressed, N001 signing in, `question` answered Yes
// and `told` OK; the chart then closes.
inline void transferFromChart(Road &road, frmFinal &chart, const QString &room, const QString &question, const QString &told,
                              const std::function<void(frmDischargeMenu &)> &onPage)
{
    road.modals().expect("frmDischargeMenu", [room, onPage](QDialog &d) {
        auto &f = static_cast<frmDischargeMenu &>(d);
        onPage(f);
        QVERIFY(Road::type(f, QStringLiteral("txtNewRoom"), room));
        QVERIFY(Road::click(f, QStringLiteral("cmdTransfer_0")));
    });
    road.modals().expect("frmTransaction_UserValidation", Road::signIn());
    road.boxes().yes(question).ok(told);
    QVERIFY(Road::click(chart, QStringLiteral("cmdNextPatient_4")));
    QCOMPARE(road.modals().pending(), 0);
    QTRY_VERIFY(!frmFinal::isLoaded());
}

// "Search Patient" of the receivable window: `idNum` searched by admission number, then `act`
// on the search window and the admission's row.
inline void searchReceivable(Road &road, frmRecievable &f, const QString &idNum,
                             const std::function<void(frmSearchRecievable &, int row)> &act)
{
    road.modals().expect("frmSearchRecievable", [idNum, act](QDialog &d) {
        auto &s = static_cast<frmSearchRecievable &>(d);
        s.txtSearch[2]->clear();
        QVERIFY(Road::type(s, QStringLiteral("txtSearch_2"), idNum));
        QTest::keyClick(s.txtSearch[2], Qt::Key_Return);
        const int row = Road::findRow(*s.MSHFlexList, idNum);
        QVERIFY(row > 0);
        act(s, row);
    });
    QVERIFY(Road::click(f, QStringLiteral("Command1_3")));
}

} // namespace roads
