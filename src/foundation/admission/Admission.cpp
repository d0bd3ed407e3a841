#include "foundation/admission/Admission.h"
#include "components/search/PatientSearch.h"
#include "foundation/SharedConnection.h"
#include "foundation/checks/Lookups.h"
#include "foundation/settings/Parameters.h"
#include "foundation/state/chart/CurrentPatient.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"

#include <QLocale>

QString Admission::named() const
{
    QString name = lastName.trimmed();
    if (!firstName.trimmed().isEmpty())
        name += QStringLiteral(", ") + firstName.trimmed();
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
    a.rateClass = gParameters().EnableHMORate() && IsHMOPatient(r) ? QStringLiteral("H") : a.roomClass;
    a.accountNum = r.Details.AccountNum.trimmed();
    // as the chart's header names it
    a.company = r.Account.AccountNumber.trimmed().isEmpty() || a.accountNum == a.hospNum ? QStringLiteral("PERSONAL")
                                                                                          : r.Account.Company.trimmed();
    a.membership = r.Details.PhicMembership.value_or(QString());
    a.admType = r.Details.AdmissionType;
    a.patientType = PatientTypeOf(a.idNum);
    a.discharged = r.DischargeDate;
    a.billed = r.BillingDate;
    return a;
}

namespace {

QString admissionTable(const QString &id)
{
    return PatientTypeOf(id) == QLatin1String("O") ? QStringLiteral("PATIENT_DATA.tbOutPatient")
                                                   : QStringLiteral("PATIENT_DATA.tbPatient");
}

QDateTime stampOf(const db::Field &f)
{
    return f.isNull() ? QDateTime() : f.toDateTime();
}

// Billing's state from the admission's own row (a visit's for a "B" number), read with the
// row's lock when `lock`: the gate's one reading of what billing did. False: no such row.
bool readAccount(db::Connection &c, const QString &id, Admission &into, bool lock)
{
    const db::Recordset rs = c.Query(
        QStringLiteral("SELECT X.IDNum, X.BillingDate, X.InvoiceDate, "
                       "(SELECT N.RecordStatus FROM STATION.tbNurseDischargeNotice N WHERE N.IDNum = X.IDNum LIMIT 1) AS OrderStatus "
                       "FROM %1 X WHERE X.IDNum = ?")
                .arg(admissionTable(id))
            + (lock ? c.dialect().lockRows() : QString()),
        {id});
    if (rs.IsEOF())
        return false;
    into.billed = stampOf(rs["BillingDate"]);
    into.invoiced = stampOf(rs["InvoiceDate"]);
    into.orderStatus = rs["OrderStatus"].text().trimmed();
    return true;
}

std::optional<Admission> read(db::Connection &c, const QString &idNum, bool lock)
{
    const QString id = idNum.trimmed();
    Admission account;
    // the lock comes first: what is read after it stays as read until the write is done
    if (lock && !readAccount(c, id, account, true))
        return std::nullopt;
    db::Connection *on = &c;
    components::AdmissionRecord record(&on);
    if (!record.Load(id))
        return std::nullopt;
    Admission a = AdmissionOf(record);
    if (!lock && !readAccount(c, id, account, false))
        return std::nullopt;
    a.billed = account.billed;
    a.invoiced = account.invoiced;
    a.orderStatus = account.orderStatus;
    return a;
}

} // namespace

std::optional<Admission> ReadAdmission(const QString &idNum)
{
    return read(SharedConnection(), idNum, false);
}

std::optional<Admission> ReadAdmissionForWrite(db::Connection &c, const QString &idNum)
{
    return read(c, idNum, true);
}

std::optional<AdmissionChange> ChangeOf(const Admission &held, const std::optional<Admission> &now)
{
    const QString baby = held.named();
    if (!now)
        return AdmissionChange{AdmissionChange::Gone, baby + QStringLiteral(" is no longer admitted under this number.")};
    if (now->isDischarged() && !held.isDischarged()) {
        const QString at = QLocale::c().toString(now->discharged, now->discharged.date() == QDate::currentDate()
                                                                      ? QStringLiteral("hh:mm")
                                                                      : QStringLiteral("MM/dd/yyyy hh:mm"));
        return AdmissionChange{AdmissionChange::Discharged, baby + QStringLiteral(" was discharged at ") + at + u'.'};
    }
    if (now->room != held.room)
        return AdmissionChange{AdmissionChange::Moved, baby + QStringLiteral(" was moved to ") + now->room
                                                           + QStringLiteral(" since this window opened.")};
    if (now->roomClass != held.roomClass || now->rateClass != held.rateClass)
        return AdmissionChange{AdmissionChange::Moved, baby + QStringLiteral(" is now in room class ") + now->roomClass
                                                           + QStringLiteral(" since this window opened.")};
    if (now->accountNum != held.accountNum || now->company != held.company || now->membership != held.membership
        || now->admType != held.admType || now->patientType != held.patientType)
        return AdmissionChange{AdmissionChange::Account, baby + QStringLiteral(" is charged to ") + now->company
                                                             + QStringLiteral(" now; the account changed since this window opened.")};
    return std::nullopt;
}
