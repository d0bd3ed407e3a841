#pragma once
// The CDF bill summary: the admission's running hospital bill beside the patient's CDF.
#include "platform/db/values/Money.h"

#include <QString>
#include <optional>

// How a bill line counts in the hospital bill.
enum class CdfLineKind { Charge, Deduction, CdfPayment, NotCounted };

// The line's kind by its revenue code, and for some codes by its item, ledger side and
// ledger group; every code compared after UpperTrim. A CDF payment is also a deduction.
CdfLineKind ClassifyBillLine(const QString &revenueId, const QString &itemId, const QString &drCr, const QString &lgrp);

// The CDF utilized: the bill's CDF payments `p`, moved away from zero on p's side by the
// utilized amount `u` when u is above 0.
db::Money UtilizedCdf(db::Money p, std::optional<db::Money> u);

// The hospital bill net of the CDF, as billing has it: bill − total CDF − utilized.
db::Money NetHospitalBill(db::Money bill, db::Money totalCdf, db::Money utilized);

// Upper case, then blanks removed from both ends.
QString UpperTrim(const QString &text);

// Reads the admission's bill lines (`idNum` as given: one ending in "B" after trimming is an
// out-patient visit) and the CDF of hospital number `hospNum` on the shared connection,
// stores the five figures in gCdfFigures and answers whether the patient has CDF rows and a
// balance other than 0. Reads only. DbError when a read fails, a counted line's amount or
// the total is Null, or the utilized read answers no row: gCdfFigures keeps the previous
// computation then.
bool ComputeCDFSummary(const QString &idNum, const QString &hospNum);
