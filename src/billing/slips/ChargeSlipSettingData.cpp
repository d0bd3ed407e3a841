/*
 * Reads and raises the plain charge slip counter over the shared connection. Setting it probes
 * slip texts upward from the typed number inside one transaction, and commits only when the
 * counter stores exactly the number probed.
 */
#include "billing/slips/ChargeSlipSettingData.h"
#include "foundation/SharedConnection.h"
#include "foundation/charges/ChargeHelpers.h"
#include "platform/db/Connection.h"
#include "platform/db/Counter.h"
#include "platform/db/DbError.h"

namespace {

// Only the first row of the counter table is read; no row answers nothing, which both callers pass
// on as "no counter".
std::optional<qint64> counterOn(db::Connection &c)
{
    const db::Recordset rs = c.Query(QStringLiteral("SELECT ChargeSlip FROM STATION.tbNURChargeSlip"));
    if (rs.IsEOF())
        return std::nullopt;
    return rs["ChargeSlip"].value().toLongLong();
}

QString plainSlip(qint64 n)
{
    return u'C' + QString::number(n) + QChar(0x00D1);
}

} // namespace

std::optional<qint64> ReadPlainSlipCounter()
{
    return counterOn(SharedConnection());
}

std::optional<qint64> SetPlainSlipCounter(qint64 typed)
{
    db::Connection &c = SharedConnection();
    db::Transaction t(c);
    if (!counterOn(c))
        return std::nullopt;
    db::hold(c, db::counters::ChargeSlip);
    qint64 n = typed;
    // The probe runs after the counter row is held. Example: typed 500, with slips for 500 and 501
    // already used, stops at 502.
    while (IsChargeSlipNoUsed(c, plainSlip(n)))
        ++n;
    const qint64 stored = db::raise(c, db::counters::ChargeSlip, n);
    if (stored != n)
        throw db::DbError(db::DbError::General,
                          QStringLiteral("The charge slip counter already stands at %1 and only moves forward: numbers below it "
                                         "may have been handed out. No number was stored.")
                              .arg(stored));
    t.commit();
    return n;
}
