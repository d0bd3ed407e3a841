/*
 * Simulates nurse clicks on the chart's Send Requests exam lists and checks what each pick does to
 * the orders grid. It covers refusals for pending, processed-today, duplicate and profile-covered
 * exams, the remarks dialog that confirms a pick, the price read and its failures, the cash-basis
 * restriction for client ZOR, and the department pickers' route through the chart hook. Each test
 * builds a PickCase, which seeds station settings, one admission, the department flags and the
 * test's own master rows before opening the chart, so the lists are filled from those rows.
 * MessageScript and ModalScript queue the expected message boxes and modal dialogs with their
 * answers, and verifyDone checks that each queued one was shown.
 */
#include "ChartActionsFixture.h"
#include "chart/orders/OrdersGrid.h"
#include "chart/orders/SendRequestsTab.h"
#include "foundation/ChartHooks.h"
#include "foundation/exams/ExamListItem.h"
#include "foundation/exams/ExamPickRules.h"
#include "foundation/exams/frmRemarks.h"
#include "platform/db/DbError.h"
#include "platform/db/Procedures.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/TickList.h"
#include "server/Rows.h"
#include "support/CheckFixtures.h"
#include "support/MessageScript.h"
#include "support/ModalScript.h"
#include "support/TestRegistry.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QTextEdit>

using server::insertRow;
using testsupport::MessageScript;
using testsupport::ModalScript;

namespace {

// Text of the notice shown when the clicked exam already has a row in the orders grid;
// laboratoryChain and zorChain both expect it, so a change to the wording must be made in one
// place.
const QString kAlready = QStringLiteral("Examination is already in the Orders List.");

// Inserts an active, common laboratory exam in section CHE, priced 150 at RateA; `unrestricted` is
// written as given, so passing an invalid QVariant stores a null, which zorChain uses to show that
// a null counts as restricted.
void labExam(db::Connection &c, const char *code, const char *name, const QVariant &unrestricted = 1)
{
    insertRow(c, "BUILD_FILE.tbCoLabExam", {{"LabExamID", code}, {"Description", name}, {"LabSectionID", "CHE"}, {"Status", "A"},
                                            {"Common", "Y"}, {"Unrestricted", unrestricted}, {"RateA", 150}});
}

// An admission of client `client` whose laboratory, X-ray and ultrasound flags are `flag`.
class PickCase {
public:
    // The rows callback runs after the admission exists and before openChart, so the lists the
    // chart fills on opening already hold the exams it inserts; rows added after openChart do not
    // appear in the lists. The one UPDATE sets all three Okey flags of every tbPatient2 row to
    // `flag`.
    PickCase(const std::function<void(db::Connection &)> &rows, const QVariant &flag = 1, const QString &client = QStringLiteral("DEMO"))
        : db(QStringLiteral("|1"))
    {
        fixtures::addStationSettings(db.conn());
        fixtures::addAdmission(db.conn());
        db.conn().Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient2 SET OkeyLab = ?, OkeyXray = ?, OkeyUltra = ?"), {flag, flag, flag});
        rows(db.conn());
        chart = &testsupport::openChart();
        // Set after openChart and reset on every case so each test starts with the same client and
        // with requesting after a final notice allowed.
        gClientName = client;
        gNoRequestingAfterFinalNotice = false;
    }
    // The chart's Send Requests tab, which owns the exam lists.
    SendRequestsTab &tab() { return *chart->sendRequests; }
    // The orders grid; its data rows start at 1, and an empty grid still has one blank row 1.
    ui::FlexGrid &orders() { return *chart->mshflexOrders; }
    db::Connection &conn() { return db.conn(); }
    // The item of `list` whose name starts with `name`.
    int item(ui::TickList &list, const QString &name)
    {
        // Matching is by case-insensitive prefix and the first match wins, so 'Cbc' finds 'CBC...'
        // whatever follows; a name that is not found fails the test at once and returns -1.
        for (int i = 0; i < list.ListCount(); ++i)
            if (list.itemText(i).startsWith(name, Qt::CaseInsensitive))
                return i;
        QTest::qFail(qPrintable(name + QStringLiteral(" is not in the list")), __FILE__, __LINE__);
        return -1;
    }
    // The nurse's click: the tick toggles, then the list's click runs. The list is open as
    // the header found the patient before any cash basis.
    void click(ui::TickList &list, const QString &name)
    {
        // Forced on, so the emitted click is handled whatever enabled state the chart left the
        // list in.
        list.setEnabled(true);
        // Emitting itemClicked simulates the click; the handler decides whether the tick stays,
        // and the tests read the result back through ticked.
        emit list.itemClicked(list.item(item(list, name)));
    }
    bool ticked(ui::TickList &list, const QString &name) { return list.isTicked(item(list, name)); }
    // Builds 'department code' for each grid row from row 1 on, skipping rows with a blank
    // department, so the blank row of an empty grid yields an empty list; for example a laboratory
    // row for LB02 gives 'LB LB02'.
    QStringList codes()
    {
        QStringList rows;
        for (int r = 1; r < orders().Rows(); ++r) {
            const ExamOrderRow o = OrderRowAt(orders(), r);
            if (!o.department.isEmpty())
                rows << o.department + u' ' + o.code;
        }
        return rows;
    }

    testsupport::PatientComponentDatabase db;
    // Set in the constructor; tab and orders dereference it.
    frmFinal *chart = nullptr;
};

// ModalScript handler that accepts the remarks dialog with its defaults by clicking Command1, the
// button these tests use to confirm a pick.
void confirm(QDialog &d)
{
    static_cast<frmRemarks &>(d).Command1->click();
}

} // namespace

class ExamPickTest : public QObject {
    Q_OBJECT

private slots:
    // Runs after each test function and each data row, unloading every window so the next PickCase
    // opens a fresh chart.
    void cleanup() { ui::unloadAll(); }

    // The laboratory's chain, one refusal or pick after another on one chart.
    void laboratoryChain()
    {
        // Five laboratory exams, with LB10 a profile whose only member is LB05, and two requests
        // for the admission: LB01 still pending, and LB02 with status X and poster P001, stamped
        // with the server's current time.
        PickCase k([](db::Connection &c) {
            labExam(c, "LB01", "CBC");
            labExam(c, "LB02", "BLOOD TYPING");
            labExam(c, "LB03", "ELECTROLYTES");
            labExam(c, "LB05", "BILIRUBIN TOTAL");
            labExam(c, "LB10", "JAUNDICE PROFILE");
            insertRow(c, "BUILD_FILE.tbCoLabProfile", {{"ProfileID", "LB10"}, {"ExamID", "LB05"}, {"SortOrder", 1}});
            fixtures::RequestRow pending;
            pending.revenue = QStringLiteral("LB");
            pending.item = QStringLiteral("LB01");
            pending.requestDate = QDateTime(QDate(2026, 12, 9), QTime(7, 0));
            fixtures::addRequest(c, pending);
            // Copied from pending so both requests share revenue and request date; only number,
            // item, status and poster differ.
            fixtures::RequestRow posted = pending;
            posted.requestNum = QStringLiteral("R0002");
            posted.item = QStringLiteral("LB02");
            posted.status = QStringLiteral("X");
            posted.by = QStringLiteral("P001");
            // The server's own clock is used so the posting falls on the server's current day
            // whatever clock the test machine keeps.
            posted.at = c.Query(QStringLiteral("SELECT GETDATE() AS Now"))["Now"].toDateTime();
            fixtures::addRequest(c, posted);
        });
        ui::TickList &lab = *k.tab().lstListLaboratory;
        {
            // Pending request: an OK-only notice titled Confirmation, and the item does not stay
            // ticked.
            MessageScript script;
            script.ok(QStringLiteral("The same exam had been requested at..."));
            k.click(lab, QStringLiteral("Cbc"));
            script.verifyDone();
            QCOMPARE(script.last().title, QStringLiteral("Confirmation"));
            QVERIFY(!k.ticked(lab, QStringLiteral("Cbc")));
        }
        {
            MessageScript script;
            // Processed today, answered No: the click is undone, no remarks dialog opens and no
            // row is written.
            script.no(QStringLiteral("PROCCESSED TODAY"));
            k.click(lab, QStringLiteral("Blood typing"));
            script.verifyDone();
            QVERIFY(!k.ticked(lab, QStringLiteral("Blood typing")));
            QCOMPARE(k.codes(), QStringList());
        }
        {
            // Yes repeats it: the remarks dialog follows and the row is added.
            MessageScript script;
            script.yes(QStringLiteral("PROCCESSED TODAY"));
            // The remarks dialog opens only after the Yes; confirm accepts it with its defaults.
            ModalScript forms;
            forms.expect("frmRemarks", confirm);
            k.click(lab, QStringLiteral("Blood typing"));
            forms.verifyDone();
            QCOMPARE(k.codes(), QStringList{"LB LB02"});
            // Amount comes from the price read and is written with a leading blank when not
            // negative; the section is the exam's LabSectionID.
            QCOMPARE(OrderRowAt(k.orders(), 1).amount, QStringLiteral(" 150"));
            QCOMPARE(OrderRowAt(k.orders(), 1).section, QStringLiteral("CHE"));
        }
        {
            // Any writer's row counts: here the request entry window's.
            ExamOrderRow typed;
            typed.department = QStringLiteral("LB");
            typed.code = QStringLiteral("LB03");
            // Adds the row through the chart hook instead of a list click, so the Electrolytes
            // item is never ticked; the duplicate check still finds the row by department and
            // code.
            chartHooks().addExamOrder(typed);
            MessageScript script;
            script.ok(kAlready);
            k.click(lab, QStringLiteral("Electrolytes"));
            script.verifyDone();
            QVERIFY(!k.ticked(lab, QStringLiteral("Electrolytes")));
            QCOMPARE(k.codes(), (QStringList{"LB LB02", "LB LB03"}));
        }
        {
            // A member, then its profile: the member's row leaves, its item un-ticked.
            ModalScript forms;
            // Two dialogs are queued: the first confirms the member pick, the second the profile
            // pick.
            forms.expect("frmRemarks", confirm).expect("frmRemarks", confirm);
            MessageScript script;
            // When the profile is picked while its member is already ordered, this notice names
            // both; the member's row is then removed before the profile's row is appended after
            // LB03.
            script.ok(QStringLiteral("The Exam BILIRUBIN TOTAL in the ORDER LIST is included in this Profile(JAUNDICE PROFILE)"));
            k.click(lab, QStringLiteral("Bilirubin"));
            QVERIFY(k.ticked(lab, QStringLiteral("Bilirubin")));
            k.click(lab, QStringLiteral("Jaundice"));
            script.verifyDone();
            forms.verifyDone();
            QCOMPARE(k.codes(), (QStringList{"LB LB02", "LB LB03", "LB LB10"}));
            QVERIFY(!k.ticked(lab, QStringLiteral("Bilirubin")));
            QVERIFY(k.ticked(lab, QStringLiteral("Jaundice")));
        }
        {
            // The member of the ordered profile is refused.
            MessageScript script;
            script.ok(QStringLiteral("is included in this Profile(JAUNDICE PROFILE)"));
            k.click(lab, QStringLiteral("Bilirubin"));
            script.verifyDone();
            QVERIFY(!k.ticked(lab, QStringLiteral("Bilirubin")));
            // Still the three rows LB02, LB03 and LB10: the refused member adds nothing.
            QCOMPARE(k.codes().size(), 3);
        }
        {
            // Un-ticking the profile takes its row and its members: the member may be picked.
            k.click(lab, QStringLiteral("Jaundice"));
            QCOMPARE(k.codes(), (QStringList{"LB LB02", "LB LB03"}));
            ModalScript forms;
            // Esc is queued for the remarks dialog of the member pick.
            forms.esc("frmRemarks");
            k.click(lab, QStringLiteral("Bilirubin"));
            forms.verifyDone();
            // Esc: no row, so no tick either, and the flag is down again.
            QVERIFY(!k.ticked(lab, QStringLiteral("Bilirubin")));
            QVERIFY(!gRemarksCancelled);
            QCOMPARE(k.codes(), (QStringList{"LB LB02", "LB LB03"}));
        }
        {
            // A final discharge order since: the un-tick is refused and the row stays.
            insertRow(k.conn(), "STATION.tbNurseDischargeNotice", {{"IDNum", "126001"}, {"RecordStatus", "F"}});
            gNoRequestingAfterFinalNotice = true;
            MessageScript script;
            script.ok(QStringLiteral("Final discharge order was already sent for"));
            // Blood typing is ticked, so this click is an un-tick; it is refused with the notice
            // and LB02's row stays.
            k.click(lab, QStringLiteral("Blood typing"));
            script.verifyDone();
            QCOMPARE(k.codes(), (QStringList{"LB LB02", "LB LB03"}));
        }
    }

    // Every column of an X-ray and an ultrasound row, written into the blank first row.
    void radiologyRow_data()
    {
        // Each row names the list by its objectName and the department code its grid rows carry.
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("dept");
        QTest::newRow("xray") << "lstListXray" << "XR";
        QTest::newRow("ultrasound") << "lstListUltra" << "US";
    }
    void radiologyRow()
    {
        QFETCH(QString, list);
        QFETCH(QString, dept);
        // The same code, description and price 87.5 in both masters, so one expected row serves
        // both data rows.
        PickCase k([](db::Connection &c) {
            insertRow(c, "BUILD_FILE.tbCoXrayExam", {{"XrayExamID", "0001"}, {"Description", "CHEST AP"}, {"Status", "A"}, {"Common", "Y"}, {"RateA", 87.5}});
            insertRow(c, "BUILD_FILE.tbCoUltraExam", {{"UltraExamID", "0001"}, {"Description", "CHEST AP"}, {"Status", "A"}, {"Common", "Y"}, {"RateA", 87.5}});
        });
        // examList looks the list up by name; if it returns null the X-ray list is used instead.
        ui::TickList &l = k.tab().examList(list) ? *k.tab().examList(list) : *k.tab().lstListXray;
        // Global read when the row is written; it ends up in the last column.
        gOrderRequestingDoctor = QStringLiteral("D07");
        bool specimenOff = false;
        ModalScript forms;
        forms.expect("frmRemarks", [&specimenOff](QDialog &d) {
            auto &r = static_cast<frmRemarks &>(d);
            // Read while the dialog is open: for radiology both specimen controls are expected to
            // be disabled.
            specimenOff = !r.cmdSpecimen->isEnabled() && !r.lblSpecimen[1]->isEnabled();
            // optType[1] makes the order STAT, giving Y in the STAT cell; the portable box is
            // ticked as well.
            r.optType[1]->setChecked(true);
            r.txtRemarks->setPlainText(QStringLiteral("after feeding"));
            r.txtReason->setPlainText(QStringLiteral("r/o pneumonia"));
            r.chkPortable->setChecked(true);
            r.Command1->click();
        });
        k.click(l, QStringLiteral("Chest ap"));
        forms.verifyDone();
        QVERIFY(specimenOff);
        const int index = k.item(l, QStringLiteral("Chest ap"));
        // Columns 1 to 18: department, code, the description with only its first letter
        // upper-case, quantity 1, amount ' 87.5', a blank section, STAT Y, remarks, list name,
        // item text, item index, four zeros and a 1 with Portable ticked, reason, and the
        // requesting doctor.
        const QStringList expected = {dept, "0001", "Chest ap", "1", " 87.5", "", "Y", "after feeding", list, l.itemText(index),
                                      QString::number(index), "0", "0", "0", "0", "1", "r/o pneumonia", "D07"};
        QStringList got;
        // Reads the 18 cells of grid row 1, the blank row the pick wrote into.
        for (int c = 1; c <= 18; ++c)
            got << k.orders().TextMatrix(1, c);
        QCOMPARE(got, expected);
        QVERIFY(k.ticked(l, QStringLiteral("Chest ap")));
        QVERIFY(gOrderDept.isEmpty()); // the confirmation empties what the pick set
    }

    // The price read: the amount as text, or an empty AMOUNT when there is none.
    void price_data()
    {
        QTest::addColumn<QVariant>("amount"); // the procedure's Amount; invalid: no row
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << QVariant(150) << " 150";
        // '87.50' is cast to NUMERIC(12,2) and comes back written ' 87.5': trailing zeros drop,
        // and a non-negative amount gets a leading blank where a negative one has its minus sign.
        QTest::newRow("trailing zero") << QVariant(QStringLiteral("87.50")) << " 87.5";
        QTest::newRow("negative") << QVariant(-20) << "-20";
        QTest::newRow("no row") << QVariant() << "";
        // A null string QVariant makes the cast return NULL, which gives an empty amount cell like
        // no row at all.
        QTest::newRow("null") << QVariant(QMetaType::fromType<QString>()) << "";
    }
    void price()
    {
        QFETCH(QVariant, amount);
        QFETCH(QString, text);
        PickCase k([](db::Connection &c) {
            insertRow(c, "BUILD_FILE.tbCoXrayExam", {{"XrayExamID", "0001"}, {"Description", "CHEST AP"}, {"Status", "A"}, {"Common", "Y"}});
        });
        const QString name = QStringLiteral("STATION.Nurse_GetExamAmount");
        // The real procedure is saved here and put back right after the click, before any check
        // that could fail and leave the replacement registered for later tests.
        const db::ProcedureInfo saved = *db::Procedures::find(name);
        // The replacement takes three parameters and ignores them, answering with the data row's
        // amount.
        db::Procedures::add(name, 3, [amount](db::Connection &c, const QVariantList &) {
            if (!amount.isValid())
                return c.Query(QStringLiteral("SELECT 1 AS Amount WHERE 1 = 0"));
            return c.Query(QStringLiteral("SELECT CAST(? AS NUMERIC(12,2)) AS Amount"), {amount});
        });
        ModalScript forms;
        forms.expect("frmRemarks", confirm);
        // The pick itself: a row is written with whatever amount text the replacement produced.
        k.click(*k.tab().lstListXray, QStringLiteral("Chest ap"));
        db::Procedures::add(name, saved.parameterCount, saved.body);
        forms.verifyDone();
        QCOMPARE(k.codes(), QStringList{"XR 0001"});
        QCOMPARE(OrderRowAt(k.orders(), 1).amount, text);
    }

    // A price read that fails: the error notice once, no row, the item un-ticked.
    void failingPrice()
    {
        // One laboratory exam, so the click goes through the laboratory list's pick path.
        PickCase k([](db::Connection &c) { labExam(c, "LB01", "CBC"); });
        const QString name = QStringLiteral("STATION.Nurse_GetExamAmount");
        const db::ProcedureInfo saved = *db::Procedures::find(name);
        // Throwing DbError from the procedure body simulates the database failing during the price
        // read.
        db::Procedures::add(name, 3, [](db::Connection &, const QVariantList &) -> db::Recordset {
            throw db::DbError(db::DbError::General, QStringLiteral("The price list is unreachable."));
        });
        ModalScript forms;
        // The remarks dialog is queued and confirmed in case it opens; this test checks only the
        // message boxes, the grid and the tick.
        forms.expect("frmRemarks", confirm);
        MessageScript script;
        script.ok(QStringLiteral("The price list is unreachable."));
        k.click(*k.tab().lstListLaboratory, QStringLiteral("Cbc"));
        // Restored before the checks so a failing check cannot leave the throwing body in place.
        db::Procedures::add(name, saved.parameterCount, saved.body);
        script.verifyDone();
        // Exactly one box: the failure is reported once.
        QCOMPARE(script.boxes().size(), 1);
        QCOMPARE(k.codes(), QStringList());
        QVERIFY(!k.ticked(*k.tab().lstListLaboratory, QStringLiteral("Cbc")));
    }

    // Client "ZOR", patient under cash basis: the warning on every click, the restriction
    // between the pending and the processed-today checks, and a picked item left unticked.
    void zorChain_data()
    {
        // Rows pair a list with the patient's department flag; for client ZOR both False and Null
        // are treated as cash basis.
        QTest::addColumn<QString>("list");
        QTest::addColumn<QVariant>("flag");
        QTest::newRow("laboratory, flag False") << "lstListLaboratory" << QVariant(0);
        QTest::newRow("ultrasound, flag Null") << "lstListUltra" << QVariant();
    }
    void zorChain()
    {
        QFETCH(QString, list);
        QFETCH(QVariant, flag);
        PickCase k(
            [](db::Connection &c) {
                // Unrestricted is 1, 0, null and 1 for LB01 to LB04; only LB01 passes the
                // restriction once LB04 is deleted below.
                labExam(c, "LB01", "CBC", 1);
                labExam(c, "LB02", "BLOOD TYPING", 0);
                labExam(c, "LB03", "ELECTROLYTES", QVariant());
                labExam(c, "LB04", "FERRITIN", 1);
                // The ultrasound master gets the same codes and names, so one set of clicks serves
                // both data rows.
                for (const auto &[code, name, open] : {std::tuple{"LB01", "CBC", 1}, {"LB02", "BLOOD TYPING", 0}})
                    insertRow(c, "BUILD_FILE.tbCoUltraExam", {{"UltraExamID", code}, {"Description", name}, {"Status", "A"}, {"Common", "Y"}, {"Unrestricted", open}});
                // No Unrestricted value is given here, so the ultrasound LB03 keeps whatever the
                // column holds when left out.
                insertRow(c, "BUILD_FILE.tbCoUltraExam", {{"UltraExamID", "LB03"}, {"Description", "ELECTROLYTES"}, {"Status", "A"}, {"Common", "Y"}});
                insertRow(c, "BUILD_FILE.tbCoUltraExam", {{"UltraExamID", "LB04"}, {"Description", "FERRITIN"}, {"Status", "A"}, {"Common", "Y"}, {"Unrestricted", 1}});
            },
            flag, QStringLiteral("ZOR"));
        ui::TickList &l = *k.tab().examList(list);
        // Table and key clause of the master behind the list under test.
        const QString master = list == QLatin1String("lstListUltra") ? QStringLiteral("BUILD_FILE.tbCoUltraExam WHERE UltraExamID")
                                                                      : QStringLiteral("BUILD_FILE.tbCoLabExam WHERE LabExamID");
        // The master lost the exam after the list was filled.
        k.conn().Execute(QStringLiteral("DELETE FROM %1 = 'LB04'").arg(master));
        const QString warning = QStringLiteral("placed under cash basis");
        const QString restricted = QStringLiteral("Item/Exam is restricted for Cash Basis Patients! ");
        // Each refused exam shows the cash-basis warning, then the restriction notice titled
        // Restricted, and does not stay ticked.
        for (const char *name : {"Blood typing", "Electrolytes", "Ferritin"}) {
            MessageScript script;
            script.ok(warning).ok(restricted);
            k.click(l, QLatin1String(name));
            script.verifyDone();
            QCOMPARE(script.last().title, QStringLiteral("Restricted"));
            QVERIFY(!k.ticked(l, QLatin1String(name)));
        }
        {
            // CBC passes: the warning, then the remarks dialog and one row, while its item still
            // ends unticked.
            MessageScript script;
            script.ok(warning);
            ModalScript forms;
            forms.expect("frmRemarks", confirm);
            k.click(l, QStringLiteral("Cbc"));
            forms.verifyDone();
            QCOMPARE(k.codes().size(), 1);
            QVERIFY(!k.ticked(l, QStringLiteral("Cbc")));
        }
        {
            // Because the item was left unticked, a second click ticks it again and runs the pick
            // path, so after the warning the duplicate check refuses it.
            MessageScript script;
            script.ok(warning).ok(kAlready);
            k.click(l, QStringLiteral("Cbc"));
            script.verifyDone();
            QCOMPARE(k.codes().size(), 1);
            QVERIFY(!k.ticked(l, QStringLiteral("Cbc")));
        }
    }

    // The department pickers reach the same routine through the chart's hook.
    void pickerThroughTheHook()
    {
        // A CT exam in the other-revenue master, priced 2500 at RateA.
        PickCase k([](db::Connection &c) {
            insertRow(c, "BUILD_FILE.tbCoOtherRevenue", {{"OtherRevenueID", "CT01"}, {"OtherSectionID", "CT"}, {"OtherRevenue", "CRANIAL CT"},
                                                         {"Status", "A"}, {"RateA", 2500}});
        });
        // A hand-built list outside the chart: one item whose data is the CT/CT01 key, already
        // ticked and current, as it would be after the nurse's click.
        ui::TickList picker;
        picker.setObjectName(QStringLiteral("lstListCT"));
        picker.addItem(QStringLiteral("CRANIAL CT"), ExamItemKey{QStringLiteral("CT"), QStringLiteral("CT01"), QString()}.toVariant());
        picker.setTicked(0, true);
        picker.setCurrentRow(0);
        // The rules give the department and the list name; the list name is what the row's list
        // cell receives.
        ExamPickRules rules;
        rules.department = QStringLiteral("CT");
        rules.listName = QStringLiteral("lstListCT");
        ModalScript forms;
        forms.expect("frmRemarks", confirm);
        // pickExam is called directly with the ticked item current, with no click signal emitted.
        chartHooks().pickExam(picker, rules);
        forms.verifyDone();
        QCOMPARE(k.codes(), QStringList{"CT CT01"});
        QCOMPARE(OrderRowAt(k.orders(), 1).amount, QStringLiteral(" 2500"));
        QCOMPARE(OrderRowAt(k.orders(), 1).list, QStringLiteral("lstListCT"));
    }
};

// Registers the test class with the suite's runner.
NURSERY_TEST(ExamPickTest)

#include "ExamPickTest.moc"
