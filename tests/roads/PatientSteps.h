#pragma once
// Steps several roads take for one baby: her chart on one of its pages, the viewer a "View"
// opened, a room transfer from her chart, a search in the receivable window's patient search.
#include "billing/receivable/frmRecievable.h"
#include "billing/receivable/frmSearchRecievable.h"
#include "chart/frmFinal.h"
#include "chart/notes/NurseNotesTab.h"
#include "chart/profile/PatientProfileTab.h"
#include "chart/vitals/VitalSignsTab.h"
#include "discharge/frmDischargeMenu.h"
#include "foundation/reports/frmReportViewer.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/FlexGrid.h"
#include "roads/Road.h"
#include "shell/mdiOrMenu.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <functional>

namespace roads {

// The chart of `baby` on its page `page`, through the ward list as the nurse opens it. What
// a refused step left typed for the baby shown before is dropped when the question comes.
inline frmFinal &chartOn(Road &road, const QString &baby, int page)
{
    if (frmFinal::isLoaded()) {
        frmFinal &shown = frmFinal::instance();
        if (shown.nurseNotes->hasUnsavedNote() || shown.vitalSigns->hasUnsavedEntry() || shown.patientProfile->hasUnsavedProfile())
            road.boxes().no(QStringLiteral("Not saved for "));
    }
    frmFinal *chart = road.openChart(baby, true);
    [&] { QVERIFY(chart); QVERIFY(Road::choosePage(*chart, page)); }();
    return frmFinal::instance();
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
