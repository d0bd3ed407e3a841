/*
 * Reads an admission's posted diet and saves a nurse's diet change inside one transaction. The
 * save takes the admission gate first and confirms the diet row exists. It then rereads the diet
 * and compares it with what the window showed, and updates the row only under the same condition,
 * so a change made elsewhere in between is refused with a message naming the current diet and its
 * last poster. The change row and the log row are written only after the update succeeds. A throw
 * anywhere before commit skips the commit.
 */
#include "discharge/diet/DietData.h"
#include "foundation/SharedConnection.h"
#include "foundation/admission/AdmissionGate.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/ui/Units.h"

namespace {

// The LEFT JOIN keeps the patient row even when its diet code has no match in the diet table. A
// trimmed IDNum with no row gives the all-empty PostedDiet.
PostedDiet readPostedDiet(db::Connection &c, const QString &idNum)
{
    const db::Recordset rs = c.Query(QStringLiteral("SELECT P2.DietID, P2.DietRemarks, D.Diet FROM PATIENT_DATA.tbPatient2 P2 "
                                                    "LEFT JOIN BUILD_FILE.tbCoDiet D ON D.DietID = P2.DietID WHERE P2.IDNum = ?"),
                                     {idNum.trimmed()});
    if (rs.IsEOF())
        return {};
    return {rs["DietID"].text(), rs["Diet"].text(), rs["DietRemarks"].text()};
}

// "it is now SOFT DIET (no salt), posted by ANA REYES at 10:15": what the refusal names.
QString dietNow(db::Connection &c, const QString &idNum, const PostedDiet &now)
{
    // A blank diet name reads as "no diet". The remarks are added in parentheses only when they
    // are not blank.
    QString words = QStringLiteral("it is now ") + (now.diet.trimmed().isEmpty() ? QStringLiteral("no diet") : now.diet.trimmed());
    if (!now.remarks.trimmed().isEmpty())
        words += QStringLiteral(" (") + now.remarks.trimmed() + u')';
    // Only the newest change row counts: newest Transdate first, with ChangeID breaking ties. The
    // poster and time are appended only when that row exists and names a poster.
    const db::Recordset last = c.Query(QStringLiteral("SELECT PostedBy, ChangeDate FROM STATION.tbNurseDietChange WHERE IDNum = ? "
                                                      "ORDER BY Transdate DESC, ChangeID DESC LIMIT 1"),
                                       {idNum});
    if (!last.IsEOF() && !last["PostedBy"].text().trimmed().isEmpty())
        words += QStringLiteral(", posted by ") + last["PostedBy"].text().trimmed() + QStringLiteral(" at ") +
                 ui::formatDate(last["ChangeDate"].toDateTime(), QStringLiteral("mm/dd/yyyy hh:mm AM/PM"));
    return words;
}

// The diet row takes the change only while it holds what the window read.
bool updateDiet(db::Connection &c, const db::AdmissionLock &lock, const DietChange &d, const QString &remarks)
{
    // The COALESCE conditions make this a compare-and-set. A NULL column compares as the empty
    // string read earlier, and a row another station changed matches nothing, so zero rows
    // affected returns false.
    return c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient2 SET DietID = ?, DietRemarks = ? WHERE IDNum = ? "
                                    "AND COALESCE(DietID, '') = ? AND COALESCE(DietRemarks, '') = ?"),
                     {d.dietId, remarks, lock.idNum(), d.read.dietId, d.read.remarks})
           > 0;
}

// Transdate and Hostname come from the server's GETDATE() and HOST_NAME(). ChangeDate is the time
// the window supplied.
void insertDietChange(db::Connection &c, const db::AdmissionLock &lock, const DietChange &d, const QString &remarks)
{
    c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseDietChange (IDNum, HospNum, DietID, ChangeDate, Remarks, PostedBy, ExtraMeal, "
                             "Counseling, Transdate, Hostname) VALUES (?, ?, ?, ?, ?, ?, ?, ?, GETDATE(), HOST_NAME())"),
              {lock.idNum(), lock.hospNum(), d.dietId, d.at, remarks, d.postedBy, d.extraMeal, d.counselling});
}

} // namespace

PostedDiet ReadPostedDiet(const QString &idNum)
{
    return readPostedDiet(SharedConnection(), idNum);
}

void SaveDietChange(const DietChange &d)
{
    db::Connection &c = SharedConnection();
    db::Transaction t(c);
    // The gate is taken inside the transaction, so every read and write below uses the admission
    // as the lock holds it.
    const db::AdmissionLock lock = AdmissionGate::take(c, d.admission, Act::Diet);
    if (c.Query(QStringLiteral("SELECT 1 AS Found FROM PATIENT_DATA.tbPatient2 WHERE IDNum = ?"), {lock.idNum()}).IsEOF())
        throw db::DbError(db::DbError::General, QStringLiteral("The admission %1 has no diet record.").arg(lock.idNum()));
    const PostedDiet now = readPostedDiet(c, lock.idNum());
    const QString &remarks = d.remarks;
    // Both the in-memory comparison and the guarded update must pass. The short-circuit skips the
    // update when the reread already differs, and either failure throws Refused naming the diet as
    // just reread.
    if (now.dietId != d.read.dietId || now.remarks != d.read.remarks || !updateDiet(c, lock, d, remarks))
        throw db::DbError(db::DbError::Refused, QStringLiteral("The diet of %1 was changed at another station since it was shown: %2. "
                                                               "The diet was not saved.")
                                                    .arg(lock.baby(), dietNow(c, lock.idNum(), now)));
    insertDietChange(c, lock, d, remarks);
    // The old values come from the reread, so the log records the diet as stored rather than as
    // the window showed it.
    const QString log = QStringLiteral("OLDDIET:%1 OLDREMARKS:%2 NEWDIET:%3 NEWREMARKS:%4").arg(now.diet, now.remarks, d.newDiet, remarks);
    c.Call(QStringLiteral("STATION.sp_Save_Station_Logs"), {lock.idNum(), log, d.userId, d.stationId});
    t.commit();
}
