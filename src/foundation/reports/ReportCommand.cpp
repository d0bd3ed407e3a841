/*
 * Runs one report menu command in order. It checks the user's right, asks whatever the command
 * needs through dialogs (which leave their results in globals), and calls the optional prepare and
 * values callbacks. It then opens the report file and either exports it or shows it. reportOutput
 * holds replaceable open, export and show hooks; empty hooks fall back to OpenReport,
 * ExportReportToExcel and ShowReport. Any std::exception along the way is shown as the error
 * notice and answers false.
 */
#include "foundation/reports/ReportCommand.h"
#include "components/drugs/DrugList.h"
#include "foundation/ErrorNotice.h"
#include "foundation/Globals.h"
#include "foundation/reports/ReportDialogs.h"
#include "foundation/reports/ReportProcedures.h"
#include "foundation/users/UserRights.h"
#include "platform/ui/MessageBox.h"

#include <stdexcept>

ReportOutput &reportOutput()
{
    // There is one function-local instance shared by every command. resetReportOutput replaces it
    // with a default-constructed one, emptying every hook.
    static ReportOutput output;
    return output;
}

void resetReportOutput()
{
    reportOutput() = {};
}

QString ReportDateText(const QDate &date)
{
    // The format is month first, with two-digit month and day and a four-digit year, separated by
    // slashes.
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

namespace {

// The dialogs stand over the main window, as the viewers do.
QWidget *dialogParent()
{
    return reportServices().mainWindow ? reportServices().mainWindow() : nullptr;
}

bool askDateRange(const QString &caption, ReportAnswers &a)
{
    frmReport dialog(dialogParent());
    if (!caption.isEmpty())
        dialog.setWindowTitle(caption);
    // The dialog's return value is ignored; the answer is read from gReportDateFrom and
    // gReportDateTo, and both must be valid dates.
    dialog.exec();
    a.from = gReportDateFrom;
    a.to = gReportDateTo;
    return a.from.isValid() && a.to.isValid();
}

bool askMonth(ReportAnswers &a)
{
    frmReportDate dialog(dialogParent());
    dialog.setMode(3);
    dialog.exec();
    a.from = gReportDateFrom;
    a.to = gReportDateTo;
    // Only the start date is checked for the month mode.
    return a.from.isValid();
}

bool askItem(ReportAnswers &a)
{
    // gDrugList must really be a clsListDrugs; otherwise this throws, and RunReportCommand turns
    // that into the error notice.
    auto *list = dynamic_cast<components::clsListDrugs *>(gDrugList);
    if (!list)
        throw std::runtime_error("The drug list is not available.");
    // An empty code means no item was picked, and the command stops quietly.
    a.itemCode = list->ShowList(QString(), false);
    return !a.itemCode.isEmpty();
}

bool askLocation(ReportAnswers &a)
{
    frmLocation dialog(dialogParent());
    dialog.exec();
    a.locationId = gPickedLocationId;
    a.locationName = gPickedLocationName;
    return !a.locationId.isEmpty();
}

bool ask(const ReportCommand &c, ReportAnswers &a)
{
    switch (c.ask) {
    case ReportAsk::Nothing:
        return true;
    case ReportAsk::DateRange:
        return askDateRange(c.dialogCaption, a);
    case ReportAsk::Month:
        return askMonth(a);
    case ReportAsk::ItemThenDateRange:
        // Because of &&, the date range is asked only after an item was picked; the location case
        // works the same way.
        return askItem(a) && askDateRange(c.dialogCaption, a);
    case ReportAsk::LocationThenDateRange:
        return askLocation(a) && askDateRange(c.dialogCaption, a);
    }
    // A kind outside the enum asks nothing and refuses.
    return false;
}

} // namespace

bool RunReportCommand(const ReportCommand &c)
{
    try {
        // An empty right code skips the right check.
        if (!c.right.isEmpty() && !CheckUserRight(c.right)) {
            ui::MsgBox(c.refusal, ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Notification"));
            return false;
        }
        ReportAnswers answers;
        if (!ask(c, answers))
            return false;
        if (c.prepare)
            c.prepare(answers);
        // Without a values callback, the report opens with an empty parameter list.
        const QVariantList values = c.values ? c.values(answers) : QVariantList{};
        const ReportOutput &out = reportOutput();
        const QString path = ReportFile(c.file);
        out.open ? out.open(path, values) : OpenReport(path, values);
        // Export is offered only when the command has an export title and gOfferIncomeExport is
        // set. The title is exportTitle, then the from date, " - ", and the to date. When the
        // export step answers true, the command ends without showing the report.
        if (!c.exportTitle.isEmpty() && gOfferIncomeExport) {
            const QString title = c.exportTitle + ReportDateText(answers.from) + QStringLiteral(" - ") + ReportDateText(answers.to);
            if (out.offerExport ? out.offerExport(title) : ExportReportToExcel(title))
                return true;
        }
        out.show ? out.show(c.groupTree, c.caption, c.modal) : ShowReport(c.groupTree, c.caption, false, c.modal);
        return true;
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        return false;
    }
}
