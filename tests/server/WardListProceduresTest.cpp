#include "platform/db/Connection.h"
#include "server/Rows.h"
#include "support/Fixtures.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QTest>

using testsupport::TestDatabase;

namespace {

// The admission numbers (column 2) the ward list shows for kind 'C' or 'A' and its three boxes.
QStringList listed(db::Connection &c, const QString &kind, const QString &last, const QString &hosp = {},
                   const QString &id = {})
{
    db::Recordset rs = c.Call(QStringLiteral("STATION.sp_Get_NUR_PatientList"), {kind, last, hosp, id});
    QStringList out;
    for (; !rs.IsEOF(); rs.MoveNext())
        out << rs[1].text();
    return out;
}

void addPatient(db::Connection &c, const QString &hosp, const QString &last)
{
    fixtures::PatientRow p;
    p.hospNum = hosp;
    p.last = last;
    fixtures::addPatient(c, p);
}

void admit(db::Connection &c, const QString &id, const QString &hosp, const QVariant &discharged = {})
{
    fixtures::AdmissionRow a;
    a.idNum = id;
    a.hospNum = hosp;
    a.dischargeDate = discharged;
    fixtures::addAdmission(c, a);
}

} // namespace

class WardListProceduresTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;

private slots:
    void init()
    {
        m_db = std::make_unique<TestDatabase>();
        auto &c = m_db->conn();
        addPatient(c, QStringLiteral("H1"), QStringLiteral("McArthur"));
        addPatient(c, QStringLiteral("H2"), QStringLiteral("MCABE")); // first by name, with and without letter case
        addPatient(c, QStringLiteral("H3"), QStringLiteral("ABAD"));
        addPatient(c, QStringLiteral("H4"), QStringLiteral("M_ORE"));
        admit(c, QStringLiteral("126001"), QStringLiteral("H1"));
        admit(c, QStringLiteral("126002"), QStringLiteral("H2"), QDateTime(QDate(2026, 12, 5), QTime(9, 0)));
        admit(c, QStringLiteral("126003"), QStringLiteral("H3"));
        admit(c, QStringLiteral("126004"), QStringLiteral("H4"), QDateTime(QDate(2026, 12, 5), QTime(9, 0)));
        fixtures::OutPatientRow v; // an out-patient visit of the first patient
        v.idNum = QStringLiteral("126201B");
        fixtures::addOutPatientVisit(c, v);
    }
    void cleanup() { m_db.reset(); }

    void lastNameSearch_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("ids");
        const QStringList inHouse{"126003", "126001"}; // what an empty box lists, by name
        QTest::newRow("letter case ignored") << "C" << "mc" << QStringList{"126002", "126001"};
        QTest::newRow("typed as the list sends it") << "C" << "MC " << QStringList{"126002", "126001"};
        QTest::newRow("a wildcard is a letter") << "C" << "M_" << QStringList{"126004"};
        QTest::newRow("only a wildcard: as an empty box") << "C" << "%" << inHouse;
        QTest::newRow("only wildcards and blanks") << "C" << " _% " << inHouse;
        QTest::newRow("all patients take in the out-patient visit") << "A" << "mca" << QStringList{"126002", "126201B", "126001"};
        QTest::newRow("all patients, only a wildcard") << "A" << "%" << QStringList{"126003", "126201B", "126001"};
    }
    void lastNameSearch()
    {
        QFETCH(QString, kind);
        QFETCH(QString, typed);
        QFETCH(QStringList, ids);
        QCOMPARE(listed(m_db->conn(), kind, typed), ids);
    }

    void outPatientVisitByNumbers()
    {
        auto &c = m_db->conn();
        QCOMPARE(listed(c, QStringLiteral("A"), {}, {}, QStringLiteral("126201B")), QStringList{"126201B"});
        QCOMPARE(listed(c, QStringLiteral("A"), {}, QStringLiteral("H1")), (QStringList{"126201B", "126001"}));
        QVERIFY(listed(c, QStringLiteral("C"), {}, {}, QStringLiteral("126201B")).isEmpty()); // no ward of its own
        db::Recordset rs = c.Call(QStringLiteral("STATION.sp_Get_NUR_PatientList"),
                                  {QStringLiteral("A"), QString(), QString(), QStringLiteral("126201B")});
        QCOMPARE(rs.fieldCount(), 10);
        QCOMPARE(rs[0].text(), QStringLiteral("H1"));
        QCOMPARE(rs[2].text(), QStringLiteral("McArthur, BABY BOY SANTOS"));
        QCOMPARE(rs[3].toDateTime(), QDateTime(QDate(2026, 12, 9), QTime(14, 0)));
        QCOMPARE(rs[6].text(), QStringLiteral("0"));
        QVERIFY(rs[8].text().isEmpty()); // no room
    }

    // The last-name search runs through the caseless prefix index, on a table big enough
    // for the planner to prefer it.
    void lastNameSearchUsesTheIndex()
    {
        auto &c = m_db->conn();
        c.Execute(QStringLiteral(
            "INSERT INTO PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, AccountNum) "
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
            "SELECT 'G' || i, 'NAME' || i, 'BABY', 'G' || i FROM n"));
        c.Execute(QStringLiteral("ANALYZE PATIENT_DATA.tbMaster"));
        const db::Dialect &d = c.dialect();
        // The pattern goes in as a constant: a statement that is explained cannot be prepared,
        // and the planner plans a bound pattern by its value all the same.
        QString search = d.caselessPrefix(QStringLiteral("M.LastName"));
        search.replace(u'?', u'\'' + d.caselessPrefixPattern(QStringLiteral("name123")) + u'\'');
        db::Recordset plan = c.Query(d.explain(QStringLiteral("SELECT M.HospNum FROM PATIENT_DATA.tbMaster M WHERE ") + search));
        QStringList lines;
        for (; !plan.IsEOF(); plan.MoveNext())
            for (int i = 0; i < plan.fieldCount(); ++i)
                lines << plan[i].text();
        const QString text = lines.join(u'\n');
        QVERIFY2(text.contains(QLatin1String("ixMasterLastNameSearch"), Qt::CaseInsensitive), qPrintable(text));
        QVERIFY2(!text.contains(QLatin1String("SCAN M")), qPrintable(text)); // a walk through the whole index
    }
};

NURSERY_TEST(WardListProceduresTest)
#include "WardListProceduresTest.moc"
