#include "foundation/exams/ExamRequestData.h"
#include "components/search/PatientSearch.h"
#include "platform/rules/AgeText.h"
#include "foundation/SharedConnection.h"
#include "foundation/admission/AdmissionGate.h"
#include "platform/db/Connection.h"
#include "platform/ui/Units.h"

namespace {

// A date column as the notices show it; a Null reads as empty text.
std::optional<QString> firstDateText(const db::Recordset &rs, const QString &column)
{
    if (rs.IsEOF())
        return std::nullopt;
    const db::Field f = rs[column];
    return f.isNull() ? QString() : ui::formatDate(f.toDateTime(), QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM"));
}

} // namespace

std::optional<QString> ReadPendingExamDate(const QString &idNum, const QString &code, const QString &departmentCode)
{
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
    if (rs.IsEOF())
        return std::nullopt;
    return StatDefault{rs["Stat"].text(), rs["Now"].toDateTime()};
}

void SaveAdmissionOtherInfo(const Admission &admission, const QString &transplantId, const QString &dialysisId)
{
    db::Connection &c = SharedConnection();
    db::Transaction t(c);
    const db::AdmissionLock lock = AdmissionGate::take(c, admission, Act::ExamRequest);
    c.Call(lock, QStringLiteral("STATION.sp_Nurse_Update_OtherInfo"), {lock.idNum(), transplantId, dialysisId, QStringLiteral("I")});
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
    return PatientTags{rs["transplantID"].text(), rs["dialysisID"].text(), rs["Package"].text(), rs["VIP"].toBool(),
                       rs["AdmissionPackage"].text()};
}

std::optional<PatientTags> PatientTagsOf(const components::AdmissionRecord &admission)
{
    const components::AdmissionDetails &d = admission.Details;
    if (!d.FlagsRow)
        return std::nullopt;
    return PatientTags{d.TransplantID, d.DialysisID, d.ExecutivePackage, d.VIP, d.AdmissionPackage,
                       rules::isSeniorCitizen(admission.Patient.BirthDate.date(), admission.ReadAt.date())};
}

db::Recordset ReadProfileMembers(const QString &examCode)
{
    return SharedConnection().Call(QStringLiteral("STATION.sp_Nurse_Get_ProfileList"), {examCode.trimmed()});
}
