// How the receivable window takes the shared charge-row rules.
#include "billing/receivable/frmRecievable.h"
#include "components/drugs/Drug.h"
#include "foundation/Globals.h"
#include "foundation/checks/Lookups.h"
#include "foundation/checks/LookupNotices.h"
#include "foundation/settings/Parameters.h"

#include <QLineEdit>

const ChargeEditorSettings &frmRecievable::editorSettings() const
{
    // The lambda builds the settings once, on the first call, and every window shares them
    // afterwards. They hold the notices and choices the shared charge-row rules use for this
    // window.
    static const ChargeEditorSettings settings = [] {
        ChargeEditorSettings s;
        s.unlistedDepartment = QStringLiteral("Department code does not exist.");
        s.unlistedTitle = QStringLiteral("Notification");
        s.keepsUnlistedCode = true;
        s.arKind = QStringLiteral("3");
        s.itemNotFound = QStringLiteral("Code does not exist.");
        s.sameService = QStringLiteral("Can't charge the same Service.");
        s.zeroPrice = QStringLiteral("Record(s) indicate that the amount of the item is zero! ");
        s.noFeeContact = QStringLiteral("EDP");
        s.amountBelowFloor = QStringLiteral("Total Amount should be greater than or equal to QTY * Unit Price.");
        s.refusalClearsTo = 15;
        s.checksTypedNumbers = true;
        s.unratedClassIsFree = true;
        return s;
    }();
    return settings;
}

QString frmRecievable::admission() const
{
    return txtId->text();
}

QString frmRecievable::patientName() const
{
    return txtPatient->text();
}

QString frmRecievable::admissionRoom() const
{
    return txtRoom->text();
}

db::Money frmRecievable::inventoryPrice(const components::DrugItem &drug) const
{
    // Only patient type "I" gets the drug's in-patient selling price. Any other type gets the
    // out-patient price, including the empty type before a patient is picked.
    return m_patient.patientType == QLatin1String("I") ? drug.Invent.SellingPriceIn : drug.Invent.SellingPriceOut;
}

bool frmRecievable::searchesByAdmission() const
{
    // This is decided by the parameter alone, not by anything on this window or the patient
    // picked.
    return gParameters().InventoryRoomClassRate();
}

void frmRecievable::departmentConfirmed(const QString &dept)
{
    // a doctor's unit price stays open to typing when amounts are not
    const bool doctor = IsDrCrPRevenue(dept);
    // The edit-amount setting is tested first, so a doctor's department gets its own lock table
    // only when amounts cannot be edited. The department code itself is not kept; only
    // LockedColumns changes.
    if (gIsAllowEditAmount)
        LockedColumns.set({0, 3, 5, 0, 0, 0});
    else if (doctor)
        LockedColumns.set({0, 3, 6, 0, 0, 0});
    else
        LockedColumns.set({0, 3, 6, 5, 0, 0});
}
