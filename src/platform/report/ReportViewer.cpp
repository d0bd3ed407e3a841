/*
 * Shows one rendered report in a print preview that paints onto a PDF-format printer, with paging,
 * zoom, an optional group tree and a print button. viewReport renders the document and lets the
 * preview paint only page 1; previewUpTo and previewTheRest lay out more pages on demand and raise
 * m_previewPages, which paint() hands to paintPages. Every change to the pages shown ends in
 * refreshPaging, which keeps the spin box, the count label and the paging buttons in step.
 * setReportSource must come before viewReport, and paging, the tree and printing do nothing until
 * a document exists. The print button runs the process-wide PrintAction when one is set, else
 * printWithDialog.
 */
#include "platform/report/ReportViewer.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/db/DbError.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPrintDialog>
#include <QDir>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QSpinBox>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QGraphicsView>
#include <QScrollBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace report {

namespace {

// A function-local static, so one action is shared by every viewer; while it is empty,
// printClicked falls back to printWithDialog.
ReportViewer::PrintAction &printAction()
{
    static ReportViewer::PrintAction action;
    return action;
}

// Kept ascending: the zoom-in loop takes the first step above the current zoom and the zoom-out
// loop the last step below it.
const QList<int> kZoomSteps = {25, 50, 75, 100, 125, 150, 200, 300, 400};

// An auto-raised button; when an icon is given, only the icon shows, while the text stays set.
QToolButton *toolButton(QWidget *parent, const char *name, const QString &text, const QString &tip, const QIcon &icon = {})
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolTip(tip);
    b->setAutoRaise(true);
    if (!icon.isNull()) {
        b->setIcon(icon);
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    return b;
}

} // namespace

std::optional<PrintOutcome> printWithDialog(Report &report, QWidget *parent)
{
    // A set print directory skips the dialog entirely and hands the job to the default printer.
    if (!printDirectory().isEmpty())
        return report.printToDefaultPrinter();
    // Without a printer (none set up, or CUPS not answering) the dialog would only offer a
    // file in the home folder, written over by every print: the job goes to the default
    // printer instead, so that CUPS says why it cannot print, in its words.
    if (QPrinterInfo::availablePrinters().isEmpty())
        return report.printToDefaultPrinter();
    QPrinter printer(QPrinter::HighResolution);
    // Taken before the dialog, to name a PDF the nurse asks for without naming a file: a report
    // file "Census.rpt" gives "Census.pdf" in the home folder.
    const QString named = QFileInfo(report.fileName()).completeBaseName();
    printer.setOutputFileName({});
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Print"));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    if (printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty())
        printer.setOutputFileName(QDir::home().filePath(named + QStringLiteral(".pdf")));
    // a refusal of the spooler is a ReportError in its words: not taken
    const PrintOutcome done = report.print(printer);
    // Only a print written to a file comes back with a file name, and the nurse is told where it
    // went.
    if (!done.file.isEmpty())
        ui::MsgBox(QStringLiteral("The report was written to %1.").arg(QDir::toNativeSeparators(done.file)),
                   ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Print"));
    // Returned whether it went to the spooler or to a file; printClicked keeps it as the last
    // outcome.
    return done;
}

void ReportViewer::setPrintAction(PrintAction action)
{
    printAction() = std::move(action);
}

ReportViewer::ReportViewer(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ReportViewer"));
    // The preview's surface; PDF format plus full page means painting starts at the paper's edge,
    // not inside a device's printable area.
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_printer->setOutputFormat(QPrinter::PdfFormat); // the preview never touches a real printer
    m_printer->setFullPage(true);

    QStyle *st = style();
    btnGroupTree = toolButton(this, "btnGroupTree", QStringLiteral("Group Tree"), QStringLiteral("Show or hide the group tree"));
    btnGroupTree->setCheckable(true);
    btnFirstPage = toolButton(this, "btnFirstPage", QStringLiteral("First"), QStringLiteral("First page"),
                              st->standardIcon(QStyle::SP_MediaSkipBackward));
    btnPreviousPage = toolButton(this, "btnPreviousPage", QStringLiteral("Previous"), QStringLiteral("Previous page"),
                                 st->standardIcon(QStyle::SP_MediaSeekBackward));
    spnPage = new QSpinBox(this);
    spnPage->setObjectName(QStringLiteral("spnPage"));
    // An empty range until a report is shown; refreshPaging sets the real one.
    spnPage->setRange(0, 0);
    spnPage->setToolTip(QStringLiteral("Go to page"));
    // valueChanged then fires only on Enter or loss of focus, so typing "12" does not first jump
    // to page 1 and then lay out up to page 12.
    spnPage->setKeyboardTracking(false);
    spnPage->setMinimumWidth(spnPage->fontMetrics().horizontalAdvance(QStringLiteral("99999")) + 30);
    lblPageCount = new QLabel(QStringLiteral("of 0"), this);
    lblPageCount->setObjectName(QStringLiteral("lblPageCount"));
    btnNextPage = toolButton(this, "btnNextPage", QStringLiteral("Next"), QStringLiteral("Next page"),
                             st->standardIcon(QStyle::SP_MediaSeekForward));
    btnLastPage = toolButton(this, "btnLastPage", QStringLiteral("Last"), QStringLiteral("Last page"),
                             st->standardIcon(QStyle::SP_MediaSkipForward));
    btnZoomOut = toolButton(this, "btnZoomOut", QStringLiteral(" - "), QStringLiteral("Zoom out"));
    cboZoom = new QComboBox(this);
    cboZoom->setObjectName(QStringLiteral("cboZoom"));
    cboZoom->setToolTip(QStringLiteral("Zoom"));
    // Each step's percent is its item data; zoom() finds the matching item through findData.
    for (int z : kZoomSteps)
        cboZoom->addItem(QStringLiteral("%1%").arg(z), z);
    // Negative data marks the fit modes, which zoomPicked tells apart from percentages.
    cboZoom->addItem(QStringLiteral("Page Width"), -1);
    cboZoom->addItem(QStringLiteral("Whole Page"), -2);
    btnZoomIn = toolButton(this, "btnZoomIn", QStringLiteral(" + "), QStringLiteral("Zoom in"));
    btnPrint = toolButton(this, "btnPrint", QStringLiteral("Print"), QStringLiteral("Print the report"));
    btnPrint->setIcon(QIcon::fromTheme(QStringLiteral("document-print")));
    btnPrint->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(4, 2, 4, 2);
    bar->setSpacing(4);
    bar->addWidget(btnPrint);
    bar->addWidget(btnGroupTree);
    bar->addSpacing(16);
    bar->addWidget(btnFirstPage);
    bar->addWidget(btnPreviousPage);
    bar->addWidget(new QLabel(QStringLiteral("Page"), this));
    bar->addWidget(spnPage);
    bar->addWidget(lblPageCount);
    bar->addWidget(btnNextPage);
    bar->addWidget(btnLastPage);
    bar->addSpacing(16);
    bar->addWidget(btnZoomOut);
    bar->addWidget(cboZoom);
    bar->addWidget(btnZoomIn);
    bar->addStretch(1);

    tvwGroupTree = new QTreeWidget(this);
    tvwGroupTree->setObjectName(QStringLiteral("tvwGroupTree"));
    tvwGroupTree->setHeaderHidden(true);
    tvwGroupTree->setMinimumWidth(120);
    tvwGroupTree->hide();
    pvwPages = new QPrintPreviewWidget(m_printer.get(), this);
    pvwPages->setObjectName(QStringLiteral("pvwPages"));
    pvwPages->setViewMode(QPrintPreviewWidget::SinglePageView);
    splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("splitter"));
    splitter->addWidget(tvwGroupTree);
    splitter->addWidget(pvwPages);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setChildrenCollapsible(false);
    splitter->setSizes({220, 800});

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(bar);
    layout->addWidget(splitter, 1);

    connect(pvwPages, &QPrintPreviewWidget::paintRequested, this, &ReportViewer::paint);
    // Each updatePreview ends in previewChanged, so the paging controls follow the pages painted.
    connect(pvwPages, &QPrintPreviewWidget::previewChanged, this, &ReportViewer::refreshPaging);
    connect(btnFirstPage, &QToolButton::clicked, this, [this] { showPage(1); });
    connect(btnPreviousPage, &QToolButton::clicked, this, [this] { showPage(currentPage() - 1); });
    connect(btnNextPage, &QToolButton::clicked, this, [this] { showPage(currentPage() + 1); });
    // showPage lays out further pages for a page past those painted, then clamps to the last one
    // there is.
    connect(btnLastPage, &QToolButton::clicked, this, [this] { showPage(std::numeric_limits<int>::max()); });
    connect(spnPage, &QSpinBox::valueChanged, this, [this](int page) {
        // refreshPaging sets the value with signals blocked; this check also skips a change that
        // already matches the page shown.
        if (page != currentPage())
            showPage(page);
    });
    connect(cboZoom, &QComboBox::activated, this, &ReportViewer::zoomPicked);
    connect(btnZoomIn, &QToolButton::clicked, this, [this] {
        // At or above the last step nothing happens; from 110% this goes to 125%.
        for (int z : kZoomSteps)
            if (z > zoomPercent()) { zoom(z); return; }
    });
    connect(btnZoomOut, &QToolButton::clicked, this, [this] {
        // At or below 25% nothing happens; from 110% this goes to 100%.
        for (auto it = kZoomSteps.rbegin(); it != kZoomSteps.rend(); ++it)
            if (*it < zoomPercent()) { zoom(*it); return; }
    });
    connect(btnPrint, &QToolButton::clicked, this, &ReportViewer::printClicked);
    connect(btnGroupTree, &QToolButton::toggled, this, [this](bool on) {
        tvwGroupTree->setVisible(on);
        m_groupTreeShown = on;
        if (on)
            previewTheRest(); // the tree names every page
    });
    connect(tvwGroupTree, &QTreeWidget::itemClicked, this, &ReportViewer::groupClicked);
    connect(tvwGroupTree, &QTreeWidget::itemActivated, this, &ReportViewer::groupClicked);
    // Selects the "100%" item; with no document, refreshPaging shows "of 0" and disables paging.
    zoom(100);
    refreshPaging();
}

ReportViewer::~ReportViewer() = default;

void ReportViewer::setReportSource(std::shared_ptr<Report> report)
{
    // The old document is dropped, so isLoaded() is false and paging does nothing until viewReport
    // renders the new report.
    m_report = std::move(report);
    m_document.reset();
}

void ReportViewer::setDisplayGroupTree(bool show)
{
    m_groupTreeShown = show;
    // Keeps the toggled handler from running; laying out the rest is instead deferred to the event
    // loop, and only when a document exists; otherwise viewReport schedules it.
    const QSignalBlocker block(btnGroupTree);
    btnGroupTree->setChecked(show);
    tvwGroupTree->setVisible(show);
    if (show && m_document)
        QTimer::singleShot(0, this, &ReportViewer::previewTheRest);
}

bool ReportViewer::displayGroupTree() const
{
    return m_groupTreeShown;
}

void ReportViewer::setEnableGroupTree(bool enable)
{
    // Only enables or disables the controls; whether the tree is shown is a separate flag.
    m_groupTreeEnabled = enable;
    btnGroupTree->setEnabled(enable);
    tvwGroupTree->setEnabled(enable);
}

void ReportViewer::setEnablePrintButton(bool enable)
{
    btnPrint->setEnabled(enable);
}

bool ReportViewer::enablePrintButton() const
{
    return btnPrint->isEnabled();
}

void ReportViewer::viewReport()
{
    if (!m_report)
        throw ReportError(QStringLiteral("The viewer has no report to show."));
    // render may throw; the earlier document is then already replaced only if render returned.
    m_document = m_report->render();
    // The preview paints every page it is given before it shows any: the first page is shown
    // alone, and the others are laid out and painted as the nurse turns to them; the group
    // tree, when shown, needs them all, once the event loop is free again.
    m_allShown = m_document->isLaidOut() && m_document->pageCount() == 1;
    m_previewPages = 1;
    // Set before updatePreview so the preview pages take the document's paper size and
    // orientation.
    m_printer->setPageLayout(m_document->pageLayout());
    pvwPages->updatePreview();
    // Drops the previous report's groups; a report not yet complete fills the tree in
    // previewTheRest.
    tvwGroupTree->clear();
    if (m_allShown)
        fillGroupTree();
    pvwPages->setCurrentPage(1);
    refreshPaging();
    emit loaded();
    // Deferred so that handlers of loaded() and the first page's paint run before the long layout.
    if (!m_allShown && m_groupTreeShown)
        QTimer::singleShot(0, this, &ReportViewer::previewTheRest);
}

// Laying out a page past the first of a long report reads the rest of its rows: a read that
// fails is told, and the pages shown stay. False then.
static bool restRead(const std::function<void()> &layOut)
{
    try {
        layOut();
        return true;
    } catch (const db::DbError &e) {
        // Only db::DbError is caught and shown; a ReportError or anything else goes on to the
        // caller.
        ui::MsgBox(e.description(), ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Report"));
    }
    return false;
}

void ReportViewer::previewUpTo(int page)
{
    if (!m_document || m_allShown)
        return;
    // a few pages ahead, so that the preview is not painted again at every page turned
    int ready = 0;
    // Doubling keeps repaints few: with 1 page painted, asking for page 2 lays out 2; then page 3
    // lays out 4; then page 5 lays out 8. A failed read leaves the pages painted as they were.
    if (!restRead([&] { ready = m_document->layOutPages(std::max(page, 2 * m_previewPages)); }))
        return;
    // Once the last page is among those ready, this switches to the full view, which also fills
    // the group tree.
    if (m_document->isLaidOut() && ready == m_document->pageCount()) {
        previewTheRest();
        return;
    }
    // Kept so the view returns to the page the nurse was on after the whole preview is repainted.
    const int current = pvwPages->currentPage();
    m_previewPages = ready;
    pvwPages->updatePreview();
    pvwPages->setCurrentPage(current);
    refreshPaging();
}

void ReportViewer::previewTheRest()
{
    if (!m_document || m_allShown)
        return;
    const int page = pvwPages->currentPage();
    // pageCount lays out every page; if that read fails, m_previewPages and m_allShown keep their
    // values.
    if (!restRead([&] { m_previewPages = m_document->pageCount(); }))
        return;
    m_allShown = true;
    pvwPages->updatePreview();
    pvwPages->setCurrentPage(page);
    fillGroupTree();
    refreshPaging();
}

void ReportViewer::fillGroupTree()
{
    tvwGroupTree->clear();
    QList<QTreeWidgetItem *> parents;
    // parents holds the last item of each level: levels 0, 1, 1, 0 give a root A, two children of
    // A, then a second root.
    for (const auto &g : m_document->groupTree()) {
        while (parents.size() > g.level)
            parents.removeLast();
        auto *item = parents.isEmpty() ? new QTreeWidgetItem(tvwGroupTree) : new QTreeWidgetItem(parents.last());
        item->setText(0, g.text);
        // Groups hold 0-based pages; the tree stores the 1-based page that showPage takes.
        item->setData(0, Qt::UserRole, g.page + 1);
        item->setToolTip(0, QStringLiteral("Page %1").arg(g.page + 1));
        // A level 2 right under a level 0 item is hung under that item and stands in for level 1
        // as well, so parents keeps one entry per level.
        while (parents.size() < g.level)
            parents << item; // a level without a parent hangs under the last item
        parents << item;
    }
    tvwGroupTree->expandToDepth(0);
}

void ReportViewer::zoom(int percent)
{
    // Any percent is pulled into 10–800, including those from zoomWithinWidth.
    percent = std::clamp(percent, 10, 800);
    pvwPages->setZoomFactor(percent / 100.0);
    int index = cboZoom->findData(percent);
    // A percent that is not a step, such as 83 from zoomWithinWidth, gets its own item at the top
    // of the list.
    if (index < 0) {
        cboZoom->insertItem(0, QStringLiteral("%1%").arg(percent), percent);
        index = 0;
    }
    const QSignalBlocker block(cboZoom);
    cboZoom->setCurrentIndex(index);
}

void ReportViewer::zoomWithinWidth(int percent)
{
    zoom(percent);
    // the preview's view: its scene is the page with its margin and shadow around it
    const auto *view = pvwPages->findChild<QGraphicsView *>();
    // The scene width in view pixels: the scene's width times the view's horizontal scale.
    const double shown = view ? view->sceneRect().width() * view->transform().m11() : 0;
    if (shown <= 0)
        return;
    // room for the upright scroll bar a tall page brings once it is laid out
    const QScrollBar *upright = view->verticalScrollBar();
    // When the vertical scroll bar is not shown yet, its width is kept free, since a tall page
    // will bring it.
    const int room = view->viewport()->width() - (upright->isVisible() ? 0 : upright->sizeHint().width());
    if (shown > room)
        zoom(std::clamp(int(std::floor(percent * room / shown)), 10, percent));
}

int ReportViewer::zoomPercent() const
{
    // After a fit mode this is the preview's own factor, so the zoom buttons step on from there.
    return qRound(pvwPages->zoomFactor() * 100);
}

int ReportViewer::pageCount() const
{
    return m_document ? m_document->pageCount() : 0;
}

int ReportViewer::currentPage() const
{
    // 0 until a report is rendered, which keeps the previous-page buttons disabled.
    return m_document ? pvwPages->currentPage() : 0;
}

void ReportViewer::showPage(int page)
{
    if (!m_document)
        return;
    // Pages past those painted are laid out first; a failed read leaves the preview as it was and
    // the clamp below picks the last painted page.
    if (page > pvwPages->pageCount())
        previewUpTo(page);
    if (pvwPages->pageCount() == 0)
        return;
    // Out-of-range requests, including the maximum int from the last-page button, land on the
    // first or last painted page.
    pvwPages->setCurrentPage(std::clamp(page, 1, pvwPages->pageCount()));
    refreshPaging();
}

void ReportViewer::paint(QPrinter *printer)
{
    if (!m_document)
        return;
    try {
        // Only the first m_previewPages pages are painted; errors are logged rather than shown,
        // since this runs inside the preview's repaint.
        m_document->paintPages(*printer, m_previewPages);
    } catch (const ReportError &e) {
        qWarning("%s", qPrintable(e.description()));
    } catch (const db::DbError &e) { // the pages asked for were laid out before: never expected
        qWarning("%s", qPrintable(e.description()));
    }
}

void ReportViewer::printClicked()
{
    // Printing needs a rendered document as well as the report.
    if (!m_report || !m_document)
        return;
    try {
        std::optional<PrintOutcome> taken = printAction() ? printAction()(*m_report, this) : printWithDialog(*m_report, this);
        // No outcome means the nurse cancelled, and the last outcome stays as it was.
        if (taken) {
            m_outcome = std::move(taken);
            emit printed();
        }
    } catch (const ReportError &e) {
        // A print that failed is shown to the nurse and leaves the last outcome unchanged.
        ui::MsgBox(e.description(), ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Print"));
    } catch (const db::DbError &e) {
        ui::MsgBox(e.description(), ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Print"));
    }
}

void ReportViewer::refreshPaging()
{
    // until the rest are laid out, the pages shown so far and a "+"
    const int count = !m_document ? 0 : m_allShown ? pageCount() : pvwPages->pageCount();
    const int page = currentPage();
    const bool more = m_document && !m_allShown;
    {
        const QSignalBlocker block(spnPage);
        spnPage->setRange(count ? 1 : 0, count);
        spnPage->setValue(page);
    }
    lblPageCount->setText(QStringLiteral("of %1%2").arg(count).arg(more ? QStringLiteral("+") : QString()));
    btnFirstPage->setEnabled(page > 1);
    btnPreviousPage->setEnabled(page > 1);
    // While more pages can follow, next and last stay enabled on the last painted page; showPage
    // then lays out more.
    btnNextPage->setEnabled(page < count || more);
    btnLastPage->setEnabled(page < count || more);
}

void ReportViewer::zoomPicked(int index)
{
    // -1 and -2 are the fit items added in the constructor; any other value is a percentage.
    const int z = cboZoom->itemData(index).toInt();
    if (z == -1)
        pvwPages->fitToWidth();
    else if (z == -2)
        pvwPages->fitInView();
    else
        pvwPages->setZoomFactor(z / 100.0);
}

void ReportViewer::groupClicked(QTreeWidgetItem *item)
{
    // The item data is already 1-based; showPage lays out further pages if that page is not
    // painted yet.
    if (item)
        showPage(item->data(0, Qt::UserRole).toInt());
}

} // namespace report
