#pragma once
// One runner for every report command: right, dialog, preparation, values, opening, then
// the export offer or the viewer. Each command is a row of a table (the main menu's, the
// chart's station reports) that says what its steps are.
#include "platform/report/PrintSpooler.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>

// What the dialogs answered, for the preparation and the values.
struct ReportAnswers {
    QDate from, to;       // the date dialog; the one-date dialog gives its date in both
    QString itemCode;     // the drug pick list
    QString locationId;   // the location picker
    QString locationName;
};

// Which dialogs a command shows before its report. Cancelling any of them ends the command
// without a message.
enum class ReportAsk {
    Nothing,
    DateRange,          // frmReport with the command's caption
    Month,              // frmReportDate showing year and month
    ItemThenDateRange,  // the drug pick list, then frmReport
    LocationThenDateRange, // frmLocation, then frmReport
};

struct ReportCommand {
    QString item;          // the menu item's name, "mnuDetailed"
    QString right;         // the logged-in nurse's right it needs; empty: none
    QString refusal;       // shown (information, "Notification") when the right is missing
    ReportAsk ask = ReportAsk::Nothing;
    QString dialogCaption; // frmReport's caption; empty: the dialog's own
    // Runs before the report opens (a preparation on the database); may be empty.
    std::function<void(const ReportAnswers &)> prepare;
    QString file;          // in the Reports folder
    std::function<QVariantList(const ReportAnswers &)> values;
    QString caption;       // the viewer's
    bool groupTree = false;
    bool modal = false;    // the modal viewer instead of a modeless one
    // With the workstation's export offer on, the title of the offered workbook: this text,
    // FROM, " - ", TO. Empty: the command never offers it.
    QString exportTitle;
};

// The engine the runner drives; each empty member is the real one (OpenReport,
// ExportReportToExcel, ShowReport with the viewer allowed to print). Tests record here.
struct ReportOutput {
    std::function<void(const QString &path, const QVariantList &values)> open;
    std::function<bool(const QString &title)> offerExport;
    std::function<void(bool groupTree, const QString &caption, bool modal)> show;
    std::function<void(const QString &name, const QVariantList &values)> openSubreport;
    // The modal viewer of a print that is recorded (a slip marked printed): the outcome of the
    // nurse's print from it, none when nothing was printed.
    std::function<std::optional<report::PrintOutcome>(const QString &caption)> showToPrint;
};
ReportOutput &reportOutput();
void resetReportOutput();

// How the dates of a range read in a title: 03/05/2024.
QString ReportDateText(const QDate &date);

// Runs `command`. A refused right shows the refusal; a cancelled dialog ends it silently;
// any failure (a dialog's read, the preparation, the report) ends it with the error notice
// and shows nothing. True when the report was shown or exported.
bool RunReportCommand(const ReportCommand &command);
