/*
 * Passes the clinical summary's two reads to the running confinement components, using the shared
 * connection's connection string. Each read first checks, through running, that the global
 * component has the expected type, and throws a DbError when it doesn't.
 */
#include "chart/summary/ClinicalSummaryData.h"
#include "components/Confinement.h"
#include "foundation/SharedConnection.h"
#include "foundation/state/Components.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

namespace {

template <class T> T &running(components::clsNurseActivity *component)
{
    // A null component also fails this cast, so a component that was never created gets the same
    // error.
    auto *c = dynamic_cast<T *>(component);
    if (!c)
        throw db::DbError(db::DbError::General, QStringLiteral("The confinement component is not running."));
    return *c;
}

} // namespace

db::Recordset ReadConfinementPeriods(const QString &hospNum, const QDateTime &admissionDate)
{
    auto &confinement = running<components::clsConfinement>(gNurseConfinement);
    return confinement.GetConfinementPeriod(SharedConnection().ConnectionString(), hospNum, admissionDate);
}

db::Recordset ReadConfinementResults(const QString &idNum, const QString &kind)
{
    auto &results = running<components::clsConfinementResults>(gNurseConfinementResults);
    return results.GetConfinementResults(SharedConnection().ConnectionString(), idNum, kind);
}
