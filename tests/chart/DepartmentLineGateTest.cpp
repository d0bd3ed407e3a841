/*
 * Drives one department request line through the request gate for each data row, then checks the
 * message boxes, the bypass question and the hooks the gate fires. Each row's Condition bits
 * decide what departmentLine puts into a fresh database: department flags, cash-basis rows,
 * clearance rows and discharge rows. They also decide which client and switch globals are set. The
 * line sits ticked or unticked in a one-row TickList. The gate reports back only through
 * DepartmentLineHooks, whose lambdas append to a log that is compared with the row's expected
 * comma list.
 */
#include "ChartActionsFixture.h"
#include "chart/exams/DepartmentLineGate.h"
#include "foundation/exams/ExamListItem.h"
#include "platform/ui/TickList.h"
#include "server/Rows.h"
#include "support/MessageScript.h"
#include "support/TestRegistry.h"

using server::insertRow;
using testsupport::MessageScript;

namespace {

// Bit values, so a row combines conditions with | and departmentLine tests each one with &; for
// example FlagFalse | ZOR | Bypass is 1 + 2 + 4 = 7.
enum Condition {
    FlagFalse = 1,   // every department flag of the admission False (MRI, mammography too)
    ZOR = 2,         // client "ZOR"
    Bypass = 4,      // gIsAllowByPassClinicalDepartmentCashBasis
    Cleared = 8,     // CT and endoscopy cleared the patient
    FinalOrder = 16, // a final order sent, gNoRequestingAfterFinalNotice on
    Unticked = 32,   // the click took the line's tick away
    NoFlagRow = 64,  // the admission has no tbPatient2 row
    EndoscopyNull = 128, // endoscopy's cash-basis flag without a value
};

} // namespace

// A department line's run through the request gate: the boxes shown, the windows opened and
// the line's un-tick, by department and condition.
class DepartmentLineGateTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls this after every data row, so each row opens its chart with no form left loaded
    // by the row before.
    void cleanup() { ui::unloadAll(); }

    void departmentLine_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("conditions");
        QTest::addColumn<QString>("box");   // the first box ("" none); a question is answered No
        QTest::addColumn<bool>("question"); // the bypass question follows
        QTest::addColumn<QString>("log");
        // Shared parts of the cash-basis box: cash ends in a space so the department part follows
        // directly, and the MI, WC and EN rows put a newline on each side of that part.
        const QString cash = QStringLiteral("The patient's account has been placed under cash basis ");
        const QString advise = QStringLiteral("Please advise the patient/watcher to see the Billing staff immediately for further instructions.");
        const QString refer = QStringLiteral("Please refer to Credit & Collection Department for further instructions.");
        // The box is compared exactly, so the two spaces between the department's name and
        // Department are part of what the row checks.
        QTest::newRow("CT cleared: two blanks before Department")
            << "CT" << int(Cleared)
            << "Patient is already cleared by (CT-Scan  Department). If you have requests to make, notify the Billing staff immediately "
               "for further instructions."
            << false << "untick";
        // The final-order box shows yet no hook fires, so the line stays ticked and the log is
        // empty.
        QTest::newRow("final order on a ticked line: no un-tick") << "PT" << int(FinalOrder)
                                                                  << "Final discharge order was already sent for DELA CRUZ, BABY BOY SANTOS."
                                                                  << false << "";
        QTest::newRow("final order on an unticked line: no message") << "PT" << int(FinalOrder | Unticked) << "" << false << "";
        QTest::newRow("an unticked line ends the click") << "PT" << int(Unticked | FlagFalse) << "" << false << "";
        QTest::newRow("PT on account") << "PT" << 0 << "" << false << "open";
        QTest::newRow("PT cash basis, ZOR: the picker, the un-tick, the question")
            << "PT" << int(FlagFalse | ZOR | Bypass) << cash + "for ( Physical Therapy Charges ) by the Billing Officer. " + advise << true
            << "open,untick";
        // Same conditions as the PT row, but AU opens no window, so the un-tick is the only hook.
        QTest::newRow("AU cash basis, ZOR: no picker")
            << "AU" << int(FlagFalse | ZOR | Bypass)
            << cash + "for ( Audiometry Charges ) by the Credit & Collection Officer. " + refer << true << "untick";
        QTest::newRow("NE: no cash-basis step") << "NE" << int(FlagFalse | Bypass) << "" << false << "open";
        // Bypass is on without the ZOR client, and the row expects no question after the box.
        QTest::newRow("MI cash basis: carriage returns, no question")
            << "MI" << int(FlagFalse | Bypass) << cash + "\nfor ( MRI Charges ) by the Credit & Collection Officer. \n" + refer << false
            << "untick";
        QTest::newRow("MR without a flag row: nothing") << "MR" << int(NoFlagRow | FlagFalse) << "" << false << "";
        QTest::newRow("WC cash basis, ZOR: OB-Ultrasound")
            << "WC" << int(FlagFalse | ZOR | Bypass)
            << cash + "\nfor ( OB-Ultrasound Charges ) by the Credit & Collection Officer. \n" + refer << true << "open,untick";
        QTest::newRow("WC on account: the window, then the un-tick") << "WC" << 0 << "" << false << "open,untick";
        QTest::newRow("EN cash basis names the procedure's department")
            << "EN" << int(FlagFalse) << cash + "\nfor ( ENDOSCOPY ) by the Credit & Collection Officer. \n" + refer << false << "untick";
        // FlagFalse is off, so the department flags are 1; only the endoscopy cash-basis row with
        // a null CashBasis makes this a cash-basis case.
        QTest::newRow("EN with a Null flag is cash basis")
            << "EN" << int(EndoscopyNull | ZOR) << cash + "\nfor ( ENDOSCOPY ) by the Credit & Collection Officer. \n" + refer << false
            << "open,untick";
        QTest::newRow("EN on account") << "EN" << 0 << "" << false << "open,untick";
        // The expected name is ENDOSCOPY followed by 100 spaces before Department, unlike the two
        // spaces in the CT row.
        QTest::newRow("EN cleared by its display name")
            << "EN" << int(Cleared) << QStringLiteral("Patient is already cleared by (ENDOSCOPY") + QString(100, u' ') + " Department). "
               "If you have requests to make, notify the Billing staff immediately for further instructions."
            << false << "untick";
        // XX is neither EN nor PT, so the line is named OTHER, and no department row exists for
        // that code.
        QTest::newRow("XX: the procedure finds no row") << "XX" << int(FlagFalse) << "" << false << "";
    }
    void departmentLine()
    {
        QFETCH(QString, code);
        QFETCH(int, conditions);
        QFETCH(QString, box);
        QFETCH(bool, question);
        QFETCH(QString, log);
        testsupport::PatientComponentDatabase db(QStringLiteral("|1"));
        db::Connection &c = db.conn();
        fixtures::addStationSettings(c);
        fixtures::AdmissionRow a;
        // NoFlagRow is set up by clearing okeyNICU on the admission row before the row is added.
        if (conditions & NoFlagRow)
            a.okeyNICU = QVariant();
        fixtures::addAdmission(c, a);
        // FlagFalse writes 0 into every department flag; otherwise each flag is 1.
        const int okey = conditions & FlagFalse ? 0 : 1;
        fixtures::setDepartmentFlags(c, okey);
        // Inserted for every row, so an EN line's messages can take the name ENDOSCOPY from here.
        insertRow(c, "BUILD_FILE.tbCoOtherExamDepartment", {{"RevenueID", "EN"}, {"ItemName", "ENDOSCOPY"}});
        // EndoscopyNull stores a null CashBasis and FlagFalse stores a 1; with neither bit the
        // table stays empty.
        if (conditions & (FlagFalse | EndoscopyNull))
            insertRow(c, "STATION.tbNurseOtherDeptCashBasis",
                      {{"IDNum", "126001"}, {"RevenueID", "EN"}, {"CashBasis", conditions & EndoscopyNull ? QVariant() : QVariant(1)}});
        // Cleared inserts clearances for CT and EN together; rows without Cleared insert none.
        for (const char *cleared : {"CT", "EN"})
            if (conditions & Cleared)
                insertRow(c, "STATION.tbNurseClearance",
                          {{"IDNum", "126001"}, {"DepartmentCode", cleared}, {"ClearDate", QDateTime(QDate(2026, 12, 9), QTime(8, 0))}});
        if (conditions & FinalOrder)
            insertRow(c, "STATION.tbNurseDischargeNotice", {{"IDNum", "126001"}, {"RecordStatus", "F"}});
        frmFinal &chart = testsupport::openChart();
        // Set after the chart opens and before the gate runs; conditions & Bypass turns any
        // nonzero result into true.
        gClientName = conditions & ZOR ? QStringLiteral("ZOR") : QStringLiteral("DEMO");
        gIsAllowByPassClinicalDepartmentCashBasis = conditions & Bypass;
        gNoRequestingAfterFinalNotice = conditions & FinalOrder;

        const QString names[] = {"PHYSICAL THERAPY", "ENDOSCOPY", "OTHER"};
        // EN lines carry ENDOSCOPY, PT lines carry PHYSICAL THERAPY, and every other code carries
        // OTHER.
        const QString line = DepartmentLine(code == u"EN" ? names[1] : code == u"PT" ? names[0] : names[2], code);
        ui::TickList list;
        list.addItem(line);
        list.setCurrentRow(0);
        list.setTicked(0, !(conditions & Unticked));
        QStringList happened;
        DepartmentLineHooks hooks;
        hooks.ticked = [&list] { return list.isTicked(0); };
        // Logs untick only when a tick is actually removed, so a call on an already unticked line
        // adds nothing to the log.
        hooks.untick = [&] {
            if (list.isTicked(0)) {
                list.untick(0);
                happened << QStringLiteral("untick");
            }
        };
        hooks.open = [&] { happened << QStringLiteral("open"); };
        hooks.openBypass = [&] { happened << QStringLiteral("bypass"); };
        MessageScript script;
        // Answers are scripted in the order the gate shows its boxes: the row's box first, then No
        // to the bypass question.
        if (!box.isEmpty())
            script.ok(box);
        if (question)
            script.no(QStringLiteral("Do You want to Proceed?"));
        gate::Run(DepartmentLineGate(line, chart.txtId->text(), hooks), chart.txtId->text(), chart.txtPatient->text());
        script.verifyDone();
        if (!box.isEmpty())
            QCOMPARE(script.boxes().at(0).text, box);
        // Hook calls are joined in firing order, so open followed by untick gives open,untick; an
        // empty string means no hook fired.
        QCOMPARE(happened.join(u','), log);
    }
};

NURSERY_TEST(DepartmentLineGateTest)

#include "DepartmentLineGateTest.moc"
