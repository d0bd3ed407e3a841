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
                   const QString &id = {}, const QVariantList &part = {})
{
    db::Recordset rs = c.Call(QStringLiteral("STATION.sp_Get_NUR_PatientList"), QVariantList{kind, last, hosp, id} + part);
    QStringList out;
    for (; !rs.IsEOF(); rs.MoveNext())
        out << rs[1].text();
    return out;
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
        fixtures::addPatient(c, {.hospNum = QStringLiteral("H1"), .last = QStringLiteral("McArthur")});
        // first by name with and without letter case, so both backends sort alike
        fixtures::addPatient(c, {.hospNum = QStringLiteral("H2"), .last = QStringLiteral("MCABE")});
        fixtures::addPatient(c, {.hospNum = QStringLiteral("H3"), .last = QStringLiteral("ABAD")});
        fixtures::addPatient(c, {.hospNum = QStringLiteral("H4"), .last = QStringLiteral("M_ORE")});
        const QDateTime discharged(QDate(2026, 12, 5), QTime(9, 0));
        fixtures::addAdmission(c, {.idNum = QStringLiteral("126001"), .hospNum = QStringLiteral("H1")});
        fixtures::addAdmission(c, {.idNum = QStringLiteral("126002"), .hospNum = QStringLiteral("H2"), .dischargeDate = discharged});
        fixtures::addAdmission(c, {.idNum = QStringLiteral("126003"), .hospNum = QStringLiteral("H3")});
        fixtures::addAdmission(c, {.idNum = QStringLiteral("126004"), .hospNum = QStringLiteral("H4"), .dischargeDate = discharged});
        fixtures::addOutPatientVisit(c); // 126201B, of the first patient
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

    // Read a part at a time (a first screen, then the rest), the list holds every row once,
    // in the order of the whole list.
    void partsMakeTheWholeList_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("first");
        QTest::newRow("all patients, one row first") << "A" << "" << 1;
        QTest::newRow("all patients, two rows first") << "A" << "" << 2;
        QTest::newRow("all patients, a screen larger than the list") << "A" << "" << 100;
        QTest::newRow("the ward, one row first") << "C" << "" << 1;
        QTest::newRow("a name search, two rows first") << "A" << "m" << 2;
    }
    void partsMakeTheWholeList()
    {
        QFETCH(QString, kind);
        QFETCH(QString, typed);
        QFETCH(int, first);
        auto &c = m_db->conn();
        // a second admission under the same name and date, told apart by its number
        fixtures::addAdmission(c, {.idNum = QStringLiteral("126000"), .hospNum = QStringLiteral("H1")});
        const QStringList whole = listed(c, kind, typed);
        QVERIFY(whole.size() >= 3 || kind == QLatin1String("C"));
        const QStringList head = listed(c, kind, typed, {}, {}, {first});
        QCOMPARE(head, whole.mid(0, first));
        QCOMPARE(head + listed(c, kind, typed, {}, {}, {QVariant(), first}), whole);
        QCOMPARE(listed(c, kind, typed, {}, {}, {1, first}), whole.mid(first, 1));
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
