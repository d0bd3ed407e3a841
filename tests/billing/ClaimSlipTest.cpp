/*
 * Tests the claim bill slip form, which lists a station's unprinted claim slips and prints them.
 * Printing needs a nurse sign-in, then opens the slip report, then marks every slip of the
 * admission as printed, but only once a print was actually taken. A fixture ward seeds two
 * admissions, three slips and one daily-bill line. It also replaces the report output hooks so
 * tests can record which report file opened, with which values, and whether the preview produced a
 * print. Each test builds the form after the fixture, selects a grid row by slip number and calls
 * PrintClaimSlip. It then checks the message boxes, the slip rows in the database and the reloaded
 * grid.
 */
#include "billing/EditorFixture.h"
#include "billing/slips/frmClaimBillSLip.h"
#include "foundation/reports/frmReportMedicationsheet.h"
#include "foundation/reports/ReportCommand.h"
#include "foundation/reports/ReportProcedures.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Procedures.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "support/FakeLp.h"
#include "support/MessageScript.h"
#include "support/Modal.h"
#include "support/ModalScript.h"
#include "support/TestRegistry.h"
#include "support/ValidateAs.h"

#include <QFileInfo>
#include <QScopeGuard>

using billingtest::ChargeWard;
using testsupport::MessageScript;

namespace {

// Two claim slips of 126001 and one of 126002, both admissions at NIC; the report engine
// records what it is asked.
class ClaimWard : public ChargeWard {
public:
    ClaimWard()
    {
        // The default admission gives 126001; the second admission, with its own hospital number,
        // lets the list hold slips from two admissions.
        fixtures::addAdmission(conn());
        fixtures::AdmissionRow other;
        other.idNum = QStringLiteral("126002");
        other.hospNum = QStringLiteral("H2");
        fixtures::addAdmission(conn(), other);
        // All three slips start with no nurse and no status, which slips() reports as "CS1::" and
        // so on.
        for (const auto &[slip, idNum] : {std::pair{"CS1", "126001"}, std::pair{"CS2", "126001"}, std::pair{"CS3", "126002"}})
            server::insertRow(conn(), "BILLING.tbBillClaimSlip",
                              {{"ClaimSlipNo", slip}, {"IDNum", idNum}, {"SlipDate", billingtest::kChargeNow}, {"Amount", 1000.0}});
        // A single 350.00 daily-bill line for 126001; report() expects it as a department line and
        // inside the grand total.
        server::insertRow(conn(), "BILLING.tbBillDailyBill",
                          {{"IDNum", "126001"}, {"RefNum", "S1"}, {"RevenueID", "NU"}, {"ItemID", "NU01"}, {"Quantity", 1}, {"Amount", 350.0}});
        // When failOpen is set, the open hook throws the same error the form would get from a
        // damaged report file. Otherwise it keeps only the file name and the parameter values, and
        // with realOpen passes them to the real OpenReport so a page can be rendered.
        reportOutput().open = [this](const QString &path, const QVariantList &v) {
            if (failOpen)
                throw db::DbError(db::DbError::General, QStringLiteral("The report file is damaged."));
            opened << QFileInfo(path).fileName();
            values = v;
            if (realOpen)
                OpenReport(path, v);
        };
        // Records the preview caption and, with realOpen, the text of the first rendered page.
        // Returning a PrintOutcome means a job was taken; nullopt means the preview closed without
        // a print.
        reportOutput().showToPrint = [this](const QString &caption) {
            shown << caption;
            if (realOpen)
                page = gReport->render()->pageTexts(0).join(u'\n');
            return printTaken ? std::optional<report::PrintOutcome>(report::PrintOutcome{{}, {}, QStringLiteral("NICU-1")})
                              : std::nullopt;
        };
    }
    // Restores the report hooks, since the lambdas capture this and would dangle in later tests.
    ~ClaimWard() { resetReportOutput(); }
    // "slip:nurse:status" of every claim slip.
    QStringList slips()
    {
        // A null NurseID or status turns into an empty string, so an untouched slip reads "CS1::".
        // ORDER BY keeps the list stable for QCOMPARE.
        QStringList out;
        const db::Recordset rs =
            conn().Query(QStringLiteral("SELECT ClaimSlipNo, NurseID, status FROM BILLING.tbBillClaimSlip ORDER BY ClaimSlipNo"));
        for (const QVariantList &r : rs.rows())
            out << r[0].toString() + u':' + r[1].toString() + u':' + r[2].toString();
        return out;
    }
    bool failOpen = false, realOpen = false;
    bool printTaken = true; // the nurse printed from the preview and the job was taken
    QStringList opened, shown;
    QVariantList values;
    QString page;
};

// Row 0 is the header, so the scan starts at 1. An unlisted slip gives -1, which callers test with
// > 0.
int rowOf(frmClaimBillSLip &d, const QString &slip)
{
    for (int r = 1; r < d.mshflexClaimBillSlip->Rows(); ++r)
        if (frmClaimBillSLip::columns().text(*d.mshflexClaimBillSlip, r, "ClaimSlipNo") == slip)
            return r;
    return -1;
}

} // namespace

class ClaimSlipTest : public QObject {
    Q_OBJECT
private slots:
    // The station's unprinted slips, the admission in column 1; none: a disabled grid.
    void list()
    {
        ClaimWard w;
        // With CS2 printed, only CS1 and CS3 remain: one header plus two rows is 3.
        w.conn().Execute(QStringLiteral("UPDATE BILLING.tbBillClaimSlip SET status = 'P' WHERE ClaimSlipNo = 'CS2'"));
        frmClaimBillSLip d;
        QVERIFY(d.mshflexClaimBillSlip->isEnabled());
        QCOMPARE(d.mshflexClaimBillSlip->Rows(), 3);
        QCOMPARE(d.mshflexClaimBillSlip->TextMatrix(1, 1), QStringLiteral("126001"));
        QCOMPARE(d.mshflexClaimBillSlip->ColWidth(3), 2800);
        // With every slip printed the grid still has 2 rows, the header and one blank row, but it
        // is disabled.
        w.conn().Execute(QStringLiteral("UPDATE BILLING.tbBillClaimSlip SET status = 'P'"));
        frmClaimBillSLip empty;
        QVERIFY(!empty.mshflexClaimBillSlip->isEnabled());
        QCOMPARE(empty.mshflexClaimBillSlip->Rows(), 2);
    }

    // A list that cannot be read shows the error notice and leaves the grid disabled.
    void failingList()
    {
        ClaimWard w;
        // Removing the list procedure makes the form's query fail. The scope guard re-adds it even
        // when a QVERIFY returns early, so later tests still find it.
        const QString name = QStringLiteral("STATION.sp_Nurse_Get_Patient_ClaimSlip");
        const db::ProcedureInfo kept = *db::Procedures::find(name);
        db::Procedures::remove(name);
        const auto restore = qScopeGuard([&] { db::Procedures::add(kept.name, kept.parameterCount, kept.body); });
        MessageScript ms;
        ms.ok(QStringLiteral("Please notify your IT department."));
        frmClaimBillSLip d;
        ms.verifyDone();
        QVERIFY(!d.mshflexClaimBillSlip->isEnabled());
    }

    // The nurse signs in (asked again while she says Yes), the report shows with the
    // admission, and once she printed from it every slip of the admission is marked hers. A
    // report that fails to open, or a preview closed without a print, marks nothing.
    void print_data()
    {
        // Each entry answers one showing of the validation dialog in turn; an empty entry rejects
        // it.
        QTest::addColumn<QStringList>("signIns"); // "": left
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<bool>("failOpen");
        QTest::addColumn<bool>("printTaken");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<bool>("printedElsewhere"); // by another station after the list was read
        const QStringList untouched{"CS1::", "CS2::", "CS3::"};
        const QString again = QStringLiteral("Invalid User Login! \nAre you sure you want to print this bill claim slip?");
        const QString notPrinted = QStringLiteral("The bill claim slip of admission 126001 was not printed. It stays in the list.");
        // The nurse leaves the sign-in and then answers No to the retry question, so nothing opens
        // and nothing is marked.
        QTest::newRow("refused, then No") << QStringList{""} << QStringList{"No:" + again} << false << true << untouched << false;
        QTest::newRow("refused, then Yes and signed in") << QStringList{"", "N001"} << QStringList{"Yes:" + again} << false << true
                                                         << QStringList{"CS1:N001:P", "CS2:N001:P", "CS3::"} << false;
        QTest::newRow("signed in") << QStringList{"N001"} << QStringList{} << false << true
                                   << QStringList{"CS1:N001:P", "CS2:N001:P", "CS3::"} << false;
        // The report opens but the preview yields no print, so the slips stay unmarked and listed.
        QTest::newRow("print cancelled") << QStringList{"N001"} << QStringList{notPrinted} << false << false << untouched << false;
        QTest::newRow("report fails") << QStringList{"N001"} << QStringList{"The report file is damaged."} << true << true << untouched
                                      << false;
        // Another station marks 126001's slips as N009 after the list was read. The form must
        // report this and leave N009's marks as they are.
        QTest::newRow("printed at another station first")
            << QStringList{"N001"} << QStringList{"The bill claim slip of admission 126001 was already printed at another station."} << false
            << true << QStringList{"CS1:N009:P", "CS2:N009:P", "CS3::"} << true;
    }
    void print()
    {
        QFETCH(QStringList, signIns);
        QFETCH(QStringList, boxes);
        QFETCH(bool, failOpen);
        QFETCH(bool, printTaken);
        QFETCH(QStringList, after);
        QFETCH(bool, printedElsewhere);
        ClaimWard w;
        w.failOpen = failOpen;
        w.printTaken = printTaken;
        frmClaimBillSLip d;
        // CS2 is selected so that CS1 also turning up marked shows the whole admission is marked,
        // not only the chosen slip.
        d.mshflexClaimBillSlip->setRow(rowOf(d, QStringLiteral("CS2")));
        if (printedElsewhere)
            w.conn().Execute(QStringLiteral("UPDATE BILLING.tbBillClaimSlip SET status = 'P', NurseID = 'N009' WHERE IDNum = '126001'"));
        MessageScript ms;
        billingtest::expectBoxes(ms, boxes);
        // each showing of the validation takes the next answer
        int next = 0;
        // The poll sees every modal window. Anything that is not the validation dialog is ignored,
        // and extra showings beyond the scripted answers are left alone.
        testsupport::ModalPoll poll([&](QWidget *shown) {
            auto *v = qobject_cast<frmTransaction_UserValidation *>(shown);
            if (!v || next >= signIns.size())
                return;
            const QString user = signIns[next++];
            if (user.isEmpty()) {
                v->reject();
                return;
            }
            // Return after the user ID and again after the access code drives the dialog the way a
            // nurse at the keyboard would.
            v->txtUserID->setText(user);
            QTest::keyClick(v->txtUserID, Qt::Key_Return);
            v->txtAccessCode->setText(QStringLiteral("nicu"));
            QTest::keyClick(v->txtAccessCode, Qt::Key_Return);
        });
        d.PrintClaimSlip();
        ms.verifyDone();
        QCOMPARE(w.slips(), after);
        // the list was read again: it holds exactly the slips still waiting
        QStringList listed;
        // Each listed slip becomes "CSn::", and removeAll drops the blank row of an empty grid. In
        // "signed in", after.filter("::") is {"CS3::"}, so the grid must list only CS3.
        for (int r = 1; r < d.mshflexClaimBillSlip->Rows(); ++r)
            listed << frmClaimBillSLip::columns().text(*d.mshflexClaimBillSlip, r, "ClaimSlipNo").trimmed() + QStringLiteral("::");
        listed.removeAll(QStringLiteral("::"));
        listed.sort();
        QCOMPARE(listed, after.filter(QStringLiteral("::")));
        // The preview appears only when the last sign-in succeeded and the report opened. For
        // example, {"", "N001"} shows it, while {""} or a failing open does not.
        const bool shown = signIns.last() == QLatin1String("N001") && !failOpen;
        QCOMPARE(w.shown, shown ? QStringList{"Print Bill Claim Slip"} : QStringList{});
        if (shown) {
            QCOMPARE(w.opened, QStringList{"Bill_Claim_Slip.rpt"});
            // The report receives the admission number and the signed-in nurse.
            QCOMPARE(w.values, (QVariantList{"126001", "N001"}));
        }
    }

    // Printed from the preview to the default printer: the slips are marked once CUPS took the
    // job; a job it refused is told in its words, and the slips stay listed.
    void printedOnlyWhenTheSpoolerTookTheJob_data()
    {
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QStringList>("after");
        const QStringList untouched{"CS1::", "CS2::", "CS3::"};
        const QString notPrinted = QStringLiteral("The bill claim slip of admission 126001 was not printed. It stays in the list.");
        QTest::newRow("taken") << "request id is NICU-9 (1 file(s))\\n" << "" << 0 << QStringList{}
                               << QStringList{"CS1:N001:P", "CS2:N001:P", "CS3::"};
        QTest::newRow("printer removed") << "" << "lp: The printer or class does not exist.\\n" << 1
                                         << QStringList{"answered: The printer or class does not exist.", notPrinted} << untouched;
        QTest::newRow("queue rejects jobs") << "" << "lp: Destination \"NICU\" is not accepting jobs.\\n" << 1
                                            << QStringList{"answered: Destination \"NICU\" is not accepting jobs.", notPrinted} << untouched;
        QTest::newRow("CUPS down") << "" << "lp: Error - Scheduler Not Responding.\\n" << 1
                                   << QStringList{"answered: Error - Scheduler Not Responding.", notPrinted} << untouched;
    }
    void printedOnlyWhenTheSpoolerTookTheJob()
    {
        QFETCH(QString, out);
        QFETCH(QString, err);
        QFETCH(int, code);
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, after);
        ClaimWard w;
        w.realOpen = true;
        // Clearing the stub makes the form use the real preview viewer.
        reportOutput().showToPrint = nullptr; // the real preview
        // the print button as the dialog's OK leaves it: to the default printer
        report::ReportViewer::setPrintAction([](report::Report &r, QWidget *) { return std::optional(r.printToDefaultPrinter()); });
        const auto restore = qScopeGuard([] { report::ReportViewer::setPrintAction({}); });
        qunsetenv("NURSERY_PRINT_DIR");
        // The fake lp answers with the given output, error text and exit code. On a refusal, the
        // form's first box shows lp's message without the "lp: " prefix.
        testsupport::FakeLp lp(out, err, code);
        frmClaimBillSLip d;
        d.mshflexClaimBillSlip->setRow(rowOf(d, QStringLiteral("CS2")));
        MessageScript ms;
        billingtest::expectBoxes(ms, boxes);
        testsupport::ModalScript modals;
        modals.expect("frmTransaction_UserValidation", [](QDialog &d) {
            auto &v = static_cast<frmTransaction_UserValidation &>(d);
            v.txtUserID->setText(QStringLiteral("N001"));
            QTest::keyClick(v.txtUserID, Qt::Key_Return);
            v.txtAccessCode->setText(QStringLiteral("nicu"));
            QTest::keyClick(v.txtAccessCode, Qt::Key_Return);
        });
        // The print button is clicked only after the report has loaded, otherwise there would be
        // nothing to print.
        modals.expect("frmReportMedicationsheet", [](QDialog &viewer) {
            auto &v = static_cast<frmReportMedicationsheet &>(viewer);
            QTRY_VERIFY(v.CRViewer1->isLoaded());
            QTest::mouseClick(v.CRViewer1->findChild<QWidget *>(QStringLiteral("btnPrint")), Qt::LeftButton);
        });
        d.PrintClaimSlip();
        modals.verifyDone();
        ms.verifyDone();
        // The fake received a PDF in every row, refused jobs included, so a refusal comes from
        // lp's answer and not from a missing document.
        QVERIFY(lp.printed().startsWith("%PDF"));
        QCOMPARE(w.slips(), after);
        // CS1 stays in the reloaded grid exactly when it was left unmarked.
        QCOMPARE(rowOf(d, QStringLiteral("CS1")) > 0, after.first() == QLatin1String("CS1::"));
    }

    // The report: the admission's patient, payor, bill by department (stock taken from the
    // stock card, less what was returned, with the rest) and the nurse.
    void report()
    {
        ClaimWard w;
        w.realOpen = true;
        // Two stock card lines net to 18,100.75: a sale of 3 for 18,150.75 and a return of 1 for
        // -50.00. Adding the 350.00 nursing line gives the 18,450.75 total checked below.
        for (const auto &[seq, quantity, amount] : {std::tuple{1, 3, 18150.75}, std::tuple{2, -1, -50.0}})
            server::insertRow(w.conn(), "INVENTORY.tbInvStockcard",
                              {{"SequenceNumber", seq}, {"IdNum", "126001"}, {"ItemID", "123"}, {"RefNum", "S2"},
                               {"Quantity", quantity}, {"Amount", amount}, {"RevenueID", "PH"}});
        frmClaimBillSLip d;
        d.mshflexClaimBillSlip->setRow(rowOf(d, QStringLiteral("CS1")));
        // Signs in ahead of the call instead of scripting the validation dialog.
        testsupport::validateAs(QStringLiteral("N001"), QStringLiteral("nicu"));
        d.PrintClaimSlip();
        QVERIFY2(w.page.contains(QStringLiteral("126001")), qPrintable(w.page));
        QVERIFY(w.page.contains(QStringLiteral("NURSING SERVICES")));
        QVERIFY(w.page.contains(QStringLiteral("350.00")));
        QVERIFY(w.page.contains(QStringLiteral("MAIN PHARMACY")));
        QVERIFY(w.page.contains(QStringLiteral("18,100.75")));
        QVERIFY(w.page.contains(QStringLiteral("18,450.75")));
        // The released-by line carries the name on file for nurse N001.
        QVERIFY(w.page.contains(QStringLiteral("Released by: MARIA SANTOS")));
    }
};

// Registers the test class with the suite's runner.
NURSERY_TEST(ClaimSlipTest)
#include "ClaimSlipTest.moc"
