#pragma once
// The discharge notices the ward clears, read and cleared on the shared connection. UI-free;
// every call throws db::DbError when its statement fails.
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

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
// Clears the admission for discharge by `employeeCode`, apostrophes of the remarks kept as
// back-quotes, in one transaction with the gate first. False when nothing was written: the
// notice was cleared already (from another workstation meanwhile) or is gone.
// AdmissionChangedSince when the baby was discharged or is no longer admitted under `idNum`;
// nothing is written then.
bool ClearPatientForDischarge(const QString &idNum, const QString &employeeCode, const QString &remarks);

// "mm/dd/yyyy hh:mm:ss AM/PM"; empty for an invalid time.
QString noticeTimeText(const QDateTime &t);
