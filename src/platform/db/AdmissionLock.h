#pragma once
// What a write for a baby holds: her admission as the admission gate read it inside the
// write's transaction, under the row lock that keeps a transfer or a discharge at another
// station waiting until the write is done. Only the gate makes one, so a procedure or a data
// unit that takes it as a parameter cannot be reached without the gate having passed.
#include <QDateTime>
#include <QString>

class AdmissionGate;

namespace db {

class Connection;

// How a connection notes that its open transaction holds an admission's lock
// (Connection::transactionHolds): rows keyed by her admission need no lock of their own then.
inline QString admissionHeld(const QString &idNum)
{
    return QStringLiteral("admission:") + idNum.trimmed();
}

class AdmissionLock {
public:
    const QString &idNum() const { return m_idNum; }
    const QString &hospNum() const { return m_hospNum; }
    const QString &room() const { return m_room; }
    const QString &roomClass() const { return m_roomClass; }
    const QString &accountNum() const { return m_accountNum; }
    const QString &company() const { return m_company; } // "PERSONAL" for her own account
    const QString &rateClass() const { return m_rateClass; } // the class services are priced at
    // "NAVARRO, BABY BOY (126005)": the baby a refusal names.
    const QString &baby() const { return m_baby; }
    // Invalid while she is admitted; set only for acts that may touch a discharged baby.
    const QDateTime &discharged() const { return m_discharged; }
    // Billing's state of the account as the gate read it under the lock (a "B" visit's own):
    // when billing closed it and when it invoiced it (invalid while not), and the letter of her
    // discharge order ("" without one).
    const QDateTime &billed() const { return m_billed; }
    const QDateTime &invoiced() const { return m_invoiced; }
    const QString &orderStatus() const { return m_orderStatus; }

    // DbError(Transaction) when the lock is not the open transaction's of `c`: a token kept
    // past its save, or passed to another connection, holds no lock any more.
    void requireHeldOn(const Connection &c) const;

private:
    friend class ::AdmissionGate;
    AdmissionLock() = default;

    const Connection *m_on = nullptr;
    quint64 m_transaction = 0;
    QString m_idNum, m_hospNum, m_room, m_roomClass, m_accountNum, m_company, m_rateClass, m_baby, m_orderStatus;
    QDateTime m_discharged, m_billed, m_invoiced;
};

} // namespace db
