#pragma once
// Another station acting between the moment a window was opened and the moment the nurse acts
// in it: the desk discharges the baby, the admitting department moves her, the supervisor
// takes a right away. Each commits on a connection of its own, as another workstation would.
// The answers are the words the refusal of the nurse's act must start with.
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "roads/Road.h"
#include "server/Rows.h"
#include "server/demo/requests/DemoPharmacyIssues.h"

#include <QDateTime>
#include <QLocale>
#include <QTest>

namespace roads {

// The baby's "NAME, FIRST (id)" as a refusal names her.
inline QString namedBaby(Road &road, const QString &idNum)
{
    const db::Recordset rs = road.conn().Query(
        QStringLiteral("SELECT m.LastName, m.FirstName FROM PATIENT_DATA.tbPatient p "
                       "JOIN PATIENT_DATA.tbMaster m ON m.HospNum = p.HospNum WHERE p.IDNum = ? "
                       "UNION ALL SELECT m.LastName, m.FirstName FROM PATIENT_DATA.tbOutPatient o "
                       "JOIN PATIENT_DATA.tbMaster m ON m.HospNum = o.HospNum WHERE o.IDNum = ?"), {idNum, idNum});
    return rs["LastName"].text().trimmed() + QStringLiteral(", ") + rs["FirstName"].text().trimmed() + QStringLiteral(" (") + idNum
           + u')';
}

// The desk at another station discharges `idNum` now (to the minute), or `daysAgo` days before;
// answers "NAME (id) was discharged at hh:mm." (with the date before the time on another day).
inline QString dischargeElsewhere(Road &road, const QString &idNum, int daysAgo = 0)
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime at(now.date().addDays(-daysAgo), QTime(now.time().hour(), now.time().minute()));
    std::unique_ptr<db::Connection> other = road.anotherStation();
    other->Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET DcrDate = ?, DcrUserID = 'N002' WHERE IDNum = ? AND DcrDate IS NULL"),
                   {at, idNum});
    return namedBaby(road, idNum) + QStringLiteral(" was discharged at ")
           + QLocale::c().toString(at, daysAgo == 0 ? QStringLiteral("hh:mm") : QStringLiteral("MM/dd/yyyy hh:mm")) + u'.';
}

// The admitting department at another station moves `idNum` to `room` (NICU-16 and NICU-17
// stand free) with the transfer's procedure; answers "NAME (id) was moved to ROOM".
inline QString transferElsewhere(Road &road, const QString &idNum, const QString &room)
{
    std::unique_ptr<db::Connection> other = road.anotherStation();
    db::Transaction t(*other);
    other->Call(QStringLiteral("PATIENT_DATA.sp_Adm_RoomTransfer"),
                {idNum, room, QDateTime::currentDateTime(), QStringLiteral("ADM01"), QStringLiteral("2500"), QStringLiteral("1"),
                 QStringLiteral("NIC")});
    t.commit();
    return namedBaby(road, idNum) + QStringLiteral(" was moved to ") + room;
}

// The supervisor at another station takes the right `code` from `employee` (N001 by default,
// the road's signed-in nurse).
inline void takeRightElsewhere(Road &road, const QString &code, const QString &employee = QStringLiteral("N001"))
{
    std::unique_ptr<db::Connection> other = road.anotherStation();
    const QString line = other->Query(QStringLiteral("SELECT EmployeeRights FROM STATION.tbNurseUserRights WHERE EmployeeID = ?"),
                                      {employee})["EmployeeRights"]
                             .text();
    QStringList codes = line.split(u'|');
    codes.removeAll(code);
    other->Execute(QStringLiteral("UPDATE STATION.tbNurseUserRights SET EmployeeRights = ? WHERE EmployeeID = ?"),
                   {codes.join(u'|'), employee});
}

// The supervisor at another station gives the right `code` back to `employee`, for the rows after.
inline void giveRightBackElsewhere(Road &road, const QString &code, const QString &employee = QStringLiteral("N001"))
{
    std::unique_ptr<db::Connection> other = road.anotherStation();
    const QString line = other->Query(QStringLiteral("SELECT EmployeeRights FROM STATION.tbNurseUserRights WHERE EmployeeID = ?"),
                                      {employee})["EmployeeRights"]
                             .text();
    other->Execute(QStringLiteral("UPDATE STATION.tbNurseUserRights SET EmployeeRights = ? WHERE EmployeeID = ?"),
                   {line + u'|' + code, employee});
}

// The pharmacy at another station issued `quantity` of `item` to `idNum` on `slip` ten minutes
// ago for the station's request, and the nurses' list of her medicines took it.
inline void issueElsewhere(Road &road, const QString &idNum, const QString &item, const QString &slip, int quantity)
{
    std::unique_ptr<db::Connection> other = road.anotherStation();
    const QByteArray id = idNum.toLatin1(), item8 = item.toLatin1(), slip8 = slip.toLatin1(),
                     hospNum = other->Query(QStringLiteral("SELECT HospNum FROM PATIENT_DATA.tbPatient WHERE IDNum = ?"), {idNum})[0]
                                   .text()
                                   .toLatin1();
    server::issueFromPharmacy(*other, {id.constData(), hospNum.constData(), item8.constData(), "", slip8.constData(), double(quantity),
                                       QDateTime::currentDateTime().addSecs(-600)});
}

// A nurse at another station records `quantity` of `item` of slip `slip` as given to `idNum`
// now; answers the item's name as the medicine lists show it.
inline QString giveElsewhere(Road &road, const QString &idNum, const QString &item, const QString &slip, int quantity)
{
    std::unique_ptr<db::Connection> other = road.anotherStation();
    const QString request = other->Query(QStringLiteral("SELECT RequestNum FROM STATION.tbNursePatientMedicines "
                                                        "WHERE IDNum = ? AND RefNum = ? AND ItemID = ?"),
                                         {idNum, slip, item})[0]
                                .text();
    server::insertRow(*other, "STATION.tbNurse_AdministeredMedicines",
                      {{"IDNum", idNum}, {"DrugID", item}, {"Quantity", quantity}, {"RequestNum", request},
                       {"AdministeredDate", QDateTime::currentDateTime()}, {"NurseID", "N002"}, {"EncodedBy", "N002"},
                       {"EntryDate", QDateTime::currentDateTime()}});
    return other->Query(QStringLiteral("SELECT ItemName FROM INVENTORY.tbInvMaster WHERE ItemID = ?"), {item})[0].text().trimmed();
}

// Rows of `table` for `idNum`: what an act wrote, or did not.
inline int rowsFor(Road &road, const QString &table, const QString &idNum)
{
    return road.conn()
        .Query(QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE IDNum = ?").arg(table), {idNum})["n"]
        .toInt32();
}

} // namespace roads
