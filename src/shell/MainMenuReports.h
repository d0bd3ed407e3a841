#pragma once
// The report commands of the main window's "R&eports" and "&Inquiry" menus and of the
// toolbar's report drop-down, one table row per menu item.
#include "foundation/reports/ReportCommand.h"

#include <QList>
#include <functional>

class QWidget;

const QList<ReportCommand> &MainMenuReportCommands();
// The command of menu item `item`; nullptr when no report command has that name.
const ReportCommand *MainMenuReportCommand(const QString &item);
// Runs the command of `item` (see RunReportCommand); false for an unknown item.
bool RunMainMenuReport(const QString &item);

// Connects every QAction under `mainWindow` whose objectName is a report item to its
// command, and the toolbar's report drop-down entries (Report_Audit, Report_Month,
// Report_Diet, Report_Census, Report_Discharge) to theirs. What their triggered signal was
// connected to before is dropped, so one click runs its command once, however often this
// is called.
void wireMainMenuReports(QWidget *mainWindow);

// Reads column `col` of the ward list's current row as shown (1 hospital number, 2
// admission number); "" when the list is not open. Tests put a stand-in here.
std::function<QString(int col)> &wardListCellReader();
