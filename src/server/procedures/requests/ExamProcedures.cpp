/*
 * Registers four procedures used while requesting exams. Three are plain reads keyed by trimmed
 * arguments: pending request dates, a lab exam's specimens and a profile's member exams. The
 * fourth writes transplant and dialysis codes. It runs with an AdmissionLock, and the lock's
 * admission is the one updated.
 */
#include "server/procedures/requests/ExamProcedures.h"
#include "platform/db/AdmissionLock.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"
#include "server/Rows.h"

namespace server {

namespace {

db::Recordset examStatus(db::Connection &c, const QVariantList &a)
{
    // ISNULL(RecordStatus, '') = '' keeps only requests with no status, and the ordering puts the
    // newest request date first.
    return c.Query(QStringLiteral("SELECT RequestDate AS Requestdate FROM STATION.tbNurseCommunicationFile "
                                  "WHERE IDNum = ? AND ItemID = ? AND RevenueID = ? AND ISNULL(RecordStatus, '') = '' "
                                  "ORDER BY RequestDate DESC"),
                   {trimmedArg(a, 0), trimmedArg(a, 1), trimmedArg(a, 2)});
}

db::Recordset labExamSpecimen(db::Connection &c, const QVariantList &a)
{
    return c.Query(QStringLiteral("SELECT S.SpecimenID AS Code, S.Description FROM BUILD_FILE.tbCoLabExamSpecimen E "
                                  "JOIN BUILD_FILE.tbCoLabSpecimen S ON S.SpecimenID = E.SpecimenID "
                                  "WHERE E.LabExamID = ? ORDER BY S.SpecimenID"),
                   {trimmedArg(a, 0)});
}

db::Recordset profileList(db::Connection &c, const QVariantList &a)
{
    // The LEFT JOINs keep profile members missing from tbCoLabExam, showing Null names. An exam
    // that is no ProfileID returns no rows.
    return c.Query(QStringLiteral("SELECT P.ExamID, M.Description AS ExamName, P.ProfileID, F.Description AS ProfileName "
                                  "FROM BUILD_FILE.tbCoLabProfile P "
                                  "LEFT JOIN BUILD_FILE.tbCoLabExam M ON M.LabExamID = P.ExamID "
                                  "LEFT JOIN BUILD_FILE.tbCoLabExam F ON F.LabExamID = P.ProfileID "
                                  "WHERE P.ProfileID = ? ORDER BY P.SortOrder, P.ExamID"),
                   {trimmedArg(a, 0)});
}

db::Recordset updateOtherInfo(db::Connection &c, const db::AdmissionLock &lock, const QVariantList &a)
{
    // Only a trimmed patient type of exactly "I" writes. Any other type returns an empty recordset
    // without touching the database. Arguments 1 and 2 are the codes, and argument 0 is not used
    // for the row.
    if (trimmedArg(a, 3) == QLatin1String("I"))
        c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient2 SET transplantID = ?, dialysisID = ? WHERE IDNum = ?"),
                  {trimmedArg(a, 1), trimmedArg(a, 2), lock.idNum()});
    return {};
}

} // namespace

void registerExamProcedures()
{
    using db::Procedures;
    Procedures::add(QStringLiteral("STATION.Nurse_CheckExamStatus"), 3, examStatus);
    Procedures::add(QStringLiteral("STATION.sp_Nurse_GetLabExam_Specimen"), 1, labExamSpecimen);
    Procedures::add(QStringLiteral("STATION.sp_Nurse_Get_ProfileList"), 1, profileList);
    Procedures::add(QStringLiteral("STATION.sp_Nurse_Update_OtherInfo"), 4, updateOtherInfo);
}

} // namespace server
