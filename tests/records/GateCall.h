#pragma once
// A procedure that writes for an admission, run in a test as a station's save runs it: inside
// a transaction of its own (or the caller's), the admission taken through the gate as `act`.
#include "foundation/admission/AdmissionGate.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"

namespace recordstest {

inline db::Recordset callForBaby(db::Connection &c, const QString &idNum, const QString &procedure, const QVariantList &args,
                                 Act act = Act::Dose)
{
    db::Transaction t(c);
    const std::optional<Admission> held = ReadAdmissionForWrite(c, idNum);
    if (!held)
        throw db::DbError(db::DbError::General, QStringLiteral("No admission %1 in the fixture.").arg(idNum));
    const db::AdmissionLock lock = AdmissionGate::take(c, *held, act);
    db::Recordset rs = c.Call(lock, procedure, args);
    t.commit();
    return rs;
}

// While it lives, the admission procedure `name` fails its `nth` call with "disk full" (a
// DbError) and runs as itself otherwise.
class FailingCall {
public:
    FailingCall(const QString &name, int nth) : m_real(*db::Procedures::find(name))
    {
        db::Procedures::add(m_real.name, m_real.parameterCount,
                            db::AdmissionProcedure([this, nth](db::Connection &c, const db::AdmissionLock &lock, const QVariantList &a) {
                                if (++m_calls == nth)
                                    throw db::DbError(db::DbError::General, QStringLiteral("disk full"));
                                return m_real.forAdmission(c, lock, a);
                            }));
    }
    ~FailingCall() { db::Procedures::add(m_real.name, m_real.parameterCount, m_real.forAdmission); }
    FailingCall(const FailingCall &) = delete;
    FailingCall &operator=(const FailingCall &) = delete;

private:
    db::ProcedureInfo m_real;
    int m_calls = 0;
};

} // namespace recordstest
