#pragma once
// The reads and writes of the chart's patient profile page. UI-free; every call uses the
// shared connection, and a database error (db::DbError) reaches the caller after the save's
// transaction was rolled back.
#include "foundation/admission/Admission.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>

// The code lists of the page's check boxes: box n carries code n of its list.
namespace profilecodes {
const QStringList &Allergies();       // F1-F7, M1-M3, O1, O2; at most 5 ticked
const QStringList &PastHistory();     // "1"-"18"; at most 4
const QStringList &FamilyHistory();   // "1"-"8"; at most 4
const QStringList &PersonalHistory(); // "1"-"3"; no limit
} // namespace profilecodes

// The codes of the ticked boxes in box order, one a slot, the rest of the `slotCount` slots
// empty. Ticks beyond the slots are dropped.
QStringList EncodeSlots(const QList<bool> &ticked, const QStringList &codes, int slotCount);
// Which boxes the slots tick: the box of every slot's code; text that is no code ticks nothing.
QList<bool> DecodeSlots(const QStringList &slotTexts, const QStringList &codes);

// The physical examination regions in the order the boxes and the save list them.
enum PERegion { Skin, HeadNeck, Thorax, Abdomen, Extremities, LymphNodes, Genitalia, Rectal, Neurological, OtherPE, PECount };

struct PatientProfile {
    QStringList allergies = QStringList(5);      // allergy code slots
    QString allergyOthers;
    QStringList pastHistory = QStringList(4);
    QStringList familyHistory = QStringList(4);
    QStringList personalHistory = QStringList(3);
    QString familyOthers;
    QString briefHistory;
    std::array<QString, PECount> examination;
    // An in-patient's admitting diagnosis and chief complaints, of her history row.
    QString admittingDiagnosis, chiefComplaint;
    // The rows it was read from: a save compares each with what was read of it, and a row
    // that was missing must still be missing.
    struct Rows {
        bool allergies = false, profile = false, history = false;
        bool operator==(const Rows &) const = default;
    } rows;

    bool operator==(const PatientProfile &) const = default;
};

// The stored profile of an admission: the patient's allergies, the admission's nurse profile
// and, for an in-patient (the trimmed number not ending in "B"), the admitting diagnosis,
// chief complaints, brief history and other examination data of its history row, the last
// two winning over the profile's even when empty. Keys are used as given. Null reads as "".
// Missing rows leave their parts empty.
PatientProfile ReadPatientProfile(const QString &hospNum, const QString &idNum);

// The most characters each of the page's boxes keeps, as the hospital database declares the
// columns it is saved to (the tighter of two where it goes to both); 0 (any length) for a
// box whose sizes cannot be read.
struct ProfileTextLimits {
    int allergyOthers = 0, familyOthers = 0, briefHistory = 0;
    std::array<int, PECount> examination{};
    int admittingDiagnosis = 0, chiefComplaint = 0;
};
ProfileTextLimits ReadProfileTextLimits();

// What a save writes besides the profile.
struct ProfileSave {
    Admission admission; // as the chart read it: the save takes it through the admission gate
    PatientProfile read; // the profile as the page showed it before the nurse's changes
    QString admittingDiagnosis; // written to the history row of an in-patient, trimmed
    QString chiefComplaint;
    QDateTime savedAt;
    QString userId;
};
// Writes the allergies, the nurse profile and, for an in-patient, the history row of the
// admission, in one transaction through the admission gate: all of it or nothing; answers
// the profile as stored then. AdmissionChangedSince when the baby was discharged since or
// the logged-in nurse lost the right to update a profile; DbError(Refused) naming the baby,
// the part and what it holds now when another station changed or deleted a row of the
// profile (or wrote one that was missing) since `s.read`, and when an in-patient's typed
// admitting diagnosis or chief complaints have no history row to go to. Nothing is written then.
PatientProfile SavePatientProfile(const PatientProfile &p, const ProfileSave &s);
