// The operation schedule: a day of 200 bookings in ten rooms filling the day view, painted
// (goal: under 50 ms), and the request list of a station holding 2,000 requests (goal:
// under 50 ms).
#include "chart/schedule/ScheduleTab.h"
#include "chart/schedule/frmScheduleRequestStatus.h"
#include "foundation/Globals.h"
#include "platform/db/Connection.h"
#include "platform/ui/DayScheduler.h"
#include "platform/ui/FlexGrid.h"
#include "server/Rows.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <benchmark/benchmark.h>
#include "BenchHospital.h"
#include "WidgetBench.h"

namespace {

// A fixed day keeps every booking and request date the same whatever day the benchmark runs.
const QDate kDay(2030, 3, 12);

db::Connection &hospital()
{
    return benchHospital([](db::Connection &c) {
        db::Transaction t(c);
        // Both tables are emptied first, so the room and booking counts checked below are exactly
        // the seeded ones.
        c.Execute(QStringLiteral("DELETE FROM SCHEDULE.tbORRooms"));
        c.Execute(QStringLiteral("DELETE FROM SCHEDULE.tbORSchedule"));
        for (int r = 1; r <= 10; ++r)
            server::insertRow(c, "SCHEDULE.tbORRooms",
                              {{"RoomID", QStringLiteral("B%1").arg(r)}, {"RoomName", QStringLiteral("OR %1").arg(r)}, {"SortOrder", r}});
        // One counter numbers both loops: the day bookings get RequestNum 1 to 200 and the
        // requests get 201 to 2200.
        int number = 0;
        // 20 bookings a room on the day, some overlapping.
        for (int r = 1; r <= 10; ++r)
            for (int i = 0; i < 20; ++i)
                server::insertRow(c, "SCHEDULE.tbORSchedule",
                                  {{"RequestNum", ++number}, {"IDNum", "125900"}, {"HospNum", "H9"}, {"StationCode", "MED"},
                                   {"StartTime", QDateTime(kDay, QTime(7, 0)).addSecs(i * 30 * 60)},
                                   {"Description", QStringLiteral("Patient Name :PATIENT %1 Procedure :CIRCUMCISION").arg(number)},
                                   {"RequestDate", QDateTime(kDay.addDays(-3), QTime(9, 0))}, {"RoomName", QStringLiteral("OR %1").arg(r)},
                                   {"Length", 30 + (i % 3) * 30}, {"CategoryName", i % 2 ? "Elective" : "Emergency"},
                                   {"Status", "Confirmed"}});
        // The statuses cycle by i % 3, so the 2,000 requests split into 667 Pending, 667 Confirmed
        // and 666 Revoked.
        const char *statuses[] = {"Pending", "Confirmed", "Revoked"};
        for (int i = 0; i < 2000; ++i)
            server::insertRow(c, "SCHEDULE.tbORSchedule",
                              {{"RequestNum", ++number}, {"IDNum", "126001"}, {"HospNum", "H100001"}, {"StationCode", "BNC"},
                               {"StartTime", QDateTime(kDay, QTime(8, 0)).addDays(-i)}, {"Description", "Patient Name :X"},
                               {"ProcedureCode", "ORP01"}, {"SurgeonCode", "D001"}, {"RequestedBy", "N001"},
                               {"RequestDate", QDateTime(kDay, QTime(8, 0)).addDays(-i - 1)}, {"Status", statuses[i % 3]}});
        // The counter is set to the last number used (2200), in step with the seeded rows.
        c.Execute(QStringLiteral("UPDATE SCHEDULE.tbORCounter SET RequestNum = ?"), {number});
        t.commit();
    });
}

void BM_DaySchedule200(benchmark::State &state)
{
    hospital();
    QLineEdit txtId(QStringLiteral("126001")), txtPno(QStringLiteral("H100001")), txtPatient(QStringLiteral("X"));
    // The form reads the patient from these three line edits, which stay fixed for the whole run.
    ScheduleTab page(&txtId, &txtPno, &txtPatient);
    page.resize(1400, 800);
    page.LoadOperatingRooms();
    page.MonthView1->setSelectedDate(kDay);
    for (auto _ : state) {
        page.LoadDaySchedule();
        // Grabbing the widget forces a full paint, so each iteration times both the load and the
        // painting.
        benchmark::DoNotOptimize(page.Schedule1->grab());
    }
    // Checked once after the loop, on the state left by the last load.
    if (page.Schedule1->bookings().size() != 200)
        state.SkipWithError("the day does not hold 200 bookings");
}
BENCHMARK(BM_DaySchedule200)->Unit(benchmark::kMillisecond);

void BM_RequestList2000(benchmark::State &state)
{
    hospital();
    // BNC is the station of all 2,000 seeded requests.
    gStationCode = QStringLiteral("BNC");
    frmScheduleRequestStatus &w = frmScheduleRequestStatus::instance();
    for (auto _ : state)
        w.Load();
    // The grid must hold one row beyond the 2,000 requests.
    if (w.mshflexPending->Rows() != 2001)
        state.SkipWithError("the list does not hold 2,000 requests");
}
BENCHMARK(BM_RequestList2000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv);
}
