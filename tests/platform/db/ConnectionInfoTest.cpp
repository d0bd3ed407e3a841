#include "platform/db/ConnectionInfo.h"
#include "platform/db/DbError.h"
#include "support/TestRegistry.h"

#include <QTest>

class ConnectionInfoTest : public QObject {
    Q_OBJECT
private slots:
    void maskedHidesOnlyThePassword_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("shown");
        QTest::newRow("with password") << "postgresql://nurse:S3cret@db.local:5432/hospital"
                                       << "postgresql://nurse:****@db.local:5432/hospital";
        QTest::newRow("without password") << "postgresql://nurse@db.local/hospital" << "postgresql://nurse@db.local/hospital";
        QTest::newRow("without user") << "postgresql://db.local:5432/hospital" << "postgresql://db.local:5432/hospital";
        QTest::newRow("empty password") << "postgresql://nurse:@db.local/hospital" << "postgresql://nurse:@db.local/hospital";
        QTest::newRow("no host: does not parse") << "postgresql://nurse:S3cret@:5432/hospital"
                                                 << "postgresql://nurse:****@:5432/hospital";
        QTest::newRow("unknown scheme") << "mysql://root:toor@host/db" << "mysql://root:****@host/db";
        QTest::newRow("encoded @ in password") << "postgres://nurse:p%40ss@host/db" << "postgres://nurse:****@host/db";
        QTest::newRow("raw @ in password") << "postgresql://nurse:p@ss:w@host/db" << "postgresql://nurse:****@host/db";
        QTest::newRow("password option") << "postgresql://host/db?user=nurse&password=S3cret&sslmode=require"
                                         << "postgresql://host/db?user=nurse&password=****&sslmode=require";
        QTest::newRow("sqlite path") << "sqlite:/data/nurse:S3cret@ward" << "sqlite:/data/nurse:S3cret@ward";
        QTest::newRow("sqlite, any case") << "SQLite:C:/a:b@c" << "SQLite:C:/a:b@c";
        QTest::newRow("empty") << "" << "";
    }
    void maskedHidesOnlyThePassword()
    {
        QFETCH(QString, address);
        QFETCH(QString, shown);
        QCOMPARE(db::ConnectionInfo::masked(address), shown);
    }

    void unreadableAddressNeverShowsPassword_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("no host") << "postgresql://nurse:S3cret@:5432/hospital";
        QTest::newRow("unknown scheme") << "mysql://nurse:S3cret@host/db";
    }
    void unreadableAddressNeverShowsPassword()
    {
        QFETCH(QString, address);
        try {
            db::ConnectionInfo::parse(address);
            QFAIL("parsed");
        } catch (const db::DbError &e) {
            QCOMPARE(e.number(), int(db::DbError::Connect));
            QVERIFY2(!e.description().contains(QLatin1String("S3cret")), qPrintable(e.description()));
            QVERIFY2(e.description().contains(QLatin1String("nurse:****@")), qPrintable(e.description()));
        }
    }

    void toStringMaskedKeepsTheRest()
    {
        const auto info = db::ConnectionInfo::parse(QStringLiteral("postgresql://nurse:p%40ss@db.local:5433/ward"));
        QCOMPARE(info.password, QStringLiteral("p@ss"));
        QCOMPARE(info.toString(true), QStringLiteral("postgresql://nurse:****@db.local:5433/ward"));
        QCOMPARE(db::ConnectionInfo::parse(info.toString()).password, QStringLiteral("p@ss")); // unmasked reopens
        const auto open = db::ConnectionInfo::parse(QStringLiteral("postgresql://nurse@db.local/ward"));
        QCOMPARE(open.toString(true), open.toString());
        const auto file = db::ConnectionInfo::parse(QStringLiteral("sqlite:/tmp/ward"));
        QCOMPARE(file.toString(true), QStringLiteral("sqlite:/tmp/ward"));
    }

    // The log-in and the driver's options may come after '?', their names in any case; the
    // password is taken, and the rewritten address carries it before the '@', never after it
    // (nor in the masked one at all).
    void optionsAfterTheAddressAreTaken_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("small letters") << "postgresql://db.local/ward?user=nurse&password=S3%26cret&sslmode=require";
        QTest::newRow("capitals") << "postgresql://db.local/ward?User=nurse&Password=S3%26cret&sslmode=require";
        QTest::newRow("all capitals") << "postgresql://db.local/ward?USER=nurse&PASSWORD=S3%26cret&sslmode=require";
    }
    void optionsAfterTheAddressAreTaken()
    {
        QFETCH(QString, address);
        const auto info = db::ConnectionInfo::parse(address);
        QVERIFY2(!info.toString(true).contains(QLatin1String("S3")), qPrintable(info.toString(true)));
        QCOMPARE(info.user, QStringLiteral("nurse"));
        QCOMPARE(info.password, QStringLiteral("S3&cret"));
        QCOMPARE(info.options, QStringList{QStringLiteral("sslmode=require")});
        const QString rewritten = info.toString();
        QVERIFY2(!rewritten.section(u'@', -1).contains(QLatin1String("S3")), qPrintable(rewritten));
        const auto again = db::ConnectionInfo::parse(rewritten);
        QCOMPARE(again.password, info.password);
        QCOMPARE(again.options, info.options);
    }
};

NURSERY_TEST(ConnectionInfoTest)
#include "ConnectionInfoTest.moc"
