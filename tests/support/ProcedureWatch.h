#pragma once
#include "platform/db/Procedures.h"

#include <QList>
#include <functional>

namespace testsupport {

// Puts `body` in place of a server procedure for its lifetime; `body` may call the real one.
// A procedure that writes for an admission stays one: `real` runs it under the caller's lock.
class ProcedureWatch {
public:
    using Body = std::function<db::Recordset(const db::Procedure &real, db::Connection &, const QVariantList &)>;
    ProcedureWatch(const QString &name, Body body) : m_saved(*db::Procedures::find(name))
    {
        if (m_saved.forAdmission) {
            db::Procedures::add(m_saved.name, m_saved.parameterCount,
                                db::AdmissionProcedure([real = m_saved.forAdmission, body](db::Connection &c, const db::AdmissionLock &lock,
                                                                                           const QVariantList &a) {
                                    return body([&real, &lock](db::Connection &c2, const QVariantList &a2) { return real(c2, lock, a2); }, c, a);
                                }));
            return;
        }
        db::Procedures::add(m_saved.name, m_saved.parameterCount,
                            [real = m_saved.body, body](db::Connection &c, const QVariantList &a) { return body(real, c, a); });
    }
    ~ProcedureWatch()
    {
        if (m_saved.forAdmission)
            db::Procedures::add(m_saved.name, m_saved.parameterCount, m_saved.forAdmission);
        else
            db::Procedures::add(m_saved.name, m_saved.parameterCount, m_saved.body);
    }

private:
    db::ProcedureInfo m_saved;
};

// Records the arguments of every call and lets the real procedure run.
class ProcedureCalls {
public:
    explicit ProcedureCalls(const QString &name)
        : m_watch(name, [this](const db::Procedure &real, db::Connection &c, const QVariantList &a) {
              calls << a;
              return real(c, a);
          })
    {
    }
    QList<QVariantList> calls;

private:
    ProcedureWatch m_watch;
};

} // namespace testsupport
