/*
 * Takes the admitted patients that have no discharge date, in ID order. It writes three shift
 * notes for each of the first two, and an allergy record and a nurse profile for the first.
 * TransNum counts across all notes, and its final value is written to NurseNotesNum of every
 * tbNURChargeSlip row.
 */
#include "server/demo/chart/DemoNotes.h"
#include "platform/db/Connection.h"
#include "server/Rows.h"

namespace server {

void seedDemoNotes(db::Connection &c, const QDateTime &now)
{
    // The NOT LIKE '%B' filter drops IDs ending in B, such as 126201B.
    const db::Recordset babies = c.Query(QStringLiteral("SELECT IDNum, HospNum FROM PATIENT_DATA.tbPatient WHERE DcrDate IS NULL "
                                                        "AND IDNum NOT LIKE '%B' ORDER BY IDNum"));
    const char *const notes[] = {
        "Received baby on radiant warmer, awake and active. Pinkish, good cry. IVF infusing well.",
        "Fed 15 ml expressed breast milk per OGT, tolerated well. No vomiting. Voided once.",
        "Slept most of the shift. Mild subcostal retractions noted, O2 via nasal cannula continued.",
    };
    const char *const shifts[] = {"6AM-2PM", "2PM-10PM", "10PM-6AM"};
    const char *const nurses[] = {"N001", "N002"};
    int transNum = 0;
    // With fewer than two rows the loop stops early; with none, no notes are written and
    // NurseNotesNum is set to 0.
    for (int b = 0; b < 2 && b < int(babies.rows().size()); ++b) {
        const QString idNum = babies.rows()[size_t(b)][0].toString();
        for (int i = 0; i < 3; ++i) {
            // Notes are written 24, 16 and 8 hours back for i = 0, 1 and 2, and each is paired
            // with its shift label and note text by index.
            const QDateTime written = now.addSecs(-8 * 3600 * (3 - i));
            // Nurses alternate N001, N002, N001 by i % 2.
            insertRow(c, "STATION.tbNurseNotes",
                      {{"TransNum", ++transNum}, {"IDNum", idNum}, {"TransDate", written}, {"Dayshift", shifts[i]},
                       {"Notes", notes[i]}, {"UserID", nurses[i % 2]}, {"StationID", "NIC"}, {"EncodeDate", written}});
        }
        if (b == 0) {
            // The allergy record and the profile use the first baby's HospNum from the same query.
            const QString hospNum = babies.rows()[0][1].toString();
            insertRow(c, "PATIENT_DATA.tbMasterAllergies",
                      {{"Hospnum", hospNum}, {"AllergyID1", "M1"}, {"AllergyID2", ""}, {"AllergyID3", ""}, {"AllergyID4", ""},
                       {"AllergyID5", ""}, {"Others", "Mother allergic to penicillin"}});
            insertRow(c, "STATION.tbNurseProfile",
                      {{"Hospnum", hospNum}, {"IDNum", idNum}, {"PH1", ""}, {"PH2", ""}, {"PH3", ""}, {"PH4", ""}, {"FH1", "5"},
                       {"FH2", ""}, {"FH3", ""}, {"FH4", ""}, {"PSH1", ""}, {"PSH2", ""}, {"PSH3", ""},
                       {"BriefHistory", "Born at 34 weeks by NSD, Apgar 7 and 9."}, {"PEskin", "Pinkish, no rashes"},
                       {"PEheadneck", "Anterior fontanel flat"}, {"PEthorax", "Mild subcostal retractions"},
                       {"PEabdomen", "Soft, cord clean and dry"}, {"PEextremeties", "Good capillary refill"},
                       {"PElympnodes", ""}, {"PEgenitalia", "Testes descended"}, {"PErectal", "Patent anus"},
                       {"PEneurological", "Good suck and Moro reflexes"}, {"PEOthers", ""}, {"Others", "Father diabetic"},
                       {"SaveDate", now.addSecs(-20 * 3600)}, {"UserID", "N001"}});
        }
    }
    // With two babies found, the value written is 6.
    c.Execute(QStringLiteral("UPDATE STATION.tbNURChargeSlip SET NurseNotesNum = ?"), {transNum});
}

} // namespace server
