/*
 * Builds and saves clinical assessment slips. AssessmentRowOf turns a grid line into a save row.
 * SaveAssessment passes the admission gate, then writes every row under one newly taken number
 * inside a single transaction. The slip helpers compose the remarks, report values and print rows,
 * and open the report viewer. The number comes from a caller-supplied taker; the shared-connection
 * overload binds the AssessmentNum counter and the NewCSlipFormat mask. writeAssessmentRow stamps
 * each row with the number and the lock's admission before the entry procedure runs, and adds an
 * oxygen-monitoring record only for oxygen rows.
 */
#include "billing/assessment/AssessmentSave.h"
#include "billing/GridNumbers.h"
#include "billing/engine/ChargeSlipNumber.h"
#include "foundation/SharedConnection.h"
#include "foundation/reports/ReportCommand.h"
#include "foundation/reports/ReportProcedures.h"
#include "foundation/settings/Parameters.h"
#include "platform/db/AdmissionLock.h"
#include "platform/db/Connection.h"
#include "platform/db/Counter.h"
#include "platform/db/values/Numeric.h"

#include <stdexcept>

QString AssessmentSlipNumber(qint64 n, const QString &mask)
{
    // An empty mask prints the plain counter value, so 57 gives NU57.
    return QStringLiteral("NU") + (mask.isEmpty() ? QString::number(n) : FormatSlipMask(n, mask));
}

AssessmentRow AssessmentRowOf(AssessmentLine line, const std::function<QString(const char *key)> &cell)
{
    line.dept = cell("Dept");
    line.item = cell("Item");
    line.quantity = lineQuantity(cell("Quantity"));
    line.price = lineMoney(cell("UnitPrice"));
    line.amount = lineMoney(cell("Amount"));
    AssessmentRow row;
    // A row is an oxygen row only when its department is OX and db::val of its trimmed PSIFlag
    // text is above 0.
    row.oxygen = line.dept.trimmed() == QLatin1String("OX") && db::val(cell("PSIFlag").trimmed()) > 0;
    row.line = std::move(line);
    row.initialReading = cell("InitialReading");
    row.lastReading = cell("LastReading");
    row.tankNum = cell("TankNum");
    return row;
}

QVariantList AssessmentSlipParameters(const ChargeSlipHeader &header, const QString &copyLabel, const QString &remarks)
{
    QVariantList values = ChargeSlipReportValues(header, copyLabel);
    // The remarks go last, after the charge slip's own values.
    values << remarks;
    return values;
}

QString SlipRemarks(const std::vector<std::pair<QString, QString>> &lines)
{
    QStringList pieces;
    for (const auto &[dept, remarks] : lines)
        if (!remarks.trimmed().isEmpty())
            pieces << QStringLiteral("FOR ") + dept.trimmed() + QStringLiteral(": ") + remarks.trimmed();
    return pieces.join(QStringLiteral(", "));
}

QString AssessmentSlipRemarks(const std::vector<AssessmentRow> &rows)
{
    std::vector<std::pair<QString, QString>> lines;
    for (const AssessmentRow &r : rows)
        lines.emplace_back(r.line.dept, r.line.remarks);
    return SlipRemarks(lines);
}

QString SaveAssessment(std::vector<AssessmentRow> rows, const QString &stationCode, bool print, const Admission &held)
{
    return SaveAssessment(
        SharedConnection(), std::move(rows), stationCode, print,
        [](db::Connection &c) {
            // the counter holds the next number
            return AssessmentSlipNumber(db::take(c, db::counters::AssessmentNum) - 1, gParameters().NewCSlipFormat());
        },
        held);
}

namespace {

void writeAssessmentRow(db::Connection &c, const db::AdmissionLock &lock, AssessmentRow &r, const QString &number,
                        const QString &stationCode)
{
    r.line.number = number;
    r.line.hospNum = lock.hospNum();
    r.line.idNum = lock.idNum();
    c.Call(lock, QStringLiteral("STATION.sp_NUR_AssessmentEntry"), r.line.values());
    // Non-oxygen rows end after the entry procedure.
    if (!r.oxygen)
        return;
    const QString tank = r.tankNum.trimmed();
    // An empty tank number is sent as a null QVariant rather than 0. The readings and the tank go
    // through db::val.
    c.Call(lock, QStringLiteral("STATION.sp_Save_Oxygen_Monitoring"),
           {lock.idNum().trimmed(), number, r.line.item.trimmed(), db::val(r.initialReading.trimmed()), db::val(r.lastReading.trimmed()),
            r.line.quantity.toString(), r.line.amount.toString(), tank.isEmpty() ? QVariant() : QVariant(qint64(db::val(tank))),
            r.line.user, stationCode});
}

} // namespace

QString SaveAssessment(db::Connection &c, std::vector<AssessmentRow> rows, const QString &stationCode, bool print,
                       const AssessmentNumberTaker &take, const Admission &held, Act act)
{
    // a number is taken only for lines it numbers
    if (rows.empty())
        throw std::invalid_argument("An assessment without lines was not saved; no number was taken.");
    QString number;
    // run again whole when another workstation's save deadlocks with this one
    db::Transaction::run(c, [&](db::Transaction &t) {
        // a change throws: the guard rolls back before a number is taken
        const db::AdmissionLock lock = AdmissionGate::take(c, held, act);
        // The number is taken only after the gate passes, so a refused admission uses no number. A
        // later throw rolls the taken number back with the rows.
        number = take(c);
        for (AssessmentRow &r : rows)
            writeAssessmentRow(c, lock, r, number, stationCode);
        // Print rows are written in the same transaction, so they exist only when every line was
        // written.
        if (print)
            c.Call(QStringLiteral("STATION.sp_NUR_PrintAssessment"), {number});
        t.commit();
    });
    return number;
}

void PrepareAssessmentSlip(const QString &number)
{
    db::Connection &c = SharedConnection();
    db::Transaction::run(c, [&](db::Transaction &t) {
        c.Call(QStringLiteral("STATION.sp_NUR_PrintAssessment"), {number});
        t.commit();
    });
}

void ShowAssessmentSlip(const QString &caption, const QVariantList &values)
{
    const ReportOutput &out = reportOutput();
    const QString path = ReportFile(QStringLiteral("Assessment_Slip_BlankForm.rpt"));
    // When ReportOutput's open and show hooks are set, they replace OpenReport and ShowReport.
    out.open ? out.open(path, values) : OpenReport(path, values);
    out.show ? out.show(false, caption, true) : ShowReport(false, caption, false, true);
}
