#include "discharge/desk/DischargeDeskData.h"
#include "discharge/PatientComponent.h"
#include "foundation/SharedConnection.h"
#include "foundation/StationLog.h"
#include "platform/db/Connection.h"

db::Recordset ReadDischargeList(const QString &stationCode)
{
    return SharedConnection().Call(QStringLiteral("STATION.sp_Nurse_Get_Patient_ForDischarge"), {stationCode.trimmed()});
}

StoredCodes ReadStoredCodes(const QString &idNum)
{
    const db::Recordset rs = SharedConnection().Query(
        QStringLiteral("SELECT ISNULL(ResultID, '') AS ResultID, ISNULL(DispositionID, '') AS DispositionID "
                       "FROM PATIENT_DATA.tbPatient WHERE IDNum = ?"),
        {idNum.trimmed()});
    if (rs.IsEOF())
        return {};
    return {rs["ResultID"].text().trimmed(), rs["DispositionID"].text().trimmed()};
}

QString DeskLogRemarks(const DeskSave &s)
{
    return QStringLiteral("Discharged patient; Saved Result: ") + s.entry.resultCode + QStringLiteral(";Saved Final Diagnosis: ") +
           s.finalDiagnosis.trimmed() + QStringLiteral(";Saved Disposition: ") + s.entry.dispositionCode +
           QStringLiteral(";Saved Reason: ") + s.entry.reason + QStringLiteral(";Saved TransferTo: ") + s.entry.transferTo;
}

bool SaveDeskDischarge(const DeskSave &s)
{
    const DischargeEntry &e = s.entry;
    const QString idNum = e.idNum.trimmed();
    db::Connection &c = SharedConnection();
    db::Transaction t(c);
    if (s.resultOnly) {
        c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET ResultID = ?, DispositionID = ? WHERE IDNum = ?"),
                  {e.resultCode, e.dispositionCode, idNum});
    } else if (!patientSearch().Admission.DischargePatient(idNum, e.dischargeDate, e.resultCode, e.dispositionCode,
                                                           e.userId.trimmed(), e.room, e.doctorCode)) {
        return false; // the guard rolls back
    }
    SaveDischargeReasons(c, e);
    c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatientHistory SET FinalDiagnosis = ? WHERE IDNum = ?"),
              {s.finalDiagnosis.trimmed(), idNum});
    if (!s.resultOnly && s.autoBillingDate)
        c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET BillingDate = GETDATE() WHERE IDNum = ? AND BillingDate IS NULL"),
                  {idNum});
    SaveStationLogOrThrow(idNum, DeskLogRemarks(s), e.userId, s.stationCode);
    t.commit();
    return true;
}
