#pragma once
// The write of the pharmacy entry windows: every complete row as one request of the nurse
// log book, in one transaction on the shared connection. UI-free.
#include "foundation/admission/Admission.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace pharmacy {

// One grid row as the window gathered it; texts as they stand in the cells.
struct RequestRow {
    QString code, description;
    QString frequency; // the dosage code (the base window's "Dosage", the dosage window's "Freq.")
    QString quantity, amount, remarks;
    QString generic; // "1" requested by generic name, "0" or "" otherwise
    QString stat;    // "Y" or "N"
    // The dosage window's free-text dosage, stored on the request after it is written.
    std::optional<QString> dosage;
};

// One save: the admission the window was opened for, the nurse and doctor the dialogs gave,
// the rows.
struct RequestSave {
    Admission admission;
    QString patientType;    // "I" or "O"
    QString revenue = QStringLiteral("PH");
    // Quantity and amount sent as the cells hold them ("007"), not as their numbers.
    bool typedNumbers = false;
    QDateTime requested; // the server's clock when the nurse saved
    QString doctorCode, doctorName;
    QString userId, stationCode;
    // Under the supervisor's STAT bypass each request is followed by a bill-adjustment note.
    bool statBypass = false;
    QString supervisorId, validationRemarks;
    std::vector<RequestRow> rows;
};

// What a save stored: the request numbers in row order and the room the requests name, the
// baby's room as the admission gate read it.
struct SavedRequests {
    QStringList numbers;
    QString room;
};

// Takes the admission through the gate (a pharmacy or, for revenue "CS", a supply request),
// then writes every row, in order, as one request with its own request number (the number
// the request procedure answers), then the row's dosage text and, under the bypass, the row's
// bill-adjustment note naming that number.
// Failure: AdmissionChangedSince when the baby was discharged, moved or re-accounted since
// the window read her, or the nurse lost the right to request; DbError when a statement is
// refused or a dosage update finds no request row. The transaction is rolled back before
// either reaches the caller, so nothing of the save stays.
SavedRequests SaveRequests(const RequestSave &save);

} // namespace pharmacy
