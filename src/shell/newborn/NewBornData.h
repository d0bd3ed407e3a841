#pragma once
#include <QDateTime>
#include <QString>
#include <optional>

namespace db { class Recordset; }

// Newborn admission requests in the database. UI-free; every function uses the shared
// connection and lets database errors (db::DbError) reach the caller.

// The birth clock setting (Station tbNursing_settings isBdayServerDateTime): the clock runs
// unless a row says 0. A failing read counts as on.
bool BirthClockRuns();

// The most characters a request's provisional diagnosis keeps, as the hospital database
// declares it; 0 (any length) when that cannot be read.
int ProvisionalDiagnosisLength();

// What the mother's admission brings to the request; empty texts when she has no row.
struct MotherAdmission {
    QString plan;      // "P", "C", "I", "O" or anything else as stored
    QString account;
    bool found = false;
    QString doctorCode, doctorName; // attending doctor 1, "LAST, FIRST"
};
MotherAdmission ReadMotherAdmission(const QString &idNum);

// The current patients whose last name starts with `text`, as the mother picker shows them:
// at most `maxRows` (0: all) after the first `skipRows`.
db::Recordset ListCurrentPatients(const QString &text, int maxRows = 0, int skipRows = 0);

// One request as the entry window sends it; texts as typed.
struct NewBornRequest {
    QString admissionType, lastName, firstName, middleName, sex;
    std::optional<double> weight; // none: no weight given
    QString weightUnit;
    QDateTime birth;
    QString obstetrician, pediatrician, diagnosis, mother, father, userName;
    QString height, length, head, motherIdNum, chest, abdomen, plan, account;
    std::optional<QString> room;      // only when the room is asked for
    std::optional<QString> condition; // only when the condition is asked for
};

enum class NewBornSave { Saved, Duplicate };

// Refuses a request whose last name, first name and mother's name (as typed) match a saved
// one born on the same day, else saves it through STATION.sp_Save_NewBorn_Baby, which takes
// the request's one number. Both run in one transaction that holds the request counter from
// the start, so two stations cannot both pass the check. On Duplicate, or when anything fails
// (DbError), nothing is written and no number is used.
NewBornSave SaveNewBornRequest(const NewBornRequest &r);

// How the request list is filtered.
enum class RequestSearch {
    NewBornName, // last, first or middle name contains the text (letter case ignored)
    MotherName,  // the mother's name contains the text
    Today,       // born on the server's day or later
    Yesterday,   // born on the server's previous day
    OnDate,      // born on `date`
};
// A part of a list: at most `maxRows` rows (0: every row) after the first `skipRows`.
struct RequestsPart {
    int maxRows = 0;
    int skipRows = 0;
};
// The requests of one search: IDNum, LastName, FirstName, MiddleName, AdmissionDateTime,
// NameOfMother, NameOfFather, Gender, Weight, WeightUnit and Status. `serverDay` is the
// server's calendar day (Today and Yesterday count from it). The whole list comes in the
// order stored; parts, by request number, and parts read one after another hold every
// request once.
db::Recordset ListNewBornRequests(RequestSearch mode, const QString &text, const QDate &date, const QDate &serverDay,
                                  const RequestsPart &part = {});

// Marks a still pending request revoked (Status "R") by a guarded update whose row count is
// checked, and adds its station log row (remarks "REVOKED NEW BORN ADMISSION REQUEST: " and
// the reason, station "NICU") in one transaction. Nothing when revoked; else, with nothing
// written, the status that refused it: "R" (revoked), "Y" (admitted) or "" (gone). DbError
// when the update or the log row fails; nothing is written then.
std::optional<QString> RevokeNewBornRequest(const QString &idNum, const QString &reason, const QString &userId);
// The most characters of a revoke's reason the log row takes after its words; 0 when the
// size cannot be read (any length). Never throws.
int NewBornRevokeReasonLength();

// The operating procedures posted for a patient (revenue "DR", any admission or out-patient
// visit), through STATION.sp_Get_Patient_PostedProcedure, newest first: at most `maxRows`
// (0: all) after the first `skipRows`.
db::Recordset ListPostedProcedures(const QString &hospNum, int maxRows = 0, int skipRows = 0);
