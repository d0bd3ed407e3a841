#pragma once
// The admission a window was opened for, held as a value: what its acts name and what they
// must find unchanged when they write. UI-free.
#include <QDateTime>
#include <QString>
#include <optional>

namespace components { class AdmissionRecord; }
namespace db { class Connection; }

struct Admission {
    QString idNum, hospNum;
    QString lastName, firstName;
    QString room, roomClass;
    QString rateClass; // the class services are priced at: "H" for an HMO account under HMO rates
    // the account the slips name
    QString accountNum, company; // company "PERSONAL" for the patient's own account
    QString membership, admType, patientType;
    QDateTime discharged; // invalid while admitted
    // billing's state of the account (a "B" visit's own): when billing closed it and when it
    // invoiced it (invalid while not), and the letter of her discharge order ("" without one)
    QDateTime billed, invoiced;
    QString orderStatus;

    bool isDischarged() const { return discharged.isValid(); }
    // the order went to billing (F) or billing processed it (P)
    bool isOrderSent() const { return orderStatus == QLatin1String("F") || orderStatus == QLatin1String("P"); }
    // "NAVARRO, BABY BOY (126005)": the baby a message is about.
    QString named() const;
};

// "O" for an out-patient ("B") admission number, "I" otherwise: what a window derives from
// the admission it loaded, never from gPatientType, which the ward list sets.
QString PatientTypeOf(const QString &idNum);

// The value of an admission the patient component read.
Admission AdmissionOf(const components::AdmissionRecord &record);
// The admission as it stands, on the shared connection; nothing when there is no such
// admission. DbError reaches the caller.
std::optional<Admission> ReadAdmission(const QString &idNum);
// The same inside the caller's writing transaction on `c`, its row locked until the
// transaction ends: a transfer or a discharge at another station waits for the write, or the
// write for it.
std::optional<Admission> ReadAdmissionForWrite(db::Connection &c, const QString &idNum);
// What a write's gate reads under the row's lock, in one message: the admission (nothing when
// there is none), the rights lines of `employee` and `signer` as the rights table holds them
// now ("" without one) and the server's time.
struct LockedAdmission {
    std::optional<Admission> admission;
    QString rights, signerRights;
    QDateTime serverNow;
};
LockedAdmission ReadLockedAdmission(db::Connection &c, const QString &idNum, const QString &employee, const QString &signer = {});

// What changed between the admission a window holds and the one read now. Moved and Account
// may be followed (the window takes the new value); Discharged, Gone, NoRight (the nurse's
// right for the act taken away) and Closed (billing closed or invoiced the account, or her
// discharge order went to billing, where the act may not write; AdmissionGate) may not.
struct AdmissionChange {
    enum Kind { Moved, Account, Discharged, Gone, NoRight, Closed } kind;
    QString text; // one sentence naming the baby and the change
};
// Nothing when `now` is the admission `held` in every respect its acts name.
std::optional<AdmissionChange> ChangeOf(const Admission &held, const std::optional<Admission> &now);
