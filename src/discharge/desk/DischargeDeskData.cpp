/*
 * Widget-free database work of the discharge desk on the shared connection. It covers the
 * discharge list, the codes stored on an admission, the result and disposition lookups both ways,
 * and one transactional save. SaveDeskDischarge takes the admission lock first, then either stores
 * the codes or checks and discharges. It then writes reasons, final diagnosis, billing date and
 * station log, and commits last. An early return or a throw leaves the transaction uncommitted.
 */
#include "discharge/desk/DischargeDeskData.h"
#include "components/search/PatientSearch.h"
#include "foundation/state/Components.h"
#include "foundation/SharedConnection.h"
#include "foundation/StationLog.h"
#include "foundation/admission/AdmissionGate.h"
#include "platform/db/Connection.h"
#include "platform/db/ShownRow.h"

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
    // No patient row gives empty codes.
    if (rs.IsEOF())
        return {};
    return {rs["ResultID"].text().trimmed(), rs["DispositionID"].text().trimmed()};
}

bool IsResultListMode()
{
    // Any std::exception reads as the setting being off. Only the first settings row counts.
    try {
        const db::Recordset rs = SharedConnection().Query(
            QStringLiteral("SELECT ISNULL(isAllowShowNewResult, 0) AS isAllowShowNewResult FROM STATION.tbNursing_Settings"));
        return !rs.IsEOF() && rs["isAllowShowNewResult"].toInt32() != 0;
    } catch (const std::exception &) {
        return false;
    }
}

namespace {

// The first column of every row, in the query's order.
QStringList names(const QString &sql)
{
    QStringList all;
    for (db::Recordset rs = SharedConnection().Query(sql); !rs.IsEOF(); rs.MoveNext())
        all << rs[0].text();
    return all;
}

// The first column of the first row, or "" when there is no row.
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

// The name is matched as given, untrimmed; the id lookups below trim.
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

// Only the diagnosis is trimmed. For example, codes "1" and "2" with diagnosis " X " give
// "...Saved Result: 1;Saved Final Diagnosis: X;Saved Disposition: 2;...".
QString DeskLogRemarks(const DeskSave &s)
{
    return QStringLiteral("Discharged patient; Saved Result: ") + s.entry.resultCode + QStringLiteral(";Saved Final Diagnosis: ") +
           s.finalDiagnosis.trimmed() + QStringLiteral(";Saved Disposition: ") + s.entry.dispositionCode +
           QStringLiteral(";Saved Reason: ") + s.entry.reason + QStringLiteral(";Saved TransferTo: ") + s.entry.transferTo;
}

namespace {

void saveResultCodes(db::Connection &c, const db::AdmissionLock &lock, const DischargeEntry &e)
{
    c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET ResultID = ?, DispositionID = ? WHERE IDNum = ?"),
              {e.resultCode, e.dispositionCode, lock.idNum()});
}

// Over the diagnosis the desk showed; one it never read (no history row when her row was
// opened) is written over what is stored. No history row now: nothing to update, as before.
void saveFinalDiagnosis(db::Connection &c, const db::AdmissionLock &lock, const std::optional<QString> &shown,
                        const QString &diagnosis)
{
    db::ShownRow row;
    row.what = QStringLiteral("The final diagnosis of ") + lock.baby();
    row.table = QStringLiteral("PATIENT_DATA.tbPatientHistory");
    row.key = {{QStringLiteral("IDNum"), lock.idNum()}};
    row.shown = {{QStringLiteral("FinalDiagnosis"), shown.value_or(QString())}};
    const std::optional<db::ShownRow> stored = db::readStoredRow(c, row);
    if (!stored)
        return;
    db::updateAsShown(c, shown ? row : *stored, {{QStringLiteral("FinalDiagnosis"), diagnosis.trimmed()}});
}

void stampBillingDate(db::Connection &c, const db::AdmissionLock &lock)
{
    // Stamps only an empty billing date, so an earlier stamp is kept.
    c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET BillingDate = GETDATE() WHERE IDNum = ? AND BillingDate IS NULL"),
              {lock.idNum()});
}

} // namespace

bool SaveDeskDischarge(const DeskSave &s)
{
    const DischargeEntry &e = s.entry;
    db::Connection &c = SharedConnection();
    db::Transaction t(c);
    // her room as it is now goes on the discharge; a move since the list was read is refused
    const db::AdmissionLock lock = AdmissionGate::take(c, e.admission, Act::DeskDischarge);
    // Result-only saves skip the second-discharge and processed-order checks and the discharge
    // itself.
    if (s.resultOnly) {
        saveResultCodes(c, lock, e);
    } else {
        RefuseSecondDischarge(lock);
        RequireProcessedOrder(c, lock);
        if (!patientSearch().Admission.DischargePatient(lock, e.dischargeDate, e.resultCode, e.dispositionCode, e.userId.trimmed(),
                                                        e.doctorCode))
            return false; // the guard rolls back
    }
    // Reasons and diagnosis are written in both modes.
    SaveDischargeReasons(c, lock, e);
    saveFinalDiagnosis(c, lock, s.shownDiagnosis, s.finalDiagnosis);
    if (!s.resultOnly && s.autoBillingDate)
        stampBillingDate(c, lock);
    // A failed log write throws before the commit, so nothing of the save is kept.
    SaveStationLogOrThrow(lock.idNum(), DeskLogRemarks(s), e.userId, s.stationCode);
    t.commit();
    return true;
}
