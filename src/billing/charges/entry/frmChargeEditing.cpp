// How the post-charges window takes the shared charge-row rules.
#include "billing/engine/ChargeCellEditor.h"
#include "foundation/state/ClientRules.h"
#include "billing/engine/EntryGridColumns.h"
#include "billing/EntryRowRules.h"
#include "billing/engine/ChargeEntryData.h"
#include "billing/charges/entry/frmCharge.h"
#include "components/drugs/Drug.h"
#include "foundation/admission/Admission.h"
#include "foundation/Globals.h"
#include "foundation/charges/ChargeHelpers.h"
#include "foundation/checks/Lookups.h"
#include "foundation/checks/PatientChecks.h"
#include "foundation/settings/Parameters.h"
#include "platform/db/values/Numeric.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"

#include <QLineEdit>

// Supplies the post-charges window's side of charge-line editing: one fixed settings block of
// messages and switches, the admission, patient and room the lines are charged to, the choice of
// rate class and inventory price, the item refusal for cash-basis patients, and the meal dialog
// for NR lines. Markup is shared state: beforeItemLookUp sets MarkupApplies and MarkupPercent, and
// marksUpStock and markupPercent read them later, so an item look-up must run first. The room
// comes from the admission the window holds once it has one, which AdmissionChanged replaces, and
// otherwise from the room box.
const ChargeEditorSettings &frmCharge::editorSettings() const
{
    // The lambda runs once, on the first call, and every frmCharge then shares the same settings
    // for the life of the program.
    static const ChargeEditorSettings settings = [] {
        ChargeEditorSettings s;
        s.unlistedDepartment = QStringLiteral("Department code does not exist. Please refer to the list of department codes.");
        s.unlistedTitle = QStringLiteral("Notification.");
        s.arKind = QStringLiteral("1");
        s.itemNotFound = QStringLiteral("Item code does not exist.");
        s.sameService = QStringLiteral("Can't charge the same service.");
        s.zeroPrice = QStringLiteral("Record(s) indicate that the amount of the item is zero(0)! ");
        s.noFeeContact = QStringLiteral("IT Department");
        s.amountBelowFloor = QStringLiteral("Total amount should be greater than or equal to QTY * Unit Price.");
        s.zeroPriceClearsFrom = 0;
        s.blankBeforeReading = true;
        s.checksPostedToday = true;
        s.checksOpenTank = true;
        s.supervisesPrice = true;
        s.asksStat = true;
        return s;
    }();
    return settings;
}

QString frmCharge::admission() const
{
    return m_idNum;
}

QString frmCharge::patientName() const
{
    return txtPatient->text();
}

QString frmCharge::admissionRoom() const
{
    // Before an admission is read, the room box stands in; AdmissionChanged sets both the
    // admission and the box, so they agree afterwards.
    return m_admission ? m_admission->room : txtRoom->text();
}

QString frmCharge::serviceRateClass()
{
    const QString idNum = admission();
    const QString type = PatientTypeOf(idNum);
    // A client rule chooses between two rate-class reads; both take the admission number, its
    // patient type and the room chosen above.
    return clientRules().chargesByMarvoleRateClass ? GetMarvoleRateClass(idNum, type, admissionRoom())
                                                : GetPatientRateClass(idNum, type, admissionRoom());
}

db::Money frmCharge::inventoryPrice(const components::DrugItem &drug) const
{
    return drug.Invent.SellingPriceIn;
}

bool frmCharge::searchesByAdmission() const
{
    // With the client rule on, the window's own InventorySwitch89 decides and the parameter is not
    // consulted.
    return clientRules().roomClassFromInventorySwitch ? InventorySwitch89 : gParameters().InventoryRoomClassRate();
}

void frmCharge::beforeItemLookUp()
{
    const std::optional<QString> type = ReadAdmissionType(admission());
    if (!type)
        return; // an admission without a row keeps the markup of the last look-up
    // Only admission type "9" turns markup on. Any other type turns it off but leaves
    // MarkupPercent unchanged, which is harmless because marksUpStock is then false.
    MarkupApplies = type->trimmed() == QLatin1String("9");
    if (MarkupApplies)
        MarkupPercent = ReadMarkupPercent(QStringLiteral("9")).value_or(QStringLiteral("0"));
}

bool frmCharge::refusesItem(const QString &code, const QString &dept)
{
    // The && chain stops at the first false: the two lookups run only when the client rule is on,
    // and the item check only for a cash-basis patient.
    return clientRules().restrictsItemsForCashBasis && IsCashBasisPatient(admission()) && IsRestrictedItem(code, dept);
}

bool frmCharge::marksUpStock() const
{
    // All three must hold: list cost in use, markup set by the last look-up, and the client not
    // skipping it.
    return gIsListCost && MarkupApplies && !clientRules().skipsListCostMarkup;
}

db::Money frmCharge::markupPercent() const
{
    return LeadingMoney(MarkupPercent);
}

void frmCharge::quantityConfirmed()
{
    // Dept is compared untrimmed with "NR", and the dialog opens only when the NRMealDoctors
    // parameter is also on.
    if (!gParameters().NRMealDoctors() || EntryGridColumns().text(*mshflexEntry, mshflexEntry->Row(), "Dept") != QLatin1String("NR"))
        return;
    // The row is taken once, before the modal dialog, so the write-back goes to the row whose
    // quantity was confirmed.
    const int row = mshflexEntry->Row();
    frmMeals &meals = frmMeals::instance();
    meals.setProcedure(EntryGridColumns().text(*mshflexEntry, row, "Description"));
    meals.setRemarks(EntryGridColumns().text(*mshflexEntry, row, "MealRemarks"));
    const QString mealAmount = EntryGridColumns().text(*mshflexEntry, row, "MealAmount");
    // A blank MealAmount gives zero money rather than being passed to LeadingMoney.
    meals.setAmount(mealAmount.isEmpty() ? db::Money() : LeadingMoney(mealAmount));
    meals.setReceiver(this);
    meals.exec();
    // Whatever happens in the dialog, m_mealAmount and m_mealRemarks are written back into the row
    // after exec returns.
    EntryGridColumns().setText(*mshflexEntry, row, "MealAmount", chargeNumber(m_mealAmount));
    EntryGridColumns().setText(*mshflexEntry, row, "MealRemarks", m_mealRemarks);
}
