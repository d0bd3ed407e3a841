#pragma once
#include "platform/db/Procedures.h"

#include <QList>
#include <functional>

namespace testsupport {

// Puts `body` in place of a server procedure for its lifetime; `body` may call the real one
// (a procedure writing for an admission stays one, `real` running it under the caller's lock).
class ProcedureWatch {
public:
    using Body = std::function<db::Recordset(const db::Procedure &real, db::Connection &, const QVariantList &)>;
    ProcedureWatch(const QString &name, Body body) : m_saved(*db::Procedures::find(name))
    {
        if (m_saved.forAdmission)
            db::Procedures::add(m_saved.name, m_saved.parameterCount,
                                [real = m_saved.forAdmission, body](db::Connection &c, const db::AdmissionLock &lock, const QVariantList &a) {
                                    return body([&](db::Connection &on, const QVariantList &args) { return real(on, lock, args); }, c, a);
                                });
        else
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
