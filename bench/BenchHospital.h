#pragma once
// The hospital of a benchmark: the demo hospital in a temporary folder (or at
// NURSERY_BENCH_DB), given its benchmark's rows when this run created it, with the shared connection and the
// patient and request components on it, as after start-up.
// NURSERY_BENCH_ADMISSIONS sets the generated hospital's size (benchAdmissions()).
#include "BenchSeed.h"
#include "components/CurrentUser.h"
#include "components/drugs/Drug.h"
#include "components/requests/NurseRequests.h"
#include "components/search/PatientSearch.h"
#include "foundation/Globals.h"
#include "foundation/SharedConnection.h"
#include "foundation/admission/Admission.h"
#include "foundation/state/Components.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "server/hospital/Hospital.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

inline db::Connection &benchHospital(const std::function<void(db::Connection &)> &seed)
{
    static QTemporaryDir dir;
    static std::unique_ptr<db::Connection> c = [&] {
        const QString cs = qEnvironmentVariable("NURSERY_BENCH_DB", QStringLiteral("sqlite:") + dir.path());
        // a hospital another run created (perhaps still measuring on it) keeps the rows it has:
        // seeding it again would collide with them
        bool existed = true;
        try {
            server::openHospital(cs, server::HospitalOpen::Existing);
        } catch (const db::DbError &) {
            existed = false;
        }
        auto conn = server::openHospital(cs, server::HospitalOpen::CreateWithDemo);
        if (!existed)
            seedOnce(*conn, seed);
        return conn;
    }();
    static components::clsPatientSearch patients;
    static components::clsRequest requests;
    // saves check the signed-in nurse's right at the act: the demo's head nurse holds every right
    static components::clsCurrentuser nurse;
    static bool ready = [] {
        nurse.EmployeeCode = QStringLiteral("N001");
        gCurrentUser = &nurse;
        setSharedConnectionProvider([]() -> db::Connection & { return *c; });
        patients.InitConnection(*c, QString());
        gPatientSearch = &patients;
        requests.InitConnection(*c, QString());
        gNurseRequests = &requests;
        return true;
    }();
    Q_UNUSED(ready);
    return *c;
}

// The drug component on `c` for the benchmark's lifetime, as a posting window finds it.
struct BenchDrug {
    components::clsDrug drug;
    explicit BenchDrug(db::Connection &c)
    {
        drug.InitConnection(c, QString());
        gDrug = &drug;
    }
    ~BenchDrug() { gDrug = nullptr; }
};

// The round trips of one save, out of `trips` (Connection::roundTrips() across the timed
// loop): the figure set beside the bare SQL's.
inline double roundTripsPerSave(const benchmark::State &state, qint64 trips)
{
    return state.iterations() > 0 ? double(trips) / double(state.iterations()) : 0.0;
}

// The statements a save sends (on PostgreSQL each a round trip), counted between begin() and
// end() of each timed save, set per save as the benchmark's "statements" beside its bare twin's.
class StatementTally {
public:
    explicit StatementTally(db::Connection &c) : m_c(c) {}
    void begin() { m_at = m_c.roundTrips(); }
    void end() { m_sum += m_c.roundTrips() - m_at; }
    void report(benchmark::State &state) const { state.counters["statements"] = roundTripsPerSave(state, m_sum); }

private:
    db::Connection &m_c;
    qint64 m_at = 0, m_sum = 0;
};

// The lock a save's gate takes on the admission row: a bare twin takes it too, so the two
// wait alike and a ratio measures the code.
inline void lockAdmissionRow(db::Connection &c, const QString &idNum)
{
    c.Query(QStringLiteral("SELECT IDNum FROM PATIENT_DATA.tbPatient WHERE IDNum = ?") + c.dialect().lockRows(), {idNum});
}

// The admission `idNum` as a window holds it, N001 signed in: what a save's admission gate
// checks. The demo's N001 holds every right.
inline Admission benchAdmission(db::Connection &c, const QString &idNum)
{
    static components::clsCurrentuser user;
    user.EmployeeCode = QStringLiteral("N001");
    gCurrentUser = &user;
    db::Transaction t(c);
    return *ReadAdmissionForWrite(c, idNum);
}
