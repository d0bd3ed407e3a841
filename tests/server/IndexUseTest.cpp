/*
 * Checks with query plans that two frequent reads go through indexes once their tables are large.
 * Each test gets a fresh demo database, bulk-loads rows with a recursive insert and refreshes the
 * planner's statistics as the owner. It then searches the dialect's EXPLAIN text for the expected
 * index name. The claim-slip test also calls the poll procedure to check which slips it returns.
 */
#include "platform/db/Connection.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QTest>

using testsupport::TestDatabase;

// Reads that must not walk a whole table as the hospital grows: the claim-slip poll (every few
// seconds on every workstation) and the newborn request list's name search.
class IndexUseTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;

    // Joins every field of every plan row with newlines, so the index name can be found however
    // many columns the explain output has.
    QString plan(const QString &sql)
    {
        db::Recordset rs = m_db->conn().Query(m_db->conn().dialect().explain(sql));
        QStringList lines;
        for (; !rs.IsEOF(); rs.MoveNext())
            for (int i = 0; i < rs.fieldCount(); ++i)
                lines << rs[i].text();
        return lines.join(u'\n');
    }

private slots:
    void init() { m_db = std::make_unique<TestDatabase>(TestDatabase::Contents::Demo); }
    void cleanup() { m_db.reset(); }

    void unprintedClaimSlipsAreReadThroughTheirIndex()
    {
        auto &c = m_db->conn();
        // 5000 slips with status 'P' make a full scan costly, so the planner has reason to pick
        // the unprinted-slip index.
        c.Execute(QStringLiteral("INSERT INTO BILLING.tbBillClaimSlip (ClaimSlipNo, IDNum, status) "
                                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
                                 "SELECT 'OLD' || i, 'X' || i, 'P' FROM n"));
        // The two unprinted slips cover both sides of the poll's condition: a NULL status here and
        // a status other than 'P' next.
        c.Execute(QStringLiteral("INSERT INTO BILLING.tbBillClaimSlip (ClaimSlipNo, IDNum, status) VALUES ('NEW1', '126001', NULL)"));
        c.Execute(QStringLiteral("INSERT INTO BILLING.tbBillClaimSlip (ClaimSlipNo, IDNum, status) VALUES ('NEW2', '126002', 'X')"));
        // statistics that know the printed slips, as a hospital's would (only the owner may)
        TestDatabase::executeAsOwner(c, QStringLiteral("ANALYZE BILLING.tbBillClaimSlip"));

        QStringList slips;
        for (db::Recordset rs = c.Call(QStringLiteral("STATION.sp_Nurse_Get_Patient_ClaimSlip"), {QStringLiteral("NIC")}); !rs.IsEOF();
             rs.MoveNext())
            slips << rs[1].text();
        QVERIFY2(slips.contains("NEW1") && slips.contains("NEW2"), qPrintable(slips.join(u' ')));
        // None of the 5000 printed slips, all numbered OLD followed by a count, may be returned.
        QVERIFY(!slips.join(u' ').contains("OLD"));

        const QString text = plan(QStringLiteral("SELECT s.IDNum FROM BILLING.tbBillClaimSlip s WHERE (s.status IS NULL OR s.status <> 'P')"));
        QVERIFY2(text.contains(QLatin1String("ixClaimSlipUnprinted"), Qt::CaseInsensitive), qPrintable(text));
    }

    // Text anywhere in a name, as the request list searches it, through the trigram indexes.
    void newbornNameSearchUsesItsIndexes()
    {
        if (!TestDatabase::onPostgres())
            QSKIP("SQLite has no index for text inside a name: the search walks the requests there");
        auto &c = m_db->conn();
        c.Execute(QStringLiteral("INSERT INTO STATION.tbNewBornRegistration (IDNum, LastName, FirstName, MiddleName, NameOfMother, "
                                 "AdmissionDateTime) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50000) "
                                 "SELECT 'NB' || i, 'Last' || i, 'First' || i, 'Middle' || i, 'Mother' || i, CURRENT_TIMESTAMP FROM n"));
        // as autovacuum leaves a hospital: statistics made, the trigram indexes' pending entries merged
        TestDatabase::executeAsOwner(c, QStringLiteral("VACUUM ANALYZE STATION.tbNewBornRegistration"));
        QString text;
        // Each search is an upper-case piece from inside a generated name, e.g. "AST123" inside
        // Last123, to match the UPPER() of the column that the query compares.
        const std::pair<const char *, const char *> searches[] = {
            {"LastName", "AST123"}, {"FirstName", "IRST123"}, {"MiddleName", "DDLE123"}, {"NameOfMother", "THER123"}};
        for (const auto &[column, typed] : searches)
            text += plan(QStringLiteral("SELECT IDNum FROM STATION.tbNewBornRegistration WHERE UPPER(%1) LIKE '%%2%' ESCAPE '!'")
                             .arg(QLatin1String(column), QLatin1String(typed)));
        // The four plans are joined into one text, so each index name may appear in any of them.
        for (const char *index : {"ixNewBornLastNameText", "ixNewBornFirstNameText", "ixNewBornMiddleNameText", "ixNewBornMotherText"})
            QVERIFY2(text.contains(QLatin1String(index), Qt::CaseInsensitive), qPrintable(text));
    }
};

NURSERY_TEST(IndexUseTest)
#include "IndexUseTest.moc"
