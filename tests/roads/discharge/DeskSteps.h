#pragma once
// The discharge desk's steps that its roads share: the toolbar's desk button, her row opened
// with her entries made, and her notice picked from "List Discharge Notices".
#include "discharge/DischargePanel.h"
#include "discharge/desk/frmDischargeComm.h"
#include "discharge/desk/frmDischargeNotice.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ListView.h"
#include "roads/Road.h"
#include "shell/mdiOrMenu.h"
#include "shell/NoticePolls.h"

#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

namespace roads {

// The discharge desk's notice button, once the poll shows it.
inline QToolButton *deskButton(Road &road)
{
    auto *button = road.main().findChild<QToolButton *>(QStringLiteral("cmdDischarge"));
    NoticePolls &polls = *road.main().polls;
    return button && QTest::qWaitFor([&] { return polls.shown(button)->isVisible(); }, 60000) ? button : nullptr;
}

// Her row of the desk's list opened, "Recovered" and "Discharged" chosen and `diagnosis` typed
// as the final diagnosis.
inline void deskEntries(frmDischargeComm &desk, const QString &baby, const QString &diagnosis)
{
    ui::FlexGrid &list = *desk.mshFlexDcrList;
    const int row = Road::findRow(list, baby);
    QVERIFY(row > 0);
    Road::doubleClick(list, row, 4);
    QCOMPARE(desk.tabDcr->currentIndex(), 1);
    Road::tick(*desk.panel->optResults[DischargePanel::Recovered]);
    // the first choice after the pick only ends the loading
    Road::tick(*desk.panel->optDisposition[DischargePanel::Transferred]);
    Road::tick(*desk.panel->optDisposition[DischargePanel::Discharged]);
    Road::clickInto(*desk.txtFinalDiagnosis);
    QTest::keyClick(desk.txtFinalDiagnosis, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(desk.txtFinalDiagnosis, diagnosis);
}

// Her notice clicked in the list of discharge notices, then "Select".
inline void pickNotice(frmDischargeNotice &list, const QString &baby)
{
    ui::ListView &lines = *list.lvwRequest;
    QTreeWidgetItem *line = nullptr;
    for (int i = 0; i < lines.topLevelItemCount() && !line; ++i)
        if (lines.topLevelItem(i)->text(2) == baby)
            line = lines.topLevelItem(i);
    QVERIFY(line);
    lines.scrollToItem(line);
    QTest::mouseClick(lines.viewport(), Qt::LeftButton, {}, lines.visualItemRect(line).center());
    QVERIFY(Road::click(list, QStringLiteral("cmdSelect")));
}

} // namespace roads
