#include "server/procedures/billing/ChargePostingProcedures.h"
#include "platform/db/AdmissionLock.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/values/Money.h"
#include "platform/db/Procedures.h"
#include "server/LineNames.h"
#include "server/Rows.h"

namespace server {

namespace {

// A NUMERIC(12,2) argument: a number or its text; 0 when empty. DbError(Conversion) naming
// `what` when the text is no number.
QString decimalArg(const QVariantList &a, int i, const char *what)
{
    const QVariant v = a.value(i);
    if (v.isNull() || v.toString().trimmed().isEmpty())
        return QStringLiteral("0");
    if (v.metaType().id() != QMetaType::QString)
        return db::Money::fromVariant(v).toString();
    bool ok = false;
    const db::Money m = db::Money::parse(v.toString().trimmed(), &ok);
    if (!ok)
        throw db::DbError(db::DbError::Conversion, QStringLiteral("\"%1\" is not %2.").arg(v.toString(), QLatin1String(what)));
    return m.toString();
}

db::Recordset changed(int n)
{
    return db::Recordset({QStringLiteral("Changed")}, std::vector<QVariantList>{{n}});
}

// Appends one print row of the slip after its last one.
void appendPrintRow(db::Connection &c, const QString &slip, const QString &dept, const QString &item, const QString &description,
                    const QString &quantity, const QString &amount)
{
    c.Execute(QStringLiteral("INSERT INTO STATION.tbNURChargePrint (RefNum, LineNum, RevenueID, ItemID, Description, Quantity, Amount) "
                             "SELECT ?, COALESCE(MAX(LineNum), 0) + 1, ?, ?, ?, CAST(? AS NUMERIC(12,2)), CAST(? AS NUMERIC(12,2)) "
                             "FROM STATION.tbNURChargePrint WHERE RefNum = ?"),
              {slip, dept, item, description, quantity, amount, slip});
}

// Nineteen arguments: hospital number, admission, item, amount, quantity, date-time, department,
// status, user, description, patient-type mark, debit mark, room, station, (unused), slip,
// AR code, (unused), package. Writes the line into the station's log book, the daily bill
// (the out-patient one for an admission ending in "B") and the slip's print rows, for the
// admission, hospital number and room the lock read.
db::Recordset appendCharging(db::Connection &c, const db::AdmissionLock &lock, const QVariantList &a)
{
    const QString idNum = lock.idNum().trimmed(), item = trimmedArg(a, 2), dept = trimmedArg(a, 6), slip = trimmedArg(a, 15);
    if (idNum.isEmpty() || item.isEmpty() || dept.isEmpty() || slip.isEmpty())
        throw db::DbError(db::DbError::General, QStringLiteral("A charge needs its admission, department, item and slip number."));
    const QString amount = decimalArg(a, 3, "an amount"), quantity = decimalArg(a, 4, "a quantity");
    const QDateTime when = dateTimeArg(a, 5);
    const QString user = trimmedArg(a, 8), station = trimmedArg(a, 13), package = trimmedArg(a, 18);
    const QString description = a.value(9).toString().trimmed();
    c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseLogBook (RequestNum, IDNum, HospNum, PatientType, RevenueID, ItemID, "
                             "ItemDescription, Amount, Quantity, RequestDate, RequestBy, StationID, ReferenceNum, RecordStatus) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, CAST(? AS NUMERIC(12,2)), CAST(? AS NUMERIC(12,2)), ?, ?, ?, ?, ?)"),
              {slip, idNum, lock.hospNum().trimmed(), trimmedArg(a, 10), dept, item, description, amount, quantity, when, user, station,
               slip, trimmedArg(a, 7)});
    const QString bill = idNum.endsWith(u'B') ? QStringLiteral("BILLING.tbBillOPDailyOut") : QStringLiteral("BILLING.tbBillDailyBill");
    c.Execute(QStringLiteral("INSERT INTO %1 (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, TransDate, StationID, UserID, PackageID) "
                             "VALUES (?, ?, ?, ?, CAST(? AS NUMERIC(12,2)), CAST(? AS NUMERIC(12,2)), ?, ?, ?, ?)")
                  .arg(bill),
              {idNum, slip, dept, item, quantity, amount, when, station, user, package});
    appendPrintRow(c, slip, dept, item, description, quantity, amount);
    return changed(1);
}

// Six arguments: item, amount, quantity, department, description, slip.
db::Recordset saveChargePrint(db::Connection &c, const QVariantList &a)
{
    const QString slip = trimmedArg(a, 5);
    if (slip.isEmpty())
        throw db::DbError(db::DbError::General, QStringLiteral("A print row needs its charge slip number."));
    appendPrintRow(c, slip, trimmedArg(a, 3), trimmedArg(a, 0), a.value(4).toString().trimmed(), decimalArg(a, 2, "a quantity"),
                   decimalArg(a, 1, "an amount"));
    return changed(1);
}

// The slip. Its print rows afresh from its posted bill and stock lines, oldest first; the
// rows of every other slip stay.
db::Recordset reprintChargeSlip(db::Connection &c, const QVariantList &a)
{
    const QString slip = trimmedArg(a, 0);
    c.Execute(QStringLiteral("DELETE FROM STATION.tbNURChargePrint WHERE RefNum = ?"), {slip});
    // each line named as the ledger names it: a doctor's line by the doctor, one code of two
    // catalogues by its own
    const db::Recordset lines = c.Query(
        QStringLiteral("SELECT B.RevenueID, B.ItemID, ") + lineItemNameSql() +
            QStringLiteral(" AS Description, B.Quantity, B.Amount FROM (SELECT B.*, ") + lineRequestedSql() +
            QStringLiteral(" AS Requested FROM ("
                           " SELECT IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, TransDate, 0 AS Src FROM BILLING.tbBillDailyBill"
                           "  WHERE RefNum = ?"
                           " UNION ALL"
                           " SELECT IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, TransDate, 1 FROM BILLING.tbBillOPDailyOut"
                           "  WHERE RefNum = ?"
                           " UNION ALL"
                           " SELECT IdNum, RefNum, RevenueID, ItemID, Quantity, Amount, TransDate, 2 FROM INVENTORY.tbInvStockcard"
                           "  WHERE RefNum = ?"
                           ") B) B ORDER BY B.TransDate, B.Src"),
        {slip, slip, slip});
    int n = 0;
    for (const QVariantList &r : lines.rows()) {
        appendPrintRow(c, slip, r[0].toString().trimmed(), r[1].toString().trimmed(), r[2].toString().trimmed(),
                       db::Money::fromVariant(r[3]).toString(), db::Money::fromVariant(r[4]).toString());
        ++n;
    }
    return changed(n);
}

// Ten arguments: admission, slip, item, initial and last reading, quantity, amount, tank
// number, user, station.
db::Recordset saveOxygenMonitoring(db::Connection &c, const db::AdmissionLock &lock, const QVariantList &a)
{
    const QString tank = trimmedArg(a, 7);
    bool ok = tank.isEmpty();
    const int tankNum = tank.isEmpty() ? 0 : tank.toInt(&ok);
    if (!ok)
        throw db::DbError(db::DbError::Conversion, QStringLiteral("\"%1\" is not a tank number.").arg(tank));
    c.Execute(QStringLiteral("INSERT INTO STATION.tbOxygenMonitoring (IDNum, RefNum, ItemID, InitialReading, LastReading, Quantity, "
                             "Amount, TankNum, UserID, StationID, TransDate) VALUES (?, ?, ?, CAST(? AS NUMERIC(12,2)), "
                             "CAST(? AS NUMERIC(12,2)), CAST(? AS NUMERIC(12,2)), CAST(? AS NUMERIC(12,2)), ?, ?, ?, GETDATE())"),
              {lock.idNum().trimmed(), trimmedArg(a, 1), trimmedArg(a, 2), decimalArg(a, 3, "a reading"), decimalArg(a, 4, "a reading"),
               decimalArg(a, 5, "a quantity"), decimalArg(a, 6, "an amount"), tank.isEmpty() ? QVariant() : QVariant(tankNum),
               trimmedArg(a, 8), trimmedArg(a, 9)});
    return changed(1);
}

// Nine arguments: admission, department, item, supervisor, slip, remarks, old and new unit
// price, user.
db::Recordset saveSupervisorTransaction(db::Connection &c, const db::AdmissionLock &lock, const QVariantList &a)
{
    c.Execute(QStringLiteral("INSERT INTO STATION.tbSupervisorTransaction (IDNum, RevenueID, ItemID, SupervisorID, RefNum, Remarks, "
                             "OldPrice, NewPrice, UserID, TransDate) VALUES (?, ?, ?, ?, ?, ?, CAST(? AS NUMERIC(12,2)), "
                             "CAST(? AS NUMERIC(12,2)), ?, GETDATE())"),
              {lock.idNum().trimmed(), trimmedArg(a, 1), trimmedArg(a, 2), trimmedArg(a, 3), trimmedArg(a, 4), a.value(5).toString(),
               decimalArg(a, 6, "a unit price"), decimalArg(a, 7, "a unit price"), trimmedArg(a, 8)});
    return changed(1);
}

} // namespace

void registerChargePostingProcedures()
{
    db::Procedures::add(QStringLiteral("STATION.Nurse_AppendCharging"), 19, appendCharging);
    db::Procedures::add(QStringLiteral("STATION.sp_NUR_SaveChargePrint"), 6, saveChargePrint);
    db::Procedures::add(QStringLiteral("STATION.sp_NUR_ReprintChargeSlip"), 1, reprintChargeSlip);
    db::Procedures::add(QStringLiteral("STATION.sp_Save_Oxygen_Monitoring"), 10, saveOxygenMonitoring);
    db::Procedures::add(QStringLiteral("STATION.sp_Save_Supervisor_Transaction"), 9, saveSupervisorTransaction);
}

} // namespace server
