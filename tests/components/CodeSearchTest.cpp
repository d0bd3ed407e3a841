#include "components/search/CodeSearch.h"
#include "platform/ui/FlexGrid.h"
#include "server/Rows.h"
#include "support/Fixtures.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

using server::insertRow;

namespace {

// Answers the pick window when it shows: picks `row` (1-based), or cancels for 0.
void pickRow(int row, QStringList *shown = nullptr)
{
    QTimer::singleShot(0, [row, shown] {
        auto *w = qobject_cast<components::frmCodeSearch *>(QApplication::activeModalWidget());
        if (!w) {
            QFAIL("no pick window");
            return;
        }
        if (shown)
            for (int r = 1; r < w->grdList->Rows(); ++r)
                *shown << w->grdList->TextMatrix(r, 1) + u' ' + w->grdList->TextMatrix(r, 2);
        if (row == 0) {
            w->cmdCancel->click();
        } else {
            w->grdList->setRow(row);
            emit w->grdList->DblClick();
        }
    });
}

} // namespace

class CodeSearchTest : public QObject {
    Q_OBJECT
private slots:
    void doctorsByCodeOrName()
    {
        testsupport::TestDatabase t;
        fixtures::addDoctor(t.conn(), QStringLiteral("D001"), QStringLiteral("MACARAEG"), QStringLiteral("LORNA"), QStringLiteral("SY"));
        fixtures::addDoctor(t.conn(), QStringLiteral("D002"), QStringLiteral("MANALO"), QStringLiteral("JOSE"));
        fixtures::addDoctor(t.conn(), QStringLiteral("D003"), QStringLiteral("BELTRAN"), QStringLiteral("RICARDO"), QStringLiteral("UY"));
        components::clsCodeSearch cs;
        cs.InitConnection(t.conn(), QString());
        const components::DoctorEntry &record = cs.DoctorRecord; // filled in place

        QVERIFY(cs.SearchListing(QStringLiteral(" d003 "), 1)); // an exact code answers at once
        QCOMPARE(record.ResultCode, QStringLiteral("D003"));
        QCOMPARE(record.MiddleName, QStringLiteral("UY"));

        QVERIFY(cs.SearchListing(QStringLiteral("beltran"), 1)); // one name: no window either
        QStringList shown;
        pickRow(2, &shown);
        QVERIFY(cs.SearchListing(QStringLiteral("MA"), 1));
        QCOMPARE(shown, QStringList({"D001 MACARAEG, LORNA SY", "D002 MANALO, JOSE"}));
        QCOMPARE(record.ResultCode, QStringLiteral("D002"));
        QCOMPARE(record.Lastname, QStringLiteral("MANALO"));
        QCOMPARE(record.FirstName, QStringLiteral("JOSE"));

        pickRow(0);
        QVERIFY(!cs.SearchListing(QStringLiteral("MA"), 1));
        QVERIFY(!cs.SearchListing(QStringLiteral("X' OR '1'='1"), 1));
        QCOMPARE(record.ResultCode, QStringLiteral("D002")); // unchanged by a search that found nothing
    }

    void companiesAndOtherRevenueOfTheSection()
    {
        testsupport::TestDatabase t;
        fixtures::addCompany(t.conn(), QStringLiteral("C001"), QStringLiteral("MEDICARD PHILIPPINES"));
        fixtures::addCompany(t.conn(), QStringLiteral("C002"), QStringLiteral("PHILAM LIFE HMO"));
        insertRow(t.conn(), "BUILD_FILE.tbCoOtherRevenue",
                  {{"OtherRevenueID", "OR1"}, {"OtherSectionID", "OR"}, {"OtherRevenue", "HEARING SCREENING"}, {"RateA", 850.0},
                   {"RateH", 1234.56}});
        insertRow(t.conn(), "BUILD_FILE.tbCoOtherRevenue",
                  {{"OtherRevenueID", "NR1"}, {"OtherSectionID", "NR"}, {"OtherRevenue", "HEARING AID FITTING"}, {"RateA", 99.0}});
        components::clsCodeSearch cs;
        cs.InitConnection(t.conn(), QString());

        QVERIFY(cs.SearchListing(QStringLiteral("PHILAM"), 3));
        QCOMPARE(cs.CompanyRecord.AccountNumber, QStringLiteral("C002"));
        QCOMPARE(cs.CompanyRecord.CompanyName, QStringLiteral("PHILAM LIFE HMO"));

        cs.OtherSectionID = QStringLiteral("OR");
        QVERIFY(cs.SearchListing(QStringLiteral("HEARING"), 21)); // the other section's item is not offered
        QCOMPARE(cs.OtherRevenueRecord.ResultCode, QStringLiteral("OR1"));
        QCOMPARE(cs.OtherRevenueRecord.RateH.centavos(), 123456);
        QVERIFY(!cs.SearchListing(QStringLiteral("NR1"), 21));
        QVERIFY(!cs.SearchListing(QStringLiteral("HEARING"), 99)); // a listing it does not hold
    }

    // Each exam listing fills its own record from its department's master: the code, the
    // department's name field and the prices; the other departments' exams are other
    // revenue of their own section.
    void examListings()
    {
        testsupport::TestDatabase t;
        db::Connection &c = t.conn();
        insertRow(c, "BUILD_FILE.tbCoLabExam", {{"LabExamID", "LB100"}, {"Description", "COMPLETE BLOOD COUNT"}, {"LabSectionID", "HEM"},
                                                {"RateA", 150.0}, {"RateC", 180.0}, {"rateF", 90.0}, {"RateH", 300.0}});
        insertRow(c, "BUILD_FILE.tbCoLabExam", {{"LabExamID", "LB101"}, {"Description", "COOMBS TEST"}, {"LabSectionID", "BB"}, {"RateC", 1.0}});
        insertRow(c, "BUILD_FILE.tbCoXrayExam", {{"XrayExamID", "XR100"}, {"Description", "BABYGRAM"}, {"RateC", 520.0}});
        insertRow(c, "BUILD_FILE.tbCoUltraExam", {{"UltraExamID", "US100"}, {"Description", "CRANIAL ULTRASOUND"}, {"RateC", 1800.0}});
        const std::pair<const char *, const char *> others[] = {{"CT", "CT100"}, {"HS", "HS100"}, {"NU", "NU100"}, {"PT", "PT100"}, {"PA", "PA100"}};
        for (const auto &[section, code] : others)
            insertRow(c, "BUILD_FILE.tbCoOtherRevenue", {{"OtherRevenueID", code}, {"OtherSectionID", section},
                                                         {"OtherRevenue", QStringLiteral("EXAM OF ") + section}, {"RateC", 700.0}, {"RateG", 77.0}});
        // another section's exam under the same letters is never offered
        insertRow(c, "BUILD_FILE.tbCoOtherRevenue", {{"OtherRevenueID", "MR100"}, {"OtherSectionID", "MR"}, {"OtherRevenue", "EXAM OF MR"}});
        components::clsCodeSearch cs;
        cs.InitConnection(c, QString());

        struct Case {
            int listing;
            const char *code;
            std::function<std::tuple<QString, QString, components::ExamRates>()> record;
            const char *name;
            qint64 rateC;
        };
        const Case cases[] = {
            {14, "ct100", [&] { return std::tuple{cs.CTExamRecord.ResultCode, cs.CTExamRecord.CTExam, components::ExamRates(cs.CTExamRecord)}; }, "EXAM OF CT", 70000},
            {17, "HS100", [&] { return std::tuple{cs.HSExamRecord.ResultCode, cs.HSExamRecord.HSExam, components::ExamRates(cs.HSExamRecord)}; }, "EXAM OF HS", 70000},
            {18, "LB100", [&] { return std::tuple{cs.LabExamRecord.ResultCode, cs.LabExamRecord.LabExam, components::ExamRates(cs.LabExamRecord)}; }, "COMPLETE BLOOD COUNT", 18000},
            {20, "NU100", [&] { return std::tuple{cs.NuclearExamRecord.ResultCode, cs.NuclearExamRecord.NuclearExam, components::ExamRates(cs.NuclearExamRecord)}; }, "EXAM OF NU", 70000},
            {23, "PT100", [&] { return std::tuple{cs.PTExamRecord.ResultCode, cs.PTExamRecord.PTExam, components::ExamRates(cs.PTExamRecord)}; }, "EXAM OF PT", 70000},
            {25, "PA100", [&] { return std::tuple{cs.RTSExamRecord.ResultCode, cs.RTSExamRecord.RTSExam, components::ExamRates(cs.RTSExamRecord)}; }, "EXAM OF PA", 70000},
            {27, "US100", [&] { return std::tuple{cs.UltrasoundRecord.ResultCode, cs.UltrasoundRecord.UltraExam, components::ExamRates(cs.UltrasoundRecord)}; }, "CRANIAL ULTRASOUND", 180000},
            {29, "XR100", [&] { return std::tuple{cs.XrayExamRecord.ResultCode, cs.XrayExamRecord.XrayExam, components::ExamRates(cs.XrayExamRecord)}; }, "BABYGRAM", 52000},
        };
        for (const Case &k : cases) {
            QVERIFY2(cs.SearchListing(QLatin1String(k.code), k.listing), k.code);
            const auto [code, name, rates] = k.record();
            QCOMPARE(code, QString::fromLatin1(k.code).toUpper());
            QCOMPARE(name, QLatin1String(k.name));
            QCOMPARE(rates.rate(QStringLiteral("C"))->centavos(), k.rateC);
            QVERIFY2(!cs.SearchListing(QStringLiteral("MR100"), k.listing), k.code);
        }
        QCOMPARE(cs.LabExamRecord.LabSectionID, QStringLiteral("HEM"));
        QCOMPARE(cs.LabExamRecord.rate(QStringLiteral("F"))->centavos(), 9000);
        QCOMPARE(cs.LabExamRecord.rate(QStringLiteral("H"))->centavos(), 30000);
        QCOMPARE(cs.LabExamRecord.rate(QStringLiteral("G"))->centavos(), 0); // the laboratory has no G price
        QCOMPARE(cs.HSExamRecord.rate(QStringLiteral("G"))->centavos(), 7700);
        QVERIFY(!cs.LabExamRecord.rate(QStringLiteral("S")));
        QVERIFY(!cs.LabExamRecord.rate(QString()));

        // letters open the pick window; the picked exam fills the record, with its section
        QStringList shown;
        pickRow(2, &shown);
        QVERIFY(cs.SearchListing(QStringLiteral("co"), 18));
        QCOMPARE(shown, (QStringList{"LB100 COMPLETE BLOOD COUNT", "LB101 COOMBS TEST"}));
        QCOMPARE(cs.LabExamRecord.ResultCode, QStringLiteral("LB101"));
        QCOMPARE(cs.LabExamRecord.LabSectionID, QStringLiteral("BB"));
        QCOMPARE(cs.LabExamRecord.RateA.centavos(), 0); // nothing left of the exam before
    }

    void dosagesAndStations()
    {
        testsupport::TestDatabase t;
        const std::tuple<const char *, const char *, int> dosages[] = {
            {"BID", "TWICE A DAY", 2}, {"OD", "ONCE A DAY", 1}, {"QID", "FOUR TIMES A DAY", 4}, {"TID", "THREE TIMES A DAY", 3}};
        for (const auto &[id, name, perDay] : dosages)
            insertRow(t.conn(), "BUILD_FILE.tbCoDosage", {{"DosageID", id}, {"Dosage", name}, {"DosesPerDay", perDay}});
        insertRow(t.conn(), "BUILD_FILE.tbCoStation", {{"StationID", "NIC"}, {"Station", "NEONATAL ICU"}});
        insertRow(t.conn(), "BUILD_FILE.tbCoStation", {{"StationID", "4W"}, {"Station", "4TH FLOOR WEST"}});
        components::clsCodeSearch cs;
        cs.InitConnection(t.conn(), QString());

        QVERIFY(cs.SearchListing(QStringLiteral(" tid "), 16)); // exact code: no window
        QCOMPARE(cs.DosageRecord.ResultCode, QStringLiteral("TID"));
        QCOMPARE(cs.DosageRecord.Frequency, 3);

        QStringList shown;
        pickRow(2, &shown);
        QVERIFY(cs.SearchListing(QString(), 16)); // empty: the whole list, by name
        QCOMPARE(shown, (QStringList{"QID FOUR TIMES A DAY", "OD ONCE A DAY", "TID THREE TIMES A DAY", "BID TWICE A DAY"}));
        QCOMPARE(cs.DosageRecord.ResultCode, QStringLiteral("OD"));
        QCOMPARE(cs.DosageRecord.Frequency, 1);

        pickRow(2);
        QVERIFY(cs.SearchListing(QStringLiteral("t"), 16)); // name letters: THREE..., TWICE...
        QCOMPARE(cs.DosageRecord.ResultCode, QStringLiteral("BID"));
        pickRow(0);
        QVERIFY(!cs.SearchListing(QStringLiteral("t"), 16));
        QCOMPARE(cs.DosageRecord.ResultCode, QStringLiteral("BID"));

        shown.clear();
        pickRow(1, &shown);
        QVERIFY(cs.SearchListing(QString(), 10));
        QCOMPARE(shown, (QStringList{"4W 4TH FLOOR WEST", "NIC NEONATAL ICU"}));
        QCOMPARE(cs.StationRecord.ResultCode, QStringLiteral("4W"));
        QCOMPARE(cs.StationRecord.Station, QStringLiteral("4TH FLOOR WEST"));
    }
};

NURSERY_TEST(CodeSearchTest)
#include "CodeSearchTest.moc"
