#pragma once
// How a workstation opens its hospital, held by the database layer so that the log-in needs
// no knowledge of the schema, its upgrades or the demo rows behind it. The server library puts
// its way here as it loads (server/hospital/Hospital.cpp).
#include <QString>
#include <functional>
#include <memory>

namespace db {

class Connection;

struct HospitalOpening {
    // The address used when none is given.
    std::function<QString()> defaultAddress;
    // An open, current hospital at `address`; DbError when it cannot be opened.
    std::function<std::unique_ptr<Connection>(const QString &address)> open;
};

void setHospitalOpening(HospitalOpening opening);

// The two ways above; DbError(General) when no way was put in place.
QString defaultHospitalAddress();
std::unique_ptr<Connection> openHospital(const QString &address);

} // namespace db
