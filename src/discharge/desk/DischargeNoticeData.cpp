#include "discharge/desk/DischargeNoticeData.h"
#include "foundation/SharedConnection.h"
#include "foundation/admission/AdmissionGate.h"
#include "platform/db/Connection.h"

#include <QLocale>

namespace {

QDateTime timeOrNone(const db::Field &f)
{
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

bool ClearPatientForDischarge(const QString &idNum, const QString &employeeCode, const QString &remarks)
{
    QString kept = remarks.left(kClearRemarksLength);
    kept.replace(u'\'', u'`');
    db::Connection &c = SharedConnection();
    db::Transaction t(c);
    const db::AdmissionLock lock = AdmissionGate::takeListed(c, idNum, Act::Clearance);
    const db::Recordset rs = c.Call(lock, QStringLiteral("STATION.spNICU_ClearPatientForDischarge"), {lock.idNum(), employeeCode, kept});
    if (rs.IsEOF() || rs["Updated"].toInt32() <= 0)
        return false; // the guard rolls back
    t.commit();
    return true;
}

QString noticeTimeText(const QDateTime &t)
{
    return t.isValid() ? QLocale::c().toString(t, QStringLiteral("MM/dd/yyyy hh:mm:ss AP")) : QString();
}
