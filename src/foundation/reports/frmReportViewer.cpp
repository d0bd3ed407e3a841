#include "foundation/reports/frmReportViewer.h"
#include "foundation/state/ReportState.h"
#include "foundation/reports/frmReportMedicationsheet.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/Forms.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

QSize reportWindowSize(const QWidget *window)
{
    const QScreen *screen = window->screen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 1024);
    // A letter page at 125 per cent is about 1,020 pixels wide, the group tree 220 more.
    return QSize(std::max(640, std::min(area.width() - 60, 1300)), std::max(480, area.height() - 60));
}

frmReportViewer::frmReportViewer(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmReportViewer"));
    setAttribute(Qt::WA_DeleteOnClose);
    ui::closeOnEscape(*this); // in the work area or a window of its own
    CRViewer1 = new report::ReportViewer(this);
    CRViewer1->setObjectName(QStringLiteral("CRViewer1"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(CRViewer1);

    pctGenerate = new QFrame(this);
    pctGenerate->setObjectName(QStringLiteral("pctGenerate"));
    pctGenerate->setFrameShape(QFrame::Box);
    pctGenerate->setAutoFillBackground(true);
    auto *label = new QLabel(QStringLiteral("Generating report..."), pctGenerate);
    label->setObjectName(QStringLiteral("lblGenerate"));
    QFont f = label->font();
    f.setPointSizeF(f.pointSizeF() * 1.4);
    f.setBold(true);
    label->setFont(f);
    auto *inner = new QVBoxLayout(pctGenerate);
    inner->setContentsMargins(24, 16, 24, 16);
    inner->addWidget(label, 0, Qt::AlignCenter);
    pctGenerate->adjustSize();
    pctGenerate->raise();
    connect(CRViewer1, &report::ReportViewer::loaded, pctGenerate, &QWidget::hide);
    resize(reportWindowSize(this));
}

void frmReportViewer::open()
{
    CRViewer1->setReportSource(gReport);
    CRViewer1->setDisplayGroupTree(m_showGroupTree);
    CRViewer1->setEnableGroupTree(m_showGroupTree);
    CRViewer1->setEnablePrintButton(m_printAllowed);
    if (reportServices().showChild)
        reportServices().showChild(this);
    else
        show();
    // The focus too: the main window, active again after a dialog closed, brings forward the
    // child holding its focus, which must be this preview and not the window that opened it.
    CRViewer1->setFocus();
    centreGenerate();
    // Once, so that the window and its picture are painted before the report is generated.
    QCoreApplication::processEvents();
    CRViewer1->viewReport();
    // a landscape page at 125 per cent is wider than the screen: it is shown at its width
    CRViewer1->zoomWithinWidth(125);
}

void frmReportViewer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    centreGenerate();
}

void frmReportViewer::centreGenerate()
{
    pctGenerate->move(width() / 2 - pctGenerate->width() / 2, height() / 2 - pctGenerate->height() / 2);
}

void frmReportViewer::closeEvent(QCloseEvent *event)
{
    gReport.reset();
    event->accept();
}
