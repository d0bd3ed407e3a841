#pragma once
// The discharge notices the ward clears, read and cleared on the shared connection. UI-free;
// every call throws db::DbError when its statement fails.
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace db {
class AdmissionLock;
class Connection;
} // namespace db

struct DischargeNoticeLine {
    QString patient, room, idNum, dischargeNurse;
    QDateTime noticed; // invalid: no notice time
    bool cleared = false;
};
// The notices in the order the server gives them.
std::vector<DischargeNoticeLine> ReadDischargeNotices();

struct DischargeNotice {
    QString lastName, firstName, middleName, hospNum, idNum;
    QDateTime admitted;
    QString doctor, room;
    QDateTime noticed, ordered;
    QString dischargeNurse, remarks;
    QString clearedBy; // empty while open
    QDateTime cleared; // invalid while open
    QString clearRemarks;
};
// The admission's notice; none when it has no notice to clear.
std::optional<DischargeNotice> ReadDischargeNotice(const QString &idNum);

// At most this many characters of clearing remarks are kept.
constexpr int kClearRemarksLength = 30;
// Clears the admission for discharge by `employeeCode`, the remarks as typed, in one transaction with the gate first. AdmissionChangedSince when the baby was
// discharged or is no longer admitted under `idNum`; DbError(Refused), naming her, when the
// clearance wrote nothing: why is read again under the lock (cleared already from another
// workstation, her order revoked or withdrawn). Nothing is written then.
void ClearPatientForDischarge(const QString &idNum, const QString &employeeCode, const QString &remarks);
// Why a clearance of the admission `lock` holds wrote nothing, in words naming her; inside
// the clearance's transaction.
QString WhyNotCleared(db::Connection &c, const db::AdmissionLock &lock);

// "mm/dd/yyyy hh:mm:ss AM/PM"; empty for an invalid time.
QString noticeTimeText(const QDateTime &t);
