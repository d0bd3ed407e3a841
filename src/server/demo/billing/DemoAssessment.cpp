/*
 * Prepares the clinical assessment rows on top of rows already present. It adds three revenue
 * codes only where missing and flags nine codes for assessment. It then adds two laboratory
 * services, resets two fixed-rate flags and reprices every item's selling price. Last come a
 * package item, an inactive supply and a specimen link.
 */
#include "server/demo/billing/DemoAssessment.h"
#include "platform/db/Connection.h"
#include "server/Rows.h"

namespace server {

void seedDemoAssessment(db::Connection &c)
{
    // The SELECT guard inserts only the codes that are missing and leaves any existing US, CT or
    // HS row as it is.
    for (const auto &[id, name] : {std::pair{"US", "ULTRASOUND"}, std::pair{"CT", "CT SCAN"}, std::pair{"HS", "HEART STATION"}})
        if (c.Query(QStringLiteral("SELECT 1 FROM BUILD_FILE.tbCoRevenueCode WHERE RevenueID = ?"), {QLatin1String(id)}).IsEOF())
            insertRow(c, "BUILD_FILE.tbCoRevenueCode", {{"RevenueID", id}, {"ItemName", name}, {"DRCR", "D"}, {"RecordStatus", "A"}});
    // Codes not present in the table simply match no row.
    c.Execute(QStringLiteral("UPDATE BUILD_FILE.tbCoRevenueCode SET ClinicalAssessment = 1 "
                             "WHERE RevenueID IN ('PH', 'CS', 'OX', 'DR', 'LB', 'XR', 'US', 'CT', 'HS')"));

    // laboratory services: found before the exams, LB003 shadowing the blood culture
    struct Service {
        const char *id, *name, *fixRate;
        double rateA;
    };
    // Each service's eight rates climb by 20 from RateA: BLOOD EXTRACTION FEE runs from 150 up to
    // 290 in RateH.
    for (const Service &s : {Service{"LBS01", "BLOOD EXTRACTION FEE", "N", 150}, Service{"LB003", "CULTURE HANDLING FEE", "Y", 300}}) {
        const double a = s.rateA;
        insertRow(c, "BUILD_FILE.tbCoOtherRevenue",
                  {{"OtherRevenueID", s.id}, {"OtherSectionID", "LB"}, {"SectionID", "LB"}, {"OtherRevenue", s.name},
                   {"RateA", a}, {"RateB", a + 20}, {"RateC", a + 40}, {"RateD", a + 60}, {"RateE", a + 80}, {"RateF", a + 100},
                   {"RateG", a + 120}, {"RateH", a + 140}, {"FixRate", s.fixRate}, {"Status", "A"}});
    }
    // Changes HS02 and HS05 only if those rows already exist.
    c.Execute(QStringLiteral("UPDATE BUILD_FILE.tbCoOtherRevenue SET FixRate = 'N' WHERE OtherRevenueID IN ('HS02', 'HS05')"));

    // No WHERE clause: every item already in the master gets a selling price 20 percent above its
    // list price. The items added below set their own, such as 901P at 1000 rather than 1080.
    c.Execute(QStringLiteral("UPDATE INVENTORY.tbInvMaster SET SellingPriceOut = ListPrice * 1.2"));
    insertRow(c, "INVENTORY.tbInvMaster", {{"ItemID", "901P"}, {"ItemName", "NEWBORN KIT PACKAGE"}, {"ItemClass", "20"},
                                           {"ListPrice", 900.0}, {"SellingPriceOut", 1000.0}, {"Description", "KIT"}});
    insertRow(c, "INVENTORY.tbInvOnHand", {{"LocationID", "PH01"}, {"ItemID", "901P"}, {"OnHand", 10.0}});
    insertRow(c, "INVENTORY.tbInvPackage", {{"PackageID", "901P"}, {"Description", "NEWBORN KIT PACKAGE"}, {"RateA", 1200.0},
                                            {"RateB", 1300.0}, {"RateC", 1400.0}});
    insertRow(c, "INVENTORY.tbInvMaster", {{"ItemID", "SUP900"}, {"ItemName", "DISCONTINUED GAUZE"}, {"ItemClass", "21"},
                                           {"Inactive", 1}, {"ListPrice", 15.0}, {"SellingPriceOut", 18.0}});
    insertRow(c, "INVENTORY.tbInvOnHand", {{"LocationID", "CS01"}, {"ItemID", "SUP900"}, {"OnHand", 40.0}});

    insertRow(c, "BUILD_FILE.tbCoLabExamSpecimen", {{"LabExamID", "LB005"}, {"SpecimenID", "BLD"}});
}

} // namespace server
