/*
 * Reads and writes an admission's discharge instructions and medication sheet and its home care
 * plan through stored procedures on the shared connection. Each read maps the first row of a
 * recordset into a plain struct, or gives nothing when the procedure returns no rows. Each save
 * opens a transaction, takes the admission through AdmissionGate under Act::DischargeSheet, and
 * calls the save procedure with the lock and the lock's ID number. The record as the window read
 * it goes as the last argument so the procedure can compare it with what is stored. The save then
 * commits.
 */
#include "records/DischargeSheetData.h"
#include "foundation/SharedConnection.h"
#include "foundation/admission/AdmissionGate.h"
#include "foundation/checks/Lookups.h"
#include "platform/db/Connection.h"

namespace {

// An invalid date becomes a null QVariant, so a plan date that was stored Null goes back to the
// procedure as Null.
QVariant shownDate(const QDateTime &d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}

} // namespace


db::Recordset ListSheetPatients(const QString &stationCode)
{
    return SharedConnection().Call(QStringLiteral("STATION.sp_Nurse_Get_Patient_ForDischargeInstructions_MedicationSheet"),
                                   {stationCode.trimmed()});
}

std::optional<DischargeSheet> ReadDischargeSheet(const QString &idNum)
{
    const db::Recordset rs =
        SharedConnection().Call(QStringLiteral("STATION.sp_Nurse_Get_DischargeInstructions_MedicationsSheet"), {idNum.trimmed()});
    if (rs.IsEOF())
        return std::nullopt;
    // Values are taken by column name in the struct's member order; a Null TransNum becomes 0, the
    // value that marks a sheet never saved.
    DischargeSheet s{rs["CivilStatus"].text(), rs["Sex"].text(),          rs["Age"].text(),
                     rs["physician"].text(),   rs["FinalDiagnosis"].text(), rs["Instructions"].text(),
                     rs["Medications"].text(), rs["CheckUpTo"].text(),    rs["CheckUpInOn"].text(),
                     rs["TransNum"].isNull() ? 0 : rs["TransNum"].toInt32()};
    // Diet is read only when the recordset has that column, so diet stays nullopt without it;
    // shownSheetArgument then sends an empty string in its place.
    if (HasRecordsetField(rs, QStringLiteral("Diet")))
        s.diet = rs["Diet"].text();
    return s;
}

QVariant shownSheetArgument(const DischargeSheet &shown)
{
    // A transNum of 0 means no sheet was stored when the window read it, so a null QVariant tells
    // the procedure there is nothing to compare.
    if (shown.transNum == 0)
        return {};
    // The shown texts go untrimmed, exactly as read.
    return QVariantList{shown.instructions, shown.medications, shown.checkUpTo, shown.checkUpInOn, shown.diet.value_or(QString())};
}

void SaveDischargeSheet(const DischargeSheetSave &s)
{
    db::Connection &c = SharedConnection();
    // The transaction is opened before the gate so the lock is taken inside it; commit is reached
    // only if both the gate and the call return without throwing.
    db::Transaction t(c);
    const db::AdmissionLock lock = AdmissionGate::take(c, s.admission, Act::DischargeSheet);
    // The ID number comes from the lock rather than from s.admission, userId fills two arguments,
    // and the tenth argument is always Null.
    c.Call(lock, QStringLiteral("STATION.sp_Nurse_Update_DischargeInstructions_MedicationsSheet"),
           {lock.idNum(), s.instructions.trimmed(), s.medications.trimmed(), s.userId.trimmed(), s.userId.trimmed(),
            s.checkUpTo.trimmed(), s.checkUpInOn.trimmed(), s.changed, s.transNum, QVariant(), shownSheetArgument(s.shown)});
    t.commit();
}

std::optional<HomeCarePlanRecord> ReadHomeCarePlan(const QString &idNum)
{
    const db::Recordset rs = SharedConnection().Call(QStringLiteral("STATION.NurseHomeCarePlan_Retrieve"), {idNum.trimmed()});
    if (rs.IsEOF())
        return std::nullopt;
    HomeCarePlanRecord p;
    p.activityLevel = rs["Activitylevel"].text();
    p.dietInstruction = rs["dietinstruction"].text();
    p.treatment = rs["treatment"].text();
    p.whatToObserve = rs["whattoobserve"].text();
    p.consideration = rs["consideration"].text();
    p.descriptionId = rs["descriptionid"].text();
    p.description = rs["Description"].text();
    p.doctor = rs["docname"].text();
    p.receivedBy = rs["receivedby"].text();
    p.guardian = rs["guardianname"].text();
    p.dischargeNurse = rs["dischargenurse"].text();
    p.doctorDate = rs["docdate"].isNull() ? QDateTime() : rs["docdate"].toDateTime();
    p.receivedDate = rs["receiveddate"].isNull() ? QDateTime() : rs["receiveddate"].toDateTime();
    return p;
}

void SaveHomeCarePlan(const HomeCarePlanSave &s)
{
    const HomeCarePlanRecord &p = s.plan;
    db::Connection &c = SharedConnection();
    db::Transaction t(c);
    const db::AdmissionLock lock = AdmissionGate::take(c, s.admission, Act::DischargeSheet);
    // the plan as the window read it, compared by the procedure: none when it had none
    QVariant shown;
    // The list is built only when the window had read a plan; otherwise shown stays a null
    // QVariant.
    if (const std::optional<HomeCarePlanRecord> &r = s.shown)
        shown = QVariantList{r->activityLevel, r->dietInstruction, r->treatment,  r->whatToObserve,
                             r->consideration, r->descriptionId,   r->doctor,     shownDate(r->doctorDate),
                             r->receivedBy,    shownDate(r->receivedDate), r->guardian, r->dischargeNurse};
    // Only whatToObserve and userId are trimmed here, and the plan's description is not sent.
    c.Call(lock, QStringLiteral("STATION.Save_Nurse_HomeCarePlan"),
           {lock.idNum(), s.patientName, s.age, s.orderDate, p.activityLevel, p.dietInstruction, p.treatment, p.whatToObserve.trimmed(),
            p.consideration, p.descriptionId, p.doctor, p.doctorDate, p.receivedBy, p.receivedDate, p.guardian, p.dischargeNurse,
            s.userId.trimmed(), shown});
    t.commit();
}
