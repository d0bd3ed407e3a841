#include "records/sheetnew/NewerSheetData.h"
#include "foundation/SharedConnection.h"
#include "foundation/admission/AdmissionGate.h"
#include "platform/db/Connection.h"

db::Recordset LoadNurseMedications(const QString &idNum)
{
    return SharedConnection().Call(QStringLiteral("STATION.LoadNurseMedications"), {idNum.trimmed()});
}

namespace {

void replaceMedicines(db::Connection &c, const db::AdmissionLock &lock, const NewerSheetSave &s, const QString &user)
{
    c.Execute(QStringLiteral("DELETE FROM STATION.tbNurseDischargeMedications WHERE IDNum = ?"), {lock.idNum()});
    for (const DischargeDrug &d : s.drugs) {
        if (d.drug.trimmed().isEmpty())
            continue;
        c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseDischargeMedications (Drug, Dose, Frequency, Duration, TimeA, TimeB, "
                                 "TimeC, Transdate, UserID, IDNum, Remarks) VALUES (?, ?, ?, ?, ?, ?, ?, GETDATE(), ?, ?, ?)"),
                  {d.drug, d.dose, d.frequency, d.duration, d.timeA, d.timeB, d.timeC, user, lock.idNum(),
                   s.withRemarks ? QVariant(d.remarks) : QVariant()});
    }
}

} // namespace

void SaveNewerSheet(const NewerSheetSave &s)
{
    db::Connection &c = SharedConnection();
    const QString user = s.userId.trimmed();
    db::Transaction::run(c, [&](db::Transaction &t) {
        const db::AdmissionLock lock = AdmissionGate::take(c, s.admission, Act::DischargeSheet);
        c.Call(lock, QStringLiteral("STATION.sp_Nurse_Update_DischargeInstructions_MedicationsSheet"),
               {lock.idNum(), s.instructions.trimmed(), QString(), user, user, s.checkUpTo.trimmed(),
                s.followUpText ? QVariant(*s.followUpText) : QVariant(s.followUp), s.changed, s.transNum,
                s.diet});
        replaceMedicines(c, lock, s, user);
        t.commit();
    });
}
