#pragma once
#include "components/PatientSearch.h"

// The patient component the program started with; DbError when it was not started.
components::clsPatientSearch &patientSearch();
