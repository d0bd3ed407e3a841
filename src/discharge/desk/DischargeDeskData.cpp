#include "discharge/desk/DischargeDeskData.h"
#include "components/search/PatientSearch.h"
#include "foundation/state/Components.h"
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

bool IsResultListMode()
{
    try {
        const db::Recordset rs = SharedConnection().Query(
            QStringLiteral("SELECT ISNULL(isAllowShowNewResult, 0) AS isAllowShowNewResult FROM STATION.tbNursing_Settings"));
        return !rs.IsEOF() && rs["isAllowShowNewResult"].toInt32() != 0;
    } catch (const std::exception &) {
        return false;
    }
}

namespace {

QStringList names(const QString &sql)
{
    QStringList all;
    for (db::Recordset rs = SharedConnection().Query(sql); !rs.IsEOF(); rs.MoveNext())
        all << rs[0].text();
    return all;
}

QString firstText(const QString &sql, const QString &value)
{
    const db::Recordset rs = SharedConnection().Query(sql, {value});
    return rs.IsEOF() ? QString() : rs[0].text();
}

} // namespace

QStringList ResultNames()
{
    return names(QStringLiteral("SELECT Result FROM PATIENT_DATA.tbAdmResult WHERE Status = 1 ORDER BY ResultID"));
}

QStringList DispositionNames()
{
    return names(QStringLiteral("SELECT Disposition FROM PATIENT_DATA.tbAdmDisposition WHERE Status = 1 ORDER BY DispositionID"));
}

QString ResultIdByName(const QString &name)
{
    return firstText(QStringLiteral("SELECT ResultID FROM PATIENT_DATA.tbAdmResult WHERE Result = ?"), name);
}

QString DispositionIdByName(const QString &name)
{
    return firstText(QStringLiteral("SELECT DispositionID FROM PATIENT_DATA.tbAdmDisposition WHERE Disposition = ?"), name);
}

QString ResultName(const QString &id)
{
    return firstText(QStringLiteral("SELECT ISNULL(Result, '') FROM PATIENT_DATA.tbAdmResult WHERE ResultID = ?"), id.trimmed());
}

QString DispositionName(const QString &id)
{
    return firstText(QStringLiteral("SELECT ISNULL(Disposition, '') FROM PATIENT_DATA.tbAdmDisposition WHERE DispositionID = ?"), id.trimmed());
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
