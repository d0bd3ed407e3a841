#pragma once
// Module-level state of report opening, previewing and the report parameter dialogs.
#include <QDate>
#include <QString>
#include <functional>
#include <memory>

class QWidget;
namespace report { class Report; }

// The shared report slot: the report most recently opened by OpenReport. Emptied by a
// direct print, a completed Excel export and the closing of a viewer window.
extern std::shared_ptr<report::Report> gReport;
// Answers of the date dialogs: date values, so that reports select the same days whatever
// the workstation's regional settings. Null when the dialog was cancelled or closed.
extern QDate gReportDateFrom;
extern QDate gReportDateTo;
// Answers of the location picker.
extern QString gPickedLocationId;
extern QString gPickedLocationName;

void resetReportGlobals();

// What the report procedures take from the windows around them. Start-up may set these;
// an empty function means the default named beside it. Not touched by resetReportGlobals();
// resetReportServices() restores the defaults.
struct ReportServices {
    // The main window: parent of the viewers and of the save dialog (default: none).
    std::function<QWidget *()> mainWindow;
    // The save dialog of the Excel export: the chosen file, empty when cancelled
    // (default: a file dialog showing `filter`).
    std::function<QString(const QString &filter)> saveFileName;
    // Hosts and shows a modeless viewer as a child window of the main window
    // (default: shown as a window of its own).
    std::function<void(QWidget *viewer)> showChild;
};
ReportServices &reportServices();
void resetReportServices();
