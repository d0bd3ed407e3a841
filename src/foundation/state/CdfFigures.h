#pragma once
// The patient's bill beside the CDF, as the last CDF bill summary of the run computed it.
// Written only by ComputeCDFSummary (billing/cdf), whole or not at all; read by the CDF
// dialog each time it shows. All 0 before the first computation.
#include "platform/db/values/Money.h"

struct CdfFigures {
    db::Money hospBill;    // hospital bill
    db::Money totalCdf;    // total CDF recorded for the patient
    db::Money paidCdf;     // CDF utilized
    db::Money cdfBalance;  // total less utilized
    db::Money netHospBill; // hospital bill after CDF
};
extern CdfFigures gCdfFigures;

void resetCdfFigures();
