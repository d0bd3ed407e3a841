/*
 * Builds the laboratory request form after a committed exam-order save. PrintLabRequestForm reads
 * back the saved laboratory rows for the admission, user and gReferenceNum, and turns each row
 * into one form line. It stores those lines with an optional print group, then gives a header to
 * PreviewLabRequestForm. The preview catches its own failures and shows the error notice instead
 * of throwing.
 */
#include "chart/LabRequestForm.h"
#include "chart/frmFinal.h"
#include "components/search/PatientSearch.h"
#include "foundation/ErrorNotice.h"
#include "foundation/state/Components.h"
#include "foundation/settings/Parameters.h"
#include "foundation/state/ExamOrders.h"
#include "foundation/state/chart/CurrentChart.h"
#include "foundation/state/answers/OrderAnswers.h"
#include "foundation/state/ServerDate.h"
#include "foundation/state/answers/SignInAnswers.h"
#include "requests/exams/LabFormData.h"
#include "requests/exams/LabFormReport.h"

#include <QLineEdit>

namespace {

// Because failures stop here, a form that cannot be shown never undoes the lines the caller has
// just written.
void PreviewLabRequestForm(const frmFinal &chart, bool stat, const QString &section)
{
    try {
        exams::LabFormHeader h;
        exams::SetLabFormPatient(h, gCurrentChart.admission.idNum);
        // Assigned after SetLabFormPatient, so the chart header's patient overrides anything that
        // call put in h.patient.
        h.patient = gCurrentChart.header.patient;
        h.referenceNum = gReferenceNum;
        h.stat = stat;
        h.doctor = gRequestingDoctorName;
        h.nurse = gValidatedUserId;
        h.section = section;
        exams::ShowLabRequestForm(h, QStringLiteral("LABORATORY REQUEST FORM"), false);
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
}

} // namespace

void PrintLabRequestForm(const frmFinal &chart)
{
    exams::SetLabFormLabels(gTransplantId, gDialysisId);
    db::Recordset rs = exams::ReadSavedLabRequests(gCurrentChart.admission.idNum, gValidatedUserId, gReferenceNum);
    // No saved laboratory row means nothing is written and no form is shown.
    if (rs.IsEOF())
        return;
    // Empty when there is no patient search component.
    const QString account = gPatientSearch ? gPatientSearch->Admission.Account.AccountNumber.trimmed() : QString();
    std::vector<exams::LabFormLine> lines;
    // One form per save: a STAT exam anywhere makes the form STAT; each line keeps its own.
    bool stat = false;
    QString section;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        const QString flag = rs["Stat"].text();
        // The flag is sticky. For example, rows flagged "N", " Y ", "N" make the form STAT,
        // because the trimmed " Y " equals "Y".
        stat = stat || flag.trimmed() == QLatin1String("Y");
        // Overwritten on each row, so the header gets the last row's section.
        section = rs["SectionID"].text();
        lines.push_back({rs["ExamID"].text(), rs["SpecimenID"].text(), section, gValidatedUserId, flag, account,
                         rs["RequestNum"].text(), gRequestingDoctorCode, gServerDate});
    }
    // Only its equality matters to the reprints: one fixed form, never the regional one.
    const QString printGroup = gParameters().ShowReprintLab()
                                   ? gCurrentChart.admission.idNum.trimmed() + gValidatedUserId.trimmed() +
                                         gServerDate.toString(QStringLiteral("yyyyMMddHHmmss"))
                                   : QString();
    // With ShowReprintLab on, the print group joins the trimmed admission number, the trimmed user
    // id and the server time as yyyyMMddHHmmss. With it off, the group is empty.
    exams::SaveLabFormLines(gCurrentChart.admission, gValidatedUserId, lines, printGroup);
    PreviewLabRequestForm(chart, stat, section);
}
