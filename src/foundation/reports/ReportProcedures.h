#pragma once
#include "foundation/state/ReportState.h"
#include "platform/report/PrintSpooler.h"
// Opening and output of reports through the shared report slot gReport. None of these
// catches an error: a missing report file, a value a parameter field cannot take, a
// failing query, printer or export reaches the calling command (report::ReportError or
// db::DbError), which shows it with the error notice.
#include <QString>
#include <QVariantList>
#include <optional>


// The path of a report file in the Reports folder beside the program.
QString ReportFile(const QString &fileName);

// Opens the report file at `path` into gReport, gives it the hospital name and address,
// logs it on to the shared connection and fills its parameter fields by position: extra
// values are ignored, fields beyond the last value keep no value.
void OpenReport(const QString &path, const QVariantList &values);
// The same for the subreport `name` of the report in gReport.
void OpenSubreport(const QString &name, const QVariantList &values);
// Prints gReport at once on the default printer, with NURSERY_PRINT_DIR to a file there, and
// empties the slot. The outcome, the job CUPS accepted or the file written, is the only sign
// of a print: a job CUPS refused is a report::ReportError in its words, the slot kept, and
// nothing may count as printed. A record is marked printed only with an outcome in hand.
report::PrintOutcome PrintReport();
// PrintReport() when `directPrint`; otherwise shows gReport in the modal viewer (returns when
// closed), or in a new modeless viewer (returns at once). `printAllowed` is the viewer's print
// button, decided by the command that opens it, for that viewer only.
void ShowReport(bool showGroupTree, const QString &caption, bool directPrint, bool useModalViewer,
                bool printAllowed = true);
// Shows gReport in the modal viewer with its print button (returns when closed). The outcome
// of the nurse's print from it, the job the spooler took or the file written; none when she
// closed it without a print or the print was cancelled or failed.
std::optional<report::PrintOutcome> ShowReportToPrint(const QString &caption);
// Offers to write gReport to a workbook instead of previewing it. True when written (the
// slot is then empty); False when the caller must preview.
bool ExportReportToExcel(const QString &title);

