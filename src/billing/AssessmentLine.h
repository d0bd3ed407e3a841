#pragma once
#include "platform/db/values/Money.h"
#include "platform/db/values/Quantity.h"

#include <QString>
#include <QVariantList>

// One line of an assessment, in the order STATION.sp_NUR_AssessmentEntry takes it; `price` is
// the unit price the nurse saw, which the slip prints.
struct AssessmentLine {
    QString hospNum, idNum, patient, entryTime, item;
    db::Quantity quantity;
    QString number;
    db::Money amount;
    QString user, dept;
    QString doctorCode, doctorName, remarks, specimen;
    db::Money price;
    QVariantList values() const;
};

// A grid row to save: its line and, on a PSI oxygen line, its readings and tank.
struct AssessmentRow {
    AssessmentLine line;
    bool oxygen = false;
    QString initialReading, lastReading, tankNum;
};
