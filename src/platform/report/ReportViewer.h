#pragma once
#include "platform/report/PrintSpooler.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QPrintPreviewWidget;
class QPrinter;
class QSpinBox;
class QSplitter;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace report {

class Report;
class ReportDocument;

// The viewer control: the pages of one report with paging, zoom, a print button and an
// optional group tree. It keeps its own hold on the report, so the shared slot may be
// emptied or refilled while it is open.
class ReportViewer : public QWidget {
    Q_OBJECT
public:
    explicit ReportViewer(QWidget *parent = nullptr);
    ~ReportViewer() override;

    void setReportSource(std::shared_ptr<Report> report);
    std::shared_ptr<Report> reportSource() const { return m_report; }

    void setDisplayGroupTree(bool show);
    bool displayGroupTree() const;
    void setEnableGroupTree(bool enable);
    bool enableGroupTree() const { return m_groupTreeEnabled; }
    void setEnablePrintButton(bool enable);
    bool enablePrintButton() const;

    // Fills and lays out the report and shows its first page (db::DbError, ReportError),
    // then emits loaded(). The other pages are painted for the screen once the event loop
    // runs again, or at once when one of them is asked for; pageCount() counts them all.
    void viewReport();
    bool isLoaded() const { return m_document != nullptr; }
    void zoom(int percent);
    // `percent`, or the page's width when the page at `percent` is wider than the view: no
    // column of a wide page lies off to the right. For a viewer already laid out.
    void zoomWithinWidth(int percent);
    int zoomPercent() const;

    int pageCount() const; // every page, laid out if need be
    int currentPage() const; // 1-based
    void showPage(int page);

    // What the print button does; by default NURSERY_PRINT_DIR's PDF or the print dialog.
    // The job taken or the file written; none when the nurse cancelled.
    using PrintAction = std::function<std::optional<PrintOutcome>(Report &, QWidget *parent)>;
    static void setPrintAction(PrintAction action);

    // The last print from this viewer that the spooler took or that was written to its file;
    // a cancelled or failed print leaves it as it was.
    const std::optional<PrintOutcome> &printOutcome() const { return m_outcome; }
    bool hasPrinted() const { return m_outcome.has_value(); }

signals:
    void loaded();
    void printed();

private:
    void paint(QPrinter *printer);
    void previewTheRest();
    void previewUpTo(int page); // the pages up to `page` and a few more
    void fillGroupTree();
    void printClicked();
    void refreshPaging();
    void zoomPicked(int index);
    void groupClicked(QTreeWidgetItem *item);

    std::shared_ptr<Report> m_report;
    std::shared_ptr<const ReportDocument> m_document;
    std::unique_ptr<QPrinter> m_printer;
    int m_previewPages = 0; // the pages the preview paints: the first alone until the rest are due
    bool m_allShown = false;
    bool m_groupTreeEnabled = true;
    bool m_groupTreeShown = false;
    std::optional<PrintOutcome> m_outcome;

    QToolButton *btnFirstPage, *btnPreviousPage, *btnNextPage, *btnLastPage, *btnPrint, *btnGroupTree, *btnZoomIn,
        *btnZoomOut;
    QSpinBox *spnPage;
    QLabel *lblPageCount;
    QComboBox *cboZoom;
    QSplitter *splitter;
    QTreeWidget *tvwGroupTree;
    QPrintPreviewWidget *pvwPages;
};

// The print button's default: a PDF file when NURSERY_PRINT_DIR is set, else the print dialog
// (without any printer to offer, the default printer's job). The job the spooler took or the
// file written (a file's place is told); none when the nurse cancelled the dialog.
// ReportError when the print failed: CUPS refusing the job, in its words.
std::optional<PrintOutcome> printWithDialog(Report &report, QWidget *parent);

} // namespace report
