/*
 * Stores the station's requests to the departments and the bill-adjustment notes. The argument
 * helpers turn workstation values into Null, text, NUMERIC(12,2) strings, integers or dates, and
 * throw DbError(Conversion) before anything is written. appendNurseLogBook reads every value
 * first. Under one db::Transaction it then takes the next NurseRequest number, writes the same row
 * to both request tables and, for the directly charged departments, adds a work row.
 * settledRequestNumber and highestStoredRequestNumber push the counter past numbers already
 * stored. appendBillAdjustInfo is a single insert; both procedures take the admission from the
 * lock.
 */
#include "server/procedures/requests/LogBookProcedures.h"
#include "platform/db/AdmissionLock.h"
#include "platform/db/Connection.h"
#include "platform/db/Counter.h"
#include "platform/db/DbError.h"
#include "platform/db/values/Money.h"
#include "platform/db/Procedures.h"
#include "server/Rows.h"

#include <QSet>
#include <algorithm>

namespace server {

namespace {

// True when the index is past the end, the value is Null, or it is a string that is blank after
// trimming; "  " is missing, but 0 or a QByteArray never is.
bool missing(const QVariantList &a, int i)
{
    return i >= a.size() || a[i].isNull() || (a[i].metaType().id() == QMetaType::QString && a[i].toString().trimmed().isEmpty());
}

// Free text as the workstation sent it; Null stays Null.
QVariant freeTextArg(const QVariantList &a, int i)
{
    return i < a.size() && !a[i].isNull() ? QVariant(a[i].toString()) : QVariant();
}

// A NUMERIC(12,2) value (amount or quantity): a number or its text; Null when missing or empty.
QVariant decimalValueArg(const QVariantList &a, int i, const char *what)
{
    // A missing value gives Null, so an empty amount is stored as Null rather than zero.
    if (missing(a, i))
        return {};
    // Text is parsed and rejected when it is not a number (e.g. "12x"); other types go to
    // Money::fromVariant without that check.
    switch (a[i].metaType().id()) {
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        bool ok = false;
        const db::Money m = db::Money::parse(a[i].toString(), &ok);
        if (!ok)
            throw db::DbError(db::DbError::Conversion, QStringLiteral("\"%1\" is not %2.").arg(a[i].toString(), QLatin1String(what)));
        return m.toString();
    }
    default:
        return db::Money::fromVariant(a[i]).toString();
    }
}

// Any type is turned to text, trimmed and parsed as a 64-bit integer: "1" gives 1, "yes" throws,
// missing gives Null.
QVariant integerArg(const QVariantList &a, int i, const char *what)
{
    if (missing(a, i))
        return {};
    bool ok = false;
    const qint64 n = a[i].toString().trimmed().toLongLong(&ok);
    if (!ok)
        throw db::DbError(db::DbError::Conversion, QStringLiteral("\"%1\" is not %2.").arg(a[i].toString(), QLatin1String(what)));
    return n;
}

QVariant dateArg(const QVariantList &a, int i)
{
    return missing(a, i) ? QVariant() : QVariant(dateTimeArg(a, i));
}

// Scans every request number in both tables. Only all-digit text of at most 18 characters counts,
// since 18 digits always fit a qint64; "A12", "+5" and 19-digit values are skipped. Gives 0 when
// none qualify.
qint64 highestStoredRequestNumber(db::Connection &c)
{
    const db::Recordset rs = c.Query(QStringLiteral("SELECT RequestNum FROM STATION.tbNurseCommunicationFile "
                                                    "UNION SELECT RequestNum FROM STATION.tbNurseLogBook"));
    qint64 top = 0;
    for (const QVariantList &r : rs.rows()) {
        const QString text = r[0].toString().trimmed();
        bool ok = false;
        const qint64 n = text.size() <= 18 ? text.toLongLong(&ok) : 0;
        if (ok && n > top && std::all_of(text.begin(), text.end(), [](QChar ch) { return ch.isDigit(); }))
            top = n;
    }
    return top;
}

// How many stored rows already hold request number %1.
const QString kRowsOfNumber = QStringLiteral("(SELECT COUNT(*) FROM STATION.tbNurseCommunicationFile WHERE RequestNum = %1) + "
                                             "(SELECT COUNT(*) FROM STATION.tbNurseLogBook WHERE RequestNum = %1)");

// Request numbers are plain digits, but rows brought over from elsewhere may already hold
// some: the first number taken, and any number found in use, moves the counter past them all.
qint64 settledRequestNumber(db::Connection &c, qint64 taken, const QVariant &rowsOfIt)
{
    // The costly scan runs only on the first take or when the number is already in use. Example:
    // taken 1 while stored rows reach 540, so top 540 ≥ 1 and the counter is raised to 541. When
    // top < taken, taken stands.
    if (taken == 1 || rowsOfIt.toLongLong() > 0) {
        const qint64 top = highestStoredRequestNumber(c);
        if (top >= taken)
            return db::raise(c, db::counters::NurseRequest, top + 1);
    }
    return taken;
}

db::Recordset appendNurseLogBook(db::Connection &c, const db::AdmissionLock &lock, const QVariantList &a)
{
    // Upper-cased so "lb" still matches the charged set below and is stored as "LB".
    const QString revenue = trimmedArg(a, 9).toUpper();
    const QString user = trimmedArg(a, 12);
    // Every value is read before the number is taken: a bad one costs no number.
    const QStringList names = {
        "HospNum", "IDNum", "PatientType", "ItemID", "Amount", "Quantity", "Frequency", "SectionID", "RequestDate", "RevenueID",
        "DoctorID", "RequestBy", "Remarks", "ItemDescription", "StationID", "StatFlag", "GenericFlag", "SpecimenID",
        "TransplantID", "DialysisID", "AMPickUp", "DoctorName", "Portable", "Reason", "RemarksDoctor", "ScheduleDate", "RequestNum"};
    // Same order as names. Arguments 0, 1, 11 and 26 are not read; RequestNum, the 27th name, is
    // appended only when the rows are inserted below.
    QVariantList values = {lock.hospNum(),
                           lock.idNum(),
                           trimmedArg(a, 2),
                           trimmedArg(a, 3),
                           decimalValueArg(a, 4, "an amount"),
                           decimalValueArg(a, 5, "a quantity"),
                           freeTextArg(a, 6),
                           trimmedArg(a, 7),
                           dateArg(a, 8),
                           revenue,
                           trimmedArg(a, 10),
                           user,
                           freeTextArg(a, 13),
                           freeTextArg(a, 14),
                           trimmedArg(a, 15),
                           trimmedArg(a, 16),
                           trimmedArg(a, 17),
                           trimmedArg(a, 18),
                           trimmedArg(a, 19),
                           trimmedArg(a, 20),
                           integerArg(a, 21, "an AM pick-up flag"),
                           freeTextArg(a, 22),
                           integerArg(a, 23, "a portable-machine flag"),
                           freeTextArg(a, 24),
                           freeTextArg(a, 25),
                           dateArg(a, 27)};

    // Nothing is committed until the counter take, both request rows and the charging row are all
    // written.
    db::Transaction t(c);
    QStringList inserts;
    for (const char *table : {"STATION.tbNurseCommunicationFile", "STATION.tbNurseLogBook"})
        inserts << QStringLiteral("INSERT INTO %1 (%2)").arg(QLatin1String(table), names.join(u','));
    // The rows go with the number's take in one statement, unless that number must move on first.
    QVariant rowsOfIt;
    bool written = false;
    // rowsOfIt receives the kRowsOfNumber count for the taken number; written tells whether the
    // inserts already ran with the take.
    const qint64 taken = db::takeAndInsert(c, db::counters::NurseRequest, kRowsOfNumber, QStringLiteral("%1 <> 1 AND %2 = 0"), inserts, values,
                                           &rowsOfIt, &written);
    // When the rows were not written with the take, the number may still move on in
    // settledRequestNumber before the rows use it.
    const QString number = QString::number(written ? taken : settledRequestNumber(c, taken, rowsOfIt));
    if (!written) {
        values << number;
        // One placeholder per name: 27, matching the 26 read values plus the number.
        const QString marks = QStringList(names.size(), QStringLiteral("?")).join(u',');
        for (const QString &insert : inserts)
            c.Execute(insert + QStringLiteral(" VALUES (%1)").arg(marks), values);
    }
    // These five departments get a work row keyed by user and HOST_NAME(); the laboratory form
    // reads the rows of a save through it.
    static const QSet<QString> charged = {QStringLiteral("LB"), QStringLiteral("XR"), QStringLiteral("US"), QStringLiteral("CT"),
                                          QStringLiteral("HS")};
    if (charged.contains(revenue))
        c.Execute(QStringLiteral("INSERT INTO STATION.tbNurse_DepartmentCharging (UserID, HostName, IDNum, RevenueID, RequestNum) "
                                 "VALUES (?, HOST_NAME(), ?, ?, ?)"),
                  {user, lock.idNum(), revenue, number});
    t.commit();
    // The number goes back as text in a one-row RequestNum column.
    return db::Recordset({QStringLiteral("RequestNum")}, {{number}});
}

db::Recordset appendBillAdjustInfo(db::Connection &c, const db::AdmissionLock &lock, const QVariantList &a)
{
    // decimalValueArg runs while the values list is built, so a bad amount or quantity throws
    // before the insert runs. AdjustDate is the database's GETDATE().
    c.Execute(QStringLiteral("INSERT INTO STATION.tbBillAdjustInfo (IDNum, RevenueID, ItemID, Amount, SupervisorID, Quantity, "
                             "RequestNum, Remarks, AdjustDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, GETDATE())"),
              {lock.idNum(), trimmedArg(a, 1), trimmedArg(a, 2), decimalValueArg(a, 3, "an amount"), trimmedArg(a, 4),
               decimalValueArg(a, 5, "a quantity"), trimmedArg(a, 6), freeTextArg(a, 7)});
    return {};
}

} // namespace

void registerLogBookProcedures()
{
    // The counts are one more than the highest index read: 27 and 7.
    db::Procedures::add(QStringLiteral("STATION.Nurse_AppendNurseLogBook"), 28, appendNurseLogBook);
    db::Procedures::add(QStringLiteral("STATION.sp_Nurse_Append_tbBillAdjustInfo"), 8, appendBillAdjustInfo);
}

} // namespace server
