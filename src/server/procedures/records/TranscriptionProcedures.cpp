/*
 * Registers three procedures over the transcription notes table. One inserts a note, one lists an
 * admission's notes with the patient's name, and one revokes an item's notes. The insert and the
 * revoke take the admission from the gate's AdmissionLock, not from their arguments. Before the
 * revoke changes anything, requireAsShown compares the stored notes with the list the client
 * showed.
 */
#include "server/procedures/records/TranscriptionProcedures.h"
#include "platform/db/AdmissionLock.h"
#include "platform/db/Connection.h"
#include "platform/db/values/Money.h"
#include "platform/db/Procedures.h"
#include "platform/db/ShownRow.h"
#include "platform/db/values/Quantity.h"
#include "server/Rows.h"

namespace server {

namespace {

// Keeps a missing or Null argument as Null, so the column stores Null. Any other value is passed
// as its string form, untrimmed, which suits free text such as remarks and descriptions.
QVariant text(const QVariantList &a, int i)
{
    return i < a.size() && !a[i].isNull() ? QVariant(a[i].toString()) : QVariant();
}

db::Recordset saveTranscriptionNote(db::Connection &c, const db::AdmissionLock &lock, const QVariantList &a)
{
    // Quantity::read parses the amount text, and its hundredths are handed to Money::fromCentavos.
    // The resulting string is cast to NUMERIC(12,2) in the insert.
    const QString amount = db::Money::fromCentavos(db::Quantity::read(a.value(4).toString()).hundredths()).toString();
    // HospNum and IDNum come from the lock, so arguments 0 and 1 are never stored. Argument 8 goes
    // through dateTimeArg, and each remaining slot uses trimmedArg or text as listed.
    c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseTranscriptionNotes (HospNum, IDNum, PatientType, ItemID, Amount, Quantity, "
                             "DosageID, SectionID, TransDate, RevenueID, DoctorID, ReferringDr, UserID, Remarks, ItemDescription, "
                             "StationID, ForPharmacy, GenericFlag, TranscriptionNum, RoomID) "
                             "VALUES (?, ?, ?, ?, CAST(? AS NUMERIC(12,2)), CAST(? AS NUMERIC(12,2)), ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {lock.hospNum(), lock.idNum(), trimmedArg(a, 2), trimmedArg(a, 3), amount,
               db::Quantity::read(a.value(5).toString()).toString(), trimmedArg(a, 6), text(a, 7), dateTimeArg(a, 8),
               trimmedArg(a, 9), trimmedArg(a, 10), text(a, 11), trimmedArg(a, 12), text(a, 13), text(a, 14), trimmedArg(a, 15),
               trimmedArg(a, 16), trimmedArg(a, 17), trimmedArg(a, 18), text(a, 19)});
    return {};
}

db::Recordset transcriptionStatus(db::Connection &c, const QVariantList &a)
{
    // A Null status shows as PENDING. The LEFT JOIN keeps notes whose hospital number has no
    // master row; their name is then built from empty strings.
    return c.Query(QStringLiteral(
                       "SELECT N.NoteID AS TRANSNUM, "
                       "TRIM(COALESCE(M.LastName, '')) || ', ' || TRIM(COALESCE(M.FirstName, '')) || ' ' || TRIM(COALESCE(M.MiddleName, '')) "
                       "AS \"PATIENT NAME\", N.ItemID AS CODE, N.ItemDescription AS DESCRIPTION, N.TranscriptionNum AS \"ASSESS #\", "
                       "N.Amount AS AMOUNT, COALESCE(N.Status, 'PENDING') AS STATUS "
                       "FROM STATION.tbNurseTranscriptionNotes N LEFT JOIN PATIENT_DATA.tbMaster M ON M.HospNum = N.HospNum "
                       "WHERE N.IDNum = ? ORDER BY N.NoteID DESC"),
                   {trimmedArg(a, 0)});
}

// The notes of the item under its number as the status list showed them (the fourth value: a
// list of note number, amount and stored status per note): the revoke marks exactly those.
db::ShownRows shownNotes(const db::AdmissionLock &lock, const QVariantList &a)
{
    db::ShownRows rows;
    // The label puts the transcription number (argument 2) first, then the item (argument 1), then
    // the lock's baby() value.
    rows.what = QStringLiteral("Transcription %1, item %2 of %3").arg(trimmedArg(a, 2), trimmedArg(a, 1), lock.baby());
    rows.table = QStringLiteral("STATION.tbNurseTranscriptionNotes");
    // The filter picks the same rows the revoke's UPDATE targets, keyed by the lock's admission
    // rather than argument 0.
    rows.filter = {{QStringLiteral("IDNum"), lock.idNum()}, {QStringLiteral("ItemID"), trimmedArg(a, 1)}, {QStringLiteral("TranscriptionNum"), trimmedArg(a, 2)}};
    rows.columns = {QStringLiteral("NoteID"), QStringLiteral("Amount"), QStringLiteral("Status")};
    rows.labels = {QStringLiteral("note"), QStringLiteral("amount"), QStringLiteral("status")};
    rows.orderBy = QStringLiteral("NoteID");
    rows.byColumn = QStringLiteral("UserID");
    rows.atColumn = QStringLiteral("TransDate");
    // Each shown note is its own list, matching NoteID, Amount and Status in that order.
    for (const QVariant &note : a.value(3).toList())
        rows.rows << note.toList();
    return rows;
}

db::Recordset revokeNotes(db::Connection &c, const db::AdmissionLock &lock, const QVariantList &a)
{
    // This check runs before the UPDATE, so a list that no longer matches stops the procedure
    // before any row changes.
    db::requireAsShown(c, shownNotes(lock, a));
    // A note already REVOKED, or whose trimmed status starts with 'OR', is left alone. changed
    // therefore counts only notes newly marked, and repeating a revoke answers 0.
    const int changed = c.Execute(QStringLiteral("UPDATE STATION.tbNurseTranscriptionNotes SET Status = 'REVOKED' "
                                                 "WHERE IDNum = ? AND ItemID = ? AND TranscriptionNum = ? "
                                                 "AND (Status IS NULL OR (TRIM(Status) <> 'REVOKED' AND SUBSTR(TRIM(Status), 1, 2) <> 'OR'))"),
                                  {lock.idNum(), trimmedArg(a, 1), trimmedArg(a, 2)});
    return db::Recordset({QStringLiteral("Changed")}, std::vector<QVariantList>{{changed}});
}

} // namespace

void registerTranscriptionProcedures()
{
    db::Procedures::add(QStringLiteral("STATION.sp_Nurse_SaveTranscriptionNote"), 20, saveTranscriptionNote);
    db::Procedures::add(QStringLiteral("STATION.sp_Nurse_TranscriptionStatus"), 1, transcriptionStatus);
    db::Procedures::add(QStringLiteral("STATION.sp_Nurse_RevokeTranscriptionNotes"), 4, revokeNotes);
}

} // namespace server
