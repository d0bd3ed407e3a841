#pragma once
#include "platform/report/ReportDefinition.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/PrintSpooler.h"

#include <QVariant>
#include <memory>
#include <vector>

class QPrinter;

namespace db { class Connection; }

namespace report {

// An opened report file with its parameter values: what the shared report slot holds.
// It reads the database only when it is rendered (shown, printed or exported).
class Report {
public:
    // Opens the report file at `path`, letter case of folder and file names ignored.
    // ReportError when the file is missing, unreadable or has a mistake.
    static std::shared_ptr<Report> open(const QString &path);

    QString path() const { return m_def->path; }
    QString fileName() const;
    QString name() const { return m_body->name; } // subreport name; empty for a main report
    QString title() const { return m_body->title; }

    // The two text properties every report can print: {HospitalName}, {HospitalAddress}.
    void setHospitalName(const QString &name);
    void setHospitalAddress(const QString &address);
    QString hospitalName() const;
    QString hospitalAddress() const;

    // Table log-on: the report runs its queries on this connection.
    void logOn(db::Connection &connection);
    db::Connection *connection() const { return m_connection; }

    // Parameter fields in the report file's order.
    int parameterCount() const { return int(m_body->parameters.size()); }
    QString parameterName(int index) const { return m_body->parameters.value(index).name; }
    // Gives field `index` its value, converted to the field's type (dates: a QDate, a
    // QDateTime or ISO text "yyyy-MM-dd"). ReportError for a value the type cannot take.
    void setParameterValue(int index, const QVariant &value);
    // By position: value i fills field i; extra values are ignored, fields beyond the
    // last value keep no value.
    void setParameterValues(const QVariantList &values);
    bool hasValue(int index) const { return m_values.value(index).isValid(); }
    QVariant parameterValue(int index) const { return m_values.value(index); }

    // A subreport by its name (letter case ignored); ReportError when there is none.
    Report &subreport(const QString &name);
    QStringList subreportNames() const;

    // Fills and lays out the report (db::DbError, ReportError), a long one's first page from
    // its first rows (see ReportDocument::build). Kept until a value changes.
    std::shared_ptr<const ReportDocument> render();

    // Prints on `printer` as the print dialog set it up, page size and orientation taken from
    // the report: a file printer writes its file; a printer's pages go to CUPS as a PDF, so
    // that its answer is known. The file or the job; ReportError when nothing was taken,
    // in CUPS's words when it refused: nothing counts as printed then.
    PrintOutcome print(QPrinter &printer);
    // The default printer without any dialog; with NURSERY_PRINT_DIR set, a PDF file in
    // that folder instead. The file or the job as for print().
    PrintOutcome printToDefaultPrinter();
    void printToPdf(const QString &file);
    // An .xlsx workbook: title and parameters on top, then headings and detail rows.
    void exportToExcel(const QString &file);

private:
    Report(std::shared_ptr<const ReportDefinition> def, const ReportBody *body, Report *parent);
    void changed();
    QString printedTitle() const;
    SpoolOptions spoolOptions(); // the report's title and paper
    PrintOutcome spool(const QString &printer, const SpoolOptions &options);
    // The report read at once, unless it was rendered before: what needs every page.
    std::shared_ptr<const ReportDocument> renderWhole() { return render(false); }
    std::shared_ptr<const ReportDocument> render(bool inParts);

    std::shared_ptr<const ReportDefinition> m_def;
    const ReportBody *m_body;
    Report *m_parent;
    QString m_hospitalName, m_hospitalAddress;
    db::Connection *m_connection = nullptr;
    QVariantList m_values;
    std::vector<std::unique_ptr<Report>> m_subreports;
    std::shared_ptr<const ReportDocument> m_rendered;
};

// The folder NURSERY_PRINT_DIR names, or empty.
QString printDirectory();

} // namespace report
