/*
 * Exercises the clinical assessment form's list of an admission's saved assessments: loading it,
 * reprinting the slip of the picked line and revoking the picked assessment. Each test builds a
 * ListWard, whose constructor seeds two lines under one number and sends the report engine's
 * output into its values and shown fields. It then uses listed() to open the form, load the list
 * and pick row 1. The tests then change the database behind the form with mark(), as another
 * station would, and check that reprint and revoke act on the status as it is now, not as listed.
 * Message boxes are scripted in order with MessageScript before the click and checked with
 * verifyDone().
 */
#include "billing/assessment/AssessmentFixture.h"
#include "foundation/Globals.h"
#include "foundation/reports/ReportCommand.h"
#include "foundation/settings/Parameters.h"
#include "support/TestRegistry.h"
#include "support/ValidateAs.h"

#include <QPushButton>

using assessmenttest::AssessmentWard;
using testsupport::MessageScript;

namespace {

// Assessment NU57 of 126001: LB011 (remarks "fasting") and XR01; nurse N002 holds right 22;
// the report engine records instead of showing.
class ListWard : public AssessmentWard {
public:
    ListWard()
    {
        hospital("IsPrintChargeSlip", 1);
        fixtures::addNurse(conn(), QStringLiteral("N002"), QStringLiteral("nicu"), QStringLiteral("|1|22"));
        // Both rows share RefNum NU57 and differ in department, item and remarks; only the LB row
        // has remarks, which is why a slip expects "FOR LB: fasting" and nothing for XR. Two
        // amounts of 200 give the 400.00 total named in the revoke question.
        for (const auto &[dept, item, remarks] : {std::tuple{"LB", "LB011", "fasting"}, std::tuple{"XR", "XR01", ""}})
            server::insertRow(conn(), "BILLING.tbCashAssessment",
                              {{"RefNum", "NU57"}, {"IDNum", "126001"}, {"AssessType", "NU"}, {"ItemID", item}, {"Amount", 200.0},
                               {"AssessDate", kNow}, {"RevenueID", dept}, {"UserID", "N001"}, {"Quantity", 1.0}, {"Remarks", remarks}});
        // open receives the slip's parameter values; only the last call's list is kept, and the
        // tests read slip fields from it by index.
        reportOutput().open = [this](const QString &, const QVariantList &v) { values = v; };
        // show only records the caption, so an empty shown list proves no slip was displayed.
        reportOutput().show = [this](bool, const QString &caption, bool) { shown << caption; };
    }
    // Restores the report engine so the recording lambdas, which capture this, do not outlive the
    // ward.
    ~ListWard() { resetReportOutput(); }
    // The caller's text is appended raw after SET, so it may carry its own WHERE; without one both
    // seeded rows change, e.g. mark("RecordStatus = 'R'") revokes both and revoked() then counts
    // 2.
    void mark(const char *set) { conn().Execute(QStringLiteral("UPDATE BILLING.tbCashAssessment SET ") + QLatin1String(set)); }
    qint64 revoked()
    {
        // Counts revoked rows across the whole table, not only NU57.
        return conn().Query(QStringLiteral("SELECT COUNT(*) AS N FROM BILLING.tbCashAssessment WHERE RecordStatus = 'R'"))["N"].value().toLongLong();
    }
    static inline const QDateTime kNow{QDate(2026, 12, 12), QTime(9, 0, 0)};
    QVariantList values;
    QStringList shown;
};

// The list loaded with row 1 clicked.
frmAssessmentClinical &listed(ListWard &w)
{
    // The tests always follow setRow with Picked, the signal a real click on the list sends, so
    // the form knows which line is chosen.
    frmAssessmentClinical &f = w.open();
    f.LoadAssessmentList();
    f.MSHFlexList->setRow(1);
    emit f.MSHFlexList->Picked();
    return f;
}

} // namespace

class AssessmentListTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { ui::unloadAll(); }

    void listsTheAdmissionsAssessments()
    {
        ListWard w;
        frmAssessmentClinical &f = listed(w);
        // The seeded lines sit at rows 1 and 2 and row 0 is not a line, so Rows() is 3.
        QCOMPARE(f.MSHFlexList->Rows(), 3);
        QCOMPARE(f.MSHFlexList->Cols(), 13);
        QCOMPARE(f.listCell(1, "AssessNum"), QStringLiteral("NU57"));
        QCOMPARE(f.listCell(1, "Dept"), QStringLiteral("LB"));
        QCOMPARE(f.listCell(1, "Date"), QStringLiteral("12/12/2026 09:00:00 AM"));
        QCOMPARE(f.listCell(1, "Remarks"), QStringLiteral("fasting"));
        QVERIFY(f.txtMessage->isHidden());
        // Both commands, reprint (cmdOption[0]) and revoke (cmdOption[1]), are usable once lines
        // are listed.
        QVERIFY(f.cmdOption[0]->isEnabled() && f.cmdOption[1]->isEnabled());

        // Emptying the table and reloading shows the empty state: the message appears and the grid
        // is disabled.
        testsupport::TestDatabase::executeAsOwner(w.conn(), QStringLiteral("DELETE FROM BILLING.tbCashAssessment"));
        f.LoadAssessmentList();
        QVERIFY(!f.txtMessage->isHidden());
        QVERIFY(!f.MSHFlexList->isEnabled());
    }

    // The slip again with every line's remarks of the number, a paid one too; none revoked.
    void reprints()
    {
        // Runs once with the remarks in slip field 16 and once with the per-column parameter,
        // which leaves that field empty.
        for (const bool perColumn : {false, true}) {
            ListWard w;
            // An OR number marks both lines paid; reprint still goes through, where revoke would
            // refuse.
            w.mark("ORNumber = 'OR1'");
            if (perColumn)
                w.parameter("NICUAssessmentRemarksPerColumn", "1");
            frmAssessmentClinical &f = listed(w);
            // Validated as N001, who lacks right 22, so that right is not needed to reprint.
            testsupport::validateAs(QStringLiteral("N001"), QStringLiteral("nicu"));
            f.cmdOption[0]->click();
            QCOMPARE(w.shown, QStringList{"Reprint Assessment Slip"});
            // Field 0 is the number, 8 the assessment time, 15 the copy label and 16 the remarks
            // line.
            QCOMPARE(w.values[0].toString(), QStringLiteral("NU57"));
            QCOMPARE(w.values[8].toString(), QStringLiteral("12/12/2026 09:00:00 AM"));
            QCOMPARE(w.values[15].toString(), QStringLiteral("REPRINTED COPY"));
            QCOMPARE(w.values[16].toString(), perColumn ? QString() : QStringLiteral("FOR LB: fasting"));
        }
        ListWard w;
        // With both lines revoked the refusal box is the only output and no slip is shown.
        w.mark("RecordStatus = 'R'");
        frmAssessmentClinical &f = listed(w);
        MessageScript ms;
        ms.ok(QStringLiteral("Can't reprint this asssessment! It is already been REVOKED."));
        f.cmdOption[0]->click();
        ms.verifyDone();
        QVERIFY(w.shown.isEmpty());
    }

    // Revoked at another station, or no longer the admission's, after the list was read: the
    // status is read again at the print, nothing is printed and the list shows it as it is now.
    void reprintReadsTheStatusAgain()
    {
        // gone moves both lines to another admission, otherwise both are revoked; either way after
        // the list was read, so the listed status is still blank.
        for (const bool gone : {false, true}) {
            ListWard w;
            frmAssessmentClinical &f = listed(w);
            QVERIFY(f.listCell(1, "Status").isEmpty());
            if (gone)
                w.mark("IDNum = '126002'");
            else
                w.mark("RecordStatus = 'R'");
            MessageScript ms;
            ms.ok(gone ? QStringLiteral("Assessment NU57 is no longer entered for this patient. Nothing was reprinted.")
                       : QStringLiteral("Can't reprint this asssessment! It is already been REVOKED."));
            testsupport::validateAs(QStringLiteral("N001"), QStringLiteral("nicu"));
            f.cmdOption[0]->click();
            ms.verifyDone();
            QVERIFY(w.shown.isEmpty());
            // No print rows are written, so the refusal comes before the slip table is filled.
            QCOMPARE(w.conn().Query(QStringLiteral("SELECT COUNT(*) AS N FROM STATION.tbNURAssessPrint"))["N"].toInt32(), 0);
            if (gone) {
                // A line that left the admission drops out of the reloaded list, leaving no row
                // picked (row 0).
                QCOMPARE(f.MSHFlexList->Row(), 0);
            } else {
                // A revoked line is still listed and stays picked, now showing REVOKED.
                QCOMPARE(f.listCell(f.MSHFlexList->Row(), "AssessNum"), QStringLiteral("NU57"));
                QCOMPARE(f.listCell(f.MSHFlexList->Row(), "Status"), QStringLiteral("REVOKED"));
            }
            // Unloads the form between the two passes, since cleanup() runs only after the whole
            // slot.
            ui::unloadAll();
        }
    }

    void revokes()
    {
        // name labels a failure, set is the mark() clause or null, nurse is who validates or empty
        // for nobody, boxes are the expected boxes in order, and revoked is the count of R rows
        // afterwards.
        struct Case {
            const char *name, *set, *nurse;
            QStringList boxes;
            qint64 revoked;
        };
        const QString processed = QStringLiteral("Can't revoke this Assessment! It is already been PROCESSED BY the CASHIER.");
        // the whole assessment is revoked, so the question names both its lines and the total
        const QString question = QStringLiteral("Yes:Are you sure you want to revoke Assessment NU57?\n    LB LB011   200.00\n"
                                                "    XR XR01   200.00\nTotal: 400.00");
        const QString done = QStringLiteral("Assessment NU57 revoked.");
        // Paid and already revoked lines are refused before the question; N001 is asked and then
        // refused for lacking right 22; N002 revokes both lines, hence 2.
        for (const Case &c : {Case{"paid", "ORNumber = 'OR1'", "", {processed}, 0},
                              Case{"revoked", "RecordStatus = 'R'", "", {"Can't revoke this assessment! It is already been REVOKED."}, 2},
                              Case{"without right 22", nullptr, "N001", {question, "Sorry, you don't have access right to revoke Assessment(s)."}, 0},
                              Case{"with right 22", nullptr, "N002", {question, done}, 2}}) {
            ListWard w;
            if (c.set)
                w.mark(c.set);
            frmAssessmentClinical &f = listed(w);
            MessageScript ms;
            billingtest::expectBoxes(ms, c.boxes);
            // An empty nurse scripts no validation, as both refusal cases stop before it.
            if (*c.nurse)
                testsupport::validateAs(QLatin1String(c.nurse), QStringLiteral("nicu"));
            // A double click on the list starts the revoke, the same path as cmdOption[1] below.
            emit f.MSHFlexList->DblClick();
            ms.verifyDone();
            QVERIFY2(w.revoked() == c.revoked, c.name);
            if (c.boxes.contains(done)) // the line stays picked with its new status
                QCOMPARE(f.listCell(f.MSHFlexList->Row(), "Status"), QStringLiteral("REVOKED"));
        }

        // paid at the cash counter after the list was read: nothing changes
        ListWard w;
        frmAssessmentClinical &f = listed(w);
        // Only XR01 is paid, and only after the list was read; the question still comes, then the
        // check made at revoke time refuses the whole assessment.
        w.mark("ORNumber = 'OR2' WHERE ItemID = 'XR01'");
        MessageScript ms;
        billingtest::expectBoxes(ms, {question, processed});
        testsupport::validateAs(QStringLiteral("N002"), QStringLiteral("nicu"));
        f.cmdOption[1]->click();
        ms.verifyDone();
        QCOMPARE(w.revoked(), 0);
        // Row 2, XR01, keeps the status Given: no line was revoked.
        QCOMPARE(f.listCell(2, "Status"), QStringLiteral("Given"));
    }

    // The second line picked, the list read again in another order (another line entered
    // before it): the command acts on the line picked, wherever it now lies; a line no longer
    // listed is refused in words, and nothing is revoked.
    void keepsThePickedLineAcrossReloads()
    {
        ListWard w;
        // NU58 is an hour later than NU57, so it lists after both NU57 lines, at row 3.
        server::insertRow(w.conn(), "BILLING.tbCashAssessment",
                          {{"RefNum", "NU58"}, {"IDNum", "126001"}, {"AssessType", "NU"}, {"ItemID", "US01"}, {"Amount", 300.0},
                           {"AssessDate", ListWard::kNow.addSecs(3600)}, {"RevenueID", "US"}, {"UserID", "N001"}, {"Quantity", 1.0}});
        frmAssessmentClinical &f = listed(w);
        f.MSHFlexList->setRow(3);
        emit f.MSHFlexList->Picked();
        // Moved an hour before NU57, NU58 now sorts first.
        w.conn().Execute(QStringLiteral("UPDATE BILLING.tbCashAssessment SET AssessDate = ? WHERE RefNum = 'NU58'"),
                         {ListWard::kNow.addSecs(-3600)});
        f.LoadAssessmentList();
        // The pick follows NU58 to row 1 instead of staying on row 3.
        QCOMPARE(f.MSHFlexList->Row(), 1);
        QCOMPARE(f.listCell(1, "AssessNum"), QStringLiteral("NU58"));

        MessageScript ms;
        // The question names NU58's single line, 1 x 300.00, and its total.
        ms.yes(QStringLiteral("Are you sure you want to revoke Assessment NU58?\n    US US01   300.00\nTotal: 300.00"));
        ms.ok(QStringLiteral("Assessment NU58 revoked."));
        testsupport::validateAs(QStringLiteral("N002"), QStringLiteral("nicu"));
        f.cmdOption[1]->click();
        ms.verifyDone();
        QCOMPARE(w.conn().Query(QStringLiteral("SELECT RefNum FROM BILLING.tbCashAssessment WHERE RecordStatus = 'R'"))["RefNum"].text(),
                 QStringLiteral("NU58"));

        // NU57 picked, then taken off the admission by another station
        f.MSHFlexList->setRow(2);
        emit f.MSHFlexList->Picked();
        // Takes NU57 off admission 126001 so the reload drops it.
        w.mark("IDNum = '126009' WHERE RefNum = 'NU57'");
        f.LoadAssessmentList();
        QCOMPARE(f.MSHFlexList->Row(), 0);
        ms.ok(QStringLiteral("The assessment you selected is no longer in the list."));
        f.cmdOption[1]->click();
        ms.verifyDone();
        // Still only NU58's one line is revoked.
        QCOMPARE(w.revoked(), 1);
    }
};

NURSERY_TEST(AssessmentListTest)
#include "AssessmentListTest.moc"
