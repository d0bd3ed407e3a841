#pragma once
// One-value look-ups that fill a field or choose a price: about the patient and the
// admission, about items and revenue codes, and three small database utilities.
//
// Failures: unless a look-up says otherwise, a failing query throws db::DbError to the
// calling operation, which shows ShowErrorNotice and stops; so does a Null where a value
// is needed. Values are compared trimmed, as the hospital server compares text. Nothing here
// speaks to the nurse: the four look-ups that show the error notice themselves are
// LookupNotices.h's, for the forms alone.
#include "platform/db/values/Money.h"

#include <QString>

namespace db { class Recordset; }
namespace components { class AdmissionRecord; }

// The stock location of the revenue code looked up last by LookupRevenueLocation: the
// entry forms pass it to the drug component for item searches and stock checks.
extern QString gRevenueLocationId;

// The rate-class letter of the room; "" when the room is unknown.
QString GetRoomClass(const QString &roomId);

// The receivable code of a department for a station; mode "1" charge or cash assessment,
// "2" revoke, "3" late charge. "" when none.
QString GetARCode(const QString &departmentCode, const QString &stationCode, const QString &mode);

// The name of the admission's package: patient type "I" reads the in-patient flags, any
// other the out-patient visit. "" when none.
QString GetAdmissionPackage(const QString &idNum, const QString &patientType);

// The location's inventory type ("C" central supply); "" when the location is unknown.
QString GetLocationInventoryType(const QString &locationId);

// "SEX" or "MIDDLENAME" (exactly) of the patient master; "" when none. Any other field
// name throws.
QString GetPatientMasterField(const QString &hospNum, const QString &fieldName);

// The rate class under the foundation programme (client RUDA): "A" when the admission is
// not in it; marvole 0: "B" for patient type "O", else the room's class; 1 or "JC": "F";
// any other code: the room's class.
QString GetMarvoleRateClass(const QString &idNum, const QString &patientType, const QString &roomId);

// The admission's precautions (out-patient history when the number ends in "B"); a failure
// reaches the caller (DbError).
QString ReadPatientPrecautions(const QString &idNum);

// The payor text of the chart: the company or "PERSONAL", and the second account's after
// a "/". Never fails: a failing read gives "".
QString GetPayorDescription(const QString &idNum);
// The same of an admission read before; an out-patient visit has none ("").
QString GetPayorDescription(const components::AdmissionRecord &admission);

// True when the other-revenue item (of section NR) belongs to section PRC.
bool IsPRCSectionItem(const QString &itemId);

// True when the revenue code has a stock location, which becomes gRevenueLocationId; False
// and no location ("") when it has none or is unknown. A failure leaves it unchanged.
bool LookupRevenueLocation(const QString &revenueCode);

// Whether the unit price of the code may be edited (doctors' fees, DRCR 'P'); a failure
// reaches the caller.
bool readDrCrPRevenue(const QString &revenueCode);

// Whether the company of an admission read before is an HMO (class "P"); reads nothing.
bool IsHMOPatient(const components::AdmissionRecord &admission);
// Whether the admission's company is an HMO; a failure reaches the caller.
bool readHMOPatient(const QString &idNum);

// The HMO price of the item for the room's class; 0 when the patient is not an HMO member,
// the room has no class or the table has no rate. Throws on failure, so an item is never
// priced at 0 because the price could not be read.
db::Money GetHMORate(const QString &idNum, const QString &roomId, const QString &revenueCode, const QString &itemId);

// Whether the code's items are pharmacy stock; a failure reaches the caller.
bool readPharmacyRevenue(const QString &revenueCode);

// The inventory switch 89; False when it is not set.
bool IsInventorySwitch89On();

// The number of parameters of a server procedure of the database; 0 when it does not
// exist. Asks the procedure registry: the connection's current database never changes.
qint16 GetProcParamCount(const QString &database, const QString &procedure);

// True when the database has no such server procedure.
bool IsProcMissing(const QString &database, const QString &procedure);

// True when the result has a column of that name, letter case ignored.
bool HasRecordsetField(const db::Recordset &rs, const QString &columnName);
