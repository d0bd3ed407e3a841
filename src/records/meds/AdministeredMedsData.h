#pragma once
// The medicines administered to an admission: its medicine rows (one per pharmacy issue),
// their issues and administrations, and the nurses' entries on them. UI-free; the shared
// connection; DbError reaches the caller, and a failing write leaves nothing written.
#include "foundation/admission/Admission.h"
#include "platform/db/values/Dose.h"
#include "platform/db/Recordset.h"
#include "platform/rules/MedicineLeft.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace db { class Connection; }

// Adds the admission's new pharmacy issues to its medicine rows, then reads them: Code,
// Description, Frequency, Qty, Administered, RequestNum, QtyFromPatient, OrderDate, Unused,
// SequenceNumber, RefNum, Returned (to the pharmacy).
db::Recordset LoadPatientMedicines(const QString &idNum);
// The medicine rows of one item: TransDate, DrugName, DrugCode, Qty, Administered, RequestNum.
db::Recordset ListItemTransactions(const QString &idNum, const QString &drugId);
// The stock-card line behind a medicine row, then its returns to the pharmacy (14 columns; see
// Drug_ListPostedDrugs).
db::Recordset ListPostedDrugs(const QString &idNum, const QString &drugCode, const QString &requestNum);
// A medicine row's administrations: EntryDate, AdministeredDate, AdministeredBy, Quantity, Remarks.
db::Recordset ListAdministrationDetails(const QString &idNum, const QString &drugId, const QString &requestNum);

// A part amount of a bottle or vial given with an administration.
struct AdvanceEntry {
    QString idNum, drugId, drugName, unit;
    db::Dose postedAmount, currentAmount, amountAdministered;
};
// The newest advance row of the admission's item; nothing before the first.
std::optional<AdvanceEntry> LastAdvanceEntry(const QString &idNum, const QString &drugId);

struct Administration {
    Admission admission; // as the chart read it: the save takes it through the admission gate
    QString drugId, requestNum, transRequestNum, nurseId, remarks;
    db::Dose quantity;
    QDateTime administeredAt;
    std::optional<AdvanceEntry> advance;
};
// What is left of a medicine row: posted less returned to the pharmacy less received back from
// the patient less recorded.
using server::MedicineLeft;
// The refusal of `quantity` above what is left, naming the baby (`patientName` "LAST, FIRST",
// `idNum`), the medicine, the figure left and where the rest went.
QString LeftRefusal(const MedicineLeft &left, db::Dose quantity, const QString &patientName, const QString &idNum);
// A saved administration's TransNum, or, when the quantity was more than was left (another
// workstation recorded a dose since the form read its figures), nothing and what is left.
struct AdministrationSaved {
    std::optional<qint64> transNum;
    MedicineLeft left;
};
// Takes the admission through the gate, locks its medicine row, weighs the quantity against
// what is left of it now (a return to the pharmacy from another station counts the moment it
// is committed), then writes the administration and, when it carries one, its advance row
// (numbered with the administration's TransNum), in one transaction.
// Refused: nothing written. AdmissionChangedSince (nothing written) when the baby was
// discharged since the chart read her; DbError when the row is no longer on her list.
AdministrationSaved SaveAdministration(const Administration &a);
AdministrationSaved SaveAdministration(db::Connection &c, const Administration &a);

// Records on the admission's medicine row the quantity received back from the patient and the
// doctor's order date (an invalid date stores none). DbError when the row no longer exists;
// AdmissionChangedSince as a dose's. Nothing is written on failure.
void UpdatePatientMedicine(const Admission &admission, const QString &requestNum, db::Dose fromPatient, const QDateTime &orderDate,
                           const QString &userId);

// Sets the unused / going-home quantity of the admission's issue's stock-card line (HomeMeds
// 1 when above 0). DbError, and nothing written, unless exactly one line of hers has that
// number and slip; AdmissionChangedSince as a dose's.
void SaveUnusedMedicine(const Admission &admission, const QString &sequenceNumber, const QString &refNum, db::Dose unused);
