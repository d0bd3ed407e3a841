/*
 * Checks LoadHospitalSettings. It reads key/value rows of STATION.tbNurseSetup into the
 * gParameters() table, and columns of tbHospitalInfo and tbNursing_Settings into globals. The
 * tests pin down the defaults when no rows exist and which rows count: exact key, status "1", and
 * the text "1" for flags. They also cover how numbers round or fall back to the default per key,
 * the diagnostic log that reports each bad value once, duplicate rows and reloads, and that a
 * failed load keeps what the previous one set. setup inserts one nurse-setup row.
 */
#include "foundation/Globals.h"
#include "foundation/settings/HospitalSettings.h"
#include "foundation/settings/Parameters.h"
#include "server/Rows.h"
#include "support/SharedDatabase.h"
#include "support/TestRegistry.h"

#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using testsupport::SharedDatabase;

namespace {
// status defaults to "1"; a row with any other status is ignored.
void setup(db::Connection &c, const QString &key, const QVariant &value, const QString &status = QStringLiteral("1"))
{
    server::insertRow(c, "STATION.tbNurseSetup", {{"Field", key}, {"value", value}, {"status", status}});
}
} // namespace

class SettingsTest : public QObject {
    Q_OBJECT
private slots:
    void defaultsWithoutRows()
    {
        SharedDatabase t;
        // With empty tables the load still succeeds, and every value comes from the definitions
        // table.
        QVERIFY(LoadHospitalSettings(t.conn()));
        const clsParameters &p = gParameters();
        QVERIFY(p.ReqNewBornLength() && p.ReqNewBornWeight() && p.ReqAbdCircum() && p.ReqChestCircum()
                && p.ReqHeadCircum() && p.ClinicalAssessmentRateByAccomodation());
        QCOMPARE(p.ClinicalAssessmentRate(), QStringLiteral("A"));
        QCOMPARE(p.PortableAmount(), 100);
        QCOMPARE(p.MaxRespiratoryRate(), qint16(200));
        QCOMPARE(p.SystolicMax(), qint16(300));
        QCOMPARE(p.DiastolicMin(), qint16(0));
        QVERIFY(!p.ShowCF4() && !p.HideServerIP() && p.LiveServer().isEmpty());
        // every key of the table is distinct, and the six off-at-0 keys are the only True defaults
        QSet<QString> keys;
        int trueDefaults = 0;
        // Both counts change if an entry is added, removed or repeated, so the definitions table
        // cannot drift without this test noticing.
        for (const auto &d : clsParameters::definitions()) {
            keys.insert(QLatin1String(d.key));
            trueDefaults += d.defaultValue.typeId() == QMetaType::Bool && d.defaultValue.toBool();
        }
        QCOMPARE(keys.size(), 71);
        QCOMPARE(trueDefaults, 6);
    }

    void rowRules_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariant>("expected");
        // A key must match exactly, case and trailing space included, and a flag turns on only for
        // the text "1". A row whose status is not "1" is ignored.
        QTest::newRow("on at 1") << "NICUShowCF4" << QVariant("1") << "1" << "ShowCF4" << QVariant(true);
        QTest::newRow("small letters key") << "nicushowcf4" << QVariant("1") << "1" << "ShowCF4" << QVariant(false);
        QTest::newRow("key with blank") << "NICUShowCF4 " << QVariant("1") << "1" << "ShowCF4" << QVariant(false);
        QTest::newRow("True is not 1") << "NICUShowCF4" << QVariant("True") << "1" << "ShowCF4" << QVariant(false);
        QTest::newRow("1 with blank") << "NICUShowCF4" << QVariant("1 ") << "1" << "ShowCF4" << QVariant(false);
        QTest::newRow("status not 1") << "NICUShowCF4" << QVariant("1") << "0" << "ShowCF4" << QVariant(false);
        // The off-at-0 keys default to True, and only the text "0" turns one off.
        QTest::newRow("off at 0 stays on 1") << "NICUReqHeadCircum" << QVariant("1") << "1" << "ReqHeadCircum" << QVariant(true);
        QTest::newRow("off at 0") << "NICUReqHeadCircum" << QVariant("0") << "1" << "ReqHeadCircum" << QVariant(false);
        // Text settings keep their default when the value is empty or Null, and otherwise are
        // taken untrimmed.
        QTest::newRow("text empty keeps A") << "NICUClinicalAssessmentRate" << QVariant("") << "1" << "ClinicalAssessmentRate" << QVariant("A");
        QTest::newRow("text untrimmed") << "NICUClinicalAssessmentRate" << QVariant(" B") << "1" << "ClinicalAssessmentRate" << QVariant(" B");
        QTest::newRow("Null value") << "NICUClinicalAssessmentRate" << QVariant() << "1" << "ClinicalAssessmentRate" << QVariant("A");
        // Numbers round half to even (151.5 gives 152, 150.5 gives 150). An int16 value out of
        // range, such as 40000, keeps the default 300, while int32 accepts negatives.
        QTest::newRow("int16") << "SystolicMax" << QVariant("250") << "1" << "SystolicMax" << QVariant(250);
        QTest::newRow("int16 half even") << "SystolicMax" << QVariant("151.5") << "1" << "SystolicMax" << QVariant(152);
        QTest::newRow("int16 overflow keeps default") << "SystolicMax" << QVariant("40000") << "1" << "SystolicMax" << QVariant(300);
        QTest::newRow("int32 fraction") << "RadioPortableAmount" << QVariant("150.5") << "1" << "PortableAmount" << QVariant(150);
        QTest::newRow("int32 negative") << "RadioPortableAmount" << QVariant("-5") << "1" << "PortableAmount" << QVariant(-5);
    }
    void rowRules()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        QFETCH(QString, status);
        QFETCH(QString, property);
        QFETCH(QVariant, expected);
        SharedDatabase t;
        setup(t.conn(), key, value, status);
        QVERIFY(LoadHospitalSettings(t.conn()));
        // Finds the Id whose definition names the property, since values are fetched by Id, not by
        // name.
        int id = -1;
        for (int i = 0; i < clsParameters::Count; ++i)
            if (property == QLatin1String(clsParameters::definitions()[size_t(i)].property)) id = i;
        QVERIFY(id >= 0);
        QCOMPARE(gParameters().value(clsParameters::Id(id)).toString(), expected.toString());
    }

    // A value that fails to convert, whether text or out of range, leaves only its own key at the
    // default; the valid rows around it still load.
    void badNumberCostsOnlyItsOwnKey()
    {
        SharedDatabase t;
        setup(t.conn(), QStringLiteral("SystolicMax"), QStringLiteral("abc"));
        setup(t.conn(), QStringLiteral("DisableRoomTransferNotice"), QStringLiteral("1"));
        setup(t.conn(), QStringLiteral("MaxRespiratoryRate"), QStringLiteral("70000"));
        setup(t.conn(), QStringLiteral("NoPNFByPass"), QStringLiteral("1"));
        QVERIFY(LoadHospitalSettings(t.conn()));
        QCOMPARE(gParameters().SystolicMax(), qint16(300));
        QCOMPARE(gParameters().MaxRespiratoryRate(), qint16(200));
        QVERIFY(gParameters().DisableRoomTransferNotice());
        QVERIFY(gParameters().NoPNFByPass());
    }

    void badNumberIsLoggedOncePerRun()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("diagnostic.log"));
        // The loader writes its diagnostics to the path in NURSERY_DIAGNOSTIC_LOG; the scope guard
        // unsets it even when a check fails.
        qputenv("NURSERY_DIAGNOSTIC_LOG", path.toUtf8());
        const auto restore = qScopeGuard([] { qunsetenv("NURSERY_DIAGNOSTIC_LOG"); });
        // A missing log file reads as no lines.
        auto lines = [&path] {
            QFile f(path);
            return f.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts)
                                                                : QStringList();
        };
        SharedDatabase t;
        setup(t.conn(), QStringLiteral("DiastolicMin"), QStringLiteral("12x"));
        // 99999999999 is too large for int32, so it is logged and falls back just as the
        // unparsable "12x" does.
        setup(t.conn(), QStringLiteral("RadioPortableAmount"), QStringLiteral("99999999999"));
        setup(t.conn(), QStringLiteral("MaxRespiratoryRate"), QStringLiteral("180")); // converts: no line
        QVERIFY(LoadHospitalSettings(t.conn()));
        QStringList log = lines();
        QCOMPARE(log.size(), 2);
        // Each line names the key, the quoted value and the default used.
        QVERIFY2(log.filter(QStringLiteral("DiastolicMin = \"12x\"")).size() == 1 && log.filter(QStringLiteral("default 0 ")).size() == 1,
                 qPrintable(log.join(u'\n')));
        QVERIFY2(log.filter(QStringLiteral("RadioPortableAmount = \"99999999999\"")).size() == 1
                     && log.filter(QStringLiteral("default 100 ")).size() == 1,
                 qPrintable(log.join(u'\n')));
        QCOMPARE(gParameters().DiastolicMin(), qint16(0));
        QCOMPARE(gParameters().PortableAmount(), 100);

        QVERIFY(LoadHospitalSettings(t.conn())); // the same bad value again: already told
        QCOMPARE(lines().size(), 2);
        t.conn().Execute(QStringLiteral("UPDATE STATION.tbNurseSetup SET value = 'abc' WHERE Field = 'DiastolicMin'"));
        QVERIFY(LoadHospitalSettings(t.conn())); // a new bad value is news
        log = lines();
        QCOMPARE(log.size(), 3);
        // The new line names the new value, so a repeated report is suppressed per value, not per
        // key.
        QVERIFY(log.last().contains(QLatin1String("DiastolicMin = \"abc\"")));
    }

    // Rows 0, 1 and 0 leave the flag on, so a later "0" does not switch off what an earlier "1"
    // set.
    void duplicateRowsAndReload()
    {
        SharedDatabase t;
        setup(t.conn(), QStringLiteral("HideServerIP"), QStringLiteral("0"));
        setup(t.conn(), QStringLiteral("HideServerIP"), QStringLiteral("1"));
        setup(t.conn(), QStringLiteral("HideServerIP"), QStringLiteral("0"));
        QVERIFY(LoadHospitalSettings(t.conn()));
        QVERIFY(gParameters().HideServerIP());
        t.conn().Execute(QStringLiteral("DELETE FROM STATION.tbNurseSetup"));
        QVERIFY(LoadHospitalSettings(t.conn()));
        QVERIFY(!gParameters().HideServerIP()); // a deleted row returns its setting to the default
    }

    // The global behaves as if either source can turn it on. The tbNursing_Settings column at 0
    // leaves it off, a NoChargesAfterDOrder row of "1" turns it on, and a "0" row does not clear
    // it once the column is 1.
    void noChargesAfterDOrderTurnsOnRequestGate()
    {
        SharedDatabase t;
        server::insertRow(t.conn(), "STATION.tbNursing_Settings", {{"NoRequestingAfterFinalNotice", 0}});
        QVERIFY(LoadHospitalSettings(t.conn()));
        QVERIFY(!gNoRequestingAfterFinalNotice);
        setup(t.conn(), QStringLiteral("NoChargesAfterDOrder"), QStringLiteral("1"));
        QVERIFY(LoadHospitalSettings(t.conn()));
        QVERIFY(gNoRequestingAfterFinalNotice);
        t.conn().Execute(QStringLiteral("UPDATE STATION.tbNurseSetup SET value = '0'"));
        t.conn().Execute(QStringLiteral("UPDATE STATION.tbNursing_Settings SET NoRequestingAfterFinalNotice = 1"));
        QVERIFY(LoadHospitalSettings(t.conn()));
        QVERIFY(gNoRequestingAfterFinalNotice); // "0" does not clear what the column set
    }

    void hospitalInfoColumns()
    {
        SharedDatabase t;
        auto &c = t.conn();
        // Money converts to centavos (30.0 gives 3000) and the time string to a QTime. A
        // fractional int16 rounds half to even (1.5 gives 2), and 70000 does not fit
        // AssessmentMaxItems, so it stays at 0.
        server::insertRow(c, "PATIENT_DATA.tbHospitalInfo",
                          {{"Company", "FIRST"}, {"ClientName", "LUF"}, {"IsShowAmount", 1}, {"CashStatRate", 30.0},
                           {"CutoffClearanceTime", "17:30:00"}, {"PSIOxygenComputationType", 1.5}});
        server::insertRow(c, "PATIENT_DATA.tbHospitalInfo", {{"Company", "SECOND"}, {"ClientName", "KY"}});
        server::insertRow(c, "STATION.tbNursing_Settings", {{"AssessmentMaxItems", 70000}, {"isAllowNewBornEntry", 1}});
        QVERIFY(LoadHospitalSettings(c));
        QCOMPARE(gCompany, QStringLiteral("FIRST")); // only the first row counts
        QCOMPARE(gClientName, QStringLiteral("LUF"));
        QVERIFY(gIsShowAmount);
        QCOMPARE(gCashStatRate, db::Money::fromCentavos(3000));
        QCOMPARE(gCutoffClearanceTime.time(), QTime(17, 30));
        QCOMPARE(gPSIOxygenComputationType, qint16(2)); // half to even
        QCOMPARE(gAssessmentMaxItems, qint16(0));       // out of range: stays reset
        QVERIFY(gIsAllowNewBornEntry);

        // Nulls in a later load: reset flags fall to False, the others keep their value
        c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET ClientName = NULL, IsShowAmount = NULL, CashStatRate = NULL"));
        QVERIFY(LoadHospitalSettings(c));
        QCOMPARE(gClientName, QStringLiteral("LUF"));
        QVERIFY(!gIsShowAmount);
        QCOMPARE(gCashStatRate, db::Money::fromCentavos(3000));
    }

    void failedQueryKeepsWhatWasLoaded()
    {
        SharedDatabase t;
        auto &c = t.conn();
        server::insertRow(c, "PATIENT_DATA.tbHospitalInfo", {{"ClientName", "QAV"}, {"IsAllowEntryOfReasonForCancellation", 1}});
        setup(c, QStringLiteral("DisableRoomTransferNotice"), QStringLiteral("1"));
        QVERIFY(LoadHospitalSettings(c));
        // Dropping a table needs owner rights, hence executeAsOwner. The next load then fails and
        // fills in the error text.
        testsupport::TestDatabase::executeAsOwner(c, QStringLiteral("DROP TABLE STATION.tbNursing_Settings"));
        QString error;
        QVERIFY(!LoadHospitalSettings(c, &error));
        QVERIFY(!error.isEmpty());
        // Values from each of the three sources still hold what the first load set.
        QVERIFY(gIsAllowEntryOfReasonForCancellation);
        QVERIFY(gParameters().DisableRoomTransferNotice());
        QCOMPARE(gClientName, QStringLiteral("QAV"));
    }
};

NURSERY_TEST(SettingsTest)
#include "SettingsTest.moc"
