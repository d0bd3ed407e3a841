#include "server/procedures/users/RightsProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Procedures.h"
#include "platform/db/ShownRow.h"
#include "server/procedures/users/UserProcedures.h"

#include <algorithm>
#include <optional>

namespace server {

namespace {

// The right that changes nurses' rights (rights::Supervisory, which the server cannot include).
const QString kSupervisoryRight = QStringLiteral("29");

// A nurse's name as the editor lists it: "LAST, FIRST MIDDLE". `u` is the table's alias and dot, or "".
QString nurseNameOf(const QString &u)
{
    return QStringLiteral("TRIM(%1LastName || ', ' || %1FirstName || ' ' || COALESCE(%1MiddleName, ''))").arg(u);
}

db::Recordset searchNurseUsers(db::Connection &c, const QVariantList &a)
{
    const QString station = a[0].toString().trimmed();
    const QString text = a[1].toString().trimmed().toUpper();
    const db::Dialect &d = c.dialect();
    return c.Query(QStringLiteral(
        "SELECT U.EmployeeID AS EmployeeCode, ") + nurseNameOf(QStringLiteral("U.")) + QStringLiteral(" AS EmployeeName, "
        "U.Position AS Position "
        "FROM STATION.tbNurseUsers U "
        "WHERE U.Active = 1 "
        "AND EXISTS (SELECT 1 FROM STATION.tbNurseDepartmentAccess D WHERE D.EmployeeID = U.EmployeeID AND D.DepartmentCode = ?) "
        "AND (UPPER(U.EmployeeID) LIKE ?") + d.likeEscape() + QStringLiteral(" "
        "OR UPPER(") + nurseNameOf(QStringLiteral("U.")) + QStringLiteral(") LIKE ?") + d.likeEscape() + QStringLiteral(") "
        "ORDER BY U.LastName, U.FirstName, U.EmployeeID"),
        {station, d.prefixPattern(text), d.containsPattern(text)});
}

const QString kNoRightText = QStringLiteral("Only a nurse with the supervisory right changes a nurse's rights.");
const QString kOwnLineText = QStringLiteral("A nurse does not give herself rights; another supervisor changes her line.");
const QString kNotSignedInText = QStringLiteral("Only an active nurse who gave her password changes a nurse's rights.");

// Whether `line` holds a right that `held` does not ("|1|5" over "|1").
bool raises(const QString &line, const QString &held)
{
    const QStringList had = held.split(u'|');
    for (const QString &code : line.split(u'|'))
        if (!code.trimmed().isEmpty() && !std::any_of(had.begin(), had.end(), [&](const QString &h) { return h.trimmed() == code.trimmed(); }))
            return true;
    return false;
}

QString sqlText(const QString &text)
{
    return u'\'' + QString(text).replace(u'\'', QStringLiteral("''")) + u'\'';
}

// Whether `changed_by`, an active nurse, is signed in on this very server session.
const char *kOwnSession = "public.nurse_signed_in_here(changed_by)";

// The role may not lock a rights line itself: a save that compares the line its editor showed
// has it locked by this function first, for the rest of its transaction.
const char *kLockRightsFunction =
    "CREATE OR REPLACE FUNCTION public.lock_user_rights(employee text, changed_by text) "
    "RETURNS bigint LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $fn$ "
    "BEGIN "
    " IF NOT %2 THEN "
    "  RAISE EXCEPTION %1 USING ERRCODE = '42501'; "
    " END IF; "
    " PERFORM 1 FROM station.tbnurseuserrights WHERE employeeid = employee FOR NO KEY UPDATE; "
    " RETURN 1; "
    "END $fn$";

// The role writes no rights: on PostgreSQL they are stored by this function, as the owner,
// for a nurse signed in on the calling server session (begin_nurse_session) who holds the supervisory right, never over her own line to raise it; the change is always
// recorded.
const char *kSaveRightsFunction =
    "CREATE OR REPLACE FUNCTION public.save_user_rights(employee text, rights text, changed_by text) "
    "RETURNS bigint LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $fn$ "
    "BEGIN "
    " IF NOT %5 THEN "
    "  RAISE EXCEPTION %4 USING ERRCODE = '42501'; "
    " END IF; "
    " IF NOT EXISTS (SELECT 1 FROM station.tbnurseuserrights WHERE employeeid = changed_by "
    "                AND position('|' || %1 || '|' in coalesce(employeerights, '') || '|') > 0) THEN "
    "  RAISE EXCEPTION %2 USING ERRCODE = '42501'; "
    " END IF; "
    " IF NOT EXISTS (SELECT 1 FROM station.tbnurseusers WHERE employeeid = employee) THEN "
    "  RAISE EXCEPTION 'There is no nurse with the code \"%\".', employee USING ERRCODE = '42501'; "
    " END IF; "
    " IF employee = changed_by AND EXISTS (SELECT 1 FROM unnest(string_to_array(rights, '|')) AS r(code) "
    "   WHERE btrim(r.code) <> '' AND position('|' || btrim(r.code) || '|' in coalesce((SELECT employeerights "
    "   FROM station.tbnurseuserrights WHERE employeeid = employee), '') || '|') = 0) THEN "
    "  RAISE EXCEPTION %3 USING ERRCODE = '42501'; "
    " END IF; "
    " UPDATE station.tbnurseuserrights SET employeerights = rights WHERE employeeid = employee; "
    " IF NOT FOUND THEN "
    "  INSERT INTO station.tbnurseuserrights (employeeid, employeerights) VALUES (employee, rights); "
    " END IF; "
    " INSERT INTO station.tbnurseuserrightshistory (employeeid, employeerights, changedby, changedon) "
    "  VALUES (employee, rights, changed_by, public.getdate()); "
    " RETURN 1; "
    "END $fn$";

// The line as the editor showed it, to compare with the stored one under the row's lock: a
// change another supervisor saved since is never saved over. Nothing when no line was shown and
// none is stored: hers is the first, and of two such firsts at once the later meets the other's
// row and fails.
std::optional<db::ShownRow> shownLine(db::Connection &c, const QString &code, const QString &name, const QVariant &shown)
{
    if (!shown.isValid())
        throw db::DbError(db::DbError::Statement, QStringLiteral("A nurse's rights are saved only over the line the editor showed."));
    if (shown.toString().trimmed().isEmpty()
        && c.Query(QStringLiteral("SELECT 1 AS Found FROM STATION.tbNurseUserRights WHERE EmployeeID = ?"), {code}).IsEOF())
        return std::nullopt;
    return db::ShownRow{QStringLiteral("The rights line of %1 (%2)").arg(name, code), QStringLiteral("STATION.tbNurseUserRights"),
                        {{QStringLiteral("EmployeeID"), code}}, {{QStringLiteral("EmployeeRights"), shown}}, {}, {}, {}};
}

// The line keeps no writer: its last save in the history names one, when it saved the line held now.
db::LastWrite lastSaveOf(db::Connection &c, const QString &code)
{
    return [&c, code](const db::ShownRow &now) -> QPair<QString, QVariant> {
        const db::Recordset rs = c.Query(QStringLiteral("SELECT EmployeeRights, ChangedBy, ChangedOn FROM STATION.tbNurseUserRightsHistory "
                                                        "WHERE EmployeeID = ? ORDER BY HistoryID DESC LIMIT 1"),
                                         {code});
        if (rs.IsEOF() || !db::sameValues({{QStringLiteral("EmployeeRights"), rs["EmployeeRights"].value()}}, now.shown))
            return {};
        return {rs["ChangedBy"].text(), rs["ChangedOn"].value()};
    };
}

db::Recordset saveUserRights(db::Connection &c, const QVariantList &a)
{
    const QString code = a[0].toString().trimmed();
    const QString line = a[1].toString();
    const QString changedBy = a[2].toString().trimmed();
    const db::Recordset nurse =
        c.Query(QStringLiteral("SELECT %1 AS Name FROM STATION.tbNurseUsers WHERE EmployeeID = ?").arg(nurseNameOf({})), {code});
    if (nurse.IsEOF())
        throw db::DbError(db::DbError::Statement, QStringLiteral("There is no nurse with the code \"%1\".").arg(code));
    const bool server = c.dialect().databasesAreSchemas();
    // Atomic on its own; joins the caller's transaction when there is one.
    db::Transaction t(c);
    if (server)
        c.Query(QStringLiteral("SELECT public.lock_user_rights(?, ?) AS n"), {code, changedBy});
    else if (changedBy.isEmpty() || !nurseSignedInOn(c, changedBy))
        throw db::DbError(db::DbError::Statement, kNotSignedInText);
    // the role may not lock the line: the server function above holds it, SQLite's writing transaction the whole file
    if (const std::optional<db::ShownRow> shown = shownLine(c, code, nurse["Name"].text(), a[3]))
        db::requireAsShown(c, *shown, db::RowLock::Held, lastSaveOf(c, code));
    if (server) {
        c.Query(QStringLiteral("SELECT public.save_user_rights(?, ?, ?) AS n"), {code, line, changedBy});
        t.commit();
        return {};
    }
    const auto lineOf = [&c](const QString &employee) {
        const db::Recordset rs =
            c.Query(QStringLiteral("SELECT EmployeeRights FROM STATION.tbNurseUserRights WHERE EmployeeID = ?"), {employee});
        return rs.IsEOF() ? QString() : rs["EmployeeRights"].text();
    };
    if (raises(QStringLiteral("|") + kSupervisoryRight, lineOf(changedBy)))
        throw db::DbError(db::DbError::Statement, kNoRightText);
    if (code == changedBy && raises(line, lineOf(code)))
        throw db::DbError(db::DbError::Statement, kOwnLineText);
    if (c.Execute(QStringLiteral("UPDATE STATION.tbNurseUserRights SET EmployeeRights = ? WHERE EmployeeID = ?"), {line, code}) == 0)
        c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseUserRights (EmployeeID, EmployeeRights) VALUES (?, ?)"), {code, line});
    c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseUserRightsHistory (EmployeeID, EmployeeRights, ChangedBy, ChangedOn) "
                             "VALUES (?, ?, ?, GETDATE())"),
              {code, line, changedBy});
    t.commit();
    return {};
}

const char *const kRightsFunctions[] = {"save_user_rights(text, text, text)", "lock_user_rights(text, text)"};

db::Recordset getCMRemarks(db::Connection &c, const QVariantList &a)
{
    return c.Query(QStringLiteral("SELECT RemarkID, Remarks FROM STATION.tbNurseCMRemarks "
                                  "WHERE Category = ? AND Status = 'A' ORDER BY Remarks, RemarkID"),
                   {a[0].toInt()});
}

db::Recordset saveUserLog(db::Connection &c, const QVariantList &a)
{
    const QString type = a[0].toString().trimmed().toUpper();
    if (type.size() != 1 || type[0] < u'A' || type[0] > u'H')
        throw db::DbError(db::DbError::Statement, QStringLiteral("\"%1\" is not a kind of nurse transaction.").arg(a[0].toString()));
    c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseUserLogs (TransType, TransDate, UserID, Idnum, Remarks, StationID, Hostname) "
                             "VALUES (?, GETDATE(), ?, ?, ?, ?, HOST_NAME())"),
              {type, a[3].toString().trimmed(), a[1], a[2], a[4]});
    return {};
}

} // namespace

void registerRightsProcedures()
{
    db::Procedures::add(QStringLiteral("STATION.spNurse_SearchNurseUsers"), 2, searchNurseUsers);
    db::Procedures::add(QStringLiteral("STATION.spNurse_SaveUserRights"), 4, saveUserRights);
    db::Procedures::add(QStringLiteral("STATION.sp_Nurse_Get_CMRemarks"), 1, getCMRemarks);
    db::Procedures::add(QStringLiteral("STATION.sp_Nurse_SaveUserLog"), 5, saveUserLog);
}

void installRightsFunctions(db::Connection &c)
{
    if (!c.dialect().databasesAreSchemas())
        return;
    // the earlier ones took a token the workstation sent, which proved her to whoever read it
    c.Execute(QStringLiteral("DROP FUNCTION IF EXISTS public.save_user_rights(text, text, text, text)"));
    c.Execute(QStringLiteral("DROP FUNCTION IF EXISTS public.lock_user_rights(text, text, text)"));
    const QString ownSession = QString::fromLatin1(kOwnSession);
    c.Execute(QString::fromLatin1(kSaveRightsFunction).arg(sqlText(kSupervisoryRight), sqlText(kNoRightText), sqlText(kOwnLineText),
                                                             sqlText(kNotSignedInText), ownSession));
    c.Execute(QString::fromLatin1(kLockRightsFunction).arg(sqlText(kNotSignedInText), ownSession));
    for (const char *f : kRightsFunctions)
        c.Execute(QStringLiteral("REVOKE ALL ON FUNCTION public.%1 FROM PUBLIC").arg(QLatin1String(f)));
}

void grantRightsFunctions(db::Connection &c, const QString &role)
{
    if (!c.dialect().databasesAreSchemas())
        return;
    for (const char *f : kRightsFunctions)
        c.Execute(QStringLiteral("GRANT EXECUTE ON FUNCTION public.%1 TO %2").arg(QLatin1String(f), role));
}

} // namespace server
