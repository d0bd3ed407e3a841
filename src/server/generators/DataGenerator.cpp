/*
 * Fills the patient tables with a repeatable population. For each admission index it writes a
 * master record, an admission, a second admission record and a history row, keyed by numbers built
 * from the index. The seeded generator is drawn in a fixed order, so the same options give the
 * same rows. The last wardCensus indices become current NICU babies and the rest are discharged
 * past admissions. All rows share one transaction, followed by ANALYZE.
 */
#include "server/generators/DataGenerator.h"
#include "platform/db/Connection.h"
#include "server/Rows.h"

#include <QRandomGenerator>

namespace server {

void generateHospital(db::Connection &c, const QDateTime &now, const GeneratorOptions &o)
{
    // About 900 family names, as varied as a city hospital's: a search finds ~100 patients.
    static const char *heads[] = {"BAU", "CAS", "DEL", "ESP", "FER", "GAR", "HER", "IGN", "JIM", "LAG", "MAN", "NAV",
                                  "OCA", "PAS", "QUI", "RAM", "SAL", "TOR", "UMA", "VIL", "YAP", "ZAM", "ABA", "BEL",
                                  "CRU", "DIZ", "ENR", "FLO", "GON", "LIM"};
    static const char *tails[] = {"TISTA", "TILLO", "ROSA", "PINO", "NANDEZ", "CIA", "RERA", "ACIO", "ENEZ", "MAN",
                                  "ALO", "ARRO", "MPO", "CUAL", "RINO", "IREZ", "AZAR", "RES", "BAN", "LENA", "CO",
                                  "MORA", "AD", "TRAN", "Z", "ON", "RIQUEZ", "DA", "ZALES", "ANTE"};
    // Joins one of 30 heads to one of 30 tails, 900 combinations, e.g. "NAV" + "ARRO".
    auto familyName = [&](QRandomGenerator &r) {
        return QLatin1String(heads[r.bounded(30)]) + QLatin1String(tails[r.bounded(30)]);
    };
    static const char *firstNames[] = {"BABY BOY", "BABY GIRL", "JOSE", "MARIA", "JUAN", "ANA", "MIGUEL", "SOFIA"};
    static const char *rooms[] = {"NICU-01", "NICU-02", "NICU-03", "NICU-04", "NICU-05", "NICU-06", "NICU-07",
                                  "NICU-08", "NICU-09", "NICU-10", "NICU-11", "NICU-12", "NICU-13", "NICU-14",
                                  "NICU-15", "NICU-ISO1", "NICU-ISO2", "4W-01", "4W-02", "4W-03"};
    QRandomGenerator rng(o.seed);
    const qint64 span = qint64(o.years) * 365 * 86400;
    db::Transaction t(c);
    for (int i = 0; i < o.admissions; ++i) {
        // With 100000 admissions and a census of 60, indices 99940 to 99999 are current.
        const bool current = i >= o.admissions - o.wardCensus;
        // HospNum and IDNum share the padded index: index 42 gives G0000042 and 90000042.
        const QString hosp = QStringLiteral("G%1").arg(i, 7, 10, QLatin1Char('0'));
        const QString id = QStringLiteral("9%1").arg(i, 7, 10, QLatin1Char('0'));
        // Past admissions fall between `years` before now and 30 days before now, leaving room for
        // a discharge 3 to 12 days later.
        const QDateTime admitted = current ? now.addSecs(-qint64(rng.bounded(20 * 86400)))
                                           : now.addSecs(-span + qint64(rng.bounded(quint32(span - 30 * 86400))));
        // Current babies cycle through the first 17 rooms, all NICU.
        const QString room = QLatin1String(current ? rooms[i % 17] : rooms[rng.bounded(20)]);
        insertRow(c, "PATIENT_DATA.tbMaster",
                  {{"HospNum", hosp}, {"LastName", familyName(rng)}, {"FirstName", firstNames[rng.bounded(8)]},
                   {"MiddleName", familyName(rng)}, {"Sex", rng.bounded(2) ? "M" : "F"},
                   {"BirthDate", admitted.addSecs(-3600)}, {"AccountNum", hosp}});
        // Nine in ten current admissions have no billing date; past ones always have one three
        // days after admission.
        insertRow(c, "PATIENT_DATA.tbPatient",
                  {{"IDNum", id}, {"HospNum", hosp}, {"AdmDate", admitted},
                   {"DcrDate", current ? QVariant() : QVariant(admitted.addDays(3 + rng.bounded(10)))},
                   {"BillingDate", current && rng.bounded(10) ? QVariant() : QVariant(admitted.addDays(3))},
                   {"RoomID", room}, {"RoomRate", 1500.0}, {"HowAdmittedID", "1"}, {"AccountNum", hosp},
                   {"HospPlan", "P"}, {"AttendingDr1", "D001"}, {"AdmittingDr", "D001"}});
        // About seven in eight admissions get OkeyNICU set.
        insertRow(c, "PATIENT_DATA.tbPatient2",
                  {{"IDNum", id}, {"OkeyNICU", rng.bounded(8) ? 1 : 0}, {"PatientsMed", 0}, {"VIP", 0}});
        insertRow(c, "PATIENT_DATA.tbPatientHistory", {{"IDNum", id}, {"ADMDiagnosis", "NEWBORN"}});
    }
    t.commit();
    c.Execute(QStringLiteral("ANALYZE")); // plans as a long-running hospital's database would have
}

} // namespace server
