#include "chart/profile/PatientProfileData.h"
#include "foundation/SharedConnection.h"
#include "foundation/TextBoxLimit.h"
#include "foundation/admission/AdmissionGate.h"
#include "platform/db/DbError.h"
#include "platform/db/Connection.h"
#include "platform/ui/Units.h"

#include <algorithm>

namespace {

QStringList numbered(int count)
{
    QStringList codes;
    for (int i = 1; i <= count; ++i)
        codes << QString::number(i);
    return codes;
}

bool isOutPatient(const QString &idNum)
{
    return idNum.trimmed().endsWith(u'B', Qt::CaseInsensitive);
}

const char *const kPEColumns[PECount] = {"PEskin",       "PEheadneck",  "PEthorax", "PEabdomen",      "PEextremeties",
                                         "PElympnodes", "PEgenitalia", "PErectal", "PEneurological", "PEOthers"};

} // namespace

namespace profilecodes {

const QStringList &Allergies()
{
    static const QStringList codes = {QStringLiteral("F1"), QStringLiteral("F2"), QStringLiteral("F3"), QStringLiteral("F4"),
                                      QStringLiteral("F5"), QStringLiteral("F6"), QStringLiteral("F7"), QStringLiteral("M1"),
                                      QStringLiteral("M2"), QStringLiteral("M3"), QStringLiteral("O1"), QStringLiteral("O2")};
    return codes;
}
const QStringList &PastHistory()
{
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

QList<bool> DecodeSlots(const QStringList &slotTexts, const QStringList &codes)
{
    QList<bool> ticked(codes.size(), false);
    for (const QString &slot : slotTexts)
        if (const qsizetype i = codes.indexOf(slot); i >= 0)
            ticked[i] = true;
    return ticked;
}

namespace {

PatientProfile readProfile(db::Connection &c, const QString &hospNum, const QString &idNum)
{
    PatientProfile p;
    const db::Recordset allergies = c.Query(QStringLiteral("SELECT AllergyID1, AllergyID2, AllergyID3, AllergyID4, AllergyID5, Others "
                                                           "FROM PATIENT_DATA.tbMasterAllergies WHERE Hospnum = ?"),
                                            {hospNum});
    if (!allergies.IsEOF()) {
        for (int i = 0; i < 5; ++i)
            p.allergies[i] = allergies[i].text();
        p.allergyOthers = allergies["Others"].text();
    }
    const db::Recordset profile = c.Query(QStringLiteral("SELECT * FROM STATION.tbNurseProfile WHERE Hospnum = ? AND IDNum = ?"),
                                          {hospNum, idNum});
    if (!profile.IsEOF()) {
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
    }
    if (!isOutPatient(idNum)) {
        const db::Recordset history = c.Query(QStringLiteral("SELECT ISNULL(BriefHistory, '') AS BriefHistory, "
                                                             "ISNULL(PhysicalExamination, '') AS PhysicalExamination "
                                                             "FROM PATIENT_DATA.tbPatientHistory WHERE IDNum = ?"),
                                              {idNum.trimmed()});
        if (!history.IsEOF()) {
            p.briefHistory = history["BriefHistory"].text();
            p.examination[OtherPE] = history["PhysicalExamination"].text();
        }
    }
    return p;
}

// The parts of the profile another station changed since `read`, as the refusal names them.
QStringList changedParts(const PatientProfile &read, const PatientProfile &now)
{
    QStringList parts;
    const auto part = [&parts](bool changed, const char *words) {
        if (changed)
            parts << QLatin1String(words);
    };
    part(read.allergies != now.allergies || read.allergyOthers != now.allergyOthers, "the allergies");
    part(read.pastHistory != now.pastHistory, "the past history");
    part(read.familyHistory != now.familyHistory || read.familyOthers != now.familyOthers, "the family history");
    part(read.personalHistory != now.personalHistory, "the personal history");
    part(read.briefHistory != now.briefHistory, "the brief history");
    part(read.examination != now.examination, "the physical examination");
    return parts;
}

void writeProfile(db::Connection &c, const db::AdmissionLock &lock, const PatientProfile &p, const ProfileSave &s);

} // namespace

PatientProfile ReadPatientProfile(const QString &hospNum, const QString &idNum)
{
    return readProfile(SharedConnection(), hospNum, idNum);
}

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

void SavePatientProfile(const PatientProfile &p, const ProfileSave &s)
{
    db::Connection &c = SharedConnection();
    db::Transaction t(c);
    const db::AdmissionLock lock = AdmissionGate::take(c, s.admission, Act::Profile);
    const QStringList changed = changedParts(s.read, readProfile(c, lock.hospNum(), lock.idNum()));
    if (!changed.isEmpty())
        throw db::DbError(db::DbError::Refused, QStringLiteral("The profile of %1 was changed at another station since it was shown: %2. "
                                                               "Refresh to see it. The profile was not saved.")
                                                    .arg(lock.baby(), changed.join(QStringLiteral(", "))));
    writeProfile(c, lock, p, s);
    t.commit();
}

namespace {

// The allergies of her patient record, the nurse profile and, for an in-patient, the history row.
void writeProfile(db::Connection &c, const db::AdmissionLock &lock, const PatientProfile &p, const ProfileSave &s)
{
    QVariantList allergy{lock.hospNum()};
    for (const QString &slot : p.allergies)
        allergy << slot;
    allergy << p.allergyOthers;
    c.Call(lock, QStringLiteral("STATION.Nurse_Save_Allergy"), allergy);

    QVariantList profile{lock.hospNum(), lock.idNum(), p.briefHistory};
    for (int r = Skin; r <= Neurological; ++r)
        profile << p.examination[r];
    for (const QStringList *list : {&p.pastHistory, &p.personalHistory, &p.familyHistory})
        for (const QString &slot : *list)
            profile << slot;
    profile << ui::formatDate(s.savedAt, QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM")) << s.userId << p.familyOthers
            << p.examination[OtherPE];
    c.Call(lock, QStringLiteral("STATION.Nurse_Save_Profile"), profile);

    if (!isOutPatient(lock.idNum()))
        c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatientHistory SET ADMDiagnosis = ?, ChiefComplaint = ?, BriefHistory = ?, "
                                 "PhysicalExamination = ? WHERE IDNum = ?"),
                  {s.admittingDiagnosis.trimmed(), s.chiefComplaint.trimmed(), p.briefHistory.trimmed(),
                   p.examination[OtherPE].trimmed(), lock.idNum()});
}

} // namespace
