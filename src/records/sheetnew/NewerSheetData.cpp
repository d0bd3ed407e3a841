#include "records/sheetnew/NewerSheetData.h"
#include "foundation/SharedConnection.h"
#include "platform/db/Connection.h"

db::Recordset LoadNurseMedications(const QString &idNum)
{
    return SharedConnection().Call(QStringLiteral("STATION.LoadNurseMedications"), {idNum.trimmed()});
}

void SaveNewerSheet(const NewerSheetSave &s)
{
    db::Connection &c = SharedConnection();
    const QString idNum = s.idNum.trimmed();
    const QString user = s.userId.trimmed();
    db::Transaction::run(c, [&](db::Transaction &t) {
        c.Call(QStringLiteral("STATION.sp_Nurse_Update_DischargeInstructions_MedicationsSheet"),
               {idNum, s.instructions.trimmed(), QString(), user, user, s.checkUpTo.trimmed(), s.followUp, s.changed, s.transNum,
                s.diet});
        c.Execute(QStringLiteral("DELETE FROM STATION.tbNurseDischargeMedications WHERE IDNum = ?"), {idNum});
        for (const DischargeDrug &d : s.drugs) {
            if (d.drug.trimmed().isEmpty())
                continue;
            c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseDischargeMedications (Drug, Dose, Frequency, Duration, TimeA, TimeB, "
                                     "TimeC, Transdate, UserID, IDNum, Remarks) VALUES (?, ?, ?, ?, ?, ?, ?, GETDATE(), ?, ?, ?)"),
                      {d.drug, d.dose, d.frequency, d.duration, d.timeA, d.timeB, d.timeC, user, idNum,
                       s.withRemarks ? QVariant(d.remarks) : QVariant()});
        }
        t.commit();
    });
}
