/*
 * Gives the patient component the program started, or throws DbError, so callers inside their
 * usual try blocks report a missing component the way they report a failed read.
 */
#include "discharge/PatientComponent.h"
#include "foundation/state/Components.h"
#include "platform/db/DbError.h"

components::clsPatientSearch &patientSearch()
{
    if (!gPatientSearch)
        throw db::DbError(db::DbError::General, QStringLiteral("The patient component is not started."));
    return *gPatientSearch;
}
