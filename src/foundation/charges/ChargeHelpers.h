#pragma once
// Numbers and prices for the charge, assessment, request and return forms: the charge slip
// counter, the maximum quantity of an exam, the credit memo print lines, doctors' fees and
// the rate classes of patients and packages.
//
// Failures: nothing here catches an error. A failing query or command throws db::DbError
// to the calling operation. An empty result is never an error: each says what it gives.
#include "platform/db/values/Money.h"

#include <QString>
#include <optional>

namespace db {
class Connection;
}

// The next number the station's charge slip counter holds, trimmed; nothing when the
// counter has no row or holds Null.
std::optional<QString> ReadNextChargeSlipNumber();
// Shows that number, bare, beside the main window's "Next Charge Slip #"; without one the
// label keeps its caption.
void ShowNextChargeSlipNo();
// True when the slip number (trimmed) stands on a posted in- or out-patient bill line or a
// stock card line, and with FifteenCSlipFormat on also on a cash assessment. Only reads:
// taking a number is the counter's business.
bool IsChargeSlipNoUsed(const QString &slipNo);
// The same on `c`, for a save that takes its number inside its own transaction there.
bool IsChargeSlipNoUsed(db::Connection &c, const QString &slipNo);

// The largest quantity of one order of the exam: MaxQty (1 when Null) for a procedure with an
// open quantity, else 1; 1 for a code not in the catalogue.
double GetLabExamMaxQty(const QString &examCode);
double GetXrayExamMaxQty(const QString &examCode);
double GetUltrasoundExamMaxQty(const QString &examCode);

// Clears the user's credit memo print lines.
void EraseCreditMemo(const QString &userId, const QString &idNum, const QString &refNum);
// Adds one print line, the description cut to 90 characters. A text longer than its
// parameter (10 characters for the user, reference, slip and admission numbers) is refused
// with DbError(Overflow) and nothing is written.
void AppendCreditMemoLine(const QString &userId, const QString &refNum, const QString &description, double quantity,
                          db::Money amount, const QString &chargeSlip, qint16 qtyIssued, const QString &idNum);
// True when a stock card line already carries the credit memo number (trimmed).
bool IsCreditMemoNoUsed(const QString &creditMemoNo);

// The doctor's fee for the rate class; 0 when none (or Null).
db::Money GetDoctorRate(const QString &doctorCode, const QString &rateClass);
// True when the doctor has an active fee above zero to pick from.
bool HasDoctorFee(const QString &doctorCode);
// The rate class of an out-patient visit for doctors' fees; "" when none.
QString GetOPDClassification(const QString &idNum);
// The rate-class letter of exam prices: "F" for a patient the server marks special (1 or 9),
// "A" for an ordinary out-patient (type exactly "O"), else the room's class.
QString GetPatientRateClass(const QString &idNum, const QString &patientType, const QString &roomId);
// The package's price for rate class "A" to "E" (exact letter), as text with a blank in
// place of the sign when not negative (" 250", "-5"); nothing when the package is unknown,
// the class is another or the price is Null, so a caller never writes an empty price.
std::optional<QString> GetPackageRate(const QString &packageCode, const QString &rateClass);
