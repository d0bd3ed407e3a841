#pragma once
// The yes/no checks that windows run before a nurse requests, posts, cancels, discharges or
// enters something for an admission. Each is one query on the shared connection and a rule.
//
// Failures: unless a check says otherwise, a failing query throws db::DbError to the
// calling operation, which shows ShowErrorNotice and stops. A gate check never answers
// "no" because its question could not be asked. Nothing here speaks to the nurse: the checks
// that tell their answer themselves are PatientCheckNotices.h's, for the forms alone. Values
// are compared trimmed, as the hospital server compares text.
#include <QString>

namespace db {
class Connection;
}

// Whether the admission `idNum` has a billing date, told to no one.
bool readAccountClosed(const QString &idNum);

// True when the department has cleared the patient (a clearance with a date).
bool IsClearedByDepartment(const QString &idNum, const QString &departmentCode);

// True when a final discharge order was sent (F) or processed by Billing (P).
bool IsDischargeNoticeSent(const QString &idNum);

// True when the admission has its flag row and is not cleared for charging to its
// account; False when there is no flag row.
bool IsCashBasisPatient(const QString &idNum);

// True while a room-transfer request of the admission is pending. Throws on failure.
bool HasPendingRoomTransfer(const QString &idNum);
// The same on `c`, inside the caller's transaction.
bool HasPendingRoomTransfer(db::Connection &c, const QString &idNum);
// What the nurse is told while one is pending: only the admitting department processes or
// cancels it.
extern const QString kPendingRoomTransfer;

// True when a room is held for the admission.
bool HasMaintainedRoom(const QString &idNum);

// True when assessments of the type (callers pass "NU") are neither paid nor revoked.
// Throws on failure.
bool HasUnpaidAssessments(const QString &idNum, const QString &assessmentType);

// True while late charges may still be posted to the admission; False when unknown.
bool IsReceivableUpdateAllowed(const QString &idNum);

// What CheckRequestCancelBlocked tells the nurse; "" when the request may be cancelled.
QString readRequestCancelBlock(const QString &requestNum);

bool IsSeniorCitizen(const QString &idNum);

// True when the patient uses his own medicine.
bool IsOnPatientsMedicine(const QString &idNum);

// True when a package is tagged to the admission. Throws on failure.
bool IsPackageTagged(const QString &idNum);

// True when the company account is an employee's-medicine account (class S).
bool IsEmployeeMedicineAccount(const QString &accountNum);

// True when an earlier requested quantity of the item is not yet administered (callers
// pass mode 2: pharmacy requests). Throws on failure.
bool HasNotAdministeredMeds(const QString &idNum, const QString &itemId, qint16 mode);

// Whether the item is on the national formulary; a failure reaches the caller.
bool readPNFItem(const QString &itemId);

// Whether the patient has stayed 24 hours, told to no one.
bool readStayedOneDay(const QString &idNum);

// True for a PhilHealth member's admission. Throws on failure.
bool IsValidPHICPatient(const QString &idNum);

// True when the CF4 rules apply: a PhilHealth admission on or after the date of the
// setting RequireCF4Start (every admission when it is empty). Admission numbers ending in
// "B" are read from the out-patient table. Throws on failure, and when the setting is not
// a date.
bool IsCF4Required(const QString &idNum);
