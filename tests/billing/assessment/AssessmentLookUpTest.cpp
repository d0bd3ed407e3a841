/*
 * Exercises what happens when a nurse types an item code into the entry grid and presses Enter:
 * which catalogue the row's department sends the text to, how the unit price is chosen, which
 * entries are refused, and the remarks dialog that laboratory and X-ray lines open. Most cases are
 * LookUp rows handed to run(), which builds a fresh AssessmentWard with its catalogues, applies
 * the case's Arrange, types the department and the code, answers the scripted boxes and remarks
 * dialogs, then compares the named cells and the cursor. Arrange values are built from the small
 * factories parameter, client, admission and both.
 */
#include "billing/assessment/AssessmentFixture.h"
#include "foundation/state/chart/CurrentChart.h"
#include "billing/assessment/frmClinicalAssessmentRemarks.h"
#include "foundation/Globals.h"
#include "foundation/state/answers/AssessmentAnswers.h"
#include "support/ModalScript.h"
#include "support/TestRegistry.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <functional>
#include <map>

using assessmenttest::AssessmentWard;
using assessmenttest::put;
using assessmenttest::type;
using billingtest::expectBoxes;
using testsupport::MessageScript;
using testsupport::ModalScript;

namespace {

using Arrange = std::function<void(AssessmentWard &)>;
using Cells = std::map<const char *, QString>;

// OK on each remarks dialog shown.
void answerRemarks(ModalScript &modals, int count)
{
    // count must equal the dialogs the case opens: modals.verifyDone() in run fails on any
    // expectation left unmet.
    for (int i = 0; i < count; ++i)
        modals.expect("frmClinicalAssessmentRemarks", [](QDialog &d) { static_cast<frmClinicalAssessmentRemarks &>(d).cmdOption->click(); });
}

// One look-up case: arrange prepares the ward, remarks is how many remarks dialogs to answer,
// boxes are the expected message boxes, after names only the cells to check, and cursor is the
// expected row and column afterwards.
struct LookUp {
    const char *name;
    Arrange arrange;
    QString dept, typed;
    int remarks;
    QStringList boxes;
    Cells after;
    // (1, 4) is the quantity column, where an accepted code leaves the cursor; refusals keep it at
    // 2 or send it back to 1, and a doctor goes to the fee at 5.
    std::pair<int, int> cursor{1, 4};
};

// Shown when a found item ends with no price; those cases clear the item and return the cursor to
// column 1.
const QString kZero = QStringLiteral("Record(s) indicate that the amount of the item is zero(0)!");

// Row 1 of a fresh form with the department typed in, then the item code and Enter.
void run(const LookUp &c)
{
    AssessmentWard w;
    w.catalogues();
    if (c.arrange)
        c.arrange(w);
    // Arrange has run by now, so settings it changed are in place when the form opens.
    frmAssessmentClinical &f = w.open();
    f.setCell(1, "Dept", c.dept);
    // Boxes and dialogs are scripted before typing because they are modal and come up during the
    // Enter.
    MessageScript ms;
    expectBoxes(ms, c.boxes);
    ModalScript modals;
    answerRemarks(modals, c.remarks);
    type(f, 1, 2, c.typed);
    ms.verifyDone();
    modals.verifyDone();
    for (const auto &[key, text] : c.after)
        QVERIFY2(f.cell(1, key) == text,
                 qPrintable(QStringLiteral("%1: %2 is \"%3\", not \"%4\"").arg(QLatin1String(c.name), QLatin1String(key), f.cell(1, key), text)));
    // Compared as a pair so one message names the case whichever coordinate differs.
    QVERIFY2(std::pair(f.mshflexEntry->Row(), f.mshflexEntry->Col()) == c.cursor, c.name);
}

Arrange parameter(const char *key, const char *value)
{
    // The captured pointers are string literals, so the lambda may outlive the call.
    return [key, value](AssessmentWard &w) { w.parameter(key, value); };
}

Arrange client(const char *name)
{
    return [name](AssessmentWard &w) { w.setting("ClientName", QLatin1String(name)); };
}

Arrange both(Arrange a, Arrange b)
{
    return [a, b](AssessmentWard &w) {
        a(w);
        b(w);
    };
}

// idNum and room replace the ward's own; a non-empty roomClass also registers the room with that
// class, while an empty one leaves the room unknown, as in "room without class".
Arrange admission(const char *idNum, const char *room, const char *roomClass)
{
    return [idNum, room, roomClass](AssessmentWard &w) {
        w.idNum = QLatin1String(idNum);
        w.room = QLatin1String(room);
        if (*roomClass)
            fixtures::addRoom(w.conn(), w.room, QLatin1String(roomClass));
    };
}

} // namespace

class AssessmentLookUpTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { ui::unloadAll(); }

    // Where the department sends the typed text, and what the row gets.
    void dispatch()
    {
        // Sets the code the supplies pick list hands back, for text that goes to the pick list
        // rather than being a code.
        auto pick = [](const char *code) { return [code](AssessmentWard &w) { w.supplies().pick = QLatin1String(code); }; };
        // An unlisted department leaves the row empty; PH takes a numeric code directly and a
        // lettered one through the pick list; DR finds a doctor and moves to the fee; LB, XR and
        // CS open one remarks dialog; MS has no rule, so the item gets no price, kZero, and the
        // row is cleared back to the department.
        const std::vector<LookUp> cases = {
            {"unlisted department", {}, "ZZ", "123", 0, {}, {{"Item", ""}, {"Description", ""}}},
            {"numeric inventory code", {}, "PH", "123", 0, {},
             {{"Item", "123"}, {"Description", "PARACETAMOL DROPS"}, {"Quantity", "1"}, {"UnitPrice", "60"}, {"Amount", "60"}, {"FixRate", ""}}},
            {"lettered inventory code", pick("123"), "PH", "PARA", 0, {}, {{"Item", "123"}, {"FixRate", "Y"}}},
            {"doctor", {}, "DR", "D001", 0, {},
             {{"Item", "D001"}, {"Description", "SANTOS, JOSE"}, {"Quantity", "1"}, {"UnitPrice", ""}}, {1, 5}},
            {"service before the exam of its code", {}, "LB", "LB011", 1, {},
             {{"Description", "CULTURE HANDLING"}, {"UnitPrice", "90"}, {"Amount", "90"}, {"FixRate", "Y"}}},
            {"laboratory exam", {}, "LB", "LB012", 1, {}, {{"Description", "EXAM LB012"}, {"UnitPrice", "210"}}},
            {"X-ray exam", {}, "XR", "XR01", 1, {"No:Use Portable Machine?"}, {{"Description", "CHEST AP"}, {"UnitPrice", "300"}}},
            {"central supply through the pick list", pick("SUP1"), "CS", "SU", 1, {}, {{"Item", "SUP1"}, {"UnitPrice", "12"}}},
            {"department without a rule", {}, "MS", "X1", 1, {kZero}, {{"Number", ""}, {"Dept", ""}}, {1, 1}},
        };
        for (const LookUp &c : cases)
            run(c);
    }

    // The price of the found item by the rate letter, the package, the client and the portable machine.
    void pricing()
    {
        // Turns off pricing by accommodation; the cases using it take the letter from
        // NICUClinicalAssessmentRate, and the pharmacy item its out-patient price, 70 against 60.
        const Arrange fixedLetter = parameter("NICUClinicalAssessmentRateByAccomodation", "0");
        // The package cases set the chart's rate class directly; class F has no package price,
        // hence kZero.
        const Arrange packageClass = [](AssessmentWard &) { gCurrentChart.rateClass = QStringLiteral("A"); };
        // Portable adds to the price: XR01 at 300 becomes 400, and the unpriced XR02 becomes 100,
        // the addition alone.
        const std::vector<LookUp> cases = {
            {"room class C", admission("126001", "NICU-09", "C"), "XR", "XR01", 1, {"No:Portable"}, {{"UnitPrice", "320"}}},
            {"out-patient case takes A", admission("126001B", "NICU-09", "C"), "XR", "XR01", 1, {"No:Portable"}, {{"UnitPrice", "300"}}},
            {"room without class", admission("126001", "NOWHERE", ""), "XR", "XR01", 1, {"No:Portable", kZero}, {{"Item", ""}}, {1, 1}},
            {"letter E", both(fixedLetter, parameter("NICUClinicalAssessmentRate", "E")), "LB", "LBS1", 1, {}, {{"UnitPrice", "190"}}},
            {"letter I", both(fixedLetter, parameter("NICUClinicalAssessmentRate", "I")), "LB", "LB012", 1, {kZero}, {{"UnitPrice", ""}}, {1, 1}},
            {"VANDRO in-patient", client("VANDRO"), "LB", "LB012", 1, {}, {{"UnitPrice", "220"}}},
            {"VANDRO out-patient", both(client("VANDRO"), admission("126001B", "NICU-01", "")), "LB", "LB012", 1, {}, {{"UnitPrice", "210"}}},
            {"in-patient price", {}, "PH", "123", 0, {}, {{"UnitPrice", "60"}}},
            {"out-patient price", fixedLetter, "PH", "123", 0, {}, {{"UnitPrice", "70"}}},
            {"package", packageClass, "PH", "77P", 0, {}, {{"UnitPrice", "1200"}}},
            {"VOLTA pharmacy package", both(packageClass, client("VOLTA")), "PH", "77P", 0, {}, {{"UnitPrice", "950"}}},
            {"package class F", [](AssessmentWard &) { gCurrentChart.rateClass = QStringLiteral("F"); }, "PH", "77P", 0, {kZero}, {{"Item", ""}}, {1, 1}},
            {"portable on a priced X-ray", {}, "XR", "XR01", 1, {"Yes:Use Portable Machine?"}, {{"UnitPrice", "400"}, {"Amount", "400"}}},
            {"portable on an unpriced X-ray", {}, "XR", "XR02", 1, {"Yes:Use Portable Machine?"}, {{"UnitPrice", "100"}}},
        };
        for (const LookUp &c : cases)
            run(c);
    }

    void refusals()
    {
        // With AllowZeroOnHand set, item 125, which has no stock, is refused; without it the item
        // is taken at 7.
        const Arrange stockCheck = [](AssessmentWard &w) { w.setting("AllowZeroOnHand", 1); };
        const std::vector<LookUp> cases = {
            {"code not found", {}, "PH", "999", 0, {"Code does not exist."}, {{"Item", ""}}, {1, 2}},
            {"no stock, check on", stockCheck, "PH", "125", 0, {"EMPTY SHELF has no stocks left. The system can't process the specified item."},
             {{"Item", ""}}, {1, 2}},
            {"no stock, check off", {}, "PH", "125", 0, {}, {{"Item", "125"}, {"UnitPrice", "7"}}},
            {"inactive item", [](AssessmentWard &w) { w.supplies().pick = QStringLiteral("SUP2"); }, "CS", "SU", 0,
             {"Record is inactive. Please check build file of items."}, {{"Item", ""}}, {1, 2}},
        };
        for (const LookUp &c : cases)
            run(c);

        // a second line of the same exam in the department is refused, the row as it was
        AssessmentWard w;
        w.catalogues();
        frmAssessmentClinical &f = w.open();
        // put() fills Dept, Item, Description, Quantity, UnitPrice and Amount directly, with no
        // look-up.
        put(f, 1, {"LB", "LB012", "EXAM LB012", "1", "210", "210"});
        // Row 2 gets only its department, so LB012 typed there is a second LB012 in LB.
        put(f, 2, {"LB", "", "", "", "", ""});
        MessageScript ms;
        ms.ok(QStringLiteral("Can't charge the same exam."));
        type(f, 2, 2, QStringLiteral("LB012"));
        ms.verifyDone();
        QCOMPARE(f.cell(2, "Item"), QString());
        // The typed code stays in the editor so the nurse can correct it.
        QCOMPARE(f.txtEntry->text(), QStringLiteral("LB012"));

        // a letter without a price never keeps the price an earlier item left in the cell
        w.parameter("NICUClinicalAssessmentRateByAccomodation", "0");
        w.parameter("NICUClinicalAssessmentRate", "I");
        // Opened again so the new parameters are read.
        frmAssessmentClinical &again = w.open();
        // 999 is the leftover price that the priceless LB012 must not keep.
        put(again, 1, {"LB", "LB011", "EXAM LB011", "1", "999", "999"});
        ModalScript modals;
        answerRemarks(modals, 1);
        ms.ok(kZero);
        type(again, 1, 2, QStringLiteral("LB012"));
        ms.verifyDone();
        QCOMPARE(again.cell(1, "UnitPrice"), QString());
    }

    // A doctor's line takes the fee the nurse types; 0 is refused.
    void doctorsFee()
    {
        AssessmentWard w;
        w.catalogues();
        frmAssessmentClinical &f = w.open();
        f.setCell(1, "Dept", QStringLiteral("DR"));
        type(f, 1, 2, QStringLiteral("D001"));
        MessageScript ms;
        ms.ok(QStringLiteral("Quantity should be greater than zero(0)."));
        // After D001 the cursor is on the fee column, so the typed fee goes straight into
        // txtEntry.
        QTest::keyClicks(f.txtEntry, QStringLiteral("0"));
        QTest::keyClick(f.txtEntry, Qt::Key_Return);
        // The 0 is refused and the price stays empty.
        QCOMPARE(f.cell(1, "UnitPrice"), QString());
        f.txtEntry->clear();
        QTest::keyClicks(f.txtEntry, QStringLiteral("500"));
        QTest::keyClick(f.txtEntry, Qt::Key_Return);
        ms.verifyDone();
        // One at 500 gives an amount of 500.
        QCOMPARE(f.cell(1, "Amount"), QStringLiteral("500"));
        QVERIFY(f.IsEntryRowComplete(1));
        // The completed row adds a fresh empty row after it, so the grid grows from 2 to 3.
        QCOMPARE(f.mshflexEntry->Rows(), 3);
    }

    // The fixed-rate flag is the found record's, whatever another search left behind.
    void fixRateOfTheFoundRecord()
    {
        AssessmentWard w;
        w.catalogues();
        // With the flag taken from the build file, LBS1 gives N and the later LB012 gives Y, each
        // from its own record.
        w.parameter("NICUseBFileFixRate", "1");
        frmAssessmentClinical &f = w.open();
        ModalScript modals;
        answerRemarks(modals, 2);
        f.setCell(1, "Dept", QStringLiteral("LB"));
        type(f, 1, 2, QStringLiteral("LBS1"));
        QCOMPARE(f.cell(1, "FixRate"), QStringLiteral("N"));
        put(f, 2, {"LB", "", "", "", "", ""});
        type(f, 2, 2, QStringLiteral("LB012"));
        QCOMPARE(f.cell(2, "FixRate"), QStringLiteral("Y"));
        modals.verifyDone();
    }

    // Closing the dialog without the specimen the exam needs leaves the row as before Enter.
    void closedWithoutSpecimen()
    {
        // LB013 needs a specimen to be picked, while LB011 comes with S1 already set, as
        // remarksDialog below shows.
        for (const char *exam : {"LB013", "LB011"}) {
            AssessmentWard w;
            w.catalogues();
            frmAssessmentClinical &f = w.open();
            f.setCell(1, "Dept", QStringLiteral("LB"));
            ModalScript modals;
            // The dialog is closed instead of confirmed.
            modals.expect("frmClinicalAssessmentRemarks", [](QDialog &d) { d.close(); });
            type(f, 1, 2, QLatin1String(exam));
            modals.verifyDone();
            const bool needed = QLatin1String(exam) == QLatin1String("LB013");
            QCOMPARE(f.cell(1, "Item"), needed ? QString() : QLatin1String(exam));
            QCOMPARE(f.cell(1, "SpecimenID"), needed ? QString() : QStringLiteral("S1"));
        }
    }

    void remarksDialog()
    {
        AssessmentWard w;
        w.catalogues();
        struct Case {
            const char *dept, *exam;
            QString caption, code;
            bool popUp, frame;
        };
        // caption and code are what Load puts in the specimen label and gAssessSpecimenId; popUp
        // is whether the specimen picker shows, frame whether the specimen frame shows at all,
        // which it does not for X-ray.
        for (const Case &c : {Case{"LB", "LB011", "SERUM", "S1", false, true}, Case{"LB", "LB012", "None", "0", false, true},
                              Case{"LB", "LB013", "", "", true, true}, Case{"XR", "XR01", "", "", false, false}}) {
            frmClinicalAssessmentRemarks d;
            d.DeptID = QLatin1String(c.dept);
            d.ExamID = QLatin1String(c.exam);
            d.Load();
            d.show();
            QCOMPARE(d.lblSpecimen[1]->text(), c.caption);
            QCOMPARE(gAssessSpecimenId, c.code);
            QCOMPARE(d.Picture1->isVisible(), c.popUp);
            QCOMPARE(d.fraSpecimen->isVisible(), c.frame);
            MessageScript ms;
            if (c.popUp) {
                // The picker has four rows; row 2 is WHOLE BLOOD, S2.
                QCOMPARE(d.mshflexSpecimen->Rows(), 4);
                ms.ok(QStringLiteral("Please select specimen."));
                // OK without a specimen is refused and the dialog stays open.
                d.cmdOption->click();
                QVERIFY(d.isVisible());
                d.mshflexSpecimen->setRow(2);
                d.PickSpecimen();
                QCOMPARE(d.lblSpecimen[1]->text(), QStringLiteral("WHOLE BLOOD"));
                QCOMPARE(gAssessSpecimenId, QStringLiteral("S2"));
                QVERIFY(!d.Picture1->isVisible());
            }
            // The outer blanks go and the line break becomes one space, giving "fasting mother's
            // milk".
            d.txtRemarks->setPlainText(QStringLiteral("  fasting\nmother's milk  "));
            d.cmdOption->click();
            ms.verifyDone();
            QVERIFY(!d.isVisible());
            QCOMPARE(gAssessRemarks, QStringLiteral("fasting mother's milk"));
        }
        // CR and LF each become a space, so CRLF gives two.
        QCOMPARE(CleanAssessmentRemarks(QStringLiteral("a\r\nb")), QStringLiteral("a  b"));
        frmClinicalAssessmentRemarks blank;
        blank.DeptID = QStringLiteral("XR");
        blank.Load();
        // Remarks of blanks alone are stored as an empty string.
        blank.txtRemarks->setPlainText(QStringLiteral("   "));
        blank.cmdOption->click();
        QCOMPARE(gAssessRemarks, QString());
    }
};

NURSERY_TEST(AssessmentLookUpTest)
#include "AssessmentLookUpTest.moc"
