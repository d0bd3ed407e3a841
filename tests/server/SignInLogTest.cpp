/*
 * Runs a full session on Postgres with statements and bound values logged, then reads the server's
 * log and replays every value found in it from a fresh workstation connection, expecting none to
 * sign a nurse in. A clsCurrentuser logs N001 in, checks N002's department access with her
 * scrambled password, saves N002's rights and changes N001's password. ServerLog collects what was
 * logged since it was opened, and tokensIn and thatSignIn pull out the candidate values and try
 * them. The last step checks that the replay does report a value that works.
 */
#include "components/CurrentUser.h"
#include "components/Encryption.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "server/procedures/users/UserProcedures.h"
#include "support/Fixtures.h"
#include "support/ServerLog.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QTest>

using components::clsCurrentuser;
using testsupport::ServerLog;
using testsupport::TestDatabase;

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
        fixtures::addNurse(t.conn(), QStringLiteral("N001"), QStringLiteral("nicu"), QStringLiteral("|1|29"));
        fixtures::addNurse(t.conn(), QStringLiteral("N002"), QStringLiteral("ward"), QStringLiteral("|1|3"), QStringLiteral("REYES"));
        // The log reader is opened before the session, so since() returns only what these steps
        // log.
        const ServerLog log(t.conn());
        if (!log.found())
            QSKIP("the server's log is not beside its data folder, where the throw-away test server writes it");

        // a log-in, a sign-in of another nurse, a rights save and a password change
        {
            clsCurrentuser u;
            u.PasswordDeptCode = QStringLiteral("NICU");
            u.setConnectionString(t.connectionString());
            QString error;
            QVERIFY2(u.logIn(QStringLiteral("N001"), QStringLiteral("nicu"), &error) == clsCurrentuser::LogInResult::Accepted, qPrintable(error));
            // The access check takes the password scrambled as the client sends it.
            const QString ward = ScrambleText(QStringLiteral("E"), kScrambleKey, QStringLiteral("ward"));
            QVERIFY(!u.sqlconnection()
                         .Call(QStringLiteral("STATION.sp_Check_User_Department_Access"), {QStringLiteral("N002"), ward, QStringLiteral("NICU")})
                         .IsEOF());
            // N001 holds 29 and is signed in on this connection, and "|1|3" is N002's current
            // line.
            u.sqlconnection().Call(QStringLiteral("STATION.spNurse_SaveUserRights"),
                                   {QStringLiteral("N002"), QStringLiteral("|1|3|5"), QStringLiteral("N001"), QStringLiteral("|1|3")});
            QVERIFY(u.ChangePassword(QStringLiteral("nicu"), QStringLiteral("fresh")));
        }
        const QString text = log.since(t.conn());
        // The procedure names and the hash prefix show that the log really holds statements with
        // their values, so an empty log cannot pass.
        for (const char *sent : {"password_challenge", "begin_nurse_session", "save_user_rights", "change_nurse_password", "$scram-argon2id$"})
            QVERIFY2(text.contains(QLatin1String(sent)), sent); // the log holds what was sent, values too
        const QSet<QString> tokens = ServerLog::tokensIn(text);
        // At least six candidate values must be found for the replay to show anything.
        QVERIFY(tokens.size() >= 6);

        auto thief = t.openAsWorkstation(QStringLiteral("WS-THIEF"));
        const QStringList codes{QStringLiteral("N001"), QStringLiteral("N002")};
        const QStringList signingIn = ServerLog::thatSignIn(*thief, t.conn(), codes, tokens);
        QVERIFY2(signingIn.isEmpty(), qPrintable(signingIn.join(u'\n')));
        // No replayed value may have left either nurse signed in on that workstation.
        for (const QString &code : codes)
            QVERIFY(!server::nurseSignedInOn(*thief, code));
        // A rights save from there is refused, even with the line N001 has just stored given as
        // the shown one.
        QVERIFY_THROWS_EXCEPTION(db::DbError, thief->Call(QStringLiteral("STATION.spNurse_SaveUserRights"),
                                                          {QStringLiteral("N002"), QStringLiteral("|29"), QStringLiteral("N001"),
                                                           QStringLiteral("|1|3|5")}));
        // what would sign her in is found so: her new password
        const QString fresh = ScrambleText(QStringLiteral("E"), kScrambleKey, QStringLiteral("fresh"));
        // Given the scrambled new password, thatSignIn reports exactly N001, which shows it would
        // catch a working value.
        QCOMPARE(ServerLog::thatSignIn(*thief, t.conn(), codes, {fresh}), QStringList{QStringLiteral("N001: ") + fresh});
    }
};

NURSERY_TEST(SignInLogTest)
#include "SignInLogTest.moc"
