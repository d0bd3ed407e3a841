/*
 * Holds one process-wide HospitalOpening, set by setHospitalOpening, and forwards address and open
 * requests to it, throwing DbError(General) when the needed function is empty.
 */
#include "platform/db/HospitalOpening.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

namespace db {

namespace {

HospitalOpening &opening()
{
    static HospitalOpening o;
    return o;
}

[[noreturn]] void noOpening()
{
    throw DbError(DbError::General, QStringLiteral("No way to open the hospital was put in place."));
}

} // namespace

void setHospitalOpening(HospitalOpening o)
{
    // A later call replaces the earlier way whole.
    opening() = std::move(o);
}

QString defaultHospitalAddress()
{
    if (!opening().defaultAddress)
        noOpening();
    return opening().defaultAddress();
}

std::unique_ptr<Connection> openHospital(const QString &address)
{
    if (!opening().open)
        noOpening();
    return opening().open(address);
}

} // namespace db
