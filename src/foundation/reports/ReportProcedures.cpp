/*
 * Implements the opening and output of reports through the single slot gReport. OpenReport fills
 * the slot and OpenSubreport adds values to one of its subreports. PrintReport, a successful
 * export or the closing of a viewer empties it. When reportServices() provides a main window or a
 * save-file function it is used; otherwise there is no parent window, and a QFileDialog asks for
 * the file.
 */
#include "foundation/reports/ReportProcedures.h"
#include "foundation/Globals.h"
#include "foundation/SharedConnection.h"
#include "foundation/reports/frmReportMedicationsheet.h"
#include "foundation/reports/frmReportViewer.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/ui/MessageBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>


namespace {

QWidget *mainWindow()
{
    // With no main window provided this is null, and the viewers open as windows of their own.
    return reportServices().mainWindow ? reportServices().mainWindow() : nullptr;
}

report::Report &openedReport()
{
    // Every output goes through this. A call with an empty slot throws a ReportError, which the
    // calling command shows with the error notice, instead of dereferencing null.
    if (!gReport)
        throw report::ReportError(QStringLiteral("No report is open."));
    return *gReport;
}

QString askSaveFileName(const QString &filter)
{
    // A provided saveFileName replaces the whole dialog, filter handling included.
    if (reportServices().saveFileName)
        return reportServices().saveFileName(filter);
    QFileDialog dialog(mainWindow());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(filter);
    // A name typed without an extension gets .xlsx.
    dialog.setDefaultSuffix(QStringLiteral("xlsx"));
    // Cancelling gives an empty name, which the export treats as declined.
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

} // namespace

QString ReportFile(const QString &fileName)
{
    // The path is resolved from the executable's folder, not the working directory:
    // "Diet_List.Rpt" becomes <program folder>/Reports/Diet_List.Rpt.
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Reports/") + fileName);
}

void OpenReport(const QString &path, const QVariantList &values)
{
    // If opening throws, the assignment never happens and the slot keeps its previous report.
    gReport = report::Report::open(path);
    gReport->setHospitalName(gCompany);
    gReport->setHospitalAddress(gAddress1);
    if (hasSharedConnection()) // our one connection: the log-on of every table
        gReport->logOn(SharedConnection());
    gReport->setParameterValues(values);
}

void OpenSubreport(const QString &name, const QVariantList &values)
{
    report::Report &sub = openedReport().subreport(name);
    if (hasSharedConnection())
        sub.logOn(SharedConnection());
    sub.setParameterValues(values);
}

report::PrintOutcome PrintReport()
{
    report::PrintOutcome done = openedReport().printToDefaultPrinter();
    // Reached only when the print returned. A throwing print skips this and leaves the report in
    // the slot.
    gReport.reset();
    return done;
}

void ShowReport(bool showGroupTree, const QString &caption, bool directPrint, bool useModalViewer, bool printAllowed)
{
    // The outcome is dropped here, so nothing shown this way counts as printed.
    if (directPrint) {
        PrintReport();
        return;
    }
    // a viewer the command gives no caption is named by its report, not left untitled in the Window list
    const QString title = caption.isEmpty() ? openedReport().title() : caption;
    if (useModalViewer) {
        // The modal viewer lives on the stack, and its done() empties gReport when the nurse
        // closes it.
        frmReportMedicationsheet viewer(mainWindow());
        viewer.setShowGroupTree(showGroupTree);
        viewer.setWindowTitle(title);
        viewer.setDirectPrint(false);
        viewer.setPrintAllowed(printAllowed);
        viewer.exec();
        return;
    }
    // The modeless viewer deletes itself on close and empties gReport in its closeEvent.
    auto *viewer = new frmReportViewer(mainWindow());
    viewer->setShowGroupTree(showGroupTree);
    viewer->setWindowTitle(title);
    viewer->setDirectPrint(false);
    viewer->setPrintAllowed(printAllowed);
    try {
        viewer->open();
    } catch (...) {
        delete viewer; // nothing half-shown stays on screen
        throw;
    }
}

std::optional<report::PrintOutcome> ShowReportToPrint(const QString &caption)
{
    frmReportMedicationsheet viewer(mainWindow());
    viewer.setWindowTitle(caption.isEmpty() ? openedReport().title() : caption);
    viewer.setDirectPrint(false);
    viewer.exec();
    return viewer.printed();
}

bool ExportReportToExcel(const QString &title)
{
    // Any answer but Yes, including closing the box, returns false, and the caller previews
    // instead.
    if (ui::MsgBox(QStringLiteral("Do you want to export the file into excel format? Click YES to export, NO to view report."),
                   ui::Buttons::YesNo, ui::Icon::None, QStringLiteral("Export report?")) != ui::Answer::Yes)
        return false;
    // Checked only after the question, so an empty slot throws once the nurse has chosen to
    // export.
    report::Report &r = openedReport();
    const QString file = askSaveFileName(QStringLiteral("Microsof Excel (*.xlsx)"));
    if (file.isEmpty())
        return false;
    // An export failure throws here: no success message is shown and the slot is kept.
    r.exportToExcel(file);
    ui::MsgBox(QStringLiteral("Successfully exported report: ") + title, ui::Buttons::OK, ui::Icon::Information,
               QStringLiteral("Notification"));
    gReport.reset();
    return true;
}
