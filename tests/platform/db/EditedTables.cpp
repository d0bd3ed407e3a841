/*
 * Holds the two lists behind the window-edit rule. editedTables names each table whose shown rows
 * a nurse edits, with the window that edits them. plainWrites names each function allowed a plain
 * write to one of those tables, with the reason it may stay plain. Both are built once as
 * function-local statics and handed out by const reference.
 */
#include "EditedTables.h"

namespace gate {

// Each table appears once, schema-qualified; one table can serve several windows, so its text then
// names all of them, as tbPatientHistory's does.
const std::vector<EditedTable> &editedTables()
{
    // A function-local static is built on the first call, and C++ makes that first build safe when
    // several threads call at once; it then lives until the program ends.
    static const std::vector<EditedTable> t{
        {"STATION.tbNurseNotes", "the nurse's notes"},
        {"STATION.tbNurseVitalSigns", "the vital signs"},
        {"STATION.tbNurseProfile", "the patient profile"},
        {"PATIENT_DATA.tbMasterAllergies", "the patient profile's allergies"},
        {"PATIENT_DATA.tbPatientHistory", "the patient profile, the height and weight, the precautions"},
        {"PATIENT_DATA.tbOutpatientHistory", "the precautions of an outpatient"},
        {"STATION.tbNurseFluid", "the intake and output"},
        {"STATION.tbNurseDischargeSheet", "the discharge sheet"},
        {"STATION.tbNurseHomeCarePlan", "the home care plan"},
        {"STATION.tbNurseDischargeMedications", "the newer discharge sheet's medicines"},
        {"PATIENT_DATA.tbPatient", "the attending doctors"},
        {"PATIENT_DATA.tbPatient2", "the diet"},
        {"STATION.tbNurseTranscriptionNotes", "the transcription of orders"},
        {"STATION.tbNurseUserRights", "the rights line of a nurse"},
        {"STATION.tbNursing_Settings", "the program settings"},
    };
    // The returned reference stays valid for the program's life; no copy is made per call.
    return t;
}

// Every table named here is also in editedTables. Each entry covers one table, so a function that
// writes two edited tables has an entry for each, as ProfileProcedures' upsert does.
const std::vector<PlainWrite> &plainWrites()
{
    // A blank line splits the entries: the first group's reasons say no window shows the column or
    // that the only caller compares first, the second group's say the write is made under the
    // admission lock, or that the admission gate compares the room.
    static const std::vector<PlainWrite> w{
        {"billing/engine/ChargePostingData.cpp", "clearLateCharges", "PATIENT_DATA.tbPatient", "a status column no window shows: the late-charges flag, cleared as the charges post"},
        {"components/search/PatientSearch.cpp", "AdmissionRecord::DischargePatient", "PATIENT_DATA.tbPatient", "the discharge's stamp, written once while the admission has none (DcrDate IS NULL): no window shows it to edit"},
        {"discharge/desk/DischargeDeskData.cpp", "stampBillingDate", "PATIENT_DATA.tbPatient", "a status column no window shows: the billing date, stamped once while it is empty"},
        {"server/procedures/discharge/DischargeProcedures.cpp", "admittingRoomTransfer", "PATIENT_DATA.tbPatient", "the admitting department's own transfer, run at its station: no window of the ward shows the row it moves"},
        {"server/procedures/chart/DoctorProcedures.cpp", "updatePatientDoctors", "PATIENT_DATA.tbPatient", "the chart's own procedure: its one caller compares the rows the page showed (db::requireAsShown) under the admission lock, in the same transaction, just before it calls it"},
        {"server/procedures/chart/NotesProcedures.cpp", "updateNote", "STATION.tbNurseNotes", "the chart's own procedure: its one caller compares the rows the page showed (db::requireAsShown) under the admission lock, in the same transaction, just before it calls it"},
        {"server/procedures/chart/ProfileProcedures.cpp", "upsert", "PATIENT_DATA.tbMasterAllergies", "the chart's own procedure: its one caller compares the rows the page showed (db::requireAsShown) under the admission lock, in the same transaction, just before it calls it"},
        {"server/procedures/chart/ProfileProcedures.cpp", "upsert", "STATION.tbNurseProfile", "the chart's own procedure: its one caller compares the rows the page showed (db::requireAsShown) under the admission lock, in the same transaction, just before it calls it"},
        {"server/procedures/users/RightsProcedures.cpp", "installRightsFunctions", "STATION.tbNurseUserRights", "the text of the server function save_user_rights, which saveUserRights runs only after comparing the line shown"},

        {"discharge/DischargeData.cpp", "saveHamaReason", "PATIENT_DATA.tbPatientHistory", "the reason typed with a discharge or a result, written with it under the admission lock; no window shows the stored reason to edit"},
        {"discharge/DischargeData.cpp", "saveTransferDetails", "PATIENT_DATA.tbPatient", "the transfer details typed with a discharge or a result, written with it under the admission lock; no window shows the stored details to edit"},
        {"discharge/desk/DischargeDeskData.cpp", "saveResultCodes", "PATIENT_DATA.tbPatient", "the result and disposition the desk stores for a baby not yet discharged, picked afresh by the nurse, under the admission lock"},
        {"discharge/diet/DietData.cpp", "updateDiet", "PATIENT_DATA.tbPatient2", "compares by its own condition: the diet and remarks the window read are the update's condition and its row count is checked, under the admission lock, after the stored values are read and told"},
        {"server/procedures/discharge/DischargeProcedures.cpp", "nurseRoomTransfer", "PATIENT_DATA.tbPatient", "the move is an act on her room, which the admission gate compares with the room the window read (the act names her room)"},
        {"server/procedures/requests/ExamProcedures.cpp", "updateOtherInfo", "PATIENT_DATA.tbPatient2", "the exam flags' own procedure: its one caller (SaveAdmissionOtherInfo) compares the flags the window showed under the admission lock, in the same transaction, just before it calls it"},
    };
    // Returned by reference, like editedTables.
    return w;
}

} // namespace gate
