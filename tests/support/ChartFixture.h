/*
 * Sets up a shared database with the patient search, nurse request and nurse result components
 * connected to it, as after start-up, and a current user N001 whose rights row is inserted. The
 * constructor connects each component to conn() before publishing it through its global pointer,
 * so code under test reaches these instances through the globals. The destructor clears those
 * globals before the owned members are destroyed.
 */
#pragma once
#include "components/CurrentUser.h"
#include "components/requests/NurseRequests.h"
#include "components/requests/NurseResults.h"
#include "components/search/PatientSearch.h"
#include "server/Rows.h"
#include "foundation/Globals.h"
#include "support/SharedDatabase.h"

#include <memory>

namespace testsupport {

// A fresh shared database with the patient component running on it, as after start-up,
// and nurse N001 logged in with `rights`.
class PatientComponentDatabase : public SharedDatabase {
public:
    explicit PatientComponentDatabase(const QString &rights = QStringLiteral("|1|10|11|12|16"))
        : m_patients(std::make_unique<components::clsPatientSearch>()), m_user(std::make_unique<components::clsCurrentuser>())
    {
        m_patients->InitConnection(conn(), QString());
        gPatientSearch = m_patients.get();
        m_requests.InitConnection(conn(), QString());
        gNurseRequests = &m_requests;
        m_results.InitConnection(conn(), QString());
        gNurseResults = &m_results;
        m_user->EmployeeCode = QStringLiteral("N001");
        gCurrentUser = m_user.get();
        server::insertRow(conn(), "STATION.tbNurseUserRights", {{"EmployeeID", "N001"}, {"EmployeeRights", rights}});
    }
    // Members are destroyed after this body runs, so nulling the globals here keeps any later use
    // of them from reaching freed objects.
    ~PatientComponentDatabase()
    {
        gPatientSearch = nullptr;
        gCurrentUser = nullptr;
        gNurseRequests = nullptr;
        gNurseResults = nullptr;
    }

private:
    std::unique_ptr<components::clsPatientSearch> m_patients;
    std::unique_ptr<components::clsCurrentuser> m_user;
    components::clsRequest m_requests;
    components::clsResults m_results;
};

} // namespace testsupport
