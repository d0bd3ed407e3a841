/*
 * Checks the case-rate lookups against the demo database and the extra rows addRows adds: how a
 * package's amount splits into hospital and professional shares, package and description look-ups
 * and their capitals setting, code checks, the lookup round that reads each package row once, and
 * the sum of a grid's amounts. Each slot opens an OrderWard, and the lookups, called without a
 * connection, see the rows written through the ward's connection. Shares come back optional, and
 * shown turns them into text so a missing package can be matched as a data-table value.
 */
#include "discharge/caserate/CaseRateLookups.h"
#include "discharge/order/OrderFixture.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "server/Rows.h"
#include "support/TestRegistry.h"

using testsupport::OrderWard;

namespace {

// Beside the demo's rows: a package of Null amounts, one of 50 without share percentages on
// 10,000, codes whose packages are written in small letters, saved descriptions in small letters.
void addRows(db::Connection &c)
{
    // A default QVariant is written as Null.
    const QVariant none;
    server::insertRow(c, "MEDICARE.tbMedPackage",
                      {{"PackageID", "NOAMT"}, {"Package", "NO AMOUNT"}, {"Amount", none}, {"PF", none}, {"isAllowSecondCR", 0}});
    // HALF holds an Amount of 10,000 and a PF of 3,000 with no share percentages.
    server::insertRow(c, "MEDICARE.tbMedPackage",
                      {{"PackageID", "HALF"}, {"Package", "HALF"}, {"Amount", 10000}, {"PF", 3000}, {"CaseRatePercentage", 50}});
    // Package ids in small letters let the capitals check show that ids keep their case.
    server::insertRow(c, "MEDICARE.tbMed_MedicalCaseRates", {{"ICDCode", "Q99.9"}, {"PackageId", "low01"}, {"Status", "1"}});
    server::insertRow(c, "MEDICARE.tbMed_Procedures", {{"rvscode", "11111"}, {"PackageID", "rvs-low"}});
    // Saved descriptions for 126016 only, so another admission finds none.
    server::insertRow(c, "STATION.tbPxICDRVS",
                      {{"IDNUM", "126016"}, {"CASETYPE", "1"}, {"ICD", "P22.0"}, {"RVS", "54160"},
                       {"ICDDescription", "rds, mild"}, {"RVSDescription", "circumcision, plastibell"}});
}

QString shown(const std::optional<db::Money> &m)
{
    return m ? m->toString() : QStringLiteral("<none>");
}

} // namespace

class CaseRateLookupsTest : public QObject {
    Q_OBJECT
private slots:
    void shares_data()
    {
        QTest::addColumn<QString>("package");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("hospital");
        QTest::addColumn<QString>("professional");
        // Numbers 0 and 3 expect the same shares as 1, so any number other than 2 is taken as the
        // first.
        QTest::newRow("first of 50 / 70 / 30") << "RDS01" << 1 << "7000.00" << "3000.00";
        QTest::newRow("second of 50 / 70 / 30") << "RDS01" << 2 << "7000.00" << "3000.00";
        QTest::newRow("number 0 as the first") << "RDS01" << 0 << "7000.00" << "3000.00";
        QTest::newRow("number 3 as the first") << "RDS01" << 3 << "7000.00" << "3000.00";
        // without share percentages a second rate splits like a first, never twice the package
        QTest::newRow("second of 50 without percentages") << "HALF" << 2 << "7000.00" << "3000.00";
        QTest::newRow("second of the demo's sepsis package") << "SEP01" << 2 << "16800.00" << "7200.00";
        QTest::newRow("second without a case-rate percentage") << "NJ01" << 2 << "4200.00" << "1800.00";
        // Null amounts come back as 0.00, not as missing.
        QTest::newRow("Null amount and PF") << "NOAMT" << 1 << "0.00" << "0.00";
        // FD01 has no package row, so both shares are empty.
        QTest::newRow("package row missing") << "FD01" << 1 << "<none>" << "<none>";
    }
    void shares()
    {
        QFETCH(QString, package);
        QFETCH(int, number);
        QFETCH(QString, hospital);
        QFETCH(QString, professional);
        OrderWard ward;
        addRows(ward.conn());
        QCOMPARE(shown(GetCaseRateHospitalFee(package, number)), hospital);
        QCOMPARE(shown(GetCaseRateProfessionalFee(package, number)), professional);
    }

    void packagesAndChecks()
    {
        OrderWard ward;
        addRows(ward.conn());
        // a case rate whose package row is gone: its id, but no name
        QCOMPARE(GetICDCaseRatePackage(QStringLiteral("P92.5")), QStringLiteral("FD01"));
        QCOMPARE(GetCaseRatePackageName(QStringLiteral("FD01")), QString());
        QCOMPARE(GetICDCaseRatePackage(QStringLiteral("Z38.0")), QString());
        QCOMPARE(GetRVSPackageName(QStringLiteral("54160")), QStringLiteral("CIRCUMCISION"));
        QCOMPARE(GetRVSPackageName(QStringLiteral("36450")), QStringLiteral("EXCHANGE TRANSFUSION"));
        QCOMPARE(GetRVSPackageName(QStringLiteral("31500")), QString());
        // 99460 is a case rate but is not in the scale, so it has no description.
        QCOMPARE(GetRVSDescription(QStringLiteral("99460")), QString()); // a case rate, not in the scale
        QCOMPARE(GetRVSDescription(QStringLiteral("54160")), QStringLiteral("CIRCUMCISION")); // the case rate's
        QCOMPARE(GetRVSUnit(QStringLiteral("36450")), QStringLiteral("10"));
        QVERIFY(AllowsSecondCaseRate(QStringLiteral("RDS01")));
        QVERIFY(!AllowsSecondCaseRate(QStringLiteral("NJ01")));
        QVERIFY(!AllowsSecondCaseRate(QStringLiteral("FD01")));
        QVERIFY(IsPhilHealthComputed(QStringLiteral("126008")));
        QVERIFY(!IsPhilHealthComputed(QStringLiteral("126016")));
        // the catalogue whatever the case rate; a case rate only while active
        QVERIFY(IsValidICDCode(QStringLiteral("P07.3")));
        QVERIFY(IsValidICDCode(QStringLiteral("P22.1")));
        // P92.5 fails the check while P07.3 and P22.1 pass.
        QVERIFY(!IsValidICDCode(QStringLiteral("P92.5")));
        // A code holding quotes matches no catalogue entry.
        QVERIFY(!IsValidICDCode(QStringLiteral("X' OR '1'='1")));
    }

    // A load's round reads each row once, however often its rows ask; after it every look-up
    // reads afresh.
    void roundReadsEachRowOnce()
    {
        OrderWard ward;
        db::Connection &c = ward.conn();
        // A first read prepares the statement, so each later read costs one round trip.
        GetCaseRateHospitalFee(QStringLiteral("SEP01"), 1); // the statement prepared: one message a read from here
        {
            // While a round lives, each package row read is kept for its later look-ups.
            const CaseRateLookupRound round;
            const qint64 before = c.roundTrips();
            {
                // Leaving the nested round keeps the rows the inner look-up read.
                const CaseRateLookupRound inner; // nested: the rows stay for the outer round
                QCOMPARE(shown(GetCaseRateHospitalFee(QStringLiteral("RDS01"), 1)), QStringLiteral("7000.00"));
            }
            // RDS01 was read at the inner round, so both later look-ups reuse it.
            QCOMPARE(shown(GetCaseRateProfessionalFee(QStringLiteral("RDS01"), 2)), QStringLiteral("3000.00"));
            QCOMPARE(shown(GetCaseRateHospitalFee(QStringLiteral("RDS01"), 1)), QStringLiteral("7000.00"));
            // Three look-ups on RDS01 cost one trip.
            QCOMPARE(c.roundTrips() - before, 1);
            // NJ01 is a new package, so it costs a second trip.
            QCOMPARE(shown(GetCaseRateHospitalFee(QStringLiteral("NJ01"), 1)), QStringLiteral("4200.00"));
            QCOMPARE(c.roundTrips() - before, 2);
        }
        // Outside a round the new Amount is seen at once: 12,000 less the 3,000 PF gives 9,000.
        c.Execute(QStringLiteral("UPDATE MEDICARE.tbMedPackage SET Amount = 12000 WHERE PackageID = 'RDS01'"));
        const qint64 before = c.roundTrips();
        QCOMPARE(shown(GetCaseRateHospitalFee(QStringLiteral("RDS01"), 1)), QStringLiteral("9000.00"));
        QCOMPARE(shown(GetCaseRateHospitalFee(QStringLiteral("RDS01"), 1)), QStringLiteral("9000.00"));
        // Two look-ups, two trips: nothing is kept without a round.
        QCOMPARE(c.roundTrips() - before, 2);
    }

    void capitals_data()
    {
        // "0" leaves upper-casing on and "1" keeps the stored case.
        QTest::addColumn<QString>("disable");
        QTest::newRow("upper-cased") << "0";
        QTest::newRow("as stored") << "1";
    }
    void capitals()
    {
        QFETCH(QString, disable);
        OrderWard ward;
        addRows(ward.conn());
        ward.setParameter(QStringLiteral("DisableAutoUCaseHBPS"), disable);
        const bool upper = disable == u"0";
        // Gives the stored text as it is, or in capitals, to match the setting.
        const auto expect = [upper](const char *stored) {
            return upper ? QString::fromLatin1(stored).toUpper() : QString::fromLatin1(stored);
        };
        QCOMPARE(GetICDCaseRateDescription(QStringLiteral("P22.0")), expect("Respiratory distress syndrome of newborn"));
        QCOMPARE(GetICDDescription(QStringLiteral("P59.9")), expect("Neonatal jaundice, unspecified"));
        QCOMPARE(GetCaseRatePackageName(QStringLiteral("RDS01")), expect("Respiratory distress syndrome"));
        QCOMPARE(GetRVSDescription(QStringLiteral("31500")), expect("Intubation, endotracheal, emergency procedure"));
        // a procedure case rate without a description of its own: the scale's
        QCOMPARE(GetRVSDescription(QStringLiteral("36450")), QStringLiteral("EXCHANGE TRANSFUSION, BLOOD; NEWBORN"));
        QCOMPARE(GetSavedICDDescription(QStringLiteral("P22.0"), QStringLiteral("126016")), expect("rds, mild"));
        QCOMPARE(GetSavedRVSDescription(QStringLiteral("54160"), QStringLiteral("126016")), expect("circumcision, plastibell"));
        // 126010 has no saved row, so the description is empty.
        QCOMPARE(GetSavedICDDescription(QStringLiteral("P22.0"), QStringLiteral("126010")), QString());
        // ids and units never change case
        QCOMPARE(GetICDCaseRatePackage(QStringLiteral("Q99.9")), QStringLiteral("low01"));
        QCOMPARE(GetRVSCaseRatePackage(QStringLiteral("11111")), QStringLiteral("rvs-low"));
    }

    void sumGridAmounts_data()
    {
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<int>("total");
        // 1,500 + 0 + 0 + 2,000.5 = 3,500.5, rounded to even gives 3,500; blanks and words count
        // as 0.
        QTest::newRow("separators, blanks and words") << QStringList{"1,500", "", "abc", "2,000.5"} << 3500;
        QTest::newRow("no amount") << QStringList{""} << 0;
        // added exactly and rounded once: rounding each half away would give 0
        QTest::newRow("two halves") << QStringList{"0.50", "0.50"} << 1;
        // 1.25 + 1.25 = 2.50 rounds to the even 2.
        QTest::newRow("half to even at the end") << QStringList{"1.25", "1.25"} << 2;
    }
    void sumGridAmounts()
    {
        QFETCH(QStringList, amounts);
        QFETCH(int, total);
        ui::FlexGrid g;
        // The fee layout is applied so "Amount" names the column SumGridAmounts reads.
        const ui::ColumnTable &columns = doctorFeeColumns();
        columns.apply(g);
        // One row per amount, plus the heading row.
        g.setRows(int(amounts.size()) + 1);
        for (int i = 0; i < amounts.size(); ++i)
            columns.setText(g, i + 1, "Amount", amounts[i]);
        QCOMPARE(SumGridAmounts(g), total);
    }
};

NURSERY_TEST(CaseRateLookupsTest)
#include "CaseRateLookupsTest.moc"
