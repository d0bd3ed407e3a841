/*
 * Keeps a process-wide registry of procedures keyed by normalised name, guarded by a shared mutex:
 * add and remove take it exclusively, find shares it and returns a copy of the entry. Adding under
 * a name that normalises to an existing key replaces that entry.
 */
#include "platform/db/Procedures.h"

#include <QHash>
#include <shared_mutex>

namespace db {

static QHash<QString, ProcedureInfo> &registry()
{
    static QHash<QString, ProcedureInfo> r;
    return r;
}

static std::shared_mutex &registryLock()
{
    static std::shared_mutex m;
    return m;
}

QString Procedures::normalise(const QString &name)
{
    // " STATION.dbo.Name " and "STATION..Name" both become "station.name".
    QString n = name.trimmed().toLower();
    n.replace(QLatin1String(".dbo."), QLatin1String("."));
    n.replace(QLatin1String(".."), QLatin1String("."));
    return n;
}

void Procedures::add(const QString &qualifiedName, int parameterCount, Procedure body)
{
    ProcedureInfo info{qualifiedName, parameterCount, std::move(body)};
    std::unique_lock g(registryLock());
    registry().insert(normalise(qualifiedName), std::move(info));
}

void Procedures::add(const QString &qualifiedName, int parameterCount, AdmissionProcedure body)
{
    ProcedureInfo info{qualifiedName, parameterCount, {}, std::move(body)};
    std::unique_lock g(registryLock());
    registry().insert(normalise(qualifiedName), std::move(info));
}

void Procedures::remove(const QString &name)
{
    const QString key = normalise(name);
    std::unique_lock g(registryLock());
    registry().remove(key);
}

std::optional<ProcedureInfo> Procedures::find(const QString &name)
{
    const QString key = normalise(name);
    std::shared_lock g(registryLock());
    const auto &r = registry();
    auto it = r.constFind(key);
    if (it == r.constEnd())
        return std::nullopt;
    return it.value();
}

int Procedures::parameterCount(const QString &name)
{
    const std::optional<ProcedureInfo> p = find(name);
    // -1 keeps an absent procedure apart from one that takes no parameters.
    return p ? p->parameterCount : -1;
}

} // namespace db
