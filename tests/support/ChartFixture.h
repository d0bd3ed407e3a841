#pragma once
#include "components/PatientSearch.h"
#include "foundation/Globals.h"
#include "support/SharedDatabase.h"

#include <memory>

namespace testsupport {

// A fresh shared database with the patient component running on it, as after start-up.
class PatientComponentDatabase : public SharedDatabase {
public:
    PatientComponentDatabase() : m_patients(std::make_unique<components::clsPatientSearch>())
    {
        m_patients->InitConnection(conn(), QString());
        gPatientSearch = m_patients.get();
    }
    ~PatientComponentDatabase() { gPatientSearch = nullptr; }

private:
    std::unique_ptr<components::clsPatientSearch> m_patients;
};

} // namespace testsupport
