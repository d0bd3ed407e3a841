// "&Save" of the receivable window: every complete row posted as a late charge on one slip.
#include "billing/SaveQuestion.h"
#include "billing/engine/ChargeEntryRows.h"
#include "billing/engine/EntrySave.h"
#include "billing/engine/ChargePostingData.h"
#include "billing/engine/ChargeSlipNumber.h"
#include "billing/engine/ChargeSlipPrint.h"
#include "billing/EntryRowRules.h"
#include "billing/receivable/frmRecievable.h"
#include "foundation/SharedConnection.h"
#include "foundation/charges/ChargeHelpers.h"
#include "foundation/checks/Lookups.h"
#include "foundation/checks/LookupNotices.h"
#include "foundation/settings/Parameters.h"
#include "foundation/state/Receivable.h"
#include "foundation/state/Session.h"
#include "foundation/state/ServerDate.h"
#include "foundation/state/Settings.h"
#include "foundation/state/answers/SignInAnswers.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/MessageBox.h"

#include <QLineEdit>
#include <QPushButton>

ChargeLine frmRecievable::lineOf(int row) const
{
    return ChargeLineOf(*mshflexEntry, row);
}

std::optional<std::vector<ChargeLine>> frmRecievable::linesToPost()
{
    // A blank grid is refused before any other check, and the notice is one of the two texts.
    if (RefuseBlankGrid(*mshflexEntry, columns(),
                        {QStringLiteral("Can't save a blank charge! Enter a charge first."),
                         QStringLiteral("Can't save a blank charge! Please enter charges first.")}))
        return std::nullopt;
    // The row count is read once. Row 0 is the header, so data rows run from 1 to rows-1.
    const int rows = mshflexEntry->Rows();
    if (HasDuplicateEntries()) {
        ui::Notify(QStringLiteral("Please double-check list for duplicate items."));
        return std::nullopt;
    }
    // every line is checked before the first is written: a save posts all of them or none
    if (RefuseIncompleteLine(*mshflexEntry, columns(), *txtEntry))
        return std::nullopt;
    std::vector<ChargeLine> lines;
    // Rows that are not complete, such as an empty last row, are skipped here rather than refused.
    for (int r = 1; r < rows; ++r) {
        const QString description = cell(r, "Description");
        // only where the editor asks for a dosage: without it no medicine could be posted
        if (gParameters().ShowDosagePostMedicines() && IsPharmacyRevenue(cell(r, "Dept")) && cell(r, "DosageID").isEmpty()) {
            ui::Notify(QStringLiteral("DOSAGE ID for ") + description
                           + QStringLiteral(" is empty. The system can't process the specified item."),
                       ui::Icon::Critical);
            return std::nullopt;
        }
        if (IsEntryRowComplete(r))
            lines.push_back(lineOf(r));
    }
    return lines;
}

void frmRecievable::SaveCharges()
{
    // The step lambdas share these locals. check fills lines, write moves lines into the save and
    // fills posted, and tell reads posted for printing and reloading.
    std::vector<ChargeLine> lines;
    PostedSlip posted;
    EntrySaveSteps steps;
    steps.button = Command1[0];
    steps.check = [&] { return KeepCheckedLines(linesToPost(), lines); };
    steps.verify = [&] {
        return AskChargesToVerify(QStringLiteral("Please verify that the item(s) entered are true and correct. Especially the Department Code "
                                                 "and the Item Code of the Procedure/Item.\n\rDo you want to proceed in saving this charge(s)?"),
                                  QStringLiteral("%1 (%2)").arg(txtPatient->text().trimmed(), txtId->text().trimmed()), lines,
                                  QStringLiteral("Important Message"));
    };
    steps.signInAgain = QStringLiteral("Selected charge(s) will not be saved! \r\nAre you sure you want to save this Charge(s)?");
    steps.write = [&] {
        // lines is moved into the save, so it is empty afterwards. A retry therefore rebuilds from
        // the rows still in mshflexEntry.
        ChargeSlipSave save{txtPno->text(), txtId->text(), txtRoom->text(), gStationCode, gValidatedUserId, gServerDate,
                            std::move(lines), unusedPackageItems()};
        // The patient type comes from the ID box alone: an ID ending in "B" is "O", anything else
        // is "I". m_patient.patientType is not consulted here.
        save.options.patientType = txtId->text().trimmed().endsWith(u'B') ? QStringLiteral("O") : QStringLiteral("I");
        save.options.chargingStation = QStringLiteral("NIC");
        save.options.cCounterOnly = true;
        save.options.clearsLateCharges = true;
        save.options.opensTanks = false;
        save.options.logsApprovedPrices = false;
        // late charges: the gate lets a discharged baby through, and still weighs the right
        save.admission.idNum = txtId->text().trimmed();
        save.admission.hospNum = txtPno->text().trimmed();
        save.admission.lastName = txtPatient->text().trimmed();
        save.act = Act::Receivable;
        posted = PostChargeSlipHeld(save, QStringLiteral("The late charges were not saved."));
    };
    steps.refused = [this](const std::exception &e) {
        // the posting rolled back whole: the rows stay for another try, but an invoice ends
        // late charges to the account until she is picked again
        const auto *refused = dynamic_cast<const AdmissionChangedSince *>(&e);
        // Save is turned off only when the failure is an AdmissionChangedSince whose change kind
        // is Closed. Every other exception leaves it enabled.
        Command1[0]->setEnabled(!refused || refused->change.kind != AdmissionChange::Closed);
        bool noCounter = false;
        // A failure of the counter check itself is swallowed, so noCounter stays false and the
        // handler returns false as if the counter existed.
        try {
            noCounter = SlipCounterMissing(SharedConnection());
        } catch (const std::exception &) {
        }
        if (!noCounter)
            return false;
        ui::Notify(QStringLiteral("Charge slip counter is missing. Please notify your IT department."), ui::Icon::Critical);
        return true;
    };
    steps.reset = [this] {
        // Passing true keeps the picked patient and the gReceivable* values. The grid is still
        // laid out afresh, and settings and charging codes are reloaded.
        Form_Load(true);
        txtEntry->setFocus();
    };
    steps.tell = [&] {
        // The slip prints only when the print setting is on. The posted list and the next slip
        // number are refreshed either way.
        if (gIsPrintChargeSlip) {
            ChargeSlipHeader h{posted.slipNo, txtPatient->text(), txtPno->text(), txtAge->text(), txtSex->text(),
                               txtRoom->text(), txtId->text(), txtDoctor2->text(), gReceivableMembership, gReceivableCompany,
                               gReceivableAdmType};
            ShowChargeSlipReport(QStringLiteral("Charge_Slip_New.RPT"), QStringLiteral("Print ChargeSlip"),
                                 ChargeSlipReportValues(h, QStringLiteral("ORIGINAL COPY")));
        }
        LoadPostedSlip(posted.slipNo);
        ShowNextChargeSlipNo();
    };
    RunEntrySave(steps);
}
