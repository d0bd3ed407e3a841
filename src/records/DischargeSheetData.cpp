#include "records/DischargeSheetData.h"
#include "foundation/SharedConnection.h"
#include "foundation/admission/AdmissionGate.h"
#include "foundation/checks/Lookups.h"
#include "platform/db/Connection.h"
#include "platform/db/ShownRow.h"

namespace {

// A plan or sheet as shown, compared whole: none shown is a set that must still be empty.
db::ShownRows shownOfAdmission(const db::AdmissionLock &lock, const QString &what, const QString &table)
{
    db::ShownRows rows;
    rows.what = what + lock.baby();
    rows.table = table;
    rows.filter = {{QStringLiteral("IDNum"), lock.idNum()}};
    return rows;
}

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
    DischargeSheet s{rs["CivilStatus"].text(), rs["Sex"].text(),          rs["Age"].text(),
                     rs["physician"].text(),   rs["FinalDiagnosis"].text(), rs["Instructions"].text(),
                     rs["Medications"].text(), rs["CheckUpTo"].text(),    rs["CheckUpInOn"].text(),
                     rs["TransNum"].isNull() ? 0 : rs["TransNum"].toInt32()};
    if (HasRecordsetField(rs, QStringLiteral("Diet")))
        s.diet = rs["Diet"].text();
    return s;
}

void requireSheetAsShown(db::Connection &c, const db::AdmissionLock &lock, const DischargeSheet &shown, bool withDiet)
{
    db::ShownRows rows = shownOfAdmission(lock, QStringLiteral("The discharge sheet of "), QStringLiteral("STATION.tbNurseDischargeSheet"));
    rows.columns = {QStringLiteral("Instructions"), QStringLiteral("Medications"), QStringLiteral("CheckUpTo"), QStringLiteral("CheckUpInOn")};
    rows.labels = {QStringLiteral("instructions"), QStringLiteral("medications"), QStringLiteral("check-up with"), QStringLiteral("check-up on")};
    QVariantList values{shown.instructions, shown.medications, shown.checkUpTo, shown.checkUpInOn};
    if (withDiet) {
        rows.columns << QStringLiteral("Diet");
        rows.labels << QStringLiteral("diet");
        values << shown.diet.value_or(QString());
    }
    rows.byColumn = QStringLiteral("UpdatedBy");
    rows.atColumn = QStringLiteral("UpdateDate");
    if (shown.transNum != 0)
        rows.rows << values;
    db::requireAsShown(c, rows);
}

void SaveDischargeSheet(const DischargeSheetSave &s)
{
    db::Connection &c = SharedConnection();
    db::Transaction t(c);
    const db::AdmissionLock lock = AdmissionGate::take(c, s.admission, Act::DischargeSheet);
    requireSheetAsShown(c, lock, s.shown, false);
    c.Call(lock, QStringLiteral("STATION.sp_Nurse_Update_DischargeInstructions_MedicationsSheet"),
           {lock.idNum(), s.instructions.trimmed(), s.medications.trimmed(), s.userId.trimmed(), s.userId.trimmed(),
            s.checkUpTo.trimmed(), s.checkUpInOn.trimmed(), s.changed, s.transNum});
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
    db::ShownRows shown = shownOfAdmission(lock, QStringLiteral("The home care plan of "), QStringLiteral("STATION.tbNurseHomeCarePlan"));
    shown.columns = {QStringLiteral("Activitylevel"), QStringLiteral("dietinstruction"), QStringLiteral("treatment"),
                     QStringLiteral("whattoobserve"), QStringLiteral("consideration"),   QStringLiteral("descriptionid"),
                     QStringLiteral("docname"),       QStringLiteral("docdate"),         QStringLiteral("receivedby"),
                     QStringLiteral("receiveddate"),  QStringLiteral("guardianname"),    QStringLiteral("dischargenurse")};
    shown.labels = {QStringLiteral("activity level"), QStringLiteral("diet"),        QStringLiteral("treatment"),
                    QStringLiteral("what to observe"), QStringLiteral("consideration"), QStringLiteral("plan code"),
                    QStringLiteral("doctor"),          QStringLiteral("doctor's date"), QStringLiteral("received by"),
                    QStringLiteral("received on"),     QStringLiteral("guardian"),      QStringLiteral("discharge nurse")};
    shown.byColumn = QStringLiteral("UserID");
    shown.atColumn = QStringLiteral("EncodeDate");
    if (const std::optional<HomeCarePlanRecord> &r = s.shown)
        shown.rows << QVariantList{r->activityLevel, r->dietInstruction, r->treatment,  r->whatToObserve,
                                   r->consideration, r->descriptionId,   r->doctor,     shownDate(r->doctorDate),
                                   r->receivedBy,    shownDate(r->receivedDate), r->guardian, r->dischargeNurse};
    db::requireAsShown(c, shown);
    c.Call(lock, QStringLiteral("STATION.Save_Nurse_HomeCarePlan"),
           {lock.idNum(), s.patientName, s.age, s.orderDate, p.activityLevel, p.dietInstruction, p.treatment, p.whatToObserve.trimmed(),
            p.consideration, p.descriptionId, p.doctor, p.doctorDate, p.receivedBy, p.receivedDate, p.guardian, p.dischargeNurse,
            s.userId.trimmed()});
    t.commit();
}
