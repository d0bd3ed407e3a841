#pragma once
// The formats the clinical and the cash assessment share, and the save of one clinical
// assessment. UI-free; the save uses the shared connection.
#include "billing/AssessmentLine.h"
#include "billing/engine/ChargeSlipPrint.h"
#include "foundation/admission/AdmissionGate.h"
#include "platform/db/values/Quantity.h"

#include <QString>
#include <QVariantList>
#include <functional>
#include <utility>
#include <vector>

namespace db {
class Connection;
}

// "NU" and counter value `n`, laid out by `mask` (NewCSlipFormat) when it is set: NU57, or
// NU00057 with "00000".
QString AssessmentSlipNumber(qint64 n, const QString &mask);

// The row of a complete grid line: `line` as given (patient, time, user, doctor, remarks)
// with the grid row's department, item, quantity, unit price and amount, the numbers read
// once, as the save's check weighed them; a PSI oxygen row with its readings and tank when its
// department is "OX" and its PSI flag above 0. `cell` answers the text of the grid row's
// column by key.
AssessmentRow AssessmentRowOf(AssessmentLine line, const std::function<QString(const char *key)> &cell);

// The slip's 17 report values: the charge slip's sixteen (number, patient, ... copy label)
// and the slip remarks.
QVariantList AssessmentSlipParameters(const ChargeSlipHeader &header, const QString &copyLabel, const QString &remarks);

// "FOR LB: fasting, FOR XR: film" of (department, remarks) lines: a line without remarks adds
// nothing, so a slip without any prints no remarks.
QString SlipRemarks(const std::vector<std::pair<QString, QString>> &lines);
// The slip remarks of the saved rows.
QString AssessmentSlipRemarks(const std::vector<AssessmentRow> &rows);

// Takes one save's number on the connection, inside the save's transaction.
using AssessmentNumberTaker = std::function<QString(db::Connection &)>;

// Saves the rows under one new number in one transaction on `c`: the number from `take`, every
// line, every oxygen row and, with `print`, the number's print rows. Any failure (a counter
// table without a row too) rolls everything back and throws; nothing is written then and no
// number is used. No rows: std::invalid_argument before anything is taken. Answers the number.
// The admission the window holds is taken first through the gate as `act`; when it changed
// (or the nurse lost the right), AdmissionChangedSince before a number is taken. Every line
// is written for the lock's admission and hospital number, whatever the rows carry.
QString SaveAssessment(db::Connection &c, std::vector<AssessmentRow> rows, const QString &stationCode, bool print,
                       const AssessmentNumberTaker &take, const Admission &held, Act act = Act::ClinicalAssessment);
// The clinical assessment's save on the shared connection: "NU" and AssessmentNum.
QString SaveAssessment(std::vector<AssessmentRow> rows, const QString &stationCode, bool print, const Admission &held);

// The number's print rows afresh, in one transaction; other numbers' rows stay. Throws.
void PrepareAssessmentSlip(const QString &number);

// Shows the slip of `values` (AssessmentSlipParameters) in the modal viewer captioned
// `caption`; returns when it is closed. A failing report reaches the caller.
void ShowAssessmentSlip(const QString &caption, const QVariantList &values);
