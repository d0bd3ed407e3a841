/*
 * Builds the chart header's display strings from one admission record. The name is joined from its
 * parts with only their trailing blanks removed, and the numbers are trimmed. The dates are
 * formatted as text and the remaining fields are copied as read. The blood type is left empty.
 */
#include "foundation/state/chart/ChartHeader.h"
#include "components/search/PatientSearch.h"
#include "platform/ui/Units.h"

namespace {

// The name's parts keep their leading blanks as the master holds them; only the padding goes.
QString withoutPadding(const QString &s)
{
    // Counts back over trailing spaces only: "  ANA   " gives "  ANA", and an all-blank part gives
    // "".
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == u' ')
        --n;
    return s.left(n);
}

} // namespace

ChartHeader ChartHeaderOf(const components::AdmissionRecord &adm)
{
    const components::PatientRecord &p = adm.Patient;
    const QString dateTime = QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM");
    ChartHeader h;
    // An empty middle name still leaves the separating space, as in "DELA CRUZ, ANA ".
    h.patient = withoutPadding(p.Lastname) + QStringLiteral(", ") + withoutPadding(p.FirstName) + u' ' + withoutPadding(p.MiddleName);
    h.admittingDoctor = adm.AdmittingDoctor.CompleteName;
    h.attendingDoctor1 = adm.AttendingDoctor1.CompleteName;
    h.attendingDoctor2 = adm.AttendingDoctor2.CompleteName;
    h.idNum = adm.IDNumber.trimmed();
    h.hospNum = adm.HospitalNumber.trimmed();
    h.dateAdmitted = ui::formatDate(adm.AdmissionDate, dateTime);
    h.dateDischarged = ui::formatDate(adm.DischargeDate, dateTime);
    h.birthDate = ui::formatDate(p.BirthDate, QStringLiteral("mm/dd/yyyy"));
    h.room = adm.Room.RoomID;
    h.age = adm.Age();
    h.sex = p.Sex;
    h.civilStatus = p.CivilStatus.Description;
    h.diet = adm.Details.Diet;
    h.diagnosis = adm.History.admittingdiagnosis;
    return h;
}
