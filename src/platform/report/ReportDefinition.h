#pragma once
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <optional>

namespace report {

// A report file as written (see reports/README.md for the format).

enum class ParameterType { Text, Number, Date, DateTime, Boolean };
enum class TotalKind { None, Sum, Count, Average, Minimum, Maximum };

struct ParameterField {
    QString name;
    ParameterType type = ParameterType::Text;
};

struct Query {
    QString name;           // empty for the detail query
    QString sql;            // as written, with :Name placeholders
    QString boundSql;       // with "?" in their place
    QList<int> parameters;  // parameter field index for each "?", in order
};

struct Column {
    QString field;
    QString heading;
    double width = 10;      // share of the page width, relative to the other columns
    Qt::Alignment align = Qt::AlignLeft;
    QString format;
    TotalKind total = TotalKind::None;
    bool optional = false;  // left out, its share to the others, when no row fills it
};

struct Group {
    QString field;
    QString heading;        // text of the group's heading row; {Field} of its first row
    QString footer;         // text of its total row; empty: a row only when a column totals
};

// Rows printed as a table of one column per value of `across`: a date or date-time field
// gives one column a day. The [columns] are the first columns, repeated on each band of
// across columns that fits the page width.
struct CrossTab {
    QString across;
    QString format;         // of the across columns' headings
    double widthMm = 18;    // of each across column
    QString value;          // printed in the cells; a cell's several values joined with ", "
};

// A line chart of a numeric field over a date (or number) field, drawn above the rows.
struct Chart {
    QString x, y;
    QString format;         // of the dates along the x axis
    double heightMm = 80;
    QString title;
};

// The main report or one subreport.
struct ReportBody {
    QString name;           // subreport name; empty for the main report
    QString title;
    QList<ParameterField> parameters;
    std::optional<Query> detail;
    QList<Query> lookups;   // one-row queries whose fields print as {name.Field}
    std::optional<QString> header; // HTML; the main report's prints on every page
    QString footer;         // HTML printed once after the rows
    QList<Column> columns;
    QList<Group> groups;    // outermost first
    std::optional<CrossTab> crossTab; // its [columns] widths are then millimetres
    std::optional<Chart> chart;

    int parameterIndex(const QString &name) const; // -1 when absent, letter case ignored
};

struct ReportDefinition {
    QString path;
    ReportBody body;
    QPageSize pageSize = QPageSize(QPageSize::A4);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF marginsMm = QMarginsF(12, 12, 12, 12);
    double fontPoints = 9;
    // For forms printed on paper that carries its own headings and frames: no column
    // headings, rules, shading or page footer are drawn, only the report's text.
    bool preprinted = false;
    QList<ReportBody> subreports;
};

// Reads a report file's text; ReportError naming the file and line on a mistake.
ReportDefinition parseReportDefinition(const QString &text, const QString &path);

// Finds `path` ignoring the letter case of its folder and file names ("\" counts as "/").
// Empty when there is no such file.
QString findReportFile(const QString &path);

// Reads and parses the file found for `path`; ReportError when missing or unreadable.
ReportDefinition loadReportDefinition(const QString &path);

} // namespace report
