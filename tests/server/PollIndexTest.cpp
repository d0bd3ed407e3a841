/*
 * Checks that the claim-slip poll returns only unprinted slips, and that a query with its status
 * condition is planned through the unprinted-slip index. A fresh demo database gets 5000 printed
 * slips and two unprinted ones, with statistics refreshed as the owner. The poll is then called
 * and the EXPLAIN text searched for the index name.
 */
#include "platform/db/Connection.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QTest>

using testsupport::TestDatabase;

// The claim-slip poll runs every few seconds on every workstation: it reads the slips not yet
// printed through their own index, not every slip the years have left.
class PollIndexTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;

    // Joins every field of every plan row with newlines, so the search works whatever columns the
    // explain output has.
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
        // The 5000 printed slips give the planner a reason to avoid a full scan.
        c.Execute(QStringLiteral("INSERT INTO BILLING.tbBillClaimSlip (ClaimSlipNo, IDNum, status) "
                                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
                                 "SELECT 'OLD' || i, 'X' || i, 'P' FROM n"));
        // NULL here and 'X' next both count as unprinted, since only 'P' is printed.
        c.Execute(QStringLiteral("INSERT INTO BILLING.tbBillClaimSlip (ClaimSlipNo, IDNum, status) VALUES ('NEW1', '126001', NULL)"));
        c.Execute(QStringLiteral("INSERT INTO BILLING.tbBillClaimSlip (ClaimSlipNo, IDNum, status) VALUES ('NEW2', '126002', 'X')"));
        // statistics that know the printed slips, as a hospital's would (only the owner may)
        TestDatabase::executeAsOwner(c, QStringLiteral("ANALYZE BILLING.tbBillClaimSlip"));

        QStringList slips;
        // Field 1 of each poll row holds the slip number.
        for (db::Recordset rs = c.Call(QStringLiteral("STATION.sp_Nurse_Get_Patient_ClaimSlip"), {QStringLiteral("NIC")}); !rs.IsEOF();
             rs.MoveNext())
            slips << rs[1].text();
        QVERIFY2(slips.contains("NEW1") && slips.contains("NEW2"), qPrintable(slips.join(u' ')));
        QVERIFY(!slips.join(u' ').contains("OLD"));

        const QString text = plan(QStringLiteral("SELECT s.IDNum FROM BILLING.tbBillClaimSlip s WHERE (s.status IS NULL OR s.status <> 'P')"));
        QVERIFY2(text.contains(QLatin1String("ixClaimSlipUnprinted"), Qt::CaseInsensitive), qPrintable(text));
    }
};

NURSERY_TEST(PollIndexTest)
#include "PollIndexTest.moc"
