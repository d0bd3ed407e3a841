#include "billing/slips/ChargeSlipSettingData.h"
#include "foundation/SharedConnection.h"
#include "foundation/charges/ChargeHelpers.h"
#include "platform/db/Connection.h"
#include "platform/db/Counter.h"

namespace {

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
    while (IsChargeSlipNoUsed(c, plainSlip(n)))
        ++n;
    c.Execute(QStringLiteral("UPDATE STATION.tbNURChargeSlip SET ChargeSlip = ?"), {n});
    t.commit();
    return n;
}
