#include "components/CurrentUser.h"
#include "foundation/state/Components.h"
#include "foundation/users/UserRightsData.h"
#include "platform/db/Connection.h"
#include "roads/RoadTest.h"
#include "roads/shell/ChargeOnChart.h"
#include "shell/mdiOrMenu.h"
#include "server/procedures/users/UserProcedures.h"
#include "support/ServerLog.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QScopeGuard>

namespace {

const QString kBaby = QStringLiteral("126001");

} // namespace

// What the program's PostgreSQL session tells the server, as another session sees it: no
// value of a sign-in, a rights save or a charge save is in any statement text; and, with every
// statement and value logged from the log-in on, nothing in the server's log logs a nurse in or
// signs as her from another workstation.
class StatementTextRoad : public roads::RoadTest {
    Q_OBJECT
    std::unique_ptr<testsupport::ServerLog> m_log;

public:
    StatementTextRoad() : RoadTest([this](db::Connection &c) { m_log = std::make_unique<testsupport::ServerLog>(c); }) {}

private slots:
    void initTestCase()
    {
        if (!testsupport::TestDatabase::onPostgres())
            QSKIP("SQLite has no other sessions to read statement texts");
        RoadTest::initTestCase();
    }
    void cleanupTestCase()
    {
        if (m_road)
            RoadTest::cleanupTestCase();
    }

    void noValueIsEverStatementText()
    {
        db::Connection &program = m_road->conn();
        std::unique_ptr<db::Connection> watcher = m_road->anotherStation();
        const QVariant pid = program.Query(QStringLiteral("SELECT pg_backend_pid() AS pid"))["pid"].value();
        // before each statement the one before it is the session's last text: every text is read
        QStringList texts, values;
        const auto read = [&] {
            texts << watcher->Query(QStringLiteral("SELECT query FROM pg_stat_activity WHERE pid = ?"), {pid})["query"].text();
        };
        program.setStatementObserver([&](const QString &sql, const QVariantList &params) {
            read();
            for (const QVariant &p : params) // a value the caller wrote into its own text is no parameter
                if (const QString v = p.toString(); v.size() >= 4 && !sql.contains(v))
                    values << v;
        });
        const auto unobserve = qScopeGuard([&] { program.setStatementObserver({}); });

        const QString line = ReadRightsLine(QStringLiteral("N002"));
        SaveUserRights(QStringLiteral("N002"), line, line + QStringLiteral("|5"), gCurrentUser->EmployeeCode);
        QVERIFY(ReadRightsLine(QStringLiteral("N002")).endsWith(QLatin1String("|5")));

        frmCharge *charges = roads::shell::openChargesWithParacetamol(*m_road, kBaby);
        if (!charges)
            return;
        const int before = roads::shell::chargedLines(*m_road, kBaby);
        roads::shell::expectSaveQuestions(*m_road);
        QVERIFY(roads::shell::pressSave(*charges));
        QTRY_VERIFY_WITH_TIMEOUT(roads::shell::chargedLines(*m_road, kBaby) > before, 30000);
        QMdiSubWindow *viewer = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((viewer = m_road->main().mdiArea->activeSubWindow()) && viewer->widget()
                                     && QByteArray(viewer->widget()->metaObject()->className()) == "frmReportViewer",
                                 30000);
        viewer->close();
        read();

        QVERIFY(values.contains(kBaby));
        // a value in a text stands quoted there (a column's name may be a value too)
        for (const QString &t : std::as_const(texts)) {
            for (const QString &v : std::as_const(values))
                QVERIFY2(!t.contains(u'\'' + v), qPrintable(QStringLiteral("\"%1\" in: %2").arg(v, t)));
        }
        QVERIFY(texts.size() > 20);
    }

    // After the log-in, the rights save and the charge save (with its sign-in) above, and a
    // password change.
    void nothingInTheServerLogLogsInOrSigns()
    {
        if (!m_log || !m_log->found())
            QSKIP("the server's log is not beside its data folder, where the throw-away test server writes it");
        QVERIFY(gCurrentUser->ChangePassword(QStringLiteral("nicu"), QStringLiteral("fresh")));
        const QString text = m_log->since(m_road->conn());
        for (const QString &sent : {QStringLiteral("password_challenge"), QStringLiteral("begin_nurse_session"), QStringLiteral("save_user_rights"),
                                    QStringLiteral("change_nurse_password"), kBaby})
            QVERIFY2(text.contains(sent), qPrintable(sent)); // the log holds what was sent, values too
        const QSet<QString> tokens = testsupport::ServerLog::tokensIn(text);
        QVERIFY(tokens.size() >= 6);
        std::unique_ptr<db::Connection> thief = m_road->grantedStation();
        const QStringList signingIn = testsupport::ServerLog::thatSignIn(*thief, m_road->conn(), {QStringLiteral("N001")}, tokens);
        QVERIFY2(signingIn.isEmpty(), qPrintable(signingIn.join(u'\n')));
        QVERIFY(!server::nurseSignedInOn(*thief, QStringLiteral("N001")));
        QVERIFY(server::nurseSignedInOn(m_road->conn(), QStringLiteral("N001"))); // hers goes on where she changed it
    }
};

NURSERY_TEST(StatementTextRoad)
#include "StatementTextRoad.moc"
