/*
 * Reads a patient's heading data and laboratory results for the lab-result viewer, with every
 * value bound as a parameter.
 */
#include "components/requests/LabResultData.h"
#include "platform/db/Connection.h"

namespace components {

db::Recordset labResultPatient(db::Connection &c, const QString &idNum)
{
    // An admitted patient's row carries the room, and an outpatient's row carries 'ER/OPD' in its
    // place. UNION ALL means an id found in both tables gives two rows. The id is bound once for
    // each half.
    return c.Query(
        QStringLiteral("SELECT P.HospNum, P.RoomID, M.LastName, M.FirstName, M.MiddleName FROM PATIENT_DATA.tbPatient P "
                       "JOIN PATIENT_DATA.tbMaster M ON M.HospNum = P.HospNum WHERE P.IDNum = ? "
                       "UNION ALL SELECT O.HospNum, 'ER/OPD', M.LastName, M.FirstName, M.MiddleName FROM PATIENT_DATA.tbOutPatient O "
                       "JOIN PATIENT_DATA.tbMaster M ON M.HospNum = O.HospNum WHERE O.IDNum = ?"),
        {idNum, idNum});
}

db::Recordset labResults(db::Connection &c, const QString &idNum, const QString &request, const QString &slip)
{
    // A non-empty request number selects by request; otherwise the charge slip is used. Only the
    // chosen value is bound, after the admission number.
    const QString which = request.isEmpty() ? QStringLiteral("R.ChargeSlip = ?") : QStringLiteral("R.RequestNum = ?");
    return c.Query(QStringLiteral("SELECT R.RequestNum AS RequestNum, COALESCE(E.Description, R.LabExamID) AS Exam, R.Result AS Result, "
                                  "R.NormalValue AS NormalValue, R.ResultDate AS ResultDate FROM LABORATORY.tbLabResult R "
                                  "LEFT JOIN BUILD_FILE.tbCoLabExam E ON E.LabExamID = R.LabExamID "
                                  "WHERE R.IDNum = ? AND ")
                       + which + QStringLiteral(" ORDER BY R.ResultDate, R.RequestNum"),
                   {idNum, request.isEmpty() ? slip : request});
}

} // namespace components
