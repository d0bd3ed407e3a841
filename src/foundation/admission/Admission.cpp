/*
 * Builds Admission values from the patient component's record and from the locked row the server
 * returns, and compares a held admission with one read again. ReadAdmission loads the record on
 * the shared connection, then overlays billing's dates and the discharge-order status from the
 * admission table's own row. ReadLockedAdmission reads the same fields in one query inside the
 * caller's transaction, together with two rights lines and the server's time. lockedValue mirrors
 * AdmissionOf field by field, so ChangeOf finds no difference while nothing changed.
 */
#include "foundation/admission/Admission.h"
#include "components/search/PatientSearch.h"
#include "foundation/SharedConnection.h"
#include "foundation/checks/Lookups.h"
#include "foundation/settings/Parameters.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/rules/LockedAdmission.h"

#include <QLocale>

QString PatientTypeOf(const QString &idNum)
{
    // Trailing blanks are ignored: "126005B " gives "O", "126005" gives "I".
    return idNum.trimmed().endsWith(u'B') ? QStringLiteral("O") : QStringLiteral("I");
}

QString Admission::named() const
{
    QString name = lastName.trimmed();
    if (!firstName.trimmed().isEmpty())
        name += QStringLiteral(", ") + firstName.trimmed();
    // With a last name only this gives "NAVARRO (126005)"; with both names empty it gives just
    // "126005".
    return name.isEmpty() ? idNum.trimmed() : name + QStringLiteral(" (") + idNum.trimmed() + u')';
}

Admission AdmissionOf(const components::AdmissionRecord &r)
{
    Admission a;
    a.idNum = r.IDNumber.trimmed();
    a.hospNum = r.HospitalNumber.trimmed();
    a.lastName = r.Patient.Lastname.trimmed();
    a.firstName = r.Patient.FirstName.trimmed();
    a.room = r.Room.RoomID.trimmed();
    a.roomClass = r.Room.RoomClassID.trimmed();
    // HMO pricing applies only while the parameter is on; otherwise the rate class is the room
    // class.
    a.rateClass = gParameters().EnableHMORate() && IsHMOPatient(r) ? QStringLiteral("H") : a.roomClass;
    a.accountNum = r.Details.AccountNum.trimmed();
    // as the chart's header names it
    a.company = r.Account.AccountNumber.trimmed().isEmpty() || a.accountNum == a.hospNum ? QStringLiteral("PERSONAL")
                                                                                          : r.Account.Company.trimmed();
    // A missing membership becomes "", as lockedValue does for a null column, so the two reads
    // compare equal.
    a.membership = r.Details.PhicMembership.value_or(QString());
    a.admType = r.Details.AdmissionType;
    a.patientType = PatientTypeOf(a.idNum);
    a.discharged = r.DischargeDate;
    // This billing date is replaced in ReadAdmission by the one read from the admission table.
    a.billed = r.BillingDate;
    return a;
}

namespace {

QString admissionTable(const QString &id)
{
    // "B" numbers live in the out-patient table, all others in the in-patient table.
    return PatientTypeOf(id) == QLatin1String("O") ? QStringLiteral("PATIENT_DATA.tbOutPatient")
                                                   : QStringLiteral("PATIENT_DATA.tbPatient");
}

QDateTime stampOf(const db::Field &f)
{
    // A null stamp becomes an invalid QDateTime, which isDischarged and the gate's checks read as
    // not yet done.
    return f.isNull() ? QDateTime() : f.toDateTime();
}

// Billing's state from the admission's own row (a visit's for a "B" number). False: no such row.
bool readAccount(db::Connection &c, const QString &id, Admission &into)
{
    // The subquery takes one discharge notice's status for the number, or a null status when there
    // is none.
    const db::Recordset rs = c.Query(
        QStringLiteral("SELECT X.IDNum, X.BillingDate, X.InvoiceDate, "
                       "(SELECT N.RecordStatus FROM STATION.tbNurseDischargeNotice N WHERE N.IDNum = X.IDNum LIMIT 1) AS OrderStatus "
                       "FROM %1 X WHERE X.IDNum = ?")
            .arg(admissionTable(id)),
        {id});
    if (rs.IsEOF())
        return false;
    into.billed = stampOf(rs["BillingDate"]);
    into.invoiced = stampOf(rs["InvoiceDate"]);
    into.orderStatus = rs["OrderStatus"].text().trimmed();
    return true;
}

// The gate's row as AdmissionOf reads the chart's: the same values, so a window's copy
// compares equal while nothing changed.
Admission lockedValue(const db::Recordset &rs)
{
    Admission a;
    a.idNum = rs["IDNum"].text().trimmed();
    a.hospNum = rs["HospNum"].text().trimmed();
    a.lastName = rs["LastName"].text().trimmed();
    a.firstName = rs["FirstName"].text().trimmed();
    a.room = rs["RoomID"].text().trimmed();
    a.roomClass = rs["RoomClassID"].text().trimmed();
    // Where AdmissionOf asks IsHMOPatient, this read takes a CompanyClass of "P".
    a.rateClass = gParameters().EnableHMORate() && rs["CompanyClass"].text() == QLatin1String("P") ? QStringLiteral("H") : a.roomClass;
    const QString account = rs["AccountNum"].text();
    a.accountNum = account.trimmed();
    // An account column equal to the raw HospNum text counts as no account. For example,
    // AccountNum "C-12" with HospNum "126005" names the Company column instead of "PERSONAL".
    a.company = (account == rs["HospNum"].text() ? QString() : account).trimmed().isEmpty() || a.accountNum == a.hospNum
                    ? QStringLiteral("PERSONAL")
                    : rs["Company"].text().trimmed();
    a.membership = rs["PHICMembership"].isNull() ? QString() : rs["PHICMembership"].text();
    a.admType = rs["AdmissionTypeID"].text();
    a.patientType = PatientTypeOf(a.idNum);
    a.discharged = stampOf(rs["DcrDate"]);
    a.billed = stampOf(rs["BillingDate"]);
    a.invoiced = stampOf(rs["InvoiceDate"]);
    a.orderStatus = rs["OrderStatus"].text().trimmed();
    return a;
}

} // namespace

std::optional<Admission> ReadAdmission(const QString &idNum)
{
    db::Connection &c = SharedConnection();
    const QString id = idNum.trimmed();
    db::Connection *on = &c;
    // The record is given the address of a local pointer to the shared connection; both live until
    // the function returns.
    components::AdmissionRecord record(&on);
    if (!record.Load(id))
        return std::nullopt;
    Admission a = AdmissionOf(record);
    Admission account;
    // A record that loads but has no row in the admission table is still reported as no admission.
    if (!readAccount(c, id, account))
        return std::nullopt;
    a.billed = account.billed;
    a.invoiced = account.invoiced;
    a.orderStatus = account.orderStatus;
    return a;
}

LockedAdmission ReadLockedAdmission(db::Connection &c, const QString &idNum, const QString &employee, const QString &signer)
{
    const QString id = idNum.trimmed();
    // The flag tells the server which table holds the number.
    const db::Recordset rs = server::lockedAdmission(c, id, PatientTypeOf(id) == QLatin1String("O"), employee, signer);
    if (rs.IsEOF())
        return {};
    return {lockedValue(rs), rs["EmployeeRights"].text(), rs["SignerRights"].text(), stampOf(rs["ReadAt"])};
}

std::optional<Admission> ReadAdmissionForWrite(db::Connection &c, const QString &idNum)
{
    // Only the admission is kept; the rights lines and the server time read with it are dropped.
    return ReadLockedAdmission(c, idNum, {}).admission;
}

std::optional<AdmissionChange> ChangeOf(const Admission &held, const std::optional<Admission> &now)
{
    const QString baby = held.named();
    if (!now)
        return AdmissionChange{AdmissionChange::Gone, baby + QStringLiteral(" is no longer admitted under this number.")};
    // Only a new discharge is reported. A baby already discharged in the held copy falls through
    // to the room checks.
    if (now->isDischarged() && !held.isDischarged()) {
        // The time alone is shown for a discharge dated today on this machine's clock, otherwise
        // the date and time.
        const QString at = QLocale::c().toString(now->discharged, now->discharged.date() == QDate::currentDate()
                                                                      ? QStringLiteral("hh:mm")
                                                                      : QStringLiteral("MM/dd/yyyy hh:mm"));
        return AdmissionChange{AdmissionChange::Discharged, baby + QStringLiteral(" was discharged at ") + at + u'.'};
    }
    // The checks run in a fixed order and return at the first difference, so a baby both moved and
    // recharged is reported as moved.
    if (now->room != held.room)
        return AdmissionChange{AdmissionChange::Moved, baby + QStringLiteral(" was moved to ") + now->room
                                                           + QStringLiteral(" since this window opened.")};
    // A change of rate class alone is reported the same way, naming the room class.
    if (now->roomClass != held.roomClass || now->rateClass != held.rateClass)
        return AdmissionChange{AdmissionChange::Moved, baby + QStringLiteral(" is now in room class ") + now->roomClass
                                                           + QStringLiteral(" since this window opened.")};
    // Names, billing dates and order status are not compared here.
    if (now->accountNum != held.accountNum || now->company != held.company || now->membership != held.membership
        || now->admType != held.admType || now->patientType != held.patientType)
        return AdmissionChange{AdmissionChange::Account, baby + QStringLiteral(" is charged to ") + now->company
                                                             + QStringLiteral(" now; the account changed since this window opened.")};
    return std::nullopt;
}
