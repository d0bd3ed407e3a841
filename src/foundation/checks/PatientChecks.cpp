/*
 * Answers yes/no questions about admissions, items and accounts on the shared connection. Each
 * check either runs a parameterised SELECT or calls a server procedure through checkCall. Most
 * answer from whether any row came back; a few read one column of the first row. Arguments are
 * trimmed before they are sent, and admission numbers ending in "B" are looked up in the
 * out-patient table. Query failures are not caught here.
 */
#include "foundation/checks/PatientChecks.h"
#include "foundation/Globals.h"
#include "foundation/settings/Parameters.h"
#include "foundation/SharedConnection.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/ui/Units.h"

namespace {

// Picture passed to ui::formatDate for the revoke and process stamps in the cancel-block message.
const QString kStampPicture = QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM");

// Only tells whether at least one row exists; no column is read.
bool hasRow(const QString &sql, const QVariantList &params)
{
    return !SharedConnection().Query(sql, params).IsEOF();
}

db::Recordset checkCall(const QString &procedure, const QVariantList &args)
{
    return SharedConnection().Call(procedure, args);
}

QDateTime stamp(const db::Field &f)
{
    // A Null stamp becomes an invalid QDateTime, which is what formatDate receives for a request
    // with no recorded time.
    return f.isNull() ? QDateTime() : f.toDateTime();
}

// The first day the CF4 rules apply; invalid when they apply to every admission.
QDate cf4StartDate()
{
    const QString text = gParameters().RequireCF4Start().trimmed();
    if (text.isEmpty())
        return {};
    // The ISO form is tried first and the interface's own date parsing second. Text neither can
    // read throws, because an invalid date here would mean CF4 applies to every admission.
    QDate d = QDate::fromString(text, Qt::ISODate);
    if (!d.isValid())
        d = ui::parseDate(text).date();
    if (!d.isValid())
        throw db::DbError(db::DbError::Conversion,
                          QStringLiteral("The setting CF4RequireStart (\"%1\") is not a date.").arg(text));
    return d;
}

} // namespace

bool readAccountClosed(const QString &idNum)
{
    const QString id = idNum.trimmed();
    // The number is trimmed before the "B" test, so a trailing blank after the "B" still selects
    // the out-patient table.
    const QString table = id.endsWith(u'B') ? QStringLiteral("PATIENT_DATA.tbOutPatient") : QStringLiteral("PATIENT_DATA.tbPatient");
    return hasRow(QStringLiteral("SELECT 1 FROM %1 WHERE IDNum = ? AND BillingDate IS NOT NULL").arg(table), {id});
}

bool IsClearedByDepartment(const QString &idNum, const QString &departmentCode)
{
    db::Recordset rs = checkCall(QStringLiteral("STATION.sp_Nurse_Check_ClearedDepartment"), {idNum.trimmed(), departmentCode.trimmed()});
    // A row whose ClearDate is blank counts as not cleared.
    return !rs.IsEOF() && !rs["ClearDate"].text().isEmpty();
}

bool IsDischargeNoticeSent(const QString &idNum)
{
    return hasRow(QStringLiteral("SELECT 1 FROM STATION.tbNurseDischargeNotice WHERE IDNum = ? "
                                 "AND (RecordStatus = 'F' OR RecordStatus = 'P') LIMIT 1"),
                  {idNum.trimmed()});
}

bool IsCashBasisPatient(const QString &idNum)
{
    db::Recordset rs = SharedConnection().Query(
        QStringLiteral("SELECT ISNULL(OkeyNICU, 0) AS OKeyNICU FROM PATIENT_DATA.tbPatient2 WHERE IDNum = ?"), {idNum.trimmed()});
    // With no row the answer is false. A row whose OkeyNICU is Null reads as 0 through ISNULL, so
    // the answer is true (cash basis).
    return !rs.IsEOF() && !rs["OKeyNICU"].toBool();
}

const QString kPendingRoomTransfer = QStringLiteral("Patient has a pending request for room transfer.\r\n\r\n"
                                                   "Please call Admitting department to process or cancel it.");

bool HasPendingRoomTransfer(const QString &idNum)
{
    return HasPendingRoomTransfer(SharedConnection(), idNum);
}

bool HasPendingRoomTransfer(db::Connection &c, const QString &idNum)
{
    return !c.Query(QStringLiteral("SELECT 1 FROM STATION.tbRoomTransferRequest WHERE IDNum = ? AND RecordStatus = 'P' LIMIT 1"),
                    {idNum.trimmed()})
                .IsEOF();
}

bool HasMaintainedRoom(const QString &idNum)
{
    return !checkCall(QStringLiteral("STATION.sp_Nurse_Check_Maintained_Room"), {idNum.trimmed()}).IsEOF();
}

bool HasUnpaidAssessments(const QString &idNum, const QString &assessmentType)
{
    // Counts the returned rows instead of testing for end of file; any count above zero is true.
    return checkCall(QStringLiteral("STATION.Check_UnpaidAssessments"), {idNum.trimmed(), assessmentType.trimmed()}).RecordCount() > 0;
}

bool IsReceivableUpdateAllowed(const QString &idNum)
{
    db::Recordset rs = checkCall(QStringLiteral("PATIENT_DATA.sp_Check_Patient_For_ReceivableUpdate"), {idNum.trimmed()});
    // A missing row means false, so late charges are refused when the server gives no answer.
    return !rs.IsEOF() && rs["IsReceivableUpdate"].toBool();
}

QString readRequestCancelBlock(const QString &requestNum)
{
    db::Recordset rs = checkCall(QStringLiteral("STATION.sp_Nurse_Check_Request"), {requestNum.trimmed()});
    if (rs.IsEOF())
        return {};
    const QString station = rs["StationID"].text().trimmed();
    // Both station codes are trimmed before they are compared. A request from another station is
    // blocked unless the global allows it, and the message shows StationID as the server returned
    // it.
    if (station != gStationCode.trimmed() && !gIsAllowRoomTransferWithPendingRequest)
        return QStringLiteral("You can't revoked item(s)/exam(s) requested from station: ") + rs["StationID"].text();
    // A revoked or processed request stays blocked whichever station it came from.
    const QString status = rs["RecordStatus"].text();
    // The status is tested only after the station test passes, and it is compared as returned,
    // without trimming.
    if (status == QLatin1String("R"))
        return QStringLiteral("Item(s)/exam(s) requested has been revoked By: ") + rs["RevokeBy"].text() + QStringLiteral(" at ")
               + ui::formatDate(stamp(rs["RevokeDate"]), kStampPicture);
    if (status == QLatin1String("X"))
        return QStringLiteral("Item(s)/exam(s) requested has been processed By: ") + rs["ProcessBy"].text() + QStringLiteral(" at ")
               + ui::formatDate(stamp(rs["ProcessDate"]), kStampPicture);
    return {};
}

bool IsSeniorCitizen(const QString &idNum)
{
    return !checkCall(QStringLiteral("STATION.sp_Nurse_Check_Patient_IsSeniorCitizen"), {idNum.trimmed()}).IsEOF();
}

bool IsOnPatientsMedicine(const QString &idNum)
{
    db::Recordset rs = SharedConnection().Query(
        QStringLiteral("SELECT ISNULL(PatientsMed, 0) AS PatientsMed FROM PATIENT_DATA.tbPatient2 WHERE IDNum = ?"), {idNum.trimmed()});
    return !rs.IsEOF() && rs["PatientsMed"].toBool();
}

bool IsPackageTagged(const QString &idNum)
{
    return hasRow(QStringLiteral("SELECT 1 FROM PATIENT_DATA.tbPatient2 WHERE IDNum = ? AND ISNULL(PackageID, '') <> ''"),
                  {idNum.trimmed()});
}

bool IsEmployeeMedicineAccount(const QString &accountNum)
{
    return hasRow(QStringLiteral("SELECT 1 FROM BUILD_FILE.tbCoCompany WHERE AccountNum = ? AND ISNULL(Class, '') = 'S' LIMIT 1"),
                  {accountNum.trimmed()});
}

bool HasNotAdministeredMeds(const QString &idNum, const QString &itemId, qint16 mode)
{
    // The mode is sent as decimal text: mode 2 is sent as "2".
    db::Recordset rs = checkCall(QStringLiteral("STATION.Check_NotAdministeredMeds"), {idNum.trimmed(), itemId.trimmed(), QString::number(mode)});
    // True only when the Unused quantity of the first row is above zero; no row is false.
    return !rs.IsEOF() && rs["Unused"].toDouble() > 0;
}

bool readPNFItem(const QString &itemId)
{
    return !checkCall(QStringLiteral("STATION.CheckIfPNF"), {itemId.trimmed()}).IsEOF();
}

bool readStayedOneDay(const QString &idNum)
{
    return !checkCall(QStringLiteral("STATION.CheckIfStayedOneDay"), {idNum.trimmed()}).IsEOF();
}

bool IsValidPHICPatient(const QString &idNum)
{
    return !checkCall(QStringLiteral("STATION.CheckIfValidPHICPatient"), {idNum.trimmed()}).IsEOF();
}

bool IsCF4Required(const QString &idNum)
{
    // With no start date the date test is skipped, and every admission goes straight to the
    // PhilHealth check.
    const QDate start = cf4StartDate();
    if (start.isValid()) {
        // "B" as the very last character, blanks included, marks an out-patient visit.
        const QString sql = idNum.endsWith(u'B')
                                ? QStringLiteral("SELECT 1 FROM PATIENT_DATA.tbOutPatient WHERE IDNum = ? AND AdmDate >= ?")
                                : QStringLiteral("SELECT 1 FROM PATIENT_DATA.tbPatient WHERE IDNum = ? AND AdmDate >= ?");
        // The start day's midnight is the lower bound, so an admission at any hour of the start
        // day counts.
        if (!hasRow(sql, {idNum.trimmed(), start.startOfDay()}))
            return false;
    }
    // The untrimmed number is passed on here; IsValidPHICPatient trims it itself.
    return IsValidPHICPatient(idNum);
}
