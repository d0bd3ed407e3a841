// The chart's discharge on the generated hospital: the save after the nurse's answers (the
// component's discharge, the maintained room, the reasons, one transaction) beside the bare
// statements it amounts to, and the dialog's load.
#include "components/CurrentUser.h"
#include "components/PatientSearch.h"
#include "discharge/DischargeData.h"
#include "discharge/frmDischargeMenu.h"
#include "foundation/Globals.h"
#include "foundation/SharedConnection.h"
#include "foundation/state/CurrentChart.h"
#include "platform/db/Connection.h"
#include "server/DataGenerator.h"

#include <benchmark/benchmark.h>
#include "BenchHospital.h"
#include "WidgetBench.h"

namespace {

const QString kBaby = QStringLiteral("126008"); // a demo baby with a maintained room

db::Connection &hospital()
{
    return benchHospital([](db::Connection &c) {
        server::generateHospital(c, QDateTime::currentDateTime(), {.admissions = benchAdmissions()});
    });
}

// The baby admitted again, her room held again: every timed save discharges her afresh.
void readmit(db::Connection &c)
{
    c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET DcrDate = NULL WHERE IDNum = ?"), {kBaby});
    c.Execute(QStringLiteral("UPDATE STATION.tbNurseMaintainedRoom SET RecordStatus = NULL WHERE IDNum = ?"), {kBaby});
}

DischargeEntry entry(db::Connection &c)
{
    DischargeEntry e;
    e.idNum = kBaby;
    e.dischargeDate = db::parseStoredDateTime(c.Query(QStringLiteral("SELECT GETDATE() AS Now"))["Now"].value());
    e.resultCode = QStringLiteral("2");
    e.dispositionCode = QStringLiteral("5");
    e.userId = QStringLiteral("N001");
    e.room = QStringLiteral("NICU-08");
    e.doctorCode = QStringLiteral("D005");
    e.reason = QStringLiteral("PARENTS' DECISION");
    return e;
}

// Times `discharge` of the baby, readmitted before each run outside the timing.
void eachDischarge(benchmark::State &state, const std::function<void(db::Connection &, const DischargeEntry &)> &discharge)
{
    db::Connection &c = hospital();
    const DischargeEntry e = entry(c);
    for (auto _ : state) {
        state.PauseTiming();
        readmit(c);
        state.ResumeTiming();
        discharge(c, e);
    }
}

// Goal: under 50 ms on SQLite, 100 ms on PostgreSQL.
void BM_SaveChartDischarge(benchmark::State &state)
{
    eachDischarge(state, [&state](db::Connection &, const DischargeEntry &e) {
        if (!SaveChartDischarge(e))
            state.SkipWithError("the discharge was refused");
    });
}
BENCHMARK(BM_SaveChartDischarge)->Unit(benchmark::kMillisecond);

void BM_BareDischargeStatements(benchmark::State &state)
{
    eachDischarge(state, [](db::Connection &c, const DischargeEntry &e) {
        db::Transaction t(c);
        c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET DcrDate = ?, ResultID = ?, DispositionID = ?, DcrUserID = ?, "
                                 "DcrRoomID = ?, DcrDoctorID = ? WHERE IDNum = ? AND DcrDate IS NULL"),
                  {e.dischargeDate, e.resultCode, e.dispositionCode, e.userId, e.room, e.doctorCode, e.idNum});
        c.Execute(QStringLiteral("UPDATE STATION.tbNurseMaintainedRoom SET RecordStatus = 'D', UpdatedBy = ?, UpdateDate = GETDATE() "
                                 "WHERE IDNum = ? AND ISNULL(RecordStatus, '') = ''"),
                  {e.userId, e.idNum});
        c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET ReasonReferredTo = '', ReferredTo = '', HospID = '' WHERE IDNum = ?"),
                  {e.idNum});
        c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatientHistory SET HAMAReason = ? WHERE IDNum = ?"), {e.reason, e.idNum});
        t.commit();
    });
}
BENCHMARK(BM_BareDischargeStatements)->Unit(benchmark::kMillisecond);

// Goal: under 50 ms.
void BM_DischargeMenuLoad(benchmark::State &state)
{
    db::Connection &c = hospital();
    readmit(c);
    gClientName = QStringLiteral("WEP");
    gCurrentChart.idNum = kBaby;
    gCurrentChart.room = QStringLiteral("NICU-08");
    static components::clsCurrentuser nurse;
    nurse.EmployeeCode = QStringLiteral("N001");
    gCurrentUser = &nurse;
    gPatientSearch->ValidateAdmission(kBaby);
    frmDischargeMenu &f = frmDischargeMenu::instance();
    for (auto _ : state)
        f.Form_Load();
}
BENCHMARK(BM_DischargeMenuLoad)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv);
}
