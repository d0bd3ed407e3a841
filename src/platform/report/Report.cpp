/*
 * Drives one loaded report. A main Report owns its subreports, and each holds the converted
 * parameter values and connection of one body; every setter marks the tree changed, which drops
 * the cached rendering. Rendering always happens at the main report: it gathers the bodies, lends
 * its connection to subreports without one, and keeps the built ReportDocument until the next
 * change. Output goes to a PDF file, to the lp spooler with the print dialog's choices, or to an
 * Excel workbook. Parameter values are checked against their field type as they are set, and a bad
 * one raises ReportError.
 */
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportExcel.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrintEngine>
#include <QTemporaryDir>

namespace report {

namespace {

QVariant converted(const ParameterField &field, const QVariant &value, const QString &file)
{
    // A null value leaves the parameter null for every field type; empty text does the same for
    // numbers, dates and Booleans.
    if (!value.isValid() || value.isNull())
        return {};
    // reject always throws; its QVariant return type only lets it stand in return statements.
    auto reject = [&](const QString &expected) -> QVariant {
        throw ReportError(QStringLiteral("The value \"%1\" for the parameter field %2 of %3 is not %4.")
                              .arg(value.toString(), field.name, file, expected));
    };
    const int type = value.typeId();
    const bool isText = type == QMetaType::QString;
    const QString text = isText ? value.toString().trimmed() : QString();
    switch (field.type) {
    case ParameterType::Text:
        // Dates given to a text field take fixed ISO forms, not the workstation's regional ones.
        if (type == QMetaType::QDate)
            return value.toDate().toString(Qt::ISODate);
        if (type == QMetaType::QDateTime)
            return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return value.toString();
    case ParameterType::Number: {
        if (isText && text.isEmpty())
            return {};
        // Integer types stay qint64 rather than passing through double; a Bool becomes 0 or 1.
        if (type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::UInt
            || type == QMetaType::ULongLong || type == QMetaType::Short || type == QMetaType::Bool)
            return QVariant(value.toLongLong());
        bool ok = false;
        // Text is read in the C locale, so "12.5" is accepted and "12,5" is refused on every
        // workstation.
        const double d = isText ? QLocale::c().toDouble(text, &ok) : value.toDouble(&ok);
        if (!ok)
            return reject(QStringLiteral("a number"));
        return QVariant(d);
    }
    case ParameterType::Date:
    case ParameterType::DateTime: {
        QDateTime dt;
        if (type == QMetaType::QDate)
            dt = QDateTime(value.toDate(), QTime(0, 0));
        else if (type == QMetaType::QDateTime)
            dt = value.toDateTime();
        else if (isText && text.isEmpty())
            return {};
        else if (isText) // one fixed form, never the workstation's regional one
            dt = QDateTime::fromString(text, Qt::ISODate);
        // Any other type, such as a number, leaves dt invalid and is refused.
        if (!dt.isValid())
            return reject(QStringLiteral("a date (give a date value or yyyy-MM-dd)"));
        return field.type == ParameterType::Date ? QVariant(dt.date()) : QVariant(dt);
    }
    case ParameterType::Boolean: {
        if (!isText)
            return QVariant(value.toBool());
        const QString t = text.toLower();
        // "-1" counts as true, like "1".
        if (t == u"1" || t == u"-1" || t == u"true" || t == u"yes" || t == u"y")
            return QVariant(true);
        if (t == u"0" || t == u"false" || t == u"no" || t == u"n")
            return QVariant(false);
        if (t.isEmpty())
            return {};
        return reject(QStringLiteral("True or False"));
    }
    }
    // Reached only by a field type outside the enum, and then the value passes through unchanged.
    return value;
}

} // namespace

QString printDirectory()
{
    return qEnvironmentVariable("NURSERY_PRINT_DIR");
}

Report::Report(std::shared_ptr<const ReportDefinition> def, const ReportBody *body, Report *parent)
    : m_def(std::move(def)), m_body(body), m_parent(parent)
{
    // One slot per parameter field, null until set.
    m_values.resize(m_body->parameters.size());
    // Only the main report builds subreports. Each points into the shared definition and holds it
    // through m_def, so the bodies live as long as any report.
    if (!parent)
        for (const ReportBody &s : m_def->subreports)
            m_subreports.emplace_back(new Report(m_def, &s, this));
}

std::shared_ptr<Report> Report::open(const QString &path)
{
    auto def = std::make_shared<const ReportDefinition>(loadReportDefinition(path));
    // The body pointer stays valid because the Report keeps def alive.
    return std::shared_ptr<Report>(new Report(def, &def->body, nullptr));
}

QString Report::fileName() const
{
    return QFileInfo(m_def->path).fileName();
}

void Report::changed()
{
    // The change is passed up the tree because the cache that matters belongs to the main report;
    // a subreport's own parameter change must drop it.
    m_rendered.reset();
    if (m_parent)
        m_parent->changed();
}

void Report::setHospitalName(const QString &name)
{
    m_hospitalName = name;
    changed();
}

void Report::setHospitalAddress(const QString &address)
{
    m_hospitalAddress = address;
    changed();
}

QString Report::hospitalName() const
{
    // Subreports print the main report's header.
    return m_parent ? m_parent->hospitalName() : m_hospitalName;
}

QString Report::hospitalAddress() const
{
    return m_parent ? m_parent->hospitalAddress() : m_hospitalAddress;
}

void Report::logOn(db::Connection &connection)
{
    m_connection = &connection;
    changed();
}

void Report::setParameterValue(int index, const QVariant &value)
{
    if (index < 0 || index >= parameterCount())
        throw ReportError(QStringLiteral("The report %1 has no parameter field number %2.").arg(fileName()).arg(index + 1));
    m_values[index] = converted(m_body->parameters[index], value, fileName());
    changed();
}

void Report::setParameterValues(const QVariantList &values)
{
    // Values past the field count are ignored; fields past the list keep their values.
    for (int i = 0; i < values.size() && i < parameterCount(); ++i)
        setParameterValue(i, values[i]);
}

Report &Report::subreport(const QString &name)
{
    // The first name that matches regardless of case wins.
    for (auto &s : m_subreports)
        if (s->name().compare(name, Qt::CaseInsensitive) == 0)
            return *s;
    throw ReportError(QStringLiteral("The report %1 has no subreport named %2.").arg(fileName(), name));
}

QStringList Report::subreportNames() const
{
    QStringList out;
    for (const auto &s : m_subreports)
        out << s->name();
    return out;
}

std::shared_ptr<const ReportDocument> Report::render()
{
    return render(true);
}

std::shared_ptr<const ReportDocument> Report::render(bool inParts)
{
    if (m_parent)
        return m_parent->render(inParts);
    if (!m_rendered) {
        std::vector<BodyInput> bodies;
        // The main body comes first, then the subreports in the definition's order.
        bodies.push_back({m_body, m_values, m_connection});
        // A subreport never logged on by itself reads through the main report's log-on.
        for (const auto &s : m_subreports)
            bodies.push_back({s->m_body, s->m_values, s->m_connection ? s->m_connection : m_connection});
        m_rendered = ReportDocument::build(*m_def, m_hospitalName, m_hospitalAddress, bodies, inParts);
    }
    return m_rendered;
}

PrintOutcome Report::print(QPrinter &printer)
{
    // A PDF printer is painted directly into its file. If the printer rejects the whole layout,
    // the size and orientation are still set one by one.
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        auto doc = renderWhole();
        printer.setFullPage(true);
        if (!printer.setPageLayout(doc->pageLayout())) {
            printer.setPageSize(doc->pageLayout().pageSize());
            printer.setPageOrientation(doc->pageLayout().orientation());
        }
        printer.setDocName(printedTitle());
        doc->paintAll(printer);
        return {printer.outputFileName(), {}, {}};
    }
    // Qt hands a printer's pages to CUPS itself and drops its answer: a refused job would
    // pass for printed. So the pages go as a PDF, with what the dialog set.
    SpoolOptions options = spoolOptions();
    options.copies = printer.copyCount();
    if (options.copies > 1)
        options.options << (printer.collateCopies() ? QStringLiteral("collate=true") : QStringLiteral("collate=false"));
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0)
        options.options << QStringLiteral("page-ranges=%1-%2").arg(printer.fromPage()).arg(std::max(printer.fromPage(), printer.toPage()));
    // With automatic duplex, landscape pages turn on the short edge and portrait pages on the long
    // edge.
    const bool wide = renderWhole()->pageLayout().orientation() == QPageLayout::Landscape;
    switch (printer.duplex()) {
    case QPrinter::DuplexNone: options.options << QStringLiteral("sides=one-sided"); break;
    case QPrinter::DuplexAuto: // turned as the pages lie
        options.options << (wide ? QStringLiteral("sides=two-sided-short-edge") : QStringLiteral("sides=two-sided-long-edge"));
        break;
    case QPrinter::DuplexLongSide: options.options << QStringLiteral("sides=two-sided-long-edge"); break;
    case QPrinter::DuplexShortSide: options.options << QStringLiteral("sides=two-sided-short-edge"); break;
    }
    // the job options of the dialog's own page, which Qt keeps in pairs under its CUPS key
    const QStringList cups = printer.printEngine()->property(QPrintEngine::PrintEnginePropertyKey(0xfe00)).toStringList();
    // Read as name and value pairs; an odd last entry is ignored.
    for (qsizetype i = 0; i + 1 < cups.size(); i += 2)
        options.options << cups[i] + u'=' + cups[i + 1];
    return spool(printer.printerName(), options);
}

QString Report::printedTitle() const
{
    return title().isEmpty() ? fileName() : title();
}

SpoolOptions Report::spoolOptions()
{
    SpoolOptions o;
    o.title = printedTitle();
    // The media option is named by Qt's key for the rendered page size.
    o.options << QStringLiteral("media=") + renderWhole()->pageLayout().pageSize().key();
    return o;
}

PrintOutcome Report::spool(const QString &printer, const SpoolOptions &options)
{
    // The folder and the PDF in it are removed when dir goes out of scope, after lp has answered.
    QTemporaryDir dir;
    if (!dir.isValid())
        throw ReportError(QStringLiteral("The report %1 could not be prepared for the printer: %2").arg(printedTitle(), dir.errorString()));
    const QString pdf = dir.filePath(QFileInfo(fileName()).completeBaseName() + QStringLiteral(".pdf"));
    printToPdf(pdf);
    // lp has sent the file to the spooler when it answers: the folder may go then
    return submitToSpooler(pdf, printer, options, QStringLiteral("The report %1").arg(printedTitle()));
}

void Report::printToPdf(const QString &file)
{
    auto doc = renderWhole();
    QPdfWriter writer(file);
    writer.setResolution(int(kUnitsPerInch));
    writer.setPageLayout(doc->pageLayout());
    writer.setTitle(printedTitle());
    writer.setCreator(QStringLiteral("Nursery station"));
    doc->paintAll(writer);
}

PrintOutcome Report::printToDefaultPrinter()
{
    // A subreport prints the whole main report.
    if (m_parent)
        return m_parent->printToDefaultPrinter();
    const QString dir = printDirectory();
    if (!dir.isEmpty()) {
        if (!QDir().mkpath(dir))
            throw ReportError(QStringLiteral("The print folder %1 could not be created.").arg(dir));
        // The timestamp runs to milliseconds; if the name is still taken, "_2", "_3" and so on are
        // added until it is free.
        const QString base = QFileInfo(fileName()).completeBaseName() + u'_'
            + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss_zzz"));
        QString file = QDir(dir).filePath(base + QStringLiteral(".pdf"));
        for (int n = 2; QFileInfo::exists(file); ++n)
            file = QDir(dir).filePath(base + QStringLiteral("_%1.pdf").arg(n));
        printToPdf(file);
        return {file, {}, {}};
    }
    // CUPS knows the default printer, and says so in its words when there is none
    return spool(QString(), spoolOptions());
}

void Report::exportToExcel(const QString &file)
{
    // A subreport exports the whole main report.
    if (m_parent)
        return m_parent->exportToExcel(file);
    writeWorkbook(*renderWhole(), hospitalName(), hospitalAddress(), file);
}

} // namespace report
