/*
 * Refuses a lock token unless it was taken on this same connection, inside the transaction open
 * now, matched by that transaction's serial number.
 */
#include "platform/db/AdmissionLock.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

namespace db {

void AdmissionLock::requireHeldOn(const Connection &c) const
{
    if (m_on != &c || !c.InTransaction() || c.transactionSerial() != m_transaction)
        throw DbError(DbError::Transaction,
                      QStringLiteral("The admission of %1 was not read inside this save; nothing was written.").arg(m_baby));
}

} // namespace db
