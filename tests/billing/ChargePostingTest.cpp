/*
 * Tests how the nursery charge editor posts a charge slip. It checks how a slip number is taken
 * from the station counter, and how one save writes bill, stock card, log book, print, tank,
 * oxygen and supervisor rows under that number. It also covers refusals before any write, rollback
 * on failure, re-reading the admission under the save's lock, slip printing, deleting lines and
 * switching to another baby. PostingWard builds on the editor fixture, marks revenue PH as stock
 * and swaps report opening and showing for recorders. Each test fills the grid, drives the form's
 * buttons or calls TakeChargeSlipNumber or PostChargeSlip, then compares table counts and the
 * counter before and after.
 */
#include "billing/EditorFixture.h"
#include "billing/engine/ChargePostingData.h"
#include "billing/engine/ChargeSlipNumber.h"
#include "foundation/admission/Admission.h"
#include "foundation/reports/ReportCommand.h"
#include "foundation/reports/ReportProcedures.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportDocument.h"
#include "foundation/settings/Parameters.h"
#include "foundation/state/answers/ChargeAnswers.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "support/TestRegistry.h"
#include "support/ValidateAs.h"

#include <QFileInfo>
#include <QPushButton>
#include <thread>

using billingtest::EditorWard;
using billingtest::cellOf;
using billingtest::setCellOf;
using testsupport::MessageScript;

namespace {

// The number a save is expected to take when the fixture's counter stands at 1234: C, the counter
// value, then the same trailing character that slipNumbers appends. Refused saves leave the
// counter at 1234, and one successful save leaves it at 1235.
const QString kC1234 = QStringLiteral("C1234") + QChar(0x00D1);

// One grid row held as text, one field per column written by fill; fields not given in an
// initializer stay empty, so kService has no location, mark or dosage.
struct Line {
    QString dept, item, description, quantity, price, amount, location, mark, dosage;
};

// A pharmacy line whose department the ward maps to stock, so it writes a stock card row; its
// amount 120 is 2 × 60, and its dosage satisfies the dosage check when that column is on.
const Line kStock{"PH", "123", "PARACETAMOL DROPS", "2", "60", "120", "PH01", "", "5ML"};
// A nursing service line, 1 × 350, which posts to the daily bill and needs no dosage.
const Line kService{"NU", "NU01", "NURSING CARE", "1", "350", "350"};
// An oxygen line of 40 × 100 = 4000 whose PSIFlag column holds "1"; tankReadingsAndSupervisor
// checks that this flag never counts as a supervisor.
const Line kPsi{"OX", "OX001", "OXYGEN PSI", "40", "100", "4000", "", "1"};

// Writes `lines` as rows 1.. of the grid with the empty row after them.
void fill(frmCharge &f, const QList<Line> &lines)
{
    // Row 0 is the header, lines take rows 1..n and one empty row follows, so three lines give 5
    // rows with row 4 empty.
    f.mshflexEntry->setRows(int(lines.size()) + 2);
    int r = 1;
    for (const Line &l : lines) {
        // Column 0 holds the line's number, which deleteAndIgnoreAll expects to be renumbered
        // after a delete.
        f.mshflexEntry->setTextMatrix(r, 0, QString::number(r));
        setCellOf(f, r, "Dept", l.dept);
        setCellOf(f, r, "Item", l.item);
        setCellOf(f, r, "Description", l.description);
        setCellOf(f, r, "Quantity", l.quantity);
        setCellOf(f, r, "UnitPrice", l.price);
        setCellOf(f, r, "Amount", l.amount);
        setCellOf(f, r, "Location", l.location);
        setCellOf(f, r, "PSIFlag", l.mark);
        setCellOf(f, r, "DosageID", l.dosage);
        ++r;
    }
}

// Reads the Item column of every row from 1 to the last, the trailing empty row included, so a
// cleared grid reads as one empty string.
QStringList gridItems(frmCharge &f)
{
    QStringList items;
    for (int r = 1; r < f.mshflexEntry->Rows(); ++r)
        items << cellOf(f, r, "Item");
    return items;
}

// The posting ward: pharmacy PH is pharmacy stock; the report engine records instead of
// showing.
class PostingWard : public EditorWard {
public:
    // The update gives revenue PH the stock card revenue PH, which makes kStock post to
    // INVENTORY.tbInvStockcard rather than only to the bill.
    PostingWard()
    {
        conn().Execute(QStringLiteral("UPDATE BUILD_FILE.tbCoRevenueCode SET StockCardRevenueID = 'PH' WHERE RevenueID = 'PH'"));
        // Keeps only the file name of each report opened and replaces the recorded values each
        // time, so values holds the parameters of the last report opened.
        reportOutput().open = [this](const QString &path, const QVariantList &values) {
            opened << QFileInfo(path).fileName();
            this->values = values;
        };
        // Records each caption shown, with "/modal" appended when the report is shown modally.
        reportOutput().show = [this](bool, const QString &caption, bool modal) { shown << caption + (modal ? "/modal" : ""); };
    }
    // The recorders capture this ward, so report output is reset when it goes away; later tests
    // would otherwise write into the lists of a destroyed object.
    ~PostingWard() { resetReportOutput(); }
    // The text after SELECT COUNT(*) FROM is a table name, optionally followed by a WHERE clause
    // whose ? marks are bound from params.
    qint64 count(const QString &sql, const QVariantList &params = {})
    {
        return conn().Query(QStringLiteral("SELECT COUNT(*) AS N FROM ") + sql, params)["N"].value().toLongLong();
    }
    // Reads one column of the station counter table, as in slipNumbers, which uses ChargeSlip,
    // OChargeSlip and IChargeSlip; the value is taken from the first row returned.
    qint64 counter(const char *column = "ChargeSlip")
    {
        return conn().Query(QStringLiteral("SELECT %1 AS N FROM STATION.tbNURChargeSlip").arg(QLatin1String(column)))["N"].value().toLongLong();
    }
    // Rows of every table a save writes.
    qint64 written()
    {
        // Comparing this sum before and after an action shows whether a refused or failed save
        // added rows to any of the tables a save writes.
        return count(QStringLiteral("BILLING.tbBillDailyBill")) + count(QStringLiteral("INVENTORY.tbInvStockcard"))
            + count(QStringLiteral("STATION.tbNurseLogBook")) + count(QStringLiteral("STATION.tbNURChargePrint"))
            + count(QStringLiteral("STATION.tbOpenClosetank")) + count(QStringLiteral("STATION.tbOxygenMonitoring"))
            + count(QStringLiteral("STATION.tbSupervisorTransaction"));
    }
    // Save with the question answered Yes and N001 signing in, then `after` boxes.
    void save(frmCharge &f, const QStringList &after = {}) { billingtest::saveAsNurse(f, after); }
    // What the report recorders saw: file names opened, captions shown, and the values of the last
    // report opened.
    QStringList opened, shown;
    QVariantList values;
};

} // namespace

class ChargePostingTest : public QObject {
    Q_OBJECT
private slots:
    // The forms of the number and the counter each one advances.
    void slipNumbers_data()
    {
        // cMask, birMask and fifteen are the three slip-format parameters, idNum is the admission
        // passed to the take, number is the expected slip, and advanced names the one counter that
        // must move.
        QTest::addColumn<QString>("cMask");
        QTest::addColumn<bool>("fifteen");
        QTest::addColumn<QString>("birMask");
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("advanced");
        const QString n = QString(QChar(0x00D1));
        // The counters start at ChargeSlip 1523, OChargeSlip 77 and IChargeSlip 5. Without the
        // fifteen setting, the C mask alone shapes 1523: empty gives C1523, six zeros pad it to
        // C001523, a dash stays in place, and a mask shorter than the number leaves it unpadded.
        QTest::newRow("plain") << "" << false << "" << "126001" << "C1523" + n << "ChargeSlip";
        QTest::newRow("six zeros") << "000000" << false << "" << "126001" << "C001523" + n << "ChargeSlip";
        QTest::newRow("literal in mask") << "00-0000" << false << "" << "126001" << "C00-1523" + n << "ChargeSlip";
        QTest::newRow("too short mask") << "00" << false << "" << "126001" << "C1523" + n << "ChargeSlip";
        // With fifteen on, "126001B" with an empty C mask still takes ChargeSlip. Upper-case B
        // with an empty BIR mask takes OChargeSlip. A number without B, or with a lower-case b,
        // takes IChargeSlip, giving NU2000005 with a six-zero BIR mask and NU25 without one.
        QTest::newRow("fifteen, empty C mask") << "" << true << "0000" << "126001B" << "C1523" + n << "ChargeSlip";
        QTest::newRow("fifteen, B, empty BIR") << "000000" << true << "" << "126001B" << "NU177" << "OChargeSlip";
        QTest::newRow("fifteen, other") << "000000" << true << "000000" << "126001" << "NU2000005" << "IChargeSlip";
        QTest::newRow("fifteen, lower-case b") << "000000" << true << "" << "126001b" << "NU25" << "IChargeSlip";
    }
    void slipNumbers()
    {
        QFETCH(QString, cMask);
        QFETCH(bool, fifteen);
        QFETCH(QString, birMask);
        QFETCH(QString, idNum);
        QFETCH(QString, number);
        QFETCH(QString, advanced);
        PostingWard w;
        // Gives the three counters distinct values, so the loop below can tell which one moved.
        testsupport::TestDatabase::executeAsOwner(w.conn(), QStringLiteral("UPDATE STATION.tbNURChargeSlip SET ChargeSlip = 1523, OChargeSlip = 77, IChargeSlip = 5"));
        w.parameter("CSlipFormat", cMask.toLatin1().constData());
        w.parameter("BirCSlipFormat", birMask.toLatin1().constData());
        w.parameter("FifteenCSlipFormat", fifteen ? "1" : "0");
        // The three settings were just written to the database; reloading the global parameters
        // makes the take see them.
        gParameters().LoadParameters(w.conn());
        // The take is committed, so the counter advance it made remains for the check below.
        db::Transaction t(w.conn());
        QCOMPARE(TakeChargeSlipNumber(w.conn(), idNum), number);
        t.commit();
        const QMap<QString, qint64> before{{"ChargeSlip", 1523}, {"OChargeSlip", 77}, {"IChargeSlip", 5}};
        // Each counter must equal its starting value, plus one only for the counter named by
        // advanced; for "plain", ChargeSlip reads 1524 while the others stay at 77 and 5.
        for (auto it = before.begin(); it != before.end(); ++it)
            QCOMPARE(w.counter(it.key().toLatin1().constData()), it.value() + (it.key() == advanced ? 1 : 0));
    }

    // Numbers standing on a bill or stock line are passed over, and stay consumed; without a
    // counter row nothing is taken.
    void usedNumbersAndNoCounter()
    {
        PostingWard w;
        // Numbers 1234 and 1235 are placed on another admission's bill and stock card lines, so a
        // number counts as used whichever patient it stands on.
        server::insertRow(w.conn(), "BILLING.tbBillDailyBill", {{"IDNum", "126009"}, {"RefNum", kC1234}});
        server::insertRow(w.conn(), "INVENTORY.tbInvStockcard",
                          {{"SequenceNumber", 1}, {"IdNum", "126009"}, {"RefNum", QStringLiteral("C1235") + QChar(0x00D1)}});
        {
            db::Transaction t(w.conn());
            // 1234 and 1235 are passed over and 1236 is returned; the counter then reads 1237, so
            // skipped numbers are consumed along with the one taken.
            QCOMPARE(TakeChargeSlipNumber(w.conn(), QStringLiteral("126001")), QStringLiteral("C1236") + QChar(0x00D1));
            t.commit();
        }
        QCOMPARE(w.counter(), 1237);
        // With the counter row gone, the take must throw DbError instead of returning a number.
        testsupport::TestDatabase::executeAsOwner(w.conn(), QStringLiteral("DELETE FROM STATION.tbNURChargeSlip"));
        db::Transaction t(w.conn());
        QVERIFY_THROWS_EXCEPTION(db::DbError, TakeChargeSlipNumber(w.conn(), QStringLiteral("126001")));
    }

    // Two workstations saving at once never share a number; a rolled-back take gives it back.
    void concurrentSlipsAndRollback()
    {
        PostingWard w;
        // Each thread opens its own connection, takes 60 numbers in 60 separate transactions and
        // stores any DbError text, which the main thread reports after the joins.
        constexpr int perThread = 60;
        QStringList taken[2];
        QString errors[2];
        std::vector<std::thread> threads;
        for (int i = 0; i < 2; ++i)
            threads.emplace_back([&, i] {
                try {
                    auto c = w.openAnother(QStringLiteral("WS-%1").arg(i));
                    for (int k = 0; k < perThread; ++k) {
                        db::Transaction t(*c);
                        const QString slip = TakeChargeSlipNumber(*c, QStringLiteral("126001"));
                        // the number is on a bill line before the other workstation looks
                        server::insertRow(*c, "BILLING.tbBillDailyBill", {{"IDNum", "126001"}, {"RefNum", slip}});
                        t.commit();
                        taken[i] << slip;
                    }
                } catch (const db::DbError &e) {
                    errors[i] = e.description();
                }
            });
        for (auto &th : threads)
            th.join();
        QVERIFY2(errors[0].isEmpty() && errors[1].isEmpty(), qPrintable(errors[0] + errors[1]));
        const QStringList all = taken[0] + taken[1];
        // 120 distinct numbers across both lists means no number was handed out twice.
        QCOMPARE(QSet<QString>(all.begin(), all.end()).size(), 2 * perThread);
        const qint64 next = w.counter();
        {
            // The transaction leaves this block without a commit, so the take inside it must be
            // rolled back and the counter read back unchanged.
            db::Transaction t(w.conn());
            TakeChargeSlipNumber(w.conn(), QStringLiteral("126001"));
        }
        QCOMPARE(w.counter(), next);
    }

    // One stock line and two others: one number on all, each where the station's list finds
    // it, print rows in grid order, the grid loaded afresh and the slip shown.
    void threeLines()
    {
        PostingWard w;
        frmCharge &f = w.open();
        // Service first, stock second and oxygen third, so the print order can be checked against
        // the grid order.
        fill(f, {kService, kStock, kPsi});
        // Answering No at the print question chooses blank paper rather than no printing; opened
        // below holds the blank form.
        w.save(f, {QStringLiteral("No:Print Charge Slip!")});
        // A single number serves all three lines, so the counter moves only once, from 1234 to
        // 1235.
        QCOMPARE(w.counter(), 1235);
        const db::Recordset stock = w.conn().Query(
            QStringLiteral("SELECT RefNum, StationID, UserID, Quantity, RevenueID FROM INVENTORY.tbInvStockcard WHERE IdNum = '126001'"));
        // Only the PH line reaches the stock card, under the slip number and station NIC.
        QCOMPARE(stock.RecordCount(), 1);
        QCOMPARE(stock["RefNum"].text(), kC1234);
        QCOMPARE(stock["StationID"].text(), QStringLiteral("NIC"));
        QCOMPARE(stock["RevenueID"].text(), QStringLiteral("PH"));
        // The service and oxygen lines go to the daily bill and the log book, so each has two rows
        // under the slip.
        QCOMPARE(w.count(QStringLiteral("BILLING.tbBillDailyBill WHERE RefNum = ? AND StationID = 'NIC' AND UserID = 'N001'"), {kC1234}), 2);
        QCOMPARE(w.count(QStringLiteral("STATION.tbNurseLogBook WHERE ReferenceNum = ?"), {kC1234}), 2);
        const db::Recordset print =
            w.conn().Query(QStringLiteral("SELECT ItemID FROM STATION.tbNURChargePrint WHERE RefNum = ? ORDER BY LineNum"), {kC1234});
        QStringList printed;
        for (const QVariantList &r : print.rows())
            printed << r[0].toString();
        // The print rows follow grid order, the stock line included.
        QCOMPARE(printed, (QStringList{"NU01", "123", "OX001"}));
        // After a successful save the grid holds only its empty row, and the save button is
        // enabled again.
        QCOMPARE(gridItems(f), QStringList{QString()});
        QVERIFY(f.Command1[0]->isEnabled());
        QVERIFY(!gPrintTableCleared);
        QCOMPARE(w.opened, QStringList{"Charge_Slip_BlankForm.RPT"});
        QCOMPARE(w.shown, QStringList{"Print ChargeSlip"});
        // The slip report gets 16 values: the slip number first and the copy label last.
        QCOMPARE(w.values.size(), 16);
        QCOMPARE(w.values[0].toString(), kC1234);
        QCOMPARE(w.values[15].toString(), QStringLiteral("ORIGINAL COPY"));
        // Reloading the posted list afterwards shows the three lines just posted; the list has
        // four rows.
        f.LoadPostedCharges();
        QCOMPARE(f.MSHFlexList->Rows(), 4);
    }

    // With the dosage column off the editor never asks for a dosage, and a medicine posts
    // without one.
    void medicineWithoutDosageColumn()
    {
        PostingWard w;
        // Printing is off, so no print question follows the save. NICUShowDosagePostMedicines is
        // not set here, unlike in refusals, where it is set to 1.
        w.hospital("IsPrintChargeSlip", 0);
        frmCharge &f = w.open();
        Line noDosage = kStock;
        noDosage.dosage.clear();
        fill(f, {noDosage});
        w.save(f);
        QCOMPARE(w.count(QStringLiteral("INVENTORY.tbInvStockcard WHERE IdNum = '126001' AND ItemID = '123'")), qint64(1));
    }

    // Refusals before anything is written: the box, and the grid as it was.
    void refusals_data()
    {
        // boxes lists the expected message boxes in order; an entry "Yes:" or "No:" gives the
        // answer and the text to match.
        QTest::addColumn<QList<Line>>("lines");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<bool>("validation"); // the nurse leaves the validation
        Line noQuantity = kService;
        noQuantity.quantity.clear();
        Line noDosage = kStock;
        noDosage.dosage.clear();
        Line incomplete = kService;
        incomplete.amount = QStringLiteral("0");
        incomplete.price = QStringLiteral("0");
        // 3 × 120.75 is 362.25, so an amount of 120.75 prices one unit only and must be refused.
        Line oneUnitAmount = kStock; // a dosage's frequency of 3 priced as one unit
        oneUnitAmount.quantity = QStringLiteral("3");
        oneUnitAmount.price = QStringLiteral("120.75");
        oneUnitAmount.amount = QStringLiteral("120.75");
        // 362.24 is one centavo below 362.25; the refusal must still happen, and only the start of
        // its text is matched.
        Line centavoShort = oneUnitAmount;
        centavoShort.amount = QStringLiteral("362.24");
        // A single empty Line makes a grid with no entries, which is refused outright.
        QTest::newRow("blank grid") << QList<Line>{Line{}} << QStringList{"Can't save a blank data."} << false;
        QTest::newRow("no quantity") << QList<Line>{kStock, noQuantity}
                                     << QStringList{"Please enter quantity to request for NURSING CARE."} << false;
        // kService twice, with a different line between the copies, still counts as a duplicate.
        QTest::newRow("duplicates") << QList<Line>{kService, kStock, kService} << QStringList{"duplicate items"} << false;
        QTest::newRow("no dosage, second of three")
            << QList<Line>{kService, noDosage, kPsi} << QStringList{"DOSAGE ID for PARACETAMOL DROPS is empty."} << false;
        QTest::newRow("stock amount of one unit") << QList<Line>{kService, oneUnitAmount}
                                                  << QStringList{"The amount of PARACETAMOL DROPS is less than its quantity times its unit price."}
                                                  << false;
        QTest::newRow("stock amount a centavo short") << QList<Line>{centavoShort}
                                                      << QStringList{"The amount of PARACETAMOL DROPS is less than"} << false;
        // A price and amount of 0 on the service line ask for the amount, even though the stock
        // line before it is complete.
        QTest::newRow("incomplete line") << QList<Line>{kStock, incomplete}
                                         << QStringList{"Please enter the amount to charge for NURSING CARE."} << false;
        QTest::newRow("No at the question") << QList<Line>{kService} << QStringList{"No:Please verify"} << false;
        QTest::newRow("validation left, then No")
            << QList<Line>{kService} << QStringList{"Yes:Please verify", "No:Selected charges will not be saved!"} << true;
    }
    void refusals()
    {
        QFETCH(QList<Line>, lines);
        QFETCH(QStringList, boxes);
        QFETCH(bool, validation);
        PostingWard w;
        // The dosage column is on here, which makes a missing dosage on a medicine a refusal.
        w.parameter("NICUShowDosagePostMedicines", "1");
        frmCharge &f = w.open();
        fill(f, lines);
        const QStringList before = gridItems(f);
        const qint64 rows = w.written();
        MessageScript ms;
        billingtest::expectBoxes(ms, boxes);
        // The validation returns no user, as when the nurse leaves it; the second box then says
        // the charges will not be saved.
        if (validation)
            testsupport::validateAs(QString());
        // Command1[0] is the save button that the other tests check for being enabled after a
        // save.
        f.Command1[0]->click();
        ms.verifyDone();
        // After any refusal, no table gained rows, the counter is still 1234, the grid is
        // unchanged, saving is enabled again and no report was opened.
        QCOMPARE(w.written(), rows);
        QCOMPARE(w.counter(), 1234);
        QCOMPARE(gridItems(f), before);
        QVERIFY(f.Command1[0]->isEnabled());
        QVERIFY(w.opened.isEmpty());
    }

    // The admission the window holds is read again under the save's lock: when another
    // station moved, discharged or re-accounted the baby, or billing closed her account,
    // meanwhile, nothing is written, no number is taken, and the change is answered in words
    // naming the baby.
    void admissionChangesPostNothing_data()
    {
        // Each row gives the statements another station runs after the admission was read, the
        // AdmissionChange kind expected (-1 when nothing changed and the save posts) and the start
        // of the message.
        QTest::addColumn<QStringList>("meanwhile");
        QTest::addColumn<int>("kind"); // -1: unchanged, posted
        QTest::addColumn<QString>("text");
        QTest::newRow("unchanged") << QStringList{} << -1 << QString();
        QTest::newRow("moved to a bed of another class")
            << QStringList{"UPDATE PATIENT_DATA.tbPatient SET RoomID = 'NICU-09' WHERE IDNum = '126001'"} << int(AdmissionChange::Moved)
            << QStringLiteral("DELA CRUZ, BABY BOY (126001) was moved to NICU-09 since this window opened.");
        QTest::newRow("bed put in another class")
            << QStringList{"UPDATE BUILD_FILE.tbCoRoom SET RoomClassID = 'B' WHERE RoomID = 'NICU-01'"} << int(AdmissionChange::Moved)
            << QStringLiteral("DELA CRUZ, BABY BOY (126001) is now in room class B since this window opened.");
        QTest::newRow("discharged")
            << QStringList{"UPDATE PATIENT_DATA.tbPatient SET DcrDate = AdmDate WHERE IDNum = '126001'"} << int(AdmissionChange::Discharged)
            << QStringLiteral("DELA CRUZ, BABY BOY (126001) was discharged at 12/01/2026 08:00.");
        QTest::newRow("charged to an HMO")
            << QStringList{"UPDATE PATIENT_DATA.tbPatient SET AccountNum = 'C002' WHERE IDNum = '126001'"} << int(AdmissionChange::Account)
            << QStringLiteral("DELA CRUZ, BABY BOY (126001) is charged to PHILAM LIFE HMO now; the account changed since this window opened.");
        // Recording a membership is an account change, even though the company stays PERSONAL.
        QTest::newRow("membership recorded")
            << QStringList{"UPDATE PATIENT_DATA.tbPatient2 SET PHICMembership = 'MEMBER' WHERE IDNum = '126001'"}
            << int(AdmissionChange::Account) << QStringLiteral("DELA CRUZ, BABY BOY (126001) is charged to PERSONAL now;");
        QTest::newRow("admission gone") << QStringList{"DELETE FROM PATIENT_DATA.tbPatient2 WHERE IDNum = '126001'",
                                                       "DELETE FROM PATIENT_DATA.tbPatient WHERE IDNum = '126001'"}
                                        << int(AdmissionChange::Gone)
                                        << QStringLiteral("DELA CRUZ, BABY BOY (126001) is no longer admitted under this number.");
        QTest::newRow("account closed by billing")
            << QStringList{"UPDATE PATIENT_DATA.tbPatient SET BillingDate = AdmDate WHERE IDNum = '126001'"} << int(AdmissionChange::Closed)
            << QStringLiteral("The account of DELA CRUZ, BABY BOY (126001) has already been closed by billing at 12/01/2026 08:00. "
                              "If you have transactions to make, please notify the Billing staff immediately for further instructions.");
        // Changing the nurse's rights counts as an admission change of kind NoRight.
        QTest::newRow("post-charges right taken away")
            << QStringList{"UPDATE STATION.tbNurseUserRights SET EmployeeRights = '|1' WHERE EmployeeID = 'N001'"}
            << int(AdmissionChange::NoRight) << QStringLiteral("You do not hold the right for the charges of DELA CRUZ, BABY BOY (126001) now.");
    }
    void admissionChangesPostNothing()
    {
        QFETCH(QStringList, meanwhile);
        QFETCH(int, kind);
        QFETCH(QString, text);
        PostingWard w;
        // The room NICU-09 of class B and the company C002 must exist for the moved and account
        // cases to refer to them.
        fixtures::addRoom(w.conn(), QStringLiteral("NICU-09"), QStringLiteral("B"));
        fixtures::addCompany(w.conn(), QStringLiteral("C002"), QStringLiteral("PHILAM LIFE HMO"));
        // This snapshot is taken before the other station acts, and it must match the fixture: bed
        // NICU-01, class A, company PERSONAL.
        const std::optional<Admission> held = ReadAdmission(QStringLiteral("126001"));
        QVERIFY(held);
        QCOMPARE(held->named(), QStringLiteral("DELA CRUZ, BABY BOY (126001)"));
        QCOMPARE(held->room + held->roomClass + held->company, QStringLiteral("NICU-01APERSONAL"));
        {
            // The other connection runs its changes and is closed at the end of the block, before
            // the posting reads the admission again.
            auto other = w.openAnother(QStringLiteral("WS-OTHER"));
            for (const QString &sql : meanwhile)
                other->Execute(sql);
        }
        const qint64 rows = w.written();
        // Builds the save directly from one service line, bypassing the form; quantity and money
        // are parsed from kService's text.
        ChargeSlipSave save{QStringLiteral("H1"), QStringLiteral("126001"), held->room, QStringLiteral("NIC"), QStringLiteral("N001"),
                            billingtest::kChargeNow,
                            {ChargeLine{kService.dept, kService.item, kService.description, db::Quantity::read(kService.quantity),
                                        db::Money::parse(kService.price), db::Money::parse(kService.amount)}},
                            {}};
        // The held snapshot is what PostChargeSlip compares against the admission it reads again
        // under its lock.
        save.admission = *held;
        const PostedSlip posted = PostChargeSlip(save);
        // When nothing changed, the save posts normally: slip C1234 with its trailing character,
        // and the counter at 1235.
        if (kind < 0) {
            QVERIFY(!posted.changed);
            QCOMPARE(posted.slipNo, kC1234);
            QCOMPARE(w.counter(), 1235);
            return;
        }
        QVERIFY(posted.changed);
        QCOMPARE(int(posted.changed->kind), kind);
        // Only the start of the text is compared, since some messages continue past the part given
        // in the data.
        QVERIFY2(posted.changed->text.startsWith(text), qPrintable(posted.changed->text));
        // On any change: no slip number, no rows, the counter still 1234, and the connection left
        // with no open transaction.
        QVERIFY(posted.slipNo.isEmpty());
        QCOMPARE(w.written(), rows);
        QCOMPARE(w.counter(), 1234);
        QVERIFY(!w.conn().InTransaction());
    }

    // A failure on the last line leaves nothing of any line and the counter as it was; the
    // notice comes after the rollback and the nurse's lines stay for another try.
    void failureRollsBackEverything()
    {
        PostingWard w;
        w.hospital("AllowZeroOnHand", 1); // the stock rule holds
        frmCharge &f = w.open();
        // 5 × 60 = 300; this stock line is last in the grid, so the two lines before it have
        // already been handled when it fails.
        Line tooMany = kStock;
        tooMany.quantity = QStringLiteral("5");
        tooMany.amount = QStringLiteral("300");
        fill(f, {kService, kPsi, tooMany});
        const qint64 rows = w.written();
        // The only box expected is the stock notice, shown after the rollback.
        w.save(f, {QStringLiteral("Not enough stock on hand of PARACETAMOL DROPS")});
        QCOMPARE(w.written(), rows);
        QCOMPARE(w.counter(), 1234);
        // The nurse's lines stay in the order entered, with the empty row after them, ready for
        // another try.
        QCOMPARE(gridItems(f), (QStringList{"NU01", "OX001", "123", ""}));
        QVERIFY(f.Command1[0]->isEnabled() && f.isVisible());
        QVERIFY(w.opened.isEmpty());
    }

    // A tank line opens its own tank row (not the admission's other open tank), zeroes its
    // opening charge with PipeOXNoInitialCharge and tells after the commit; readings go as
    // numbers; a supervisor-approved price is logged under that line's approver, never an
    // oxygen line's PSI flag.
    void tankReadingsAndSupervisor()
    {
        PostingWard w;
        // With PipeOXNoInitialCharge set, the tank's opening charge is zero on the bill and the
        // log book, while the tank row keeps 1 × 100.
        w.parameter("PipeOXNoInitialCharge", "1");
        w.hospital("isAllowEditAmount", 1);
        w.hospital("IsPrintChargeSlip", 0);
        // An open tank for the same item already exists under reference 0990; the new line must
        // open its own row beside it and leave this one as it is.
        server::insertRow(w.conn(), "STATION.tbOpenClosetank",
                          {{"StationID", "NIC"}, {"IDNum", "126001"}, {"ItemID", "OX002"}, {"Refnum", "0990"}, {"Status", 1}});
        frmCharge &f = w.open();
        Line tank{"OX", "OX002", "OXYGEN TANK", "1", "100", "100"};
        Line approved = kService;
        approved.price = QStringLiteral("400");
        approved.amount = QStringLiteral("400");
        // S001 in the PSIFlag column names the supervisor who approved the service line's price of
        // 400.
        approved.mark = QStringLiteral("S001");
        fill(f, {tank, kPsi, approved});
        // The readings and tank number belong to row 2, the oxygen line, and the lookup price of
        // 350 to row 3, the approved service line.
        setCellOf(f, 2, "InitialReading", QStringLiteral("800"));
        setCellOf(f, 2, "LastReading", QStringLiteral("120"));
        setCellOf(f, 2, "TankNum", QStringLiteral("7"));
        setCellOf(f, 3, "LookUpPrice", QStringLiteral("350"));
        w.save(f, {QStringLiteral("Oxygen tank successfully opened.")});

        const db::Recordset tanks = w.conn().Query(
            QStringLiteral("SELECT Refnum, Quantity, Amount FROM STATION.tbOpenClosetank WHERE IDNum = '126001' ORDER BY Refnum"));
        // Ordered by Refnum, the first of the two rows is the earlier tank, whose quantity stays
        // null.
        QCOMPARE(tanks.RecordCount(), 2);
        QCOMPARE(tanks["Refnum"].text(), QStringLiteral("0990"));
        QVERIFY(tanks["Quantity"].isNull());
        const db::Recordset own = w.conn().Query(QStringLiteral("SELECT Quantity, Amount FROM STATION.tbOpenClosetank WHERE Refnum = ?"), {kC1234});
        QCOMPARE(own["Quantity"].value().toDouble(), 1.0);
        QCOMPARE(own["Amount"].value().toDouble(), 100.0);
        // opened at the save's clock, stored as a date and time that compares as one
        QCOMPARE(w.count(QStringLiteral("STATION.tbOpenClosetank WHERE Refnum = ? AND openingtime = ?"), {kC1234, billingtest::kChargeNow}), 1);
        // Only the tank line carries the zeroed opening charge on the bill and in the log book.
        QCOMPARE(w.count(QStringLiteral("BILLING.tbBillDailyBill WHERE ItemID = 'OX002' AND Amount = 0")), 1);
        QCOMPARE(w.count(QStringLiteral("STATION.tbNurseLogBook WHERE ItemID = 'OX002' AND Amount = 0")), 1);

        const db::Recordset reading = w.conn().Query(
            QStringLiteral("SELECT InitialReading, LastReading, TankNum, RefNum FROM STATION.tbOxygenMonitoring"));
        // One monitoring row only, with the readings stored as numbers: 800, 120 and tank 7.
        QCOMPARE(reading.RecordCount(), 1);
        QCOMPARE(reading["InitialReading"].value().toDouble(), 800.0);
        QCOMPARE(reading["LastReading"].value().toDouble(), 120.0);
        QCOMPARE(reading["TankNum"].value().toInt(), 7);

        const db::Recordset log = w.conn().Query(
            QStringLiteral("SELECT ItemID, SupervisorID, OldPrice, NewPrice, Remarks FROM STATION.tbSupervisorTransaction"));
        // One supervisor row only, for NU01 under S001, going from the lookup price 350 to 400;
        // the oxygen line's flag of 1 wrote none.
        QCOMPARE(log.RecordCount(), 1);
        QCOMPARE(log["ItemID"].text(), QStringLiteral("NU01"));
        QCOMPARE(log["SupervisorID"].text(), QStringLiteral("S001"));
        QCOMPARE(log["OldPrice"].value().toDouble(), 350.0);
        QCOMPARE(log["NewPrice"].value().toDouble(), 400.0);
        QCOMPARE(log["Remarks"].text(), QStringLiteral("Editing of Unit Price"));
    }

    // A package stock line carries its package on the stock card; with OnlyShowPackageCSlip
    // the slip's print rows are made afresh from its posted lines.
    void packageLine()
    {
        PostingWard w;
        w.parameter("OnlyShowPackageCSlip", "1");
        w.hospital("IsPrintChargeSlip", 0);
        frmCharge &f = w.open();
        fill(f, {kStock, kService});
        // The package is set on row 1, the stock line.
        setCellOf(f, 1, "Package", QStringLiteral("PKG1"));
        w.save(f);
        QCOMPARE(w.count(QStringLiteral("INVENTORY.tbInvStockcard WHERE PackageID = 'PKG1' AND RefNum = ?"), {kC1234}), 1);
        // Both posted lines appear among the slip's print rows.
        QCOMPARE(w.count(QStringLiteral("STATION.tbNURChargePrint WHERE RefNum = ?"), {kC1234}), 2);
    }

    // The paper: none with printing off, blank without asking with NICUNoPreprinted, else the
    // nurse's answer with No the default; the header values 3 and 13.
    void printing_data()
    {
        // print turns IsPrintChargeSlip on or off, noPreprinted sets NICUNoPreprinted, answer is
        // the reply to the print question (empty when no question is expected) and file is the
        // report expected to open (empty when none).
        QTest::addColumn<bool>("print");
        QTest::addColumn<bool>("noPreprinted");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("file");
        QTest::newRow("off") << false << false << "" << "";
        QTest::newRow("blank paper setting") << true << true << "" << "Charge_Slip_BlankForm.RPT";
        QTest::newRow("preprinted") << true << false << "Yes" << "Charge_Slip_New.RPT";
        QTest::newRow("blank paper") << true << false << "No" << "Charge_Slip_BlankForm.RPT";
    }
    void printing()
    {
        QFETCH(bool, print);
        QFETCH(bool, noPreprinted);
        QFETCH(QString, answer);
        QFETCH(QString, file);
        PostingWard w;
        w.hospital("IsPrintChargeSlip", print ? 1 : 0);
        // The station setting is stored as 1 or 0, matching noPreprinted.
        w.conn().Execute(QStringLiteral("UPDATE STATION.tbNursing_Settings SET NICUNoPreprinted = ?"), {noPreprinted ? 1 : 0});
        frmCharge &f = w.open();
        // Age and sex are padded with spaces; value 3 must hold them trimmed and joined as "2 days
        // / M".
        f.txtAge->setText(QStringLiteral(" 2 days "));
        f.txtSex->setText(QStringLiteral(" M "));
        fill(f, {kService});
        MessageScript ms;
        ms.yes(QStringLiteral("Please verify"));
        // The print question is scripted only when the data expects it; when it is asked, its
        // default button must be 2.
        if (!answer.isEmpty())
            ms.answer(answer == QLatin1String("Yes") ? ui::Answer::Yes : ui::Answer::No, QStringLiteral("Print Charge Slip!"));
        testsupport::validateAs(QStringLiteral("N001"), QStringLiteral("nicu"));
        f.Command1[0]->click();
        ms.verifyDone();
        QCOMPARE(w.opened, file.isEmpty() ? QStringList() : QStringList{file});
        if (!answer.isEmpty())
            QCOMPARE(ms.last().defaultButton, 2);
        if (file.isEmpty())
            return;
        QCOMPARE(w.values[3].toString(), QStringLiteral("2 days / M"));
        // Value 13 names the validating user, with the user's ID in parentheses.
        QCOMPARE(w.values[13].toString(), QStringLiteral("(N001) ") + gValidatedUserName);
    }

    // Both reports list the rows of their own slip only, with the total.
    void reportsListTheirSlip()
    {
        PostingWard w;
        // Two slips with two NURSING CARE rows each at 350, so a report that leaked the other
        // slip's rows would list four.
        for (const char *slip : {"C1Ñ", "C2Ñ"})
            for (int i = 0; i < 2; ++i)
                w.conn().Call(QStringLiteral("STATION.sp_NUR_SaveChargePrint"),
                              {QStringLiteral("NU01"), QStringLiteral("350"), QStringLiteral("1"), QStringLiteral("NU"),
                               QStringLiteral("NURSING CARE"), QString::fromUtf8(slip)});
        for (const char *file : {"Charge_Slip_New.RPT", "Charge_Slip_BlankForm.RPT"}) {
            try {
                // Both report files open for slip C1Ñ, and each must list two rows with a total of
                // 700.00 (2 × 350); a report error fails the test with its description.
                OpenReport(ReportFile(QLatin1String(file)), {QStringLiteral("C1Ñ")});
                const auto doc = gReport->render();
                QCOMPARE(doc->tables().front().values.size(), size_t(2));
                QVERIFY(doc->pageTexts(0).join(u'\n').contains(QStringLiteral("700.00")));
            } catch (const report::ReportError &e) {
                QFAIL(qPrintable(e.description()));
            }
        }
    }

    // Delete: the package rule, a line without entries, the only line emptied, the rest
    // numbered afresh; Ignore All leaves one empty line.
    void deleteAndIgnoreAll()
    {
        PostingWard w;
        // NoPackageItemExclude forbids deleting lines that carry a package.
        w.parameter("NoPackageItemExclude", "1");
        frmCharge &f = w.open();
        fill(f, {kService, kStock, kPsi});
        // Row 3, the oxygen line, gets a package so that its delete is refused.
        setCellOf(f, 3, "Package", QStringLiteral("PKG1"));
        MessageScript ms;
        ms.ok(QStringLiteral("Sorry, you are not allowed to exclude package items."));
        ms.ok(QStringLiteral("Row cannot be deleted because there are no entries yet."));
        ms.no(QStringLiteral("Are you sure to delete NURSING CARE?"));
        ms.yes(QStringLiteral("Are you sure to delete NURSING CARE?"));
        ms.yes(QStringLiteral("Entered data will be cleared."));
        // Command1[4] deletes the selected row. Row 3 is refused as a package line and row 4, the
        // empty row, has no entries. The first delete of row 1 is answered No and kept; the second
        // is answered Yes and removes the service line.
        for (int row : {3, 4, 1, 1}) {
            f.mshflexEntry->setRow(row);
            f.Command1[4]->click();
        }
        // The two remaining lines move up and are renumbered 1 and 2.
        QCOMPARE(gridItems(f), (QStringList{"123", "OX001", ""}));
        QCOMPARE(f.mshflexEntry->TextMatrix(1, 0), QStringLiteral("1"));
        QCOMPARE(f.mshflexEntry->TextMatrix(2, 0), QStringLiteral("2"));
        // Command1[5] is Ignore All; once the clear is confirmed, only the empty row is left.
        f.Command1[5]->click();
        ms.verifyDone();
        QCOMPARE(gridItems(f), QStringList{QString()});
    }

    // Opened for another baby while it holds unsaved lines of the first, the window asks:
    // Yes posts them for the first baby, No drops them, Cancel (or the box closed) keeps
    // them and the window stays on the first baby. An empty grid asks nothing.
    void anotherBaby_data()
    {
        // answer is the reply to the unsaved-lines question, or -1 when none is expected.
        // boxesAfter lists the boxes of the save a Yes starts. windowFor is the admission the
        // window shows at the end. postedForFirst counts the bill and stock card rows written for
        // the first baby.
        QTest::addColumn<bool>("withLines");
        QTest::addColumn<int>("answer"); // ui::Answer
        QTest::addColumn<QStringList>("boxesAfter");
        QTest::addColumn<QString>("windowFor");
        QTest::addColumn<int>("postedForFirst");
        QTest::newRow("no lines") << false << -1 << QStringList{} << "126002" << 0;
        // Yes saves both lines for the first baby, one bill row and one stock card row, and the
        // window moves to the second baby.
        QTest::newRow("save them") << true << int(ui::Answer::Yes) << QStringList{"Yes:Please verify", "No:Print Charge Slip!"} << "126002" << 2;
        // When the save started by Yes is refused at verification, the lines stay and the window
        // stays on the first baby.
        QTest::newRow("save refused") << true << int(ui::Answer::Yes) << QStringList{"No:Please verify"} << "126001" << 0;
        QTest::newRow("drop them") << true << int(ui::Answer::No) << QStringList{} << "126002" << 0;
        QTest::newRow("keep them") << true << int(ui::Answer::Cancel) << QStringList{} << "126001" << 0;
    }
    void anotherBaby()
    {
        QFETCH(bool, withLines);
        QFETCH(int, answer);
        QFETCH(QStringList, boxesAfter);
        QFETCH(QString, windowFor);
        QFETCH(int, postedForFirst);
        PostingWard w;
        frmCharge &first = w.open();
        if (withLines)
            fill(first, {kService, kStock});
        MessageScript ms;
        if (answer >= 0)
            ms.answer(ui::Answer(answer), QStringLiteral("The charges entered for DELA CRUZ, BABY BOY are not saved yet."));
        billingtest::expectBoxes(ms, boxesAfter);
        // Validation is reached only when the save gets past the verify question, which happens in
        // the case with two boxes.
        if (boxesAfter.size() > 1)
            testsupport::validateAs(QStringLiteral("N001"), QStringLiteral("nicu"));
        // The setup for the second baby, with one department and the header naming REYES, BABY
        // GIRL.
        ChargeWindowSetup next;
        next.idNum = QStringLiteral("126002");
        next.departments = {{"NU", "NURSING SERVICES"}};
        next.header = {.patient = "REYES, BABY GIRL", .idNum = "126002"};
        // ShowPostCharges returns a widget only when the window moved to the second baby; it
        // returns null when the window stays on the first.
        QWidget *shown = ShowPostCharges(next);
        ms.verifyDone();
        if (answer >= 0)
            QVERIFY(ms.boxes().first().text.contains(QStringLiteral("before posting charges for REYES, BABY GIRL?")));
        QVERIFY(frmCharge::isLoaded());
        frmCharge &now = frmCharge::instance();
        QCOMPARE(now.txtId->text(), windowFor);
        QCOMPARE(shown != nullptr, windowFor == QLatin1String("126002"));
        const bool kept = windowFor == QLatin1String("126001");
        // Kept lines stay in their grid order; in every other case the grid holds just its empty
        // row.
        QCOMPARE(gridItems(now), kept ? (QStringList{"NU01", "123", ""}) : QStringList{QString()});
        QCOMPARE(w.count(QStringLiteral("BILLING.tbBillDailyBill WHERE IDNum = '126001'"))
                     + w.count(QStringLiteral("INVENTORY.tbInvStockcard WHERE IdNum = '126001'")),
                 qint64(postedForFirst));
        // Nothing is ever posted for the second baby, whichever answer was given.
        QCOMPARE(w.count(QStringLiteral("BILLING.tbBillDailyBill WHERE IDNum = '126002'")), qint64(0));
    }
};

NURSERY_TEST(ChargePostingTest)
#include "ChargePostingTest.moc"
