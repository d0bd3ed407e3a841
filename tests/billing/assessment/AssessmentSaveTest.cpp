/*
 * Exercises saving the clinical assessment form: the entered lines are written under one number
 * taken from a counter, a charge slip is prepared and sent to the report engine, and the form is
 * cleared. SaveWard seeds the catalogues, turns slip printing on, sets the counter to 57 and
 * records the report file opened, its values and the captions shown; its helpers count rows, read
 * the counter and list the saved numbers. save() answers the verification question, scripts any
 * later boxes and validates as N001 before clicking Save. The tests cover the confirmation text,
 * oxygen rows, the all-or-nothing write, the prices a slip prints, two stations taking numbers and
 * the checks made before asking.
 */
#include "billing/assessment/AssessmentFixture.h"
#include "billing/assessment/AssessmentSave.h"
#include "foundation/Globals.h"
#include "foundation/reports/ReportCommand.h"
#include "foundation/settings/Parameters.h"
#include "support/ModalScript.h"
#include "foundation/SharedConnection.h"
#include "support/TestRegistry.h"
#include "support/ValidateAs.h"

#include "platform/db/Counter.h"
#include "platform/db/values/Quantity.h"

#include <QFileInfo>
#include <QPushButton>

using assessmenttest::AssessmentWard;
using assessmenttest::Line;
using assessmenttest::put;
using testsupport::MessageScript;

namespace {

// Each Line is Dept, Item, Description, Quantity, UnitPrice and Amount as put() writes them; the
// oxygen line's 150 at 100 gives 150, a price per hundred units.
const Line kLab{"LB", "LB011", "EXAM LB011", "1", "200", "200"};
const Line kXray{"XR", "XR01", "CHEST AP", "1", "300", "300"};
const Line kOxygen{"OX", "OX001", "OXYGEN PSI", " 150", "100", "150"};

// The assessment ward with the lines' catalogues; the report engine records instead of showing.
class SaveWard : public AssessmentWard {
public:
    SaveWard()
    {
        catalogues();
        hospital("IsPrintChargeSlip", 1);
        // Next number 57: the first save is NU57 and leaves 58.
        counter(57);
        reportOutput().open = [this](const QString &path, const QVariantList &v) {
            // Only the file name is kept, so checks do not depend on the report folder.
            opened << QFileInfo(path).fileName();
            values = v;
        };
        // A modal show is tagged "/modal" so the checks see how the slip was shown.
        reportOutput().show = [this](bool, const QString &caption, bool modal) { shown << caption + (modal ? "/modal" : ""); };
    }
    ~SaveWard() { resetReportOutput(); }
    // Sets AssessmentNum on every row of the counter table, as owner.
    void counter(int next) { testsupport::TestDatabase::executeAsOwner(conn(), QStringLiteral("UPDATE STATION.tbNURChargeSlip SET AssessmentNum = ?"), {next}); }
    qint64 count(const QString &from, const QVariantList &params = {})
    {
        return conn().Query(QStringLiteral("SELECT COUNT(*) AS N FROM ") + from, params)["N"].value().toLongLong();
    }
    // Reads the number the next save will take.
    qint64 next() { return conn().Query(QStringLiteral("SELECT AssessmentNum AS N FROM STATION.tbNURChargeSlip"))["N"].value().toLongLong(); }
    QStringList numbers()
    {
        QStringList out;
        // Ordered by department so lines saved together come back in a fixed order.
        const db::Recordset rs = conn().Query(QStringLiteral("SELECT RefNum FROM BILLING.tbCashAssessment WHERE AssessType = 'NU' ORDER BY RevenueID"));
        for (const QVariantList &r : rs.rows())
            out << r[0].toString();
        return out;
    }
    QStringList opened, shown;
    QVariantList values;
};

const QString kVerify = QStringLiteral("Please verify that the item(s) entered are true and correct.");

// Save as N001, the lines' question answered Yes, then `after` boxes.
void save(frmAssessmentClinical &f, const QStringList &after = {})
{
    MessageScript ms;
    ms.yes(kVerify);
    billingtest::expectBoxes(ms, after);
    testsupport::validateAs(QStringLiteral("N001"), QStringLiteral("nicu"));
    // Command1[0] is Save; the question, the validation and the boxes all come during this click.
    f.Command1[0]->click();
    ms.verifyDone();
}

} // namespace

class AssessmentSaveTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { ui::unloadAll(); }

    // Two lines under one number, the slip with its remarks, the form fresh again.
    void savesUnderOneNumber()
    {
        SaveWard w;
        frmAssessmentClinical &f = w.open();
        put(f, 1, kLab);
        f.setCell(1, "Remarks", QStringLiteral("fasting"));
        put(f, 2, kXray);
        {
            // answered No: asked with the baby and each line named, nothing saved
            MessageScript ms;
            // The question totals 200 + 300 = 500.00 over 2 lines; its detail lines are checked
            // through ms.last().
            ms.no(QStringLiteral("Charges of DELA CRUZ, BABY BOY (%1): 2 lines, total 500.00").arg(f.txtId->text().trimmed()));
            f.Command1[0]->click();
            ms.verifyDone();
            QCOMPARE(ms.last().lines, QStringList({"LB LB011: 1 x 200.00 = 200.00", "XR XR01: 1 x 300.00 = 300.00"}));
            QCOMPARE(w.count(QStringLiteral("BILLING.tbCashAssessment")), 0);
        }
        save(f);
        // Both lines share NU57, and the counter moves on by one, not one per line.
        QCOMPARE(w.numbers(), QStringList({"NU57", "NU57"}));
        QCOMPARE(w.next(), 58);
        QCOMPARE(w.opened, QStringList{"Assessment_Slip_BlankForm.rpt"});
        QCOMPARE(w.shown, QStringList{"Print Assessment Slip/modal"});
        // 0 is the number, 1 the patient, 13 the validating user with the code, 15 the copy label,
        // 16 the remarks.
        QCOMPARE(w.values.size(), 17);
        QCOMPARE(w.values[0].toString(), QStringLiteral("NU57"));
        QCOMPARE(w.values[1].toString(), QStringLiteral("DELA CRUZ, BABY BOY"));
        QCOMPARE(w.values[13].toString(), QStringLiteral("(N001) ") + gValidatedUserName);
        QCOMPARE(w.values[15].toString(), QStringLiteral("ORIGINAL COPY"));
        QCOMPARE(w.values[16].toString(), QStringLiteral("FOR LB: fasting")); // a line without remarks adds none
        // One print row per saved line.
        QCOMPARE(w.count(QStringLiteral("STATION.tbNURAssessPrint WHERE RefNum = 'NU57'")), 2);
        // The grid is back to one empty row.
        QCOMPARE(f.mshflexEntry->Rows(), 2);
        QCOMPARE(f.cell(1, "Dept"), QString());

        // the mask, and no slip with the print setting off
        w.parameter("CSlipFormat", "00000");
        w.hospital("IsPrintChargeSlip", 0);
        frmAssessmentClinical &again = w.open();
        put(again, 1, kXray);
        w.opened.clear();
        save(again);
        QVERIFY(w.numbers().contains(QStringLiteral("NU00058")));
        QVERIFY(w.opened.isEmpty());
        QCOMPARE(w.count(QStringLiteral("STATION.tbNURAssessPrint WHERE RefNum = 'NU00058'")), 0);
    }

    // A PSI oxygen line adds its oxygen row; one marked "0" none.
    void oxygenRows()
    {
        // PSIFlag 1 adds one oxygen monitoring row and 0 none; the charge line is saved either
        // way.
        for (const char *flag : {"1", "0"}) {
            SaveWard w;
            frmAssessmentClinical &f = w.open();
            put(f, 1, kOxygen);
            f.setCell(1, "PSIFlag", QLatin1String(flag));
            f.setCell(1, "InitialReading", QStringLiteral("500"));
            f.setCell(1, "LastReading", QStringLiteral("350"));
            f.setCell(1, "TankNum", QStringLiteral("300"));
            save(f);
            QCOMPARE(w.count(QStringLiteral("STATION.tbOxygenMonitoring WHERE RefNum = 'NU57'")), *flag == '1' ? 1 : 0);
            QCOMPARE(w.count(QStringLiteral("BILLING.tbCashAssessment")), 1);
        }
    }

    // Nothing written, the counter as it was and the lines kept: a line failing half-way, a
    // counter table without its row, a refused validation, a doctor not given.
    void writesAllOrNothing()
    {
        struct Case {
            const char *name;
            std::function<void(SaveWard &, frmAssessmentClinical &)> arrange;
            std::function<void(frmAssessmentClinical &)> act;
        };
        auto failingSave = [](frmAssessmentClinical &f) { save(f, {"Please notify your IT department."}); };
        const std::vector<Case> cases = {
            // both lines written, then the print rows fail
            {"print rows fail",
             [](SaveWard &w, frmAssessmentClinical &) {
                 // Renaming the print table makes the print rows fail after both lines were
                 // written; act renames it back through SharedConnection before the next case.
                 testsupport::TestDatabase::executeAsOwner(w.conn(), QStringLiteral("ALTER TABLE STATION.tbNURAssessPrint RENAME TO tbNURAssessPrintGone"));
             },
             [](frmAssessmentClinical &f) {
                 save(f, {"Please notify your IT department."});
                 testsupport::TestDatabase::executeAsOwner(SharedConnection(), QStringLiteral("ALTER TABLE STATION.tbNURAssessPrintGone RENAME TO tbNURAssessPrint"));
             }},
            {"no counter row", [](SaveWard &w, frmAssessmentClinical &) { testsupport::TestDatabase::executeAsOwner(w.conn(), QStringLiteral("DELETE FROM STATION.tbNURChargeSlip")); },
             failingSave},
            {"validation refused", {},
             [](frmAssessmentClinical &f) {
                 MessageScript ms;
                 // The validation gets no user and the invalid-user box is answered No.
                 ms.yes(kVerify).no(QStringLiteral("You have entered invalid user informtion."));
                 testsupport::validateAs(QString());
                 f.Command1[0]->click();
                 ms.verifyDone();
             }},
            {"no requesting doctor",
             [](SaveWard &w, frmAssessmentClinical &) {
                 // Requires a requesting doctor; parameters are reloaded so the form sees it, and
                 // Esc on the doctor dialog stops the save.
                 w.parameter("ClinAssessRequireDx", "1");
                 gParameters().LoadParameters(w.conn());
             },
             [](frmAssessmentClinical &f) {
                 testsupport::ModalScript modals;
                 modals.esc("frmRequestingDoctor");
                 f.Command1[0]->click();
                 modals.verifyDone();
             }},
        };
        for (const Case &c : cases) {
            SaveWard w;
            frmAssessmentClinical &f = w.open();
            put(f, 1, kLab);
            put(f, 2, kXray);
            if (c.arrange)
                c.arrange(w, f);
            // Without its counter row there is no number to compare, so before is 0 and the
            // counter check is skipped; every other case must leave it at 57.
            const qint64 before = c.arrange && QLatin1String(c.name) == QLatin1String("no counter row") ? 0 : 57;
            c.act(f);
            QVERIFY2(w.count(QStringLiteral("BILLING.tbCashAssessment")) == 0, c.name);
            QVERIFY2(w.count(QStringLiteral("STATION.tbNURAssessPrint")) == 0, c.name);
            if (before)
                QVERIFY2(w.next() == before, c.name);
            // The lines stay in the grid for another try.
            QVERIFY2(f.cell(1, "Item") == QLatin1String("LB011") && f.cell(2, "Item") == QLatin1String("XR01"), c.name);
            // The print table was not cleared either.
            QVERIFY2(!gPrintTableCleared, c.name);
        }
    }

    // An earlier window's requesting doctor is never sent; another slip's print rows stay; a
    // slip without remarks prints none (no "FOR LB: ").
    void sendsOnlyItsOwn()
    {
        SaveWard w;
        // A print row of another slip, NU12, that the save must leave alone.
        server::insertRow(w.conn(), "STATION.tbNURAssessPrint", {{"RefNum", "NU12"}, {"LineNum", 1}, {"ItemID", "X"}});
        // Leftovers of an earlier window; the saved line must still carry no requesting doctor.
        gRequestingDoctorCode = QStringLiteral("D009");
        gRequestingDoctorName = QStringLiteral("EARLIER, DOCTOR");
        frmAssessmentClinical &f = w.open();
        put(f, 1, kLab);
        save(f);
        // value(16) gives an empty variant past the end, so this holds whether field 16 is missing
        // or empty.
        QCOMPARE(w.values.value(16).toString(), QString());
        QCOMPARE(w.count(QStringLiteral("BILLING.tbCashAssessment WHERE COALESCE(RequestDocCode, '') = ''")), 1);
        QCOMPARE(w.count(QStringLiteral("STATION.tbNURAssessPrint WHERE RefNum = 'NU12'")), 1);
    }

    // The slip prints the unit price the nurse saw, not the amount over the quantity: a PSI
    // line (203 PSI at 2.50 per hundred is 5.08, not 0.02 a PSI) and a stat line (2 x 12.25 at
    // 30 % is 31.85), which says stat and prints its surcharge so that its figures add up.
    // A line saved before prices were kept still prints its amount over its quantity, unmarked.
    void slipPrintsThePriceTheNurseSaw()
    {
        SaveWard w;
        // Stat surcharge on, at 30 %.
        w.hospital("isstat", 1);
        w.hospital("CashStatRate", 30);
        frmAssessmentClinical &f = w.open();
        {
            MessageScript ms;
            put(f, 1, {"OX", "OX001", "OXYGEN PSI", "", "2.50", ""});
            ms.yes(QStringLiteral("Is this a PSI Oxygen?"));
            ms.no(QStringLiteral("Is it Stat/Holiday?"));
            // The next PSI reading is 203, which becomes the line's quantity in place of the 1
            // typed.
            assessmenttest::readPSI(203);
            assessmenttest::type(f, 1, 4, QStringLiteral("1"));
            put(f, 2, {"NU", "NU01", "NURSING CARE", "1", "12.25", "12.25"});
            ms.yes(QStringLiteral("Is it Stat/Holiday?"));
            // 2 x 12.25 = 24.50, plus 30 % = 7.35, gives 31.85.
            assessmenttest::type(f, 2, 4, QStringLiteral("2"));
            ms.verifyDone();
        }
        // 203 x 2.50 / 100 = 5.075, shown as 5.08.
        QCOMPARE(f.cell(1, "Amount"), QStringLiteral("5.08"));
        QCOMPARE(f.cell(2, "Amount"), QStringLiteral("31.85"));
        save(f);
        // NU12 stands for a line saved before prices were kept: no price, 3 for 100.
        server::insertRow(w.conn(), "BILLING.tbCashAssessment", {{"RefNum", "NU12"}, {"IDNum", "126001"}, {"AssessType", "NU"}, {"ItemID", "NU01"},
                                                                 {"RevenueID", "NU"}, {"Quantity", 3}, {"Amount", 100}});
        // Fills the print table for NU12 alone; its price is 100 / 3 = 33.33.
        PrepareAssessmentSlip(QStringLiteral("NU12"));
        QStringList printed;
        // RefNum descending puts NU57's rows before NU12's.
        const db::Recordset rs = w.conn().Query(QStringLiteral("SELECT RefNum, Description, Quantity, Price, Amount FROM STATION.tbNURAssessPrint "
                                                               "ORDER BY RefNum DESC, LineNum"));
        for (const QVariantList &r : rs.rows())
            printed << QStringList{r[0].toString(), r[1].toString(), db::Quantity::fromVariant(r[2]).toString(),
                                   db::Money::fromVariant(r[3]).toString(), db::Money::fromVariant(r[4]).toString()}
                           .join(u' ');
        QCOMPARE(printed, QStringList({"NU57 NURSING CARE (STAT +7.35) 2 12.25 31.85", "NU57 OXYGEN PSI 203 2.50 5.08",
                                       "NU12 NURSING CARE 3 33.33 100.00"}));
    }

    // Two stations never share a number: while another station holds its save open this one
    // fails cleanly and writes nothing, then takes the number after the other's.
    void twoStations()
    {
        SaveWard w;
        w.hospital("IsPrintChargeSlip", 0);
        frmAssessmentClinical &f = w.open();
        put(f, 1, kLab);
        save(f);
        // A second connection stands for another station.
        std::unique_ptr<db::Connection> other = w.openAnother();
        // One-second timeouts make this station's wait for the held counter fail quickly instead
        // of hanging.
        other->setCommandTimeout(1);
        w.conn().setCommandTimeout(1);
        {
            // Until commit, the other station's transaction holds the counter.
            db::Transaction held(*other);
            QCOMPARE(db::take(*other, db::counters::AssessmentNum), 59); // the other station's NU58
            put(f, 1, kXray);
            save(f, {QString()}); // told, in the words of the server's refusal
            // Only the first save's row exists and the XR01 line stays in the grid.
            QCOMPARE(w.count(QStringLiteral("BILLING.tbCashAssessment")), 1);
            QCOMPARE(f.cell(1, "Item"), QStringLiteral("XR01"));
            held.commit();
        }
        // After the commit this save takes the number after the other station's, NU59.
        save(f);
        QCOMPARE(w.numbers(), QStringList({"NU57", "NU59"}));
    }

    // A slip that cannot be shown: the assessment stays saved and the form is fresh.
    void slipFailingAfterTheSave()
    {
        SaveWard w;
        // The report engine throws on open, after the save has gone through.
        reportOutput().open = [](const QString &, const QVariantList &) { throw std::runtime_error("the report file is damaged"); };
        frmAssessmentClinical &f = w.open();
        put(f, 1, kLab);
        // The exception's text is shown in a box.
        save(f, {"the report file is damaged"});
        QCOMPARE(w.count(QStringLiteral("BILLING.tbCashAssessment")), 1);
        QCOMPARE(f.cell(1, "Item"), QString());
    }

    void checksBeforeAsking()
    {
        SaveWard w;
        frmAssessmentClinical &f = w.open();
        MessageScript ms;
        // An empty grid is refused before the question.
        ms.ok(QStringLiteral("Can't save a blank assessment! Please enter charges first."));
        f.Command1[0]->click();
        put(f, 1, {"LB", "LB011", "EXAM LB011", "", "200", ""});
        // A line without quantity is refused by its description, still before kVerify is asked.
        ms.ok(QStringLiteral("Please enter quantity to request for EXAM LB011."));
        f.Command1[0]->click();
        ms.verifyDone();
        QCOMPARE(w.count(QStringLiteral("BILLING.tbCashAssessment")), 0);
    }

    // Ignore leaves one empty row; Delete removes the current row and numbers the rest.
    void ignoreAndDelete()
    {
        SaveWard w;
        frmAssessmentClinical &f = w.open();
        put(f, 1, kLab);
        put(f, 2, kXray);
        put(f, 3, {"NU", "NU01", "NURSING CARE", "1", "100", "100"});
        // Row 2 is the X-ray line; Command1[4] deletes the current row after a question naming it.
        f.mshflexEntry->setRow(2);
        MessageScript ms;
        ms.yes(QStringLiteral("Are you sure to delete CHEST AP?"));
        f.Command1[4]->click();
        // Four rows become three, and NU01 moves up and is renumbered 2.
        QCOMPARE(f.mshflexEntry->Rows(), 3);
        QCOMPARE(f.cell(2, "Item"), QStringLiteral("NU01"));
        QCOMPARE(f.cell(2, "Number"), QStringLiteral("2"));
        // Command1[1] drops every line, leaving one empty row.
        f.Command1[1]->click();
        QCOMPARE(f.mshflexEntry->Rows(), 2);
        QCOMPARE(f.cell(1, "Item"), QString());
        // Deleting a row with no entry is refused.
        ms.ok(QStringLiteral("Row cannot be deleted because there are no entries yet."));
        f.mshflexEntry->setRow(1);
        f.Command1[4]->click();
        put(f, 1, kLab);
        ms.yes(QStringLiteral("Are you sure to delete EXAM LB011?"));
        f.Command1[4]->click();
        ms.verifyDone();
        // Deleting the only line empties it but keeps the row, numbered 1.
        QCOMPARE(f.cell(1, "Item"), QString());
        QCOMPARE(f.cell(1, "Number"), QStringLiteral("1"));
    }
};

NURSERY_TEST(AssessmentSaveTest)
#include "AssessmentSaveTest.moc"
