/*
 * Completes discharge notices for the order forms. Three existing notices are filled in by UPDATE,
 * so their rows must already exist; for an IDNum with no row the update changes nothing. It adds a
 * preliminary notice for 126010, sets 126016's final diagnosis and procedures, and writes CF4
 * records for 126010 and 126016.
 */
#include "server/demo/discharge/DemoDischargeOrder.h"
#include "platform/db/Connection.h"
#include "server/Rows.h"

namespace server {

namespace {

// The fields of one notice. operation decides whether OperationDate gets a date. fees is already
// formatted text: the doctor's name padded with spaces, then the amount.
struct DemoOrder {
    const char *idNum;
    int orderedHoursAgo;
    bool operation;
    const char *diagnosis, *procedure, *fees, *remarks, *patient;
};

} // namespace

void seedDemoDischargeOrder(db::Connection &c, const QDateTime &now)
{
    // Every notice bills up to midnight at the start of today.
    const QDateTime midnight(now.date(), QTime(0, 0));
    const DemoOrder orders[] = {
        {"126008", 4, false, "NEONATAL JAUNDICE, RESOLVED", "", "DR. REYES                                 1,500.00",
         "FOR HOME PHOTOTHERAPY TEACHING", "FLORES, BABY GIRL"},
        {"126014", 3, true, "TRANSIENT TACHYPNEA OF THE NEWBORN", "CIRCUMCISION",
         "DR. SANTOS                                2,000.00", "", "SALAZAR, BABY GIRL"},
        {"126018", 6, false, "TERM NEWBORN, WELL", "", "", "GOING HOME WITH MOTHER", "SANTIAGO, BABY GIRL"},
    };
    for (const DemoOrder &o : orders) {
        const QDateTime ordered = now.addSecs(-3600 * o.orderedHoursAgo);
        // OperationDate is one day before the order when operation is set. For 126014, ordered 3
        // hours ago, that gives 27 hours ago; the others get a null QVariant.
        c.Execute(QStringLiteral("UPDATE STATION.tbNurseDischargeNotice SET BillUpTo = ?, OperationDate = ?, Procedures = ?, "
                                 "OrderedDate = ?, MedicalFees = ?, Remarks = ?, FinalDiagnosis = ?, UserID = 'N001', "
                                 "PatientName = ?, PatientType = 'I', StationID = 'NIC', IsAutoDate = 0 WHERE IDNum = ?"),
                  {midnight, o.operation ? QVariant(ordered.addDays(-1)) : QVariant(), QString::fromLatin1(o.procedure), ordered,
                   QString::fromLatin1(o.fees), QString::fromLatin1(o.remarks), QString::fromLatin1(o.diagnosis),
                   QString::fromLatin1(o.patient), QString::fromLatin1(o.idNum)});
    }
    // RecordStatus 'S' marks the preliminary notice; it was ordered and noticed 90 minutes ago.
    insertRow(c, "STATION.tbNurseDischargeNotice",
              {{"IDNum", "126010"}, {"RecordStatus", "S"}, {"NoticeDate", now.addSecs(-5400)}, {"BillUpTo", midnight},
               {"OrderedDate", now.addSecs(-5400)}, {"FinalDiagnosis", "NEONATAL SEPSIS, TREATED"},
               {"MedicalFees", "DR. MENDOZA                               3,000.00"}, {"Remarks", "FOR FINAL ANTIBIOTIC DOSE"},
               {"UserID", "N001"}, {"PatientName", "TORRES, BABY GIRL"}, {"PatientType", "I"}, {"StationID", "NIC"},
               {"IsAutoDate", 0}});
    // Baby OCAMPO (126016) is ready to go home: her order is the nurse's to send.
    c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatientHistory SET FinalDiagnosis = ?, Procedures = ? WHERE IDNum = '126016'"),
              {QStringLiteral("TERM NEWBORN, HYPERBILIRUBINEMIA"), QStringLiteral("PHOTOTHERAPY")});
    // The CF4 of 126010 is still incomplete; the CF4 of 126016 was completed an hour ago.
    insertRow(c, "STATION.tbNurseCF4", {{"IDNum", "126010"}, {"Complete", 0}, {"EmployeeCode", "N001"}, {"UpdateDate", now.addSecs(-7200)}});
    insertRow(c, "STATION.tbNurseCF4", {{"IDNum", "126016"}, {"Complete", 1}, {"EmployeeCode", "N001"}, {"UpdateDate", now.addSecs(-3600)}});
}

} // namespace server
