#pragma once
// Another station acting between the moment a window was opened and the moment the nurse acts
// in it: the desk discharges the baby, the admitting department moves her, the supervisor
// takes a right away. Each commits on a connection of its own, as another workstation would.
// The answers are the words the refusal of the nurse's act must start with.
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "roads/Road.h"
#include "server/Rows.h"
#include "server/demo/requests/DemoPharmacyIssues.h"

#include <QDateTime>
#include <QLocale>
#include <QTest>
#include <functional>

namespace roads {

// The sessions of the road's hospital that stand inside a transaction between statements, as
// "session pid: last statement" lines: what holds rows another station would wait for. Empty
// on SQLite.
inline QString sessionsHoldingRows(Road &road)
{
    QString held;
    try {
        std::unique_ptr<db::Connection> look = road.anotherStation();
        if (!look->dialect().databasesAreSchemas())
            return held;
        const db::Recordset sessions = look->Query(QStringLiteral("SELECT pid, query FROM pg_catalog.pg_stat_activity "
                                                                  "WHERE datname = current_database() AND pid <> pg_backend_pid() "
                                                                  "AND state LIKE 'idle in transaction%'"));
        for (const QVariantList &r : sessions.rows())
            held += QStringLiteral("\n  session %1: %2").arg(r[0].toString(), r[1].toString());
    } catch (const db::DbError &e) {
        held += QStringLiteral("\n  (the sessions could not be read: %1)").arg(e.description());
    }
    return held;
}

// Runs another station's act `what`. It acts while the nurse's window waits for her, so the
// program holds no rows then; one that does fails the test, named, before the act would wait
// on it. A DbError of the act fails the test naming it, rather than escape through the
// window's event loop. False when the act did not run through.
inline bool elsewhere(Road &road, const QString &what, const std::function<void()> &act)
{
    if (const QString held = sessionsHoldingRows(road); !held.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("Before another station's %1, the hospital's rows are held:%2").arg(what, held)),
                     __FILE__, __LINE__);
        return false;
    }
    try {
        act();
        return true;
    } catch (const db::DbError &e) {
        QTest::qFail(qPrintable(QStringLiteral("Another station's %1 failed: %2%3").arg(what, e.description(), sessionsHoldingRows(road))),
                     __FILE__, __LINE__);
        return false;
    }
}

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
    if (!elsewhere(road, QStringLiteral("discharge of ") + idNum, [&] {
            road.anotherStation()->Execute(
                QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET DcrDate = ?, DcrUserID = 'N002' WHERE IDNum = ? AND DcrDate IS NULL"),
                {at, idNum});
        }))
        return QString();
    return namedBaby(road, idNum) + QStringLiteral(" was discharged at ")
           + QLocale::c().toString(at, daysAgo == 0 ? QStringLiteral("hh:mm") : QStringLiteral("MM/dd/yyyy hh:mm")) + u'.';
}

// The admitting department at another station moves `idNum` to `room` (NICU-16 and NICU-17
// stand free) with the transfer's procedure; answers "NAME (id) was moved to ROOM".
inline QString transferElsewhere(Road &road, const QString &idNum, const QString &room)
{
    if (!elsewhere(road, QStringLiteral("transfer of %1 to %2").arg(idNum, room), [&] {
            std::unique_ptr<db::Connection> other = road.anotherStation();
            db::Transaction t(*other);
            other->Call(QStringLiteral("PATIENT_DATA.sp_Adm_RoomTransfer"),
                        {idNum, room, QDateTime::currentDateTime(), QStringLiteral("ADM01"), QStringLiteral("2500"), QStringLiteral("1"),
                         QStringLiteral("NIC")});
            t.commit();
        }))
        return QString();
    return namedBaby(road, idNum) + QStringLiteral(" was moved to ") + room;
}

// The supervisor at another station takes the right `code` from `employee` (N001 by default,
// the road's signed-in nurse).
inline void takeRightElsewhere(Road &road, const QString &code, const QString &employee = QStringLiteral("N001"))
{
    elsewhere(road, QStringLiteral("taking right %1 from %2").arg(code, employee), [&] {
        std::unique_ptr<db::Connection> other = road.anotherStation();
        const QString line = other->Query(QStringLiteral("SELECT EmployeeRights FROM STATION.tbNurseUserRights WHERE EmployeeID = ?"),
                                          {employee})["EmployeeRights"]
                                 .text();
        QStringList codes = line.split(u'|');
        codes.removeAll(code);
        other->Execute(QStringLiteral("UPDATE STATION.tbNurseUserRights SET EmployeeRights = ? WHERE EmployeeID = ?"),
                       {codes.join(u'|'), employee});
    });
}

// The supervisor at another station gives the right `code` back to `employee`, for the rows after.
inline void giveRightBackElsewhere(Road &road, const QString &code, const QString &employee = QStringLiteral("N001"))
{
    elsewhere(road, QStringLiteral("giving right %1 back to %2").arg(code, employee), [&] {
        std::unique_ptr<db::Connection> other = road.anotherStation();
        const QString line = other->Query(QStringLiteral("SELECT EmployeeRights FROM STATION.tbNurseUserRights WHERE EmployeeID = ?"),
                                          {employee})["EmployeeRights"]
                                 .text();
        other->Execute(QStringLiteral("UPDATE STATION.tbNurseUserRights SET EmployeeRights = ? WHERE EmployeeID = ?"),
                       {line + u'|' + code, employee});
    });
}

// The pharmacy at another station issued `quantity` of `item` to `idNum` on `slip` ten minutes
// ago for the station's request, and the nurses' list of her medicines took it.
inline void issueElsewhere(Road &road, const QString &idNum, const QString &item, const QString &slip, int quantity)
{
    elsewhere(road, QStringLiteral("issue of %1 to %2").arg(item, idNum), [&] {
        std::unique_ptr<db::Connection> other = road.anotherStation();
        const QByteArray id = idNum.toLatin1(), item8 = item.toLatin1(), slip8 = slip.toLatin1(),
                         hospNum = other->Query(QStringLiteral("SELECT HospNum FROM PATIENT_DATA.tbPatient WHERE IDNum = ?"), {idNum})[0]
                                       .text()
                                       .toLatin1();
        server::issueFromPharmacy(*other, {id.constData(), hospNum.constData(), item8.constData(), "", slip8.constData(), double(quantity),
                                           QDateTime::currentDateTime().addSecs(-600)});
    });
}

// A nurse at another station records `quantity` of `item` of slip `slip` as given to `idNum`
// now; answers the item's name as the medicine lists show it.
inline QString giveElsewhere(Road &road, const QString &idNum, const QString &item, const QString &slip, int quantity)
{
    QString answer;
    elsewhere(road, QStringLiteral("dose of %1 to %2").arg(item, idNum), [&] {
        std::unique_ptr<db::Connection> other = road.anotherStation();
        const QString request = other->Query(QStringLiteral("SELECT RequestNum FROM STATION.tbNursePatientMedicines "
                                                            "WHERE IDNum = ? AND RefNum = ? AND ItemID = ?"),
                                             {idNum, slip, item})[0]
                                    .text();
        server::insertRow(*other, "STATION.tbNurse_AdministeredMedicines",
                          {{"IDNum", idNum}, {"DrugID", item}, {"Quantity", quantity}, {"RequestNum", request},
                           {"AdministeredDate", QDateTime::currentDateTime()}, {"NurseID", "N002"}, {"EncodedBy", "N002"},
                           {"EntryDate", QDateTime::currentDateTime()}});
        answer = other->Query(QStringLiteral("SELECT ItemName FROM INVENTORY.tbInvMaster WHERE ItemID = ?"), {item})[0].text().trimmed();
    });
    return answer;
}

// Rows of `table` for `idNum`: what an act wrote, or did not.
inline int rowsFor(Road &road, const QString &table, const QString &idNum)
{
    return road.conn()
        .Query(QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE IDNum = ?").arg(table), {idNum})["n"]
        .toInt32();
}

} // namespace roads
