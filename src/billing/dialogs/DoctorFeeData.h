#pragma once
// The doctors' fee table as the fee picker reads it. UI-free, on the shared connection;
// database errors (db::DbError) reach the caller.
#include "platform/db/values/Money.h"

#include <QString>
#include <vector>

struct DoctorFee {
    QString description;
    db::Money amount;
};

// The doctor's active fees above zero (code compared trimmed), by description.
std::vector<DoctorFee> ReadDoctorFees(const QString &doctorCode);
