#include "components/CurrentUser.h"
#include "platform/db/Connection.h"
#include "server/demo/DemoHospital.h"
#include "server/access/Passwords.h"
#include "support/Fixtures.h"
#include "support/MessageScript.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using components::clsCurrentuser;
using testsupport::TestDatabase;

namespace {
// Runs `steps` once the modal log-in dialog is up.
void whenDialogShown(std::function<void(components::frmLogIn *)> steps)
{
    QTimer::singleShot(0, [steps] {
        auto *d = qobject_cast<components::frmLogIn *>(QApplication::activeModalWidget());
        QVERIFY(d);
        steps(d);
    });
}
} // namespace

class CurrentUserTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db; // one demo hospital: password hashing is slow on purpose

    std::unique_ptr<clsCurrentuser> newUser()
    {
        auto u = std::make_unique<clsCurrentuser>();
        u->PasswordDeptCode = QStringLiteral("NICU");
        u->setConnectionString(m_db->connectionString());
        return u;
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatabase>();
        testsupport::TestDatabase::asOwner(m_db->conn(), [](db::Connection &owner) { server::seedDemoHospital(owner, QDateTime::currentDateTime()); });
    }
    void cleanupTestCase() { m_db.reset(); }

    // Runs first: a known code must already find the decoy made, so the first unknown code does
    // not pay for making it and cannot be told from a wrong password; the log-in itself runs
    // one password hash, not a second one for the decoy.
    void logInFillsTheMembers()
    {
        QVERIFY(!server::decoyPasswordHashReady());
        auto u = newUser();
        const quint64 hashes = server::passwordHashRuns();
        QCOMPARE(u->logIn(QStringLiteral(" N001 "), QStringLiteral("nicu ")), clsCurrentuser::LogInResult::Accepted);
        QCOMPARE(server::passwordHashRuns() - hashes, 1u);
        QVERIFY(server::decoyPasswordHashReady());
        QVERIFY(u->Connected());
        QCOMPARE(u->EmployeeCode, QStringLiteral("N001"));
        QCOMPARE(u->EmployeeName, QStringLiteral("MARIA C. SANTOS"));
        QCOMPARE(u->Initial, QStringLiteral("MCS"));
        QVERIFY(!u->ServerName.isEmpty());
        QCOMPARE(u->sqlconnection().Query(QStringLiteral("SELECT COUNT(*) AS n FROM STATION.tbNurseUsers"))["n"].toInt32(), 3);
    }

    void refusedLogInsLookAlike_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("password");
        QTest::newRow("wrong password") << "N001" << "NICU";
        QTest::newRow("unknown code") << "X001" << "nicu";
        QTest::newRow("quotes and SQL as code") << "N001' --" << "nicu";
        QTest::newRow("SQL as password") << "N001" << "' OR '1'='1";
    }
    void refusedLogInsLookAlike()
    {
        QFETCH(QString, code);
        QFETCH(QString, password);
        auto u = newUser();
        const quint64 hashes = server::passwordHashRuns();
        QCOMPARE(u->logIn(code, password), clsCurrentuser::LogInResult::Refused);
        QCOMPARE(server::passwordHashRuns() - hashes, 1u); // one check, as for a known code
        QVERIFY(!u->Connected());
        QVERIFY(u->EmployeeCode.isEmpty());
    }

    void dialogRefusesThenAccepts()
    {
        auto u = newUser();
        testsupport::MessageScript script;
        script.ok(QStringLiteral("Invalid user code or password"));
        whenDialogShown([](components::frmLogIn *d) {
            d->txtUserCode->setText(QStringLiteral("N002"));
            d->txtPassword->setText(QStringLiteral("wrong"));
            d->cmdOK->click();
            QCOMPARE(d->txtUserCode->text(), QStringLiteral("N002")); // kept for the next try
            QVERIFY(d->txtPassword->text().isEmpty());
            QVERIFY(d->isVisible());
            // typed again as usual, code, Tab, password: the code is replaced, the password goes
            // to its own box
            QCOMPARE(d->focusWidget(), d->txtUserCode);
            QTest::keyClicks(d->focusWidget(), QStringLiteral("N002"));
            QTest::keyClick(d->focusWidget(), Qt::Key_Tab);
            QCOMPARE(d->focusWidget(), d->txtPassword);
            QTest::keyClicks(d->focusWidget(), QStringLiteral("nurse"));
            QCOMPARE(d->txtUserCode->text(), QStringLiteral("N002"));
            d->cmdOK->click();
        });
        u->ShowMain();
        script.verifyDone();
        QVERIFY(u->Connected());
        QCOMPARE(u->EmployeeCode, QStringLiteral("N002"));
    }

    void dialogCancelLeavesNotConnected()
    {
        auto u = newUser();
        whenDialogShown([](components::frmLogIn *d) { d->cmdCancel->click(); });
        u->ShowMain();
        QVERIFY(!u->Connected());
    }

    void unreachableDatabaseIsSaidAndNotConnected()
    {
        clsCurrentuser u;
        u.PasswordDeptCode = QStringLiteral("NICU");
        u.setConnectionString(QStringLiteral("postgresql://nobody@127.0.0.1:1/none"));
        QString error;
        QCOMPARE(u.logIn(QStringLiteral("N001"), QStringLiteral("nicu"), &error), clsCurrentuser::LogInResult::NoDatabase);
        QVERIFY(!error.isEmpty());
        QVERIFY(!u.Connected());
    }

    void userSettingsAsksThePasswordAgain()
    {
        auto u = newUser();
        QCOMPARE(u->logIn(QStringLiteral("N001"), QStringLiteral("nicu")), clsCurrentuser::LogInResult::Accepted);
        testsupport::MessageScript script;
        script.type(QStringLiteral("nicu")).type(QStringLiteral("bad")).cancelInput();
        QVERIFY(u->checkusersettings());
        QVERIFY(!u->checkusersettings());
        QVERIFY(!u->checkusersettings());
        QVERIFY(script.inputs().first().password);
        script.verifyDone();
    }

    // The signed-in nurse changes her own password, and only with her old one; a change made
    // meanwhile elsewhere (the hash she was checked against is gone) writes nothing.
    void aNurseChangesHerOwnPassword()
    {
        TestDatabase t;
        fixtures::addNurse(t.conn(), QStringLiteral("N001"), QStringLiteral("nicu"));
        fixtures::addNurse(t.conn(), QStringLiteral("N002"), QStringLiteral("ward"), QStringLiteral("|1"), QStringLiteral("REYES"));
        auto logIn = [&](const QString &code, const QString &password) {
            clsCurrentuser u;
            u.PasswordDeptCode = QStringLiteral("NICU");
            u.setConnectionString(t.connectionString());
            return u.logIn(code, password);
        };
        clsCurrentuser u;
        u.PasswordDeptCode = QStringLiteral("NICU");
        u.setConnectionString(t.connectionString());
        QVERIFY(!u.ChangePassword(QStringLiteral("nicu"), QStringLiteral("fresh"))); // no one signed in
        QCOMPARE(u.logIn(QStringLiteral("N001"), QStringLiteral("nicu")), clsCurrentuser::LogInResult::Accepted);
        const auto hashOf = [&](const char *code) {
            return t.conn().Query(QStringLiteral("SELECT PasswordHash FROM STATION.tbNurseUsers WHERE EmployeeID = ?"), {QLatin1String(code)})
                ["PasswordHash"].text();
        };
        const QString before = hashOf("N001");

        QVERIFY(!u.ChangePassword(QStringLiteral("wrong"), QStringLiteral("fresh")));
        QCOMPARE(hashOf("N001"), before);
        QVERIFY(u.ChangePassword(QStringLiteral("nicu"), QStringLiteral("fresh")));
        QCOMPARE(logIn(QStringLiteral("N001"), QStringLiteral("fresh")), clsCurrentuser::LogInResult::Accepted);
        QCOMPARE(logIn(QStringLiteral("N001"), QStringLiteral("nicu")), clsCurrentuser::LogInResult::Refused);
        QCOMPARE(logIn(QStringLiteral("N002"), QStringLiteral("ward")), clsCurrentuser::LogInResult::Accepted);

        if (TestDatabase::onPostgres()) {
            const QString now = hashOf("N001");
            // her old hash, had elsewhere, is no session of hers: it changes nothing
            QCOMPARE(t.conn().Query(QStringLiteral("SELECT public.change_nurse_password(?, 'x', 'y', ?) AS n"),
                                    {before, server::hashPassword(QStringLiteral("other"))})["n"].toInt32(),
                     0);
            QCOMPARE(hashOf("N001"), now);
        }
    }
};

NURSERY_TEST(CurrentUserTest)
#include "CurrentUserTest.moc"
