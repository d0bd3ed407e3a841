#pragma once
// The discharge's reads and writes on the shared connection, free of widgets. Readers throw
// db::DbError when their query fails.
#include "foundation/admission/Admission.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace components { class AdmissionRecord; }
namespace db { class AdmissionLock; class Connection; }

// What a window the chart opens holds to: the admission the chart's header read, or `read`
// (the patient component's record the window loaded) when the chart holds another one.
Admission ChartAdmissionOr(const components::AdmissionRecord &read);

// Stored reasons of the admission, "" when none (or no row).
QString GetHAMAReason(const QString &idNum);
QString GetTransferReason(const QString &idNum);
// The master's name of the stored hospital code, else the stored text as entered.
QString GetTransferredTo(const QString &idNum);
// The code of the hospital whose name is exactly `hospitalName` (trimmed); "" when none.
QString GetHospitalID(const QString &hospitalName);

// The RecordStatus of the admission's discharge order (the latest), or nothing when no order
// was sent.
std::optional<QString> DischargeOrderStatus(const QString &idNum);
// The admission's requests still waiting for their departments.
int PendingRequestCount(const QString &idNum);

// One discharge as the nurse entered it; codes as in PATIENT_DATA.tbAdmResult and
// tbAdmDisposition ("2" transferred, "5" DAMA/HAMA carry reasons).
struct DischargeEntry {
    Admission admission; // as the window read it; the room stored is the one she lies in now
    QDateTime dischargeDate;
    QString resultCode;
    QString dispositionCode;
    QString userId;
    QString doctorCode;
    QString reason;     // of the transfer or the DAMA/HAMA, by disposition
    QString transferTo; // the hospital as typed
};

// The disposition's own reasons written, those of the other dispositions emptied, for the
// admission `lock` holds, in its transaction. DbError when a write fails.
void SaveDischargeReasons(db::Connection &c, const db::AdmissionLock &lock, const DischargeEntry &e);
// Inside a discharge's transaction, after the gate let the act through for a discharged baby:
// AdmissionChangedSince naming her and when she was discharged, so a second discharge is
// refused in the gate's words rather than the component's bare False. Nothing while she is
// admitted.
void RefuseSecondDischarge(const db::AdmissionLock &lock);
// Inside a discharge's transaction, under the gate's lock: DbError(Refused) naming her when
// her discharge order is not Billing's processed one now (revoked or sent again since the
// window checked it); nothing written then.
void RequireProcessedOrder(db::Connection &c, const db::AdmissionLock &lock);
// The chart's discharge in the caller's transaction on `c`, for the admission `lock` holds:
// the patient component's discharge, the maintained room closed with 'D', then the reasons of
// the disposition written and those of the others emptied. False, with nothing written, when
// the component refused (already discharged, date before the admission); DbError when a write
// fails.
bool WriteChartDischarge(db::Connection &c, const db::AdmissionLock &lock, const DischargeEntry &e);
// The same in its own transaction, the admission taken through the gate first, committed only
// when all of it was written. AdmissionChangedSince (nothing written) when she was discharged,
// moved or re-accounted since the window read her, or the nurse lacks the discharge right now;
// DbError(Refused) (nothing written) when her order is no longer the processed one;
// False (nothing kept) when the component refused; DbError (nothing kept) when a write or the
// commit fails.
bool SaveChartDischarge(const DischargeEntry &e);

// The one-day-stay override's audit row ("... ALLOWED" or "... DENIED"). DbError when it
// cannot be written.
void SaveOneDayOverrideLog(const QString &idNum, bool allowed, const QString &userId, const QString &stationId);
