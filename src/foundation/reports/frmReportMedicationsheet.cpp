/*
 * Implements the modal preview. exec() gives the viewer the report in gReport, applies the
 * group-tree and print-button flags set beforehand, renders it at 100 per cent and then blocks
 * until the window closes. done() empties gReport on every way of closing. printed() asks the
 * viewer for the outcome of a print made from it.
 */
#include "foundation/reports/frmReportMedicationsheet.h"
#include "foundation/state/ReportState.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"

#include <QVBoxLayout>

frmReportMedicationsheet::frmReportMedicationsheet(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmReportMedicationsheet"));
    // Adds the minimise and maximise buttons that a QDialog does not show by default.
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    setSizeGripEnabled(true);
    CRViewer1 = new report::ReportViewer(this);
    CRViewer1->setObjectName(QStringLiteral("CRViewer1"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(CRViewer1);
    resize(reportWindowSize(this));
}

int frmReportMedicationsheet::exec()
{
    CRViewer1->setReportSource(gReport);
    CRViewer1->setDisplayGroupTree(m_showGroupTree);
    CRViewer1->setEnableGroupTree(m_showGroupTree);
    CRViewer1->setEnablePrintButton(m_printAllowed);
    // A render error throws here, before QDialog::exec has shown the window.
    CRViewer1->viewReport();
    CRViewer1->zoom(100);
    return QDialog::exec();
}

void frmReportMedicationsheet::done(int result)
{
    // This runs for accept, reject and the close box alike, so the slot is emptied however the
    // preview ends.
    gReport.reset();
    QDialog::done(result);
}

std::optional<report::PrintOutcome> frmReportMedicationsheet::printed() const
{
    return CRViewer1->printOutcome();
}
