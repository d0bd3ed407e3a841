#pragma once
// The reads and writes of the discharge order forms. UI-free; every call uses the shared
// connection and lets database errors (db::DbError) reach the caller.
#include "foundation/admission/Admission.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

namespace db { class AdmissionLock; class Connection; }

// The admission's notice as the order forms read it.
struct DischargeOrderNotice {
    QString RecordStatus; // as stored, untrimmed; one blank for a Null
    QDateTime BillUpTo;
    QDateTime OperationDate; // invalid: no operation
    QString procedures;
    QDateTime OrderedDate;
    QString medicalfees, Remarks, FinalDiagnosis; // "" for a Null
    QDateTime Noticedate;
    QString UserID; // who sent or saved it
};

// The admission's notice (admission number trimmed); none when no order was sent yet.
std::optional<DischargeOrderNotice> ReadDischargeOrderNotice(const QString &idNum);
std::optional<DischargeOrderNotice> ReadDischargeOrderNotice(db::Connection &c, const QString &idNum);

// The order a form loaded, as a send compares it with the order now: none, or its status and
// the time it was sent (a later send by anyone changes that time).
struct DischargeOrderMark {
    bool exists = false;
    QString status; // trimmed
    QDateTime sent;
    bool operator==(const DischargeOrderMark &) const = default;
};
DischargeOrderMark MarkOf(const std::optional<DischargeOrderNotice> &n);

// An order that another station sent or saved since the form loaded: who, when, how it stands.
struct DischargeOrderSentElsewhere {
    QString user;     // the employee code
    QString userName; // "LAST, FIRST", "" when the code is not a nurse's
    QDateTime sent;
    QString status; // trimmed
};
// Inside the send's transaction, after LockDischargeOrder: the order as it is now when it is no
// longer the one `loaded` describes and stands (not revoked); none when the send may go on.
std::optional<DischargeOrderSentElsewhere> DischargeOrderSentSince(db::Connection &c, const QString &idNum,
                                                                   const DischargeOrderMark &loaded);

// The values of one send, by the notice's positions. Date-times go as date-time values.
struct DischargeOrderSend {
    Admission admission;   // as the form read it; 1 is the admission the gate's lock holds
    QString user;          // 2
    QDateTime sent;        // 3, the server's clock
    QDateTime ordered;     // 4
    QDateTime billUpTo;    // 5, a date: its time is midnight
    QDateTime operation;   // 6, sent whatever "With Operation ?" says
    QString diagnosis;     // 7
    QString procedure;     // 8, "" without an operation
    QString fees, remarks; // 9, 10
    QString status;        // 11, "F" final or "S" preliminary
    QString patientName;   // 12, trimmed
    QVariant patientType;  // 13
    QVariant station;      // 14, Null from the case-rate form
    std::optional<int> autoDate; // 15, the case-rate form's only: 1 when the server dates the order
};

// Records the notice for the admission `lock` holds, inside its transaction on `c`. DbError as
// SendDischargeOrder.
void WriteDischargeNotice(db::Connection &c, const db::AdmissionLock &lock, const DischargeOrderSend &s);
// The admission's notice status, trimmed, as `c` reads it now; "" when it has no notice.
QString ReadDischargeOrderStatus(db::Connection &c, const QString &idNum);

// Sends the order in one transaction, the admission taken through the gate first (its row
// lock holds back another workstation's send, save or revoke until this one ends), unless
// another station sent or saved one since the form loaded `loaded`: that one is answered and
// nothing is written. AdmissionChangedSince (nothing written) when she was discharged, moved
// or re-accounted since the form read her, or the nurse lacks the order right now; DbError
// when it fails (nothing saved), and when billing has processed the order meanwhile.
std::optional<DischargeOrderSentElsewhere> SendDischargeOrder(const DischargeOrderSend &s, const DischargeOrderMark &loaded);

// True while an oxygen tank of the admission stands open (a tank row with status 1).
bool HasOpenOxygenTank(const QString &idNum);
bool HasOpenOxygenTank(db::Connection &c, const QString &idNum);

// Revokes the order of the admission `lock` holds with the user and reason, inside the lock's
// transaction on `c`. False when it was processed or revoked meanwhile (nothing changed).
bool RevokeDischargeOrder(db::Connection &c, const db::AdmissionLock &lock, const QString &user, const QString &reason);
// The same in its own transaction, the admission taken through the gate first:
// AdmissionChangedSince (nothing changed) when she was discharged since the form read her, or
// the nurse lacks the order right now.
bool RevokeDischargeOrder(const Admission &admission, const QString &user, const QString &reason);

// The most characters the order's free texts keep, as the notice's columns declare them (0:
// any length).
struct DischargeOrderTextLimits {
    int diagnosis = 0, procedure = 0, fees = 0, remarks = 0;
};
DischargeOrderTextLimits ReadDischargeOrderTextLimits();

// The most characters a revoke reason keeps, as the notice's column declares it (0: any).
int DischargeOrderRevokeReasonLength();
