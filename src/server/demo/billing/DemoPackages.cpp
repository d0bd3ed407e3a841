/*
 * Builds admission packages through one helper. The helper makes sure the header row exists,
 * overwrites its name, gross amount and type, and appends numbered item lines. This lets it run on
 * a package id whose header was already written without adding a second header. The item lines,
 * however, are always inserted anew.
 */
#include "server/demo/billing/DemoPackages.h"
#include "platform/db/Connection.h"
#include "server/Rows.h"

namespace server {

namespace {

// One item line. amount is the line total, e.g. ten diapers at 120 or twenty at 240, and dosage is
// empty for supplies.
struct PackageItem {
    const char *revenue, *id, *description;
    double quantity, amount;
    const char *dosage;
};

void addPackage(db::Connection &c, const char *id, const char *name, double gross, std::initializer_list<PackageItem> items)
{
    // A bare header is inserted only when the id is missing; the update below fills in the header
    // in either case.
    if (c.Query(QStringLiteral("SELECT 1 FROM BUILD_FILE.tbCoAdmPackage WHERE PackageID = ?"), {QLatin1String(id)}).IsEOF())
        insertRow(c, "BUILD_FILE.tbCoAdmPackage", {{"PackageID", id}, {"Package", name}});
    // PackageType is set to 5 for every package written here.
    c.Execute(QStringLiteral("UPDATE BUILD_FILE.tbCoAdmPackage SET Package = ?, GrossAmount = ?, PackageType = 5 WHERE PackageID = ?"),
              {QLatin1String(name), gross, QLatin1String(id)});
    // LineNum restarts at 1 on each call and follows the order of the list.
    int line = 0;
    for (const PackageItem &i : items)
        insertRow(c, "BUILD_FILE.tbCoAdmPackageItem",
                  {{"PackageID", id}, {"LineNum", ++line}, {"RevenueID", i.revenue}, {"ItemID", i.id}, {"Description", i.description},
                   {"Quantity", i.quantity}, {"Amount", i.amount}, {"DosageID", i.dosage}});
}

} // namespace

void seedDemoPackages(db::Connection &c)
{
    addPackage(c, "PKG01", "NEWBORN CARE PACKAGE", 300.0,
               {{"PH", "10003", "VITAMIN K 1MG/0.5ML AMPULE", 1, 52.0, "STAT"},
                {"PH", "10024", "ERYTHROMYCIN OPHTHALMIC OINTMENT", 1, 135.0, "OD"},
                {"CS", "20030", "CORD CLAMP", 1, 12.0, ""},
                {"CS", "20003", "NEONATAL DIAPER", 10, 120.0, ""}});
    addPackage(c, "PKG03", "PREMATURE STARTER PACKAGE", 400.0,
               {{"CS", "20016", "SUCTION CATHETER FR8", 2, 56.0, ""},
                {"CS", "20003", "NEONATAL DIAPER", 20, 240.0, ""},
                {"PH", "10005", "PARACETAMOL DROPS 100MG/ML", 1, 120.75, "PRN"}});
    // An empty list leaves PKG04 with a header and no item lines.
    addPackage(c, "PKG04", "NICU OBSERVATION PACKAGE", 2500.0, {});
    addPackage(c, "PKG05", "PHOTOTHERAPY PACKAGE", 4000.0,
               {{"NR", "NR01", "PHOTOTHERAPY PER DAY", 3, 3600.0, ""},
                {"PH", "10001", "AMPICILLIN 250MG VIAL", 4, 180.0, "Q6"},
                {"CS", "20001", "IV CANNULA G24", 2, 190.0, ""},
                {"CS", "20033", "PHOTOTHERAPY EYE SHIELD", 1, 210.0, ""}});
    // Only 126004 is tagged with a package, PKG01.
    c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient2 SET PackageID = 'PKG01' WHERE IDNum = '126004'"));
}

} // namespace server
