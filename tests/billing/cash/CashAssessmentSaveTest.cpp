/*
 * Tests the nursery cash assessment save: which number each numbering parameter set produces and
 * which counter it advances, two connections saving at once, a full save through the window with
 * its slip, oxygen records, rollback on failure, and the checks, validation, delete and Ignore All
 * paths. Window tests fill grid rows with put, script every message box and the validation with
 * MessageScript and validateAs, click a Command1 button, then check tables through SaveWard's
 * count, counters and the local column helper. The numbering and concurrency tests skip the window
 * and call SaveCashAssessment directly with rows built by lineRow and an Admission from
 * ReadAdmission.
 */
#include "billing/cash/CashAssessmentSave.h"
#include "billing/EditorFixture.h"
#include "billing/cash/CashFixture.h"
#include "foundation/Globals.h"
#include "foundation/settings/Parameters.h"
#include "platform/db/values/Money.h"
#include "support/MessageScript.h"
#include "support/TestRegistry.h"
#include "support/ValidateAs.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <thread>

using cashtest::Line;
using cashtest::put;
using cashtest::SaveWard;
using testsupport::MessageScript;

namespace {

// Fields run department, item, description, quantity, price, amount; kBath is 2 x 50 = 100, and
// kOxygen's seventh field is its PSI flag, which oxygenRecord overwrites.
const Line kCare{"NU", "NU01", "NURSING CARE", "1", "350", "350"};
const Line kBath{"NU", "NU02", "BABY BATH", "2", "50", "100"};
const Line kOxygen{"OX", "OX001", "OXYGEN PSI", "40", "10", "400", "1"};

// The text before the colon is the button the scripted box is answered with, as with "No:" in
// validationRefused.
const QString kQuestion = QStringLiteral("Yes:Please verify that the item(s) entered are true and correct.");

// Save answered Yes with N001 signing in, then `after` boxes; `question` looks at the question asked.
void save(frmCashAssessment &f, const QStringList &after = {},
          const std::function<void(const ui::MessageRequest &)> &question = {})
{
    // A new script per save, so boxes from an earlier save in the same test are not counted.
    MessageScript ms;
    // The confirmation comes first, so after the run boxes().first() is that question whenever any
    // box was shown.
    billingtest::expectBoxes(ms, QStringList{kQuestion} + after);
    // The validation is queued before the click because it is asked for during the save that the
    // click starts.
    testsupport::validateAs(QStringLiteral("N001"), QStringLiteral("nicu"));
    f.Command1[0]->click();
    ms.verifyDone();
    if (question && !ms.boxes().isEmpty())
        question(ms.boxes().first());
}

// The PSI readings and tank of row r.
void readings(frmCashAssessment &f, int r)
{
    // The drop from 500 to 460 is 40, matching kOxygen's quantity of 40.
    for (const auto &[key, text] : {std::pair{"InitialReading", "500"}, std::pair{"LastReading", "460"}, std::pair{"TankNum", "7"}})
        frmCashAssessment::columns().setText(*f.mshflexEntry, r, key, QLatin1String(text));
}

// Builds one save row for SaveCashAssessment from a Line, with a fixed hospital number, patient
// name, time and user N001.
AssessmentRow lineRow(const QString &idNum, const Line &l)
{
    // Quantity and amount go through db::Quantity::read and db::Money::parse, so "350" becomes a
    // Money value rather than a double.
    AssessmentRow r;
    r.line = {QStringLiteral("H1"), idNum, QStringLiteral("DELA CRUZ, BABY BOY"), QStringLiteral("12/12/2026 09:30:00 AM"), l.item,
              db::Quantity::read(l.quantity), QString(), db::Money::parse(l.amount), QStringLiteral("N001"), l.dept};
    return r;
}

// Returns the first column of every row as text, in the order the query gives, so callers that
// need a fixed order add ORDER BY.
QStringList column(db::Connection &c, const QString &sql)
{
    QStringList out;
    const db::Recordset rs = c.Query(sql);
    for (const QVariantList &r : rs.rows())
        out << r[0].toString();
    return out;
}

} // namespace

class CashAssessmentSaveTest : public QObject {
    Q_OBJECT
private slots:
    // Runs after each test function and each data row, so the next one gets a fresh window from
    // instance().
    void cleanup() { ui::unloadAll(); }

    // The four forms of the number and the one counter each advances by one.
    void numbers_data()
    {
        // An empty mask gives the bare number, e.g. NU501; "000000" pads it to six digits,
        // NU000501.
        QTest::addColumn<QString>("mask");
        QTest::addColumn<bool>("fifteen");
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("number");
        // An index into the list SaveWard::counters() returns; only that entry may grow.
        QTest::addColumn<int>("advanced"); // 0 AssessmentNum, 1 OChargeSlip, 2 IChargeSlip
        QTest::newRow("plain") << "" << false << "126001" << "NU501" << 0;
        // With an empty mask the fifteen flag changes nothing: still NU501 from AssessmentNum.
        QTest::newRow("plain, fifteen on") << "" << true << "126001B" << "NU501" << 0;
        QTest::newRow("masked") << "000000" << false << "126001" << "NU000501" << 0;
        // Mask plus fifteen splits by patient: the ID ending in B is given an out-patient visit
        // and advances OChargeSlip, the plain ID advances IChargeSlip.
        QTest::newRow("fifteen, out-patient") << "000000" << true << "126001B" << "NU10071" << 1;
        QTest::newRow("fifteen, in-patient") << "000000" << true << "126001" << "NU20081" << 2;
    }
    void numbers()
    {
        QFETCH(QString, mask);
        QFETCH(bool, fifteen);
        QFETCH(QString, idNum);
        QFETCH(QString, number);
        QFETCH(int, advanced);
        SaveWard w;
        w.parameter("CSlipFormat", mask.toLatin1().constData());
        w.parameter("BirCSlipFormat", "0000");
        w.parameter("FifteenCSlipFormat", fifteen ? "1" : "0");
        // The parameter rows were just rewritten, so gParameters is reloaded before the save reads
        // it.
        gParameters().LoadParameters(w.conn());
        // Snapshot of all counters; comparing the whole list afterwards also proves the other two
        // did not move.
        QList<qint64> expected = w.counters();
        expected[advanced] += 1;
        // Only IDs ending in B get an out-patient visit, which is what makes the out-patient row
        // differ from the in-patient one.
        if (idNum.endsWith(u'B'))
            fixtures::addOutPatientVisit(w.conn(), {idNum});
        QCOMPARE(SaveCashAssessment(w.conn(), {lineRow(idNum, kCare)}, QStringLiteral("NIC"), *ReadAdmission(idNum)), number);
        QCOMPARE(w.counters(), expected);
        // Exactly one stored line, carrying the returned number.
        QCOMPARE(column(w.conn(), QStringLiteral("SELECT RefNum FROM BILLING.tbCashAssessment")), QStringList{number});
    }

    // Two stations at once: the second waits for the first's counter and takes the next number.
    void twoConnections()
    {
        // The first save is held inside an open transaction on its own connection while a thread
        // saves on a second one; the expected result is that the second waits and gets NU502.
        SaveWard w;
        std::unique_ptr<db::Connection> first = w.openAnother(QStringLiteral("WS-1"));
        QString numbers[2], error;
        {
            // Read on the main thread before the transaction opens, so the thread does nothing but
            // the save.
            const Admission second126002 = *ReadAdmission(QStringLiteral("126002"));
            db::Transaction held(*first);
            numbers[0] = SaveCashAssessment(*first, {lineRow(QStringLiteral("126001"), kCare)}, QStringLiteral("NIC"),
                                            *ReadAdmission(QStringLiteral("126001")));
            std::thread second([&] {
                // An exception leaving a std::thread function calls std::terminate, so it is
                // caught and reported through error after join.
                try {
                    auto c = w.openAnother(QStringLiteral("WS-2"));
                    numbers[1] = SaveCashAssessment(*c, {lineRow(QStringLiteral("126002"), kBath)}, QStringLiteral("NIC"), second126002);
                } catch (const std::exception &e) {
                    error = QString::fromStdString(e.what());
                }
            });
            // Gives the second station time to reach the counter while the first still holds its
            // transaction.
            QThread::msleep(300);
            held.commit();
            second.join();
        }
        // QTest macros are checked only on the main thread, after join.
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(numbers[0], QStringLiteral("NU501"));
        QCOMPARE(numbers[1], QStringLiteral("NU502"));
        QCOMPARE(column(w.conn(), QStringLiteral("SELECT RefNum FROM BILLING.tbCashAssessment ORDER BY RefNum")),
                 (QStringList{"NU501", "NU502"}));
    }

    // Three rows (a blank one after them passed over) under one number and one time, one
    // counter step; the grid fresh, the list reloaded, the slip with the handed-over patient's
    // values though the ward list moved to another baby; the stored and printed amounts add up
    // exactly.
    void savesOneAssessment()
    {
        // The chart setup supplies the slip's patient values; the ward globals are changed
        // afterwards to another baby to show the slip does not read them.
        SaveWard w;
        ChargeWindowSetup setup = SaveWard::setup(QStringLiteral("126001"), QStringLiteral("H1"), QStringLiteral("DELA CRUZ, BABY BOY"));
        setup.membership = QStringLiteral("MEMBER");
        setup.company = QStringLiteral("ACME");
        setup.admType = QStringLiteral("CASH");
        setup.header.age = QStringLiteral("2 D");
        setup.header.sex = QStringLiteral("M");
        setup.header.room = QStringLiteral("NICU-01");
        setup.header.attendingDoctor1 = QStringLiteral("DR. REYES");
        QVERIFY(ShowCashAssessment(setup));
        frmCashAssessment &f = frmCashAssessment::instance();
        // Changed after ShowCashAssessment, so any use of these globals on the slip would show the
        // OTHER values.
        gCurrentIdNum = QStringLiteral("126009");
        gPatientMembership = QStringLiteral("OTHER BABY");
        gAccountCompany = QStringLiteral("OTHER CO");
        gPatientAdmType = QStringLiteral("OTHER");
        put(f, 1, {"NU", "NU01", "CARE", "1", "0.10", "0.10"});
        put(f, 2, {"NU", "NU02", "BATH", "1", "0.20", "0.20"});
        put(f, 3, {"NU", "NU03", "FEED", "3", "0.10", "0.30"});
        // A blank fourth row after the data must be passed over, not saved or refused.
        put(f, 4, {"", "", "", "", "", ""});
        save(f, {}, [](const ui::MessageRequest &question) {
            // the chart's baby, not the ward list's, and every line
            QVERIFY2(question.text.contains(QStringLiteral("Charges of DELA CRUZ, BABY BOY (126001): 3 lines, total 0.60")),
                     qPrintable(question.text));
            QCOMPARE(question.lines.size(), 3);
            QVERIFY2(question.lines[2].startsWith(QStringLiteral("NU NU03: 3 x ")), qPrintable(question.lines[2]));
        });

        const db::Recordset lines =
            w.conn().Query(QStringLiteral("SELECT RefNum, AssessDate, Amount, UserID FROM BILLING.tbCashAssessment ORDER BY ItemID"));
        QCOMPARE(lines.RecordCount(), 3);
        QSet<QString> numbers, times;
        // Summed as Money because 0.10 + 0.20 + 0.30 in doubles need not equal 0.60 exactly.
        db::Money total;
        for (const QVariantList &r : lines.rows()) {
            numbers << r[0].toString();
            times << r[1].toString();
            total = total + db::Money::fromVariant(r[2]);
        }
        QCOMPARE(numbers, QSet<QString>{"NU501"});
        QCOMPARE(times.size(), 1);
        QCOMPARE(total.toString(), QStringLiteral("0.60"));
        // One save, one step: 501 was used, 502 is next.
        QCOMPARE(w.counters()[0], 502);
        // The print table total is read as text and converted, giving 0.6 from the three printed
        // amounts.
        QCOMPARE(w.conn().Query(QStringLiteral("SELECT SUM(Amount) AS T FROM STATION.tbNURAssessPrint WHERE RefNum = 'NU501'"))["T"].text().toDouble(), 0.6);

        // Two rows are the header and one fresh blank row; the list's four are its header and the
        // three saved lines.
        QCOMPARE(f.mshflexEntry->Rows(), 2);
        QVERIFY(!f.EntryRowHasData(1));
        QCOMPARE(f.MSHFlexList->Rows(), 4);
        QCOMPARE(w.shown, QStringList{"Print Assessment Slip"});
        // Seventeen slip values; "2 D / M" joins the setup's age and sex, and the two times are
        // the row's assessment time.
        const QVariantList expected{"NU501", "DELA CRUZ, BABY BOY", "H1", "2 D / M", "MEMBER", "ACME", "NICU-01", "126001",
                                    "12/12/2026 09:30:00 AM", "12/12/2026 09:30:00 AM", "DR. REYES", "CASH", gValidatedUserName,
                                    "(N001) " + gValidatedUserName, gValidatedUserName, "ORIGINAL COPY", ""};
        QCOMPARE(w.values, expected);
    }

    // Printing off: no slip, the list reloaded all the same; two numbers' print rows apart.
    void printingOffAndTwoSlips()
    {
        // With IsPrintChargeSlip at 0 the save shows no slip and writes no print rows, but the
        // list still reloads: header plus one line.
        SaveWard w;
        w.hospital("IsPrintChargeSlip", 0);
        frmCashAssessment &f = w.open();
        put(f, 1, kCare);
        save(f);
        QVERIFY(w.shown.isEmpty());
        QCOMPARE(f.MSHFlexList->Rows(), 2);
        QVERIFY(f.txtMessage->isHidden());
        QCOMPARE(w.count(QStringLiteral("STATION.tbNURAssessPrint")), 0);

        // Printing back on; this second save takes NU502.
        w.hospital("IsPrintChargeSlip", 1);
        put(f, 1, kCare);
        put(f, 2, kBath);
        save(f);
        // Preparing NU501's slip afterwards must add only its own single line and leave NU502's
        // two rows as they were.
        PrepareAssessmentSlip(QStringLiteral("NU501"));
        QCOMPARE(column(w.conn(), QStringLiteral("SELECT ItemID FROM STATION.tbNURAssessPrint WHERE RefNum = 'NU502' ORDER BY LineNum")),
                 (QStringList{"NU01", "NU02"}));
        QCOMPARE(column(w.conn(), QStringLiteral("SELECT ItemID FROM STATION.tbNURAssessPrint WHERE RefNum = 'NU501'")), QStringList{"NU01"});
    }

    // A PSI oxygen row adds its oxygen record; one marked "0" only its line.
    void oxygenRecord_data()
    {
        // Flag "1" adds one oxygen monitoring record beside the line; "0" stores just the line.
        QTest::addColumn<QString>("flag");
        QTest::addColumn<int>("records");
        QTest::newRow("PSI reading") << "1" << 1;
        QTest::newRow("no reading") << "0" << 0;
    }
    void oxygenRecord()
    {
        QFETCH(QString, flag);
        QFETCH(int, records);
        SaveWard w;
        frmCashAssessment &f = w.open();
        Line oxygen = kOxygen;
        oxygen.psiFlag = flag;
        put(f, 1, oxygen);
        readings(f, 1);
        save(f);
        QCOMPARE(w.count(QStringLiteral("BILLING.tbCashAssessment WHERE RefNum = 'NU501'")), 1);
        QCOMPARE(w.count(QStringLiteral("STATION.tbOxygenMonitoring WHERE RefNum = 'NU501'")), records);
    }

    // A failure writes nothing: no line, no oxygen record, the counter as it was, every row
    // kept, one box after the rollback; the second Save then stores the rows once. A name with
    // an apostrophe is no failure.
    void wholeOrNothing_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("box");
        QTest::newRow("a line fails") << "line" << "Please notify your IT department.";
        QTest::newRow("no counter row") << "counter" << "Assessment counter is missing. Please notify your IT department.";
    }
    void wholeOrNothing()
    {
        QFETCH(QString, failure);
        QFETCH(QString, box);
        SaveWard w;
        // The apostrophe in the name must be stored as is and not make the save fail.
        ChargeWindowSetup setup = SaveWard::setup(QStringLiteral("126001"), QStringLiteral("H1"), QStringLiteral("D'ANGELO, BABY BOY"));
        QVERIFY(ShowCashAssessment(setup));
        frmCashAssessment &f = frmCashAssessment::instance();
        put(f, 1, kOxygen);
        readings(f, 1);
        put(f, 2, kBath);
        // the oxygen record fails after line 1 is written
        if (failure == QLatin1String("line"))
            testsupport::TestDatabase::executeAsOwner(w.conn(), QStringLiteral("ALTER TABLE STATION.tbOxygenMonitoring RENAME TO tbOxygenMonitoringGone"));
        else
            testsupport::TestDatabase::executeAsOwner(w.conn(), QStringLiteral("DELETE FROM STATION.tbNURChargeSlip"));
        // The only box after the question is the failure message; no success box follows.
        save(f, {box});
        // The table is renamed back so the second save can succeed.
        if (failure == QLatin1String("line"))
            testsupport::TestDatabase::executeAsOwner(w.conn(), QStringLiteral("ALTER TABLE STATION.tbOxygenMonitoringGone RENAME TO tbOxygenMonitoring"));
        QCOMPARE(w.count(QStringLiteral("BILLING.tbCashAssessment")), 0);
        QCOMPARE(w.count(QStringLiteral("STATION.tbOxygenMonitoring")), 0);
        // Both rows stay in the grid after the rollback, ready for the second save.
        QCOMPARE(billingtest::entryColumn(*f.mshflexEntry, 2), (QStringList{"OX001", "NU02"}));

        if (failure == QLatin1String("line")) {
            // The rolled-back save took no number, so the counter is still 501.
            QCOMPARE(w.counters()[0], 501);
        } else {
            // Puts the counter row back at 501 so the second save produces NU501 in both cases.
            testsupport::TestDatabase::executeAsOwner(w.conn(), QStringLiteral("INSERT INTO STATION.tbNURChargeSlip (ChargeSlip, AssessmentNum) VALUES (1234, 501)"));
        }
        save(f);
        // Two lines, the oxygen row and the bath, both NU501, stored once.
        QCOMPARE(column(w.conn(), QStringLiteral("SELECT RefNum FROM BILLING.tbCashAssessment")), (QStringList{"NU501", "NU501"}));
        QCOMPARE(column(w.conn(), QStringLiteral("SELECT DISTINCT PatientName FROM BILLING.tbCashAssessment")),
                 QStringList{"D'ANGELO, BABY BOY"});
    }

    // The checks before the question: each stops the save with its box and writes nothing.
    void checksBeforeTheQuestion_data()
    {
        QTest::addColumn<QList<Line>>("lines");
        QTest::addColumn<QString>("box");
        // An empty list leaves the grid's single blank row untouched.
        QTest::newRow("single blank row") << QList<Line>{} << "Can't save a blank charge! Please enter a charge first.";
        QTest::newRow("no quantity") << QList<Line>{kCare, {"NU", "NU02", "BABY BATH", "", "50", ""}}
                                     << "Please enter quantity to request for BABY BATH.";
        QTest::newRow("priced 0") << QList<Line>{kCare, {"NU", "NU02", "BABY BATH", "1", "0", "0"}}
                                  << "Please enter the amount to charge for BABY BATH.";
        // Department filled but no item or description in either row.
        QTest::newRow("no description") << QList<Line>{{"NU", "", "", "", "", ""}, {"NU", "", "", "", "", ""}}
                                        << "Can't save a blank data. Please enter charges first.";
    }
    void checksBeforeTheQuestion()
    {
        QFETCH(QList<Line>, lines);
        QFETCH(QString, box);
        SaveWard w;
        frmCashAssessment &f = w.open();
        // Grid rows start at 1; row 0 is the header.
        for (int r = 0; r < lines.size(); ++r)
            put(f, r + 1, lines[r]);
        MessageScript ms;
        // The check's box is the only one scripted: the confirmation question must never appear.
        ms.ok(box);
        f.Command1[0]->click();
        ms.verifyDone();
        QCOMPARE(w.count(QStringLiteral("BILLING.tbCashAssessment")), 0);
    }

    // The validation refused, then No: nothing written, the row kept.
    void validationRefused()
    {
        SaveWard w;
        frmCashAssessment &f = w.open();
        put(f, 1, kCare);
        MessageScript ms;
        billingtest::expectBoxes(ms, {kQuestion, QStringLiteral("No:Selected charge(s) will not be saved!")});
        // An empty user makes the validation fail, which leads to the "will not be saved" box
        // answered No.
        testsupport::validateAs(QString());
        f.Command1[0]->click();
        ms.verifyDone();
        QCOMPARE(w.count(QStringLiteral("BILLING.tbCashAssessment")), 0);
        // No number was taken: the counter stays at 501.
        QCOMPARE(w.counters()[0], 501);
        QVERIFY(f.EntryRowHasData(1));
    }

    // Delete of the only row keeps its number 1 and the next row is 2; Ignore All on five rows
    // leaves one blank row.
    void deleteAndIgnoreAll()
    {
        SaveWard w;
        frmCashAssessment &f = w.open();
        put(f, 1, kCare);
        // Selects row 1 so the delete button acts on NURSING CARE.
        f.entry().Go(1, 1);
        MessageScript ms;
        ms.yes(QStringLiteral("Are you sure to delete NURSING CARE?"));
        f.Command1[4]->click();
        ms.verifyDone();
        QVERIFY(!f.EntryRowHasData(1));
        // Clearing the only row keeps it, so its number stays 1 instead of the grid losing its
        // last row.
        QCOMPARE(f.mshflexEntry->TextMatrix(1, 0).trimmed(), QStringLiteral("1"));
        put(f, 1, kCare);
        // The appended row after row 1 is numbered 2.
        f.AppendEntryRow(1);
        QCOMPARE(f.mshflexEntry->TextMatrix(2, 0).trimmed(), QStringLiteral("2"));

        for (int r = 1; r <= 5; ++r)
            put(f, r, kCare);
        // The row counter is set to 5 so Ignore All sees the five filled rows.
        f.entry().setRowCounter(5);
        f.Command1[1]->click();
        // Ignore All leaves the header and one blank row, with the line counter back at 1.
        QCOMPARE(f.mshflexEntry->Rows(), 2);
        QVERIFY(!f.EntryRowHasData(1));
        QCOMPARE(f.EntryLineCounter(), 1);
    }
};

NURSERY_TEST(CashAssessmentSaveTest)
#include "CashAssessmentSaveTest.moc"
