#include "components/CurrentUser.h"
#include "platform/db/Connection.h"
#include "server/DemoHospital.h"
#include "server/Passwords.h"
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
        server::seedDemoHospital(m_db->conn(), QDateTime::currentDateTime());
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
            d->txtPassword->setText(QStringLiteral("nurse"));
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
};

NURSERY_TEST(CurrentUserTest)
#include "CurrentUserTest.moc"
