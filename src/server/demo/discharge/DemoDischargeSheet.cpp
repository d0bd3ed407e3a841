/*
 * Inserts the discharge instruction sheets of 126008 and 126014 and the home care plan of 126014,
 * all dated relative to now.
 */
#include "server/demo/discharge/DemoDischargeSheet.h"
#include "server/Rows.h"

namespace server {

void seedDemoDischargeSheet(db::Connection &c, const QDateTime &now)
{
    // Encoded an hour ago.
    insertRow(c, "STATION.tbNurseDischargeSheet",
              {{"IDNum", "126008"}, {"Instructions", "Breastfeed every 2 to 3 hours. Keep the cord dry."},
               {"Medications", "Vitamin K given. Multivitamin drops 0.5 mL once a day."}, {"CheckUpTo", "DR. REYES"},
               {"CheckUpInOn", "1 week"}, {"EncodedBy", "N001"}, {"EncodeDate", now.addSecs(-3600)}});
    // Encoded 30 minutes ago, the same time as the home care plan below.
    insertRow(c, "STATION.tbNurseDischargeSheet",
              {{"IDNum", "126014"}, {"Instructions", "Sunlight exposure every morning for 15 minutes."},
               {"Medications", "Ferrous sulfate drops 0.3 mL once a day."}, {"CheckUpTo", "DR. SANTOS"}, {"CheckUpInOn", "3 days"},
               {"EncodedBy", "N001"}, {"EncodeDate", now.addSecs(-1800)}});
    // docdate lies three days after now, which agrees with the "3 days" check-up on 126014's
    // sheet. The plan is received by the guardian at the time it is ordered.
    insertRow(c, "STATION.tbNurseHomeCarePlan",
              {{"IDNum", "126014"}, {"PatientName", "SALAZAR, BABY GIRL AGUILAR"}, {"Age", "2 D"}, {"OrderDate", now.addSecs(-1800)},
               {"Activitylevel", "Morning sunlight exposure 15 minutes."}, {"dietinstruction", "Breastfeed every 2 to 3 hours."},
               {"treatment", "Continue home phototherapy as instructed."}, {"whattoobserve", "Yellowing of the eyes and skin."},
               {"consideration", "Bilirubin check after 48 hours."}, {"descriptionid", "HCP02"}, {"docname", "SANTOS, MARIA"},
               {"docdate", now.addDays(3)}, {"receivedby", "ANA SALAZAR"}, {"receiveddate", now.addSecs(-1800)},
               {"guardianname", "ANA SALAZAR"}, {"dischargenurse", "N001"}, {"UserID", "N001"}, {"EncodeDate", now.addSecs(-1800)}});
}

} // namespace server
