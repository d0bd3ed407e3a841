/*
 * NICU discharge notices, read through stored procedures, and clearing a patient for discharge in
 * one transaction. When the clearance procedure reports no update, WhyNotCleared reads the
 * clearance and notice tables on the still-open connection to word the refusal. Absent times
 * become invalid QDateTime values, which noticeTimeText renders as "".
 */
#include "discharge/desk/DischargeNoticeData.h"
#include "foundation/SharedConnection.h"
#include "foundation/admission/AdmissionGate.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

#include <QLocale>

namespace {

QDateTime timeOrNone(const db::Field &f)
{
    // A null time becomes an invalid QDateTime, which noticeTimeText turns into "".
    return f.isNull() ? QDateTime() : f.toDateTime();
}

} // namespace

std::vector<DischargeNoticeLine> ReadDischargeNotices()
{
    std::vector<DischargeNoticeLine> lines;
    for (db::Recordset rs = SharedConnection().Call(QStringLiteral("STATION.spNICU_LoadDischargeNotice"), {}); !rs.IsEOF(); rs.MoveNext())
        lines.push_back({rs["Patientname"].text(), rs["RoomID"].text(), rs["IdNum"].text(), rs["dischargenurse"].text(),
                         timeOrNone(rs["Noticedate"]), !rs["ClearDate"].isNull()});
    return lines;
}

std::optional<DischargeNotice> ReadDischargeNotice(const QString &idNum)
{
    const db::Recordset rs = SharedConnection().Call(QStringLiteral("STATION.spNICU_LoadDischargeNoticePatient"), {idNum});
    if (rs.IsEOF())
        return std::nullopt;
    return DischargeNotice{rs["Lastname"].text(),  rs["FirstName"].text(),   rs["MiddleName"].text(),
                           rs["HospNum"].text(),   rs["IdNum"].text(),       timeOrNone(rs["AdmDate"]),
                           rs["Doctor"].text(),    rs["RoomID"].text(),      timeOrNone(rs["Noticedate"]),
                           timeOrNone(rs["OrderedDate"]), rs["dischargenurse"].text(), rs["Remarks"].text(),
                           rs["UserID"].text(),    timeOrNone(rs["ClearDate"]), rs["ClearRemarks"].text()};
}

// Checks in order: an existing NICU clearance, then no notice row, then status "R" (revoked), then
// any status other than "F" or "P". Only the last case, "F" or "P", asks for a retry and omits
// "Nothing was cleared.". For example, "P" gives "...could not be cleared; it is processed and not
// cleared. Please try again.".
QString WhyNotCleared(db::Connection &c, const db::AdmissionLock &lock)
{
    const QString nothing = QStringLiteral(" Nothing was cleared.");
    const db::Recordset cleared = c.Query(QStringLiteral("SELECT UserID, ClearDate FROM STATION.tbNurseClearance "
                                                         "WHERE IDNum = ? AND DepartmentCode = 'NICU'"),
                                          {lock.idNum()});
    if (!cleared.IsEOF())
        return QStringLiteral("%1 was already cleared for discharge by %2 at %3.")
                   .arg(lock.baby(), cleared["UserID"].text().trimmed(), noticeTimeText(timeOrNone(cleared["ClearDate"])))
               + nothing;
    const QString order = QStringLiteral("The discharge order of ") + lock.baby();
    const db::Recordset notice = c.Query(QStringLiteral("SELECT RecordStatus, RevokedBy, RevokeReason, RevokeDate "
                                                        "FROM STATION.tbNurseDischargeNotice WHERE IDNum = ?"),
                                         {lock.idNum()});
    if (notice.IsEOF())
        return order + QStringLiteral(" was withdrawn: she has no discharge order now.") + nothing;
    const QString status = notice["RecordStatus"].text().trimmed();
    if (status == u"R")
        return order + QStringLiteral(" was revoked by %1 at %2 (%3).")
                           .arg(notice["RevokedBy"].text().trimmed(), noticeTimeText(timeOrNone(notice["RevokeDate"])),
                                notice["RevokeReason"].text().trimmed())
               + nothing;
    if (status != u"F" && status != u"P")
        return order + QStringLiteral(" was withdrawn: it is not sent as final now.") + nothing;
    return order + QStringLiteral(" could not be cleared; it is ") + (status == u"P" ? QStringLiteral("processed") : QStringLiteral("sent"))
           + QStringLiteral(" and not cleared. Please try again.");
}

void ClearPatientForDischarge(const QString &idNum, const QString &employeeCode, const QString &remarks)
{
    // Remarks are cut to kClearRemarksLength characters before they are sent.
    const QString kept = remarks.left(kClearRemarksLength);
    db::Connection &c = SharedConnection();
    db::Transaction t(c);
    const db::AdmissionLock lock = AdmissionGate::takeListed(c, idNum, Act::Clearance);
    const db::Recordset rs = c.Call(lock, QStringLiteral("STATION.spNICU_ClearPatientForDischarge"), {lock.idNum(), employeeCode, kept});
    // No result row, or an Updated count of zero or less, is a refusal. The reason is read inside
    // the transaction before it rolls back.
    if (rs.IsEOF() || rs["Updated"].toInt32() <= 0)
        throw db::DbError(db::DbError::Refused, WhyNotCleared(c, lock)); // the guard rolls back
    t.commit();
}

QString noticeTimeText(const QDateTime &t)
{
    // The C locale keeps the AM/PM marker unlocalised. The format is month/day/year with a 12-hour
    // time.
    return t.isValid() ? QLocale::c().toString(t, QStringLiteral("MM/dd/yyyy hh:mm:ss AP")) : QString();
}
