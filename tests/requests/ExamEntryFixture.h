#pragma once
#include "components/search/CodeSearch.h"
#include "components/search/PatientSearch.h"
#include "foundation/ChartHooks.h"
#include "foundation/Globals.h"
#include "foundation/exams/ExamRequestHelpers.h"
#include "foundation/exams/frmRemarks.h"
#include "foundation/settings/Parameters.h"
#include "foundation/state/chart/CurrentChart.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Keys.h"
#include "requests/exams/frmRequest.h"
#include "server/Rows.h"
#include "support/ChartFixture.h"
#include "support/Fixtures.h"
#include "EntryWindowDriver.h"

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <memory>

namespace examentrytest {

inline const QString kId = QStringLiteral("126001");

// What the chart lends the window: its orders grid (department in column 1, code in 2, the
// grid's one row rule) and its profile list, behind the hooks the chart registers.
class StandInChart {
public:
    // orders has 19 columns: column 0 is left unused and the hooks use columns 1 to 18.
    ui::FlexGrid orders, profiles;

    StandInChart()
    {
        orders.setCols(19);
        orders.setRows(2);
        SetUpProfileGrid(profiles);
        ChartHooks &h = chartHooks();
        // Row 1 is filled while its department cell is empty; each later order appends a row. For
        // example, the first order goes to row 1 with Rows 2, and the second raises Rows to 3 and
        // fills row 2.
        h.addExamOrder = [this](const ExamOrderRow &o) {
            int row = 1;
            if (!orders.TextMatrix(1, 1).isEmpty()) {
                orders.setRows(orders.Rows() + 1);
                row = orders.Rows() - 1;
            }
            const QString cells[] = {o.department, o.code, o.description, o.quantity, o.amount, o.section, o.stat, o.remarks,
                                     o.list, o.item, o.index, o.specimen, o.transplant, o.dialysis, o.amPickUp, o.portable,
                                     o.reason, o.requestingDoctor};
            for (int c = 0; c < 18; ++c)
                orders.setTextMatrix(row, c + 1, cells[c]);
        };
        // Department and code are compared after trimming the cells; the first match answers true.
        h.isExamOrdered = [this](const QString &dept, const QString &code) {
            for (int r = 1; r < orders.Rows(); ++r)
                if (orders.TextMatrix(r, 1).trimmed() == dept && orders.TextMatrix(r, 2).trimmed() == code)
                    return true;
            return false;
        };
        h.removeOrdersInProfile = [this](ui::FlexGrid &p) {
            // When the check fails, false is returned and the orders are left untouched; 2 is the
            // code column.
            if (!CheckOrdersInProfile(p, orders, 2))
                return false;
            RemoveProfileExamsFromOrders(p, orders, 2);
            return true;
        };
        h.isExamInOrderedProfile = [this](const QString &code) { return CheckExamInOrderedProfile(code, profiles); };
        h.addProfileMembers = [this](const ui::FlexGrid &p) { AppendProfileRows(p, profiles); };
    }
    // The hook lambdas capture this, so they are cleared before the grids they use are destroyed.
    ~StandInChart() { clearChartHooks(); }

    // Goes through the hook so the same row rule applies; every other field stays empty.
    void order(const char *dept, const char *code)
    {
        ExamOrderRow o;
        o.department = QLatin1String(dept);
        o.code = QLatin1String(code);
        chartHooks().addExamOrder(o);
    }
    // Row 1 always exists, so with nothing ordered this returns one entry made of just a space.
    QStringList orderCodes() const
    {
        QStringList codes;
        for (int r = 1; r < orders.Rows(); ++r)
            codes << orders.TextMatrix(r, 1) + u' ' + orders.TextMatrix(r, 2);
        return codes;
    }
};

// The exam masters of the tests: the laboratory (LB100 up to 3 at once, LB200 one, the
// profile LB300 of LB301 and LB302, LB400 without a price), X-ray, ultrasound, CT, heart
// station and MRI; admission 126001 in room class A open in the chart; the code search and
// the patient component running; the server's clock on a Wednesday morning.
class ExamEntryDatabase : public testsupport::PatientComponentDatabase {
public:
    // Built before the constructor body runs and destroyed after the destructor body, so the hooks
    // are active for the whole life of the database.
    StandInChart chart;

    ExamEntryDatabase()
    {
        using server::insertRow;
        db::Connection &c = conn();
        // The fixed clock makes any time-dependent rule see the same moment on every run.
        c.setFixedServerTime(QDateTime(QDate(2026, 12, 9), QTime(9, 30)));
        fixtures::addStationSettings(c);
        fixtures::addAdmission(c);
        struct Exam {
            const char *code, *name, *section;
            QVariant rateA, rateC, rateH, maxQty;
        };
        // An empty QVariant stores NULL. A null maxQty gives Isprocedure 0; a set maxQty gives
        // Isprocedure 1 with that MaxQty, as for LB100 with 3.
        const Exam lab[] = {
            {"LB100", "COMPLETE BLOOD COUNT", "HEM", 150.0, 180.0, 300.0, 3},
            {"LB200", "BLOOD GLUCOSE", "CHE", 90.0, 90.0, {}, {}},
            {"LB300", "LIPID PROFILE", "CHE", 500.0, {}, {}, {}},
            {"LB301", "CHOLESTEROL", "CHE", 100.0, {}, {}, {}},
            {"LB302", "TRIGLYCERIDES", "CHE", 120.0, {}, {}, {}},
            {"LB400", "NO PRICE YET", "CHE", {}, {}, {}, {}},
        };
        for (const Exam &e : lab)
            insertRow(c, "BUILD_FILE.tbCoLabExam",
                      {{"LabExamID", e.code}, {"Description", e.name}, {"LabSectionID", e.section}, {"RateA", e.rateA}, {"RateC", e.rateC},
                       {"RateH", e.rateH}, {"Isprocedure", e.maxQty.isNull() ? 0 : 1}, {"Openquantity", 1}, {"MaxQty", e.maxQty},
                       {"Unrestricted", 1}});
        int order = 0;
        // The pre-increment gives LB301 sort order 1 and LB302 sort order 2.
        for (const char *member : {"LB301", "LB302"})
            insertRow(c, "BUILD_FILE.tbCoLabProfile", {{"ProfileID", "LB300"}, {"ExamID", member}, {"SortOrder", ++order}});
        insertRow(c, "BUILD_FILE.tbCoXrayExam", {{"XrayExamID", "XR100"}, {"Description", "BABYGRAM"}, {"RateA", 400.0}, {"Unrestricted", 1}});
        insertRow(c, "BUILD_FILE.tbCoXrayExam", {{"XrayExamID", "XR200"}, {"Description", "CHEST AP AND LATERAL"}, {"RateA", 600.0},
                                                 {"Isprocedure", 1}, {"Openquantity", 1}, {"MaxQty", 2}, {"Unrestricted", 1}});
        insertRow(c, "BUILD_FILE.tbCoUltraExam", {{"UltraExamID", "US100"}, {"Description", "CRANIAL ULTRASOUND"}, {"RateA", 1500.0}, {"Unrestricted", 1}});
        // Each entry gives a code, its OtherSectionID, a name and the A and C rates.
        const std::tuple<const char *, const char *, const char *, double, double> others[] = {
            {"CT100", "CT", "CT SCAN OF THE HEAD", 5000.0, 5500.0},
            {"HS100", "HS", "ELECTROCARDIOGRAM", 300.0, 350.0},
            {"MR100", "MR", "MRI OF THE BRAIN", 9000.0, 9900.0},
        };
        for (const auto &[code, section, name, rateA, rateC] : others)
            insertRow(c, "BUILD_FILE.tbCoOtherRevenue", {{"OtherRevenueID", code}, {"OtherSectionID", section}, {"OtherRevenue", name},
                                                         {"RateA", rateA}, {"RateC", rateC}, {"Unrestricted", 1}});
        m_search.InitConnection(c, QString());
        gCodeSearch = &m_search;
        gCurrentChart.idNum = kId;
        gCurrentChart.admission = *ReadAdmission(kId);
        gCurrentChart.room = QStringLiteral("NICU-01");
        gCurrentChart.rateClass = QStringLiteral("A");
        gStationCode = QStringLiteral("NIC");
    }
    // Only the search pointer and the admission are reset; the room, rate class and station stay
    // as set.
    ~ExamEntryDatabase()
    {
        gCodeSearch = nullptr;
        gCurrentChart.admission = {};
    }

    // The row is stored and the parameters reloaded, so the new value takes effect for windows
    // opened afterwards.
    void parameter(const char *field, const char *value = "1")
    {
        server::insertRow(conn(), "STATION.tbNurseSetup", {{"Field", field}, {"value", value}, {"status", "1"}});
        gParameters().LoadParameters(conn());
    }

private:
    components::clsCodeSearch m_search;
};

// Answers the remarks dialog when it shows: `set` fills it, then Enter confirms (or Esc
// leaves it when `confirm` is false). Fails the test when no remarks dialog shows.
inline void answerRemarks(std::function<void(frmRemarks &)> set = {}, bool confirm = true)
{
    // The zero timer fires only when the event loop runs, for example inside the dialog's modal
    // loop, so it finds the dialog as the active modal widget.
    QTimer::singleShot(0, [set = std::move(set), confirm] {
        auto *r = qobject_cast<frmRemarks *>(QApplication::activeModalWidget());
        if (!r) {
            QFAIL("no remarks dialog");
            return;
        }
        if (set)
            set(*r);
        // Command1 confirms the remarks; reject leaves the dialog without them.
        confirm ? r->Command1->click() : r->reject();
    });
}

// The window as the chart will open it for `department`, driven by keys on its editor.
struct Window : testsupport::EntryWindowDriver<frmRequest> {
    // The department is set on the field, on the form and in gOrderDept before show(), which waits
    // until the window is exposed and then activates it.
    explicit Window(const QString &department = QStringLiteral("LB")) : EntryWindowDriver(std::make_unique<frmRequest>())
    {
        w->setWindowTitle(QStringLiteral("Laboratory Request Entry"));
        w->txtDept->setText(department);
        w->setDepartment(department);
        gOrderDept = department;
        show();
    }
    // Cells from column from to column to, both included; the defaults give 16 cells.
    QStringList row(int r, int from = 0, int to = 15) const
    {
        QStringList cells;
        for (int c = from; c <= to; ++c)
            cells << cell(r, c);
        return cells;
    }
    // A code looked up and its remarks confirmed as `set` leaves them.
    void lookUp(const QString &code, std::function<void(frmRemarks &)> set = {})
    {
        // The answer is queued before the Enter. If the code opens no remarks dialog, the queued
        // answer fails the test when the event loop next runs.
        answerRemarks(std::move(set));
        enter(code);
    }
};

} // namespace examentrytest
