/*
 * Holds the exam request helpers' database work on the shared connection: stored procedures for
 * pending and posted requests, specimens and profile members, plain queries for the STAT default
 * and the patient flags, and one write of the transplant and dialysis codes. The codes passed to
 * the reads are trimmed before they are sent. The write takes the admission gate inside its
 * transaction, then re-reads the stored codes and refuses when they differ from what the window
 * showed, so a change made at another station is not overwritten. PatientTagsOf builds the same
 * tags from an admission read earlier, without a query.
 */
#include "foundation/exams/ExamRequestData.h"
#include "components/search/PatientSearch.h"
#include "platform/rules/AgeText.h"
#include "foundation/SharedConnection.h"
#include "foundation/admission/AdmissionGate.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/ui/Units.h"

namespace {

// A date column as the notices show it; a Null reads as empty text.
std::optional<QString> firstDateText(const db::Recordset &rs, const QString &column)
{
    // An empty result means no such request and gives nothing, while a row with a Null date gives
    // empty text, so callers can tell "none" from "present without a date".
    if (rs.IsEOF())
        return std::nullopt;
    const db::Field f = rs[column];
    // Only the first row is read; any further rows are ignored.
    return f.isNull() ? QString() : ui::formatDate(f.toDateTime(), QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM"));
}

// The codes in the remarks dialog's words.
QString transplantWords(const QString &code)
{
    // A code other than "0" or "1" appears in the message as it is.
    return code == QLatin1String("1") ? QStringLiteral("Transplant") : code == QLatin1String("0") ? QStringLiteral("Non-Transplant") : code;
}

QString dialysisWords(const QString &code)
{
    if (code == QLatin1String("1"))
        return QStringLiteral("Pre-Dialysis");
    if (code == QLatin1String("2"))
        return QStringLiteral("Post-Dialysis");
    // Codes other than "0", "1" and "2" appear as they are.
    return code == QLatin1String("0") ? QStringLiteral("no dialysis") : code;
}

} // namespace

std::optional<QString> ReadPendingExamDate(const QString &idNum, const QString &code, const QString &departmentCode)
{
    // Same row shape as the posted check below, but read from the pending procedure's Requestdate
    // column.
    return firstDateText(SharedConnection().Call(QStringLiteral("STATION.Nurse_CheckExamStatus"),
                                                 {idNum.trimmed(), code.trimmed(), departmentCode.trimmed()}),
                         QStringLiteral("Requestdate"));
}

std::optional<QString> ReadProcessedTodayDate(const QString &idNum, const QString &code, const QString &departmentCode)
{
    return firstDateText(SharedConnection().Call(QStringLiteral("STATION.Nurse_CheckExam_Posted"),
                                                 {idNum.trimmed(), code.trimmed(), departmentCode.trimmed()}),
                         QStringLiteral("ProcessDate"));
}

db::Recordset ReadLabExamSpecimens(const QString &examCode)
{
    return SharedConnection().Call(QStringLiteral("STATION.sp_Nurse_GetLabExam_Specimen"), {examCode.trimmed()});
}

std::optional<StatDefault> ReadStatDefault(const QString &examCode)
{
    // The clock is read in the same statement, so the default follows the server's time.
    const db::Recordset rs = SharedConnection().Query(
        QStringLiteral("SELECT ISNULL(stat, '') AS Stat, GETDATE() AS Now FROM BUILD_FILE.tbCoLabExam WHERE LabExamID = ?"),
        {examCode.trimmed()});
    // No catalogue row leaves the dialog's options to the caller; an existing row with a Null flag
    // gives "" and the clock.
    if (rs.IsEOF())
        return std::nullopt;
    return StatDefault{rs["Stat"].text(), rs["Now"].toDateTime()};
}

void SaveAdmissionOtherInfo(const Admission &admission, const OtherInfo &shown, const OtherInfo &wanted)
{
    db::Connection &c = SharedConnection();
    db::Transaction t(c);
    // The gate is taken after the transaction begins, so the read and the write below run under
    // both. The lock, not the admission, supplies the IDNum used by both statements.
    const db::AdmissionLock lock = AdmissionGate::take(c, admission, Act::ExamRequest);
    const db::Recordset rs = c.Query(QStringLiteral("SELECT ISNULL(transplantID, '0') AS transplantID, ISNULL(dialysisID, '0') AS dialysisID "
                                                    "FROM PATIENT_DATA.tbPatient2 WHERE IDNum = ?"),
                                     {lock.idNum()});
    // Without a flags row the conflict check is skipped and the update still runs.
    if (!rs.IsEOF()) {
        const OtherInfo stored{rs["transplantID"].text().trimmed(), rs["dialysisID"].text().trimmed()};
        // Both sides are trimmed and the read maps Null to "0", so a window that showed "0"
        // matches a Null column.
        if (stored != OtherInfo{shown.transplantId.trimmed(), shown.dialysisId.trimmed()})
            throw db::DbError(db::DbError::Refused,
                              QStringLiteral("The transplant and dialysis flags of %1 were changed at another station since they were "
                                             "shown: they are now %2 and %3. The flags were not saved.")
                                  .arg(lock.baby(), transplantWords(stored.transplantId), dialysisWords(stored.dialysisId)));
    }
    // The call takes the lock as well as the codes; `wanted` is sent untrimmed.
    c.Call(lock, QStringLiteral("STATION.sp_Nurse_Update_OtherInfo"),
           {lock.idNum(), wanted.transplantId, wanted.dialysisId, QStringLiteral("I")});
    // The commit is reached only when neither the gate, the check nor the update has thrown.
    t.commit();
}

std::optional<PatientTags> ReadPatientTags(const QString &idNum)
{
    const db::Recordset rs = SharedConnection().Query(
        QStringLiteral("SELECT ISNULL(A.transplantID, '0') AS transplantID, ISNULL(A.dialysisID, '0') AS dialysisID, "
                       "ISNULL(B.Description, '') AS Package, ISNULL(A.VIP, 0) AS VIP, ISNULL(G.Package, '') AS AdmissionPackage "
                       "FROM PATIENT_DATA.tbPatient2 A LEFT JOIN BUILD_FILE.tbExecPackageCode B ON A.PackageID = B.PackageID "
                       "LEFT JOIN BUILD_FILE.tbCoAdmPackage G ON A.PackageID = G.PackageID "
                       "WHERE A.IDNum = ?"),
        {idNum.trimmed()});
    if (rs.IsEOF())
        return std::nullopt;
    // seniorCitizen stays unknown here, so LoadPatientTags asks for it separately.
    return PatientTags{rs["transplantID"].text(), rs["dialysisID"].text(), rs["Package"].text(), rs["VIP"].toBool(),
                       rs["AdmissionPackage"].text()};
}

std::optional<PatientTags> PatientTagsOf(const components::AdmissionRecord &admission)
{
    const components::AdmissionDetails &d = admission.Details;
    // An admission without a flags row gives nothing, the same answer ReadPatientTags gives when
    // it finds no row.
    if (!d.FlagsRow)
        return std::nullopt;
    // The senior-citizen answer is worked out from the birth date against the date the admission
    // was read, not today's date.
    return PatientTags{d.TransplantID, d.DialysisID, d.ExecutivePackage, d.VIP, d.AdmissionPackage,
                       rules::isSeniorCitizen(admission.Patient.BirthDate.date(), admission.ReadAt.date())};
}

db::Recordset ReadProfileMembers(const QString &examCode)
{
    // The recordset is returned unread, so the caller walks it and the cursor starts at its first
    // row.
    return SharedConnection().Call(QStringLiteral("STATION.sp_Nurse_Get_ProfileList"), {examCode.trimmed()});
}
