/*
 * Tests the seven department exam pickers and the lines of the Others list that open them.
 * PickerCase seeds two uncommon, restricted exams for each picker department, gives PT and CT
 * department lines, and replaces the patient-type procedure so a rate-F patient can be simulated,
 * restoring it when destroyed. LineCase seeds eleven department lines and applies cash-basis,
 * client, bypass and missing-row conditions taken from a bit set. Tests emit list clicks, script
 * the expected remarks dialogs, pickers, request windows and message boxes, and read the outcome
 * from the orders grid and the lists' ticks.
 */
#include "ChartActionsFixture.h"
#include "chart/DepartmentLines.h"
#include "chart/orders/ExamPickerLists.h"
#include "chart/orders/OrdersGrid.h"
#include "chart/orders/SendRequestsTab.h"
#include "foundation/exams/frmRemarks.h"
#include "platform/db/DbError.h"
#include "platform/db/Procedures.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/TickList.h"
#include "requests/pickers/frmExamPicker.h"
#include "server/Rows.h"
#include "support/CheckFixtures.h"
#include "support/MessageScript.h"
#include "support/ModalScript.h"
#include "support/TestRegistry.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

using server::insertRow;
using testsupport::MessageScript;
using testsupport::ModalScript;

// Lets ExamPicker serve as a QTest data column and a QFETCH target.
Q_DECLARE_METATYPE(ExamPicker)

namespace {

// Restriction notice text, trailing blank included, as the box must show it.
const QString kRestricted = QStringLiteral("Item/Exam is restricted for Cash Basis Patients! ");
// Departments of the seven pickers; PickerCase creates two exams for each.
const char *const kDepartments[] = {"CT", "HS", "PT", "PA", "NU", "NE", "AU"};

// A chart whose patient has every picker department's flag `flag`, with two exams per
// department ("<D>01" and "<D>02", not common, RateA 100, rateF 80, restricted) and the
// department lines of PT and CT.
class PickerCase {
public:
    // `flag` goes to every department flag, `client` to the client global, and `rateF` decides
    // what the replaced patient-type procedure answers.
    explicit PickerCase(const QVariant &flag = 1, const QString &client = QStringLiteral("DEMO"), bool rateF = false)
        : db(QStringLiteral("|1"))
    {
        db::Connection &c = db.conn();
        fixtures::addStationSettings(c);
        fixtures::addAdmission(c);
        // Sets every picker department's flag of the admission to the same value.
        fixtures::setDepartmentFlags(c, flag);
        for (const char *d : kDepartments) {
            for (const char *n : {"01", "02"}) {
                const QString code = QLatin1String(d) + QLatin1String(n);
                // Codes such as CT01 and CT02 with description 'EXAM CT01', not common and not
                // unrestricted, RateA 100 and rateF 80; pick shows CT and NU charging 80 for a
                // rate-F patient while NE still charges 100.
                insertRow(c, "BUILD_FILE.tbCoOtherRevenue",
                          {{"OtherRevenueID", code}, {"OtherSectionID", d}, {"OtherRevenue", QStringLiteral("EXAM ") + code},
                           {"Status", "A"}, {"Common", "N"}, {"Unrestricted", 0}, {"RateA", 100}, {"rateF", 80}});
            }
        }
        // Only PT and CT get department lines in the Others list; close relies on the PT line.
        insertRow(c, "BUILD_FILE.tbCoOtherExamDepartment", {{"RevenueID", "PT"}, {"ItemName", "PHYSICAL THERAPY"}});
        insertRow(c, "BUILD_FILE.tbCoOtherExamDepartment", {{"RevenueID", "CT"}, {"ItemName", "CT SCAN"}});
        // The real procedure is kept so the destructor can restore it, since the registry is
        // reached through static calls shared by every case.
        m_patientType = *db::Procedures::find(QStringLiteral("STATION.sp_Nurse_Get_PatientType"));
        db::Procedures::add(QStringLiteral("STATION.sp_Nurse_Get_PatientType"), m_patientType.parameterCount,
                            [rateF](db::Connection &c, const QVariantList &) {
                                // Answers isSpecial 1 when rateF is set, else 0, whatever the
                                // parameters.
                                return c.Query(QStringLiteral("SELECT ? AS isSpecial"), {rateF ? 1 : 0});
                            });
        chart = &testsupport::openChart();
        gClientName = client;
        // Rate class and doctor are globals read by the pick; D07 shows up only in the rows of PT
        // and AU.
        gExamRateClass = QStringLiteral("A");
        gOrderRequestingDoctor = QStringLiteral("D07");
    }
    ~PickerCase()
    {
        // Restores the patient-type procedure even when a check failed and returned early, because
        // the destructor still runs.
        db::Procedures::add(QStringLiteral("STATION.sp_Nurse_Get_PatientType"), m_patientType.parameterCount, m_patientType.body);
    }
    SendRequestsTab &tab() { return *chart->sendRequests; }
    ui::FlexGrid &orders() { return *chart->mshflexOrders; }
    ui::TickList &others() { return *tab().lstListOthers; }
    // Case-insensitive prefix match, first match wins; a missing name gives -1 without failing the
    // test.
    static int item(ui::TickList &list, const QString &name)
    {
        for (int i = 0; i < list.ListCount(); ++i)
            if (list.itemText(i).startsWith(name, Qt::CaseInsensitive))
                return i;
        return -1;
    }
    // The nurse's click: the tick toggles, then the list's click runs.
    static void click(ui::TickList &list, const QString &name)
    {
        emit list.itemClicked(list.item(item(list, name)));
    }
    // The code of every grid row from row 1 on, blank rows included, so an emptied grid reads as
    // one empty string.
    QStringList rows()
    {
        QStringList out;
        for (int r = 1; r < orders().Rows(); ++r)
            out << OrderRowAt(orders(), r).code;
        return out;
    }

    testsupport::PatientComponentDatabase db;
    frmFinal *chart = nullptr;

private:
    // The saved patient-type procedure, put back by the destructor.
    db::ProcedureInfo m_patientType;
};

// Confirms the remarks dialog as a STAT order.
void stat(QDialog &d)
{
    // optType[1] makes the order STAT, so the STAT cell reads Y; a plain confirm leaves N.
    auto &r = static_cast<frmRemarks &>(d);
    r.optType[1]->setChecked(true);
    r.txtRemarks->setPlainText(QStringLiteral("after feeding"));
    r.Command1->click();
}

frmExamPicker &picker(ExamPicker p)
{
    // Shorthand for the picker window of member p, as frmExamPicker::instance returns it.
    return frmExamPicker::instance(p);
}

// Bit flags combined in departmentLine_data and tested one by one in LineCase's constructor.
enum Condition {
    CashBasis = 1, // every department flag False, the other department's procedure too
    ZOR = 2,       // client "ZOR"
    Bypass = 4,    // gIsAllowByPassClinicalDepartmentCashBasis
    NoRow = 8,     // no tbPatient2 row; the other department's procedure answers no row
};

// A chart with one line per department of the table and one other ("ENDOSCOPY", "EN").
class LineCase {
public:
    LineCase(int conditions, const QString &rights = QStringLiteral("|1")) : db(rights)
    {
        db::Connection &c = db.conn();
        fixtures::addStationSettings(c);
        fixtures::AdmissionRow a;
        // NoRow clears okeyNICU before the admission is added.
        if (conditions & NoRow)
            a.okeyNICU = QVariant();
        fixtures::addAdmission(c, a);
        // 0 under CashBasis, else 1; it sets every department flag, and its inverse is the EN
        // line's CashBasis value.
        const int okey = conditions & CashBasis ? 0 : 1;
        fixtures::setDepartmentFlags(c, okey);
        // The seven picker departments, MI, MR and WC, which open request windows, and EN, which
        // stands for any other code.
        const std::pair<const char *, const char *> lines[] = {
            {"PT", "PHYSICAL THERAPY"}, {"CT", "CT SCAN"},   {"PA", "PULMONARY"}, {"AU", "AUDIOMETRY"},    {"NU", "NUCLEAR MEDICINE"},
            {"HS", "HEART STATION"},    {"NE", "NEUROLOGY"}, {"MI", "MRI"},       {"MR", "MRI (RESEARCH)"}, {"WC", "CENTRE FOR WOMEN"},
            {"EN", "ENDOSCOPY"}};
        for (const auto &[code, name] : lines)
            insertRow(c, "BUILD_FILE.tbCoOtherExamDepartment", {{"RevenueID", code}, {"ItemName", name}});
        // The other department's cash-basis row for the admission: 1 under CashBasis, else 0.
        insertRow(c, "STATION.tbNurseOtherDeptCashBasis", {{"IDNum", "126001"}, {"RevenueID", "EN"}, {"CashBasis", okey ? 0 : 1}});
        chart = &testsupport::openChart();
        // The procedure finds the department no more once the list is filled.
        if (conditions & NoRow)
            c.Execute(QStringLiteral("DELETE FROM BUILD_FILE.tbCoOtherExamDepartment WHERE RevenueID = 'EN'"));
        gClientName = conditions & ZOR ? QStringLiteral("ZOR") : QStringLiteral("DEMO");
        gIsAllowByPassClinicalDepartmentCashBasis = conditions & Bypass;
        gNoRequestingAfterFinalNotice = false;
        // Preset to XX so each window's record of gOrderDept shows whether the click set it to the
        // line's department.
        gOrderDept = QStringLiteral("XX");
    }
    ui::TickList &others() { return *chart->sendRequests->lstListOthers; }
    // Finds a line by the end of its text, so 'PT' matches the line ending in PT; -1 if none does.
    int line(const QString &code)
    {
        for (int i = 0; i < others().ListCount(); ++i)
            if (others().itemText(i).endsWith(code))
                return i;
        return -1;
    }
    // The nurse ticks (or un-ticks) the department's line.
    void click(const QString &code) { emit others().itemClicked(others().item(line(code))); }

    testsupport::PatientComponentDatabase db;
    frmFinal *chart = nullptr;
};

} // namespace

class ExamPickerTest : public QObject {
    Q_OBJECT

private slots:
    // Unloads every window after each test and data row, pickers included, so each case starts
    // from fresh ones.
    void cleanup() { ui::unloadAll(); }

    // Each member: its window, its list filled by the set-up, and one pick under the
    // member's rules.
    void pick_data()
    {
        QTest::addColumn<ExamPicker>("picker");
        QTest::addColumn<QString>("client");
        QTest::addColumn<QVariant>("flag");
        QTest::addColumn<bool>("rateF");
        // Apart from "R", the expected amount cell; empty where no price is written.
        QTest::addColumn<QString>("amount"); // "R" restricted: no row
        QTest::addColumn<QString>("statCell");
        QTest::addColumn<QString>("doctor");
        // Department flag values: False, Null and True.
        const QVariant no(0), null, yes(1);
        QTest::newRow("CT") << ExamPicker::CT << "DEMO" << no << false << " 100" << "Y" << "";
        QTest::newRow("HS") << ExamPicker::HS << "DEMO" << no << false << " 100" << "Y" << "";
        QTest::newRow("PT writes the doctor") << ExamPicker::PT << "DEMO" << no << false << " 100" << "Y" << "D07";
        QTest::newRow("PA") << ExamPicker::PA << "DEMO" << no << false << " 100" << "Y" << "";
        QTest::newRow("NU") << ExamPicker::NU << "DEMO" << no << false << " 100" << "Y" << "";
        QTest::newRow("NE") << ExamPicker::NE << "DEMO" << no << false << " 100" << "Y" << "";
        // AU writes no amount and no STAT cell even when answered with stat, yet it writes the
        // requesting doctor.
        QTest::newRow("AU: no price, no STAT, the doctor") << ExamPicker::AU << "DEMO" << no << false << "" << "" << "D07";
        QTest::newRow("CT rate F") << ExamPicker::CT << "DEMO" << yes << true << " 80" << "Y" << "";
        QTest::newRow("NU rate F") << ExamPicker::NU << "DEMO" << yes << true << " 80" << "Y" << "";
        // NE charges the procedure's 100 for a rate-F patient, not rateF's 80.
        QTest::newRow("NE rate F: still the procedure") << ExamPicker::NE << "DEMO" << yes << true << " 100" << "Y" << "";
        QTest::newRow("AU rate F: no price") << ExamPicker::AU << "DEMO" << yes << true << "" << "" << "D07";
        // For client ZOR a False or Null flag restricts CT, HS, PT and PA; NU is not restricted,
        // and with a True flag HS gives its normal row.
        QTest::newRow("CT ZOR flag False: restricted") << ExamPicker::CT << "ZOR" << no << false << "R" << "" << "";
        QTest::newRow("HS ZOR flag Null: restricted") << ExamPicker::HS << "ZOR" << null << false << "R" << "" << "";
        QTest::newRow("PT ZOR flag False: restricted") << ExamPicker::PT << "ZOR" << no << false << "R" << "" << "";
        QTest::newRow("PA ZOR flag False: restricted") << ExamPicker::PA << "ZOR" << no << false << "R" << "" << "";
        QTest::newRow("HS ZOR flag True: not read") << ExamPicker::HS << "ZOR" << yes << false << " 100" << "Y" << "";
        QTest::newRow("NU ZOR flag False: no restriction") << ExamPicker::NU << "ZOR" << no << false << " 100" << "Y" << "";
        QTest::newRow("CT DEMO flag False: no restriction") << ExamPicker::CT << "DEMO" << no << false << " 100" << "Y" << "";
    }
    void pick()
    {
        QFETCH(ExamPicker, picker);
        QFETCH(QString, client);
        QFETCH(QVariant, flag);
        QFETCH(bool, rateF);
        QFETCH(QString, amount);
        QFETCH(QString, statCell);
        QFETCH(QString, doctor);
        // Built before the picker is fetched, so the picker's list is filled from this case's
        // exams.
        PickerCase k(flag, client, rateF);
        // The member's facts: caption, list, field and close-button names, department code and
        // window name.
        const ExamPickerFacts &f = examPickerFacts(picker);
        frmExamPicker &w = ::picker(picker);
        // The chart's set-up loads the picker but leaves it hidden.
        QVERIFY(w.isHidden());
        QCOMPARE(w.windowTitle(), QLatin1String(f.caption));
        QCOMPARE(w.list->objectName(), QLatin1String(f.list));
        QCOMPARE(w.departmentField->objectName(), QLatin1String(f.field));
        QCOMPARE(w.cmdClose->objectName(), QLatin1String(f.close));
        QCOMPARE(w.cmdClose->text(), QStringLiteral("&Close"));
        // Both exams are listed although Common is N.
        QCOMPARE(w.list->ListCount(), 2); // uncommon exams are listed
        const QString code = QLatin1String(f.department) + QStringLiteral("01");
        // The list shows 'Exam ct01' for EXAM CT01: only the first letter stays upper-case.
        const QString name = QStringLiteral("Exam ") + code.toLower();
        MessageScript boxes;
        ModalScript forms;
        // A restricted pick expects only the notice; any other pick expects the remarks dialog
        // answered as STAT.
        if (amount == u"R")
            boxes.ok(kRestricted);
        else
            forms.expect("frmRemarks", stat);
        k.click(*w.list, name);
        forms.verifyDone();
        boxes.verifyDone();
        const int at = k.item(*w.list, name);
        if (amount == u"R") {
            QVERIFY(!w.list->isTicked(at));
            // No row was written: the first grid row's department stays blank.
            QCOMPARE(OrderRowAt(k.orders(), 1).department, QString());
            return;
        }
        QVERIFY(w.list->isTicked(at));
        const ExamOrderRow o = OrderRowAt(k.orders(), 1);
        QCOMPARE(o.department, QLatin1String(f.department));
        QCOMPARE(o.code, code);
        QCOMPARE(o.description, name);
        QCOMPARE(o.quantity, QStringLiteral("1"));
        QCOMPARE(o.amount, amount);
        // The section stays blank for these departments.
        QCOMPARE(o.section, QString());
        QCOMPARE(o.stat, statCell);
        QCOMPARE(o.remarks, QStringLiteral("after feeding"));
        QCOMPARE(o.list, QLatin1String(f.list));
        // item and index record which entry of the picker's list the row came from.
        QCOMPARE(o.item, w.list->itemText(at));
        QCOMPARE(o.index, QString::number(at));
        // Portable is never ticked by stat, so the cell stays blank.
        QCOMPARE(o.portable, QString());
        QCOMPARE(o.requestingDoctor, doctor);
    }

    // A tick and its row on the CT picker: un-tick, duplicates, Esc, a second tick, the
    // grid's delete.
    void tickAndRow()
    {
        PickerCase k;
        ui::TickList &l = *picker(ExamPicker::CT).list;
        {
            ModalScript forms;
            forms.expect("frmRemarks", stat);
            k.click(l, QStringLiteral("Exam ct01"));
            forms.verifyDone();
        }
        // The only row: un-ticked, every cell blank; the next pick fills row 1 afresh.
        k.click(l, QStringLiteral("Exam ct01"));
        QCOMPARE(k.rows(), QStringList{QString()});
        {
            ModalScript forms;
            // A plain confirm: blank remarks and STAT N.
            forms.expect("frmRemarks", [](QDialog &d) { static_cast<frmRemarks &>(d).Command1->click(); });
            k.click(l, QStringLiteral("Exam ct02"));
            forms.verifyDone();
        }
        QCOMPARE(k.rows(), QStringList{"CT02"});
        QCOMPARE(OrderRowAt(k.orders(), 1).remarks, QString());
        QCOMPARE(OrderRowAt(k.orders(), 1).stat, QStringLiteral("N"));

        // Two rows of one text: the un-tick takes the first only.
        ExamOrderRow copy = OrderRowAt(k.orders(), 1);
        copy.remarks = QStringLiteral("second");
        k.tab().addOrder(copy);
        k.click(l, QStringLiteral("Exam ct02"));
        // Only one row left, and below it shows the copy survived: the first matching row was
        // removed.
        QCOMPARE(k.rows(), QStringList{"CT02"});
        QCOMPARE(OrderRowAt(k.orders(), 1).remarks, QStringLiteral("second"));

        // Ticked again with its text on the grid (the current item moved onto it): nothing.
        const int at = k.item(l, QStringLiteral("Exam ct02"));
        // The tick and current row are set by hand, then Click is emitted for that index, as a
        // re-click onto an already ordered item.
        l.setTicked(at, true);
        l.setCurrentRow(at);
        {
            ModalScript forms; // no dialog expected
            emit l.Click(at);
        }
        // No new row and the tick kept: a ticked item with a row already on the grid is left
        // alone.
        QCOMPARE(k.rows(), QStringList{"CT02"});
        QVERIFY(l.isTicked(at));

        // Esc in the remarks dialog: no row, no tick.
        {
            ModalScript forms;
            forms.esc("frmRemarks");
            k.click(l, QStringLiteral("Exam ct01"));
            forms.verifyDone();
        }
        QVERIFY(!l.isTicked(k.item(l, QStringLiteral("Exam ct01"))));
        QCOMPARE(k.rows(), QStringList{"CT02"});
        QVERIFY(!gRemarksCancelled);

        // The grid's delete un-ticks the picker's item in place.
        const QString text = l.itemText(at);
        // Selects grid row 1 before removeCurrentOrder, which deletes the current row.
        k.orders().setRow(1);
        k.tab().removeCurrentOrder();
        QVERIFY(!l.isTicked(at));
        // The item's text and the list's size are unchanged: only its tick is cleared.
        QCOMPARE(l.itemText(at), text);
        QCOMPARE(l.ListCount(), 2);
    }

    // A price that cannot be read: the notice, no row, the tick gone.
    void failingPrice()
    {
        PickerCase k;
        const QString source = QStringLiteral("STATION.Nurse_GetExamAmount");
        const db::ProcedureInfo saved = *db::Procedures::find(source);
        // The replacement keeps the real parameter count but throws DbError on every call.
        db::Procedures::add(source, saved.parameterCount, [](db::Connection &, const QVariantList &) -> db::Recordset {
            throw db::DbError(db::DbError::General, QStringLiteral("The price is unreachable."));
        });
        // NE is used because its price comes from this procedure, as the rate-F case of pick
        // shows.
        ui::TickList &l = *picker(ExamPicker::NE).list;
        MessageScript boxes;
        boxes.ok(QStringLiteral("The price is unreachable."));
        ModalScript forms;
        forms.expect("frmRemarks", stat);
        k.click(l, QStringLiteral("Exam ne01"));
        // Restored before the checks so a failing check cannot leave the throwing body registered.
        db::Procedures::add(source, saved.parameterCount, saved.body);
        boxes.verifyDone();
        QVERIFY(!l.isTicked(k.item(l, QStringLiteral("Exam ne01"))));
        // The grid keeps only its blank row.
        QCOMPARE(k.rows(), QStringList{QString()});
    }

    // Close: every line of the department's text loses its tick, the picker hides and keeps
    // its ticks and rows; the close box does the same.
    void close()
    {
        PickerCase k;
        // A second line of the same text.
        k.others().addItem(k.others().itemText(k.item(k.others(), QStringLiteral("PHYSICAL"))));
        frmExamPicker &w = picker(ExamPicker::PT);
        const QString line = k.others().itemText(k.item(k.others(), QStringLiteral("PHYSICAL")));
        // The department field holds the line text the picker was opened for; Close clears the
        // ticks of lines with that text.
        w.departmentField->setText(line);
        // Every line is ticked beforehand, CT's included, to show which ticks Close clears.
        for (int i = 0; i < k.others().ListCount(); ++i)
            k.others().setTicked(i, true);
        {
            ModalScript forms;
            forms.expect("frmRemarks", stat);
            // A pick before closing, to show Close keeps the picker's ticks and the grid's rows.
            k.click(*w.list, QStringLiteral("Exam pt01"));
        }
        w.show();
        // Close hides the window without unloading it.
        w.cmdClose->click();
        QVERIFY(w.isHidden());
        QVERIFY(frmExamPicker::isLoaded(ExamPicker::PT));
        QCOMPARE(k.others().ListCount(), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(k.others().isTicked(i), !k.others().itemText(i).startsWith(u'P')); // CT's line keeps its tick
        QVERIFY(w.list->isTicked(k.item(*w.list, QStringLiteral("Exam pt01"))));
        QCOMPARE(k.rows(), QStringList{"PT01"});
        // Without a tick: no change. The close box acts as Close.
        w.show();
        w.close();
        QVERIFY(w.isHidden());
        QVERIFY(frmExamPicker::isLoaded(ExamPicker::PT));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(k.others().isTicked(i), !k.others().itemText(i).startsWith(u'P'));
    }

    // The save unloads CT, PT, PA, NU and AU; the chart's unload all but neurology.
    void unloads()
    {
        // All seven members; the set-up is expected to have loaded each one.
        const ExamPicker all[] = {ExamPicker::CT, ExamPicker::HS, ExamPicker::PT, ExamPicker::PA,
                                  ExamPicker::NU, ExamPicker::NE, ExamPicker::AU};
        {
            PickerCase k;
            for (ExamPicker p : all)
                QVERIFY(frmExamPicker::isLoaded(p)); // the set-up created them
            // Unloads CT, PT, PA, NU and AU, leaving HS and NE loaded.
            unloadExamPickers();
            QStringList loaded;
            for (ExamPicker p : all)
                if (frmExamPicker::isLoaded(p))
                    loaded << QLatin1String(examPickerFacts(p).window);
            // HS and NE by their window names.
            QCOMPARE(loaded, (QStringList{"frmHeart", "frmNeuRoExams"}));
            unloadExamPickers(); // nothing loaded: nothing happens
            // Form_Initialize loads all seven again, their lists filled.
            k.chart->Form_Initialize();
            for (ExamPicker p : all)
                QVERIFY(frmExamPicker::isLoaded(p));
            QCOMPARE(picker(ExamPicker::CT).list->ListCount(), 2);
            // Deleting the chart unloads every picker but NE.
            delete k.chart;
            loaded.clear();
            for (ExamPicker p : all)
                if (frmExamPicker::isLoaded(p))
                    loaded << QLatin1String(examPickerFacts(p).window);
            QCOMPARE(loaded, QStringList{"frmNeuRoExams"});
        }
    }

    // A ticked department line: the windows opened (name, caption, gOrderDept while open),
    // the cash-basis warning and the bypass question, and the line's tick afterwards.
    void departmentLine_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("conditions");
        // Each entry is 'objectName|caption|gOrderDept while open' for a window the click must
        // open, in order.
        QTest::addColumn<QStringList>("windows");
        QTest::addColumn<bool>("warning");
        QTest::addColumn<bool>("question");
        QTest::addColumn<bool>("ticked");
        using L = QStringList;
        QTest::newRow("PT") << "PT" << 0 << L{"frmPTFile|PTExaminations|PT"} << false << false << false;
        QTest::newRow("CT") << "CT" << 0 << L{"frmCTfile|CT Scan Examinations|CT"} << false << false << false;
        QTest::newRow("PA") << "PA" << 0 << L{"frmRTfile|Pulmonary Examinations|PA"} << false << false << false;
        QTest::newRow("AU") << "AU" << 0 << L{"frmAudio|Audiometry Examinations|AU"} << false << false << false;
        QTest::newRow("NU") << "NU" << 0 << L{"frmNuclear|Nuclear Medicine Examinations|NU"} << false << false << false;
        QTest::newRow("HS") << "HS" << 0 << L{"frmHeart|Heart Station Examinations|HS"} << false << false << false;
        // NE shows no warning and no question even under cash basis, ZOR and bypass together.
        QTest::newRow("NE on cash basis: no warning")
            << "NE" << int(CashBasis | ZOR | Bypass) << L{"frmNeuRoExams|Neurology Examinations|NE"} << false << false << false;
        QTest::newRow("PT cash basis ZOR: picker, question")
            << "PT" << int(CashBasis | ZOR | Bypass) << L{"frmPTFile|PTExaminations|PT"} << true << true << false;
        // Without ZOR, PT under cash basis opens no picker; the bypass question is asked and
        // answered No.
        QTest::newRow("PT cash basis: no picker, question") << "PT" << int(CashBasis | Bypass) << L{} << true << true << false;
        // Without the bypass setting only the warning shows and no question is asked.
        QTest::newRow("PT cash basis, no bypass setting") << "PT" << int(CashBasis) << L{} << true << false << false;
        QTest::newRow("AU cash basis ZOR: no picker") << "AU" << int(CashBasis | ZOR | Bypass) << L{} << true << true << false;
        // MI and MR open the MRI request window with their own code in gOrderDept.
        QTest::newRow("MI") << "MI" << 0 << L{"frmRequest|MRI Request Entry|MI"} << false << false << false;
        QTest::newRow("MR") << "MR" << 0 << L{"frmRequest|MRI Request Entry|MR"} << false << false << false;
        QTest::newRow("MR cash basis: no question") << "MR" << int(CashBasis | Bypass) << L{} << true << false << false;
        // Without a flag row nothing opens, no box shows and the line keeps its tick.
        QTest::newRow("MI without a flag row") << "MI" << int(NoRow) << L{} << false << false << true;
        QTest::newRow("WC") << "WC" << 0 << L{"frmRequest|Centre for Women Request Entry|WC"} << false << false << false;
        // For client ZOR, WC opens the request window captioned OB-Ultrasound.
        QTest::newRow("WC ZOR") << "WC" << int(ZOR) << L{"frmRequest|OB-Ultrasound|WC"} << false << false << false;
        QTest::newRow("WC cash basis ZOR") << "WC" << int(CashBasis | ZOR | Bypass) << L{"frmRequest|OB-Ultrasound|WC"} << true << true
                                           << false;
        QTest::newRow("WC without a flag row") << "WC" << int(NoRow) << L{} << false << false << true;
        // The other code's caption is its ItemName followed by 100 blanks.
        QTest::newRow("other code: the display name with its blanks")
            << "EN" << 0 << L{"frmRequest|ENDOSCOPY" + QString(100, u' ') + "|EN"} << false << false << false;
        QTest::newRow("other code cash basis ZOR")
            << "EN" << int(CashBasis | ZOR | Bypass) << L{"frmRequest|ENDOSCOPY" + QString(100, u' ') + "|EN"} << true << true << false;
        QTest::newRow("other code without a row") << "EN" << int(NoRow) << L{} << false << false << true;
    }
    void departmentLine()
    {
        QFETCH(QString, code);
        QFETCH(int, conditions);
        QFETCH(QStringList, windows);
        QFETCH(bool, warning);
        QFETCH(bool, question);
        QFETCH(bool, ticked);
        // Built with the row's conditions and the default rights.
        LineCase k(conditions);
        const QString line = k.others().itemText(k.line(code));
        QStringList opened;
        ModalScript forms;
        // One queued handler per expected window; pickers are told apart from request windows by
        // the name prefix.
        for (const QString &w : windows) {
            const bool isPicker = !w.startsWith(QLatin1String("frmRequest"));
            forms.expect(isPicker ? "frmExamPicker" : "frmRequest", [&opened, isPicker, line](QDialog &d) {
                // Records name, caption and gOrderDept while the window is open; the preset XX
                // would show if gOrderDept were not set.
                opened << d.objectName() + u'|' + d.windowTitle() + u'|' + gOrderDept;
                if (isPicker) {
                    auto &p = static_cast<frmExamPicker &>(d);
                    // The picker received the clicked line's text in its department field before
                    // it opened.
                    QCOMPARE(p.departmentField->text(), line);
                    p.cmdClose->click();
                } else {
                    // Request windows are rejected so the click can return.
                    d.reject();
                }
            });
        }
        // The warning is queued before the question, and the question is answered No.
        MessageScript boxes;
        if (warning)
            boxes.ok(QStringLiteral("The patient's account has been placed under cash basis"));
        if (question)
            boxes.no(QStringLiteral("Do You want to Proceed?"));
        k.click(code);
        forms.verifyDone();
        boxes.verifyDone();
        QCOMPARE(opened, windows);
        // The line's tick after the click; only the no-flag-row cases keep it.
        QCOMPARE(k.others().isTicked(k.line(code)), ticked);
        // The click leaves the line's text unchanged.
        QCOMPARE(k.others().itemText(k.line(code)), line);
    }

    // The gate's refusals as the line shows them: no right (the tick goes), a closed account
    // (the tick stays), and an un-tick ending the click.
    void refusals()
    {
        {
            // Rights that lead to the access-right notice for Request Exams.
            LineCase k(0, QStringLiteral("|2"));
            MessageScript boxes;
            boxes.ok(QStringLiteral("Sorry, you don't have access right to Request Exams."));
            k.click(QStringLiteral("CT"));
            boxes.verifyDone();
            QVERIFY(!k.others().isTicked(k.line(QStringLiteral("CT"))));
            // The refusal still leaves the CT picker's department field holding the line's text.
            QCOMPARE(picker(ExamPicker::CT).departmentField->text(), k.others().itemText(k.line(QStringLiteral("CT"))));
        }
        {
            LineCase k(0);
            // A billing date on the patient marks the account closed; that refusal keeps the
            // line's tick.
            k.db.conn().Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET BillingDate = ?"), {QDateTime(QDate(2026, 12, 11), QTime(9, 0))});
            MessageScript boxes;
            boxes.ok(QStringLiteral("The patient's account has already been closed."));
            k.click(QStringLiteral("CT"));
            boxes.verifyDone();
            QVERIFY(k.others().isTicked(k.line(QStringLiteral("CT"))));
            // Clicked again: the tick goes by the click; no window opens.
            boxes.ok(QStringLiteral("The patient's account has already been closed."));
            k.click(QStringLiteral("CT"));
            boxes.verifyDone();
            // The second click's toggle removed the tick, and the refusal did not restore it.
            QVERIFY(!k.others().isTicked(k.line(QStringLiteral("CT"))));
        }
    }
};

// Registers the test class with the suite's runner.
NURSERY_TEST(ExamPickerTest)

#include "ExamPickerTest.moc"
