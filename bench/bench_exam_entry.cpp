// Enter on the exam request entry's code cell, the whole key press (search of the listing,
// pending and processed-today checks, profile, price, the maximum quantity, and the remarks
// dialog confirmed at once), with 5,000 exams in each catalogue; and the laboratory request
// list of an admission holding 1,000 laboratory requests. Beside each, the bare statements
// they run. Goal: under 50 ms each.
#include "BenchHospital.h"
#include "components/search/CodeSearch.h"
#include "foundation/Globals.h"
#include "foundation/exams/frmRemarks.h"
#include "foundation/state/chart/CurrentChart.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MessageBox.h"
#include "requests/exams/frmReprintLabForm.h"
#include "requests/exams/frmRequest.h"
#include "server/generators/GeneratedExamCatalogues.h"
#include "server/Rows.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <benchmark/benchmark.h>
#include "WidgetBench.h"

namespace {

// Admission number that every seeded laboratory request, the chart globals and the list benchmarks
// share.
const QString kAdmission = QStringLiteral("126001");

// Passes benchHospital a seeding lambda: all four exam catalogues at 5,000 exams each, then 1,000
// laboratory requests for kAdmission.
db::Connection &hospital()
{
    return benchHospital([](db::Connection &conn) {
        server::ExamCatalogueSizes sizes;
        sizes.laboratory = sizes.xray = sizes.ultrasound = sizes.perPickerDepartment = 5000;
        server::generateExamCatalogues(conn, sizes);
        // 1,000 laboratory requests of the admission, ten to a print group
        const QDateTime start = QDateTime::currentDateTime().addDays(-30);
        // Ordered and limited, so the requests take the first thousand laboratory exam IDs. With
        // fewer exams in the catalogue, fewer requests are seeded.
        const db::Recordset exams = conn.Query(QStringLiteral("SELECT LabExamID FROM BUILD_FILE.tbCoLabExam ORDER BY LabExamID LIMIT 1000"));
        int n = 0;
        for (const QVariantList &row : exams.rows()) {
            // For n = 23 this gives RequestNum BQ000023 and a RequestDate of start plus 13,800 s.
            // StatFlag is "N" because 23 % 3 = 2; only multiples of three get "Y". ReferenceNum is
            // LB2 and PrintGroup is G2, so each ten consecutive requests share one group.
            server::insertRow(conn, "STATION.tbNurseCommunicationFile",
                              {{"RequestNum", QStringLiteral("BQ%1").arg(n, 6, 10, QLatin1Char('0'))}, {"IDNum", kAdmission},
                               {"RevenueID", "LB"}, {"ItemID", row[0]}, {"StationID", "NIC"}, {"RequestDate", start.addSecs(600 * n)},
                               {"RequestBy", "N001"}, {"RecordStatus", "X"}, {"StatFlag", n % 3 ? "N" : "Y"}, {"SpecimenID", "SER"},
                               {"SectionID", "CHE"}, {"ReferenceNum", QStringLiteral("LB%1").arg(n / 10)},
                               {"PrintGroup", QStringLiteral("G%1").arg(n / 10)}});
            ++n;
        }
    });
}

// Priced laboratory exams the admission never requested: every check runs and passes.
QStringList codes()
{
    // The static lambda runs the query once, on the first call, and later calls return the same
    // list. Exams the admission already requested and exams that have profile members are
    // excluded, so the pending, processed-today and profile checks find nothing; at most 500 codes
    // are returned.
    static const QStringList list = [] {
        const db::Recordset rs = hospital().Query(QStringLiteral(
            "SELECT E.LabExamID FROM BUILD_FILE.tbCoLabExam E WHERE E.RateA > 0 AND NOT EXISTS "
            "(SELECT 1 FROM STATION.tbNurseCommunicationFile R WHERE R.IDNum = ? AND R.ItemID = E.LabExamID) "
            "AND NOT EXISTS (SELECT 1 FROM BUILD_FILE.tbCoLabProfile P WHERE P.ExamID = E.LabExamID) ORDER BY E.LabExamID LIMIT 500"),
            {kAdmission});
        QStringList out;
        for (const QVariantList &r : rs.rows())
            out << r[0].toString();
        return out;
    }();
    return list;
}

void BM_EnterOnExamCode(benchmark::State &state)
{
    db::Connection &c = hospital();
    // gCodeSearch points at this local object while the benchmark runs and is set back to nullptr
    // at the end, before the object goes out of scope.
    components::clsCodeSearch search;
    search.InitConnection(c, QString());
    gCodeSearch = &search;
    gCurrentChart.idNum = kAdmission;
    // When the admission cannot be read, a default Admission is stored instead.
    gCurrentChart.admission = ReadAdmission(kAdmission).value_or(Admission{}); // as the chart header reads it
    gCurrentChart.room = QStringLiteral("NICU-01");
    gRoomClass = QStringLiteral("A");
    gCurrentChart.rateClass = QStringLiteral("A"); // the exams are priced at rate A: no box stops the Enter
    int boxes = 0;
    // Counts every box but logs only the first; each box is answered OK so the key press can go on
    // to its end.
    ui::setMessageHandler([&boxes](const ui::MessageRequest &m) {
        if (boxes++ == 0)
            qWarning("first box: %s", qPrintable(m.text)); // a box means the key press stopped short
        return ui::Answer::OK;
    });
    // the nurse confirms the remarks at once
    QTimer confirm;
    // With a zero interval the timer fires whenever the event loop is idle, so a remarks dialog
    // opened modally inside KeyDown gets its Command1 clicked from within that dialog's own loop.
    confirm.setInterval(0);
    QObject::connect(&confirm, &QTimer::timeout, [] {
        if (auto *r = qobject_cast<frmRemarks *>(QApplication::activeModalWidget()))
            r->Command1->click();
    });
    confirm.start();
    frmRequest w;
    w.txtDept->setText(QStringLiteral("LB"));
    w.setDepartment(QStringLiteral("LB"));
    // i cycles through codes(): with 500 codes, iteration 501 uses codes[0] again.
    int i = 0;
    for (auto _ : state) {
        // Each iteration calls Go(1, 1) before writing the next code into txtEntry.
        w.entry().Go(1, 1);
        w.txtEntry->setText(codes()[i++ % codes().size()]);
        int key = ui::KeyCode::Return;
        w.entry().KeyDown(key);
        // A box means the Enter did not finish, so the run stops at the first one and is reported
        // as an error.
        if (boxes > 0) {
            state.SkipWithError("a message box stopped the Enter short");
            break;
        }
    }
    state.counters["boxes"] = boxes;
    // Read once after the loop: the amount in row 1, column 4 of the entry grid, from the last
    // Enter.
    state.counters["amount"] = w.mshflexEntry->TextMatrix(1, 4).toDouble();
    ui::setMessageHandler({});
    gCodeSearch = nullptr;
}
BENCHMARK(BM_EnterOnExamCode)->Unit(benchmark::kMillisecond);

// Issues the entry's statements in the same order with the same arguments: exam look-up, pending
// status, posted today, profile list, maximum quantity, specimen. Only the last result is kept
// alive through DoNotOptimize.
void BM_EnterOnExamCode_BareSql(benchmark::State &state)
{
    db::Connection &c = hospital();
    int i = 0;
    for (auto _ : state) {
        const QString code = codes()[i++ % codes().size()];
        c.Query(QStringLiteral("SELECT LabExamID AS Code, Description AS Name, RateA, RateB, RateC, RateD, RateE, rateF AS RateF, "
                               "NULL AS RateG, RateH, LabSectionID FROM BUILD_FILE.tbCoLabExam WHERE UPPER(LabExamID) = ?"),
                {code});
        c.Call(QStringLiteral("STATION.Nurse_CheckExamStatus"), {kAdmission, code, QStringLiteral("LB")});
        c.Call(QStringLiteral("STATION.Nurse_CheckExam_Posted"), {kAdmission, code, QStringLiteral("LB")});
        c.Call(QStringLiteral("STATION.sp_Nurse_Get_ProfileList"), {code});
        // MaxQty is used only when Isprocedure and Openquantity are both 1, and a NULL MaxQty
        // reads as 1. Every other exam gets 1.
        c.Query(QStringLiteral("SELECT CASE WHEN ISNULL(Isprocedure, 0) = 1 AND ISNULL(Openquantity, 0) = 1 THEN ISNULL(MaxQty, 1) "
                               "ELSE 1 END AS MaxQty FROM BUILD_FILE.tbCoLabExam WHERE LabExamID = ?"),
                {code});
        benchmark::DoNotOptimize(c.Call(QStringLiteral("STATION.sp_Nurse_GetLabExam_Specimen"), {code}).RecordCount());
    }
}
BENCHMARK(BM_EnterOnExamCode_BareSql)->Unit(benchmark::kMillisecond);

// The form is constructed inside the loop, so its construction is timed together with Load.
void BM_LaboratoryList(benchmark::State &state)
{
    hospital();
    gStationCode = QStringLiteral("NIC");
    for (auto _ : state) {
        frmReprintLabForm w;
        w.setPxName(QStringLiteral("DELA CRUZ, BABY BOY"));
        w.setSetIDNum(kAdmission);
        w.Load();
        // Overwritten every iteration; the reported value is the grid's row count after the last
        // Load.
        state.counters["rows"] = w.mshflexLabList->Rows();
    }
}
BENCHMARK(BM_LaboratoryList)->Unit(benchmark::kMillisecond);

void BM_LaboratoryList_BareSql(benchmark::State &state)
{
    db::Connection &c = hospital();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            c.Call(QStringLiteral("STATION.Get_LaboratoryRequests"), {kAdmission, QStringLiteral("NIC"), QString(), QStringLiteral("0")})
                .RecordCount());
}
BENCHMARK(BM_LaboratoryList_BareSql)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The callback passed to runWidgetBenchmarks builds the seeded hospital.
    return runWidgetBenchmarks(argc, argv, [] { hospital(); });
}
