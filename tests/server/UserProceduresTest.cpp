#include "server/demo/DemoHospital.h"
#include "server/Hospital.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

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
        db::Recordset rs = m_db->conn().Call(QStringLiteral("Station..sp_Check_User_Department_Access"), {code, scrambled, department});
        QCOMPARE(!rs.IsEOF(), accepted);
        if (accepted) {
            QCOMPARE(rs["Lastname"].text(), QStringLiteral("SANTOS"));
            QCOMPARE(rs["FirstName"].text(), QStringLiteral("MARIA"));
            QCOMPARE(rs["MiddleName"].text(), QStringLiteral("CRUZ"));
        }
    }
};

NURSERY_TEST(UserProceduresTest)
#include "UserProceduresTest.moc"
