/*
 * Checks the schema setup and the password hashing. A fresh database sits at the latest version
 * and ensureSchema leaves its data alone, while a database marked newer is refused. The demo
 * hospital seed must give a usable ward and a working log-in, and password hashes must be salted.
 * Writes that need the owner go through executeAsOwner or asOwner.
 */
#include "platform/db/DbError.h"
#include "server/demo/DemoHospital.h"
#include "server/hospital/Hospital.h"
#include "server/access/Passwords.h"
#include "server/schema/Schema.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QTest>

using testsupport::TestDatabase;

class SchemaTest : public QObject {
    Q_OBJECT
private slots:
    void freshDatabaseIsAtLatestVersionAndReopensWithoutChange()
    {
        TestDatabase t;
        QCOMPARE(server::schemaVersion(t.conn()), server::latestSchemaVersion());
        // A setup row added after creation must survive reopening; the count of one also shows the
        // fresh schema seeded no setup rows and ensureSchema added none.
        t.conn().Execute(QStringLiteral("INSERT INTO STATION.tbNurseSetup (Field, value, status) VALUES (?, ?, ?)"),
                         {QStringLiteral("HideServerIP"), QStringLiteral("1"), QStringLiteral("1")});
        QCOMPARE(server::ensureSchema(t.conn()), server::latestSchemaVersion());
        QCOMPARE(t.conn().Query(QStringLiteral("SELECT COUNT(*) AS n FROM STATION.tbNurseSetup"))["n"].toInt32(), 1);
    }

    void newerDatabaseIsRefused()
    {
        TestDatabase t;
        // Setting the stored version one past the latest this build knows makes ensureSchema
        // throw.
        TestDatabase::executeAsOwner(t.conn(), QStringLiteral("UPDATE STATION.tbSchemaVersion SET Version = %1").arg(server::latestSchemaVersion() + 1));
        QVERIFY_THROWS_EXCEPTION(db::DbError, server::ensureSchema(t.conn()));
    }

    void demoHospitalIsUsable()
    {
        TestDatabase t;
        auto &c = t.conn();
        // The seed runs as owner with a fixed current time passed in.
        testsupport::TestDatabase::asOwner(c, [](db::Connection &owner) { server::seedDemoHospital(owner, QDateTime(QDate(2026, 12, 12), QTime(9, 0))); });
        db::Recordset info = c.Query(QStringLiteral("SELECT ClientName, Company, Address1 FROM PATIENT_DATA.tbHospitalInfo"));
        QCOMPARE(info.RecordCount(), 1);
        QVERIFY(!info["Company"].text().isEmpty() && !info["Address1"].text().isEmpty());

        // A current NIC patient is one in a NIC room with no discharge date; the left join keeps
        // patients who have no tbPatient2 row.
        db::Recordset ward = c.Query(QStringLiteral(
            "SELECT P.IDNum, R.RoomClassID, P.BillingDate, P2.OkeyNICU FROM PATIENT_DATA.tbPatient P "
            "JOIN BUILD_FILE.tbCoRoom R ON R.RoomID = P.RoomID "
            "LEFT JOIN PATIENT_DATA.tbPatient2 P2 ON P2.IDNum = P.IDNum "
            "WHERE R.StationID = ? AND P.DcrDate IS NULL"), {QStringLiteral("NIC")});
        // The ward must hold 15 to 20 current patients, and the count is printed on failure.
        QVERIFY2(ward.RecordCount() >= 15 && ward.RecordCount() <= 20, qPrintable(QString::number(ward.RecordCount())));
        QSet<QString> classes;
        int billed = 0, cash = 0;
        for (; !ward.IsEOF(); ward.MoveNext()) {
            classes.insert(ward["RoomClassID"].text());
            billed += ward["BillingDate"].isNull() ? 0 : 1;
            // A zero OkeyNICU is counted as cash.
            cash += ward["OkeyNICU"].toInt32() == 0 ? 1 : 0;
        }
        QVERIFY(classes.size() >= 3);
        // The seed must mix room classes, with at least three, and include both billed and cash
        // patients.
        QVERIFY(billed > 0 && cash > 0);
        // At least one outpatient number must end in B.
        QVERIFY(c.Query(QStringLiteral("SELECT COUNT(*) AS n FROM PATIENT_DATA.tbOutPatient WHERE IDNum LIKE ?"),
                        {QStringLiteral("%B")})["n"].toInt32() >= 1);

        // the documented demo log-in: N001 holds every right, and only a hash is stored
        db::Recordset n = c.Query(QStringLiteral("SELECT U.PasswordHash, R.EmployeeRights FROM STATION.tbNurseUsers U "
                                                 "JOIN STATION.tbNurseUserRights R ON R.EmployeeID = U.EmployeeID WHERE U.EmployeeID = ?"),
                                  {QStringLiteral("N001")});
        const QString hash = n["PasswordHash"].text();
        // The stored hash must not contain the demo password itself, must verify it, and must
        // reject a password that differs in its last character.
        QVERIFY(!hash.contains(QLatin1String("5B9855FD3D")));
        QVERIFY(server::verifyPassword(hash, QStringLiteral("5B9855FD3D")));
        QVERIFY(!server::verifyPassword(hash, QStringLiteral("5B9855FD3E")));
        // The rights line is split on '|' so that each required code is looked up as a whole item,
        // not as a substring.
        const QStringList rights = n["EmployeeRights"].text().split(u'|');
        for (const char *r : {"1", "3", "4", "22", "28", "29", "38"})
            QVERIFY2(rights.contains(QLatin1String(r)), r);
    }

    void passwordHashesAreSaltedAndMalformedHashesFail()
    {
        const QString a = server::hashPassword(QStringLiteral("5B9855FD3D"));
        const QString b = server::hashPassword(QStringLiteral("5B9855FD3D"));
        // Two hashes of one password differ, which shows each carries its own salt, yet each still
        // verifies.
        QVERIFY(a != b);
        QVERIFY(server::verifyPassword(b, QStringLiteral("5B9855FD3D")));
        // An empty hash, text that is no hash and the decoy hash all fail to verify.
        QVERIFY(!server::verifyPassword(QString(), QStringLiteral("")));
        QVERIFY(!server::verifyPassword(QStringLiteral("not a hash"), QStringLiteral("5B")));
        QVERIFY(!server::verifyPassword(server::decoyPasswordHash(), QStringLiteral("5B")));
    }
};

NURSERY_TEST(SchemaTest)
#include "SchemaTest.moc"
