#include "server/procedures/billing/AssessmentProcedures.h"
#include "platform/db/AdmissionLock.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/values/ExactAmount.h"
#include "platform/db/Procedures.h"
#include "server/LineNames.h"
#include "server/Rows.h"

namespace server {

namespace {

// A NUMERIC(12,2) value given as text; DbError(Conversion) naming `what` when it is none.
QString decimal(const QVariantList &a, int i, const char *what)
{
    const QString text = a.value(i).toString().trimmed();
    bool ok = false;
    const db::Money m = db::Money::parse(text, &ok);
    if (!ok)
        throw db::DbError(db::DbError::Conversion, QStringLiteral("\"%1\" is not %2.").arg(text, QLatin1String(what)));
    return m.toString();
}

// As decimal(), but Null when the caller sent none (a caller older than the price column).
QVariant optionalDecimal(const QVariantList &a, int i, const char *what)
{
    return a.value(i).toString().trimmed().isEmpty() ? QVariant() : QVariant(decimal(a, i, what));
}

// Fifteen arguments (AssessmentLine::values); the line is the lock's admission's, under its
// hospital number, whatever the arguments name.
db::Recordset assessmentEntry(db::Connection &c, const db::AdmissionLock &lock, const QVariantList &a)
{
    const QString number = trimmedArg(a, 6);
    if (number.isEmpty() || trimmedArg(a, 4).isEmpty())
        throw db::DbError(db::DbError::General, QStringLiteral("An assessment line needs its number, admission and item."));
    c.Execute(QStringLiteral("INSERT INTO BILLING.tbCashAssessment (RefNum, IDNum, AssessType, ItemID, Amount, RecordStatus, AssessDate, "
                             "RevenueID, UserID, HospNum, PatientName, Quantity, RequestDocCode, RequestDocName, Remarks, SpecimenID, Price) "
                             "VALUES (?, ?, 'NU', ?, CAST(? AS NUMERIC(12,2)), NULL, ?, ?, ?, ?, ?, CAST(? AS NUMERIC(12,2)), ?, ?, ?, ?, "
                             "CAST(? AS NUMERIC(12,2)))"),
              {number, lock.idNum().trimmed(), trimmedArg(a, 4), decimal(a, 7, "an amount"), dateTimeArg(a, 3), trimmedArg(a, 9),
               trimmedArg(a, 8), lock.hospNum().trimmed(), a.value(2).toString().trimmed(), decimal(a, 5, "a quantity"), trimmedArg(a, 10),
               a.value(11).toString().trimmed(), a.value(12).toString(), trimmedArg(a, 13), optionalDecimal(a, 14, "a price")});
    return updatedCount(1);
}

db::Recordset printAssessment(db::Connection &c, const QVariantList &a)
{
    const QString number = trimmedArg(a, 0);
    c.Execute(QStringLiteral("DELETE FROM STATION.tbNURAssessPrint WHERE RefNum = ?"), {number});
    // an assessment line is no request: a code that is an exam and a service of its
    // department is the service, as the assessment's search finds it
    const db::Recordset lines = c.Query(
        QStringLiteral("SELECT B.RevenueID, B.ItemID, ") + lineItemNameSql() +
            QStringLiteral(" AS Description, COALESCE(B.Quantity, 1) AS Quantity, B.Amount, B.Price "
                           "FROM (SELECT A.*, 0 AS Requested FROM BILLING.tbCashAssessment A WHERE A.RefNum = ? AND A.AssessType = 'NU') B "
                           "ORDER BY B.AssessDate, B.RevenueID, B.ItemID"),
        {number});
    int line = 0;
    for (const QVariantList &r : lines.rows()) {
        const db::Money amount = db::Money::fromVariant(r[4]);
        const db::Quantity quantity = db::Quantity::fromVariant(r[3]);
        // a line saved before prices were kept shows its amount spread over the quantity
        const db::Money price = !r[5].isNull()           ? db::Money::fromVariant(r[5])
                                : quantity.hundredths() ? db::ExactAmount(amount).per(quantity)
                                                        : amount;
        QString description = r[2].toString().trimmed();
        // A stat line costs more than its price times its quantity: the slip says so and
        // prints the surcharge, so that the printed figures add up. (A PSI line costs less:
        // its price is per hundred PSI.)
        if (!r[5].isNull() && amount > quantity.times(price))
            description += QStringLiteral(" (STAT +%1)").arg((amount - quantity.times(price)).toString());
        c.Execute(QStringLiteral("INSERT INTO STATION.tbNURAssessPrint (RefNum, LineNum, RevenueID, ItemID, Description, Quantity, Price, "
                                 "Amount) VALUES (?, ?, ?, ?, ?, CAST(? AS NUMERIC(12,2)), CAST(? AS NUMERIC(12,2)), "
                                 "CAST(? AS NUMERIC(12,2)))"),
                  {number, ++line, r[0].toString().trimmed(), r[1].toString().trimmed(), description.left(150),
                   quantity.toString(), price.toString(),
                   amount.toString()});
    }
    return updatedCount(line);
}

} // namespace

void registerAssessmentProcedures()
{
    db::Procedures::add(QStringLiteral("STATION.sp_NUR_AssessmentEntry"), 15, assessmentEntry);
    db::Procedures::add(QStringLiteral("STATION.sp_NUR_PrintAssessment"), 1, printAssessment);
}

} // namespace server
