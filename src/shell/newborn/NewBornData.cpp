/*
 * Reads and writes newborn admission requests and their lookups over the shared connection. Saving
 * and revoking each run in one db::Transaction that is committed only as its last step, so an
 * early return or a thrown error writes nothing. The save also holds the request counter from its
 * start. The list search builds a WHERE clause per mode and adds ORDER BY, LIMIT and OFFSET only
 * when a part is asked for.
 */
#include "shell/newborn/NewBornData.h"
#include "foundation/SharedConnection.h"
#include "foundation/StationLog.h"
#include "foundation/TextBoxLimit.h"
#include "platform/db/Connection.h"
#include "platform/db/Counter.h"
#include "platform/db/Dialect.h"

#include <limits>

namespace {

// An empty optional becomes a null QVariant, so a missing weight reaches the procedure as NULL
// rather than as zero.
QVariant nullable(const std::optional<double> &v) { return v ? QVariant(*v) : QVariant(); }

} // namespace

int ProvisionalDiagnosisLength()
{
    return TextBoxLimit(QStringLiteral("STATION.tbNewBornRegistration"), QStringLiteral("ProvisionalDiagnosis"));
}

bool BirthClockRuns()
{
    try {
        const db::Recordset rs = SharedConnection().Query(QStringLiteral("SELECT isBdayServerDateTime FROM STATION.tbNursing_settings"));
        if (rs.IsEOF() || rs[0].isNull())
            return true;
        // Only the first column of the first row counts: any non-zero value, such as 2, also keeps
        // the clock running.
        return rs[0].value().toInt() != 0;
    } catch (const std::exception &) {
        return true;
    }
}

MotherAdmission ReadMotherAdmission(const QString &idNum)
{
    MotherAdmission m;
    // The LEFT JOIN keeps the patient when attending doctor 1 has no doctor row, and DRName is
    // then NULL. A doctor without a first name still gives "LAST, " through COALESCE.
    const db::Recordset rs = SharedConnection().Query(
        QStringLiteral("SELECT P.HospPlan, P.AccountNum, P.AttendingDr1 AS DRCode, "
                       "CASE WHEN D.DoctorID IS NULL THEN NULL ELSE D.LastName || ', ' || COALESCE(D.FirstName, '') END AS DRName "
                       "FROM PATIENT_DATA.tbPatient P LEFT JOIN BUILD_FILE.tbCoDoctor D ON D.DoctorID = P.AttendingDr1 WHERE P.IDNum = ?"),
        {idNum});
    // No patient row: found stays false and every text stays empty.
    if (rs.IsEOF())
        return m;
    m.found = true;
    m.plan = rs[QStringLiteral("HospPlan")].text();
    m.account = rs[QStringLiteral("AccountNum")].text();
    m.doctorCode = rs[QStringLiteral("DRCode")].text();
    m.doctorName = rs[QStringLiteral("DRName")].text();
    return m;
}

db::Recordset ListCurrentPatients(const QString &text, int maxRows, int skipRows)
{
    return SharedConnection().Call(QStringLiteral("STATION.sp_Get_Current_PatientList"), {QStringLiteral("M"), text, maxRows, skipRows});
}

NewBornSave SaveNewBornRequest(const NewBornRequest &r)
{
    db::Connection &c = SharedConnection();
    db::Transaction t(c);
    // Locked first, so a second station waits here until this check and save are done; the
    // save procedure then takes the request's one number under the same lock.
    db::hold(c, db::counters::NewBornRequest);
    // Midnight of the birth date. With day.addDays(1) it bounds a half-open day, so a saved
    // request at 23:59 on the same date matches while one at 00:00 the next day does not.
    const QDateTime day(r.birth.date(), QTime(0, 0));
    if (!c.Query(QStringLiteral("SELECT 1 FROM STATION.tbNewBornRegistration WHERE LastName = ? AND FirstName = ? AND NameOfMother = ? "
                                "AND AdmissionDateTime >= ? AND AdmissionDateTime < ?"),
                 {r.lastName, r.firstName, r.mother, day, day.addDays(1)})
             .IsEOF())
        return NewBornSave::Duplicate; // rolled back: no number was taken
    // The argument order is the procedure's parameter order, with the literal "X" between the user
    // name and the weight unit. This gives 23 fixed arguments.
    QVariantList args{r.admissionType, r.lastName,     r.firstName, r.middleName, r.sex,     nullable(r.weight), r.birth,
                      r.obstetrician,  r.pediatrician, r.diagnosis, r.mother,     r.father,  r.userName,         QStringLiteral("X"),
                      r.weightUnit,    r.height,       r.length,    r.head,       r.motherIdNum, r.chest,        r.abdomen,
                      r.plan,          r.account};
    // Room and condition are trailing arguments. The room is sent whenever the condition is, as an
    // empty text when no room was asked for, so the condition always sits in the 25th position.
    // Condition alone gives 23 + "" + condition = 25 arguments; room alone gives 24.
    if (r.room || r.condition)
        args << r.room.value_or(QString());
    if (r.condition)
        args << *r.condition;
    c.Call(QStringLiteral("STATION.sp_Save_NewBorn_Baby"), args);
    // Reached only after the procedure returns; an exception from the call skips the commit.
    t.commit();
    return NewBornSave::Saved;
}

db::Recordset ListNewBornRequests(RequestSearch mode, const QString &text, const QDate &date, const QDate &serverDay,
                                  const RequestsPart &part)
{
    db::Connection &c = SharedConnection();
    const db::Dialect &d = c.dialect();
    // The dialect's escape clause follows each LIKE, to pair with the pattern that containsPattern
    // builds from the upper-cased text.
    const QString contains = QStringLiteral("UPPER(%1) LIKE ?") + d.likeEscape();
    const QString pattern = d.containsPattern(text.toUpper());
    auto day = [](const QDate &from) { return QDateTime(from, QTime(0, 0)); };
    QString where;
    QVariantList params;
    switch (mode) {
    case RequestSearch::NewBornName:
        where = d.containsNarrowing(QStringLiteral("STATION.tbNewBornNames"), text.toUpper(), params) + u'(' +
                contains.arg(QStringLiteral("LastName")) + QStringLiteral(" OR ") + contains.arg(QStringLiteral("FirstName")) +
                QStringLiteral(" OR ") + contains.arg(QStringLiteral("MiddleName")) + u')';
        // One pattern for each of the three LIKE placeholders, appended after whatever the
        // narrowing added.
        params << pattern << pattern << pattern;
        break;
    case RequestSearch::MotherName:
        where = contains.arg(QStringLiteral("NameOfMother"));
        params = {pattern};
        break;
    case RequestSearch::Today:
        where = QStringLiteral("AdmissionDateTime >= ?");
        params = {day(serverDay)};
        break;
    case RequestSearch::Yesterday:
    case RequestSearch::OnDate: {
        // For Yesterday, a server day D gives the range from D-1 at 00:00 to D at 00:00; for
        // OnDate, the range runs from `date` to the next midnight.
        const QDate on = mode == RequestSearch::Yesterday ? serverDay.addDays(-1) : date;
        where = QStringLiteral("AdmissionDateTime >= ? AND AdmissionDateTime < ?");
        params = {day(on), day(on.addDays(1))};
        break;
    }
    }
    // a part is cut from the list in the order of the request numbers; a whole list keeps
    // the order the search reads, as a day's births by their index
    QString inPart;
    // Either limit asks for a part. For example, maxRows 0 with skipRows 20 sends the largest
    // qint64 as LIMIT, so every row after the first 20 comes back. A negative skipRows is sent as
    // 0.
    if (part.maxRows > 0 || part.skipRows > 0) {
        inPart = QStringLiteral(" ORDER BY IDNum LIMIT ? OFFSET ?");
        params << (part.maxRows > 0 ? qint64(part.maxRows) : std::numeric_limits<qint64>::max()) << qint64(qMax(0, part.skipRows));
    }
    // the list's columns only: a search of one letter can bring back every request on file
    return c.Query(QStringLiteral("SELECT IDNum, LastName, FirstName, MiddleName, AdmissionDateTime, NameOfMother, NameOfFather, "
                                  "Gender, Weight, WeightUnit, Status FROM STATION.tbNewBornRegistration WHERE ") +
                       where + inPart,
                   params);
}

namespace {
// Its length is taken off the Remarks column size by NewBornRevokeReasonLength, so these words
// plus the reason fit the log row.
const QString kRevokedWords = QStringLiteral("REVOKED NEW BORN ADMISSION REQUEST: ");
}

int NewBornRevokeReasonLength()
{
    const int column = TextBoxLimit(QStringLiteral("STATION.tbStationLogs"), QStringLiteral("Remarks"));
    // For example, a 255-character column leaves 255 − 36 = 219 characters for the reason. A
    // column no longer than the 36 words still gives 1, and a size of 0 or less gives 0.
    return column > 0 ? qMax(1, column - int(kRevokedWords.size())) : 0;
}

std::optional<QString> RevokeNewBornRequest(const QString &idNum, const QString &reason, const QString &userId)
{
    db::Connection &c = SharedConnection();
    db::Transaction t(c);
    // The guard skips rows already revoked or admitted, and a NULL status counts as pending. An
    // affected count of 0 means either a refusal or no such row, and the query below tells which.
    if (c.Execute(QStringLiteral("UPDATE STATION.tbNewBornRegistration SET Status = 'R' WHERE IDNum = ? AND COALESCE(Status, '') NOT IN "
                                 "('R', 'Y')"),
                  {idNum})
        == 0) {
        const db::Recordset now = c.Query(QStringLiteral("SELECT Status FROM STATION.tbNewBornRegistration WHERE IDNum = ?"), {idNum});
        // The transaction is left uncommitted, and the status that refused the revoke is returned
        // trimmed. An empty text means the row is gone.
        return now.IsEOF() ? QString() : now["Status"].text().trimmed();
    }
    // a revoke nobody can trace is not made: the log row's failure rolls it back
    SaveStationLogOrThrow(idNum, kRevokedWords + reason, userId, QStringLiteral("NICU"));
    t.commit();
    return std::nullopt;
}

db::Recordset ListPostedProcedures(const QString &hospNum, int maxRows, int skipRows)
{
    // "DR" is passed between the hospital number and the paging pair, in the procedure's parameter
    // order.
    return SharedConnection().Call(QStringLiteral("STATION.sp_Get_Patient_PostedProcedure"),
                                   {hospNum, QStringLiteral("DR"), maxRows, skipRows});
}
