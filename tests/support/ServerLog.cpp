/*
 * Finds the test server's log file and its size, reads what was written after that size as the
 * database's owner, and pulls from the text every bound value and key-like string of at least 16
 * characters. thatSignIn then tries each such token against each nurse code. Construct the
 * ServerLog before the sessions whose statements are to be caught, then call since, tokensIn and
 * thatSignIn in turn.
 */
#include "support/ServerLog.h"
#include "platform/db/Connection.h"
#include "server/access/Passwords.h"
#include "server/procedures/users/UserProcedures.h"
#include "support/TestDatabase.h"

#include <QRegularExpression>

namespace testsupport {

ServerLog::ServerLog(db::Connection &c)
{
    TestDatabase::asOwner(c, [this](db::Connection &admin) {
        const db::Recordset rs = admin.Query(QStringLiteral(
            "SELECT f, (pg_stat_file(f, true)).size AS n FROM (SELECT current_setting('data_directory') || '/../server.log' AS f) x"));
        // pg_stat_file with true gives a null size for a missing file, so m_path stays empty,
        // found() is false and no logging setting is changed.
        if (rs["n"].isNull())
            return;
        m_path = rs["f"].text();
        m_from = rs["n"].value().toLongLong();
        // quote_ident keeps a name that needs quoting intact in the ALTER DATABASE statements
        // below.
        const QString db = admin.Query(QStringLiteral("SELECT quote_ident(current_database()) AS d"))["d"].text();
        admin.Execute(QStringLiteral("ALTER DATABASE %1 SET log_statement = 'all'").arg(db));
        admin.Execute(QStringLiteral("ALTER DATABASE %1 SET log_parameter_max_length = -1").arg(db));
    });
}

QString ServerLog::since(db::Connection &c) const
{
    QString text;
    if (found())
        TestDatabase::asOwner(c, [&](db::Connection &admin) {
            // Reads from the recorded offset to the file's current end: a log of 1000 bytes at
            // opening and 1500 now yields 500 bytes from offset 1000.
            text = admin.Query(QStringLiteral("SELECT pg_read_file(?, ?, (pg_stat_file(?)).size - ?) AS t"), {m_path, m_from, m_path, m_from})["t"]
                       .text();
        });
    return text;
}

QSet<QString> ServerLog::tokensIn(const QString &log)
{
    QSet<QString> out;
    static const QRegularExpression bound(QStringLiteral(R"(\$\d+ = '([^']*)')"));
    static const QRegularExpression keyLike(QStringLiteral(R"([0-9a-f]{32,}|\$scram-argon2id\$[^\s',]+|\$argon2id\$[^\s',]+)"));
    for (const QRegularExpression *re : {&bound, &keyLike})
        for (QRegularExpressionMatchIterator it = re->globalMatch(log); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            // bound has one capture group and yields the quoted value; keyLike has none, so the
            // whole match is taken.
            const QString v = m.lastCapturedIndex() >= 1 ? m.captured(1) : m.captured(0);
            if (v.size() >= 16)
                out << v;
        }
    return out;
}

QStringList ServerLog::thatSignIn(db::Connection &thief, db::Connection &c, const QStringList &codes, const QSet<QString> &tokens)
{
    // Each call fetches a fresh nonce for the code and sends begin_nurse_session with the proof
    // built from that nonce.
    const auto answered = [&thief](const QString &code, const std::function<QString(const QString &nonce)> &proof) {
        const QString nonce = thief.Query(QStringLiteral("SELECT nonce FROM public.password_challenge(?)"), {code})["nonce"].text();
        return thief.Query(QStringLiteral("SELECT public.begin_nurse_session(?, ?, ?) AS ok"), {code, nonce, proof(nonce)})["ok"]
            .value()
            .toBool();
    };
    static const QRegularExpression key(QStringLiteral("^[0-9a-f]{64}$"));
    QStringList out;
    for (const QString &code : codes)
        for (const QString &v : tokens) {
            // Attempts are cleared before each token, so earlier failed tries in this loop do not
            // carry over to the next one.
            TestDatabase::executeAsOwner(c, QStringLiteral("DELETE FROM public.login_attempts"));
            // Only a 64-digit hex token is tried as a key; the && skips that sign-in for any other
            // token.
            const bool asKey = key.match(v).hasMatch() && answered(code, [&](const QString &nonce) {
                return server::clientProof(QByteArray::fromHex(v.toLatin1()), server::authMessageOf(code, nonce));
            });
            if (answered(code, [&](const QString &) { return v; }) || asKey || server::startNurseSession(thief, code, v))
                out << code + QStringLiteral(": ") + v;
        }
    TestDatabase::executeAsOwner(c, QStringLiteral("DELETE FROM public.login_attempts"));
    return out;
}

} // namespace testsupport
