// Save, Ignore and Delete of the assessment form.
#include "billing/AdmissionNotice.h"
#include "billing/EntryFormParts.h"
#include "billing/EntryRowRules.h"
#include "billing/SaveQuestion.h"
#include "billing/assessment/AssessmentRows.h"
#include "billing/assessment/AssessmentSave.h"
#include "billing/assessment/frmAssessmentClinical.h"
#include "foundation/ErrorNotice.h"
#include "foundation/Globals.h"
#include "foundation/ServerClock.h"
#include "foundation/exams/frmRequestingDoctor.h"
#include "foundation/settings/Parameters.h"
#include "foundation/users/frmTransaction_UserValidation.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"

#include <QLineEdit>
#include <QLocale>

bool frmAssessmentClinical::CheckBeforeSave()
{
    const QString blankText = QStringLiteral("Can't save a blank assessment! Please enter charges first.");
    if (RefuseBlankGrid(*mshflexEntry, columns(), {blankText, blankText}))
        return false;
    // a save takes every line or none: the first one left incomplete is named
    if (RefuseIncompleteLine(*mshflexEntry, columns(), *txtEntry))
        return false;
    return true;
}

std::vector<AssessmentRow> frmAssessmentClinical::RowsToSave() const
{
    AssessmentLine base;
    base.hospNum = txtPno->text();
    base.idNum = txtId->text();
    base.patient = txtPatient->text();
    base.entryTime = QLocale::c().toString(gServerDate, QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    base.user = gValidatedUserId;
    base.doctorCode = gRequestingDoctorCode;
    base.doctorName = gRequestingDoctorName;
    return AssessmentRowsOf(*mshflexEntry, columns(), base, [this](AssessmentLine &line, int r) {
        line.remarks = cell(r, "Remarks");
        line.specimen = cell(r, "SpecimenID");
    });
}

void frmAssessmentClinical::SaveAssessmentLines()
{
    if (!CheckBeforeSave())
        return;
    // an earlier window's doctor is never sent with these lines
    gRequestingDoctorCode.clear();
    gRequestingDoctorName.clear();
    if (gParameters().ClinAssessRequireDx()) {
        AskRequestingDoctor();
        if (gRequestingDoctorCode.trimmed().isEmpty())
            return;
    }
    // saved only once the nurse has seen the baby and the lines, as every billing save asks
    const QString baby = QStringLiteral("%1 (%2)").arg(txtPatient->text().trimmed(), txtId->text().trimmed());
    if (!AskToVerify(QStringLiteral("Please verify that the item(s) entered are true and correct.\n\rDo you want to proceed in saving "
                                    "these charge(s)?"),
                     AssessmentToVerify(baby, RowsToSave()), QStringLiteral("Important Message")))
        return;
    while (!ValidateUser())
        if (!ui::Ask(QStringLiteral("You have entered invalid user informtion. Entered charges were not saved! \r\n"
                                    "Are you sure you want to save these charges?"),
                     ui::Icon::Information))
            return;

    QString number;
    std::vector<AssessmentRow> rows;
    try {
        GetServerDate();
        rows = RowsToSave();
        number = SaveAssessment(rows, gStationCode, gIsPrintChargeSlip,
                                AdmissionToSave(m_admission, txtId->text(), QStringLiteral("Nothing was saved.")));
    } catch (const AdmissionChangedSince &refused) {
        AdmissionChanged(refused.change, refused.now); // rolled back: nothing written, no number taken
        return;
    } catch (const std::exception &e) {
        ShowErrorNotice(e); // nothing was written: the nurse's lines stay for another try
        return;
    }
    gAssessRemarks = AssessmentSlipRemarks(rows);
    const ChargeSlipHeader header{number, txtPatient->text(), txtPno->text(), txtAge->text(), txtSex->text(),
                                  txtRoom->text(), txtId->text(), txtDoctor2->text()};
    Form_Load();
    txtEntry->setFocus();
    LoadAssessmentList();
    if (!gIsPrintChargeSlip)
        return;
    try {
        ShowAssessmentSlip(QStringLiteral("Print Assessment Slip"), AssessmentSlipParameters(header, QStringLiteral("ORIGINAL COPY"), gAssessRemarks));
    } catch (const std::exception &e) {
        ShowErrorNotice(e); // the assessment is saved; its slip can be printed again
    }
}

void frmAssessmentClinical::AdmissionChanged(const AdmissionChange &change, const std::optional<Admission> &now)
{
    const QString nothing = QStringLiteral("Nothing was saved");
    if (!AdmissionFollowable(change, now)) {
        ui::Notify(AdmissionChangeNotice(change, nothing, false), ui::Icon::Warning);
        return;
    }
    // the lines' prices came from the room and rates of the admission as it was
    m_admission = now;
    txtRoom->setText(now->room);
    IgnoreLines();
    ui::Notify(AdmissionChangeNotice(change, nothing, false) + QStringLiteral(" The lines were cleared to be priced for ") + now->room
             + QStringLiteral(": please enter them again."),
         ui::Icon::Warning);
}

void frmAssessmentClinical::IgnoreLines()
{
    const int rows = mshflexEntry->Rows() - 1;
    for (int r = 1; r <= rows; ++r)
        RemoveEntryRow(r);
    txtEntry->setFocus();
}

void frmAssessmentClinical::DeleteLine()
{
    DeleteCurrentLine(*m_entry);
}
