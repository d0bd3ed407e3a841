/*
 * Drives the receivable window's save, reprint and revoke commands against a seeded test database
 * and checks what lands in each table. SaveWard seeds both patients, opens the window on one of
 * them through the receivable globals and records every report opened. fill writes rows straight
 * into the entry grid, save answers the confirmation and the validation before clicking "&Save",
 * and signIns and supervisorSignsIn script the modal sign-in dialogs ahead of the click that shows
 * them. Each test then judges what was written or rolled back by counting rows with count and
 * written.
 */
#include "billing/EditorFixture.h"
#include "billing/receivable/frmRecievable.h"
#include "components/search/PatientSearch.h"
#include "foundation/Globals.h"
#include "foundation/reports/ReportCommand.h"
#include "foundation/settings/Parameters.h"
#include "support/TestRegistry.h"
#include "support/ValidateAs.h"
#include "foundation/users/frmSupervisorAccessCode.h"
#include "foundation/users/frmTransaction_UserValidation.h"
#include "foundation/state/Settings.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using billingtest::EditorWard;
using testsupport::MessageScript;

namespace {

// The slip reference a save is expected to take from the counter: the counter reads 1234 after a
// rolled-back save and 1235 after a good one, and the appended character is part of the expected
// reference.
const QString kSlip = QStringLiteral("C1234") + QChar(0x00D1);

// The editor ward's in-patient 126001 and out-patient visit 126201B picked in the receivable
// window, both marked as having late charges; the report engine records instead of showing.
class SaveWard : public EditorWard {
public:
    SaveWard()
    {
        // Adds the out-patient visit 126201B, which the rows for a visit pick by its ID.
        fixtures::addOutPatientVisit(conn());
        // Every admission and every visit is marked for late charges, so a successful save can be
        // seen clearing the mark to 0 for the picked one.
        conn().Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET LateCharges = 1"));
        conn().Execute(QStringLiteral("UPDATE PATIENT_DATA.tbOutPatient SET LateCharges = 1"));
        // The global search is pointed at this ward's member; the destructor sets it back to null
        // before the member goes away.
        m_patients.InitConnection(conn(), QStringLiteral("LOCAL"));
        gPatientSearch = &m_patients;
        // Each open appends the report's file name and replaces the values, so `values` holds only
        // the last report's parameters.
        reportOutput().open = [this](const QString &path, const QVariantList &v) {
            opened << QFileInfo(path).fileName();
            values = v;
        };
        // Showing is swallowed, so no report window appears during a test.
        reportOutput().show = [](bool, const QString &, bool) {};
    }
    ~SaveWard()
    {
        frmRecievable::unload();
        gPatientSearch = nullptr;
        resetReportOutput();
    }
    // Stands in for a pick: the hospital and admission globals are set before
    // LoadReceivablePatient reads the patient, then membership and company are set after it, so
    // the slip carries MEMBER and PERSONAL. "&Save" is enabled by hand. A failed load throws,
    // because QVERIFY cannot be used in a helper that returns a reference.
    frmRecievable &open(const QString &idNum)
    {
        frmRecievable &f = frmRecievable::instance();
        if (!f.Form_Load())
            throw std::runtime_error("the receivable window did not load");
        gReceivableHospNum = QStringLiteral("H1");
        gReceivableIdNum = idNum;
        f.LoadReceivablePatient();
        gReceivableMembership = QStringLiteral("MEMBER");
        gReceivableCompany = QStringLiteral("PERSONAL");
        f.Command1[0]->setEnabled(true);
        f.show();
        return f;
    }
    qint64 count(const QString &sql, const QVariantList &params = {})
    {
        // `sql` is a table name with an optional WHERE clause, appended after "FROM"; `params` are
        // bound to its ? placeholders in order.
        return conn().Query(QStringLiteral("SELECT COUNT(*) AS N FROM ") + sql, params)["N"].value().toLongLong();
    }
    // Rows of every table a save writes.
    qint64 written()
    {
        // Sums the six tables a save writes. Tests compare it with 0, or with a value taken
        // earlier, to prove that nothing was written.
        return count(QStringLiteral("BILLING.tbBillDailyBill")) + count(QStringLiteral("BILLING.tbBillOPDailyOut"))
            + count(QStringLiteral("INVENTORY.tbInvStockcard")) + count(QStringLiteral("STATION.tbNurseLogBook"))
            + count(QStringLiteral("STATION.tbNURChargePrint")) + count(QStringLiteral("STATION.tbOxygenMonitoring"));
    }
    // File names of the reports opened, in order.
    QStringList opened;
    QVariantList values;

private:
    components::clsPatientSearch m_patients;
    billingtest::LoggedIn m_loggedIn{QStringLiteral("N001")};
};

// Rows 1.. of the grid as the editor leaves them, with the empty row after them.
void fill(frmRecievable &f, const std::vector<QStringList> &rows)
{
    const ui::ColumnTable &t = frmRecievable::columns();
    // Row 0 is the header, rows 1..n are the lines and one empty row follows. For two lines this
    // gives 4 rows, which is the count the refusal tests expect to remain.
    f.mshflexEntry->setRows(int(rows.size()) + 2);
    // Keys map list positions to columns. A shorter list leaves the later columns untouched;
    // kDrops has 7 entries, so its PSIFlag is never set.
    const char *keys[] = {"Dept", "Item", "Description", "Quantity", "UnitPrice", "Amount", "Location", "PSIFlag"};
    for (int r = 1; r <= int(rows.size()); ++r) {
        f.mshflexEntry->setTextMatrix(r, 0, QString::number(r));
        for (int k = 0; k < rows[size_t(r - 1)].size(); ++k)
            t.setText(*f.mshflexEntry, r, keys[k], rows[size_t(r - 1)][k]);
    }
    // The row counter points at the empty row n+1, where the editor would be after typing n lines.
    f.entry().setRowCounter(int(rows.size()) + 1);
}

// A stock line: 2 × 60 = 120 from location PH01. A revoke of it is expected to return -2 and -120.
const QStringList kDrops{"PH", "123", "PARACETAMOL DROPS", "2", "60", "120", "PH01"};
// A service line with no location.
const QStringList kCare{"NU", "NU01", "NURSING CARE", "1", "350", "350", ""};

void save(frmRecievable &f, const QStringList &after = {})
{
    // The expected boxes must be scripted before the click, because each box is modal and would
    // block. The confirmation is answered Yes, then the boxes in `after` follow in order, and
    // verifyDone checks that all of them appeared.
    MessageScript ms;
    ms.yes(QStringLiteral("Please verify that the item(s) entered are true and correct."));
    billingtest::expectBoxes(ms, after);
    testsupport::validateAs(QStringLiteral("N001"), QStringLiteral("nicu"));
    f.Command1[0]->click();
    ms.verifyDone();
}

// Sign-ins for the validation's showings in turn: a user signing in with "nicu", or "" closing it.
// `then` prepares the dialog that follows the last one.
void signIns(QStringList users, std::function<void()> then = {})
{
    // An empty list registers no handler, which ends the recursion.
    if (users.isEmpty())
        return;
    auto &v = frmTransaction_UserValidation::instance();
    const QString user = users.takeFirst();
    // The handler captures a copy of the remaining users, so each showing consumes one entry.
    testsupport::whenShown(v, [&v, user, users, then] {
        // `then` runs while the last showing is handled, before its keys are sent. Whatever it
        // prepares, such as a concurrent invoice or the supervisor handler, is therefore in place
        // before that sign-in finishes.
        if (users.isEmpty() && then)
            then();
        // The next showing is registered before this one is answered, because closing or signing
        // in can show the validation again at once.
        signIns(users, then);
        if (user.isEmpty()) {
            // An empty user closes the validation with Escape instead of signing in.
            QTest::keyClick(&v, Qt::Key_Escape);
            return;
        }
        v.txtUserID->setText(user);
        QTest::keyClick(v.txtUserID, Qt::Key_Return);
        v.txtAccessCode->setText(QStringLiteral("nicu"));
        QTest::keyClick(v.txtAccessCode, Qt::Key_Return);
    });
}

// The next supervisor sign-in: S001.
void supervisorSignsIn()
{
    // Fills S001's code and clicks cmdOption_0 on the supervisor dialog when it is next shown.
    auto &s = frmSupervisorAccessCode::instance();
    testsupport::whenShown(s, [&s] {
        s.txtUserID->setText(QStringLiteral("S001"));
        s.txtAccessCode->setText(QStringLiteral("super"));
        s.cmdOption_0->click();
    });
}

} // namespace

// Lets QTest::addColumn and QFETCH carry the grid rows in refused_data.
Q_DECLARE_METATYPE(std::vector<QStringList>)

class ReceivableSaveTest : public QObject {
    Q_OBJECT
private slots:
    // A stock line and a service on one "C" slip, by the patient's type: the late-charges
    // mark cleared in its table, the window reset for the same patient, the new slip shown.
    void postsOneSlip_data()
    {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("bill");
        QTest::addColumn<QString>("admissions");
        // An in-patient's service goes to tbBillDailyBill and its mark to tbPatient; the visit
        // ending in B uses the out-patient tables.
        QTest::newRow("in-patient") << "126001" << "I" << "BILLING.tbBillDailyBill" << "PATIENT_DATA.tbPatient";
        QTest::newRow("B visit") << "126201B" << "O" << "BILLING.tbBillOPDailyOut" << "PATIENT_DATA.tbOutPatient";
    }
    void postsOneSlip()
    {
        QFETCH(QString, idNum);
        QFETCH(QString, type);
        QFETCH(QString, bill);
        QFETCH(QString, admissions);
        SaveWard w;
        // The parameter is written to the database first, and LoadParameters then re-reads it into
        // gParameters(); without the reload the save would not see it.
        w.parameter("FifteenCSlipFormat", "1"); // the receivable keeps to the "C" counter
        gParameters().LoadParameters(w.conn());
        frmRecievable &f = w.open(idNum);
        fill(f, {kDrops, kCare});
        save(f);
        // The drops line leaves one stock card row under the new slip for this admission.
        QCOMPARE(w.count(QStringLiteral("INVENTORY.tbInvStockcard WHERE RefNum = ? AND IdNum = ?"), {kSlip, idNum}), 1);
        // The service leaves one log book row carrying the patient's type and station NIC.
        QCOMPARE(w.count(QStringLiteral("STATION.tbNurseLogBook WHERE ReferenceNum = ? AND PatientType = ? AND StationID = 'NIC'"),
                         {kSlip, type}),
                 1);
        // The service line is billed in the table that goes with the patient type.
        QCOMPARE(w.count(bill + QStringLiteral(" WHERE RefNum = ? AND ItemID = 'NU01'"), {kSlip}), 1);
        QCOMPARE(w.count(admissions + QStringLiteral(" WHERE IDNum = ? AND LateCharges = 0"), {idNum}), 1);
        // The counter moved from 1234 to 1235 after the save took C1234.
        QCOMPARE(w.conn().Query(QStringLiteral("SELECT ChargeSlip FROM STATION.tbNURChargeSlip"))["ChargeSlip"].value().toLongLong(),
                 1235);
        // The grid is reset to the header and one empty row, while the same patient stays picked.
        QCOMPARE(f.mshflexEntry->Rows(), 2);
        QCOMPARE(f.txtId->text(), idNum);
        QCOMPARE(w.opened, QStringList{"Charge_Slip_New.RPT"});
        QCOMPARE(w.values.size(), 16);
        QCOMPARE(w.values[0].toString(), kSlip);
        QCOMPARE(w.values[4].toString(), QStringLiteral("MEMBER"));
        QCOMPARE(w.values[5].toString(), QStringLiteral("PERSONAL"));
        // Index 13 is the poster: "(N001) " followed by the validated user's name.
        QCOMPARE(w.values[13].toString(), QStringLiteral("(N001) ") + gValidatedUserName);
        QCOMPARE(w.values[15].toString(), QStringLiteral("ORIGINAL COPY"));
    }

    // Billing invoiced the account while the nurse signed in: nothing is written, the refusal
    // names the admission or visit and the invoice, and the rows stay in the grid with "&Save"
    // off until a patient is picked again.
    void invoicedWhileSigningIn_data()
    {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("admissions");
        QTest::addColumn<QString>("named");
        QTest::newRow("in-patient") << "126001" << "PATIENT_DATA.tbPatient" << "the account of ";
        QTest::newRow("B visit") << "126201B" << "PATIENT_DATA.tbOutPatient" << "the out-patient visit ";
    }
    void invoicedWhileSigningIn()
    {
        QFETCH(QString, idNum);
        QFETCH(QString, admissions);
        QFETCH(QString, named);
        SaveWard w;
        frmRecievable &f = w.open(idNum);
        fill(f, {kDrops, kCare});
        MessageScript ms;
        ms.yes(QStringLiteral("Please verify that the item(s) entered are true and correct."));
        ms.ok(QStringLiteral("Record indicates that ") + named);
        // The invoice is written on a second connection while the validation is showing. It
        // therefore lands after the checks made before the question but before anything is
        // written, and the save must notice it at that point.
        signIns({QStringLiteral("N001")}, [&] {
            w.openAnother()->Execute(QStringLiteral("UPDATE %1 SET InvoiceDate = GETDATE() WHERE IDNum = ?").arg(admissions), {idNum});
        });
        f.Command1[0]->click();
        ms.verifyDone();
        const QString said = ms.last().text;
        QVERIFY2(said.contains(QStringLiteral("(%1) was already been invoiced at ").arg(idNum))
                     && said.endsWith(QStringLiteral("Please contact Accounts Receivable Section. The late charges were not saved.")),
                 qPrintable(said));
        QCOMPARE(w.written(), 0);
        // The late-charges mark stays at 1, because the save never reached the point of clearing
        // it.
        QCOMPARE(w.count(admissions + QStringLiteral(" WHERE IDNum = ? AND LateCharges = 1"), {idNum}), 1);
        // 4 rows: the header, both lines and the empty row, exactly as fill left them.
        QCOMPARE(f.mshflexEntry->Rows(), 4);
        QVERIFY(!f.Command1[0]->isEnabled()); // no save is offered into an invoiced account
        QVERIFY(w.opened.isEmpty());
    }

    // Refusals before anything is asked or written; the rows stay.
    void refused_data()
    {
        QTest::addColumn<std::vector<QStringList>>("rows");
        QTest::addColumn<QString>("box");
        // An empty list still leaves 2 rows, the header and the empty row.
        QTest::newRow("blank grid") << std::vector<QStringList>{} << "Can't save a blank charge! Enter a charge first.";
        QTest::newRow("description without quantity")
            << std::vector<QStringList>{kCare, {"PH", "123", "PARACETAMOL DROPS", "", "60", "60", "PH01"}}
            << "Please enter quantity to request for PARACETAMOL DROPS.";
        // A named line priced 0 is refused, naming its description.
        QTest::newRow("a row priced 0 named") << std::vector<QStringList>{kCare, {"NU", "NU02", "BATH", "1", "0", "0", ""}}
                                              << "Please enter the amount to charge for BATH.";
        QTest::newRow("no description") << std::vector<QStringList>{{"NU", "", "", "", "", "", ""}}
                                        << "Can't save a blank charge! Please enter charges first.";
        QTest::newRow("same triple twice") << std::vector<QStringList>{kCare, kCare} << "Please double-check list for duplicate items.";
    }
    void refused()
    {
        QFETCH(std::vector<QStringList>, rows);
        QFETCH(QString, box);
        SaveWard w;
        frmRecievable &f = w.open(QStringLiteral("126001"));
        fill(f, rows);
        // The row count after fill, for example 4 for two lines, must be unchanged after the
        // refusal.
        const int before = f.mshflexEntry->Rows();
        MessageScript ms;
        ms.ok(box);
        // Only the refusal box is scripted, because these refusals come before the confirmation
        // question and the validation.
        f.Command1[0]->click();
        ms.verifyDone();
        QCOMPARE(w.written(), 0);
        QCOMPARE(f.mshflexEntry->Rows(), before);
    }

    // Without a counter row nothing is written, the rows stay and "&Save" stays enabled.
    void noCounterRow()
    {
        SaveWard w;
        // Removing the counter row lets the save get through the question and the validation and
        // fail only when it reads the counter.
        testsupport::TestDatabase::executeAsOwner(w.conn(), QStringLiteral("DELETE FROM STATION.tbNURChargeSlip"));
        frmRecievable &f = w.open(QStringLiteral("126001"));
        fill(f, {kDrops, kCare});
        // The missing-counter box follows the confirmation and the sign-in.
        save(f, {QStringLiteral("Charge slip counter is missing. Please notify your IT department.")});
        QCOMPARE(w.written(), 0);
        QCOMPARE(w.count(QStringLiteral("PATIENT_DATA.tbPatient WHERE LateCharges = 1")), 1);
        QCOMPARE(f.mshflexEntry->Rows(), 4);
        QVERIFY(f.Command1[0]->isEnabled());
        QVERIFY(w.opened.isEmpty());
    }

    // A failing row rolls back the rows before it and the counter; the grid stays.
    void failingRowRollsBackWhole()
    {
        SaveWard w;
        frmRecievable &f = w.open(QStringLiteral("126001"));
        // The third line's quantity of 150 is at price 20 and amount 30.
        fill(f, {kDrops, kCare, {"OX", "OX001", "OXYGEN PSI", "150", "20", "30", ""}});
        // Marks the third line as PSI, so its save tries to write an oxygen record.
        frmRecievable::columns().setText(*f.mshflexEntry, 3, "PSIFlag", QStringLiteral("1"));
        // the third line's oxygen record fails after the others are written
        testsupport::TestDatabase::executeAsOwner(w.conn(), QStringLiteral("ALTER TABLE STATION.tbOxygenMonitoring RENAME TO tbOxygenMonitoringGone"));
        // The failure on the third line shows this box after the first two lines have been
        // processed.
        save(f, {QStringLiteral("Please notify your IT department.")});
        // The table is renamed back before any assert, so a failing compare does not leave it
        // missing.
        testsupport::TestDatabase::executeAsOwner(w.conn(), QStringLiteral("ALTER TABLE STATION.tbOxygenMonitoringGone RENAME TO tbOxygenMonitoring"));
        QCOMPARE(w.written(), 0);
        QCOMPARE(w.count(QStringLiteral("PATIENT_DATA.tbPatient WHERE LateCharges = 1")), 1);
        // The counter is still 1234: its increment was rolled back with the rows.
        QCOMPARE(w.conn().Query(QStringLiteral("SELECT ChargeSlip FROM STATION.tbNURChargeSlip"))["ChargeSlip"].value().toLongLong(),
                 1234);
        // 5 rows: the header, the three lines and the empty row.
        QCOMPARE(f.mshflexEntry->Rows(), 5);
        QVERIFY(f.Command1[0]->isEnabled());
    }

    // "Reprint" of a clicked line: the paper by setting or by answer, the poster in 14 and 15,
    // the picked patient's values; with printing off only the refusal.
    void reprint_data()
    {
        QTest::addColumn<int>("print");
        QTest::addColumn<int>("noPreprinted");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("report");
        // With NICUNoPreprinted set to 1, the blank form is printed without a question.
        QTest::newRow("blank paper by setting") << 1 << 1 << QStringList{} << "Charge_Slip_BlankForm.RPT";
        // With it set to 0, the reprint asks; Yes picks the preprinted report and No picks the
        // blank form.
        QTest::newRow("preprinted by answer") << 1 << 0 << QStringList{"Yes:Reprint Charge Slip!"} << "Charge_Slip_New.RPT";
        QTest::newRow("blank paper by answer") << 1 << 0 << QStringList{"No:Reprint Charge Slip!"} << "Charge_Slip_BlankForm.RPT";
        // With IsPrintChargeSlip set to 0, only the refusal appears and no report is opened.
        QTest::newRow("printing off") << 0 << 0 << QStringList{"Sorry, printing is disabled. Please notify your IT department."} << "";
    }
    void reprint()
    {
        QFETCH(int, print);
        QFETCH(int, noPreprinted);
        QFETCH(QStringList, boxes);
        QFETCH(QString, report);
        SaveWard w;
        w.hospital("IsPrintChargeSlip", print);
        w.conn().Execute(QStringLiteral("UPDATE STATION.tbNursing_Settings SET NICUNoPreprinted = ?"), {noPreprinted});
        frmRecievable &f = w.open(QStringLiteral("126001"));
        fill(f, {kCare});
        save(f);
        // The save's own report is cleared, so `opened` shows only what the reprint opened.
        w.opened.clear();
        ui::FlexGrid &g = *f.MSHFlexList;
        QTableView *view = g.view();
        // Row 0, column 2 of the posted list is the saved line to click.
        const QModelIndex index = view->model()->index(0, 2);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
        // "Reprint" is enabled only when printing is on; "Revoke" is enabled either way.
        QCOMPARE(f.cmdOption[0]->isEnabled(), print == 1);
        QVERIFY(f.cmdOption[1]->isEnabled());
        MessageScript ms;
        billingtest::expectBoxes(ms, boxes);
        // Emitting clicked directly reaches the handler even while the button is disabled, which
        // is the only way the printing-off refusal can appear.
        QMetaObject::invokeMethod(f.cmdOption[0], "clicked"); // as a click, enabled or not
        ms.verifyDone();
        QCOMPARE(w.opened, report.isEmpty() ? QStringList() : QStringList{report});
        if (report.isEmpty())
            return;
        QCOMPARE(w.values[0].toString(), kSlip);
        QCOMPARE(w.values[4].toString(), QStringLiteral("MEMBER"));
        // the poster as the list names the line's nurse
        QVERIFY(w.values[13].toString().startsWith(QStringLiteral("(N001) ")));
        // Index 14 is the poster's name without the 7-character "(N001) " prefix.
        QCOMPARE(w.values[14].toString(), w.values[13].toString().mid(7));
        QCOMPARE(w.values[15].toString(), QStringLiteral("REPRINTED COPY"));
    }

    // "Revoke" of a saved line by N001 (right 22): stock returned negative with no credit line,
    // or a credit line with the patient's type and room ("OPD/ER" for a visit); a second revoke
    // of the same line is refused; No to the question writes nothing.
    void revoke_data()
    {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QStringList>("row");
        QTest::newRow("stock line") << "126001" << kDrops;
        QTest::newRow("service, in-patient") << "126001" << kCare;
        QTest::newRow("service, B visit") << "126201B" << kCare;
    }
    void revoke()
    {
        QFETCH(QString, idNum);
        QFETCH(QStringList, row);
        SaveWard w;
        // Gives N001 right 22, which the revoke checks before it writes anything.
        w.conn().Execute(QStringLiteral("UPDATE STATION.tbNurseUserRights SET EmployeeRights = '|1|13|22' WHERE EmployeeID = 'N001'"));
        frmRecievable &f = w.open(idNum);
        fill(f, {row});
        save(f);
        // Baseline of log book rows after the save; a stock revoke and a declined revoke must
        // leave it unchanged.
        const qint64 logged = w.count(QStringLiteral("STATION.tbNurseLogBook"));
        QTableView *view = f.MSHFlexList->view();
        auto clickLine = [&] {
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(0, 2)).center());
        };
        clickLine();
        {
            MessageScript ms;
            // Declining the question must write nothing.
            ms.no(QStringLiteral("Are you sure you want to revoke this line of charge slip "));
            f.cmdOption[1]->click();
            ms.verifyDone();
        }
        QCOMPARE(w.count(QStringLiteral("STATION.tbNurseLogBook")), logged);
        {
            MessageScript ms;
            ms.yes(QStringLiteral("Are you sure you want to revoke this line of charge slip "));
            ms.ok(QStringLiteral(" revoked."));
            testsupport::validateAs(QStringLiteral("N001"), QStringLiteral("nicu"));
            f.cmdOption[1]->click();
            ms.verifyDone();
        }
        if (row == kDrops) {
            // The stock revoke writes a negative stock card row marked 'D': -2 and -120 are
            // kDrops' quantity 2 and amount 2 × 60.
            QCOMPARE(w.count(QStringLiteral("INVENTORY.tbInvStockcard WHERE RefNum = ? AND Quantity = -2 AND Amount = -120 AND ReturnMark = 'D'"),
                             {kSlip}),
                     1);
            QCOMPARE(w.count(QStringLiteral("STATION.tbNurseLogBook")), logged);
        } else {
            // A visit ID ending in B is credited as an out-patient in room "OPD/ER"; the
            // in-patient is credited in her room NICU-01.
            const QString room = idNum.endsWith(u'B') ? QStringLiteral("OPD/ER") : QStringLiteral("NICU-01");
            QCOMPARE(w.count(QStringLiteral("STATION.tbNurseLogBook WHERE ReferenceNum = ? AND RoomID = ? AND PatientType = ? AND Amount < 0"),
                             {kSlip, room, idNum.endsWith(u'B') ? QStringLiteral("O") : QStringLiteral("I")}),
                     1);
        }
        // Once the line totals zero, a second revoke is refused with no sign-in and writes
        // nothing.
        const qint64 written = w.written();
        clickLine();
        MessageScript ms;
        ms.ok(QStringLiteral("Can't cancel these Charges. The Total Amount is already zero."));
        f.cmdOption[1]->click();
        ms.verifyDone();
        QCOMPARE(w.written(), written);
    }

    // The revoke's sign-ins on a stock line: the validation closed and asked again or given
    // up, a nurse without right 22, and the supervisor's sign-in writing "Allowed".
    void revokeSignIns_data()
    {
        QTest::addColumn<QStringList>("users");
        QTest::addColumn<bool>("supervisor");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("adjustment"); // supervisor and remarks; "" nothing written
        const QString again = QStringLiteral("Are you sure you want to revoke PARACETAMOL DROPS?");
        const QString done = QStringLiteral("PARACETAMOL DROPS (123) of charge slip C1234");
        // Escape on the first showing brings the revoke question back; Yes shows the validation
        // again and N001 signs in. The expected "|" is an adjustment row with an empty supervisor
        // ID and empty remarks.
        QTest::newRow("closed, then signed in") << QStringList{"", "N001"} << false << QStringList{"Yes:" + again, done} << "|";
        // Escape, then No to the repeated question: no adjustment row and no stock row.
        QTest::newRow("closed, then given up") << QStringList{""} << false << QStringList{"No:" + again} << "";
        // N002's rights are "|1", without right 22, so the revoke is refused after her sign-in.
        QTest::newRow("no right 22") << QStringList{"N002"} << false
                                     << QStringList{"Sorry, you don't have access right to Cancel Charge(s)."} << "";
        // With the supervisor flag on, N001 signs in and then S001's sign-in follows, which
        // records "Allowed" as the remarks.
        QTest::newRow("supervisor") << QStringList{"N001"} << true << QStringList{done} << "S001|Allowed";
    }
    void revokeSignIns()
    {
        QFETCH(QStringList, users);
        QFETCH(bool, supervisor);
        QFETCH(QStringList, boxes);
        QFETCH(QString, adjustment);
        SaveWard w;
        db::Connection &c = w.conn();
        c.Execute(QStringLiteral("UPDATE STATION.tbNurseUserRights SET EmployeeRights = '|1|13|22' WHERE EmployeeID = 'N001'"));
        fixtures::addNurse(c, QStringLiteral("N002"), QStringLiteral("nicu"), QStringLiteral("|1"), QStringLiteral("REYES"), QStringLiteral("ANA"));
        fixtures::addNurse(c, QStringLiteral("S001"), QStringLiteral("super"), QStringLiteral("|29"), QStringLiteral("CRUZ"),
                           QStringLiteral("ELENA"));
        frmRecievable &f = w.open(QStringLiteral("126001"));
        fill(f, {kDrops});
        save(f);
        // Set after the save, so only the revoke runs with it; it is set back to false below so
        // later tests start with it off.
        gIsAllowSupervisorCodeForCancellationOfCharges = supervisor;
        QTableView *view = f.MSHFlexList->view();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(0, 2)).center());
        const qint64 written = w.written();
        MessageScript ms;
        ms.yes(QStringLiteral("Are you sure you want to revoke this line of charge slip "));
        billingtest::expectBoxes(ms, boxes);
        // supervisorSignsIn is passed as `then`, so its handler is registered during N001's
        // showing, before the supervisor dialog can appear.
        signIns(users, supervisor ? std::function<void()>(supervisorSignsIn) : std::function<void()>());
        f.cmdOption[1]->click();
        ms.verifyDone();
        gIsAllowSupervisorCodeForCancellationOfCharges = false;
        const db::Recordset rs = c.Query(QStringLiteral("SELECT SupervisorID, Remarks FROM STATION.tbBillAdjustInfo"));
        // An empty expectation means no adjustment row and no new rows in any table a save writes.
        if (adjustment.isEmpty()) {
            QVERIFY(rs.IsEOF());
            QCOMPARE(w.written(), written);
            return;
        }
        QVERIFY(!rs.IsEOF());
        QCOMPARE(rs["SupervisorID"].text() + u'|' + rs["Remarks"].text(), adjustment);
        // The granted revoke leaves exactly one returned stock row.
        QCOMPARE(w.count(QStringLiteral("INVENTORY.tbInvStockcard WHERE ReturnMark = 'D'")), 1);
    }

    // A dosage missing on a later row stops the save before anything is written.
    void dosageRefusalWritesNothing()
    {
        SaveWard w;
        w.parameter("NICUShowDosagePostMedicines", "1");
        // Points the PH revenue code's stock card revenue at PH, so that, with dosage posting on,
        // the drops line needs a dosage ID.
        w.conn().Execute(QStringLiteral("UPDATE BUILD_FILE.tbCoRevenueCode SET StockCardRevenueID = 'PH' WHERE RevenueID = 'PH'"));
        gParameters().LoadParameters(w.conn());
        frmRecievable &f = w.open(QStringLiteral("126001"));
        // The drops line comes third, after two service lines, so the refusal is shown to come
        // before even the earlier rows are written.
        fill(f, {kCare, {"NU", "NU02", "BATH", "1", "50", "50", ""}, kDrops});
        MessageScript ms;
        // Only this box is scripted: the dosage refusal comes before the confirmation question.
        ms.ok(QStringLiteral("DOSAGE ID for PARACETAMOL DROPS is empty. The system can't process the specified item."));
        f.Command1[0]->click();
        ms.verifyDone();
        QCOMPARE(w.written(), 0);
        // 5 rows: the header, three lines and the empty row, all kept.
        QCOMPARE(f.mshflexEntry->Rows(), 5);
    }

    // Only an "OX" line marked as PSI leaves an oxygen record.
    void oxygenRecord()
    {
        SaveWard w;
        frmRecievable &f = w.open(QStringLiteral("126001"));
        // Only the first line is both "OX" and flagged; the second is "OX" with no flag, and the
        // third is flagged but in department "NU".
        fill(f, {{"OX", "OX001", "OXYGEN PSI", "150", "100", "150", "", "1"},
                 {"OX", "OX002", "OXYGEN TANK", "1", "100", "100", "", ""},
                 {"NU", "NU01", "NURSING CARE", "1", "350", "350", "", "1"}});
        save(f);
        // Exactly one oxygen record is written, and it is for OX001.
        QCOMPARE(w.count(QStringLiteral("STATION.tbOxygenMonitoring")), 1);
        QCOMPARE(w.count(QStringLiteral("STATION.tbOxygenMonitoring WHERE ItemID = 'OX001'")), 1);
    }
};

NURSERY_TEST(ReceivableSaveTest)
#include "ReceivableSaveTest.moc"
