#pragma once
#include "platform/db/Recordset.h"

#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>

namespace db {

class AdmissionLock;
class Connection;

// The server procedures: C++ functions registered under their qualified names
// ("STATION.sp_Get_NUR_PatientList"); names match ignoring letter case, and the old
// "DB..name" form is the same name. A procedure runs on the caller's connection and
// inside the caller's transaction; it returns a record set or an empty, closed one.
using Procedure = std::function<Recordset(Connection &, const QVariantList &args)>;
// A procedure that writes rows for an admission: it takes the admission gate's lock, and the
// admission it writes for is the lock's, whatever its arguments name.
using AdmissionProcedure = std::function<Recordset(Connection &, const AdmissionLock &, const QVariantList &args)>;

struct ProcedureInfo {
    QString name;
    int parameterCount = 0;
    Procedure body;               // empty for a procedure that writes for an admission
    AdmissionProcedure forAdmission;
};

// Workstations may open the hospital from several threads at once (each on its own
// connection), so the registry is shared under a lock and a look-up hands back a copy:
// a procedure re-registered meanwhile never frees the one being run.
class Procedures {
public:
    static void add(const QString &qualifiedName, int parameterCount, Procedure body);
    static void add(const QString &qualifiedName, int parameterCount, AdmissionProcedure body);
    // Takes a procedure away, as a database that lacks it (tests); nothing when absent.
    static void remove(const QString &name);
    static std::optional<ProcedureInfo> find(const QString &name);
    static bool exists(const QString &name) { return find(name).has_value(); }
    // -1 when the procedure does not exist.
    static int parameterCount(const QString &name);
    static QString normalise(const QString &name);
};

} // namespace db
