#include "components/CurrentUser.h"
#include "components/Encryption.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "server/access/Passwords.h"
#include "server/procedures/users/UserProcedures.h"
#include "support/Fixtures.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

using components::clsCurrentuser;
using testsupport::TestDatabase;

namespace {

// The server's log, where the throw-away test server writes it (beside its data folder); empty
// when it is not there.
QString serverLog(db::Connection &c)
{
    QString path;
    TestDatabase::asOwner(c, [&path](db::Connection &admin) {
        const db::Recordset rs = admin.Query(QStringLiteral(
            "SELECT f FROM (SELECT current_setting('data_directory') || '/../server.log' AS f) x WHERE (pg_stat_file(f, true)).size IS NOT NULL"));
        path = rs.IsEOF() ? QString() : rs["f"].text();
    });
    return path;
}

qint64 logSize(db::Connection &c, const QString &path)
{
    qint64 size = 0;
    TestDatabase::asOwner(c, [&](db::Connection &admin) {
        size = admin.Query(QStringLiteral("SELECT (pg_stat_file(?)).size AS n"), {path})["n"].value().toLongLong();
    });
    return size;
}

QString logSince(db::Connection &c, const QString &path, qint64 from)
{
    QString text;
    TestDatabase::asOwner(c, [&](db::Connection &admin) {
        text = admin.Query(QStringLiteral("SELECT pg_read_file(?, ?, (pg_stat_file(?)).size - ?) AS t"), {path, from, path, from})["t"].text();
    });
    return text;
}

// Every value the log shows bound to a statement, and whatever in it looks like a key or a
// verifier.
QSet<QString> tokensIn(const QString &log)
{
    QSet<QString> out;
    static const QRegularExpression bound(QStringLiteral(R"(\$\d+ = '([^']*)')"));
    static const QRegularExpression keyLike(QStringLiteral(R"([0-9a-f]{32,}|\$scram-argon2id\$[^\s',]+|\$argon2id\$[^\s',]+)"));
    for (const QRegularExpression *re : {&bound, &keyLike})
        for (QRegularExpressionMatchIterator it = re->globalMatch(log); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const QString v = m.lastCapturedIndex() >= 1 ? m.captured(1) : m.captured(0);
            if (v.size() >= 16)
                out << v;
        }
    return out;
}

} // namespace

// What a reader of the server's log gets, with every statement and every bound value logged:
// nothing that logs a nurse in or signs as her, from any workstation.
class SignInLogTest : public QObject {
    Q_OBJECT

private slots:
    void nothingInTheLogLogsInOrSigns()
    {
        if (!TestDatabase::onPostgres())
            QSKIP("SQLite keeps no server log");
        TestDatabase t;
        const QString path = serverLog(t.conn());
        if (path.isEmpty())
            QSKIP("the server's log is not beside its data folder, where the throw-away test server writes it");
        fixtures::addNurse(t.conn(), QStringLiteral("N001"), QStringLiteral("nicu"), QStringLiteral("|1|29"));
        fixtures::addNurse(t.conn(), QStringLiteral("N002"), QStringLiteral("ward"), QStringLiteral("|1|3"), QStringLiteral("REYES"));
        TestDatabase::asOwner(t.conn(), [](db::Connection &admin) {
            const QString db = admin.Query(QStringLiteral("SELECT quote_ident(current_database()) AS d"))["d"].text();
            admin.Execute(QStringLiteral("ALTER DATABASE %1 SET log_statement = 'all'").arg(db));
            admin.Execute(QStringLiteral("ALTER DATABASE %1 SET log_parameter_max_length = -1").arg(db));
        });
        const qint64 from = logSize(t.conn(), path);

        // a log-in, a sign-in (as a charge asks for one), a rights save and a password change
        {
            clsCurrentuser u;
            u.PasswordDeptCode = QStringLiteral("NICU");
            u.setConnectionString(t.connectionString());
            QString error;
            QVERIFY2(u.logIn(QStringLiteral("N001"), QStringLiteral("nicu"), &error) == clsCurrentuser::LogInResult::Accepted, qPrintable(error));
            const QString ward = ScrambleText(QStringLiteral("E"), kScrambleKey, QStringLiteral("ward"));
            QVERIFY(!u.sqlconnection()
                         .Call(QStringLiteral("STATION.sp_Check_User_Department_Access"), {QStringLiteral("N002"), ward, QStringLiteral("NICU")})
                         .IsEOF());
            u.sqlconnection().Call(QStringLiteral("STATION.spNurse_SaveUserRights"),
                                   {QStringLiteral("N002"), QStringLiteral("|1|3|5"), QStringLiteral("N001"), u.Credential(), QStringLiteral("|1|3")});
            QVERIFY(u.ChangePassword(QStringLiteral("nicu"), QStringLiteral("fresh")));
        }
        const QString log = logSince(t.conn(), path, from);
        for (const char *sent : {"password_challenge", "begin_nurse_session", "save_user_rights", "change_nurse_password", "$scram-argon2id$"})
            QVERIFY2(log.contains(QLatin1String(sent)), sent); // the log holds what was sent, values too
        const QSet<QString> tokens = tokensIn(log);
        QVERIFY(tokens.size() >= 6);

        auto thief = t.openAsWorkstation(QStringLiteral("WS-THIEF"));
        const auto forgetTries = [&] { TestDatabase::executeAsOwner(t.conn(), QStringLiteral("DELETE FROM public.login_attempts")); };
        const auto answered = [&](const QString &code, const std::function<QString(const QString &nonce)> &proof) {
            const QString nonce = thief->Query(QStringLiteral("SELECT nonce FROM public.password_challenge(?)"), {code})["nonce"].text();
            return thief->Query(QStringLiteral("SELECT public.begin_nurse_session(?, ?, ?) AS ok"), {code, nonce, proof(nonce)})["ok"]
                .value()
                .toBool();
        };
        static const QRegularExpression key(QStringLiteral("^[0-9a-f]{64}$"));
        for (const QString &code : {QStringLiteral("N001"), QStringLiteral("N002")}) {
            for (const QString &v : tokens) {
                forgetTries();
                QVERIFY2(!answered(code, [&](const QString &) { return v; }), qPrintable(v));                      // as the proof
                if (key.match(v).hasMatch())                                                                      // as the key
                    QVERIFY2(!answered(code, [&](const QString &nonce) {
                        return server::clientProof(QByteArray::fromHex(v.toLatin1()), server::authMessageOf(code, nonce));
                    }), qPrintable(v));
                QVERIFY2(!server::startNurseSession(*thief, code, v), qPrintable(v)); // as the password
            }
            QVERIFY(!server::nurseSignedInOn(*thief, code));
        }
        QVERIFY_THROWS_EXCEPTION(db::DbError, thief->Call(QStringLiteral("STATION.spNurse_SaveUserRights"),
                                                          {QStringLiteral("N002"), QStringLiteral("|29"), QStringLiteral("N001"),
                                                           QString(), QStringLiteral("|1|3|5")}));
        forgetTries();
        QVERIFY(server::startNurseSession(*thief, QStringLiteral("N001"), ScrambleText(QStringLiteral("E"), kScrambleKey, QStringLiteral("fresh"))));
    }
};

NURSERY_TEST(SignInLogTest)
#include "SignInLogTest.moc"
