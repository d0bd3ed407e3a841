/*
 * Reads lookup values for the charge forms through the shared connection, by plain query or stored
 * procedure, trimming each key before binding it. Most text lookups go through firstText, which
 * gives "" when there is no row. required turns a Null in a column that must hold text into a
 * Conversion DbError. Database errors reach the caller everywhere except in GetPayorDescription,
 * which swallows them. LookupRevenueLocation also stores its result in the global
 * gRevenueLocationId.
 */
#include "foundation/checks/Lookups.h"
#include "components/search/PatientSearch.h"
#include "foundation/SharedConnection.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Procedures.h"

// Set on every LookupRevenueLocation call, including to "" when the code has no location.
QString gRevenueLocationId;

namespace {

db::Recordset lookupQuery(const QString &sql, const QVariantList &params)
{
    return SharedConnection().Query(sql, params);
}

db::Recordset lookupCall(const QString &procedure, const QVariantList &args)
{
    return SharedConnection().Call(procedure, args);
}

// Text that must be there: a Null is a fault of the data, not an empty answer.
QString required(const db::Field &f)
{
    if (f.isNull())
        throw db::DbError(db::DbError::Conversion, QStringLiteral("The value of %1 is missing (Null).").arg(f.name()));
    return f.text();
}

QString firstText(const db::Recordset &rs, const QString &column)
{
    // Only the first row is read; no row gives "" rather than an error.
    return rs.IsEOF() ? QString() : rs[column].text();
}

// The company or "PERSONAL" (the account is the patient's own), and the second account's
// after a "/" when there is one.
QString payorText(const QString &hospNum, const QString &account, const QString &company, const QString &second,
                  const QString &secondCompany)
{
    // For example, hospNum H1 with account H1 and second account ACC2 of company ACME gives
    // "PERSONAL/ACME"; account ACC1 of company X with a blank second gives "X".
    QString result = account == hospNum ? QStringLiteral("PERSONAL") : company;
    if (second == hospNum)
        result += QStringLiteral("/PERSONAL");
    else if (!second.trimmed().isEmpty())
        result += u'/' + secondCompany;
    return result;
}

// The company class of the admission's account ("P": an HMO); "" when unknown.
QString hmoClass(const QString &idNum)
{
    return firstText(lookupCall(QStringLiteral("RADIOLOGY.Radiology_CheckIfHMO"), {idNum.trimmed()}), QStringLiteral("Class"));
}

} // namespace

QString GetRoomClass(const QString &roomId)
{
    db::Recordset rs = lookupCall(QStringLiteral("STATION.sp_Nurse_Get_RoomClassification"), {roomId.trimmed()});
    // No row gives "", but a row whose class is Null throws.
    return rs.IsEOF() ? QString() : required(rs["RoomClassID"]);
}

QString GetARCode(const QString &departmentCode, const QString &stationCode, const QString &mode)
{
    return firstText(lookupCall(QStringLiteral("STATION.sp_Get_ARCodes"), {departmentCode.trimmed(), stationCode.trimmed(), mode.trimmed()}),
                     QStringLiteral("ARCode"));
}

QString GetAdmissionPackage(const QString &idNum, const QString &patientType)
{
    // Only patient type "I" (trimmed) reads the in-patient table; any other type, blank included,
    // reads the out-patient one. A patient with no package still gets "" through the left join and
    // ISNULL.
    const QString sql = patientType.trimmed() == QLatin1String("I")
                            ? QStringLiteral("SELECT ISNULL(B.Package, '') AS Package FROM PATIENT_DATA.tbPatient2 A "
                                             "LEFT JOIN BUILD_FILE.tbCoAdmPackage B ON A.PackageID = B.PackageID WHERE A.IDNum = ?")
                            : QStringLiteral("SELECT ISNULL(B.Package, '') AS Package FROM PATIENT_DATA.tbOutPatient A "
                                             "LEFT JOIN BUILD_FILE.tbCoAdmPackage B ON A.PackageID = B.PackageID WHERE A.IDNum = ?");
    return firstText(lookupQuery(sql, {idNum.trimmed()}), QStringLiteral("Package"));
}

QString GetLocationInventoryType(const QString &locationId)
{
    return firstText(lookupQuery(QStringLiteral("SELECT ISNULL(InventoryType, '') AS InventoryType FROM INVENTORY.tbInvLocation "
                                          "WHERE LocationID = ?"),
                           {locationId.trimmed()}),
                     QStringLiteral("InventoryType"));
}

QString GetPatientMasterField(const QString &hospNum, const QString &fieldName)
{
    QString sql;
    // The name picks a column, so only SEX and MIDDLENAME (exact case) are allowed. Any other name
    // throws a Statement error before any query runs.
    if (fieldName == QLatin1String("SEX"))
        sql = QStringLiteral("SELECT Sex AS Field FROM PATIENT_DATA.tbMaster WHERE HospNum = ?");
    else if (fieldName == QLatin1String("MIDDLENAME"))
        sql = QStringLiteral("SELECT MiddleName AS Field FROM PATIENT_DATA.tbMaster WHERE HospNum = ?");
    else
        throw db::DbError(db::DbError::Statement, QStringLiteral("The patient master has no field \"%1\" to look up.").arg(fieldName));
    return firstText(lookupQuery(sql, {hospNum.trimmed()}), QStringLiteral("Field"));
}

QString GetMarvoleRateClass(const QString &idNum, const QString &patientType, const QString &roomId)
{
    db::Recordset rs = lookupCall(QStringLiteral("STATION.sp_Nurse_Get_MarvoleType"), {idNum.trimmed(), patientType.trimmed()});
    // No row gives "A".
    if (rs.IsEOF())
        return QStringLiteral("A");
    const QString marvole = required(rs["marvole"]).trimmed();
    bool numeric = false;
    const double n = marvole.toDouble(&numeric);
    // Worked cases: "0" with type "O" gives "B", and with any other type the room class; "1",
    // "1.0" or "JC" give "F"; anything else, such as "2", gives the room class.
    if (numeric && n == 0)
        return patientType == QLatin1String("O") ? QStringLiteral("B") : GetRoomClass(roomId);
    if ((numeric && n == 1) || marvole == QLatin1String("JC"))
        return QStringLiteral("F");
    return GetRoomClass(roomId);
}

QString ReadPatientPrecautions(const QString &idNum)
{
    // "B" as the very last character, blanks included, marks an out-patient visit.
    const QString sql = idNum.endsWith(u'B')
                            ? QStringLiteral("SELECT Precautions FROM PATIENT_DATA.tbOutpatientHistory WHERE IDNum = ?")
                            : QStringLiteral("SELECT Precautions FROM PATIENT_DATA.tbPatientHistory WHERE IDNum = ?");
    return firstText(lookupQuery(sql, {idNum.trimmed()}), QStringLiteral("Precautions"));
}

QString GetPayorDescription(const QString &idNum)
{
    // both accounts of the admission in one read of its row
    QString result;
    try {
        db::Recordset rs = lookupQuery(QStringLiteral("SELECT ISNULL(P.HospNum, '') AS HospNum, ISNULL(P.AccountNum, '') AS AccountNum, "
                                                "ISNULL(C.Company, '') AS CompanyName, ISNULL(P.AccountNumII, '') AS AccountNumII, "
                                                "ISNULL(C2.Company, '') AS CompanyNameII FROM PATIENT_DATA.tbPatient P "
                                                "LEFT JOIN BUILD_FILE.tbCoCompany C ON C.AccountNum = P.AccountNum "
                                                "LEFT JOIN BUILD_FILE.tbCoCompany C2 ON C2.AccountNum = P.AccountNumII WHERE P.IDNum = ?"),
                                 {idNum.trimmed()});
        // No row leaves the result empty.
        if (!rs.IsEOF())
            result = payorText(rs["HospNum"].text(), rs["AccountNum"].text(), rs["CompanyName"].text(), rs["AccountNumII"].text(),
                               rs["CompanyNameII"].text());
    } catch (const db::DbError &) {
        // The payor is only shown: a read that fails leaves it out.
    }
    return result;
}

QString GetPayorDescription(const components::AdmissionRecord &admission)
{
    // An out-patient visit shows no payor.
    if (admission.IsOutPatientVisit())
        return {};
    const components::AdmissionDetails &d = admission.Details;
    return payorText(admission.HospitalNumber, d.AccountNum, admission.Account.Company, d.AccountNumII, d.CompanyII);
}

bool IsPRCSectionItem(const QString &itemId)
{
    db::Recordset rs = lookupQuery(QStringLiteral("SELECT ISNULL(SectionID, '') AS SectionID FROM BUILD_FILE.tbCoOtherRevenue "
                                            "WHERE OtherSectionID = 'NR' AND OtherRevenueID = ?"),
                             {itemId.trimmed()});
    // SectionID is compared after trimming; no row answers false.
    return !rs.IsEOF() && rs["SectionID"].text().trimmed() == QLatin1String("PRC");
}

bool LookupRevenueLocation(const QString &revenueCode)
{
    const QString location = firstText(lookupQuery(QStringLiteral("SELECT ISNULL(LocationID, '') AS LocationID FROM BUILD_FILE.tbCoRevenueCode "
                                                            "WHERE RevenueID = ?"),
                                             {revenueCode.trimmed()}),
                                       QStringLiteral("LocationID"));
    // A code without a location must not search the stock of the code looked up before it.
    gRevenueLocationId = location;
    return !location.isEmpty();
}

bool readDrCrPRevenue(const QString &revenueCode)
{
    // Any matching row makes it true.
    return !lookupQuery(QStringLiteral("SELECT 1 FROM BUILD_FILE.tbCoRevenueCode WHERE RevenueID = ? AND DRCR = 'P'"), {revenueCode.trimmed()})
                .IsEOF();
}

bool readHMOPatient(const QString &idNum)
{
    // True only for class exactly "P", untrimmed.
    return hmoClass(idNum) == QLatin1String("P");
}

bool IsHMOPatient(const components::AdmissionRecord &admission)
{
    // Uses the class already held on the record; no query is made.
    return admission.Details.CompanyClass == QLatin1String("P");
}

db::Money GetHMORate(const QString &idNum, const QString &roomId, const QString &revenueCode, const QString &itemId)
{
    // A non-HMO admission, or a room with no class, gets a default Money without calling the rate
    // procedure.
    if (!readHMOPatient(idNum))
        return {};
    const QString roomClass = GetRoomClass(roomId);
    if (roomClass.trimmed().isEmpty())
        return {};
    db::Recordset rs = lookupCall(QStringLiteral("STATION.Nurse_GetHMORateByClass"), {revenueCode.trimmed(), itemId.trimmed(), roomClass.trimmed()});
    // No row gives a default Money.
    return rs.IsEOF() ? db::Money() : rs["HMORate"].toMoney();
}

bool readPharmacyRevenue(const QString &revenueCode)
{
    // Any row with StockCardRevenueID 'PH' makes it true.
    return !lookupQuery(QStringLiteral("SELECT 1 FROM BUILD_FILE.tbCoRevenueCode WHERE RevenueID = ? AND StockCardRevenueID = 'PH'"),
                        {revenueCode.trimmed()})
                .IsEOF();
}

bool IsInventorySwitch89On()
{
    db::Recordset rs = lookupQuery(QStringLiteral("SELECT ISNULL(KeyValue, 0) AS KeyValue FROM INVENTORY.tbInvSwitch WHERE IDKey = ?"),
                             {QStringLiteral("89")});
    // Without a row the switch counts as off.
    return rs.RecordCount() > 0 && rs["KeyValue"].toBool();
}

qint16 GetProcParamCount(const QString &database, const QString &procedure)
{
    // The count is clamped to 0..32767 to fit qint16; a negative count becomes 0.
    const int n = db::Procedures::parameterCount(database.trimmed() + u'.' + procedure.trimmed());
    return qint16(qBound(0, n, 32767));
}

bool IsProcMissing(const QString &database, const QString &procedure)
{
    return !db::Procedures::exists(database.trimmed() + u'.' + procedure.trimmed());
}

bool HasRecordsetField(const db::Recordset &rs, const QString &columnName)
{
    // Names are compared upper-cased, so "amount" matches "Amount".
    const QString wanted = columnName.toUpper();
    for (const QString &name : rs.fieldNames())
        if (name.toUpper() == wanted)
            return true;
    return false;
}
