// Save, Ignore and Delete of the assessment form.
#include "billing/AdmissionNotice.h"
#include "billing/EntryFormParts.h"
#include "billing/EntryRowRules.h"
#include "billing/SaveQuestion.h"
#include "billing/assessment/AssessmentRows.h"
#include "billing/assessment/AssessmentSave.h"
#include "billing/assessment/frmAssessmentClinical.h"
#include "billing/engine/EntrySave.h"
#include "foundation/ErrorNotice.h"
#include "foundation/Globals.h"
#include "foundation/exams/frmRequestingDoctor.h"
#include "foundation/settings/Parameters.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"

#include <QLineEdit>
#include <QLocale>

bool frmAssessmentClinical::CheckBeforeSave()
{
    // The same text fills both places of the pair given to RefuseBlankGrid, so whichever blank
    // case it finds, the nurse reads this one message.
    const QString blankText = QStringLiteral("Can't save a blank assessment! Please enter charges first.");
    if (RefuseBlankGrid(*mshflexEntry, columns(), {blankText, blankText}))
        return false;
    // a save takes every line or none: the first one left incomplete is named
    if (RefuseIncompleteLine(*mshflexEntry, columns(), *txtEntry))
        return false;
    return true;
}

// One AssessmentLine is filled with what every row shares: the header boxes, the server time, the
// validated user and the requesting doctor. AssessmentRowsOf builds the rows from it, and the
// lambda adds each row's own remarks and specimen cells.
std::vector<AssessmentRow> frmAssessmentClinical::RowsToSave() const
{
    AssessmentLine base;
    base.hospNum = txtPno->text();
    base.idNum = txtId->text();
    base.patient = txtPatient->text();
    // The C locale keeps the month digits and the AM/PM marker in one fixed English form, whatever
    // the machine's locale.
    base.entryTime = QLocale::c().toString(gServerDate, QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    base.user = gValidatedUserId;
    // The doctor globals are read when this runs, so they hold what the check step has just set or
    // cleared.
    base.doctorCode = gRequestingDoctorCode;
    base.doctorName = gRequestingDoctorName;
    return AssessmentRowsOf(*mshflexEntry, columns(), base, [this](AssessmentLine &line, int r) {
        line.remarks = cell(r, "Remarks");
        line.specimen = cell(r, "SpecimenID");
    });
}

// The steps are lambdas handed to RunEntrySave. The locals number, rows and header carry results
// between them: write fills number and rows, reset builds header from them, and tell prints the
// slip from header.
void frmAssessmentClinical::SaveAssessmentLines()
{
    QString number;
    std::vector<AssessmentRow> rows;
    ChargeSlipHeader header;
    EntrySaveSteps steps;
    steps.check = [this] {
        if (!CheckBeforeSave())
            return false;
        // an earlier window's doctor is never sent with these lines
        gRequestingDoctorCode.clear();
        gRequestingDoctorName.clear();
        // With ClinAssessRequireDx on, AskRequestingDoctor must leave a code that is not blank
        // after trimming; otherwise the save stops before the verify question.
        if (gParameters().ClinAssessRequireDx()) {
            AskRequestingDoctor();
            if (gRequestingDoctorCode.trimmed().isEmpty())
                return false;
        }
        return true;
    };
    // saved only once the nurse has seen the baby and the lines, as every billing save asks
    steps.verify = [this] {
        // The baby is named as "Name (ID)", both trimmed.
        const QString baby = QStringLiteral("%1 (%2)").arg(txtPatient->text().trimmed(), txtId->text().trimmed());
        return AskToVerify(QStringLiteral("Please verify that the item(s) entered are true and correct.\n\rDo you want to proceed in saving "
                                          "these charge(s)?"),
                           AssessmentToVerify(baby, RowsToSave()), QStringLiteral("Important Message"));
    };
    steps.signInAgain = QStringLiteral("You have entered invalid user informtion. Entered charges were not saved! \r\n"
                                       "Are you sure you want to save these charges?");
    // The rows are taken again here, so the lines written are those in the grid at write time.
    // AdmissionToSave passes the admission as it stood at open, for the save to check against.
    steps.write = [&] {
        rows = RowsToSave();
        number = SaveAssessment(rows, gStationCode, gIsPrintChargeSlip,
                                AdmissionToSave(m_admission, txtId->text(), QStringLiteral("Nothing was saved.")));
    };
    // Only an AdmissionChangedSince exception counts as handled: it goes to AdmissionChanged and
    // returns true. Any other exception returns false.
    steps.refused = [this](const std::exception &e) {
        const auto *refused = dynamic_cast<const AdmissionChangedSince *>(&e);
        if (refused)
            AdmissionChanged(refused->change, refused->now); // rolled back: nothing written, no number taken
        return refused != nullptr; // else nothing was written: the nurse's lines stay for another try
    };
    steps.reset = [&] {
        // Remarks and header are taken before Form_Load empties the grid for a fresh assessment.
        gAssessRemarks = AssessmentSlipRemarks(rows);
        header = {number, txtPatient->text(), txtPno->text(), txtAge->text(), txtSex->text(), txtRoom->text(), txtId->text(), txtDoctor2->text()};
        Form_Load();
        txtEntry->setFocus();
    };
    steps.tell = [&] {
        // The list is read again before the slip, so the new assessment is shown even when slips
        // are off or the slip fails.
        LoadAssessmentList();
        if (!gIsPrintChargeSlip)
            return;
        try {
            ShowAssessmentSlip(QStringLiteral("Print Assessment Slip"),
                               AssessmentSlipParameters(header, QStringLiteral("ORIGINAL COPY"), gAssessRemarks));
        } catch (const std::exception &e) {
            ShowErrorNotice(e); // the assessment is saved; its slip can be printed again
        }
    };
    RunEntrySave(steps);
}

void frmAssessmentClinical::AdmissionChanged(const AdmissionChange &change, const std::optional<Admission> &now)
{
    const QString nothing = QStringLiteral("Nothing was saved");
    if (TellUnfollowedChange(change, now, nothing))
        return;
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
    // The count is taken once, before the loop. With Rows() = 4 (header plus three lines): r=1
    // empties row 1, r=2 removes row 2, and r=3 removes row 2 again, which was row 3. That leaves
    // one empty row.
    const int rows = mshflexEntry->Rows() - 1;
    for (int r = 1; r <= rows; ++r)
        RemoveEntryRow(r);
    txtEntry->setFocus();
}

void frmAssessmentClinical::DeleteLine()
{
    DeleteCurrentLine(*m_entry);
}
