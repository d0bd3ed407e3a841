#pragma once
// The discharge desk's reads and writes on the shared connection, free of widgets. Every
// call throws db::DbError when a statement fails.
#include "discharge/DischargeData.h"
#include "platform/db/Recordset.h"

#include <QStringList>

// The station's patients ready for discharge, as STATION.sp_Nurse_Get_Patient_ForDischarge
// gives them (ten columns, admission number second).
db::Recordset ReadDischargeList(const QString &stationCode);

// The result and disposition codes stored on the admission, "" when none.
struct StoredCodes {
    QString resultId, dispositionId;
};
StoredCodes ReadStoredCodes(const QString &idNum);

// The desk's lists of results and dispositions are on (STATION.tbNursing_Settings, read
// afresh); False when the setting cannot be read.
bool IsResultListMode();
// The names offered (Status 1), in the table's order.
QStringList ResultNames();
QStringList DispositionNames();
// The code of the exactly named result or disposition; "" when the table has no such name.
QString ResultIdByName(const QString &name);
QString DispositionIdByName(const QString &name);
// The name of a code; "" when none.
QString ResultName(const QString &id);
QString DispositionName(const QString &id);

// One save of the desk: the entry (the admission read when her row was opened, the doctor from
// the list) with the final diagnosis, written by `entry.userId` at station `stationCode`.
struct DeskSave {
    DischargeEntry entry;
    QString finalDiagnosis;
    std::optional<QString> shownDiagnosis; // as her row showed it; nothing when none was read
    QString stationCode;
    bool resultOnly = false;      // result and disposition stored, the patient not discharged
    bool autoBillingDate = false; // the billing date stamped when still empty (discharge only)
};
// "Discharged patient; Saved Result: ..." as the station log keeps the save.
QString DeskLogRemarks(const DeskSave &s);
// Saves in one transaction, the admission taken through the gate first: the discharge through
// the patient component with the room she lies in now (or, result only, the codes on the
// admission), the reasons, the final diagnosis, the billing date and the station log row;
// committed only when all of it was written. AdmissionChangedSince, with nothing written, when
// she was discharged (a discharge) or moved since the list was read, or the nurse lacks the
// discharge right now; DbError(Refused) when her order is no longer Billing's processed one
// (a discharge); False, with nothing kept, when the component refused the discharge (a date
// before the admission); DbError, with nothing kept, when a write fails.
bool SaveDeskDischarge(const DeskSave &s);
