/*
 * Fills lookup tables with vessels, other hospitals, home care plan texts and priced other revenue
 * items, each inserted row by row from a local array. It then gives patient 126001 three more
 * attending doctors and records, in a separate log row, when each was set, all before `now`.
 */
#include "server/demo/DemoSearch.h"
#include "platform/db/Connection.h"
#include "server/Rows.h"

namespace server {

void seedDemoSearch(db::Connection &c, const QDateTime &now)
{
    const std::pair<const char *, const char *> vessels[] = {
        {"V01", "MV SUPERFERRY 12"}, {"V02", "MV ST. FRANCIS XAVIER"}, {"V03", "MV SUPERFERRY 9"}, {"V04", "MV OCEAN JET 8"}};
    for (const auto &[code, name] : vessels)
        insertRow(c, "BUILD_FILE.tbCoVessel", {{"VesselCode", code}, {"VesselName", name}});
    const std::pair<const char *, const char *> hospitals[] = {
        {"H01", "PHILIPPINE CHILDREN'S MEDICAL CENTER"}, {"H02", "PHILIPPINE GENERAL HOSPITAL"},
        {"H03", "QUEZON CITY GENERAL HOSPITAL"},        {"H04", "ST. LUKE'S MEDICAL CENTER"},
        {"H05", "EAST AVENUE MEDICAL CENTER"}};
    for (const auto &[id, name] : hospitals)
        insertRow(c, "BUILD_FILE.tbcoHospital", {{"HospitalID", id}, {"HospitalName", name}});

    // One home care plan: a status of 1 or 0, a station ID and five instruction texts.
    struct Plan {
        const char *code, *description;
        int status;
        const char *station, *activity, *diet, *treatment, *observe, *consider;
    };
    // HCP04 has status 0 and empty texts, and HCP05 belongs to station 4W rather than NIC, so a
    // filter on status or station leaves them out.
    const Plan plans[] = {
        {"HCP01", "HEALTHY TERM NEWBORN", 1, "NIC", "Room-in with the mother; keep warm.", "Exclusive breastfeeding on demand.",
         "Cord care with dry gauze.", "Jaundice, poor feeding, fever.", "Newborn screening result follow-up."},
        {"HCP02", "HYPERBILIRUBINEMIA", 1, "NIC", "Morning sunlight exposure 15 minutes.", "Breastfeed every 2 to 3 hours.",
         "Continue home phototherapy as instructed.", "Yellowing of the eyes and skin.", "Bilirubin check after 48 hours."},
        {"HCP03", "HIGH-RISK PRETERM", 1, "NIC", "Minimal handling; kangaroo care.", "Fortified breast milk by schedule.",
         "Vitamins as prescribed.", "Apnea, color changes, weight loss.", "Follow-up in 3 days."},
        {"HCP04", "HEALTHY TERM NEWBORN (OLD)", 0, "NIC", "", "", "", "", ""},
        {"HCP05", "HEALTHY ADULT", 1, "4W", "Ambulate as tolerated.", "Regular diet.", "", "", ""},
    };
    for (const Plan &p : plans)
        insertRow(c, "STATION.tbHCPInterpretation",
                  {{"Code", p.code}, {"Description", p.description}, {"Status", p.status}, {"StationID", p.station},
                   {"ActivityLevel", p.activity}, {"DietInstruction", p.diet}, {"Treatment", p.treatment},
                   {"WhatToObserve", p.observe}, {"Consideration", p.consider}});

    // Only rateA is given; the other seven rates are derived from it.
    struct Revenue {
        const char *id, *section, *name;
        double rateA;
    };
    const Revenue revenues[] = {{"ORX01", "OR", "NEWBORN HEARING SCREENING", 850.0},
                                {"ORX02", "OR", "NEWBORN SCREENING EXPANDED", 1750.0},
                                {"ORX03", "OR", "NEBULIZATION", 300.0}};
    // Rates B, G and H equal A; C, D and E add 10, 20 and 30 percent, and F takes off 20 percent.
    // For NEBULIZATION at 300 that gives C 330, D 360, E 390, F 240.
    for (const Revenue &r : revenues)
        insertRow(c, "BUILD_FILE.tbCoOtherRevenue",
                  {{"OtherRevenueID", r.id}, {"OtherSectionID", r.section}, {"SectionID", "NR"}, {"OtherRevenue", r.name},
                   {"RateA", r.rateA}, {"RateB", r.rateA}, {"RateC", r.rateA * 1.1}, {"RateD", r.rateA * 1.2},
                   {"RateE", r.rateA * 1.3}, {"RateF", r.rateA * 0.8}, {"RateG", r.rateA}, {"RateH", r.rateA}});

    // The first baby has a second attending doctor and two more further down the list.
    c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET AttendingDr2 = ?, AttendingDr3 = ?, AttendingDr9 = ? WHERE IDNum = ?"),
              {QStringLiteral("D003"), QStringLiteral("D005"), QStringLiteral("D004"), QStringLiteral("126001")});
    // DR2, DR3 and DR9 hold when the matching AttendingDr columns were set: two days, one day and
    // one hour before `now`. The UPDATE above changes nothing unless patient 126001 already
    // exists.
    insertRow(c, "STATION.TBUPDATEDRLOGS",
              {{"IDNUM", "126001"}, {"DR2", now.addDays(-2)}, {"DR3", now.addDays(-1)}, {"DR9", now.addSecs(-3600)}});
}

} // namespace server
