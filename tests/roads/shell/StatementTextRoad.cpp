#include "components/CurrentUser.h"
#include "foundation/state/Components.h"
#include "foundation/users/UserRightsData.h"
#include "platform/db/Connection.h"
#include "roads/RoadTest.h"
#include "roads/shell/ChargeOnChart.h"
#include "shell/mdiOrMenu.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QScopeGuard>

namespace {

const QString kBaby = QStringLiteral("126001");

} // namespace

// What the program's PostgreSQL session tells the server, as another session sees it: no
// value of a sign-in, a rights save or a charge save is in any statement text.
class StatementTextRoad : public roads::RoadTest {
    Q_OBJECT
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
        SaveUserRights(QStringLiteral("N002"), line, line + QStringLiteral("|5"), gCurrentUser->EmployeeCode, gCurrentUser->Credential());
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
};

NURSERY_TEST(StatementTextRoad)
#include "StatementTextRoad.moc"
