// Enter in the Item Code column of the assessment grid: the item, doctor, service or exam
// of the row's department, priced by the rate letter, the package rate or the selling price.
#include "billing/GridNumbers.h"
#include "foundation/state/ClientRules.h"
#include "foundation/state/chart/CurrentChart.h"
#include "billing/assessment/AssessmentCellEditor.h"
#include "billing/EntryColumns.h"
#include "billing/EntryRowRules.h"
#include "billing/assessment/frmAssessmentClinical.h"
#include "billing/assessment/frmClinicalAssessmentRemarks.h"
#include "components/search/CodeSearch.h"
#include "components/drugs/Drug.h"
#include "components/drugs/DrugList.h"
#include "foundation/Globals.h"
#include "foundation/charges/ChargeHelpers.h"
#include "foundation/checks/Lookups.h"
#include "foundation/exams/ExamSearch.h"
#include "foundation/settings/Parameters.h"
#include "foundation/state/answers/AssessmentAnswers.h"
#include "foundation/state/Components.h"
#include "platform/db/values/Numeric.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"

#include <QLineEdit>
#include <stdexcept>

namespace {

components::clsListDrugs &supplyList()
{
    components::clsListDrugs *list = SupplyList();
    // The throw reaches the grid engine, which puts the rows back and reports it.
    if (!list)
        throw std::runtime_error("The supply list component is not started.");
    return *list;
}

bool isOneOf(const QString &text, std::initializer_list<const char *> codes)
{
    // An exact, case-sensitive match; callers pass a trimmed code.
    for (const char *c : codes)
        if (text == QLatin1String(c))
            return true;
    return false;
}

bool byAccommodation()
{
    return gParameters().ClinicalAssessmentRateByAccomodation();
}

db::Money sellingPrice(const components::DrugItem &drug)
{
    // SellingPriceIn is used when rates go by accommodation, else SellingPriceOut.
    return byAccommodation() ? drug.Invent.SellingPriceIn : drug.Invent.SellingPriceOut;
}

// A package's price for the room's class; 0 when it has none.
db::Money packagePrice(const QString &code)
{
    const std::optional<QString> rate = GetPackageRate(code, gCurrentChart.rateClass);
    bool ok = false;
    // No rate, or rate text that does not parse, gives 0, which zeroPriceCheck then refuses.
    const db::Money m = rate ? db::Money::parse(*rate, &ok) : db::Money();
    return ok ? m : db::Money();
}

} // namespace

bool AssessmentCellEditor::refused(const QString &message, int icon)
{
    // An icon of 0 means Information; any other value is cast to ui::Icon. The result is always
    // false, so a step can return refused(...) directly.
    ui::MsgBox(message, ui::Buttons::OK, icon ? ui::Icon(icon) : ui::Icon::Information, QStringLiteral("Notification"));
    return false;
}

bool AssessmentCellEditor::itemStep()
{
    // The whole row is saved before any change, so completeLine can restore it when the specimen
    // is missing.
    m_rowBeforeEnter.clear();
    for (int c = 0; c < f.mshflexEntry->Cols(); ++c)
        m_rowBeforeEnter << f.mshflexEntry->TextMatrix(row(), c);
    const QString dept = cell("Dept");
    if (!f.IsListedDepartment(dept))
        return true; // nothing to look up: the typed text is dropped
    const QString code = dept.trimmed();
    // Lookup order: a department with a stock location takes an inventory item, then a doctors'
    // fee department, a service, an exam listing, and PH or CS without a location. Any other
    // department completes the line with the price already in the cell.
    if (LookupRevenueLocation(code))
        return inventoryItem();
    if (f.IsProfessionalFee(code))
        return doctorItem();
    // a service of the department's section comes before its exams and items
    if (const std::optional<exams::FoundExam> service = exams::SearchService(code, f.txtEntry->text().trimmed()))
        return serviceItem(*service);
    if (exams::HasExamListing(code))
        return examItem(code);
    if (isOneOf(code, {"PH", "CS"}))
        return noLocationItem(code);
    return completeLine(QStringLiteral("Y"));
}

bool AssessmentCellEditor::inventoryItem()
{
    // Text that db::val reads as 0 or less, an empty editor for instance, opens the supply list; a
    // typed code is looked up directly.
    const bool picked = db::val(f.txtEntry->text()) <= 0;
    if (picked) {
        const QString code = supplyList().ShowList(f.txtEntry, false, gRevenueLocationId);
        // Closing the list without a pick leaves the row untouched.
        if (code.isEmpty())
            return false;
        f.txtEntry->setText(code);
    }
    components::DrugItem &drug = drugItem();
    const bool byRoomClass = gParameters().InventoryRoomClassRate();
    // With room-class rates on, the patient id from txtId goes to SearchDrug; otherwise an empty
    // string does.
    if (!drug.SearchDrug(f.txtEntry->text(), gRevenueLocationId, {}, byRoomClass ? f.txtId->text() : QString()))
        return refused(QStringLiteral("Code does not exist."));
    f.txtEntry->setText(drug.DrugCode);
    if (f.IsDuplicateEntryItem(drug.DrugCode)) {
        setCell("Description", QString());
        return refused(QStringLiteral("Can't charge the same Medicine/Supply."));
    }
    // Under gAllowZeroOnHand, an item with nothing on hand is refused here, before it reaches the
    // quantity step.
    if (gAllowZeroOnHand && drug.Invent.StockOnHand <= db::Quantity())
        return refused(drug.DrugName + QStringLiteral(" has no stocks left. The system can't process the specified item."),
                       int(ui::Icon::Critical));
    setCell("Item", drug.DrugCode);
    setCell("Description", gAppendDrugDescCharge ? drug.DrugName + u' ' + drug.Description : drug.DrugName);
    // A code ending in P takes the package rate for the chart's room class, and any other code
    // takes the selling price. For PH, the pharmacy client rule then replaces either with
    // SellingPriceOut.
    db::Money price = drug.DrugCode.trimmed().endsWith(u'P') ? packagePrice(drug.DrugCode) : sellingPrice(drug);
    if (cell("Dept") == QLatin1String("PH") && clientRules().pharmacyAtOutPatientPrice)
        price = drug.Invent.SellingPriceOut;
    setCell("UnitPrice", chargeNumber(price));
    setCell("Quantity", QStringLiteral("1"));
    setCell("Amount", chargeNumber(price));
    // Only an item picked from the list is marked fixed-rate here.
    if (picked)
        setCell("FixRate", QStringLiteral("Y"));
    return zeroPriceCheck();
}

bool AssessmentCellEditor::doctorItem()
{
    components::clsCodeSearch *search = CodeSearch();
    if (!search)
        throw std::runtime_error("The code search component is not started.");
    if (!search->SearchListing(f.txtEntry->text(), 1))
        return false;
    const components::DoctorEntry &doctor = search->DoctorRecord;
    f.txtEntry->setText(doctor.ResultCode);
    setCell("Item", doctor.ResultCode);
    setCell("Description", doctor.Lastname.trimmed() + QStringLiteral(", ") + doctor.FirstName.trimmed());
    setCell("Quantity", QStringLiteral("1"));
    setCell("UnitPrice", QString());
    setCell("Amount", QString());
    // the nurse types the doctor's fee
    f.entry().Go(row(), UnitPrice);
    // The false result stops the row advance; Go has already moved the editor.
    return false;
}

bool AssessmentCellEditor::putFound(const exams::FoundExam &found, const QString &duplicateMessage)
{
    f.txtEntry->setText(found.code);
    // The editor keeps the found code even when the code is refused as a duplicate.
    if (f.IsDuplicateEntryItem(found.code))
        return refused(duplicateMessage);
    setCell("Item", found.code);
    setCell("Description", found.name);
    return true;
}

QString AssessmentCellEditor::rateLetter(bool accommodation) const
{
    if (!accommodation)
        return gParameters().ClinicalAssessmentRate();
    // With rates by accommodation, an id ending in B takes the letter A, and any other id takes
    // the room's class.
    if (f.txtId->text().trimmed().endsWith(u'B'))
        return QStringLiteral("A");
    return GetRoomClass(f.txtRoom->text());
}

bool AssessmentCellEditor::serviceItem(const exams::FoundExam &service)
{
    if (!putFound(service, QStringLiteral("Can't charge the same service.")))
        return false;
    // A service with no rate for the letter is priced at 0.
    setCell("UnitPrice", chargeNumber(service.rates.rate(rateLetter(byAccommodation())).value_or(db::Money())));
    return completeLine(service.fixRate.value_or(QStringLiteral("Y")));
}

bool AssessmentCellEditor::examItem(const QString &dept)
{
    const std::optional<exams::FoundExam> exam = exams::SearchExam(dept, f.txtEntry->text().trimmed());
    if (!exam)
        return false;
    if (!putFound(*exam, QStringLiteral("Can't charge the same exam.")))
        return false;
    const bool vandro = clientRules().pricesExamsByDepartment;
    // Under pricesExamsByDepartment, CT and HS exams also take the accommodation letter.
    const bool accommodation = byAccommodation() || (vandro && isOneOf(dept, {"CT", "HS"}));
    // a letter outside "A" to "H" prices nothing, never keeping an earlier item's price
    db::Money price = exam->rates.rate(rateLetter(accommodation)).value_or(db::Money());
    // Under the same rule, LB, XR and US exams for ids not ending in B take RateB instead of the
    // letter's rate.
    if (vandro && isOneOf(dept, {"LB", "XR", "US"}) && !f.txtId->text().trimmed().endsWith(u'B'))
        price = exam->rates.RateB;
    if (dept == QLatin1String("XR")
        && ui::MsgBox(QStringLiteral("Use Portable Machine?"), ui::Buttons::YesNo, ui::Icon::Question, QStringLiteral("Confirmation"))
               == ui::Answer::Yes)
        price += db::Money::fromCentavos(qint64(gParameters().PortableAmount()) * 100);
    setCell("UnitPrice", chargeNumber(price));
    return completeLine(exam->fixRate.value_or(QStringLiteral("Y")));
}

bool AssessmentCellEditor::noLocationItem(const QString &dept)
{
    components::DrugItem &drug = drugItem();
    bool found = false;
    if (dept == QLatin1String("PH")) {
        found = drug.SearchDrug(f.txtEntry->text(), QString());
    } else {
        // CS shows the supply list for kSupplyClass and searches within it; an empty pick counts
        // as not found.
        const QString code = supplyList().ShowList(f.txtEntry->text(), false, QString::fromLatin1(components::kSupplyClass));
        f.txtEntry->setText(code);
        found = !code.isEmpty() && drug.SearchDrug(code, QString::fromLatin1(components::kSupplyClass));
    }
    if (!found)
        return refused(QStringLiteral("Code does not exist."));
    // A non-zero Status is refused as inactive.
    if (drug.Status)
        return refused(QStringLiteral("Record is inactive. Please check build file of items."), int(ui::Icon::Warning));
    f.txtEntry->setText(drug.DrugCode);
    if (f.IsDuplicateEntryItem(drug.DrugCode))
        return refused(QStringLiteral("Can't charge the same item."));
    setCell("Item", drug.DrugCode);
    setCell("Description", drug.DrugName);
    setCell("UnitPrice", chargeNumber(sellingPrice(drug)));
    return completeLine(QStringLiteral("Y"));
}

bool AssessmentCellEditor::completeLine(const QString &fixRate)
{
    setCell("Quantity", QStringLiteral("1"));
    // Amount is one unit of the price already in the cell.
    setCell("Amount", chargeNumber(db::Quantity::whole(1).times(db::Money::parse(cell("UnitPrice")))));
    frmClinicalAssessmentRemarks remarks(&f);
    remarks.ExamID = cell("Item").trimmed();
    remarks.DeptID = cell("Dept").trimmed();
    // The dialog is modal; its answers come back through SpecimenMissing, gAssessSpecimenId and
    // gAssessRemarks.
    remarks.Load();
    remarks.exec();
    if (remarks.SpecimenMissing) {
        // no laboratory line without its specimen: the row as it was before Enter
        for (int c = 0; c < f.mshflexEntry->Cols() && c < m_rowBeforeEnter.size(); ++c)
            f.mshflexEntry->setTextMatrix(row(), c, m_rowBeforeEnter[c]);
        return false;
    }
    setCell("SpecimenID", gAssessSpecimenId);
    setCell("Remarks", gAssessRemarks);
    // Without UseBFileFixRate, every line completed here is fixed-rate "Y", whatever the service
    // or exam carries.
    setCell("FixRate", gParameters().UseBFileFixRate() ? fixRate : QStringLiteral("Y"));
    return zeroPriceCheck();
}

bool AssessmentCellEditor::zeroPriceCheck()
{
    // every zero price is refused here, an open one too
    if (!IsZeroPriceRefused(LeadingMoney(cell("UnitPrice")), false))
        return true;
    ui::MsgBox(QStringLiteral("Record(s) indicate that the amount of the item is zero(0)! \r\nPlease contact EDP for further assistance."),
               ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Notification"));
    // The row is emptied and the editor sent back to Dept, so the nurse starts the line over.
    for (int c = 0; c < f.mshflexEntry->Cols(); ++c)
        f.mshflexEntry->setTextMatrix(row(), c, QString());
    f.txtEntry->clear();
    f.entry().Go(row(), Dept);
    return false;
}
