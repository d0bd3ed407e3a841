#include "foundation/reports/ReportProcedures.h"
#include "foundation/state/ReportState.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDocument.h"
#include "server/Rows.h"
#include "support/Fixtures.h"
#include "support/SharedDatabase.h"
#include "support/TestRegistry.h"

#include <QTest>

using server::insertRow;

namespace {

const QDateTime kPosted(QDate(2026, 12, 10), QTime(9, 0));

// The printed cells of every page of the report file `file` opened with `values`.
QStringList printedCells(const QString &file, const QVariantList &values)
{
    OpenReport(ReportFile(file), values);
    const auto doc = gReport->render();
    QStringList cells;
    for (int p = 0; p < doc->pageCount(); ++p)
        cells += doc->pageTexts(p);
    return cells;
}

// The `count` cells printed after the item `name` of code `code`; empty when no row names it so.
QStringList rowAfter(const QStringList &cells, const QString &code, const QString &name, int count)
{
    for (int i = 1; i < cells.size(); ++i)
        if (cells[i] == name && cells[i - 1] == code)
            return cells.mid(i + 1, count);
    return {};
}

} // namespace

// Code LB003 is both a laboratory exam (charged through its request at 850) and a laboratory
// service (posted from the charge window at 300); D001 is a doctor and, to tempt a wrong
// catalogue, a stock item too. Every billing document names each line from the catalogue of
// its revenue and keeps the two LB003 lines apart.
class PostedLineNamesTest : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::SharedDatabase> m_db;

private slots:
    void init()
    {
        m_db = std::make_unique<testsupport::SharedDatabase>();
        db::Connection &c = m_db->conn();
        c.setFixedServerTime(QDateTime(QDate(2026, 12, 12), QTime(12, 0)));
        fixtures::addAdmission(c, {.idNum = "126001", .hospNum = "H1"});
        struct Revenue {
            const char *id, *name, *drcr, *location;
        };
        for (const Revenue &r : {Revenue{"LB", "LABORATORY", "D", ""}, Revenue{"DR", "DOCTORS FEES", "P", ""},
                                 Revenue{"PH", "MAIN PHARMACY", "D", "PH01"}})
            insertRow(c, "BUILD_FILE.tbCoRevenueCode", {{"RevenueID", r.id}, {"ItemName", r.name}, {"DRCR", r.drcr},
                                                        {"LocationID", *r.location ? QVariant(r.location) : QVariant()}});
        insertRow(c, "BUILD_FILE.tbCoLabExam", {{"LabExamID", "LB003"}, {"Description", "BLOOD CULTURE"}});
        insertRow(c, "BUILD_FILE.tbCoOtherRevenue", {{"OtherRevenueID", "LB003"}, {"OtherSectionID", "LB"}, {"SectionID", "LB"},
                                                     {"OtherRevenue", "CULTURE HANDLING FEE"}});
        fixtures::addDoctor(c, QStringLiteral("D001"), QStringLiteral("REYES"), QStringLiteral("JOSE"));
        insertRow(c, "INVENTORY.tbInvMaster", {{"ItemID", "D001"}, {"ItemName", "DEXTROSE 5% 500ML"}});
        // the exam reached the bill through its request, charged on the laboratory's slip
        insertRow(c, "STATION.tbNurseCommunicationFile",
                  {{"RequestNum", "RQ000205"}, {"IDNum", "126001"}, {"RevenueID", "LB"}, {"ItemID", "LB003"}, {"Quantity", 1},
                   {"StationID", "NIC"}, {"RequestDate", kPosted.addSecs(-3600)}, {"ReferenceNum", "LB0000315"}, {"RecordStatus", "X"}});
        struct Line {
            const char *slip, *revenue, *item;
            double amount;
        };
        for (const Line &l : {Line{"LB0000315", "LB", "LB003", 850}, Line{"0990", "LB", "LB003", 300}, Line{"0991", "DR", "D001", 1500}})
            insertRow(c, "BILLING.tbBillDailyBill", {{"IDNum", "126001"}, {"RefNum", l.slip}, {"RevenueID", l.revenue}, {"ItemID", l.item},
                                                     {"Quantity", 1}, {"Amount", l.amount}, {"TransDate", kPosted}, {"StationID", "NIC"}});
    }
    void cleanup() { m_db.reset(); }

    // Per report: its file, its values, and how many cells after the item's name its amount
    // lies within.
    void namesEachLineFromItsRevenuesCatalogue_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<int>("span");
        QVariantList ledger(16);
        ledger[8] = QStringLiteral("126001");
        QVariantList statement(17);
        statement[0] = QStringLiteral("126001");
        const QVariantList range{QDate(2026, 12, 1), QDate(2026, 12, 31), QStringLiteral("NIC"), true};
        QTest::newRow("ledger") << "Patient_Ledger.RPT" << ledger << 2;
        QTest::newRow("statement of account") << "StatementOfAccountPatientsLedgerByDepartment.RPT" << statement << 2;
        QTest::newRow("income detailed") << "Nurse_Station_Income_Detailed.RPT" << range << 5;
        QTest::newRow("income summary") << "Nurse_Station_Income_Summary.RPT" << range << 3;
    }
    void namesEachLineFromItsRevenuesCatalogue()
    {
        QFETCH(QString, file);
        QFETCH(QVariantList, values);
        QFETCH(int, span);
        const QStringList cells = printedCells(file, values);
        const QString page = cells.join(u'|');
        QVERIFY2(rowAfter(cells, "LB003", "BLOOD CULTURE", span).contains(QStringLiteral("850.00")), qPrintable(page));
        QVERIFY2(rowAfter(cells, "LB003", "CULTURE HANDLING FEE", span).contains(QStringLiteral("300.00")), qPrintable(page));
        QVERIFY2(rowAfter(cells, "D001", "REYES, JOSE", span).contains(QStringLiteral("1,500.00")), qPrintable(page));
        QVERIFY2(cells.count(QStringLiteral("BLOOD CULTURE")) == 1 && !page.contains(QStringLiteral("DEXTROSE")), qPrintable(page));
    }

    // A reprinted charge slip names its lines as the ledger does, a doctor's by the doctor.
    void reprintedSlipsNameTheirLines()
    {
        db::Connection &c = m_db->conn();
        QStringList printed;
        for (const char *slip : {"LB0000315", "0990", "0991"}) {
            c.Call(QStringLiteral("STATION.sp_NUR_ReprintChargeSlip"), {QLatin1String(slip)});
            const db::Recordset rs = c.Query(QStringLiteral("SELECT ItemID, Description FROM STATION.tbNURChargePrint WHERE RefNum = ?"),
                                             {QLatin1String(slip)});
            for (const QVariantList &r : rs.rows())
                printed << r[0].toString().trimmed() + u' ' + r[1].toString().trimmed();
        }
        QCOMPARE(printed, QStringList({"LB003 BLOOD CULTURE", "LB003 CULTURE HANDLING FEE", "D001 REYES, JOSE"}));
    }

    // The procedure count keeps the exam and the service apart too (it prints no code).
    void procedureCountKeepsOneCodeOfTwoCataloguesApart()
    {
        const QStringList cells = printedCells(QStringLiteral("ProcedureCountOSKA.rpt"),
                                               {QDate(2026, 12, 1), QDate(2026, 12, 31), QStringLiteral("NIC")});
        QVERIFY2(cells.mid(cells.indexOf(QStringLiteral("BLOOD CULTURE")), 5).contains(QStringLiteral("850.00")), qPrintable(cells.join(u'|')));
        QVERIFY2(cells.mid(cells.indexOf(QStringLiteral("CULTURE HANDLING FEE")), 5).contains(QStringLiteral("300.00")),
                 qPrintable(cells.join(u'|')));
        QVERIFY(cells.contains(QStringLiteral("REYES, JOSE")));
    }
};

NURSERY_TEST(PostedLineNamesTest)
#include "PostedLineNamesTest.moc"
