/*
 * Writes the report's data tables into an xlsx workbook through libxlsxwriter, one worksheet for
 * each table that has columns. Each sheet gets a title block, parameter rows, a frozen heading
 * row, and then one row per data row: group values first, then column values. Workbook owns the
 * workbook handle and creates one number format per picture, reusing it afterwards. The write
 * lambda decides for each cell whether it becomes a number, a date or text. Reading doc.tables()
 * may first read the rest of a report read in parts, so database errors can surface here.
 */
#include "platform/report/ReportExcel.h"
#include "platform/db/Field.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportError.h"

#include <QFile>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <xlsxwriter.h>

namespace report {

namespace {

bool isNumberType(int type)
{
    return type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::UInt || type == QMetaType::ULongLong
        || type == QMetaType::Double || type == QMetaType::Float || type == QMetaType::Short;
}

bool isExcelNumberPicture(const QString &f) { return f.contains(u'0') || f.contains(u'#'); }

QString sheetName(QString name, QStringList &used)
{
    static const QRegularExpression bad(QStringLiteral("[\\[\\]:*?/\\\\]"));
    name.replace(bad, QStringLiteral(" "));
    name = name.trimmed().left(31);
    if (name.isEmpty())
        name = QStringLiteral("Report");
    QString unique = name;
    for (int n = 2; used.contains(unique, Qt::CaseInsensitive); ++n)
        unique = name.left(31 - 4) + QStringLiteral(" (%1)").arg(n);
    used << unique;
    return unique;
}

class Workbook {
public:
    explicit Workbook(const QString &file) : m_wb(workbook_new(QFile::encodeName(file).constData()))
    {
        if (!m_wb)
            throw ReportError(QStringLiteral("The workbook %1 could not be created.").arg(file));
    }
    // The handle is still set only when close() was never reached, so the workbook is closed here
    // just to free it.
    ~Workbook()
    {
        if (m_wb) // not closed: an error is on its way; still release the memory
            workbook_close(m_wb);
    }
    void close(const QString &file)
    {
        const lxw_error e = workbook_close(m_wb);
        // The handle is cleared before the error check, so a failed close is not repeated by the
        // destructor.
        m_wb = nullptr;
        if (e != LXW_NO_ERROR)
            throw ReportError(QStringLiteral("The workbook %1 could not be written: %2").arg(file, QString::fromUtf8(lxw_strerror(e))));
    }
    lxw_workbook *get() const { return m_wb; }

    // Creates each picture's format once and returns the same one afterwards, so equal pictures
    // share one workbook format.
    lxw_format *numberFormat(const QString &picture)
    {
        auto it = m_numbers.find(picture);
        if (it != m_numbers.end())
            return *it;
        lxw_format *f = workbook_add_format(m_wb);
        format_set_num_format(f, picture.toUtf8().constData());
        m_numbers.insert(picture, f);
        return f;
    }

private:
    lxw_workbook *m_wb;
    QHash<QString, lxw_format *> m_numbers;
};

} // namespace

void writeWorkbook(const ReportDocument &doc, const QString &hospitalName, const QString &hospitalAddress,
                   const QString &file)
{
    Workbook wb(file);
    lxw_format *titleFormat = workbook_add_format(wb.get());
    format_set_bold(titleFormat);
    format_set_font_size(titleFormat, 14);
    lxw_format *bold = workbook_add_format(wb.get());
    format_set_bold(bold);
    lxw_format *heading = workbook_add_format(wb.get());
    format_set_bold(heading);
    format_set_bottom(heading, LXW_BORDER_THIN);
    format_set_bg_color(heading, 0xE4E8EE);
    lxw_format *wrap = workbook_add_format(wb.get());
    format_set_text_wrap(wrap);
    format_set_align(wrap, LXW_ALIGN_VERTICAL_TOP);

    // An invalid or null value leaves the cell empty. Pictures containing ';' are Yes;No texts, so
    // they skip the number paths and fall through to formatValue.
    auto write = [&](lxw_worksheet *ws, lxw_row_t r, lxw_col_t c, const QVariant &v, const QString &format) {
        if (!v.isValid() || v.isNull())
            return;
        const int type = v.typeId();
        // A numeric value becomes a number cell. It gets its picture as the number format only
        // when the picture holds 0 or #; otherwise no format is set.
        if (!format.contains(u';') && isNumberType(type)) {
            worksheet_write_number(ws, r, c, v.toDouble(), isExcelNumberPicture(format) ? wb.numberFormat(format) : nullptr);
            return;
        }
        // Text under a number picture is parsed in the C locale: "1234.5" with "#,##0.00" becomes
        // the number 1234.5. Text that does not parse falls through.
        if (isExcelNumberPicture(format) && !format.contains(u';')) {
            bool ok = false;
            const double d = QLocale::c().toDouble(v.toString().trimmed(), &ok);
            if (ok) {
                worksheet_write_number(ws, r, c, d, wb.numberFormat(format));
                return;
            }
        }
        // Any other non-empty picture is taken as a date picture, so stored date strings are tried
        // as dates too.
        const bool dateLike = type == QMetaType::QDate || type == QMetaType::QDateTime
            || (!format.isEmpty() && !format.contains(u';') && !isExcelNumberPicture(format));
        if (dateLike) {
            const QDateTime dt = db::parseStoredDateTime(v);
            if (dt.isValid()) {
                lxw_datetime x = {dt.date().year(), dt.date().month(), dt.date().day(), dt.time().hour(),
                                  dt.time().minute(), double(dt.time().second())};
                // A midnight value prints as a date only, unless the picture shows hours: with
                // "MM/dd/yyyy hh:mm" it keeps the time.
                const bool withTime = dt.time() != QTime(0, 0) || format.contains(u'h', Qt::CaseInsensitive);
                worksheet_write_datetime(ws, r, c, &x,
                                         wb.numberFormat(withTime ? QStringLiteral("mm/dd/yyyy hh:mm AM/PM")
                                                                  : QStringLiteral("mm/dd/yyyy")));
                return;
            }
        }
        worksheet_write_string(ws, r, c, formatValue(v, format).toUtf8().constData(), nullptr);
    };

    QStringList used;
    for (const ReportDocument::DataTable &t : doc.tables()) {
        if (t.columns.isEmpty())
            continue;
        // The title falls back from the table's title to the subreport name, then to the report
        // title.
        const QString title = t.title.isEmpty() ? (t.name.isEmpty() ? doc.title() : t.name) : t.title;
        lxw_worksheet *ws = workbook_add_worksheet(wb.get(), sheetName(t.name.isEmpty() ? title : t.name, used).toUtf8().constData());
        lxw_row_t r = 0;
        worksheet_write_string(ws, r++, 0, title.toUtf8().constData(), titleFormat);
        if (!hospitalName.isEmpty())
            worksheet_write_string(ws, r++, 0, hospitalName.toUtf8().constData(), nullptr);
        if (!hospitalAddress.isEmpty())
            worksheet_write_string(ws, r++, 0, hospitalAddress.toUtf8().constData(), nullptr);
        for (const auto &[name, value] : t.parameters) {
            worksheet_write_string(ws, r, 0, name.toUtf8().constData(), bold);
            worksheet_write_string(ws, r, 1, value.toUtf8().constData(), nullptr);
            ++r;
        }
        // Leaves one blank row between the parameters and the headings.
        ++r;
        const lxw_row_t headingRow = r;
        lxw_col_t c = 0;
        for (const QString &g : t.groupFields) {
            worksheet_write_string(ws, r, c, g.toUtf8().constData(), heading);
            worksheet_set_column(ws, c, c, 16, nullptr);
            ++c;
        }
        for (const Column &col : t.columns) {
            worksheet_write_string(ws, r, c, col.heading.toUtf8().constData(), heading);
            // Data columns take their report width scaled by 0.9 and held between 10 and 60, with
            // wrapping and top alignment for long text.
            worksheet_set_column(ws, c, c, std::clamp(col.width * 0.9, 10.0, 60.0), wrap);
            ++c;
        }
        ++r;
        for (size_t i = 0; i < t.values.size(); ++i, ++r) {
            c = 0;
            // groupValues and values run in parallel, one entry per row.
            for (const QVariant &g : t.groupValues[i])
                write(ws, r, c++, g, QString());
            for (int k = 0; k < t.columns.size(); ++k)
                write(ws, r, c++, t.values[i][k], t.columns[k].format);
        }
        // Freezes every row down to the headings, so they stay in view while scrolling.
        worksheet_freeze_panes(ws, headingRow + 1, 0);
    }
    // An empty list means no table had columns and no sheet was added.
    if (used.isEmpty()) // a report without rows still makes a readable workbook
        worksheet_write_string(workbook_add_worksheet(wb.get(), nullptr), 0, 0, doc.title().toUtf8().constData(), titleFormat);
    // Closing here, not in the destructor, is what turns a write failure into a ReportError.
    wb.close(file);
}

} // namespace report
