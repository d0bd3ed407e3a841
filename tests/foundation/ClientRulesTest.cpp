/*
 * Checks that the per-client rules follow from the client name. A table of names is compared field
 * by field with what clientRulesOf returns. A second test sets gClientName directly and shows that
 * clientRules() reads the current name on each call.
 */
#include "foundation/state/ClientRules.h"
#include "foundation/state/Settings.h"
#include "support/TestRegistry.h"

#include <QScopeGuard>
#include <QTest>

class ClientRulesTest : public QObject {
    Q_OBJECT
private slots:
    // A few clients' rows: the facts that differ by client, the padded name that only the
    // trimmed facts see through, and a name in another case that is no client.
    void rowsOfClients_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("station");
        QTest::addColumn<QString>("signIn");
        QTest::addColumn<bool>("restricts");   // restrictsItemsForCashBasis
        QTest::addColumn<bool>("fees");        // caseRateWithFees
        QTest::addColumn<bool>("listsSheets"); // listsDischargeSheets, on the trimmed name
        QTest::addColumn<bool>("nursery");     // dischargesInNursery, on the trimmed name
        QTest::addColumn<bool>("dates");       // doctorsShowDates

        // Only NIC and NICU appear as station and sign-in values. An unknown, empty or lower-case
        // name gets station NIC, sign-in NICU and no flags.
        const QString nicu = QStringLiteral("NICU"), nic = QStringLiteral("NIC");
        QTest::newRow("unknown") << QStringLiteral("DEMO") << nic << nicu << false << false << false << false << false;
        QTest::newRow("empty") << QString() << nic << nicu << false << false << false << false << false;
        // Only the exact name ZOR gets station NICU and the cash-basis restriction. Padded ZOR
        // loses both but keeps listsDischargeSheets, which is read from the trimmed name.
        QTest::newRow("ZOR") << QStringLiteral("ZOR") << nicu << nicu << true << false << true << false << false;
        QTest::newRow("ZOR padded") << QStringLiteral("ZOR  ") << nic << nicu << false << false << true << false << false;
        QTest::newRow("zor lower case") << QStringLiteral("zor") << nic << nicu << false << false << false << false << false;
        QTest::newRow("QAV") << QStringLiteral("QAV") << nicu << nicu << false << false << false << false << false;
        // KY and OMRA are the rows whose sign-in department is NIC rather than NICU.
        QTest::newRow("KY") << QStringLiteral("KY") << nic << nic << false << false << false << false << false;
        QTest::newRow("OMRA") << QStringLiteral("OMRA") << nic << nic << false << false << false << false << false;
        // For WEP, caseRateWithFees needs the exact name, while dischargesInNursery also holds for
        // " WEP".
        QTest::newRow("WEP") << QStringLiteral("WEP") << nic << nicu << false << true << false << true << false;
        QTest::newRow("WEP padded") << QStringLiteral(" WEP") << nic << nicu << false << false << false << true << false;
        QTest::newRow("PARD") << QStringLiteral("PARD") << nic << nicu << false << false << false << false << true;
        QTest::newRow("DRUMEL") << QStringLiteral("DRUMEL") << nic << nicu << false << false << false << false << true;
    }
    void rowsOfClients()
    {
        QFETCH(QString, client);
        QFETCH(QString, station);
        QFETCH(QString, signIn);
        QFETCH(bool, restricts);
        QFETCH(bool, fees);
        QFETCH(bool, listsSheets);
        QFETCH(bool, nursery);
        QFETCH(bool, dates);
        const ClientRules r = clientRulesOf(client);
        QCOMPARE(r.stationCode, station);
        QCOMPARE(r.signInDepartment, signIn);
        QCOMPARE(r.restrictsItemsForCashBasis, restricts);
        // cashBasisWarnsOnly is checked against the same column as restrictsItemsForCashBasis, so
        // in every row the two are equal.
        QCOMPARE(r.cashBasisWarnsOnly, restricts);
        QCOMPARE(r.caseRateWithFees, fees);
        QCOMPARE(r.listsDischargeSheets, listsSheets);
        QCOMPARE(r.dischargesInNursery, nursery);
        QCOMPARE(r.doctorsShowDates, dates);
    }

    // The facts follow the client name as it is loaded now, not as it was first read.
    void followsTheLoadedName()
    {
        // The guard puts gClientName back even when a failed check returns early, so the names set
        // here do not reach later tests.
        const auto restore = qScopeGuard([before = gClientName] { gClientName = before; });
        gClientName = QStringLiteral("TOLV");
        // Both names are read through the same clientRules() call, so a result cached from the
        // first name would fail the second check.
        QVERIFY(clientRules().skipsListCostMarkup);
        gClientName = QStringLiteral("LUF");
        QVERIFY(!clientRules().skipsListCostMarkup);
        QVERIFY(clientRules().offersIncomeExport);
    }
};

NURSERY_TEST(ClientRulesTest)
#include "ClientRulesTest.moc"
