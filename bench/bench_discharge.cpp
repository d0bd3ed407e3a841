// The chart's discharge dialog on the generated hospital: the discharge save after the
// nurse's answers (the component's discharge, the maintained room, the reasons, one
// transaction), the direct room transfer's save and its room check, each beside the bare
// statements it amounts to, and the dialog's load.
#include "components/CurrentUser.h"
#include "components/search/PatientSearch.h"
#include "discharge/DischargeData.h"
#include "discharge/RoomTransferData.h"
#include "discharge/RoomTransferTab.h"
#include "discharge/desk/DischargeDeskData.h"
#include "discharge/desk/DischargeNoticeData.h"
#include "discharge/frmDischargeMenu.h"
#include "foundation/Globals.h"
#include "foundation/SharedConnection.h"
#include "foundation/state/chart/CurrentChart.h"
#include "platform/db/Connection.h"
#include "server/generators/DataGenerator.h"

#include <QLineEdit>

#include <benchmark/benchmark.h>
#include "BenchHospital.h"
#include "EntryBench.h"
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
    static components::clsCurrentuser nurse; // the logged-in nurse whose rights the gate reads
    nurse.EmployeeCode = QStringLiteral("N001");
    gCurrentUser = &nurse;
    DischargeEntry e;
    e.admission = *ReadAdmission(kBaby);
    e.dischargeDate = db::parseStoredDateTime(c.Query(QStringLiteral("SELECT GETDATE() AS Now"))["Now"].value());
    e.resultCode = QStringLiteral("2");
    e.dispositionCode = QStringLiteral("5");
    e.userId = QStringLiteral("N001");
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
                  {e.dischargeDate, e.resultCode, e.dispositionCode, e.userId, QStringLiteral("NICU-08"), e.doctorCode, kBaby});
        c.Execute(QStringLiteral("UPDATE STATION.tbNurseMaintainedRoom SET RecordStatus = 'D', UpdatedBy = ?, UpdateDate = GETDATE() "
                                 "WHERE IDNum = ? AND ISNULL(RecordStatus, '') = ''"),
                  {e.userId, kBaby});
        c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET ReasonReferredTo = '', ReferredTo = '', HospID = '' WHERE IDNum = ?"),
                  {kBaby});
        c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatientHistory SET HAMAReason = ? WHERE IDNum = ?"), {e.reason, kBaby});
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
    gCurrentChart.admission = ReadAdmission(kBaby).value_or(Admission{}); // as the chart header reads it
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

// Goal: under 50 ms on SQLite, 100 ms on PostgreSQL. The discharge desk's save with its final
// diagnosis, billing date and log row.
void BM_SaveDeskDischarge(benchmark::State &state)
{
    eachDischarge(state, [&state](db::Connection &c, const DischargeEntry &e) {
        c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET BillingDate = NULL WHERE IDNum = ?"), {kBaby});
        DeskSave s;
        s.entry = e;
        s.finalDiagnosis = QStringLiteral("NEONATAL JAUNDICE, RESOLVED");
        s.stationCode = QStringLiteral("NIC");
        s.autoBillingDate = true;
        if (!SaveDeskDischarge(s))
            state.SkipWithError("the discharge was refused");
    });
}
BENCHMARK(BM_SaveDeskDischarge)->Unit(benchmark::kMillisecond);

// Goal: under 50 ms. The station's babies ready for discharge, as the desk lists them.
void BM_DischargeDeskList(benchmark::State &state)
{
    hospital();
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadDischargeList(QStringLiteral("NIC")));
}
BENCHMARK(BM_DischargeDeskList)->Unit(benchmark::kMillisecond);

// Goal: under 50 ms. The discharge notices of the house.
void BM_DischargeNoticeList(benchmark::State &state)
{
    hospital();
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadDischargeNotices());
}
BENCHMARK(BM_DischargeNoticeList)->Unit(benchmark::kMillisecond);

// The baby back in her room with her room held, her done transfers gone.
void moveBack(db::Connection &c)
{
    c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET RoomID = 'NICU-08', RoomRate = 1500 WHERE IDNum = ?"), {kBaby});
    c.Execute(QStringLiteral("UPDATE STATION.tbNurseMaintainedRoom SET RecordStatus = NULL WHERE IDNum = ?"), {kBaby});
    c.Execute(QStringLiteral("DELETE FROM STATION.tbRoomTransferRequest WHERE IDNum = ?"), {kBaby});
}

void eachTransfer(benchmark::State &state, const std::function<void(db::Connection &, const RoomTransferEntry &)> &transfer)
{
    db::Connection &c = hospital();
    readmit(c);
    moveBack(c);
    RoomTransferEntry e;
    e.at = entry(c).dischargeDate;
    e.admission = *ReadAdmission(kBaby);
    e.newRoom = QStringLiteral("NICU-16"); // the demo's free semi-private bed: a transfer refused would time nothing
    e.userId = QStringLiteral("N001");
    e.rate = db::Money::fromCentavos(250000);
    e.stationCode = QStringLiteral("NIC");
    StatementTally tally(c);
    for (auto _ : state) {
        state.PauseTiming();
        moveBack(c);
        state.ResumeTiming();
        tally.begin();
        transfer(c, e);
        tally.end();
    }
    tally.report(state);
    moveBack(c);
}

// Goal: under 50 ms on SQLite, 100 ms on PostgreSQL.
void BM_SaveDirectTransfer(benchmark::State &state)
{
    eachTransfer(state, [&state](db::Connection &, const RoomTransferEntry &e) {
        if (SaveDirectTransfer(e))
            state.SkipWithError("the transfer was refused");
    });
}
BENCHMARK(BM_SaveDirectTransfer)->Unit(benchmark::kMillisecond);

void BM_BareTransferStatements(benchmark::State &state)
{
    eachTransfer(state, [](db::Connection &c, const RoomTransferEntry &e) {
        db::Transaction t(c);
        lockAdmissionRow(c, kBaby);
        c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET RoomID = ?, RoomRate = ? WHERE IDNum = ? AND DcrDate IS NULL"),
                  {e.newRoom, e.rate.toString(), kBaby});
        c.Execute(QStringLiteral("INSERT INTO STATION.tbRoomTransferRequest (IDNum, RoomID, RoomRate, TransferDate, RequestBy, RecordStatus) "
                                 "VALUES (?, ?, ?, ?, ?, 'Y')"),
                  {kBaby, e.newRoom, e.rate.toString(), e.at, e.userId});
        c.Execute(QStringLiteral("UPDATE STATION.tbNurseMaintainedRoom SET RecordStatus = 'R', UpdatedBy = ?, UpdateDate = GETDATE() "
                                 "WHERE IDNum = ? AND ISNULL(RecordStatus, '') = ''"),
                  {e.userId, kBaby});
        t.commit();
    });
}
BENCHMARK(BM_BareTransferStatements)->Unit(benchmark::kMillisecond);

// Goal: under 20 ms. A room of another station: the look-up and the pending count.
void BM_RoomCheck(benchmark::State &state)
{
    db::Connection &c = hospital();
    readmit(c);
    gPatientSearch->ValidateAdmission(kBaby);
    RoomTransferTab tab;
    tab.load(*ReadAdmission(kBaby), QStringLiteral("BENCH, BABY"), QStringLiteral("NEONATAL ICU"), QDateTime::currentDateTime());
    gStationCode = QStringLiteral("NIC");
    BenchBoxes boxes; // a refusal's box would wait for a click no benchmark gives
    for (auto _ : state) {
        tab.txtNewRoom->setText(QStringLiteral("4W-03")); // the demo's free bed of another ward
        benchmark::DoNotOptimize(tab.checkRoom());
    }
    state.counters["boxes"] = boxes.count;
}
BENCHMARK(BM_RoomCheck)->Unit(benchmark::kMillisecond);

void BM_BareRoomCheck(benchmark::State &state)
{
    db::Connection &c = hospital();
    for (auto _ : state) {
        benchmark::DoNotOptimize(c.Query(QStringLiteral("SELECT R.RoomID, R.RoomRate, R.StationID, S.Station FROM BUILD_FILE.tbCoRoom R "
                                                        "LEFT JOIN BUILD_FILE.tbCoStation S ON S.StationID = R.StationID "
                                                        "WHERE UPPER(R.RoomID) = ?"),
                                         {QStringLiteral("4W-03")}));
        benchmark::DoNotOptimize(c.Query(QStringLiteral("SELECT RequestNum FROM STATION.tbNurseCommunicationFile "
                                                        "WHERE IDNum = ? AND COALESCE(RecordStatus, '') = ''"),
                                         {kBaby}));
    }
}
BENCHMARK(BM_BareRoomCheck)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv);
}
