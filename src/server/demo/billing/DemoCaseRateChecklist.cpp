/*
 * Fills the station's billing checklist catalogue with eight items numbered 1 to 8 in array order,
 * then records items 4 and 5 against admission 126012, stamped one hour before now.
 */
#include "server/demo/billing/DemoCaseRateChecklist.h"
#include "platform/db/Connection.h"
#include "server/Rows.h"

namespace server {

void seedDemoCaseRateChecklist(db::Connection &c, const QDateTime &now)
{
    const char *items[] = {"PHILHEALTH MEMBER DATA RECORD", "PHILHEALTH CLAIM FORM 1",   "PHILHEALTH CLAIM FORM 2",
                           "BIRTH CERTIFICATE",              "MOTHER'S VALID ID",         "HMO LETTER OF AUTHORIZATION",
                           "PROMISSORY NOTE",                "NEWBORN SCREENING RECEIPT"};
    for (int i = 0; i < 8; ++i)
        insertRow(c, "STATION.tbNurse_BillingCheckListItem", {{"ItemNo", i + 1}, {"Description", items[i]}, {"Status", 1}});
    // Item numbers are array index plus one, so 4 and 5 are the birth certificate and the mother's
    // ID.
    for (int item : {4, 5})
        insertRow(c, "STATION.tbNurse_BillingCheckList",
                  {{"IDNum", "126012"}, {"ItemNo", item}, {"Status", 1}, {"UserID", "N001"}, {"TransDate", now.addSecs(-3600)}});
}

} // namespace server
