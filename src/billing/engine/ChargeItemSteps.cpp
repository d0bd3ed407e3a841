// Enter in the department and item columns of the charge grid.
#include "billing/engine/ChargeCellEditor.h"
#include "billing/EntryColumns.h"
#include "billing/EntryRowRules.h"
#include "billing/engine/ChargeEntryData.h"
#include "billing/charges/oxygen/OxygenData.h"
#include "billing/engine/TankChecks.h"
#include "platform/ui/EntryGrid.h"
#include "billing/dialogs/frmDoctorsFee.h"
#include "components/search/CodeSearch.h"
#include "components/drugs/Drug.h"
#include "components/drugs/DrugList.h"
#include "components/search/PatientSearch.h"
#include "foundation/Globals.h"
#include "foundation/charges/ChargeHelpers.h"
#include "foundation/checks/Lookups.h"
#include "foundation/checks/LookupNotices.h"
#include "foundation/checks/PatientChecks.h"
#include "foundation/checks/PatientCheckNotices.h"
#include "foundation/exams/ExamRequestHelpers.h"
#include "foundation/exams/ExamSearch.h"
#include "foundation/settings/Parameters.h"
#include "foundation/state/Components.h"
#include "foundation/state/CurrentPatient.h"
#include "platform/db/values/Numeric.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/MessageBox.h"

#include <QLineEdit>

namespace {

// Used to break the lines of the message boxes.
const QString kCrLf = QStringLiteral("\r\n");

// Throws when the component is absent, so callers never dereference a null search.
components::clsCodeSearch &codeSearch()
{
    components::clsCodeSearch *s = CodeSearch();
    if (!s)
        throw std::runtime_error("The code search component is not started.");
    return *s;
}

// A trimmed admission number ending in 'B' is treated as outpatient. That choice picks the OPD
// classification over the room class for doctor rates, and it turns off room-based HMO rates.
bool outPatient(const QString &idNum)
{
    return idNum.trimmed().endsWith(u'B');
}

} // namespace

bool ChargeCellEditor::Enter(int col)
{
    // Column 1 is the department, 2 the item, 4 the quantity, 5 the unit price and 6 the amount.
    // Any other column passes with true.
    switch (col) {
    case 1:
        return departmentStep();
    case 2:
        return itemStep();
    case 4:
        return quantityStep();
    case 5:
        return unitPriceStep();
    case 6:
        return amountStep();
    default:
        return true;
    }
}

int ChargeCellEditor::row() const
{
    return f.chargeGrid().Row();
}

QString ChargeCellEditor::cell(const char *key) const
{
    return f.chargeEntry().table().text(f.chargeGrid(), row(), key);
}

void ChargeCellEditor::setCell(const char *key, const QString &text)
{
    f.chargeEntry().table().setText(f.chargeGrid(), row(), key, text);
}

void ChargeCellEditor::clearFrom(int col)
{
    for (int c = col; c < f.chargeGrid().Cols(); ++c)
        f.chargeGrid().setTextMatrix(row(), c, QString());
}

void ChargeCellEditor::clearRefused(int from)
{
    // A negative refusalClearsTo clears through the last column. For example, with 20 columns it
    // clears from `from` to 19.
    const int last = s.refusalClearsTo < 0 ? f.chargeGrid().Cols() - 1 : s.refusalClearsTo;
    for (int c = from; c <= last; ++c)
        f.chargeGrid().setTextMatrix(row(), c, QString());
}

QString ChargeCellEditor::idNum() const
{
    return f.admission();
}

QString ChargeCellEditor::room() const
{
    return f.admissionRoom();
}

bool ChargeCellEditor::departmentStep()
{
    const QString typed = f.chargeEditor().text();
    const QString before = cell("Dept");
    // The typed code is written into the cell before the check, so the check and the later
    // confirmation see it.
    setCell("Dept", typed);
    if (!f.IsListedDepartment(typed.trimmed())) {
        ui::Notify(s.unlistedDepartment, ui::Icon::Information, s.unlistedTitle);
        // When keepsUnlistedCode is set, the refused code stays in the cell and only the notice is
        // given.
        if (!s.keepsUnlistedCode)
            setCell("Dept", before);
        return false;
    }
    const QString description = cell("Description");
    // Asks only when the row had a department, the department changed and the row already has a
    // description. Declining restores the old code and hides the editor. Accepting clears from the
    // item column onward.
    if (!before.isEmpty() && typed != before && !description.trimmed().isEmpty()) {
        if (!ui::Ask(QStringLiteral("This will remove ") + description + u'.' + kCrLf + kCrLf
                     + QStringLiteral("Are you sure you want to continue?"))) {
            setCell("Dept", before);
            f.chargeEditor().hide();
            return false;
        }
        clearFrom(Item);
    }
    f.departmentConfirmed(cell("Dept"));
    return true;
}

bool ChargeCellEditor::itemStep()
{
    const QString dept = cell("Dept").trimmed();
    // A row without a listed department passes without a lookup.
    if (!f.IsListedDepartment(dept))
        return true;
    f.beforeItemLookUp();
    // The department kind picks the path: a revenue location means a stock item, a doctor revenue
    // means a doctor's fee, and anything else is other revenue.
    if (LookupRevenueLocation(dept))
        return inventoryItem(dept);
    if (IsDrCrPRevenue(dept))
        return doctorItem(dept);
    return otherRevenueItem(dept);
}

void ChargeCellEditor::refuseItem(const QString &drugName)
{
    ui::Notify(s.noStock.arg(drugName), ui::Icon::Critical);
    // With noStockKeepsRow set, only the notice is shown. Otherwise the row is cleared from its
    // item and the editor returns to the item cell.
    if (s.noStockKeepsRow)
        return;
    clearFrom(Item);
    f.chargeEditor().clear();
    f.chargeEntry().Go(row(), Item);
}

bool ChargeCellEditor::formularyRefused(const QString &code)
{
    // The formulary check is skipped when it is off, when the code is empty, when the location's
    // inventory type is "C", when the item is in the PNF list, or when the admission needs no CF4.
    if (!s.checksFormulary || !gParameters().CheckPNF() || code.isEmpty() || GetLocationInventoryType(gRevenueLocationId) == QLatin1String("C")
        || IsPNFItem(code) || !IsCF4Required(idNum()))
        return false;
    // With NoPNFByPass set, the item is refused outright. Otherwise the user decides.
    if (gParameters().NoPNFByPass()) {
        ui::Notify(QStringLiteral("Item cannot be requested because it is tagged as Non-PNDF."));
        return true;
    }
    return !ui::Ask(QStringLiteral("Item is not under PNF list. Would you like to continue?"));
}

bool ChargeCellEditor::inventoryItem(const QString &dept)
{
    // Text that db::val reads as zero or less opens the supply list. An empty pick ends the step
    // with an empty editor.
    if (db::val(f.chargeEditor().text()) <= 0) {
        components::clsListDrugs *list = SupplyList();
        if (!list)
            throw std::runtime_error("The supply list component is not started.");
        const QString picked = list->ShowList(&f.chargeEditor(), false, gRevenueLocationId);
        f.chargeEditor().setText(picked);
        if (picked.isEmpty())
            return false;
    }
    const QString typed = f.chargeEditor().text();
    if (f.refusesItem(typed, dept))
        return false;
    components::DrugItem &drug = drugItem();
    // The search is tied to the admission only when the form asks for it.
    if (!drug.SearchDrug(typed, gRevenueLocationId, {}, f.searchesByAdmission() ? idNum() : QString())) {
        ui::Notify(s.itemNotFound);
        return false;
    }
    if (drug.Status) {
        ui::Notify(QStringLiteral("Record is inactive. Please check build file of items."), ui::Icon::Warning);
        return false;
    }
    if (gAllowZeroOnHand && drug.Invent.StockOnHand <= db::Quantity()) {
        refuseItem(drug.DrugName);
        return false;
    }
    // The editor is given the found code, because the typed text may differ from it.
    f.chargeEditor().setText(drug.DrugCode);
    const QString code = drug.DrugCode;
    if (s.checksPostedToday && CheckItemPostedToday(idNum(), code, dept))
        return false;
    if (f.IsItemInGrid(code)) {
        ui::Notify(QStringLiteral("Can't charge the same Medicine/Supply."));
        // Clears only the description cell. The item code cell is left unset.
        setCell("Description", QString());
        return false;
    }
    if (formularyRefused(code))
        return false;

    setCell("Item", code);
    setCell("Description", gAppendDrugDescCharge ? drug.DrugName + u' ' + drug.Description : drug.DrugName);
    setCell("Quantity", QStringLiteral("1"));
    // With markup, the unit price shows the bare average cost, and the amount is that cost plus
    // its percentage of markupPercent, rounded.
    if (f.marksUpStock()) {
        const db::Money cost = drug.Invent.averagecost;
        setCell("UnitPrice", chargeNumber(cost));
        setCell("Amount", chargeNumber((db::ExactAmount(cost) + db::ExactAmount(cost).percent(f.markupPercent())).rounded()));
    } else {
        const db::Money price = f.inventoryPrice(drug);
        setCell("UnitPrice", chargeNumber(price));
        setCell("Amount", chargeNumber(price));
    }
    setCell("Location", gRevenueLocationId);
    setCell("ARCode", GetARCode(dept, s.arStation, s.arKind));
    // Copies the unit price as it was formatted into the cell.
    setCell("LookUpPrice", cell("UnitPrice"));
    if (s.fixedRateKey)
        setCell(s.fixedRateKey, QStringLiteral("Y")); // typed or picked: the price is the stock's
    // A failed dosage step fails the whole item step, even though the item's cells are already
    // filled.
    if (s.asksDosage && gParameters().ShowDosagePostMedicines() && IsPharmacyRevenue(cell("Dept")) && !dosageStep(drug))
        return false;
    return zeroPriceCheck();
}

bool ChargeCellEditor::dosageStep(components::DrugItem &drug)
{
    components::clsCodeSearch &search = codeSearch();
    if (search.SearchListing(QString(), 16)) {
        // The dosage code is stored before the quantity is priced, so the row keeps the new
        // dosage.
        setCell("DosageID", search.DosageRecord.ResultCode);
        // a save may follow at once: the amount is that of the frequency, never of one unit
        priceQuantity(QString::number(search.DosageRecord.Frequency), true);
        // Stock is checked against the quantity that the dosage frequency set, not against one
        // unit.
        if (gAllowZeroOnHand && drug.Invent.StockOnHand < db::Quantity::read(cell("Quantity"))) {
            refuseItem(drug.DrugName);
            return false;
        }
        return true;
    }
    if (!cell("DosageID").isEmpty())
        return true; // the earlier dosage stays
    ui::Notify(QStringLiteral("DOSAGE ID for ") + drug.DrugName + QStringLiteral(" is empty. The system can't process the specified item."),
               ui::Icon::Critical);
    return false;
}

bool ChargeCellEditor::doctorItem(const QString &dept)
{
    components::clsCodeSearch &search = codeSearch();
    if (!search.SearchListing(f.chargeEditor().text(), 1))
        return false;
    const QString code = search.DoctorRecord.ResultCode;
    f.chargeEditor().setText(code);
    setCell("Item", code);
    setCell("Description", search.DoctorRecord.Lastname.trimmed() + QStringLiteral(", ") + search.DoctorRecord.FirstName.trimmed());
    setCell("Quantity", QStringLiteral("1"));
    if (f.refusesItem(code, dept))
        return false;

    // The fee is written as the unit price. The amount and the lookup price are then copied from
    // that formatted cell.
    auto price = [this](db::Money fee) {
        setCell("UnitPrice", chargeNumber(fee));
        setCell("Amount", cell("UnitPrice"));
        setCell("LookUpPrice", cell("UnitPrice"));
    };
    // A doctor without a fee record is priced from the rate table only while amounts are shown.
    // The rate class is the OPD classification for outpatients and the room class otherwise.
    if (!HasDoctorFee(code.trimmed()) && gIsShowAmount) {
        const QString rateClass = outPatient(idNum()) ? GetOPDClassification(idNum()) : GetRoomClass(room());
        price(GetDoctorRate(code.trimmed(), rateClass));
        return zeroPriceCheck();
    }
    frmDoctorsFee &picker = frmDoctorsFee::instance();
    picker.DoctorCode = f.chargeEditor().text();
    picker.DoctorName = cell("Description");
    if (!picker.SearchRecord()) {
        ui::Notify(QStringLiteral("No Record(s) found in the Doctor's Fee table! ") + kCrLf + QStringLiteral("Please contact ")
                       + s.noFeeContact + QStringLiteral(" for further assistance."),
                   ui::Icon::Critical);
        // The row is cleared from the configured column, and the editor goes back to the
        // department cell.
        clearRefused(s.noFeeClearsFrom);
        f.chargeEditor().clear();
        f.chargeEntry().Go(row(), Dept);
        return false;
    }
    // a closed picker leaves the line unpriced, on its item cell
    if (picker.exec() != QDialog::Accepted)
        return false;
    price(picker.SelectedDoctorFee);
    return zeroPriceCheck();
}

bool ChargeCellEditor::otherRevenueItem(const QString &dept)
{
    components::clsCodeSearch &search = codeSearch();
    // The department is set on the search before the listing, so the listing looks only within it.
    search.OtherSectionID = dept;
    if (!search.SearchListing(f.chargeEditor().text().trimmed(), 21)) {
        // a code the department has not is refused in words, never in silence
        if (search.FoundNone)
            ui::Notify(QStringLiteral("Code %1 does not exist in department %2.").arg(f.chargeEditor().text().trimmed(), dept));
        return false;
    }
    const components::OtherRevenueEntry &item = search.OtherRevenueRecord;
    const QString code = item.ResultCode;
    f.chargeEditor().setText(code);
    if (f.refusesItem(code, dept))
        return false;
    if (s.checksPostedToday && CheckItemPostedToday(idNum(), code, dept))
        return false;
    if (f.IsItemInGrid(code)) {
        ui::Notify(s.sameService);
        return false;
    }
    setCell("Item", code);
    setCell("Description", item.OtherRevenue);
    // The open-tank refusal applies only in the OX department, for the configured tank item, with
    // open and close tanks allowed, and while the admission has an open tank.
    if (s.checksOpenTank && cell("Dept") == QLatin1String("OX") && gIsAllowOpenCloseTank && gParameters().OXTankItemCode() == code && HasOpenTank(idNum())) {
        ui::Notify(QStringLiteral("Sorry, patient still has an open oxygen tank."), ui::Icon::Critical, QStringLiteral("Warning"));
        return false;
    }

    // the component is refreshed only while it holds this window's admission
    if (gPatientSearch && gPatientSearch->Admission.IDNumber.trimmed() == idNum().trimmed())
        gPatientSearch->Admission.Refresh();
    // When no rate applies, the unit price cell is left as it was.
    if (const std::optional<db::Money> price = servicePrice(item, cell("Dept"), code))
        setCell("UnitPrice", chargeNumber(*price));
    setCell("ARCode", GetARCode(dept, s.arStation, s.arKind));
    setCell("Quantity", QStringLiteral("1"));
    setCell("LookUpPrice", cell("UnitPrice"));
    // The amount is the quantity, always 1 here, times the leading money of the unit price cell.
    setCell("Amount", chargeNumber(db::Quantity::read(cell("Quantity")).times(LeadingMoney(cell("UnitPrice")))));
    f.amountSet(row());
    return zeroPriceCheck();
}

std::optional<db::Money> ChargeCellEditor::servicePrice(const components::OtherRevenueEntry &item, const QString &dept, const QString &code)
{
    QString rateClass = f.serviceRateClass().trimmed();
    // HMO patients are priced at class H when the window prices HMO and the parameter is on.
    if (s.pricesHMO && gParameters().EnableHMORate() && IsHMOPatient(idNum()))
        rateClass = QStringLiteral("H");
    const db::Money rates[] = {item.RateA, item.RateB, item.RateC, item.RateD, item.RateE, item.RateF, item.RateG};
    // A single letter from A to G picks its rate. For example, "C" gives rates[2], which is RateC.
    if (rateClass.size() == 1 && rateClass[0] >= u'A' && rateClass[0] <= u'G')
        return rates[rateClass[0].unicode() - u'A'];
    if (rateClass == QLatin1String("H")) {
        // Class H is priced by room only for inpatients, with HMO pricing on and the room-class
        // parameter set. Otherwise it takes RateH.
        const bool byRoom = s.pricesHMO && !outPatient(idNum()) && gParameters().HMORateByRoomClass();
        return byRoom ? GetHMORate(idNum(), room(), dept, code) : item.RateH;
    }
    if (s.unratedClassIsFree)
        return db::Money(); // never the price of the row's previous item
    // Other classes give no price, and the caller keeps the unit price cell unchanged.
    return std::nullopt;
}

QString ChargeCellEditor::serviceFixRate()
{
    if (!gParameters().UseBFileFixRate())
        return QStringLiteral("Y");
    // never the flag of whatever service the code search found last
    const std::optional<exams::FoundExam> service = exams::SearchService(cell("Dept").trimmed(), cell("Item").trimmed());
    // A found service with a fixRate value gives that value. A missing service or a missing value
    // gives "Y".
    return service && service->fixRate ? *service->fixRate : QStringLiteral("Y");
}

bool ChargeCellEditor::zeroPriceCheck()
{
    // Refused zero prices depend on whether the row's price is open. A refusal clears the
    // configured columns and sends the editor back to the department cell.
    if (!IsZeroPriceRefused(LeadingMoney(cell("UnitPrice")), priceOpenOn(row())))
        return true;
    ui::Notify(s.zeroPrice + kCrLf + QStringLiteral("Please contact EDP for further assistance."), ui::Icon::Critical);
    clearRefused(s.zeroPriceClearsFrom);
    f.chargeEditor().clear();
    f.chargeEntry().Go(row(), Dept);
    return false;
}
