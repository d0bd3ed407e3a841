/*
 * Tests the return side of clsDrug's DrugItem and its charge slip. It covers the lists of an
 * admission's posted medicine and supply lines, the quantity issued per item, the slip description
 * text, credit memo numbering, and AppendStockCard for returned lines. Each test builds a
 * TestDatabase, seeds it with addIssues and works through clsDrug after InitConnection. Writes
 * must run inside a db::Transaction, with an AdmissionLock taken by lockOf in that same
 * transaction. The tests check committed and rolled-back effects on the stock card, on-hand, nurse
 * log book and memo print tables, and run a helper program twice in parallel to check that memo
 * numbers are unique.
 */
#include "components/drugs/Drug.h"
#include "foundation/admission/AdmissionGate.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "server/Rows.h"
#include "support/Fixtures.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QProcess>
#include <QSet>
#include <QTest>

using components::clsDrug;
using server::insertRow;
using testsupport::TestDatabase;

namespace {

// A medicine of a generic, a supply, their stores and an admission with issues on two slips.
void addIssues(db::Connection &c)
{
    insertRow(c, "INVENTORY.tbInvLocation", {{"LocationID", "PH01"}, {"Location", "PHARMACY"}, {"InventoryType", "P"}});
    insertRow(c, "INVENTORY.tbInvLocation", {{"LocationID", "CS01"}, {"Location", "CENTRAL SUPPLY"}, {"InventoryType", "C"}});
    insertRow(c, "INVENTORY.tbInvGeneric", {{"GenericID", "G1"}, {"GenericName", "AMPICILLIN"}});
    insertRow(c, "INVENTORY.tbInvMaster", {{"ItemID", "M1"}, {"ItemName", "AMPIN"}, {"ItemClass", "20"}, {"GenericID", "G1"},
                                           {"Description", "500MG VIAL"}, {"ListPrice", "68.00"}});
    insertRow(c, "INVENTORY.tbInvMaster", {{"ItemID", "S1"}, {"ItemName", "SYRINGE 1CC"}, {"ItemClass", "21"}, {"ListPrice", "8.50"}});
    insertRow(c, "INVENTORY.tbInvOnHand", {{"LocationID", "PH01"}, {"ItemID", "M1"}, {"OnHand", 10}});
    fixtures::addAdmission(c);
    // The stock card times step one minute per sequence number from this instant.
    const QDateTime at(QDate(2026, 12, 10), QTime(8, 0));
    struct Line {
        const char *item, *location, *slip;
        int quantity;
        double amount;
        const char *mark, *memo;
    };
    // Lines for admission 126001. S0500 issues 3 for 204.00 and S0501 issues 2 for 136.00. S0501
    // then revokes 1 with mark D, and S0500 returns 1 with mark C under memo CM0001. Finally the
    // supply S1 issues 4 from CS01 on S0502.
    const Line lines[] = {{"M1", "PH01", "S0500", 3, 204.0, "", ""},      {"M1", "PH01", "S0501", 2, 136.0, "", ""},
                          {"M1", "PH01", "S0501", -1, -68.0, "D", ""},    {"M1", "PH01", "S0500", -1, -1068.0, "C", "CM0001"},
                          {"S1", "CS01", "S0502", 4, 34.0, "", ""}};
    int sequence = 0;
    for (const Line &l : lines)
        insertRow(c, "INVENTORY.tbInvStockcard",
                  {{"SequenceNumber", ++sequence}, {"HospNum", "H1"}, {"IdNum", "126001"}, {"ItemID", l.item}, {"LocationID", l.location},
                   {"RefNum", l.slip}, {"Quantity", l.quantity}, {"Amount", l.amount}, {"ReturnMark", l.mark},
                   {"CreditMemoNum", l.memo}, {"TransDate", at.addSecs(60 * sequence)}});
    // The counter is set to the last sequence written, 5, so lines appended by the tests continue
    // after the seeded ones.
    testsupport::TestDatabase::executeAsOwner(c, QStringLiteral("UPDATE INVENTORY.tbInvStockcardCounter SET SequenceNumber = ?"), {sequence});
    // The remark WRONG DOSE, tied to CM0001, appears as the remark of the returned line in the
    // posted list.
    insertRow(c, "STATION.tbBillAdjustInfo", {{"IDNum", "126001"}, {"RevenueID", "PC"}, {"ItemID", "M1"}, {"RequestNum", "CM0001"},
                                              {"Remarks", "WRONG DOSE"}});
}

int count(db::Connection &c, const QString &sql, const QVariantList &params = {})
{
    // Reads the first column of the first row, as returned by a single COUNT(*).
    return c.Query(sql, params)[0].toInt32();
}

// The fixture's admission through the gate, inside the open transaction of `c`.
db::AdmissionLock lockOf(db::Connection &c)
{
    // Reads admission 126001 for writing and takes its gate lock for a dose act; the dereference
    // relies on the fixture admission being there.
    return AdmissionGate::take(c, *ReadAdmissionForWrite(c, QStringLiteral("126001")), Act::Dose);
}

components::ReturnedLine returnOfTwo()
{
    // A return of both units of M1 issued on S0501: 13600 centavos is 136.00, two units at the
    // 68.00 list price, under the next memo number CM0002.
    components::ReturnedLine l;
    l.itemId = QStringLiteral("M1");
    l.dateTime = QStringLiteral("12/11/2026 09:15:00 AM");
    l.chargeSlip = QStringLiteral("S0501");
    l.returned = db::Quantity::whole(2);
    l.issued = db::Quantity::whole(2);
    l.amount = db::Money::fromCentavos(13600);
    l.userId = QStringLiteral("N001");
    l.classOrLocation = QStringLiteral("20");
    l.returnCode = QStringLiteral("PC");
    l.creditMemo = QStringLiteral("CM0002");
    return l;
}

} // namespace

class DrugReturnTest : public QObject {
    Q_OBJECT
private slots:
    void postedListKindsAmountsAndRemark()
    {
        TestDatabase t;
        addIssues(t.conn());
        clsDrug drug;
        drug.InitConnection(t.conn(), QString());
        // The padded id is trimmed before the lookup; only the four medicine lines come back,
        // while the supply line is read by ListPostedCSR.
        const db::Recordset meds = drug.Drug().ListPostedDrugs(QStringLiteral(" 126001 "), 2);
        QCOMPARE(meds.RecordCount(), 4);
        QStringList got;
        // The columns read are 1 the slip or memo number, 5 the kind, 6 the quantity, 7 the amount
        // and 13 the remark.
        for (const QVariantList &r : meds.rows())
            got << QStringList{r[1].toString(), r[5].toString(), r[6].toString(), r[7].toString(), r[13].toString()}.join(u'/');
        // Amounts are shown unsigned, with a thousands separator: -68.0 becomes 68.00 and -1068.0
        // becomes 1,068.00. The returned line shows its memo CM0001 in place of the slip S0500.
        QCOMPARE(got, (QStringList{"S0500/ISSUED/3/204.00/", "S0501/ISSUED/2/136.00/", "S0501/ADJUSTED/-1/68.00/",
                                   "CM0001/Returned/-1/1,068.00/WRONG DOSE"}));
        const db::Recordset supplies = drug.Drug().ListPostedCSR(QStringLiteral("126001"), 2);
        QCOMPARE(supplies.RecordCount(), 1);
        QCOMPARE(supplies.rows()[0][4].toString(), QStringLiteral("S1"));
        QCOMPARE(drug.Drug().ListPostedDrugs(QStringLiteral("999999"), 2).RecordCount(), 0);
    }

    void quantityIssued_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("issued");
        // For M1, 3 + 2 issued less the 1 revoked with D gives 4; the unit returned with C is not
        // subtracted.
        QTest::newRow("issues less the revoke, returns not taken off") << "M1" << "4";
        QTest::newRow("a supply") << "S1" << "4";
        QTest::newRow("never issued") << "M9" << "0";
    }
    void quantityIssued()
    {
        QFETCH(QString, item);
        QFETCH(QString, issued);
        TestDatabase t;
        addIssues(t.conn());
        clsDrug drug;
        drug.InitConnection(t.conn(), QString());
        // The id's trailing space is trimmed before the lookup.
        QCOMPARE(drug.Drug().QuantityIssued(QStringLiteral("126001 "), item).toString(), issued);
    }

    void slipDescription_data()
    {
        QTest::addColumn<QString>("generic");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("text");
        // Each part is trimmed, then joined as generic, description, and the brand in brackets.
        QTest::newRow("generic first, brand in brackets") << " AMPICILLIN " << "" << "AMPICILLIN 500MG VIAL (AMPIN)";
        QTest::newRow("no generic") << "" << "" << "AMPIN 500MG VIAL";
        QTest::newRow("classification I named") << "" << "I" << "AMPIN 500MG VIAL (IV FLUIDS)";
        QTest::newRow("another classification not") << "" << "X" << "AMPIN 500MG VIAL";
    }
    void slipDescription()
    {
        QFETCH(QString, generic);
        QFETCH(QString, code);
        QFETCH(QString, text);
        QCOMPARE(components::SlipDescription(generic, QStringLiteral("500MG VIAL "), QStringLiteral(" AMPIN"), {code, "IV FLUIDS"}), text);
    }

    void creditMemoPassesUsedNumbersAndRollsBack()
    {
        TestDatabase t;
        db::Connection &c = t.conn();
        clsDrug drug;
        drug.InitConnection(c, QString());
        components::DrugChargeslip &slip = drug.Drug().Chargeslip;
        // With no memo on the stock card, the first number is CM0001.
        QCOMPARE(slip.CurrentCreditMemo(), QStringLiteral("CM0001"));
        addIssues(c); // CM0001 now on the stock card
        // A number already used on the stock card is passed over, so the current number moves on
        // to CM0002.
        QCOMPARE(slip.CurrentCreditMemo(), QStringLiteral("CM0002"));
        QVERIFY_THROWS_EXCEPTION(db::DbError, slip.TakeCreditMemo()); // outside a transaction
        {
            db::Transaction tx(c);
            QCOMPARE(slip.TakeCreditMemo(), QStringLiteral("CM0002"));
        } // rolled back: the counter is as it was
        QCOMPARE(slip.CurrentCreditMemo(), QStringLiteral("CM0002"));
        {
            db::Transaction tx(c);
            QCOMPARE(slip.TakeCreditMemo(), QStringLiteral("CM0002"));
            tx.commit();
        }
        // A committed take moves the counter on by one.
        QCOMPARE(slip.CurrentCreditMemo(), QStringLiteral("CM0003"));
        // UpdateCreditMemo advances the counter one more step, with no transaction open, to
        // CM0004.
        slip.UpdateCreditMemo();
        QCOMPARE(slip.CurrentCreditMemo(), QStringLiteral("CM0004"));
        // Adjustment slips are numbered apart from credit memos, starting at AJ0001.
        QCOMPARE(slip.CurrentAdjustmentSlip(), QStringLiteral("AJ0001"));
    }

    void twoProcessesNeverShareACreditMemo()
    {
        TestDatabase t;
        addIssues(t.conn());
        // a number someone keyed in ahead of the counter
        insertRow(t.conn(), "INVENTORY.tbInvStockcard", {{"IdNum", "126001"}, {"ItemID", "M1"}, {"CreditMemoNum", "CM0005"}});
        const int perProcess = TestDatabase::onPostgres() ? 200 : 60;
        QProcess takers[2];
        for (int i = 0; i < 2; ++i)
            takers[i].start(QStringLiteral(MEMO_TAKER), {t.connectionString(), QString::number(perProcess), QStringLiteral("WS-%1").arg(i)});
        QSet<QString> taken;
        int total = 0;
        for (QProcess &p : takers) {
            // Waits up to two minutes per process; on a failed exit, the message is the helper's
            // stderr.
            QVERIFY(p.waitForFinished(120000));
            QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, p.readAllStandardError().constData());
            for (const QByteArray &line : p.readAllStandardOutput().split('\n'))
                if (!line.trimmed().isEmpty()) {
                    taken << QString::fromLatin1(line.trimmed());
                    ++total;
                }
        }
        // Every number was printed, and a set size equal to the count shows none was handed out
        // twice. Neither CM0001 nor the hand-keyed CM0005 was given.
        QCOMPARE(total, 2 * perProcess);
        QCOMPARE(int(taken.size()), total);
        QVERIFY(!taken.contains(QStringLiteral("CM0001")));
        QVERIFY(!taken.contains(QStringLiteral("CM0005")));
    }

    void returnedLineWritesItsRowsInTheCallersTransaction_data()
    {
        QTest::addColumn<bool>("commit");
        QTest::newRow("committed") << true;
        QTest::newRow("rolled back") << false;
    }
    void returnedLineWritesItsRowsInTheCallersTransaction()
    {
        QFETCH(bool, commit);
        TestDatabase t;
        db::Connection &c = t.conn();
        addIssues(c);
        clsDrug drug;
        drug.InitConnection(c, QString());
        // a lock kept past its transaction holds nothing: no row goes in outside one
        std::optional<db::AdmissionLock> stale;
        {
            db::Transaction gone(c);
            // The lock is taken in a transaction that rolls back when this block ends, so stale
            // outlives its transaction.
            stale = lockOf(c);
        }
        QVERIFY_THROWS_EXCEPTION(db::DbError, drug.Drug().AppendStockCard(*stale, returnOfTwo()));
        {
            db::Transaction tx(c);
            drug.Drug().AppendStockCard(lockOf(c), returnOfTwo());
            if (commit)
                tx.commit();
        }
        // The number of rows expected in each table: one after a commit, none after a rollback.
        const int n = commit ? 1 : 0;
        // The return is written with negated quantity and amount, mark C, the line's memo number
        // and the original slip as reference.
        QCOMPARE(count(c, QStringLiteral("SELECT COUNT(*) FROM INVENTORY.tbInvStockcard WHERE CreditMemoNum = 'CM0002' AND "
                                         "Quantity = -2 AND Amount = -136 AND ReturnMark = 'C' AND RefNum = 'S0501'")),
                 n);
        // A return adds back to stock: 10 on hand plus the 2 returned is 12, and a rollback leaves
        // 10.
        QCOMPARE(c.Query(QStringLiteral("SELECT OnHand FROM INVENTORY.tbInvOnHand WHERE ItemID = 'M1'"))[0].toInt32(), commit ? 12 : 10);
        QCOMPARE(count(c, QStringLiteral("SELECT COUNT(*) FROM STATION.tbNurseLogBook WHERE RevenueID = 'PC' AND ItemID = 'M1' "
                                         "AND ReferenceNum = 'S0501' AND IDNum = '126001'")),
                 n);
        // No communication file row is written, whether the transaction commits or not.
        QCOMPARE(count(c, QStringLiteral("SELECT COUNT(*) FROM STATION.tbNurseCommunicationFile")), 0);
        const db::Recordset print = c.Query(QStringLiteral("SELECT Description, Quantity, ChargeSlip FROM INVENTORY.tbInvCMPrint "
                                                           "WHERE UserID = 'N001' AND RefNum = 'CM0002'"));
        QCOMPARE(print.RecordCount(), n);
        if (commit) {
            // The print text has the same form that SlipDescription builds: generic, description,
            // then the brand in brackets.
            QCOMPARE(print["Description"].text(), QStringLiteral("AMPICILLIN 500MG VIAL (AMPIN)"));
            QCOMPARE(print["Quantity"].value().toDouble(), 2.0);
        }
    }

    // The lines of one memo keep their order and each its own slip, store and text, though
    // stores and texts are read once and the log book is fixed up once.
    void linesOfOneMemoKeepTheirOwnSlipStoreAndText()
    {
        TestDatabase t;
        db::Connection &c = t.conn();
        addIssues(c);
        clsDrug drug;
        drug.InitConnection(c, QString());
        // Both lines start from the same template, so they share the memo CM0002 and differ only
        // in what is set below.
        components::ReturnedLine medicine = returnOfTwo(), supply = returnOfTwo();
        medicine.chargeSlip = QStringLiteral("S0500");
        medicine.returned = db::Quantity::whole(1);
        supply.itemId = QStringLiteral("S1");
        supply.chargeSlip = QStringLiteral("S0502");
        supply.classOrLocation = QStringLiteral("21");
        // The supply line is class 21 with return code CC.
        supply.returnCode = QStringLiteral("CC");
        {
            db::Transaction tx(c);
            // Both lines are appended in one call.
            drug.Drug().AppendStockCard(lockOf(c), {medicine, supply});
            tx.commit();
        }
        auto rows = [&c](const QString &sql) {
            QStringList out;
            const db::Recordset rs = c.Query(sql);
            for (const QVariantList &r : rs.rows()) {
                QStringList fields;
                for (const QVariant &v : r)
                    fields << v.toString();
                out << fields.join(u'/');
            }
            return out;
        };
        // The store follows the class: the class 20 line goes to PH01 and the class 21 line to
        // CS01. Their stock card revenue ids are PH and CS.
        QCOMPARE(rows(QStringLiteral("SELECT ItemID, RefNum, LocationID, RevenueID FROM INVENTORY.tbInvStockcard "
                                     "WHERE CreditMemoNum = 'CM0002' ORDER BY SequenceNumber")),
                 (QStringList{"M1/S0500/PH01/PH", "S1/S0502/CS01/CS"}));
        // The log book keeps each line's own return code, PC or CC, and its item name.
        QCOMPARE(rows(QStringLiteral("SELECT ItemID, ReferenceNum, RevenueID, ItemDescription FROM STATION.tbNurseLogBook "
                                     "ORDER BY RequestNum")),
                 (QStringList{"M1/S0500/PC/AMPIN", "S1/S0502/CC/SYRINGE 1CC"}));
        // The supply has no generic and no description in addIssues, so its print text is its name
        // alone.
        QCOMPARE(rows(QStringLiteral("SELECT TRIM(Description), ChargeSlip FROM INVENTORY.tbInvCMPrint WHERE RefNum = 'CM0002' ORDER BY ChargeSlip")),
                 (QStringList{"AMPICILLIN 500MG VIAL (AMPIN)/S0500", "SYRINGE 1CC/S0502"}));
        QCOMPARE(count(c, QStringLiteral("SELECT COUNT(*) FROM STATION.tbNurseCommunicationFile")), 0);
        // Only the medicine line changes M1's stock: 10 plus the 1 returned is 11.
        QCOMPARE(c.Query(QStringLiteral("SELECT OnHand FROM INVENTORY.tbInvOnHand WHERE ItemID = 'M1'"))[0].toInt32(), 11);
    }
};

NURSERY_TEST(DrugReturnTest)
#include "DrugReturnTest.moc"
