#pragma once
// The discharge's reads and writes on the shared connection, free of widgets. Readers throw
// db::DbError when their query fails.
#include <QDateTime>
#include <QString>
#include <optional>

namespace db { class Connection; }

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
    QString idNum;
    QDateTime dischargeDate;
    QString resultCode;
    QString dispositionCode;
    QString userId;
    QString room;
    QString doctorCode;
    QString reason;     // of the transfer or the DAMA/HAMA, by disposition
    QString transferTo; // the hospital as typed
};

// The disposition's own reasons written, those of the other dispositions emptied, in the
// caller's transaction. DbError when a write fails.
void SaveDischargeReasons(db::Connection &c, const DischargeEntry &e);
// The chart's discharge in the caller's transaction (a guard must be open on `c`): the patient
// component's discharge, the maintained room closed with 'D', then the reasons of the
// disposition written and those of the others emptied. False, with nothing written, when the
// component refused (unknown, already discharged, date before the admission); DbError when a
// write fails.
bool WriteChartDischarge(db::Connection &c, const DischargeEntry &e);
// The same in its own transaction, committed only when all of it was written. False (nothing
// kept) when the component refused; DbError (nothing kept) when a write or the commit fails.
bool SaveChartDischarge(const DischargeEntry &e);

// The one-day-stay override's audit row ("... ALLOWED" or "... DENIED"). DbError when it
// cannot be written.
void SaveOneDayOverrideLog(const QString &idNum, bool allowed, const QString &userId, const QString &stationId);
