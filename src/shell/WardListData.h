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
// A part of the list: at most `maxRows` rows (0: all) after the first `skipRows`.
struct WardListPart {
    int maxRows = 0;
    int skipRows = 0;
};
// The admissions the filter selects, in the columns of the patient list: HospNum, IDNum,
// PatientName, AdmDate, DcrDate, BillingDate, CashBasis, CashBasisRemarks, RoomID, BirthDate.
// Parts read one after another hold every row once, in the list's order.
db::Recordset ReadWardList(const WardListFilter &filter, const WardListPart &part = {});
