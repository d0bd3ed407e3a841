// The command buttons of the post-charges window: save, close, delete and ignore all.
#include "billing/AdmissionNotice.h"
#include "billing/engine/EntryGridColumns.h"
#include "billing/engine/EntrySave.h"
#include "billing/EntryFormParts.h"
#include "billing/EntryRowRules.h"
#include "billing/QuantityRules.h"
#include "billing/SaveQuestion.h"
#include "billing/engine/ChargeCellEditor.h"
#include "billing/engine/ChargeEntryRows.h"
#include "billing/AdmissionNotice.h"
#include "billing/charges/entry/frmCharge.h"
#include "billing/engine/PostedChargesList.h"
#include "billing/engine/ChargePostingData.h"
#include "billing/engine/ChargeSlipPrint.h"
#include "foundation/charges/ChargeHelpers.h"
#include "foundation/checks/Lookups.h"
#include "foundation/checks/LookupNotices.h"
#include "foundation/checks/PatientChecks.h"
#include "foundation/checks/PatientCheckNotices.h"
#include "foundation/settings/Parameters.h"
#include "foundation/state/ServerDate.h"
#include "foundation/state/answers/SignInAnswers.h"
#include "platform/db/values/Numeric.h"
#include "platform/db/values/Quantity.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/MessageBox.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

ChargeLine frmCharge::lineOf(int row) const
{
    return ChargeLineOf(*mshflexEntry, row);
}

bool frmCharge::stockAmountShort(int row) const
{
    const ChargeLine line = lineOf(row);
    if (line.location.trimmed().isEmpty())
        return false;
    // both sides to the centavo, as the amount step compares them; markup and the
    // stat/holiday surcharge only add to the amount
    return line.amount < line.quantity.times(line.unitPrice);
}

std::optional<std::vector<ChargeLine>> frmCharge::linesToPost()
{
    const QString blankText = QStringLiteral("Can't save a blank data. Please enter charges first.");
    if (RefuseBlankGrid(*mshflexEntry, EntryGridColumns(), {blankText, blankText}))
        return std::nullopt;
    const int rows = mshflexEntry->Rows();
    if (HasDuplicateLines()) {
        ui::Notify(QStringLiteral("Please double-check list for duplicate items."));
        return std::nullopt;
    }
    // every line is checked before the first is written: a save posts all of them or none
    if (RefuseIncompleteLine(*mshflexEntry, EntryGridColumns(), *txtEntry, [this](int r) { return IsPRCSectionItem(cell(r, "Item")); }))
        return std::nullopt;
    std::vector<ChargeLine> lines;
    for (int r = 1; r < rows; ++r) {
        if (cell(r, "Item").trimmed().isEmpty())
            continue;
        const QString description = cell(r, "Description").trimmed();
        if (stockAmountShort(r)) {
            ui::Notify(QStringLiteral("The amount of ") + description
                       + QStringLiteral(" is less than its quantity times its unit price. Please enter its quantity again."));
            return std::nullopt;
        }
        // only where the editor asks for a dosage: without it no medicine could be posted
        if (gParameters().ShowDosagePostMedicines() && IsPharmacyRevenue(cell(r, "Dept")) && cell(r, "DosageID").isEmpty()) {
            ui::Notify(QStringLiteral("DOSAGE ID for ") + description
                           + QStringLiteral(" is empty. The system can't process the specified item."),
                       ui::Icon::Critical);
            return std::nullopt;
        }
        lines.push_back(lineOf(r));
        // a line typed past the ceiling at Enter never reaches the server's overflow
        if (const QString ceiling = QuantityCeilingRefusal(lines.back().quantity.toString(), lines.back().unitPrice);
            !ceiling.isEmpty()) {
            ui::Notify(description + QStringLiteral(": ") + ceiling);
            return std::nullopt;
        }
    }
    db::Money total;
    for (const ChargeLine &line : lines)
        total += line.amount;
    if (const QString ceiling = TotalCeilingRefusal(total); !ceiling.isEmpty()) {
        ui::Notify(ceiling);
        return std::nullopt;
    }
    return lines;
}

void frmCharge::SaveCharges()
{
    std::vector<ChargeLine> lines;
    PostedSlip posted;
    EntrySaveSteps steps;
    steps.button = Command1[0];
    steps.check = [&] {
        if (IsAccountClosed(m_idNum))
            return false;
        // a window opened from its header alone posts to the admission as it stands now
        if (!m_admission)
            m_admission = ReadAdmission(m_idNum.trimmed());
        if (!m_admission) {
            ui::Notify(QStringLiteral("%1 (%2) is no longer admitted under this number. Nothing was posted.")
                           .arg(txtPatient->text().trimmed(), m_idNum.trimmed()),
                       ui::Icon::Warning);
            return false;
        }
        // a change seen before the question spares the nurse a sign-in; the save looks again
        // under its lock
        const std::optional<Admission> now = ReadAdmission(m_admission->idNum);
        if (const std::optional<AdmissionChange> change = ChangeOf(*m_admission, now)) {
            AdmissionChanged(*change, now);
            return false;
        }
        return KeepCheckedLines(linesToPost(), lines);
    };
    // the question names the baby and what each line charges, so the nurse verifies figures, not a grid
    steps.verify = [&] {
        return AskChargesToVerify(
            QStringLiteral("Please verify that the items entered are true and correct. \n\rDo you want to proceed in saving these charges?"),
            m_admission->named(), lines);
    };
    steps.signInAgain = QStringLiteral("Selected charges will not be saved! \r\nAre you sure you want to save these charges?");
    steps.write = [&] {
        ChargeSlipSave save{txtPno->text(), m_idNum, txtRoom->text(), lblDeptCode->text(), gValidatedUserId,
                            gServerDate, std::move(lines), unusedPackageItems()};
        save.admission = *m_admission;
        save.hospNum = m_admission->hospNum;
        save.room = m_admission->room;
        posted = PostChargeSlipHeld(save, QStringLiteral("Nothing was posted."));
    };
    steps.refused = [this](const std::exception &e) {
        const auto *refused = dynamic_cast<const AdmissionChangedSince *>(&e);
        if (refused)
            AdmissionChanged(refused->change, refused->now);
        return refused != nullptr;
    };
    steps.reset = [&] {
        for (int i = 0; i < posted.tanksOpened; ++i)
            ui::Notify(QStringLiteral("Oxygen tank successfully opened."));
        mshflexEntry->Clear();
        Form_Load();
        txtEntry->setFocus();
    };
    steps.tell = [&] {
        ChargeSlipHeader slip{posted.slipNo, txtPatient->text(), txtPno->text(), txtAge->text(), txtSex->text(), txtRoom->text(), m_idNum,
                              txtDoctor2->text()};
        if (m_admission) {
            // the account of the window's own admission, whatever chart is open now
            slip.membership = m_admission->membership;
            slip.company = m_admission->company;
            slip.admissionType = m_admission->admType;
        }
        PrintChargeSlip(slip);
        LoadPostedCharges();
        ShowNextChargeSlipNo();
    };
    RunEntrySave(steps);
}

void frmCharge::AdmissionChanged(const AdmissionChange &change, const std::optional<Admission> &now)
{
    const QString nothing = QStringLiteral("Nothing was posted");
    if (TellUnfollowedChange(change, now, nothing))
        return;
    // the window follows the baby: the room and account as they are now, the typed lines priced for them
    m_admission = now;
    txtRoom->setText(now->room);
    for (int r = 1; r < mshflexEntry->Rows(); ++r)
        if (!cell(r, "Item").trimmed().isEmpty() && !IsPackageLine(r))
            m_editor->Reprice(r);
    ui::Notify(AdmissionChangeNotice(change, nothing, true), ui::Icon::Warning);
}

void frmCharge::DeleteLine()
{
    if (gParameters().NoPackageItemExclude() && IsPackageLine(mshflexEntry->Row())) {
        ui::Notify(QStringLiteral("Sorry, you are not allowed to exclude package items.\r\n\r\n"
                                  "If you want to clear the grid, please use Ignore All button."));
        return;
    }
    DeleteCurrentLine(*m_entry);
}

void frmCharge::IgnoreAll()
{
    if (ui::Ask(QStringLiteral("Entered data will be cleared. Do you want to continue?")))
        LayoutEntryGrid();
}

void frmCharge::closeEvent(QCloseEvent *e)
{
    if (!m_leave.mayClose())
        return e->ignore();
    QWidget::closeEvent(e);
}
