#include "results/LaboratoryTabularFormat.h"
#include "foundation/SharedConnection.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Units.h"

namespace {

const QString kDay = QStringLiteral("mm/dd/yy");

QString dayOf(const QVariant &v)
{
    return v.isNull() ? QString() : ui::formatDate(db::parseStoredDateTime(v), kDay);
}

// Results go into every day column headed with their day.
void placeResult(ui::FlexGrid &grid, int row, int days, const QString &day, const QString &result, bool join)
{
    for (int c = 2; c < days + 2; ++c) {
        if (day.isEmpty() || grid.TextMatrix(0, c) != day)
            continue;
        const QString held = grid.TextMatrix(row, c);
        grid.setTextMatrix(row, c, join && !held.isEmpty() ? held.trimmed() + QStringLiteral(", ") + result.trimmed() : result.trimmed());
    }
}

} // namespace

void clsLaboratoryTabularFormat::Load_Results(ui::FlexGrid &grid)
{
    db::Connection &c = SharedConnection();
    const QString idNum = m_admissionNumber.trimmed();
    const db::Recordset range = c.Call(QStringLiteral("STATION.sp_Nurse_GetPatient_LabResult_MaxCol"), {idNum});
    const int days = range.IsEOF() ? 0 : range["maxcol"].toInt32();
    const QDateTime start = range.IsEOF() || range["StartDate"].isNull() ? QDateTime()
                                                                          : db::parseStoredDateTime(range["StartDate"].value());
    db::Recordset rs = c.Call(QStringLiteral("STATION.sp_Nurse_GetPatient_LabResult_NormalValues"), {idNum});

    const int last = days + 2;
    grid.Clear();
    grid.setCols(days + 3);
    grid.setRows(rs.IsEOF() ? 3 : 2);
    grid.setFixedCols(2);
    grid.setColWidth(0, 3500);
    grid.setColWidth(1, 2000);
    grid.setColWidth(last, 0);
    if (!rs.IsEOF()) {
        const bool dated = start.isValid() && ui::formatDate(start, kDay) != QLatin1String("01/01/00");
        for (int col = 2; col < last; ++col) {
            grid.setColWidth(col, 800);
            if (dated)
                grid.setTextMatrix(0, col, ui::formatDate(start.addDays(col - 2), kDay));
        }
        grid.setTextMatrix(0, 0, QStringLiteral("             EXAMINATION"));
        grid.setTextMatrix(0, 1, QStringLiteral("NORMAL VALUES"));

        QString section = rs["Section"].text();
        QString exam;
        int title = 1;
        bool titled = false;
        while (!rs.IsEOF()) {
            if (rs["Section"].text().trimmed() != section.trimmed()) {
                section = rs["Section"].text();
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
            grid.setBackColor(ui::RGB(255, 192, 192));
            const QString name = rs["Exam"].text();
            const QString day = dayOf(rs["Resultdate"].value());
            if (name == exam) {
                const int row = grid.Rows() - 2;
                grid.setTextMatrix(row, 0, u' ' + name);
                grid.setTextMatrix(row, 1, rs["NormalValue"].text().trimmed());
                placeResult(grid, row, days, day, rs["result"].text(), true);
            } else {
                const int row = grid.Rows() - 1;
                exam = name;
                grid.setTextMatrix(row, 0, u' ' + name);
                grid.setTextMatrix(row, 1, rs["NormalValue"].text());
                grid.setTextMatrix(row, last, rs["LabExamID"].text());
                placeResult(grid, row, days, day, rs["result"].text(), false);
                ++title;
                grid.setRows(grid.Rows() + 1);
            }
            rs.MoveNext();
        }
        if (grid.Rows() > 2)
            grid.setRows(grid.Rows() - 1);
    }
    for (int col = 2; col <= last; ++col) {
        bool empty = true;
        for (int row = 1; row < grid.Rows() && empty; ++row)
            empty = grid.TextMatrix(row, col).trimmed().isEmpty();
        if (empty)
            grid.setColWidth(col, 0);
    }
    rs.Close();
}
