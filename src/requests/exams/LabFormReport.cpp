/*
 * Fills and shows the laboratory request form report. The values come partly from the caller's
 * LabFormHeader and partly from module state: the hospital's address and phone, the patient search
 * component's admission, and the transplant and dialysis labels. SetLabFormPatient and
 * SetLabFormLabels update that state first. ShowLabRequestForm uses the report output's hooks when
 * they are set, and the plain report procedures otherwise.
 */
#include "requests/exams/LabFormReport.h"
#include "components/search/PatientSearch.h"
#include "foundation/Globals.h"
#include "foundation/state/Components.h"
#include "foundation/reports/ReportCommand.h"
#include "foundation/reports/ReportProcedures.h"
#include "platform/db/DbError.h"

namespace exams {

namespace {

QString labelOf(const QString &code, std::initializer_list<std::pair<const char *, const char *>> labels, const QString &current)
{
    for (const auto &[c, label] : labels)
        if (code == QLatin1String(c))
            return QLatin1String(label);
    // When nothing matches, the label stays as it was, so an unknown code repeats the previous
    // form's label.
    return current;
}

} // namespace

void SetLabFormPatient(LabFormHeader &h, const QString &idNum)
{
    // A missing patient search component fails the same way as an unknown admission.
    if (!gPatientSearch || !gPatientSearch->ValidateAdmission(idNum))
        throw db::DbError(db::DbError::General, QStringLiteral("Admission ") + idNum.trimmed() + QStringLiteral(" was not found."));
    const components::AdmissionRecord &adm = gPatientSearch->Admission;
    h.hospNum = adm.HospitalNumber;
    h.idNum = adm.IDNumber;
    h.age = adm.Age();
    h.sex = adm.Patient.Sex;
    h.room = adm.Room.RoomID;
}

void SetLabFormLabels(const QString &transplantId, const QString &dialysisId)
{
    gTransplantLabel = labelOf(transplantId.trimmed(), {{"0", "Non_Transplant"}, {"1", "Transplant"}}, gTransplantLabel);
    gDialysisLabel = labelOf(dialysisId.trimmed(), {{"0", "None"}, {"1", "Pre-Dialysis"}, {"2", "Post-Dialysis"}}, gDialysisLabel);
}

QVariantList LabFormValues(const LabFormHeader &h)
{
    const QString accommodation = gPatientSearch ? gPatientSearch->Admission.Room.Accomodation.Description : QString();
    // The eleventh value is always empty and the sixteenth is always "In-Patient". The order must
    // match the report's parameters.
    return {gAddress1, gPhoneNum, h.hospNum, h.idNum, h.patient, h.age, h.sex, h.room, accommodation, h.referenceNum, QString(),
            h.stat ? QStringLiteral("STAT") : QStringLiteral("ROUTINE"), gTransplantLabel, gDialysisLabel, h.doctor,
            QStringLiteral("In-Patient"), h.nurse, h.section, h.extra};
}

void ShowLabRequestForm(const LabFormHeader &header, const QString &caption, bool modal)
{
    const ReportOutput &out = reportOutput();
    const QString path = ReportFile(QStringLiteral("LabRequestForm.RPT"));
    const QVariantList values = LabFormValues(header);
    out.open ? out.open(path, values) : OpenReport(path, values);
    out.show ? out.show(false, caption, modal) : ShowReport(false, caption, false, modal);
}

} // namespace exams
