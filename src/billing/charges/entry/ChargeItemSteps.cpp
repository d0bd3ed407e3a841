// Enter in the department and item columns of the charge grid.
#include "billing/charges/entry/ChargeCellEditor.h"
#include "billing/charges/entry/ChargeEntryData.h"
#include "billing/charges/entry/frmCharge.h"
#include "billing/charges/oxygen/OxygenData.h"
#include "billing/dialogs/frmDoctorsFee.h"
#include "components/CodeSearch.h"
#include "components/Drug.h"
#include "components/DrugList.h"
#include "components/PatientSearch.h"
#include "foundation/Globals.h"
#include "foundation/charges/ChargeHelpers.h"
#include "foundation/checks/Lookups.h"
#include "foundation/checks/PatientChecks.h"
#include "foundation/settings/Parameters.h"
#include "foundation/state/Components.h"
#include "foundation/state/CurrentPatient.h"
#include "platform/db/Numeric.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/MessageBox.h"

#include <QLineEdit>

namespace {

// Column numbers of the entry grid; clearFrom(Item) empties column 2 onward, so the department in
// column 1 survives while the item, description, prices and hidden columns go.
enum Col { Dept = 1, Item = 2, Description = 3 };

const QString kNotification = QStringLiteral("Notification");
const QString kCrLf = QStringLiteral("\r\n");

// Shows an OK-only box; without arguments it uses the Information icon and the "Notification"
// title.
void notify(const QString &text, ui::Icon icon = ui::Icon::Information, const QString &title = kNotification)
{
    ui::MsgBox(text, ui::Buttons::OK, icon, title);
}

// True only when the nurse answers Yes; any other answer counts as a refusal.
bool confirmed(const QString &text)
{
    return ui::MsgBox(text, ui::Buttons::YesNo, ui::Icon::Question, QStringLiteral("Confirmation")) == ui::Answer::Yes;
}

// Throws when the drug component is not started, so callers never dereference a null; the
// exception leaves Enter and reaches the window's failure report.
components::DrugItem &drugItem()
{
    components::clsDrug *d = DrugComponent();
    if (!d)
        throw std::runtime_error("The drug component is not started.");
    return d->Drug();
}

// Same guard as drugItem, for the code search component.
components::clsCodeSearch &codeSearch()
{
    components::clsCodeSearch *s = CodeSearch();
    if (!s)
        throw std::runtime_error("The code search component is not started.");
    return *s;
}

// An ID number whose trimmed text ends in 'B' counts as an outpatient, e.g. "10234B " gives true
// and "10234" false.
bool outPatient(const QString &idNum)
{
    return idNum.trimmed().endsWith(u'B');
}

} // namespace

// Dispatches Enter by column number: Description (3) and any column beyond 6 have no step and
// accept the Enter. A false answer refuses it and leaves the cursor where the step put it.
bool ChargeCellEditor::Enter(int col)
{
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

// Every read and write below goes to the grid's current row, so a step that calls Go changes the
// row later reads see.
int ChargeCellEditor::row() const
{
    return f.mshflexEntry->Row();
}

// Cells are addressed by column key through frmCharge::columns(), not by number.
QString ChargeCellEditor::cell(const char *key) const
{
    return frmCharge::columns().text(*f.mshflexEntry, row(), key);
}

void ChargeCellEditor::setCell(const char *key, const QString &text)
{
    frmCharge::columns().setText(*f.mshflexEntry, row(), key, text);
}

// Empties the current row from `col` to the last column; clearFrom(0) blanks the whole row, column
// 0 included.
void ChargeCellEditor::clearFrom(int col)
{
    for (int c = col; c < f.mshflexEntry->Cols(); ++c)
        f.mshflexEntry->setTextMatrix(row(), c, QString());
}

QString ChargeCellEditor::idNum() const
{
    return f.txtId->text();
}

QString ChargeCellEditor::room() const
{
    return f.txtRoom->text();
}

// The typed code is written first and the old one restored on refusal. Example: the cell held "LB"
// with a description, and "XR" is listed; the nurse is asked, No puts back "LB" and hides the
// editor, and Yes clears columns 2 on so the old item does not stay under the new department. A
// new line (empty before) is never asked about.
bool ChargeCellEditor::departmentStep()
{
    const QString typed = f.txtEntry->text();
    const QString before = cell("Dept");
    setCell("Dept", typed);
    if (!f.IsListedDepartment(typed.trimmed())) {
        notify(QStringLiteral("Department code does not exist. Please refer to the list of department codes."), ui::Icon::Information,
               QStringLiteral("Notification."));
        setCell("Dept", before);
        return false;
    }
    const QString description = cell("Description");
    if (!before.isEmpty() && typed != before && !description.trimmed().isEmpty()) {
        if (!confirmed(QStringLiteral("This will remove ") + description + u'.' + kCrLf + kCrLf
                       + QStringLiteral("Are you sure you want to continue?"))) {
            setCell("Dept", before);
            f.txtEntry->hide();
            return false;
        }
        clearFrom(Item);
    }
    return true;
}

// Admission type "9" turns the markup on and reads its percent, "0" when none is found. Any other
// type turns it off but leaves MarkupPercent as it was.
void ChargeCellEditor::refreshMarkup()
{
    const std::optional<QString> type = ReadAdmissionType(idNum());
    if (!type)
        return; // an admission without a row keeps the markup of the last look-up
    f.MarkupApplies = type->trimmed() == QLatin1String("9");
    if (f.MarkupApplies)
        f.MarkupPercent = ReadMarkupPercent(QStringLiteral("9")).value_or(QStringLiteral("0"));
}

// A department that is not listed accepts the Enter without touching the row. The markup is
// refreshed before the branch so inventoryItem prices with the current admission type. The checks
// are tried in this order: stock location, then IsDrCrPRevenue, then the other revenue.
bool ChargeCellEditor::itemStep()
{
    const QString dept = cell("Dept").trimmed();
    if (!f.IsListedDepartment(dept))
        return true;
    refreshMarkup();
    if (LookupRevenueLocation(dept))
        return inventoryItem(dept);
    if (IsDrCrPRevenue(dept))
        return doctorItem(dept);
    return otherRevenueItem(dept);
}

// The checks run left to right, so the patient and item look-ups only happen for the one client
// code; IsRestrictedItem shows its own message when it refuses.
bool ChargeCellEditor::restrictedForCashBasis(const QString &code, const QString &dept)
{
    return gClientName == QLatin1String("ZOR") && IsCashBasisPatient(idNum()) && f.IsRestrictedItem(code, dept);
}

// Clears the item and everything after it, empties the editor and sends the cursor back to this
// row's item cell for another code.
void ChargeCellEditor::refuseItem(const QString &drugName)
{
    notify(QStringLiteral("There is no stock left for ") + drugName + QStringLiteral(". The system can't process the specified item."),
           ui::Icon::Critical);
    clearFrom(Item);
    f.txtEntry->clear();
    f.entry().Go(row(), Item);
}

// The item passes when the check is off, the code is empty, the location's inventory type is "C",
// the item is on the list, or the admission needs no CF4. Otherwise NoPNFByPass refuses outright,
// and without it a No refuses.
bool ChargeCellEditor::formularyRefused(const QString &code)
{
    if (!gParameters().CheckPNF() || code.isEmpty() || GetLocationInventoryType(gRevenueLocationId) == QLatin1String("C")
        || IsPNFItem(code) || !IsCF4Required(idNum()))
        return false;
    if (gParameters().NoPNFByPass()) {
        notify(QStringLiteral("Item cannot be requested because it is tagged as Non-PNDF."));
        return true;
    }
    return !confirmed(QStringLiteral("Item is not under PNF list. Would you like to continue?"));
}

// Text whose db::val is not above zero opens the supply list, and the picked code replaces the
// typed text; an empty pick refuses the Enter.
bool ChargeCellEditor::inventoryItem(const QString &dept)
{
    if (db::val(f.txtEntry->text()) <= 0) {
        components::clsListDrugs *list = SupplyList();
        if (!list)
            throw std::runtime_error("The supply list component is not started.");
        const QString picked = list->ShowList(f.txtEntry, false, gRevenueLocationId);
        f.txtEntry->setText(picked);
        if (picked.isEmpty())
            return false;
    }
    const QString typed = f.txtEntry->text();
    // Decides whether SearchDrug gets the admission ID or an empty string. For the one client, the
    // InventorySwitch89 read at load replaces the parameter.
    bool byAdmission = gParameters().InventoryRoomClassRate();
    if (gClientName == QLatin1String("ZOR")) {
        if (restrictedForCashBasis(typed, dept))
            return false;
        byAdmission = f.InventorySwitch89;
    }
    components::DrugItem &drug = drugItem();
    if (!drug.SearchDrug(typed, gRevenueLocationId, {}, byAdmission ? idNum() : QString())) {
        notify(QStringLiteral("Item code does not exist."));
        return false;
    }
    // A non-zero Status marks an inactive item.
    if (drug.Status) {
        notify(QStringLiteral("Record is inactive. Please check build file of items."), ui::Icon::Warning);
        return false;
    }
    // With gAllowZeroOnHand, a stock at or below zero refuses the item before any cell is written.
    if (gAllowZeroOnHand && drug.Invent.StockOnHand <= db::Quantity()) {
        refuseItem(drug.DrugName);
        return false;
    }
    // The found code replaces what was typed, so the checks below and the Item cell use the item's
    // own code.
    f.txtEntry->setText(drug.DrugCode);
    const QString code = drug.DrugCode;
    if (CheckItemPostedToday(idNum(), code, dept))
        return false;
    // On refusal, only the Description cell is cleared; the row's other cells stay as they were.
    if (f.IsItemInGrid(code)) {
        notify(QStringLiteral("Can't charge the same Medicine/Supply."));
        setCell("Description", QString());
        return false;
    }
    if (formularyRefused(code))
        return false;

    setCell("Item", code);
    setCell("Description", gAppendDrugDescCharge ? drug.DrugName + u' ' + drug.Description : drug.DrugName);
    setCell("Quantity", QStringLiteral("1"));
    // Markup pricing example: an average cost of 100.00 with MarkupPercent "20" gives a unit price
    // of 100.00 and an amount of 100 + 100 × 0.20 = 120.00. Otherwise, both cells take the selling
    // price, since the quantity is 1.
    if (gIsListCost && f.MarkupApplies && gClientName != QLatin1String("TOLV")) {
        const db::Money cost = drug.Invent.averagecost;
        setCell("UnitPrice", chargeNumber(cost));
        setCell("Amount", chargeNumber(cost + cost.times(db::val(f.MarkupPercent) / 100.0)));
    } else {
        setCell("UnitPrice", chargeNumber(drug.Invent.SellingPriceIn));
        setCell("Amount", chargeNumber(drug.Invent.SellingPriceIn));
    }
    setCell("Location", gRevenueLocationId);
    setCell("ARCode", GetARCode(dept, QStringLiteral("NIC"), QStringLiteral("1")));
    // LookUpPrice copies the unit price after it is set, keeping the looked-up price beside
    // whatever the nurse types later.
    setCell("LookUpPrice", cell("UnitPrice"));
    if (gParameters().ShowDosagePostMedicines() && IsPharmacyRevenue(cell("Dept")) && !dosageStep(drug))
        return false;
    return zeroPriceCheck();
}

// Search listing 16 picks a dosage; its frequency becomes the quantity and is priced at once. The
// stock is then checked against that quantity, strictly below: a stock of 2 with a frequency of 3
// refuses, and a stock of 3 passes.
bool ChargeCellEditor::dosageStep(components::DrugItem &drug)
{
    components::clsCodeSearch &search = codeSearch();
    if (search.SearchListing(QString(), 16)) {
        setCell("DosageID", search.DosageRecord.ResultCode);
        // a save may follow at once: the amount is that of the frequency, never of one unit
        priceQuantity(QString::number(search.DosageRecord.Frequency), true);
        if (gAllowZeroOnHand && drug.Invent.StockOnHand < db::Quantity::read(cell("Quantity"))) {
            refuseItem(drug.DrugName);
            return false;
        }
        return true;
    }
    // When no dosage is picked and the row has none yet, the item is refused.
    if (!cell("DosageID").isEmpty())
        return true; // the earlier dosage stays
    notify(QStringLiteral("DOSAGE ID for ") + drug.DrugName + QStringLiteral(" is empty. The system can't process the specified item."),
           ui::Icon::Critical);
    return false;
}

// Search listing 1 looks up the doctor from the typed text. The item, name ("Last, First") and
// quantity 1 are written before the cash-basis check, so a refused line keeps them.
bool ChargeCellEditor::doctorItem(const QString &dept)
{
    components::clsCodeSearch &search = codeSearch();
    if (!search.SearchListing(f.txtEntry->text(), 1))
        return false;
    const QString code = search.DoctorRecord.ResultCode;
    f.txtEntry->setText(code);
    setCell("Item", code);
    setCell("Description", search.DoctorRecord.Lastname.trimmed() + QStringLiteral(", ") + search.DoctorRecord.FirstName.trimmed());
    setCell("Quantity", QStringLiteral("1"));
    if (restrictedForCashBasis(code, dept))
        return false;

    // The unit price, amount and LookUpPrice all get the same formatted fee, since the quantity is
    // 1.
    auto price = [this](db::Money fee) {
        setCell("UnitPrice", chargeNumber(fee));
        setCell("Amount", cell("UnitPrice"));
        setCell("LookUpPrice", cell("UnitPrice"));
    };
    // Without a fee row, and with gIsShowAmount set, the rate comes from the OPD classification
    // for outpatients and from the room class for everyone else.
    if (!HasDoctorFee(code.trimmed()) && gIsShowAmount) {
        const QString rateClass = outPatient(idNum()) ? GetOPDClassification(idNum()) : GetRoomClass(room());
        price(GetDoctorRate(code.trimmed(), rateClass));
        return zeroPriceCheck();
    }
    frmDoctorsFee &picker = frmDoctorsFee::instance();
    picker.DoctorCode = f.txtEntry->text();
    picker.DoctorName = cell("Description");
    if (!picker.SearchRecord()) {
        notify(QStringLiteral("No Record(s) found in the Doctor's Fee table! ") + kCrLf
                   + QStringLiteral("Please contact IT Department for further assistance."),
               ui::Icon::Critical);
        // When the fee table has nothing, the whole line from the department on is emptied and the
        // cursor returns to the department cell.
        clearFrom(Dept);
        f.txtEntry->clear();
        f.entry().Go(row(), Dept);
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
    // The search is given the department before listing 21 runs on the trimmed text.
    components::clsCodeSearch &search = codeSearch();
    search.OtherSectionID = dept;
    if (!search.SearchListing(f.txtEntry->text().trimmed(), 21))
        return false;
    const components::OtherRevenueEntry &item = search.OtherRevenueRecord;
    const QString code = item.ResultCode;
    f.txtEntry->setText(code);
    if (restrictedForCashBasis(code, dept))
        return false;
    if (CheckItemPostedToday(idNum(), code, dept))
        return false;
    if (f.IsItemInGrid(code)) {
        notify(QStringLiteral("Can't charge the same service."));
        return false;
    }
    setCell("Item", code);
    setCell("Description", item.OtherRevenue);
    // The tank check runs after Item and Description are written, so a refused line keeps them.
    if (cell("Dept") == QLatin1String("OX") && gIsAllowOpenCloseTank && gParameters().OXTankItemCode() == code && HasOpenTank(idNum())) {
        notify(QStringLiteral("Sorry, patient still has an open oxygen tank."), ui::Icon::Critical, QStringLiteral("Warning"));
        return false;
    }

    // the component is refreshed only while it holds this window's admission
    if (gPatientSearch && gPatientSearch->Admission.IDNumber.trimmed() == idNum().trimmed())
        gPatientSearch->Admission.Refresh();
    // gPatientType is global and set here from the ID suffix; the rate class comes from the
    // client-specific function for the one client and the general one for everyone else.
    gPatientType = outPatient(idNum()) ? QStringLiteral("O") : QStringLiteral("I");
    QString rateClass = gClientName == QLatin1String("RUDA") ? GetMarvoleRateClass(idNum(), gPatientType, room())
                                                             : GetPatientRateClass(idNum(), gPatientType, room());
    if (gParameters().EnableHMORate() && IsHMOPatient(idNum()))
        rateClass = QStringLiteral("H");
    // Classes A to G index this array, e.g. "C" gives index 2, RateC. Class H uses GetHMORate only
    // for inpatients with HMORateByRoomClass, and RateH otherwise. Any other class leaves the
    // UnitPrice cell as it was.
    const db::Money rates[] = {item.RateA, item.RateB, item.RateC, item.RateD, item.RateE, item.RateF, item.RateG};
    if (rateClass.size() == 1 && rateClass[0] >= u'A' && rateClass[0] <= u'G') {
        setCell("UnitPrice", chargeNumber(rates[rateClass[0].unicode() - u'A']));
    } else if (rateClass == QLatin1String("H")) {
        const bool byRoom = !outPatient(idNum()) && gParameters().HMORateByRoomClass();
        setCell("UnitPrice", chargeNumber(byRoom ? db::Money::fromDouble(GetHMORate(idNum(), room(), cell("Dept"), code)) : item.RateH));
    }
    setCell("ARCode", GetARCode(dept, QStringLiteral("NIC"), QStringLiteral("1")));
    setCell("Quantity", QStringLiteral("1"));
    setCell("LookUpPrice", cell("UnitPrice"));
    // The amount is the quantity times the unit price read back from its cell, so 1 × 250.00 gives
    // 250.00, before any NR meal amount is added.
    setCell("Amount", chargeNumber(db::Quantity::read(cell("Quantity")).times(db::Money::fromDouble(db::val(cell("UnitPrice"))))));
    f.AddDoctorsMealAmount(row());
    return zeroPriceCheck();
}

// The check passes when the unit price is above zero or gIsShowAmount is set. Otherwise the whole
// row is blanked and the cursor returns to its department cell.
bool ChargeCellEditor::zeroPriceCheck()
{
    if (db::val(cell("UnitPrice")) > 0 || gIsShowAmount)
        return true;
    notify(QStringLiteral("Record(s) indicate that the amount of the item is zero(0)! ") + kCrLf
               + QStringLiteral("Please contact EDP for further assistance."),
           ui::Icon::Critical);
    clearFrom(0);
    f.txtEntry->clear();
    f.entry().Go(row(), Dept);
    return false;
}
