#pragma once
// The write of the pharmacy entry windows: every complete row as one request of the nurse
// log book, in one transaction on the shared connection. UI-free.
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

// One save: the chart's admission, the nurse and doctor the dialogs gave, the rows.
struct RequestSave {
    QString hospNum, idNum; // as the chart holds them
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

// Writes every row, in order, as one request with its own request number (the number the
// request procedure answers), then the row's dosage text and, under the bypass, the row's
// bill-adjustment note naming that number. Returns the numbers in row order.
// Failure: DbError (a statement refused, or a dosage update that found no request row);
// the transaction is rolled back before it reaches the caller, so nothing of the save stays.
QStringList SaveRequests(const RequestSave &save);

// The text the request stores for the dosage: apostrophes become back-quotes.
QString StoredDosage(const QString &typed);

} // namespace pharmacy
