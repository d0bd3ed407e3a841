#pragma once
// The save of one cash assessment: its number and its lines, whole or not at all. UI-free.
#include "billing/assessment/AssessmentSave.h"

#include <QString>
#include <stdexcept>
#include <vector>

namespace db {
class Connection;
}

// The counter table holds no row: no number was taken and nothing was written.
struct AssessmentCounterMissing : std::runtime_error {
    AssessmentCounterMissing() : std::runtime_error("The assessment counter table has no row.") {}
};

// The number of a cash assessment for admission `idNum`, taken inside the caller's open
// transaction on `c`: "NU" and AssessNum (masked by NewCSlipFormat when it is set); in the
// fifteen format "NU1" and the out-patient slip counter for an admission ending in "B", else
// "NU2" and the in-patient one, masked by BirCSlipFormat. The errors of db::take.
QString TakeCashAssessmentNumber(db::Connection &c, const QString &idNum);

// Saves the rows (their first ten line values) under one new number of admission `idNum`, with
// the oxygen record of each PSI oxygen row, in one transaction on `c`. The print rows are
// left to the slip. AssessmentCounterMissing when the counter table has no row; any other
// failure throws as it came. Either way everything is rolled back: no line, no oxygen record,
// the counter unchanged. Answers the number. The admission `held` is taken through the gate
// first, as SaveAssessment does (AdmissionChangedSince).
QString SaveCashAssessment(db::Connection &c, std::vector<AssessmentRow> rows, const QString &stationCode, const Admission &held);
