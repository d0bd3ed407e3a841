#include "server/demo/DemoHospital.h"
#include "server/Hospital.h"
#include "server/access/Passwords.h"
#include "platform/db/DbError.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QCryptographicHash>
#include <QTest>

using testsupport::TestDatabase;

class UserProceduresTest : public QObject {
    Q_OBJECT
    // One demo hospital for the whole table: password hashing is deliberately slow.
    std::unique_ptr<TestDatabase> m_db;

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatabase>();
        testsupport::TestDatabase::asOwner(m_db->conn(), [](db::Connection &owner) { server::seedDemoHospital(owner, QDateTime::currentDateTime()); });
    }
    void cleanupTestCase() { m_db.reset(); }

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
    void checkUserDepartmentAccess()
    {
        QFETCH(QString, code);
        QFETCH(QString, scrambled);
        QFETCH(QString, department);
        QFETCH(bool, accepted);
        // the server's sessions (PostgreSQL keeps them in a table only its owner reads)
        const auto sessions = [this] {
            qint64 n = -1;
            if (TestDatabase::onPostgres())
                TestDatabase::asOwner(m_db->conn(), [&n](db::Connection &owner) {
                    n = owner.Query(QStringLiteral("SELECT COUNT(*) AS n FROM public.nurse_sessions"))["n"].value().toLongLong();
                });
            return n;
        };
        const qint64 before = sessions();
        db::Recordset rs = m_db->conn().Call(QStringLiteral("Station..sp_Check_User_Department_Access"), {code, scrambled, department});
        QCOMPARE(!rs.IsEOF(), accepted);
        if (TestDatabase::onPostgres())
            QCOMPARE(sessions(), before + (accepted ? 1 : 0)); // a refused sign-in begins none
        if (accepted) {
            QCOMPARE(rs["Lastname"].text(), QStringLiteral("SANTOS"));
            QCOMPARE(rs["FirstName"].text(), QStringLiteral("MARIA"));
            QCOMPARE(rs["MiddleName"].text(), QStringLiteral("CRUZ"));
        }
    }

    // A sign-in answers a one-time challenge: the same answer sent again, or the stored hash
    // sent as an answer, starts no session; nothing the workstations' role may run answers a hash.
    void aSignInsProofIsGoodOnce()
    {
        if (!TestDatabase::onPostgres())
            QSKIP("SQLite checks the password in this process: nothing travels to be replayed");
        db::Connection &c = m_db->conn();
        const auto challenge = [&c] { return c.Query(QStringLiteral("SELECT salt, nonce FROM public.password_challenge('N001')")); };
        const auto begin = [&c](const QString &nonce, const QString &proof) {
            return c.Query(QStringLiteral("SELECT public.begin_nurse_session('N001', ?, ?) AS token"), {nonce, proof})["token"];
        };
        const auto proofOf = [](const QString &nonce, const QString &hash) {
            return QString::fromLatin1(QCryptographicHash::hash((nonce + hash).toUtf8(), QCryptographicHash::Sha256).toHex());
        };
        db::Recordset first = challenge();
        const QString hash = server::hashPasswordWithSalt(first["salt"].text(), QStringLiteral("5B9855FD3D"));
        const QString nonce = first["nonce"].text();
        QVERIFY(!begin(nonce, proofOf(nonce, hash)).isNull());
        QVERIFY(begin(nonce, proofOf(nonce, hash)).isNull()); // replayed
        const QString next = challenge()["nonce"].text();
        QVERIFY(begin(next, hash).isNull()); // the hash itself proves nothing
        QVERIFY(begin(next, proofOf(next, hash)).isNull()); // that challenge was used up by the failed answer

        auto station = m_db->openAsWorkstation();
        QVERIFY(station->Query(QStringLiteral("SELECT COUNT(*) AS n FROM pg_catalog.pg_proc WHERE proname IN "
                                              "('password_hash_salt', 'password_hash_matches', 'change_password_hash')"))["n"]
                    .toInt32()
                == 0);
        for (const char *sql : {"SELECT * FROM public.nurse_sessions", "SELECT * FROM public.nurse_challenges",
                                "SELECT public.nurse_challenge_proven('N001', 'x', 'y')"})
            QVERIFY_THROWS_EXCEPTION(db::DbError, station->Query(QLatin1String(sql)));
    }
};

NURSERY_TEST(UserProceduresTest)
#include "UserProceduresTest.moc"
