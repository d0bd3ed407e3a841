#pragma once
#include <QString>

namespace db { class Recordset; }

// The ward list's read. UI-free; database errors reach the caller.

struct WardListFilter {
    bool wardOnly = true; // the station's rooms only ("NICU Patients"), else all patients
    QString lastName;     // the first non-blank of these three selects; all blank: not discharged
    QString hospNum;
    QString idNum;
};
// The admissions the filter selects, in the columns of the patient list: HospNum, IDNum,
// PatientName, AdmDate, DcrDate, BillingDate, CashBasis, CashBasisRemarks, RoomID, BirthDate.
db::Recordset ReadWardList(const WardListFilter &filter);
