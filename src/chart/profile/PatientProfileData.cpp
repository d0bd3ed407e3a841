/*
 * Reads, limits and saves the chart's patient profile. Allergies come from the patient's allergy
 * row and histories and examination from the admission's nurse profile row; for an in-patient, the
 * history row's brief history and other examination data override the profile's. EncodeSlots and
 * DecodeSlots convert between check-box ticks and the fixed code slots the rows store. A save runs
 * in one transaction in this order: take the admission lock, compare each part the page showed
 * with what is stored now, refuse admission text with no history row to hold it, write through the
 * two stored procedures and updateAsShown, then read back before committing, so the answer is
 * exactly what was stored.
 */
#include "chart/profile/PatientProfileData.h"
#include "foundation/SharedConnection.h"
#include "foundation/TextBoxLimit.h"
#include "foundation/admission/AdmissionGate.h"
#include "platform/db/DbError.h"
#include "platform/db/Connection.h"
#include "platform/db/ShownRow.h"
#include "platform/ui/Units.h"

#include <algorithm>

namespace {

// Codes "1" through "count" as text; a count of 0 or less gives an empty list.
QStringList numbered(int count)
{
    QStringList codes;
    for (int i = 1; i <= count; ++i)
        codes << QString::number(i);
    return codes;
}

// The ID is trimmed and tested for a final 'B' or 'b'. An empty ID does not match, so it counts as
// an in-patient.
bool isOutPatient(const QString &idNum)
{
    return idNum.trimmed().endsWith(u'B', Qt::CaseInsensitive);
}

// Indexed by PERegion, so the order must match the enum; kRegions in requireProfileAsShown follows
// the same order.
const char *const kPEColumns[PECount] = {"PEskin",       "PEheadneck",  "PEthorax", "PEabdomen",      "PEextremeties",
                                         "PElympnodes", "PEgenitalia", "PErectal", "PEneurological", "PEOthers"};

} // namespace

namespace profilecodes {

// Built once on first use. Position n is the code of box n, so reordering these codes changes what
// every stored slot means.
const QStringList &Allergies()
{
    static const QStringList codes = {QStringLiteral("F1"), QStringLiteral("F2"), QStringLiteral("F3"), QStringLiteral("F4"),
                                      QStringLiteral("F5"), QStringLiteral("F6"), QStringLiteral("F7"), QStringLiteral("M1"),
                                      QStringLiteral("M2"), QStringLiteral("M3"), QStringLiteral("O1"), QStringLiteral("O2")};
    return codes;
}
const QStringList &PastHistory()
{
    // Function-local statics are initialized once, even with concurrent first calls.
    static const QStringList codes = numbered(18);
    return codes;
}
const QStringList &FamilyHistory()
{
    static const QStringList codes = numbered(8);
    return codes;
}
const QStringList &PersonalHistory()
{
    static const QStringList codes = numbered(3);
    return codes;
}

} // namespace profilecodes

// Walks ticks and codes together and stops at the shorter list or when the slots are full, then
// pads with empty strings. Example: ticks F,T,F,T,T over codes "1"-"5" with 2 slots give "2","4",
// and the fifth tick is dropped; with 4 slots they give "2","4","5","".
QStringList EncodeSlots(const QList<bool> &ticked, const QStringList &codes, int slotCount)
{
    QStringList out;
    for (int i = 0; i < ticked.size() && i < codes.size() && out.size() < slotCount; ++i)
        if (ticked[i])
            out << codes[i];
    while (out.size() < slotCount)
        out << QString();
    return out;
}

// Starts with every box unticked. Each slot's code is looked up by exact text, so an empty slot or
// unknown text ticks nothing and a repeated code ticks its box once. Example: slots "3","","3"
// over codes "1"-"8" tick only box index 2.
QList<bool> DecodeSlots(const QStringList &slotTexts, const QStringList &codes)
{
    QList<bool> ticked(codes.size(), false);
    for (const QString &slot : slotTexts)
        if (const qsizetype i = codes.indexOf(slot); i >= 0)
            ticked[i] = true;
    return ticked;
}

namespace {

// The three reads run in this order on purpose: the history row is read last, so its brief history
// and other examination data replace the profile's. The rows flags record which rows existed, and
// a save later uses them to check each part.
PatientProfile readProfile(db::Connection &c, const QString &hospNum, const QString &idNum)
{
    PatientProfile p;
    const db::Recordset allergies = c.Query(QStringLiteral("SELECT AllergyID1, AllergyID2, AllergyID3, AllergyID4, AllergyID5, Others "
                                                           "FROM PATIENT_DATA.tbMasterAllergies WHERE Hospnum = ?"),
                                            {hospNum});
    if (!allergies.IsEOF()) {
        // Allergy slots are read by position, which works because the SELECT lists AllergyID1-5
        // first and in order.
        for (int i = 0; i < 5; ++i)
            p.allergies[i] = allergies[i].text();
        p.allergyOthers = allergies["Others"].text();
        p.rows.allergies = true;
    }
    const db::Recordset profile = c.Query(QStringLiteral("SELECT * FROM STATION.tbNurseProfile WHERE Hospnum = ? AND IDNum = ?"),
                                          {hospNum, idNum});
    if (!profile.IsEOF()) {
        // Fills each list in place up to its preset size (5, 4, 4 and 3 from PatientProfile),
        // reading columns such as PH1-PH4.
        const auto readSlots = [&profile](QStringList &list, const char *prefix) {
            for (int i = 0; i < list.size(); ++i)
                list[i] = profile[QLatin1String(prefix) + QString::number(i + 1)].text();
        };
        readSlots(p.pastHistory, "PH");
        readSlots(p.familyHistory, "FH");
        readSlots(p.personalHistory, "PSH");
        p.briefHistory = profile["BriefHistory"].text();
        for (int r = 0; r < PECount; ++r)
            p.examination[r] = profile[QLatin1String(kPEColumns[r])].text();
        p.familyOthers = profile["Others"].text();
        p.rows.profile = true;
    }
    // Only the history key is trimmed; the allergy and profile queries use the keys exactly as
    // given.
    if (!isOutPatient(idNum)) {
        const db::Recordset history = c.Query(QStringLiteral("SELECT ISNULL(BriefHistory, '') AS BriefHistory, "
                                                             "ISNULL(PhysicalExamination, '') AS PhysicalExamination, "
                                                             "ISNULL(ADMDiagnosis, '') AS ADMDiagnosis, "
                                                             "ISNULL(ChiefComplaint, '') AS ChiefComplaint "
                                                             "FROM PATIENT_DATA.tbPatientHistory WHERE IDNum = ?"),
                                              {idNum.trimmed()});
        if (!history.IsEOF()) {
            p.briefHistory = history["BriefHistory"].text();
            p.examination[OtherPE] = history["PhysicalExamination"].text();
            p.admittingDiagnosis = history["ADMDiagnosis"].text();
            p.chiefComplaint = history["ChiefComplaint"].text();
            p.rows.history = true;
        }
    }
    return p;
}

// Wraps each slot as a QVariant so it can be compared with the column values.
QVariantList texts(const QStringList &list)
{
    QVariantList out;
    for (const QString &s : list)
        out << s;
    return out;
}

// Column or label names with a 1-based suffix, e.g. ("PH", 4) gives PH1-PH4.
QStringList slotColumns(const char *prefix, int count)
{
    QStringList out;
    for (int i = 1; i <= count; ++i)
        out << QLatin1String(prefix) + QString::number(i);
    return out;
}

// One part of the profile as the page showed it: its row's columns, or no row when the row
// was missing.
struct ShownPart {
    // The message lead that names the part; `filter` picks the row, `found` says whether the page
    // had that row, and columns, labels and values run in parallel.
    const char *what;
    QString table;
    db::Columns filter;
    bool found;
    QStringList columns, labels;
    QVariantList values;
};

// When the page had no row, `rows` stays empty, so the check expects none to exist now. Only nurse
// profile parts also name UserID and SaveDate as the columns for who saved last and when.
void requirePartAsShown(db::Connection &c, const db::AdmissionLock &lock, const ShownPart &part)
{
    db::ShownRows shown;
    shown.what = QLatin1String(part.what) + QStringLiteral(" of ") + lock.baby();
    shown.table = part.table;
    shown.filter = part.filter;
    shown.columns = part.columns;
    shown.labels = part.labels;
    if (part.found)
        shown.rows = {part.values};
    if (part.table == QLatin1String("STATION.tbNurseProfile")) {
        shown.byColumn = QStringLiteral("UserID");
        shown.atColumn = QStringLiteral("SaveDate");
    }
    db::requireAsShown(c, shown);
}

// The allergy and nurse profile rows the save writes through the server's procedures,
// compared part by part with what the page showed, so that a refusal names the part another
// station changed. The nurse profile's brief history and other examination data are compared
// only where the page showed them: an in-patient's come from her history row.
void requireProfileAsShown(db::Connection &c, const db::AdmissionLock &lock, const PatientProfile &read)
{
    // Every part of the nurse profile uses the same Hospnum and IDNum key; the allergy part is
    // keyed by Hospnum alone.
    const QString profile = QStringLiteral("STATION.tbNurseProfile");
    const db::Columns admission = {{QStringLiteral("Hospnum"), lock.hospNum()}, {QStringLiteral("IDNum"), lock.idNum()}};
    const bool fromHistory = read.rows.history;
    static const char *const kRegions[PECount] = {"skin",        "head and neck", "thorax", "abdomen",      "extremities",
                                                  "lymph nodes", "genitalia",     "rectal", "neurological", "other examination data"};
    ShownPart exam{"The physical examination", profile, admission, read.rows.profile, {}, {}, {}};
    // The other-examination region is left out when the page's value came from the history row.
    // The history row's update in writeProfile checks that value instead.
    for (int r = 0; r < PECount; ++r)
        if (r != OtherPE || !fromHistory) {
            exam.columns << QLatin1String(kPEColumns[r]);
            exam.labels << QLatin1String(kRegions[r]);
            exam.values << read.examination[size_t(r)];
        }
    QList<ShownPart> parts;
    // Comparing only IDNum makes a deleted row fail here, as the whole profile, before any single
    // part is compared.
    if (read.rows.profile) // its parts name what changed; a row gone is the whole profile's
        parts << ShownPart{"The nurse profile", profile, admission, true, {QStringLiteral("IDNum")}, {}, {lock.idNum()}};
    // The slot counts (5, 4, 4+Others, 3) match the slot sizes readProfile fills, so each part
    // compares every column it showed.
    parts += QList<ShownPart>{
        {"The allergy list", QStringLiteral("PATIENT_DATA.tbMasterAllergies"), {{QStringLiteral("Hospnum"), lock.hospNum()}},
         read.rows.allergies, slotColumns("AllergyID", 5) << QStringLiteral("Others"),
         slotColumns("allergy ", 5) << QStringLiteral("other allergies"), texts(read.allergies) << read.allergyOthers},
        {"The past history", profile, admission, read.rows.profile, slotColumns("PH", 4), slotColumns("past history ", 4),
         texts(read.pastHistory)},
        {"The family history", profile, admission, read.rows.profile, slotColumns("FH", 4) << QStringLiteral("Others"),
         slotColumns("family history ", 4) << QStringLiteral("others"), texts(read.familyHistory) << read.familyOthers},
        {"The personal and social history", profile, admission, read.rows.profile, slotColumns("PSH", 3),
         slotColumns("personal history ", 3), texts(read.personalHistory)},
        exam};
    // Brief history is compared against the profile row only when the page showed the profile's
    // value and not the history row's.
    if (!fromHistory)
        parts << ShownPart{"The brief history", profile, admission, read.rows.profile, {QStringLiteral("BriefHistory")}, {}, {read.briefHistory}};
    for (const ShownPart &part : parts)
        requirePartAsShown(c, lock, part);
}

void writeProfile(db::Connection &c, const db::AdmissionLock &lock, const PatientProfile &p, const ProfileSave &s);

} // namespace

// Runs on the shared connection with no transaction of its own.
PatientProfile ReadPatientProfile(const QString &hospNum, const QString &idNum)
{
    return readProfile(SharedConnection(), hospNum, idNum);
}

// A limit of 0 means the size could not be read. `tighter` then takes the other limit, else the
// smaller of the two: tighter(0,200)=200, tighter(500,200)=200, tighter(0,0)=0. Brief history and
// other examination data are saved to both tables, so they get the tighter limit.
ProfileTextLimits ReadProfileTextLimits()
{
    const QString profile = QStringLiteral("STATION.tbNurseProfile"), history = QStringLiteral("PATIENT_DATA.tbPatientHistory");
    const auto tighter = [](int a, int b) { return a == 0 ? b : b == 0 ? a : std::min(a, b); };
    ProfileTextLimits l;
    l.allergyOthers = TextBoxLimit(QStringLiteral("PATIENT_DATA.tbMasterAllergies"), QStringLiteral("Others"));
    l.familyOthers = TextBoxLimit(profile, QStringLiteral("Others"));
    l.briefHistory = tighter(TextBoxLimit(profile, QStringLiteral("BriefHistory")), TextBoxLimit(history, QStringLiteral("BriefHistory")));
    for (int r = 0; r < PECount; ++r)
        l.examination[size_t(r)] = TextBoxLimit(profile, QLatin1String(kPEColumns[r]));
    l.examination[OtherPE] = tighter(l.examination[OtherPE], TextBoxLimit(history, QStringLiteral("PhysicalExamination")));
    l.admittingDiagnosis = TextBoxLimit(history, QStringLiteral("ADMDiagnosis"));
    l.chiefComplaint = TextBoxLimit(history, QStringLiteral("ChiefComplaint"));
    return l;
}

// Every step runs inside t, which is committed only at the end. Any exception before commit, from
// the gate, a comparison, the refusal or a write, leaves the transaction uncommitted.
PatientProfile SavePatientProfile(const PatientProfile &p, const ProfileSave &s)
{
    db::Connection &c = SharedConnection();
    db::Transaction t(c);
    const db::AdmissionLock lock = AdmissionGate::take(c, s.admission, Act::Profile);
    requireProfileAsShown(c, lock, s.read);
    // the history row is only ever updated: typed text with no row to take it would be lost
    if (!isOutPatient(lock.idNum()) && !s.read.rows.history
        && !(s.admittingDiagnosis.trimmed().isEmpty() && s.chiefComplaint.trimmed().isEmpty()))
        throw db::DbError(db::DbError::Refused, QStringLiteral("The admission of %1 has no history record to keep the admitting diagnosis "
                                                               "and chief complaints. Nothing was saved.")
                                                    .arg(lock.baby()));
    // The read-back uses the same connection inside the open transaction, so it returns what this
    // save wrote plus anything it left unchanged.
    writeProfile(c, lock, p, s);
    PatientProfile stored = readProfile(c, lock.hospNum(), lock.idNum());
    t.commit();
    return stored;
}

namespace {

// The allergies of her patient record, the nurse profile and, for an in-patient, the history
// row as the page showed it.
void writeProfile(db::Connection &c, const db::AdmissionLock &lock, const PatientProfile &p, const ProfileSave &s)
{
    // The procedure takes its arguments by position: Hospnum, the five allergy slots, then the
    // other allergies.
    QVariantList allergy{lock.hospNum()};
    for (const QString &slot : p.allergies)
        allergy << slot;
    allergy << p.allergyOthers;
    c.Call(lock, QStringLiteral("STATION.Nurse_Save_Allergy"), allergy);

    // Also by position: keys, brief history, the nine regions Skin to Neurological, then past,
    // personal and family slots (personal before family), the save time, user, family others and
    // other examination data last.
    QVariantList profile{lock.hospNum(), lock.idNum(), p.briefHistory};
    for (int r = Skin; r <= Neurological; ++r)
        profile << p.examination[r];
    for (const QStringList *list : {&p.pastHistory, &p.personalHistory, &p.familyHistory})
        for (const QString &slot : *list)
            profile << slot;
    profile << ui::formatDate(s.savedAt, QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM")) << s.userId << p.familyOthers
            << p.examination[OtherPE];
    c.Call(lock, QStringLiteral("STATION.Nurse_Save_Profile"), profile);

    // Out-patients, and in-patients with no history row read, stop here; the refusal in
    // SavePatientProfile already covered typed admission text.
    if (isOutPatient(lock.idNum()) || !s.read.rows.history)
        return; // the history row is only ever updated
    // `shown` carries the values the page read, for comparison. The new values are trimmed, and
    // the admission texts come from `s` because PatientProfile's own fields are not filled by the
    // page.
    db::ShownRow history;
    history.what = QStringLiteral("The admission history of ") + lock.baby();
    history.table = QStringLiteral("PATIENT_DATA.tbPatientHistory");
    history.key = {{QStringLiteral("IDNum"), lock.idNum()}};
    history.shown = {{QStringLiteral("ADMDiagnosis"), s.read.admittingDiagnosis},
                     {QStringLiteral("ChiefComplaint"), s.read.chiefComplaint},
                     {QStringLiteral("BriefHistory"), s.read.briefHistory},
                     {QStringLiteral("PhysicalExamination"), s.read.examination[OtherPE]}};
    history.labels = {QStringLiteral("admitting diagnosis"), QStringLiteral("chief complaints"), QStringLiteral("brief history"),
                      QStringLiteral("other examination data")};
    db::updateAsShown(c, history,
                      {{QStringLiteral("ADMDiagnosis"), s.admittingDiagnosis.trimmed()},
                       {QStringLiteral("ChiefComplaint"), s.chiefComplaint.trimmed()},
                       {QStringLiteral("BriefHistory"), p.briefHistory.trimmed()},
                       {QStringLiteral("PhysicalExamination"), p.examination[OtherPE].trimmed()}});
}

} // namespace
