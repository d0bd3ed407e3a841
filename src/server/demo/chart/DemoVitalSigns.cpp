/*
 * Writes six vital-sign readings, four hours apart, for each of the first two undischarged
 * admissions in IDNum order, and contact precautions for the first of them. TransNum runs across
 * both babies. Its final value is copied into every nurse charge slip, so the counters and
 * admissions must exist first.
 */
#include "server/demo/chart/DemoVitalSigns.h"
#include "platform/db/Connection.h"
#include "server/Rows.h"

namespace server {

void seedDemoVitalSigns(db::Connection &c, const QDateTime &now)
{
    // IDs ending in B are out-patient visits such as 126202B, so they are excluded. With fewer
    // than two rows, fewer babies get readings and nothing fails.
    const db::Recordset babies = c.Query(QStringLiteral("SELECT IDNum FROM PATIENT_DATA.tbPatient WHERE DcrDate IS NULL "
                                                        "AND IDNum NOT LIKE '%B' ORDER BY IDNum"));
    const QStringList nurses = {QStringLiteral("N001"), QStringLiteral("N002")};
    int transNum = 0;
    for (int b = 0; b < 2 && b < int(babies.rows().size()); ++b) {
        const QString idNum = babies.rows()[size_t(b)][0].toString();
        // Counting i down from 6 dates the readings 24, 20 and so on down to 4 hours ago, oldest
        // first, so TransNum rises with time. The pulse is 130 + 4i, from 154 for the oldest
        // reading to 134 for the newest.
        for (int i = 6; i >= 1; --i) {
            const QDateTime taken = now.addSecs(-4 * 3600 * i);
            insertRow(c, "STATION.tbNurseVitalSigns",
                      {{"TransNum", QString::number(++transNum)}, {"IDNum", idNum}, {"TRANSDATE", taken},
                       {"BP", i % 2 ? "70/40" : "72/45"}, {"TEMPERATURE", i % 3 ? "36.8" : "37.4"},
                       {"PULSERATE", QString::number(130 + 4 * i)}, {"RESPRATE", QString::number(40 + i)}, {"O2Sat", "97"},
                       {"NInitial", nurses[i % 2]}, {"Protocol", "Every 4 hours"}, {"ProcItemID", "4"}, {"Status", "DONE"},
                       {"EncodeDate", taken.addSecs(300)}});
        }
        // Only the first baby gets precautions.
        if (b == 0)
            c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatientHistory SET Precautions = ? WHERE IDNum = ?"),
                      {QStringLiteral("CONTACT PRECAUTIONS: GLOVES AND GOWN ON HANDLING."), idNum});
    }
    // There is no WHERE clause, so every charge-slip row gets the last number used: 12 when both
    // babies exist, 0 when none do.
    c.Execute(QStringLiteral("UPDATE STATION.tbNURChargeSlip SET VitalSignsNum = ?"), {transNum});
}

} // namespace server
