#pragma once
#include "platform/report/ReportDefinition.h"

#include <QFont>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>
#include <QVariant>
#include <memory>
#include <vector>

class QPainter;
class QPagedPaintDevice;
class QTextDocument;

namespace db { class Connection; }

namespace report {

struct ChartData;

// Layout unit of the report pages: 1/1200 inch, so that fonts are measured at a size where
// hinting no longer changes widths, and pages print alike on every device.
constexpr double kUnitsPerInch = 1200;

// One body (main report or subreport) with what it is filled from.
struct BodyInput {
    const ReportBody *body = nullptr;
    QVariantList values;              // per parameter field; invalid = no value
    db::Connection *connection = nullptr;
};

// A report filled from the database and laid out into pages; immutable once built.
class ReportDocument {
public:
    struct GroupEntry {
        int level = 0;
        QString text;
        int page = 0; // 0-based
    };
    // The rows of one body for the spreadsheet export.
    struct DataTable {
        QString name;                  // subreport name; empty for the main report
        QString title;
        QList<std::pair<QString, QString>> parameters; // name, value as printed
        QList<Column> columns;
        QStringList groupFields;
        std::vector<QVariantList> groupValues; // per row, one per group field
        std::vector<QVariantList> values;      // per row, one per column
    };

    // Runs the queries of every body (db::DbError, ReportError) and lays out the first page;
    // the rest are laid out when first asked for (pageCount, groupTree, a later page), so a
    // long report shows its first page without waiting for its last. A main report whose rows
    // come in an order of their own is read in two parts: its first rows (firstRows) for the
    // first page, the rest the first time a page past them, the page count or the tables are
    // asked for (db::DbError then). The whole report is then filled and laid out again as if
    // read at once, so every page, total and width is the one a single read gives. Without
    // `inParts`, read at once: for what needs every page anyway (printing, the workbook).
    static std::shared_ptr<const ReportDocument> build(const ReportDefinition &def, const QString &hospitalName,
                                                       const QString &hospitalAddress,
                                                       const std::vector<BodyInput> &bodies, bool inParts = true);
    // More than a first page of rows of any report, and few enough to read at once.
    static constexpr int firstRows = 200;
    ~ReportDocument();

    int pageCount() const; // lays out every page
    // Lays out pages until the first `pages` are ready (or all are); the pages ready, at most `pages`.
    int layOutPages(int pages) const;
    bool isLaidOut() const { return m_laidOut; }
    QPageLayout pageLayout() const; // zero margins: the report draws its own
    QString title() const { return m_title; }
    const QList<GroupEntry> &groupTree() const; // lays out every page
    const QList<DataTable> &tables() const; // reads the rest of a report read in parts

    // Draws page `page` (0-based) with the painter in layout units. Before every page is laid
    // out, the footer and a {Pages} in the header leave out the page count.
    void paintPage(QPainter &painter, int page) const;
    // Draws every page on a device whose page layout is already set; ReportError when the
    // device cannot be painted on.
    void paintAll(QPagedPaintDevice &device) const { paintPages(device, pageCount()); }
    // The same for the first `count` pages only (all of them when there are fewer), laying
    // out no more than those.
    void paintPages(QPagedPaintDevice &device, int count) const;
    // The texts placed on a page, top to bottom: the page header, each cell, the page footer.
    QStringList pageTexts(int page) const;
    // The same as they are drawn: a cell that wraps gives each of its lines, an HTML band
    // each of its lines; without the page footer.
    QStringList pageLines(int page) const;

    struct Band;
    struct Placed {
        int band;
        double y;
        // the lines of a row split across pages that this page holds; to < 0: the whole band
        int from = 0, to = -1;
        // the part of a rich text band split across pages, in its own height; bottom < 0: all
        double top = 0, bottom = -1;
    };

private:
    ReportDocument();
    ReportDocument &operator=(ReportDocument &&) noexcept;
    static std::shared_ptr<ReportDocument> fill(const ReportDefinition &def, const QString &hospitalName,
                                                const QString &hospitalAddress, const std::vector<BodyInput> &bodies,
                                                int firstRows);
    // What the rest of a report read in parts is read from; null once it is read whole.
    struct Rest;
    mutable std::unique_ptr<Rest> m_rest;
    void readRest() const;
    std::unique_ptr<QTextDocument> headerDocument(int page) const;
    double bandHeight(int band) const;
    // A detail row's cells as they are drawn, line by line.
    QList<QStringList> cellLines(const Band &band) const;
    double placedHeight(const Placed &placed) const;
    QStringList htmlLines(const Band &band, const Placed &placed) const;

    struct Metrics;
    std::unique_ptr<Metrics> m_metrics;

    QString m_title;
    QSizeF m_pageSize;      // units
    QPageSize m_pageSizeId;
    QPageLayout::Orientation m_orientation = QPageLayout::Portrait;
    QRectF m_body;          // units, inside the margins
    QFont m_font, m_bold, m_small;
    double m_headerHeight = 0;
    double m_footerHeight = 0;
    QString m_headerHtml;   // placeholders left: {Page}, {Pages}
    QString m_printed;
    bool m_preprinted = false;
    // Laid out as pages are asked for: the bands' heights are measured then.
    mutable std::vector<Band> m_bands;
    mutable std::vector<std::vector<Placed>> m_pages;
    struct Pager {
        int next = 0; // the next band to place
        int line = 0; // its first line not placed yet, when it is a row split across pages
        double cut = 0; // the height of it placed, when it is rich text split across pages
        double y = 0;
        int headingsShown = -1;
        std::vector<int> headingsOf; // per table, its headings band
    };
    mutable Pager m_pager;
    mutable bool m_laidOut = false;
    struct TableGeometry {
        QList<double> x, w;
        QList<Qt::Alignment> align;
    };
    std::vector<TableGeometry> m_geometry;
    mutable QList<GroupEntry> m_groups;
    QList<DataTable> m_tables;
    friend struct DocumentBuilder;
};

// Formats one value the way a report column with `format` prints it: date pictures
// ("MM/dd/yyyy hh:mm AP"), number pictures ("#,##0.00"), "Yes;No" for true and false.
QString formatValue(const QVariant &value, const QString &format);

} // namespace report
