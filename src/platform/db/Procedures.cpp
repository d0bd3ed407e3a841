#include "platform/db/Procedures.h"

#include <QHash>

namespace db {

static QHash<QString, ProcedureInfo> &registry()
{
    static QHash<QString, ProcedureInfo> r;
    return r;
}

QString Procedures::normalise(const QString &name)
{
    QString n = name.trimmed().toLower();
    n.replace(QLatin1String(".dbo."), QLatin1String("."));
    n.replace(QLatin1String(".."), QLatin1String("."));
    return n;
}

void Procedures::add(const QString &qualifiedName, int parameterCount, Procedure body)
{
    registry().insert(normalise(qualifiedName), ProcedureInfo{qualifiedName, parameterCount, std::move(body)});
}

void Procedures::remove(const QString &name)
{
    registry().remove(normalise(name));
}

const ProcedureInfo *Procedures::find(const QString &name)
{
    auto &r = registry();
    auto it = r.constFind(normalise(name));
    return it == r.constEnd() ? nullptr : &it.value();
}

int Procedures::parameterCount(const QString &name)
{
    const ProcedureInfo *p = find(name);
    return p ? p->parameterCount : -1;
}

} // namespace db
