#include "SupplyFixture.h"
#include "platform/db/DbError.h"
#include "platform/ui/GridColumns.h"
#include "support/MessageScript.h"
#include "support/TestRegistry.h"

using namespace pharmacytest;
using testsupport::MessageScript;

namespace {

enum Col { Code = 1, Description = 2, Dosage = 3, Quantity = 4, Amount = 5, Remarks = 6, UnitPrice = 7, Stat = 8 };

// The arguments of every request the save sends, in order.
class RequestArguments {
public:
    QList<QVariantList> calls;
    RequestArguments() : m_original(*db::Procedures::find(kName))
    {
        db::Procedures::add(kName, m_original.parameterCount,
                            [this, body = m_original.forAdmission](db::Connection &c, const db::AdmissionLock &lock, const QVariantList &a) {
                                calls << a;
                                return body(c, lock, a);
                            });
    }
    ~RequestArguments() { db::Procedures::add(kName, m_original.parameterCount, m_original.forAdmission); }

private:
    const QString kName = QStringLiteral("STATION.Nurse_AppendNurseLogBook");
    db::ProcedureInfo m_original;
};

} // namespace

class SupplyEntryTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        gStatBypass = false;
        ui::unloadAll();
    }

    // Enter on the code: typed (a number above 0) or picked from the supply list, then each
    // refusal with its wording by path. Cells: code, description, quantity, amount, unit
    // price, STAT; the editor's text after it.
    void lookUp_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("pick"); // the list's answer
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QString>("listShownWith"); // "-" not shown
        const QStringList gauze{"00123", "GAUZE PAD", "1", "4", "4", "N"};
        const QStringList syringe{"20001", "SYRINGE 3CC", "1", "12.5", "12.5", "N"};
        const QStringList cleared{"", "", "", "", "", ""};
        QTest::newRow("00123 is a code") << "00123" << "" << "" << gauze << "-";
        QTest::newRow("0 goes to the list") << "0" << "20001" << "" << syringe << "0";
        QTest::newRow("letters go to the list") << "ABC" << "20001" << "" << syringe << "ABC";
        QTest::newRow("empty goes to the list") << "" << "00123" << "" << gauze << "";
        QTest::newRow("list cancelled: the cell keeps the text") << "ABC" << "" << "" << QStringList{"ABC", "", "", "", "", ""} << "ABC";
        QTest::newRow("not found") << "99999" << "" << "Code does not exist." << QStringList{"99999", "", "", "", "", ""} << "-";
        QTest::newRow("a medicine is not a supply") << "10002" << "" << "Code does not exist." << QStringList{"10002", "", "", "", "", ""}
                                                    << "-";
        QTest::newRow("inactive, typed") << "20003" << "" << "Record is inactive. Please check build of items." << cleared << "-";
        QTest::newRow("inactive, picked") << "DR" << "20003" << "Record is inactive. Please check build file of items." << cleared
                                          << "DR";
        QTest::newRow("no stock") << "20004" << ""
                                  << "There is no stock left for EMPTY BIN. The system can't process the specified item." << cleared
                                  << "-";
    }
    void lookUp()
    {
        QFETCH(QString, typed);
        QFETCH(QString, pick);
        QFETCH(QString, message);
        QFETCH(QStringList, cells);
        QFETCH(QString, listShownWith);
        SupplyDatabase db;
        db.supplies.pick = pick;
        SupplyWindow w;
        MessageScript script;
        if (!message.isEmpty())
            script.ok(message);
        w.enter(typed);
        script.verifyDone();
        QCOMPARE(w.cells(1, {Code, Description, Quantity, Amount, UnitPrice, Stat}), cells);
        QCOMPARE(db.supplies.shownWith, listShownWith == QLatin1String("-") ? QStringList() : QStringList{listShownWith});
        // an accepted item adds the next row and moves to the quantity
        QCOMPARE(w.grid().Rows(), message.isEmpty() && !cells[1].isEmpty() ? 3 : 2);
        if (cells[0] == QLatin1String("ABC"))
            QCOMPARE(w.editor().text(), QString());
    }

    // Client "ZOR" refuses a restricted supply for a cash-basis patient only, typed or picked;
    // other clients never ask.
    void restrictedForCashBasis_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<bool>("cashBasis");
        QTest::addColumn<QString>("pick");
        QTest::addColumn<bool>("refused");
        QTest::newRow("ZOR, cash basis, typed") << "ZOR" << true << "" << true;
        QTest::newRow("ZOR, cash basis, picked") << "ZOR" << true << "20002" << true;
        QTest::newRow("ZOR, charge account") << "ZOR" << false << "" << false;
        QTest::newRow("other client, cash basis") << "DEMO" << true << "" << false;
    }
    void restrictedForCashBasis()
    {
        QFETCH(QString, client);
        QFETCH(bool, cashBasis);
        QFETCH(QString, pick);
        QFETCH(bool, refused);
        SupplyDatabase db;
        db.hospital("ClientName", client);
        db.conn().Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient2 SET OkeyNICU = ?"), {cashBasis ? 0 : 1});
        db.supplies.pick = pick;
        SupplyWindow w;
        MessageScript script;
        if (refused)
            script.ok(QStringLiteral("This ITEM/SERVICE/EXAM is restricted for cash basis patients."));
        w.enter(pick.isEmpty() ? QStringLiteral("20002") : QStringLiteral("IV"));
        script.verifyDone();
        QCOMPARE(w.cell(1, Description), refused ? QString() : QStringLiteral("IV CANNULA"));
    }

    // A company account: the company price when the supply has one, its list price otherwise
    // (whatever was priced before), and the quantity multiplies the price taken.
    void companyPrice()
    {
        SupplyDatabase db;
        db.hospital("isCompanyPrice", 1);
        fixtures::addCompany(db.conn(), QStringLiteral("C01"), QStringLiteral("ACME"));
        db.conn().Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET AccountNum = 'C01'"));
        server::insertRow(db.conn(), "INVENTORY.tbInvCompanyPrice", {{"ItemID", "20001"}, {"CompanyClass", "H"}, {"CompanyPrice", "9.25"}});
        SupplyWindow w;
        MessageScript none;
        w.addRow(QStringLiteral("20001"), QStringLiteral("2"));
        w.addRow(QStringLiteral("00123"), QStringLiteral("3"));
        QCOMPARE(w.cells(1, {Amount, UnitPrice}), QStringList({"18.5", "9.25"}));
        QCOMPARE(w.cells(2, {Amount, UnitPrice}), QStringList({"12", "4"}));
    }

    // The quantity: above zero, whole, within the row's own item's stock; the amount is the
    // quantity times the unit price, as plain decimal text.
    void quantity_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("cells"); // quantity, amount
        const QString zero = QStringLiteral("Quantity should be greater than zero(0).");
        const QString whole = QStringLiteral("You are only allowed to enter whole number for quantity.");
        QTest::newRow("0") << "0" << zero << QStringList{"1", "12.5"};
        QTest::newRow("empty") << "" << zero << QStringList{"1", "12.5"};
        QTest::newRow("1.5") << "1.5" << whole << QStringList{"1", "12.5"};
        QTest::newRow("2/3") << "2/3" << whole << QStringList{"1", "12.5"};
        QTest::newRow("above the stock") << "11" << "Stock is not enough for the quantity entered. Remaining stock is: 10"
                                         << QStringList{"", "12.5"};
        QTest::newRow("3 x 12.5") << "3" << "" << QStringList{"3", "37.5"};
        QTest::newRow("007 kept as typed") << "007" << "" << QStringList{"007", "87.5"};
    }
    void quantity()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QStringList, cells);
        SupplyDatabase db;
        SupplyWindow w;
        MessageScript script;
        w.addRow(QStringLiteral("20001"), QStringLiteral("1"));
        // another item looked up last, on another row: the stock is still the row's own
        w.enter(QStringLiteral("00123"));
        w.go(1, Quantity);
        if (!message.isEmpty())
            script.ok(message);
        w.enter(typed);
        script.verifyDone();
        QCOMPARE(w.cells(1, {Quantity, Amount}), cells);
        QCOMPARE(w.col(), message.isEmpty() ? Remarks : Quantity);
    }

    // STAT takes y or n as typed; anything else is refused and the default comes back.
    void stat()
    {
        SupplyDatabase db;
        SupplyWindow w;
        MessageScript script;
        w.enter(QStringLiteral("20001"));
        w.enter(QStringLiteral("1"));
        w.enter(QString());
        script.ok(QStringLiteral("Invalid entry! Please Enter <Y> STAT and <N> Non STAT."));
        w.enter(QStringLiteral("YES"));
        QCOMPARE(w.cell(1, Stat), QStringLiteral("N"));
        w.enter(QStringLiteral("y"));
        script.verifyDone();
        QCOMPARE(w.cell(1, Stat), QStringLiteral("y"));
        QCOMPARE(w.row(), 2);
        QCOMPARE(w.col(), Code);
    }

    // The same supply on the grid's last row is refused, by path wording.
    void duplicateOnLastRow_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("typed") << "20001" << "Can't request the same supply.";
        QTest::newRow("picked") << "SY" << "Can't Request the Same Supply.";
    }
    void duplicateOnLastRow()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        SupplyDatabase db;
        db.supplies.pick = QStringLiteral("20001");
        SupplyWindow w;
        MessageScript script;
        w.enter(QStringLiteral("00123"));
        // row 2, the grid's last, holds the syringe
        w.set(2, "Code", QStringLiteral("20001"));
        w.set(2, "Description", QStringLiteral("SYRINGE 3CC"));
        QCOMPARE(w.grid().Rows(), 3);
        w.go(1, Code);
        script.ok(message);
        w.enter(typed);
        script.verifyDone();
        // the refused row is removed: the syringe is left alone, once
        QCOMPARE(w.grid().Rows(), 2);
        QCOMPARE(w.cells(1, {Code, Description}), QStringList({"20001", "SYRINGE 3CC"}));
    }

    // An error during a key press is told and every row stays.
    void editorErrorKeepsRows()
    {
        SupplyDatabase db;
        SupplyWindow w;
        MessageScript script;
        w.addRow(QStringLiteral("20001"), QStringLiteral("2"));
        fixtures::breakTable(db.conn(), QStringLiteral("INVENTORY.tbInvMaster"));
        script.ok(QStringLiteral("Error While Selecting Supply.  "));
        w.enter(QStringLiteral("00123"));
        script.verifyDone();
        QCOMPARE(script.last().title, QStringLiteral("Notification"));
        QVERIFY(w->isVisible());
        QCOMPARE(w.cells(1, {Code, Quantity, Amount}), QStringList({"20001", "2", "25"}));
    }

    // Refusals before anything is written, the window and its rows kept.
    void refusals()
    {
        SupplyDatabase db;
        SupplyWindow w;
        MessageScript script;
        script.ok(QStringLiteral("Please enter supplies to request."));
        w->cmdMedOption[0]->click();
        w.addRow(QStringLiteral("20001"), QStringLiteral("2"));
        w.set(1, "Quantity", QString());
        script.ok(QStringLiteral("Please enter quantity to request for SYRINGE 3CC."));
        w->cmdMedOption[0]->click();
        w.set(1, "Quantity", QStringLiteral("2"));
        w.set(1, "Amount", QString()); // a price that never came
        script.ok(QStringLiteral("The request for SYRINGE 3CC is incomplete."));
        w->cmdMedOption[0]->click();
        script.verifyDone();
        QVERIFY(w->isVisible());
        QCOMPARE(db.count("STATION.tbNurseCommunicationFile"), 0);
    }

    // Two rows under the bypass: one request each (argument 7 empty, 17 the STAT cell,
    // quantity as typed), each followed by a note naming its own number; the form after.
    void saveUnderBypass()
    {
        SupplyDatabase db;
        db.nursing("PrintPHCSRequest", 1);
        gStatBypass = true;
        gSupervisorId = QStringLiteral("S01");
        gValidationRemarks = QStringLiteral("Urgent");
        SupplyWindow w;
        {
            MessageScript none;
            w.addRow(QStringLiteral("20001"), QStringLiteral("007"), QStringLiteral("FOR IV"));
            w.addRow(QStringLiteral("00123"), QStringLiteral("2"));
        }
        QCOMPARE(w.cells(1, {Stat, Dosage}), QStringList({"Y", ""}));
        RequestArguments args;
        SaveDialogs dialogs;
        MessageScript none;
        w->cmdMedOption[0]->click();
        QVERIFY(!w->isVisible());
        QCOMPARE(args.calls.size(), 2);
        QCOMPARE((QStringList{args.calls[0][3].toString(), args.calls[0][5].toString(), args.calls[0][6].toString(),
                              args.calls[0][9].toString(), args.calls[0][13].toString(), args.calls[0][16].toString()}),
                 QStringList({"20001", "007", "", "CS", "FOR IV", "Y"}));
        const QStringList numbers = db.saved("RequestNum");
        QCOMPARE(db.saved("RequestNum", "STATION.tbBillAdjustInfo"), numbers);
        QCOMPARE(db.saved("ItemID", "STATION.tbBillAdjustInfo"), QStringList({"20001", "00123"}));
        QCOMPARE(db.saved("SupervisorID", "STATION.tbBillAdjustInfo"), QStringList({"S01", "S01"}));
        QCOMPARE(db.reports.shown.size(), 1);
        QCOMPARE(db.reports.shown[0].caption, QStringLiteral("CSSR REQUEST FORM"));
        QCOMPARE(db.reports.values[0][8], QVariant(QStringLiteral("CS")));
    }

    // The second request fails: both go, the box (error icon, "Warning") comes after the
    // rollback, the window keeps its rows and no form is shown.
    void failureRollsBack()
    {
        SupplyDatabase db;
        db.nursing("PrintPHCSRequest", 1);
        SupplyWindow w;
        {
            MessageScript none;
            w.addRow(QStringLiteral("20001"), QStringLiteral("1"));
            w.addRow(QStringLiteral("00123"), QStringLiteral("2"));
        }
        ProcedureHook hook([](db::Connection &, const QString &, int call) {
            if (call == 2)
                throw db::DbError(db::DbError::Statement, QStringLiteral("The request was refused."));
        });
        SaveDialogs dialogs;
        MessageScript script;
        script.ok(QStringLiteral("Error while saving requested supplies.  The request was refused."));
        w->cmdMedOption[0]->click();
        script.verifyDone();
        QCOMPARE(script.last().title, QStringLiteral("Warning"));
        QCOMPARE(script.last().icon, ui::Icon::Critical);
        QCOMPARE(db.count("STATION.tbNurseCommunicationFile"), 0);
        QVERIFY(w->isVisible());
        QCOMPARE(w.cell(2, Code), QStringLiteral("00123"));
        QVERIFY(db.reports.shown.isEmpty());
    }
};

NURSERY_TEST(SupplyEntryTest)
#include "SupplyEntryTest.moc"
