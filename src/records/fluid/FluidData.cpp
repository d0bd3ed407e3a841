/*
 * Reads and writes a patient's fluid figures in STATION.tbNurseFluid, one row per shift code per
 * date. ReadFluidSheet maps each row's Shift to a column. For each column it keeps both the
 * figures to show and the rows that a save of that column would replace. SaveFluidShift opens a
 * transaction and takes the admission gate. replaceShift then checks that the stored rows still
 * match the shown ones before it deletes and inserts, so the check and the write commit together.
 * kFigures sets one column order that reading, comparing and inserting all follow.
 */
#include "records/fluid/FluidData.h"
#include "foundation/SharedConnection.h"
#include "foundation/admission/AdmissionGate.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/ShownRow.h"

namespace {

// This is the index order of FluidColumn; the read, the shown-rows comparison and the insert's
// values all walk it.
const char *const kFigures[] = {"Oral", "Parenteral", "InputTotal", "Urine", "Drainage", "Others", "OutputTotal"};

} // namespace

FluidSheet ReadFluidSheet(const QString &key, const QDate &day)
{
    FluidSheet sheet;
    db::Recordset rs = SharedConnection().Query(
        QStringLiteral("SELECT Shift, Oral, Parenteral, InputTotal, Urine, Drainage, Others, OutputTotal "
                       "FROM STATION.tbNurseFluid WHERE IDNum = ? AND DateEntered = ? ORDER BY FluidID"),
        {key, day});
    for (; !rs.IsEOF(); rs.MoveNext()) {
        bool ok = true;
        const QString shift = rs["Shift"].text().trimmed();
        // A blank Shift counts as column 0; any other code is parsed as a number and rounded, so
        // "2" and "2.0" both give column 2, and a non-number sets ok to false.
        const int column = shift.isEmpty() ? 0 : qRound(shift.toDouble(&ok));
        // A single bad code stops the whole read; the row is never skipped.
        if (!ok || column < 0 || column > 3)
            throw db::DbError(db::DbError::General, QStringLiteral("The fluid sheet holds a row of an unknown shift (%1).").arg(shift));
        FluidColumn figures;
        for (int i = 0; i < 7; ++i)
            figures[size_t(i)] = rs[QLatin1String(kFigures[i])].text();
        // Rows arrive in FluidID order, so a later row of the same column overwrites an earlier
        // one here.
        sheet.day[size_t(column)] = figures;
        // a save replaces the rows stored under the shift's own code, those it compares
        if (rs["Shift"].text() == QString::number(column))
            sheet.rows[size_t(column)] << figures;
    }
    return sheet;
}

FluidDay LoadFluidDay(const QString &key, const QDate &day)
{
    return ReadFluidSheet(key, day).day;
}

namespace {

// The shift's rows as the window showed them.
db::ShownRows shownShift(const db::AdmissionLock &lock, const QDate &day, int shift, const FluidRows &shown)
{
    // Indexed by the shift, which SaveFluidShift has already limited to 0-3.
    static const char *const kShifts[] = {"first shift", "second shift", "third shift", "24-hour total"};
    db::ShownRows rows;
    rows.what = QStringLiteral("The %1 of the fluid sheet of %2 for %3")
                    .arg(QLatin1String(kShifts[shift]), lock.baby(), day.toString(QStringLiteral("MM/dd/yyyy")));
    rows.table = QStringLiteral("STATION.tbNurseFluid");
    // The filter matches the DELETE in replaceShift, so the rows compared are exactly the rows
    // that would be removed.
    rows.filter = {{QStringLiteral("IDNum"), lock.idNum()}, {QStringLiteral("Shift"), QString::number(shift)}, {QStringLiteral("DateEntered"), day}};
    for (const char *figure : kFigures)
        rows.columns << QLatin1String(figure);
    rows.labels = {QStringLiteral("oral"),   QStringLiteral("parenteral"), QStringLiteral("intake total"), QStringLiteral("urine"),
                   QStringLiteral("drainage"), QStringLiteral("others"),   QStringLiteral("output total")};
    rows.orderBy = QStringLiteral("FluidID");
    rows.byColumn = QStringLiteral("NurseID");
    rows.atColumn = QStringLiteral("Transdate");
    // Each shown row becomes a list of its seven figures in kFigures order, matching rows.columns.
    for (const FluidColumn &figures : shown)
        rows.rows << QVariantList(figures.begin(), figures.end());
    return rows;
}

// Another station's figures saved since the window read the shift are never replaced.
void replaceShift(db::Connection &c, const db::AdmissionLock &lock, const QDate &day, int shift, const FluidRows &shown,
                  const FluidColumn &figures, const QString &nurseId)
{
    // Runs before the delete; when the stored rows no longer match and this throws, nothing is
    // written.
    db::requireAsShown(c, shownShift(lock, day, shift, shown));
    const QString code = QString::number(shift);
    // Every row of the shift on that day is removed, so after the insert the shift holds exactly
    // one row.
    c.Execute(QStringLiteral("DELETE FROM STATION.tbNurseFluid WHERE IDNum = ? AND Shift = ? AND DateEntered = ?"),
              {lock.idNum(), code, day});
    // The values follow the INSERT's column order: IDNum, DateEntered, Shift, the seven figures,
    // then NurseID. Transdate and Hostname come from the server.
    QVariantList values{lock.idNum(), day, code};
    for (const QString &figure : figures)
        values << figure;
    values << nurseId;
    c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseFluid (IDNum, DateEntered, Shift, Oral, Parenteral, InputTotal, Urine, "
                             "Drainage, Others, OutputTotal, NurseID, Transdate, Hostname) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, GETDATE(), HOST_NAME())"),
              values);
}

} // namespace

void SaveFluidShift(const Admission &admission, const QDate &day, int shift, const FluidRows &shown, const FluidColumn &figures,
                    const QString &nurseId)
{
    // Checked before any transaction opens, so a bad shift never reaches the kShifts lookup.
    if (shift < 0 || shift > 3)
        throw db::DbError(db::DbError::General, QStringLiteral("The fluid sheet has no shift %1.").arg(shift));
    db::Connection &c = SharedConnection();
    // The gate, the comparison, the delete and the insert share this transaction; nothing is
    // committed unless t.commit() is reached.
    db::Transaction t(c);
    // Taken inside the transaction, before the shift's rows are read or touched.
    const db::AdmissionLock lock = AdmissionGate::take(c, admission, Act::IntakeOutput);
    replaceShift(c, lock, day, shift, shown, figures, nurseId);
    t.commit();
}
