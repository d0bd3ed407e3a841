/*
 * Builds the day-by-day laboratory table in a FlexGrid from two stored procedures: one gives the
 * day count and the first day, the other the result rows. Day headings and result dates are
 * matched as "mm/dd/yy" text through a hash of day to column. The fill needs rows grouped, a
 * section's rows together and an exam's repeats adjacent, because a new title or exam row starts
 * only when the value changes.
 */
#include "results/LaboratoryTabularFormat.h"
#include "foundation/SharedConnection.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Units.h"

#include <QMultiHash>

namespace {

const QString kDay = QStringLiteral("mm/dd/yy");

QString dayOf(const QVariant &v)
{
    return v.isNull() ? QString() : ui::formatDate(db::parseStoredDateTime(v), kDay);
}

// Results go into every day column headed with their day (`dayCols`: the columns of each day).
void placeResult(ui::FlexGrid &grid, int row, const QMultiHash<QString, int> &dayCols, const QString &day, const QString &result,
                 bool join)
{
    if (day.isEmpty())
        return;
    // constFind walks every column under the day; a day outside the range, or any day when no
    // heading was written, finds none and the result is dropped. With join, a later result follows
    // the cell's text: "5.2" then " 6.1" gives "5.2, 6.1".
    for (auto it = dayCols.constFind(day); it != dayCols.cend() && it.key() == day; ++it) {
        const QString held = grid.TextMatrix(row, *it);
        grid.setTextMatrix(row, *it, join && !held.isEmpty() ? held.trimmed() + QStringLiteral(", ") + result.trimmed() : result.trimmed());
    }
}

} // namespace

void clsLaboratoryTabularFormat::Load_Results(ui::FlexGrid &grid)
{
    db::Connection &c = SharedConnection();
    const QString idNum = m_admissionNumber.trimmed();
    const db::Recordset range = c.Call(QStringLiteral("STATION.sp_Nurse_GetPatient_LabResult_MaxCol"), {idNum});
    // No range row means no day columns: only the two fixed columns and the hidden code column.
    const int days = range.IsEOF() ? 0 : range["maxcol"].toInt32();
    const QDateTime start = range.IsEOF() || range["StartDate"].isNull() ? QDateTime()
                                                                          : db::parseStoredDateTime(range["StartDate"].value());
    db::Recordset rs = c.Call(QStringLiteral("STATION.sp_Nurse_GetPatient_LabResult_NormalValues"), {idNum});

    // Index of the hidden code column; day columns run from 2 to days + 1.
    const int last = days + 2;
    // laid out and filled out of sight, drawn once (a failing read too)
    struct DrawnOnce {
        ui::FlexGrid &grid;
        bool was;
        ~DrawnOnce() { grid.setRedraw(was); }
    } drawn{grid, grid.Redraw()};
    grid.setRedraw(false);
    grid.Clear();
    grid.setCols(days + 3);
    grid.setRows(rs.IsEOF() ? 3 : 2);
    grid.setFixedCols(2);
    grid.setColWidth(0, 3500);
    grid.setColWidth(1, 2000);
    grid.setColWidth(last, 0);
    QMultiHash<QString, int> dayCols;
    if (!rs.IsEOF()) {
        // A start that formats as 01/01/00 counts as no date: no heading is written, and no result
        // finds a column.
        const bool dated = start.isValid() && ui::formatDate(start, kDay) != QLatin1String("01/01/00");
        for (int col = 2; col < last; ++col) {
            grid.setColWidth(col, 800);
            if (dated) {
                const QString day = ui::formatDate(start.addDays(col - 2), kDay);
                grid.setTextMatrix(0, col, day);
                dayCols.insert(day, col);
            }
        }
        grid.setTextMatrix(0, 0, QStringLiteral("             EXAMINATION"));
        grid.setTextMatrix(0, 1, QStringLiteral("NORMAL VALUES"));

        const int sectionField = rs.fieldIndex(QStringLiteral("Section")), examField = rs.fieldIndex(QStringLiteral("Exam")),
                  dateField = rs.fieldIndex(QStringLiteral("Resultdate")), normalField = rs.fieldIndex(QStringLiteral("NormalValue")),
                  resultField = rs.fieldIndex(QStringLiteral("result")), codeField = rs.fieldIndex(QStringLiteral("LabExamID"));
        // Seeded with the first row's section so that row does not count as a change.
        QString section = rs[sectionField].text();
        QString exam;
        // title always equals the index of the spare empty row kept at the bottom, rising with
        // each title and each new exam row as the row count does. A new section turns that spare
        // row into its title and appends another; a new exam fills the spare row at Rows() - 1 and
        // appends a fresh one.
        int title = 1;
        bool titled = false;
        grid.setBackColor(ui::RGB(255, 192, 192));
        while (!rs.IsEOF()) {
            if (rs[sectionField].text().trimmed() != section.trimmed()) {
                section = rs[sectionField].text();
                grid.setRows(grid.Rows() + 1);
                titled = false;
                exam.clear(); // an exam named like the last one of the section before starts its own row
            }
            if (!titled) {
                grid.setTextMatrix(title++, 0, section.trimmed());
                titled = true;
            }
            if (grid.Rows() == 2)
                grid.setRows(3);
            const QString name = rs[examField].text();
            const QString day = dayOf(rs[dateField].value());
            if (name == exam) {
                // A repeat of the exam goes into the row above the spare one, its results joined
                // per day.
                const int row = grid.Rows() - 2;
                grid.setTextMatrix(row, 0, u' ' + name);
                grid.setTextMatrix(row, 1, rs[normalField].text().trimmed());
                placeResult(grid, row, dayCols, day, rs[resultField].text(), true);
            } else {
                const int row = grid.Rows() - 1;
                exam = name;
                grid.setTextMatrix(row, 0, u' ' + name);
                grid.setTextMatrix(row, 1, rs[normalField].text());
                // The code is written only on the exam's first row, where TabularGridClick reads
                // it.
                grid.setTextMatrix(row, last, rs[codeField].text());
                placeResult(grid, row, dayCols, day, rs[resultField].text(), false);
                ++title;
                grid.setRows(grid.Rows() + 1);
            }
            rs.MoveNext();
        }
        if (grid.Rows() > 2)
            grid.setRows(grid.Rows() - 1);
    }
    // Any column empty below the heading row, the code column included, is shrunk to width 0,
    // which hides days without results.
    for (int col = 2; col <= last; ++col) {
        bool empty = true;
        for (int row = 1; row < grid.Rows() && empty; ++row)
            empty = grid.TextMatrix(row, col).trimmed().isEmpty();
        if (empty)
            grid.setColWidth(col, 0);
    }
    rs.Close();
}
