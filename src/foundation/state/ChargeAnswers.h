#pragma once
// Answers of the charge entry's dialogs, read by the post-charges window. Written by the
// oxygen reading dialog (billing/charges/frmPSIReading).
#include <QtGlobal>

// The PSI consumed by the last reading dialog: 0 when it closed without a reading. 32-bit,
// so a large tank's reading is never lost; a reading above the largest whole quantity is
// refused by the dialog instead.
extern qint32 gPSIReading;

void resetChargeAnswers();
