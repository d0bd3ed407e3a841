#include "server/procedures/users/UserProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Procedures.h"
#include "server/access/Passwords.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QMutex>
#include <QSet>

namespace server {

QString tooManyWrongPasswords(const QString &code, qint64 seconds)
{
    const qint64 minutes = (seconds + 59) / 60;
    const QString wait = seconds < 60  ? QStringLiteral("%1 second%2").arg(seconds).arg(seconds == 1 ? "" : "s")
                         : minutes == 1 ? QStringLiteral("1 minute")
                                        : QStringLiteral("%1 minutes").arg(minutes);
    return QStringLiteral("Too many wrong passwords for %1: wait %2 before trying again.").arg(code.trimmed(), wait);
}

namespace {

// SQLite has no server to keep them: this process keeps the sign-ins, by connection, and the
// wrong passwords, by code, as the PostgreSQL server keeps its own.
struct LocalTries {
    int failures = 0;
    QDeadlineTimer until; // expired: no wait
};

QMutex g_localMutex;
QHash<QString, QHash<QString, QDeadlineTimer>> g_localSignIns; // connection, nurse: until
QHash<QString, LocalTries> g_localTries; // by triesKey
qint64 g_localLifetimeMs = qint64(kNurseSessionHours) * 3600 * 1000;

// A code's tries are counted per hospital: each file is its own.
QString triesKey(const db::Connection &c, const QString &code)
{
    return c.ConnectionString() + u'\n' + code;
}

// One more try of `code` counted, as the server counts a challenge: the seconds it must still
// wait instead (nothing counted), else 0.
qint64 countLocalTry(const db::Connection &c, const QString &code)
{
    const QMutexLocker lock(&g_localMutex);
    LocalTries &t = g_localTries[triesKey(c, code)];
    if (const qint64 left = t.until.remainingTime(); left > 0)
        return (left + 999) / 1000;
    if (++t.failures >= kFreeWrongPasswords)
        t.until = QDeadlineTimer(qint64(kFirstPasswordWaitSeconds) * 1000 << qMin(t.failures - kFreeWrongPasswords, 9));
    return 0;
}

void signInLocally(const db::Connection &c, const QString &code)
{
    const QMutexLocker lock(&g_localMutex);
    g_localTries.remove(triesKey(c, code));
    g_localSignIns[c.sessionName()].insert(code, QDeadlineTimer(g_localLifetimeMs));
}

// Earlier stored passwords become verifiers here, the first time they are read.
QString localVerifier(db::Connection &c, const QString &code)
{
    const db::Recordset rs =
        c.Query(QStringLiteral("SELECT PasswordHash FROM STATION.tbNurseUsers WHERE EmployeeID = ? AND Active = 1"), {code});
    const QString stored = rs.IsEOF() ? QString() : rs["PasswordHash"].text();
    const QString verifier = upgradedPasswordHash(stored);
    if (verifier != stored)
        c.Execute(QStringLiteral("UPDATE STATION.tbNurseUsers SET PasswordHash = ? WHERE EmployeeID = ? AND PasswordHash = ?"),
                  {verifier, code, stored});
    return verifier;
}

// SQLite: whether `scrambled` is active nurse `code`'s password, in the same time either way.
bool provedLocally(db::Connection &c, const QString &code, const QString &scrambled)
{
    if (const qint64 wait = countLocalTry(c, code))
        throw db::DbError(db::DbError::Refused, tooManyWrongPasswords(code, wait));
    const QString stored = localVerifier(c, code);
    const bool usable = isPasswordHash(stored);
    return verifyPassword(usable ? stored : decoyPasswordHash(), scrambled) && usable;
}

struct Proof {
    QString nonce, proof;
};

// The server's challenge to `code` on this backend: her salt (a made-up one for a code that is
// no nurse's) and a one-time nonce. DbError Refused while the code must wait.
std::pair<QString, QString> challengeFor(db::Connection &c, const QString &code)
{
    const db::Recordset rs = c.Query(QStringLiteral("SELECT salt, nonce, wait_seconds FROM public.password_challenge(?)"), {code});
    if (const qint64 wait = rs["wait_seconds"].value().toLongLong(); wait > 0)
        throw db::DbError(db::DbError::Refused, tooManyWrongPasswords(code, wait));
    return {rs["salt"].text(), rs["nonce"].text()};
}

// PostgreSQL: the role reads no verifier. Only the proof travels, made in full whatever the
// code, so an unknown code costs what a wrong password costs; `key` receives what it was made
// from.
Proof proofFor(db::Connection &c, const QString &code, const QString &scrambled, QByteArray &key)
{
    const auto [salt, nonce] = challengeFor(c, code);
    key = clientKeyWithSalt(salt, scrambled);
    if (key.isEmpty())
        key = clientKeyWithSalt(passwordSaltOf(decoyPasswordHash()), scrambled);
    return {nonce, clientProof(key, authMessageOf(code, nonce))};
}

Proof proofFor(db::Connection &c, const QString &code, const QString &scrambled)
{
    QByteArray key;
    return proofFor(c, code, scrambled, key);
}

bool beginNurseSession(db::Connection &c, const QString &code, const Proof &p)
{
    return c.Query(QStringLiteral("SELECT public.begin_nurse_session(?, ?, ?) AS proven"), {code, p.nonce, p.proof})["proven"]
        .value()
        .toBool();
}

// A sign-in lives with the server session that proved it; when the connection has to open a
// new one (a server restart, a lost network) the program proves her there again with the key
// her password gave, kept in this process alone and never sent, until her shift's hours are up.
QHash<QString, QSet<QString>> g_renewedSignIns; // connection, nurses

QString renewalKey(const QString &code)
{
    return QStringLiteral("nurse sign-in ") + code;
}

void keepSignInAcrossSessions(db::Connection &c, const QString &code, const QByteArray &key)
{
    const QDeadlineTimer shift(qint64(kNurseSessionHours) * 3600 * 1000);
    c.renewOnNewSession(renewalKey(code), [code, key, shift](db::Connection &renewed) {
        if (shift.hasExpired())
            return;
        const auto [salt, nonce] = challengeFor(renewed, code);
        beginNurseSession(renewed, code, {nonce, clientProof(key, authMessageOf(code, nonce))});
    });
    const QMutexLocker lock(&g_localMutex);
    g_renewedSignIns[c.sessionName()].insert(code);
}

// The password proved either way, in the same time; the nurse signed in only when `open`.
bool provenSignIn(db::Connection &c, const QString &code, const QString &scrambled, bool open)
{
    if (!c.dialect().databasesAreSchemas()) {
        if (!provedLocally(c, code, scrambled) || !open)
            return false;
        signInLocally(c, code);
        return true;
    }
    QByteArray key;
    const Proof p = proofFor(c, code, scrambled, key);
    if (!open || !beginNurseSession(c, code, p))
        return false;
    keepSignInAcrossSessions(c, code, key);
    return true;
}

db::Recordset checkUserDepartmentAccess(db::Connection &c, const QVariantList &a)
{
    const QString code = a[0].toString();
    const QString scrambled = a[1].toString();
    const QString department = a[2].toString();
    db::Recordset rs = c.Query(QStringLiteral(
        "SELECT U.EmployeeID, U.LastName AS Lastname, U.FirstName, U.MiddleName, U.Initial, U.Position, U.StationCode "
        "FROM STATION.tbNurseUsers U JOIN STATION.tbNurseDepartmentAccess D ON D.EmployeeID = U.EmployeeID "
        "WHERE U.EmployeeID = ? AND D.DepartmentCode = ? AND U.Active = 1"), {code, department});
    // a nurse without this department's access is not signed in
    const bool proven = provenSignIn(c, code, scrambled, !rs.IsEOF());
    QStringList names = {QStringLiteral("EmployeeID"), QStringLiteral("Lastname"), QStringLiteral("FirstName"),
                         QStringLiteral("MiddleName"), QStringLiteral("Initial"), QStringLiteral("Position"),
                         QStringLiteral("StationCode")};
    std::vector<QVariantList> rows;
    if (!rs.IsEOF() && proven) {
        QVariantList row;
        for (const QString &n : names)
            row << rs[n].value();
        row << QString();
        rows.push_back(row);
    }
    names << QStringLiteral("Credential");
    return db::Recordset(names, std::move(rows));
}

} // namespace

bool startNurseSession(db::Connection &c, const QString &code, const QString &scrambled)
{
    return provenSignIn(c, code, scrambled, true);
}

bool nurseSignedInOn(db::Connection &c, const QString &employee)
{
    if (c.dialect().databasesAreSchemas())
        return c.Query(QStringLiteral("SELECT public.nurse_signed_in_here(?) AS here"), {employee})["here"].value().toBool();
    {
        const QMutexLocker lock(&g_localMutex);
        const QDeadlineTimer until = g_localSignIns.value(c.sessionName()).value(employee);
        if (until.remainingTime() == 0)
            return false;
    }
    return !c.Query(QStringLiteral("SELECT 1 AS Found FROM STATION.tbNurseUsers WHERE EmployeeID = ? AND Active = 1"), {employee}).IsEOF();
}

int endNurseSessions(db::Connection &c)
{
    if (c.dialect().databasesAreSchemas()) {
        QSet<QString> renewed;
        {
            const QMutexLocker lock(&g_localMutex);
            renewed = g_renewedSignIns.take(c.sessionName());
        }
        for (const QString &code : std::as_const(renewed))
            c.renewOnNewSession(renewalKey(code), {});
        return c.Query(QStringLiteral("SELECT public.end_nurse_sessions() AS ended"))["ended"].toInt32();
    }
    const QMutexLocker lock(&g_localMutex);
    return int(g_localSignIns.take(c.sessionName()).size());
}

void setLocalNurseSessionLifetime(qint64 milliseconds)
{
    const QMutexLocker lock(&g_localMutex);
    g_localLifetimeMs = milliseconds;
}

void liftLocalPasswordWaits()
{
    const QMutexLocker lock(&g_localMutex);
    for (LocalTries &t : g_localTries)
        t.until = QDeadlineTimer();
}

bool changePassword(db::Connection &c, const QString &code, const QString &oldScrambled, const QString &newScrambled)
{
    const QString employee = code.trimmed();
    if (employee.isEmpty())
        return false;
    if (!c.dialect().databasesAreSchemas()) {
        if (!nurseSignedInOn(c, employee))
            return false;
        const QString verified = localVerifier(c, employee);
        if (!provedLocally(c, employee, oldScrambled))
            return false;
        // over the verifier the old password was proved against: of two changes at once the later writes nothing
        if (c.Execute(QStringLiteral("UPDATE STATION.tbNurseUsers SET PasswordHash = ? WHERE EmployeeID = ? AND PasswordHash = ? AND Active = 1"),
                      {hashPassword(newScrambled), employee, verified})
            != 1)
            return false;
        const QMutexLocker lock(&g_localMutex);
        g_localTries.remove(triesKey(c, employee));
        for (auto it = g_localSignIns.begin(); it != g_localSignIns.end(); ++it)
            if (it.key() != c.sessionName())
                it->remove(employee);
        return true;
    }
    const Proof p = proofFor(c, employee, oldScrambled);
    return c.Query(QStringLiteral("SELECT public.change_nurse_password(?, ?, ?, ?) AS n"),
                   {employee, p.nonce, p.proof, hashPassword(newScrambled)})["n"]
               .toInt32()
           == 1;
}

int upgradeStoredPasswords(db::Connection &c)
{
    int changed = 0;
    for (db::Recordset rs = c.Query(QStringLiteral("SELECT EmployeeID, PasswordHash FROM STATION.tbNurseUsers")); !rs.IsEOF(); rs.MoveNext()) {
        const QString stored = rs["PasswordHash"].text();
        const QString verifier = upgradedPasswordHash(stored);
        if (verifier != stored)
            changed += c.Execute(QStringLiteral("UPDATE STATION.tbNurseUsers SET PasswordHash = ? WHERE EmployeeID = ? AND PasswordHash = ?"),
                                 {verifier, rs["EmployeeID"].value(), stored});
    }
    return changed;
}

void registerUserProcedures()
{
    db::Procedures::add(QStringLiteral("STATION.sp_Check_User_Department_Access"), 3, checkUserDepartmentAccess);
}

} // namespace server
