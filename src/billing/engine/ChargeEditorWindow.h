#pragma once
// What the charge-row rules of ChargeCellEditor need from the window whose grid they edit:
// the post-charges and the receivable windows both hold ChargeEntryRow lines and differ in
// their settings and in a few steps of their own.
#include "platform/db/values/Money.h"

#include <QString>

class QLineEdit;
namespace components { class DrugItem; }
namespace ui {
class ColumnTable;
class EntryGrid;
class FlexGrid;
} // namespace ui

// One window's way with the shared rules.
struct ChargeEditorSettings {
    QString unlistedDepartment;      // the message for a code not in the department list
    QString unlistedTitle;
    bool keepsUnlistedCode = false;  // the unlisted code stays in its cell (else the previous one comes back)
    QString arKind;                  // GetARCode's third argument, beside station "NIC"
    QString itemNotFound;
    QString sameService;
    QString zeroPrice;               // the line before CR LF and "Please contact EDP ..."
    QString noFeeContact;            // who to contact when a doctor has no fee rows
    QString amountBelowFloor;
    int zeroPriceClearsFrom = 1;     // the first column a zero-price refusal empties
    int refusalClearsTo = -1;        // the last column a refusal empties; -1 the last of the row
    bool blankBeforeReading = false; // a PSI reading is written as " 150"
    bool checksPostedToday = false;  // an item posted to the admission today is refused
    bool checksOpenTank = false;     // the tank item is refused while the admission has an open tank
    bool supervisesPrice = false;    // a changed unit price needs the supervisor (SupervisorEditAmountPostCharge)
    bool asksStat = false;           // "Is it Stat/Holiday?" after a quantity (gIsStat)
    bool unratedClassIsFree = false; // a service for a class outside "A" to "H" is priced 0 (else left as it was)
    // Typed prices and amounts must be plain numbers within what the database holds, an
    // amount needs a quantity first, and an empty unit price reads as 0.
    bool checksTypedNumbers = false;
    QString arStation = QStringLiteral("NIC"); // GetARCode's station
    // An item without stock, "%1" its name; the row then keeps what it holds, or loses its item.
    QString noStock = QStringLiteral("There is no stock left for %1. The system can't process the specified item.");
    bool noStockKeepsRow = false;
    bool checksFormulary = true;     // the PNF list (CheckPNF) for an admission needing CF4
    bool asksDosage = true;          // a pharmacy item's dosage (ShowDosagePostMedicines)
    bool pricesHMO = true;           // an HMO patient's services at class "H" and its HMO rates
    int noFeeClearsFrom = 1;         // the first column emptied when a doctor has no fee rows
    bool lookUpPriceIsFloor = true;  // a typed unit price below the looked-up one is refused
    QString priceNotAboveZero;       // the refusal of a typed unit price of 0 or less; "": none
    bool priceNeedsQuantity = false; // a typed unit price needs a quantity first (with checksTypedNumbers)
    // The column of the row's fixed-rate flag ("N" opens the unit price): "Y" on stock lines,
    // the service's own on an oxygen line that is no PSI oxygen. None: the window keeps none.
    const char *fixedRateKey = nullptr;
};

class ChargeEditorWindow {
public:
    virtual ~ChargeEditorWindow() = default;

    virtual const ChargeEditorSettings &editorSettings() const = 0;
    virtual ui::FlexGrid &chargeGrid() const = 0;
    virtual QLineEdit &chargeEditor() const = 0;
    virtual ui::EntryGrid &chargeEntry() = 0;
    virtual QString admission() const = 0; // the window's own, never the ward's
    virtual QString admissionRoom() const = 0;
    virtual QString patientName() const = 0; // the window's own baby, "LAST, FIRST MIDDLE"

    virtual bool IsListedDepartment(const QString &code) const = 0;
    virtual bool IsItemInGrid(const QString &code) const = 0;
    // The rate class letter of the window's patient for a service's price.
    virtual QString serviceRateClass() = 0;
    // The selling price of the item the drug component holds, for this window's patient.
    virtual db::Money inventoryPrice(const components::DrugItem &drug) const = 0;
    // Whether inventory items are priced by the admission's room class.
    virtual bool searchesByAdmission() const = 0;

    // A department code was confirmed on the current row.
    virtual void departmentConfirmed(const QString &) {}
    // Runs before each item look-up.
    virtual void beforeItemLookUp() {}
    // True (after telling the nurse) when the window refuses the item to its patient.
    virtual bool refusesItem(const QString &, const QString &) { return false; }
    // The markup on a stock line's amount, in percent; none when the window marks nothing up.
    virtual bool marksUpStock() const { return false; }
    virtual db::Money markupPercent() const { return {}; }
    // A row's amount was set: the window may add to it.
    virtual void amountSet(int) {}
    // The window's own step after a confirmed quantity.
    virtual void quantityConfirmed() {}
};
