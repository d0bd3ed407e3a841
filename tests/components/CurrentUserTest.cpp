#include "components/CurrentUser.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionInfo.h"
#include "platform/db/DbError.h"
#include "server/demo/DemoHospital.h"
#include "server/access/Passwords.h"
#include "support/Fixtures.h"
#include "support/MessageScript.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QFile>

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

    // A code pasted from a longer text is kept whole and refused in words naming the limit, never
    // cut to a code that might be someone else's; the nurse then signs in as usual.
    void dialogRefusesALongCodeWithoutCuttingIt()
    {
        auto u = newUser();
        testsupport::MessageScript script;
        script.ok(QStringLiteral("The user code is too long: it has 26 characters, and a user code has at most 20."));
        const QString pasted = QStringLiteral("N002 FROM THE DUTY ROSTER");
        whenDialogShown([pasted](components::frmLogIn *d) {
            QApplication::clipboard()->setText(pasted + u'.');
            d->txtUserCode->setFocus();
            QTest::keyClick(d->txtUserCode, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(d->txtUserCode->text(), pasted + u'.');
            QTest::keyClicks(d->txtPassword, QStringLiteral("nurse"));
            d->cmdOK->click();
            QVERIFY(d->isVisible());
            QCOMPARE(d->focusWidget(), d->txtUserCode);
            QCOMPARE(d->txtUserCode->selectedText(), pasted + u'.');
            QTest::keyClicks(d->txtUserCode, QStringLiteral("N002"));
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

    // PostgreSQL: each way a log-in fails at the server is told in one plain sentence saying
    // what is wrong and what to do, the client library's text after it. The password rows need
    // a server that asks passwords (scripts/pg-throwaway ... --passwords).
    void logInFailuresSayWhatToDo_data()
    {
        QTest::addColumn<QString>("address"); // ROLE, HOST, PORT, DB filled in
        QTest::addColumn<QString>("passLine"); // the password file's line; empty: no file
        QTest::addColumn<bool>("fileOpenToOthers");
        QTest::addColumn<QString>("words"); // FILE filled in
        QTest::newRow("server down") << "postgresql://ROLE@127.0.0.1:1/DB" << "" << false
                                     << "The hospital's server could not be reached at 127.0.0.1:1: check that the server is running";
        QTest::newRow("wrong password typed") << "postgresql://ROLE:wrong@HOST:PORT/DB" << "" << false
                                              << "The server refused the password for role ROLE given in the hospital's address";
        QTest::newRow("wrong password in the file") << "postgresql://ROLE@HOST:PORT/DB" << "*:*:*:ROLE:wrong" << false
                                                    << "The server refused the password for role ROLE that the password file FILE holds";
        QTest::newRow("file readable by others") << "postgresql://ROLE@HOST:PORT/DB" << "*:*:*:ROLE:right-secret" << true
                                                 << "The password file FILE must be readable by its owner only (chmod 600 FILE)";
        QTest::newRow("no password anywhere") << "postgresql://ROLE@HOST:PORT/DB" << "" << false
                                              << "The server asks a password for role ROLE and none was found";
    }
    void logInFailuresSayWhatToDo()
    {
        QFETCH(QString, address);
        QFETCH(QString, passLine);
        QFETCH(bool, fileOpenToOthers);
        QFETCH(QString, words);
        if (!TestDatabase::onPostgres())
            QSKIP("the log-in's server words are PostgreSQL's");
        const db::ConnectionInfo server = db::ConnectionInfo::parse(m_db->connectionString());
        const QString role = QStringLiteral("nursery_pw_probe");
        {
            auto admin = db::Connection::open(TestDatabase::pgAdminAddress(server.database));
            admin->Execute(QStringLiteral("DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'nursery_pw_probe') "
                                          "THEN CREATE ROLE nursery_pw_probe LOGIN PASSWORD 'right-secret'; END IF; END $$"));
        }
        QTemporaryDir home;
        const QString file = home.filePath(QStringLiteral("pgpass"));
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            if (!passLine.isEmpty())
                f.write(passLine.replace(QStringLiteral("ROLE"), role).toUtf8() + '\n');
        }
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner
                                        | (fileOpenToOthers ? QFile::ReadGroup | QFile::ReadOther : QFile::Permissions()));
        const QByteArray before = qgetenv("PGPASSFILE");
        qputenv("PGPASSFILE", file.toUtf8());
        const auto restore = qScopeGuard([&] {
            if (before.isEmpty())
                qunsetenv("PGPASSFILE");
            else
                qputenv("PGPASSFILE", before);
        });
        address.replace(QStringLiteral("ROLE"), role).replace(QStringLiteral("HOST"), server.host)
            .replace(QStringLiteral("PORT"), QString::number(server.port)).replace(QStringLiteral("DB"), server.database);
        if (!address.contains(QLatin1String("127.0.0.1:1/"))) {
            try {
                db::Connection::open(QStringLiteral("postgresql://%1:wrong@%2:%3/%4").arg(role, server.host).arg(server.port).arg(server.database));
                QSKIP("the test server lets a role in without its password");
            } catch (const db::DbError &) {
            }
        }
        clsCurrentuser u;
        u.PasswordDeptCode = QStringLiteral("NICU");
        u.setConnectionString(address);
        QString error;
        QCOMPARE(u.logIn(QStringLiteral("N001"), QStringLiteral("nicu"), &error), clsCurrentuser::LogInResult::NoDatabase);
        QVERIFY(!u.Connected());
        const QString sentence = error.section(QStringLiteral("\r\n\r\n"), 0, 0);
        const QString details = error.section(QStringLiteral("\r\n\r\n"), 1);
        QVERIFY2(sentence.startsWith(words.replace(QStringLiteral("ROLE"), role).replace(QStringLiteral("FILE"), file)), qPrintable(error));
        QVERIFY2(!sentence.contains(u'\n') && sentence.endsWith(u'.'), qPrintable(sentence));
        QVERIFY2(!details.trimmed().isEmpty(), qPrintable(error)); // the library's own text follows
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
