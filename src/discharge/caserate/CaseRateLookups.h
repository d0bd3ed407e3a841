#pragma once
// The PhilHealth case-rate look-ups of the case-rate discharge order. UI-free but for the
// grid sum; each call reads the shared connection afresh, every code and admission number
// bound. A missing row is no error ("", nullopt or false); a failing read throws
// db::DbError to the caller.
//
// Descriptions and package names come back in capitals unless the program setting
// DisableAutoUCaseHBPS is on (read at each call); codes, package ids and units never change case.
#include "platform/db/values/Money.h"

#include <QString>
#include <optional>

namespace ui {
class ColumnTable;
class FlexGrid;
} // namespace ui

// While one lives, each look-up reads its row once and answers again from what it read: a
// form's load asks the same packages and codes for row after row, at one moment. Rounds
// nest; the rows are forgotten when the outermost ends.
class CaseRateLookupRound {
public:
    CaseRateLookupRound();
    ~CaseRateLookupRound();
    CaseRateLookupRound(const CaseRateLookupRound &) = delete;
    CaseRateLookupRound &operator=(const CaseRateLookupRound &) = delete;
};

// The package of an ICD diagnosis's medical case rate, of an RVS procedure's case rate.
QString GetICDCaseRatePackage(const QString &icdCode);
QString GetRVSCaseRatePackage(const QString &rvsCode);
QString GetCaseRatePackageName(const QString &packageId);
// The name of the package of an RVS code; "" when the code has none.
QString GetRVSPackageName(const QString &rvsCode);
QString GetICDCaseRateDescription(const QString &icdCode);
QString GetICDDescription(const QString &icdCode); // the catalogue's
// The procedure's case-rate description, else the relative value scale's; "" for a code
// that is not in the scale.
QString GetRVSDescription(const QString &rvsCode);
QString GetRVSUnit(const QString &rvsCode); // "4", "10.5"
// The descriptions saved with the admission's order rows.
QString GetSavedICDDescription(const QString &icdCode, const QString &idNum);
QString GetSavedRVSDescription(const QString &rvsCode, const QString &idNum);

// A package's hospital-fee and professional-fee shares for case rate 1 or 2; nullopt when
// the package is unknown. A Null amount or PF counts 0. The second case rate of a package
// whose case-rate percentage is 50 splits the amount by the share's percentage; without that
// percentage, and for every other number, it is Amount - PF and PF.
std::optional<db::Money> GetCaseRateHospitalFee(const QString &packageId, int caseRateNumber);
std::optional<db::Money> GetCaseRateProfessionalFee(const QString &packageId, int caseRateNumber);

// A code of the ICD catalogue, or one with an active (status '1') medical case rate.
bool IsValidICDCode(const QString &icdCode);
bool AllowsSecondCaseRate(const QString &packageId);
// Billing has computed the admission's PhilHealth benefits.
bool IsPhilHealthComputed(const QString &idNum);

// The whole-number total of a doctor-fee grid's Amount column: each cell read as the number
// it begins with ("1,500" is 1500, "abc" and "" are 0), added exactly, the total rounded
// once, half to even.
int SumGridAmounts(const ui::FlexGrid &grid);

// An amount as the case-rate grids show it ("#,###"): the nearest whole number, a half away
// from zero, with thousands separators; 0 shows as "".
QString wholeAmount(const db::Money &m);
QString wholeAmount(const std::optional<db::Money> &m); // "" without an amount
// A cell's text so shown when it is a number ("9500.00", "1,234.5"); any other text as it is.
QString wholeAmountText(const QString &text);
// Whether a fee as typed or shown is an amount: whole pesos, thousands grouped or not; blank too.
bool isFeeAmountText(const QString &text);

// The doctor-fee grids' columns: the hidden row selector, then ID, Name and Amount.
const ui::ColumnTable &doctorFeeColumns();
