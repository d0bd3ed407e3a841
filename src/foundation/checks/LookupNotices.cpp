// The look-ups that show the error notice themselves: a field or a price that cannot be read
// is told once and treated as "no", so the nurse can go on; their reads are Lookups.cpp's.
#include "foundation/checks/LookupNotices.h"
#include "foundation/checks/Lookups.h"
#include "foundation/ErrorNotice.h"
#include "platform/db/DbError.h"

namespace {

template <typename T, typename Read>
T toldOnFailure(Read read, T otherwise)
{
    try {
        return read();
    } catch (const db::DbError &e) {
        ShowErrorNotice(e);
        return otherwise;
    }
}

} // namespace

QString GetPatientPrecautions(const QString &idNum)
{
    return toldOnFailure<QString>([&] { return ReadPatientPrecautions(idNum); }, {});
}

bool IsDrCrPRevenue(const QString &revenueCode)
{
    return toldOnFailure([&] { return readDrCrPRevenue(revenueCode); }, false);
}

bool IsHMOPatient(const QString &idNum)
{
    return toldOnFailure([&] { return readHMOPatient(idNum); }, false);
}

bool IsPharmacyRevenue(const QString &revenueCode)
{
    return toldOnFailure([&] { return readPharmacyRevenue(revenueCode); }, false);
}
