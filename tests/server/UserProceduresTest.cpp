/*
 * Checks the nurse sign-in procedures against the seeded demo hospital: the department access
 * call, the challenge-and-proof sign-in, the salts given to unknown codes, the upgrade of earlier
 * stored hashes and the growing waits after wrong passwords. The helpers in the anonymous
 * namespace drive the challenge path. challengeOf asks the server for a salt and a nonce. proofOf
 * derives the client key from that salt and the scrambled password and signs the code and nonce
 * with it. begin sends that proof back. Tests that rewrite stored passwords or try counts open
 * their own TestDatabase and leave the shared one untouched.
 */
#include "server/demo/DemoHospital.h"
#include "server/hospital/Hospital.h"
#include "server/access/Passwords.h"
#include "server/procedures/users/UserProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "components/Encryption.h"
#include "support/Fixtures.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QRegularExpression>
#include <QTest>
#include <sodium.h>

using testsupport::TestDatabase;

namespace {

// The salt and nonce one password_challenge row hands out. As the tests below show, the nonce is
// good for one answer, on the session that asked for it.
struct Challenge {
    QString salt, nonce;
};

// A code's salt stays the same from call to call, while the nonce is what a one-time answer is
// bound to.
Challenge challengeOf(db::Connection &c, const QString &code)
{
    const db::Recordset rs = c.Query(QStringLiteral("SELECT salt, nonce FROM public.password_challenge(?)"), {code});
    return {rs["salt"].text(), rs["nonce"].text()};
}

// True only when the server accepts the proof for this code and nonce on this connection's
// session. Every refusal in these tests comes back as false rather than an exception, so the tests
// assert on the result.
bool begin(db::Connection &c, const QString &code, const QString &nonce, const QString &proof)
{
    return c.Query(QStringLiteral("SELECT public.begin_nurse_session(?, ?, ?) AS ok"), {code, nonce, proof})["ok"].value().toBool();
}

// The key comes from the challenge's salt and the scrambled password, and the signed message holds
// the code and this challenge's nonce, so a proof is tied to that one nonce.
QString proofOf(const Challenge &ch, const QString &code, const QString &scrambled)
{
    return server::clientProof(server::clientKeyWithSalt(ch.salt, scrambled), server::authMessageOf(code, ch.nonce));
}

} // namespace

// QTest calls initTestCase once before the first test and cleanupTestCase after the last. Each
// _data slot gives the rows its namesake runs once per row.
class UserProceduresTest : public QObject {
    Q_OBJECT
    // One demo hospital for the whole table: password hashing is deliberately slow.
    std::unique_ptr<TestDatabase> m_db;

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatabase>();
        // Seeding goes through the owner connection: workstation connections are refused the
        // sign-in tables and stored hashes, as the last checks of the proof test show.
        testsupport::TestDatabase::asOwner(m_db->conn(), [](db::Connection &owner) { server::seedDemoHospital(owner, QDateTime::currentDateTime()); });
    }
    void cleanupTestCase() { m_db.reset(); }

    // Only N001 with the one scrambled password passes. The row named for another department code
    // expects "NIC" to be accepted just as "NICU" is, and a code carrying quotes must fail like
    // any unknown code.
    void checkUserDepartmentAccess_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("scrambled");
        QTest::addColumn<QString>("department");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("right password") << "N001" << "5B9855FD3D" << "NICU" << true;
        QTest::newRow("other department code") << "N001" << "5B9855FD3D" << "NIC" << true;
        QTest::newRow("wrong password") << "N001" << "5B9855FD3E" << "NICU" << false;
        QTest::newRow("unknown code") << "N999" << "5B9855FD3D" << "NICU" << false;
        QTest::newRow("department without access") << "N001" << "5B9855FD3D" << "ER" << false;
        QTest::newRow("injection as code") << "N001' OR '1'='1" << "5B9855FD3D" << "NICU" << false;
        QTest::newRow("empty") << "" << "5B" << "NICU" << false;
    }
    // Each row opens a fresh workstation connection, so a sign-in from an earlier row cannot make
    // nurseSignedInOn true here.
    void checkUserDepartmentAccess()
    {
        QFETCH(QString, code);
        QFETCH(QString, scrambled);
        QFETCH(QString, department);
        QFETCH(bool, accepted);
        auto c = m_db->openAsWorkstation(); // a connection no one signed in on yet
        db::Recordset rs = c->Call(QStringLiteral("Station..sp_Check_User_Department_Access"), {code, scrambled, department});
        // A refused sign-in returns no rows rather than raising an error, so acceptance is read
        // from IsEOF.
        QCOMPARE(!rs.IsEOF(), accepted);
        QCOMPARE(server::nurseSignedInOn(*c, QStringLiteral("N001")), accepted); // a refused sign-in signs no one in
        if (accepted) {
            QCOMPARE(rs["Lastname"].text(), QStringLiteral("SANTOS"));
            QCOMPARE(rs["FirstName"].text(), QStringLiteral("MARIA"));
            QCOMPARE(rs["MiddleName"].text(), QStringLiteral("CRUZ"));
            QVERIFY(rs["Credential"].text().isEmpty()); // nothing handed out stands for her
        }
    }

    // A sign-in answers a one-time challenge given to its own server session: the same answer
    // again, or the challenge and answer as a log shows them sent from another workstation,
    // sign no one in; the stored verifier makes no answer; the role reads none of it.
    void aSignInsProofIsGoodOnceAndOnlyWhereAsked()
    {
        if (!TestDatabase::onPostgres())
            QSKIP("SQLite checks the password in this process: nothing travels to be replayed");
        const QString n001 = QStringLiteral("N001");
        auto here = m_db->openAsWorkstation();
        // The second workstation has its own name and session. It is the one that only saw the
        // challenge and proof.
        auto there = m_db->openAsWorkstation(QStringLiteral("WS-THERE"));
        const Challenge first = challengeOf(*here, n001);
        const QString proof = proofOf(first, n001, QStringLiteral("5B9855FD3D"));
        // Trying the proof elsewhere before its rightful use means this refusal cannot come from a
        // nonce already spent.
        QVERIFY(!begin(*there, n001, first.nonce, proof)); // seen and sent elsewhere
        QVERIFY(!server::nurseSignedInOn(*there, n001));
        QVERIFY(begin(*here, n001, first.nonce, proof));
        QVERIFY(server::nurseSignedInOn(*here, n001));
        QVERIFY(!begin(*here, n001, first.nonce, proof)); // replayed

        QString verifier;
        TestDatabase::asOwner(m_db->conn(), [&](db::Connection &owner) {
            verifier = owner.Query(QStringLiteral("SELECT PasswordHash FROM STATION.tbNurseUsers WHERE EmployeeID = 'N001'"))["PasswordHash"].text();
        });
        QVERIFY(server::isPasswordHash(verifier));
        // The verifier is a "$"-separated string, and the fields from the sixth on hold the two
        // keys named here, in hex.
        const QStringList keys = verifier.split(u'$').mid(5); // StoredKey, ServerKey
        QCOMPARE(keys.size(), 2);
        // Each stored key is tried in the two ways open to someone who read the table: sent as the
        // proof itself, and used as a client key to sign a fresh nonce. Neither may sign in.
        for (const QString &key : keys) {
            // A fresh challenge for every try keeps each refusal about the key, not about a nonce
            // already used.
            const Challenge next = challengeOf(*there, n001);
            QVERIFY(!begin(*there, n001, next.nonce, key));
            const Challenge again = challengeOf(*there, n001);
            QVERIFY(!begin(*there, n001, again.nonce,
                           server::clientProof(QByteArray::fromHex(key.toLatin1()), server::authMessageOf(n001, again.nonce))));
        }
        QVERIFY(!server::nurseSignedInOn(*there, n001));

        // Each statement reaches the sign-in tables, functions or stored hashes. From a
        // workstation connection every one must raise DbError.
        for (const char *sql : {"SELECT * FROM public.backend_sessions", "SELECT * FROM public.login_challenges",
                                "SELECT * FROM public.login_attempts", "SELECT * FROM public.login_secret",
                                "SELECT public.login_proven('N001', 'x', 'y')", "SELECT public.login_backend_key()",
                                "SELECT PasswordHash FROM STATION.tbNurseUsers"})
            QVERIFY_THROWS_EXCEPTION(db::DbError, there->Query(QLatin1String(sql)));
    }

    // An unknown code is given a salt as a nurse's is: the same each time, at the nurses' cost.
    void anUnknownCodeLooksKnown()
    {
        if (!TestDatabase::onPostgres())
            QSKIP("SQLite gives out no salt");
        auto c = m_db->openAsWorkstation();
        const QString known = challengeOf(*c, QStringLiteral("N002")).salt;
        const QString unknown = challengeOf(*c, QStringLiteral("X404")).salt;
        // Asking again for X404 must give the same salt, so a changing salt cannot show that the
        // code is made up. A different unknown code gets a different salt.
        QCOMPARE(challengeOf(*c, QStringLiteral("X404")).salt, unknown);
        QVERIFY(challengeOf(*c, QStringLiteral("X405")).salt != unknown);
        QCOMPARE(unknown.section(u'$', 0, 3), known.section(u'$', 0, 3)); // kind and cost
        // The part after the fourth "$" has the same length for both, so the length of the answer
        // does not tell the codes apart.
        QCOMPARE(unknown.section(u'$', 4).size(), known.section(u'$', 4).size());
        // The made-up salt must still yield a client key, so a client does the same work whatever
        // code it asks for.
        QVERIFY(!server::clientKeyWithSalt(unknown, QStringLiteral("5B")).isEmpty());
    }

    // A password stored the earlier way (the salted password itself, which proved her to
    // whoever held it) becomes a verifier when the hospital is made current, and on SQLite
    // also when it is first read; the password goes on logging her in.
    void earlierStoredPasswordsBecomeVerifiers()
    {
        // Uses its own database, because the stored hashes of its nurses are rewritten.
        TestDatabase t;
        // The scrambled text both nurses sign in with below.
        const QString scrambled = ScrambleText(QStringLiteral("E"), kScrambleKey, QStringLiteral("nicu"));
        // Builds the earlier stored form: an argon2id string over the scrambled password itself,
        // at the minimum libsodium cost. It gives an empty string if hashing fails.
        const auto earlier = [&scrambled] {
            char out[crypto_pwhash_STRBYTES];
            const QByteArray pw = scrambled.toUtf8();
            if (crypto_pwhash_str(out, pw.constData(), quint64(pw.size()), crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN) != 0)
                return QString();
            return QString::fromLatin1(out);
        };
        const auto storedOf = [&t](const char *code) {
            QString stored;
            TestDatabase::asOwner(t.conn(), [&](db::Connection &owner) {
                stored = owner.Query(QStringLiteral("SELECT PasswordHash FROM STATION.tbNurseUsers WHERE EmployeeID = ?"),
                                     {QLatin1String(code)})["PasswordHash"].text();
            });
            return stored;
        };
        // Both nurses start in the earlier form. The prefix check confirms the update landed
        // before any upgrade runs.
        for (const char *code : {"N001", "N002"}) {
            fixtures::addNurse(t.conn(), QLatin1String(code), QStringLiteral("nicu"));
            TestDatabase::executeAsOwner(t.conn(), QStringLiteral("UPDATE STATION.tbNurseUsers SET PasswordHash = ? WHERE EmployeeID = ?"),
                                         {earlier(), QLatin1String(code)});
            QVERIFY(storedOf(code).startsWith(QLatin1String("$argon2id$")));
        }
        auto station = t.openAsWorkstation();
        // Only SQLite upgrades on first read. N002's sign-in there rewrites its stored value,
        // which leaves one nurse for upgradeStoredPasswords, hence 1 rather than 2 below.
        if (!TestDatabase::onPostgres()) {
            QVERIFY(server::startNurseSession(*station, QStringLiteral("N002"), scrambled));
            QVERIFY(server::isPasswordHash(storedOf("N002")));
        }
        int upgraded = 0;
        TestDatabase::asOwner(t.conn(), [&upgraded](db::Connection &owner) { upgraded = server::upgradeStoredPasswords(owner); });
        QCOMPARE(upgraded, TestDatabase::onPostgres() ? 2 : 1);
        // After the upgrade the same scrambled password still signs each nurse in, and one with an
        // added character does not.
        for (const char *code : {"N001", "N002"}) {
            QVERIFY(server::isPasswordHash(storedOf(code)));
            QVERIFY(server::startNurseSession(*station, QLatin1String(code), scrambled));
            QVERIFY(!server::startNurseSession(*station, QLatin1String(code), scrambled + u'x'));
        }
    }

    // Every try of a code counts until one is right: past the free ones the code waits, a
    // minute and doubling, told in words, whatever password comes; an unknown code alike.
    void wrongPasswordsMakeACodeWait_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("known");
        QTest::newRow("a nurse") << "N001" << true;
        QTest::newRow("an unknown code") << "X404" << false;
    }
    void wrongPasswordsMakeACodeWait()
    {
        QFETCH(QString, code);
        QFETCH(bool, known);
        // A fresh database per row keeps the try counts of one row away from the other.
        TestDatabase t;
        fixtures::addNurse(t.conn(), QStringLiteral("N001"), QStringLiteral("nicu"));
        auto c = t.openAsWorkstation();
        const QString right = ScrambleText(QStringLiteral("E"), kScrambleKey, QStringLiteral("nicu"));
        // True when the call returns a row. When the code is waiting, the DbError is not caught
        // here and reaches the caller.
        const auto signIn = [&](const QString &scrambled) {
            return !c->Call(QStringLiteral("STATION.sp_Check_User_Department_Access"), {code, scrambled, QStringLiteral("NICU")}).IsEOF();
        };
        // the seconds a refused try is told to wait; 0 when it was tried
        const auto waitOf = [&](const QString &scrambled) -> qint64 {
            try {
                signIn(scrambled);
                return 0;
            } catch (const db::DbError &e) {
                // Any other error number, other words, or another code in the message gives -1,
                // which fails the checks on the wait.
                static const QRegularExpression words(QStringLiteral(
                    R"(^Too many wrong passwords for (\S+): wait (\d+) (second|seconds|minute|minutes) before trying again\.$)"));
                const QRegularExpressionMatch m = words.match(e.description());
                if (e.number() != db::DbError::Refused || !m.hasMatch() || m.captured(1) != code)
                    return -1;
                // For example, "wait 2 minutes" gives 2 * 60 = 120 seconds, and "wait 45 seconds"
                // gives 45.
                return m.captured(2).toLongLong() * (m.captured(3).startsWith(QLatin1String("minute")) ? 60 : 1);
            }
        };
        // Ends the current wait without clearing the count. On Postgres it moves wait_until a
        // second into the past; on SQLite, where the check runs in this process, it calls
        // liftLocalPasswordWaits.
        const auto lift = [&] {
            if (TestDatabase::onPostgres())
                TestDatabase::executeAsOwner(t.conn(), QStringLiteral("UPDATE public.login_attempts SET wait_until = now() - interval '1 second'"));
            else
                server::liftLocalPasswordWaits();
        };
        // The free wrong tries are plain refusals (no rows) with no wait.
        for (int i = 0; i < server::kFreeWrongPasswords; ++i)
            QVERIFY(!signIn(QStringLiteral("00")));
        // The next try is refused with a wait of at most a minute, even with the right password.
        const qint64 first = waitOf(right);
        QVERIFY2(first > 0 && first <= 60, qPrintable(QString::number(first)));
        QVERIFY(waitOf(QStringLiteral("00")) > 0);
        lift();
        QVERIFY(!signIn(QStringLiteral("00"))); // one more wrong one: twice the wait
        const qint64 second = waitOf(right);
        // The wait now falls in (60, 120] seconds: the minute has doubled.
        QVERIFY2(second > 60 && second <= 120, qPrintable(QString::number(second)));
        lift();
        // Once the wait is lifted, the right password signs a known nurse in. For an unknown code
        // nothing is right, so that row ends here.
        QCOMPARE(signIn(right), known);
        if (!known)
            return;
        // a right one clears the count
        for (int i = 0; i < server::kFreeWrongPasswords; ++i)
            QVERIFY(!signIn(QStringLiteral("00")));
        // After the count was cleared, kFreeWrongPasswords more wrong tries bring a wait back.
        QVERIFY(waitOf(right) > 0);
    }

    // Under a minute the seconds are given, singular for 1. From 60 on the wait is given in
    // minutes, with a part minute rounded up: 61 seconds gives 2 minutes, and 480 gives 8.
    void waitsAreToldInWords_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("words");
        QTest::newRow("one second") << qint64(1) << "wait 1 second before";
        QTest::newRow("seconds") << qint64(59) << "wait 59 seconds before";
        QTest::newRow("a minute") << qint64(60) << "wait 1 minute before";
        QTest::newRow("a part minute rounds up") << qint64(61) << "wait 2 minutes before";
        QTest::newRow("minutes") << qint64(480) << "wait 8 minutes before";
    }
    void waitsAreToldInWords()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, words);
        // The code goes in with blanks around it and must appear trimmed in the message.
        const QString told = server::tooManyWrongPasswords(QStringLiteral(" N001 "), seconds);
        QVERIFY2(told.startsWith(QLatin1String("Too many wrong passwords for N001: ")) && told.contains(words), qPrintable(told));
    }
};

// The moc include below supplies the Q_OBJECT code for a class declared in this .cpp.
NURSERY_TEST(UserProceduresTest)
#include "UserProceduresTest.moc"
