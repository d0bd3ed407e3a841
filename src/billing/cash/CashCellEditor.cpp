// How the cash assessment window takes the shared charge-row rules: everything is priced
// for the window's own patient, never for whoever the ward list shows.
#include "billing/cash/frmCashAssessment.h"
#include "foundation/state/ClientRules.h"
#include "components/drugs/Drug.h"
#include "foundation/Globals.h"
#include "foundation/charges/ChargeHelpers.h"
#include "foundation/checks/Lookups.h"
#include "foundation/settings/Parameters.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"

#include <QLineEdit>

const ChargeEditorSettings &frmCashAssessment::editorSettings() const
{
    // Built once on the first call and then shared by every instance of the window. Every field is
    // a constant and none depends on the patient, so one copy serves all.
    static const ChargeEditorSettings settings = [] {
        ChargeEditorSettings s;
        s.unlistedDepartment = QStringLiteral("Department code does not exist! Please refer to the list of department codes.");
        s.unlistedTitle = QStringLiteral("Notification.");
        s.arStation = QStringLiteral("ERM");
        s.arKind = QStringLiteral("1");
        s.itemNotFound = QStringLiteral("Code does not exist.");
        s.sameService = QStringLiteral("Can't charge the same Service.");
        s.zeroPrice = QStringLiteral("Record(s) indicate that the amount of the item is zero! ");
        s.noFeeContact = QStringLiteral("EDP");
        s.noStock = QStringLiteral("%1 has no stocks left. The system can't process the specified item.");
        s.noStockKeepsRow = true;
        s.zeroPriceClearsFrom = 0;
        s.noFeeClearsFrom = 0;
        s.blankBeforeReading = true;
        s.asksStat = true;
        s.unratedClassIsFree = true;
        s.checksTypedNumbers = true;
        s.checksFormulary = false;
        s.asksDosage = false;
        s.pricesHMO = false;
        s.lookUpPriceIsFloor = false;
        s.priceNotAboveZero = QStringLiteral("Quantity should be greater than zero(0).");
        s.priceNeedsQuantity = true;
        s.fixedRateKey = "FixedRate";
        return s;
    }();
    return settings;
}

QString frmCashAssessment::admission() const
{
    // The admission handed over by Open, not the ward list's current pick, so prices and checks
    // stay with this window's patient.
    return m_setup.idNum;
}

QString frmCashAssessment::patientName() const
{
    return txtPatient->text();
}

QString frmCashAssessment::admissionRoom() const
{
    return txtRoom->text();
}

QString frmCashAssessment::rateClass() const
{
    const QString room = txtRoom->text().trimmed();
    // Example: a room box holding " ER/OPD " trims to "ER/OPD" and gives "A" without a lookup; any
    // other room, such as "201", takes GetRoomClass's answer.
    return room == QLatin1String("ER/OPD") ? QStringLiteral("A") : GetRoomClass(room);
}

db::Money frmCashAssessment::inventoryPrice(const components::DrugItem &drug) const
{
    // Codes ending in "P" are packages. They are priced by the rate class rather than by the
    // inventory's selling prices.
    if (drug.DrugCode.trimmed().endsWith(u'P')) {
        // a package without a rate for the class is priced 0: the price check decides
        const std::optional<QString> rate = GetPackageRate(drug.DrugCode.trimmed(), rateClass());
        bool ok = false;
        // A missing rate, or one that fails to parse, leaves ok false, so both yield a zero price.
        const db::Money price = rate ? db::Money::parse(*rate, &ok) : db::Money();
        return ok ? price : db::Money();
    }
    // The department is read from the grid's current row, which is the row being priced.
    const QString dept = columns().text(*mshflexEntry, mshflexEntry->Row(), "Dept").trimmed();
    // Admission numbers ending in "B" always take the out-patient price. A pharmacy line takes it
    // too when the client rule pharmacyAtOutPatientPrice is set.
    const bool outPatient = m_setup.idNum.trimmed().endsWith(u'B');
    if (outPatient || (dept == QLatin1String("PH") && clientRules().pharmacyAtOutPatientPrice))
        return drug.Invent.SellingPriceOut;
    return drug.Invent.SellingPriceIn;
}

bool frmCashAssessment::searchesByAdmission() const
{
    // Follows the InventoryRoomClassRate parameter, which is read again on each call.
    return gParameters().InventoryRoomClassRate();
}
