#include "ChartActionsFixture.h"
#include "foundation/state/chart/CurrentChart.h"
#include "chart/ChartActions.h"
#include "chart/orders/ExamPickerLists.h"
#include "requests/pickers/frmExamPicker.h"
#include "chart/orders/OrdersGrid.h"
#include "chart/orders/SendRequestsTab.h"
#include "foundation/ChartHooks.h"
#include "components/search/CodeSearch.h"
#include "foundation/exams/frmRemarks.h"
#include "requests/exams/frmRequest.h"
#include "platform/ui/Keys.h"
#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include "foundation/exams/ExamListItem.h"
#include "foundation/exams/ExamRequestHelpers.h"
#include "platform/db/DbError.h"
#include "platform/db/Procedures.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/TickList.h"
#include "server/Rows.h"
#include "support/MessageScript.h"
#include "support/TestRegistry.h"

#include <QPushButton>

using server::insertRow;
using testsupport::MessageScript;

namespace {

void labExam(db::Connection &c, const char *code, const QVariant &description, const QVariant &status, const QVariant &common,
             const char *section = "HEM")
{
    insertRow(c, "BUILD_FILE.tbCoLabExam", {{"LabExamID", code}, {"Description", description}, {"LabSectionID", section},
                                            {"Status", status}, {"Common", common}});
}

void xrayExam(db::Connection &c, const char *code, const char *description, const char *common = "Y")
{
    insertRow(c, "BUILD_FILE.tbCoXrayExam", {{"XrayExamID", code}, {"Description", description}, {"Status", "A"}, {"Common", common}});
}

QStringList texts(const ui::TickList &l)
{
    QStringList t;
    for (int i = 0; i < l.ListCount(); ++i)
        t << l.itemText(i).left(45).trimmed();
    return t;
}

// An order as a list pick writes it: the item's text and place in `list`.
ExamOrderRow pick(const ui::TickList &list, int index)
{
    const ExamItemKey key = ExamItemKey::from(list.itemData(index));
    ExamOrderRow o;
    o.department = key.department;
    o.code = key.code;
    o.description = list.itemText(index).left(45).trimmed();
    o.quantity = QStringLiteral("1");
    o.section = key.section;
    o.list = list.objectName();
    o.item = list.itemText(index);
    o.index = QString::number(index);
    o.requestingDoctor = QStringLiteral("DR. CRUZ");
    return o;
}

QStringList orderCodes(const ui::FlexGrid &g)
{
    QStringList rows;
    for (int r = 1; r < g.Rows(); ++r) {
        const ExamOrderRow o = OrderRowAt(g, r);
        rows << o.department + u' ' + o.code;
    }
    return rows;
}

} // namespace

class ExamOrdersTest : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::PatientComponentDatabase> m_db;
    std::unique_ptr<testsupport::WindowRecorder> m_windows;
    // The CT picker's list, its window created hidden by the chart's set-up.
    static ui::TickList &ctList() { return *frmExamPicker::instance(ExamPicker::CT).list; }

    frmFinal &open(const std::function<void(db::Connection &)> &rows = {})
    {
        m_db = std::make_unique<testsupport::PatientComponentDatabase>(QStringLiteral("|1"));
        fixtures::addStationSettings(m_db->conn());
        fixtures::addAdmission(m_db->conn());
        if (rows)
            rows(m_db->conn());
        m_windows = std::make_unique<testsupport::WindowRecorder>();
        return testsupport::openChart();
    }
    db::Connection &conn() { return m_db->conn(); }

private slots:
    void cleanup()
    {
        ui::unloadAll();
        resetExamPickerLists();
        m_windows.reset();
        m_db.reset();
    }

    // Only rows exactly active ("A") and, on the chart's own lists, exactly common ("Y");
    // rows without code or description are skipped; the pickers take the uncommon too.
    void catalogueRows()
    {
        frmFinal &chart = open([](db::Connection &c) {
            labExam(c, "L1", "CBC", "A", "Y");
            labExam(c, "L2", "LOWER STATUS", "a", "Y");
            labExam(c, "L3", "TRAILING BLANK", "A ", "Y");
            labExam(c, "L4", "EMPTY STATUS", "", "Y");
            labExam(c, "L5", "NULL STATUS", QVariant(), "Y");
            labExam(c, "L6", "NOT COMMON", "A", "N");
            labExam(c, "L7", "LOWER COMMON", "A", "y");
            labExam(c, "L8", QVariant(), "A", "Y");
            labExam(c, "BILIRUBIN5", "BILIRUBIN", "A", "Y", "");
            xrayExam(c, "0001", "CHEST AP");
            xrayExam(c, "0002", "SKULL", "N");
            insertRow(c, "BUILD_FILE.tbCoOtherRevenue", {{"OtherRevenueID", "CT01"}, {"OtherSectionID", "CT"}, {"OtherRevenue", "CRANIAL CT"},
                                                         {"Status", "A"}, {"Common", "N"}});
            insertRow(c, "BUILD_FILE.tbCoOtherRevenue", {{"OtherRevenueID", "PT01"}, {"OtherSectionID", "PT"}, {"OtherRevenue", "MASSAGE"},
                                                         {"Status", "A"}, {"Common", "Y"}});
            insertRow(c, "BUILD_FILE.tbCoOtherExamDepartment", {{"RevenueID", "PT"}, {"ItemName", "PHYSICAL THERAPY"}});
            insertRow(c, "BUILD_FILE.tbCoOtherExamDepartment", {{"RevenueID", "CT"}, {"ItemName", QVariant()}});
        });
        SendRequestsTab &tab = *chart.sendRequests;
        for (int run = 0; run < 2; ++run) { // a second set-up leaves one item per row
            QCOMPARE(texts(*tab.lstListLaboratory), (QStringList{"Bilirubin", "Cbc"}));
            QCOMPARE(texts(*tab.lstListXray), QStringList{"Chest ap"});
            QCOMPARE(texts(*tab.lstListUltra), QStringList{});
            QCOMPARE(texts(ctList()), QStringList{"Cranial ct"});
            QCOMPARE(tab.lstListOthers->ListCount(), 1);
            QCOMPARE(ExamItemKey::from(tab.lstListOthers->itemData(0)).department, QStringLiteral("PT"));
            chart.Form_Initialize();
        }
        // A code of more than four characters travels whole beside the item.
        const ExamItemKey key = ExamItemKey::from(tab.lstListLaboratory->itemData(0));
        QCOMPARE(key.code, QStringLiteral("BILIRUBIN5"));
        QCOMPARE(key.department, QStringLiteral("LB"));
        QCOMPARE(ExamItemKey::from(tab.lstListLaboratory->itemData(1)).section, QStringLiteral("HEM"));
        QCOMPARE(chart.mshflexOrders->Rows(), 2);
    }

    // A catalogue that cannot be read leaves its list empty, the others fill, the chart
    // opens, and the nurse hears of it once.
    void failingCatalogue()
    {
        const QString source = QStringLiteral("STATION.XrayExams");
        db::ProcedureInfo saved;
        MessageScript script;
        script.ok(QStringLiteral("Please notify your IT department."));
        frmFinal &chart = open([&](db::Connection &c) {
            labExam(c, "L1", "CBC", "A", "Y");
            saved = *db::Procedures::find(source);
            db::Procedures::add(source, 0, [](db::Connection &, const QVariantList &) -> db::Recordset {
                throw db::DbError(db::DbError::General, QStringLiteral("The X-ray catalogue is unreachable."));
            });
        });
        db::Procedures::add(source, saved.parameterCount, saved.body);
        script.verifyDone();
        QCOMPARE(script.boxes().size(), 1);
        QCOMPARE(chart.sendRequests->lstListXray->ListCount(), 0);
        QCOMPARE(chart.sendRequests->lstListLaboratory->ListCount(), 1);
        QVERIFY(chart.tabSSTab1->isEnabled());
    }

    void gridLayout()
    {
        frmFinal &chart = open();
        conn().Execute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET IsShowAmount = 0"));
        ui::FlexGrid &g = *chart.mshflexOrders;
        g.resize(1300, 200);
        chart.Form_Initialize();
        QCOMPARE(g.Cols(), 21);
        QCOMPARE(g.TextMatrix(0, 3), QStringLiteral("DESCRIPTION                                      "));
        QCOMPARE(g.TextMatrix(0, 14), QStringLiteral("DIALYSIS"));
        const int unit = int(std::lround(ui::pixelsToTwipsX(1300, &g) / 13.0 + 500));
        QCOMPARE(g.ColWidth(1), unit);
        QCOMPARE(g.ColWidth(3), 4001);
        QCOMPARE(g.ColWidth(5), 0);
        QCOMPARE(g.ColWidth(8), int(std::lround(ui::pixelsToTwipsX(1300, &g) / 13.0 + 3000)));
        QCOMPARE(g.ColWidth(16), 0);
        // AMOUNT is written all the same, only out of sight.
        ExamOrderRow o;
        o.department = QStringLiteral("LB");
        o.code = QStringLiteral("0001");
        o.amount = QStringLiteral("350.00");
        chart.sendRequests->addOrder(o);
        QCOMPARE(OrderRowAt(g, 1).amount, QStringLiteral("350.00"));
        conn().Execute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET IsShowAmount = 1"));
        chart.Form_Initialize();
        QCOMPARE(g.ColWidth(5), unit);
        QCOMPARE(g.TextMatrix(1, 1), QString()); // the set-up empties the grid
    }

    // Removal by double-click or "&Delete", one case per row: what stays on the grid and in
    // the lists.
    void removals()
    {
        frmFinal &chart = open([](db::Connection &c) {
            labExam(c, "0001", "CBC", "A", "Y");
            labExam(c, "LB10", "JAUNDICE PROFILE", "A", "Y");
            xrayExam(c, "0001", "CHEST AP");
            insertRow(c, "BUILD_FILE.tbCoOtherRevenue", {{"OtherRevenueID", "CT01"}, {"OtherSectionID", "CT"}, {"OtherRevenue", "CRANIAL CT"},
                                                         {"Status", "A"}});
        });
        SendRequestsTab &tab = *chart.sendRequests;
        ui::TickList &lab = *tab.lstListLaboratory;
        ui::TickList &xray = *tab.lstListXray;
        ui::FlexGrid &g = *chart.mshflexOrders;
        const auto tickAndOrder = [&](ui::TickList &list, int index) {
            list.setTicked(index, true);
            tab.addOrder(pick(list, index));
        };
        const auto removeRow = [&](int row, bool byButton) {
            g.setRow(row);
            if (byButton)
                tab.cmdDelete->click();
            else
                emit g.DblClick();
        };

        // The only row: blanked, the item unticked, and the next pick starts clean.
        tickAndOrder(lab, 0);
        removeRow(1, true);
        QCOMPARE(g.Rows(), 2);
        for (int c = 1; c < 19; ++c)
            QCOMPARE(g.TextMatrix(1, c), QString());
        QVERIFY(!lab.isTicked(0));
        ExamOrderRow bare;
        bare.department = QStringLiteral("XR");
        bare.code = QStringLiteral("0001");
        tab.addOrder(bare);
        QCOMPARE(g.Rows(), 2);
        QCOMPARE(OrderRowAt(g, 1).requestingDoctor, QString());

        // The empty row: nothing changes.
        chart.Form_Initialize();
        removeRow(1, false);
        QCOMPARE(g.Rows(), 2);
        QCOMPARE(orderCodes(g), QStringList{" "});

        // A row from the request entry (no LIST) goes without touching a list.
        tickAndOrder(lab, 0);
        ExamOrderRow typed = bare;
        typed.quantity = QStringLiteral("2");
        tab.addOrder(typed);
        removeRow(2, false);
        QCOMPARE(orderCodes(g), QStringList{"LB 0001"});
        QVERIFY(lab.isTicked(0));

        // Laboratory "0001" and X-ray "0001" side by side: each is its own exam.
        tickAndOrder(xray, 0);
        tab.mPickedExamDept = QStringLiteral("XR");
        tab.mPickedExamCode = QStringLiteral("0001");
        tab.RemoveOrderRowByCode();
        QCOMPARE(orderCodes(g), QStringList{"LB 0001"});
        tab.CheckExamAlreadyOrdered();
        QVERIFY(!tab.mExamAlreadyOrdered);
        tab.mPickedExamDept = QStringLiteral("LB");
        tab.CheckExamAlreadyOrdered();
        QVERIFY(tab.mExamAlreadyOrdered);
        tickAndOrder(xray, 0);
        removeRow(1, false); // the laboratory row: the X-ray tick stays
        QCOMPARE(orderCodes(g), QStringList{"XR 0001"});
        QVERIFY(!lab.isTicked(0));
        QVERIFY(xray.isTicked(0));

        // A profile's row takes its members off the profile grid; a member's row does not.
        chart.Form_Initialize();
        ui::FlexGrid &profiles = *chart.mshflexProfileList;
        profiles.setTextMatrix(1, 1, QStringLiteral("0001"));
        profiles.setTextMatrix(1, 3, QStringLiteral("LB10"));
        tickAndOrder(lab, 0);
        tickAndOrder(lab, 1);
        removeRow(1, false);
        QCOMPARE(profiles.TextMatrix(1, 3), QStringLiteral("LB10"));
        removeRow(1, false);
        QCOMPARE(profiles.TextMatrix(1, 3), QString());

        // The list item is found by its text, wherever INDEX says it was; a text the list
        // no longer holds un-ticks nothing.
        tickAndOrder(lab, 1);
        lab.setTicked(0, true);
        g.setTextMatrix(1, 11, QStringLiteral("0"));
        g.setTextMatrix(1, 10, lab.itemText(1));
        removeRow(1, false);
        QVERIFY(lab.isTicked(0));
        QVERIFY(!lab.isTicked(1));
        tickAndOrder(lab, 1);
        g.setTextMatrix(1, 10, QStringLiteral("NOT IN THE LIST"));
        removeRow(1, false);
        QVERIFY(lab.isTicked(1));
        QCOMPARE(lab.ListCount(), 2);

        // A picker's row un-ticks the item in the picker's list, which keeps its place.
        chart.Form_Initialize();
        tickAndOrder(ctList(), 0);
        removeRow(1, true);
        QVERIFY(!ctList().isTicked(0));
        QCOMPARE(ctList().ListCount(), 1);
    }

    // Two rows of one exam: the first goes; the check finds the exam in any row.
    void sameCodeTwice()
    {
        frmFinal &chart = open();
        SendRequestsTab &tab = *chart.sendRequests;
        for (const char *remarks : {"first", "second"}) {
            ExamOrderRow o;
            o.department = QStringLiteral("LB");
            o.code = QStringLiteral("0001 ");
            o.remarks = QLatin1String(remarks);
            tab.addOrder(o);
        }
        tab.mPickedExamDept = QStringLiteral("LB");
        tab.mPickedExamCode = QStringLiteral(" 0001");
        tab.CheckExamAlreadyOrdered();
        QVERIFY(tab.mExamAlreadyOrdered);
        tab.RemoveOrderRowByCode();
        QCOMPARE(chart.mshflexOrders->Rows(), 2);
        QCOMPARE(OrderRowAt(*chart.mshflexOrders, 1).remarks, QStringLiteral("second"));
        tab.RemoveOrderRowByCode();
        QCOMPARE(orderCodes(*chart.mshflexOrders), QStringList{" "});
        tab.CheckExamAlreadyOrdered();
        QVERIFY(!tab.mExamAlreadyOrdered);
    }

    // The gating from every control switched off, so what it enables shows. Flags: T, F or
    // N (no value) for LAB XRAY US PH CS CT PT HS RTS NU.
    void gating_data()
    {
        QTest::addColumn<bool>("setting");
        QTest::addColumn<QString>("flags");
        QTest::addColumn<QString>("enabled");
        const QString lists = QStringLiteral("lab,labMore,xray,xrayMore,us,usMore");
        QTest::newRow("setting: the tab is left alone") << true << "FFFFFFFFFF" << "assessment";
        QTest::newRow("every flag True") << false << "TTTTTTTTTT" << lists + ",pharmacy,supply";
        QTest::newRow("only CT on cash basis") << false << "TTTTTFTTTT" << lists + ",pharmacy,supply,assessment";
        QTest::newRow("laboratory on cash basis") << false << "FTTTTTTTTT"
                                                  << "xray,xrayMore,us,usMore,pharmacy,supply,assessment";
        QTest::newRow("no values open everything but the assessment") << false << "NNNNNNNNNN" << lists + ",pharmacy,supply";
        QTest::newRow("pharmacy and supply on cash basis") << false << "TTTFFTTTTT" << lists + ",assessment";
    }
    void gating()
    {
        QFETCH(bool, setting);
        QFETCH(QString, flags);
        QFETCH(QString, enabled);
        frmFinal &chart = open([&](db::Connection &c) {
            const char *columns[] = {"OkeyLab", "OkeyXray", "OkeyUltra", "OkeyPH", "OkeyCS", "OkeyCT", "OkeyPT", "OkeyHS", "OkeyRTS", "OkeyNU"};
            for (int i = 0; i < 10; ++i)
                c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient2 SET %1 = ?").arg(QLatin1String(columns[i])),
                          {flags[i] == u'N' ? QVariant() : QVariant(flags[i] == u'T' ? 1 : 0)});
        });
        SendRequestsTab &tab = *chart.sendRequests;
        QPushButton **b = chart.actions->cmdNextPatient;
        const QList<std::pair<const char *, QWidget *>> controls = {
            {"lab", tab.lstListLaboratory}, {"labMore", tab.cmdLabMore}, {"xray", tab.lstListXray}, {"xrayMore", tab.cmdXrayMore},
            {"us", tab.lstListUltra}, {"usMore", tab.cmdUltraMore}, {"pharmacy", b[1]}, {"supply", b[2]}, {"assessment", b[11]}};
        for (const auto &[name, w] : controls)
            w->setEnabled(false);
        gIsAllowClinicalAssessmentWithoutValidation = setting;
        chart.ApplyCashBasisGating();
        gIsAllowClinicalAssessmentWithoutValidation = false;
        QStringList got;
        for (const auto &[name, w] : controls)
            if (w->isEnabled())
                got << QLatin1String(name);
        QCOMPARE(got.join(u','), enabled);
    }

    // The laboratory list shut for a patient on cash basis opens again once the flag is True
    // and the header loads again; a new load of the chart starts from the design state.
    void gatingFollowsTheHeader()
    {
        frmFinal &chart = open([](db::Connection &c) { c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient2 SET OkeyLab = 0")); });
        SendRequestsTab &tab = *chart.sendRequests;
        QVERIFY(!tab.lstListLaboratory->isEnabled());
        QVERIFY(tab.cmdLabMore->isEnabled());
        conn().Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient2 SET OkeyLab = 1"));
        chart.LoadChartHeader();
        QVERIFY(tab.lstListLaboratory->isEnabled());
    }

    // The request windows below the chart add their rows through the chart's hook.
    void hookAddsRows()
    {
        frmFinal &chart = open();
        ExamOrderRow o;
        o.department = QStringLiteral("US");
        o.code = QStringLiteral("U1");
        chartHooks().addExamOrder(o);
        chartHooks().addExamOrder(o);
        QCOMPARE(orderCodes(*chart.mshflexOrders), (QStringList{"US U1", "US U1"}));
    }

    // The exam request entry window works on the open chart through its hooks: a profile
    // takes its ticked member off the chart's orders (unticking it), an exam the orders hold
    // is refused, and Accept appends the rows and the profile's members to the chart.
    void entryWindowOnTheChart()
    {
        frmFinal &chart = open([](db::Connection &c) {
            labExam(c, "LB05", "BILIRUBIN TOTAL", "A", "Y", "CHE");
            labExam(c, "LB10", "JAUNDICE PROFILE", "A", "Y", "CHE");
            labExam(c, "LB20", "BLOOD TYPING", "A", "N", "BB");
            c.Execute(QStringLiteral("UPDATE BUILD_FILE.tbCoLabExam SET RateA = 250, Unrestricted = 1"));
            insertRow(c, "BUILD_FILE.tbCoLabProfile", {{"ProfileID", "LB10"}, {"ExamID", "LB05"}, {"SortOrder", 1}});
            xrayExam(c, "XR01", "CHEST AP");
        });
        components::clsCodeSearch search;
        search.InitConnection(conn(), QString());
        gCodeSearch = &search;
        gCurrentChart.rateClass = QStringLiteral("A");
        SendRequestsTab &tab = *chart.sendRequests;
        ui::TickList &lab = *tab.lstListLaboratory;
        const int bilirubin = texts(lab).indexOf(QStringLiteral("Bilirubin total"));
        lab.setTicked(bilirubin, true);
        tab.addOrder(pick(lab, bilirubin));
        tab.addOrder(pick(*tab.lstListXray, 0));

        frmRequest w;
        w.txtDept->setText(QStringLiteral("LB"));
        w.setDepartment(QStringLiteral("LB"));
        w.show();
        auto enter = [&w](const char *code) {
            w.txtEntry->setText(QLatin1String(code));
            int key = ui::KeyCode::Return;
            w.entry().KeyDown(key);
        };
        MessageScript script;
        script.ok(QStringLiteral("The Exam BILIRUBIN TOTAL in the ORDER LIST is included in this Profile(JAUNDICE PROFILE)"));
        enter("LB10");
        QCOMPARE(orderCodes(*chart.mshflexOrders), QStringList{"XR XR01"});
        QVERIFY(!lab.isTicked(bilirubin));
        w.AddRow(1);
        w.entry().Go(2, 1);
        QTimer::singleShot(0, [] {
            if (auto *r = qobject_cast<frmRemarks *>(QApplication::activeModalWidget()))
                r->Command1->click();
            else
                QFAIL("no remarks dialog");
        });
        enter("LB20");
        w.cmdOption[0]->click();
        QCOMPARE(orderCodes(*chart.mshflexOrders), (QStringList{"XR XR01", "LB LB10", "LB LB20"}));
        QCOMPARE(chart.mshflexProfileList->TextMatrix(1, 3), QStringLiteral("LB10"));
        script.verifyDone();
        gCodeSearch = nullptr;
    }
};

NURSERY_TEST(ExamOrdersTest)
#include "ExamOrdersTest.moc"
