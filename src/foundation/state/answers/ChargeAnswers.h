#pragma once
// Answers of the charge entry's dialogs, read by the post-charges window. Written by the
// oxygen reading dialog (billing/charges/oxygen/frmPSIReading) and the charge grids' quantity
// step.
#include <QString>
#include <QtGlobal>

// The PSI consumed by the last reading dialog: 0 when it closed without a reading. 32-bit,
// so a large tank's reading is never lost; a reading above the largest whole quantity is
// refused by the dialog instead.
extern qint32 gPSIReading;

// The answer to "Is it Stat/Holiday?" of the last confirmed quantity: "Y" or "N"; "" before
// any. Not stored with the line.
extern QString gStatHoliday;

// True once the charge save under way has taken its slip number; false again when the
// post-charges window loads, which ends every save.
extern bool gPrintTableCleared;

void resetChargeAnswers();
