/*
 * Runs one click of an exam tick list. PickExam reads the list's current item, runs the rules'
 * gate if there is one, and hands the outcome to a Pick. For a removed tick, Pick takes the exam's
 * row off the orders grid. For a new tick, it runs the checks, the remarks dialog and the price,
 * then adds one row. Pick passes the picked exam through the tab's mPicked fields, and row() reads
 * the globals the remarks dialog fills (gOrderRemarks, gOrderStat, gSpecimenId and others), so it
 * must follow remarks(). ChartListRules builds the rules for the chart's three lists by matching
 * the list's object name.
 */
#include "chart/exams/ExamPick.h"
#include "chart/exams/ExamRequestGate.h"
#include "chart/orders/OrdersGrid.h"
#include "chart/orders/SendRequestsTab.h"
#include "foundation/charges/ChargeHelpers.h"
#include "foundation/state/chart/CurrentChart.h"
#include "foundation/ErrorNotice.h"
#include "foundation/exams/ExamListItem.h"
#include "foundation/exams/ExamPrice.h"
#include "foundation/exams/ExamRequestHelpers.h"
#include "foundation/exams/frmRemarks.h"
#include "foundation/gate/OpeningRefusal.h"
#include "foundation/state/ChartAdmission.h"
#include "foundation/state/CurrentPatient.h"
#include "foundation/state/ExamOrders.h"
#include "foundation/state/answers/OrderAnswers.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TickList.h"

#include <QLabel>
#include <QPushButton>

namespace {

// The grid stores booleans as "1" or "0".
QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// The chain after the gate; False ends the click with the item as the step left it.
class Pick {
public:
    // The index, key and trimmed code are fixed at construction, before the gate runs.
    Pick(SendRequestsTab &tab, ui::FlexGrid &profiles, const QString &idNum, ui::TickList &list, const ExamPickRules &r)
        : tab(tab), profiles(profiles), idNum(idNum), list(list), r(r), index(list.ListIndex()),
          key(ExamItemKey::from(list.itemData(index))), code(key.code.trimmed())
    {
    }

    void run(bool cashBasis)
    {
        // Set first: the tab's no-argument calls below (RemoveOrderRowByCode,
        // CheckExamAlreadyOrdered) follow them.
        tab.mPickedItemText = list.itemText(index);
        tab.mPickedExamDept = r.department;
        tab.mPickedExamCode = code;
        // A removed tick drops the profile's member rows for the laboratory, then the exam's row
        // by code or by item text. A find result of 0 means no row.
        if (!list.isTicked(index)) {
            if (r.laboratory)
                RemoveProfileRows(code, profiles);
            if (!r.byItemText)
                tab.RemoveOrderRowByCode();
            else if (const int row = FindOrderRowByItem(*tab.mshflexOrders, tab.mPickedItemText))
                RemoveOrderRow(*tab.mshflexOrders, row);
            return;
        }
        if (r.byItemText)
            tab.mExamAlreadyOrdered = FindOrderRowByItem(*tab.mshflexOrders, tab.mPickedItemText) != 0;
        else
            tab.CheckExamAlreadyOrdered();
        // This restriction check runs only when the rules' hook asks for it. A restricted exam
        // ends the click without an un-tick here.
        if (r.restricted && r.restricted() && CheckExamRestricted(r.department, code, list))
            return;
        if (CheckExamPending(idNum, code, r.department))
            return untick();
        // Under cash basis every exam goes through the restriction check, whatever the rules' hook
        // says.
        if (cashBasis && CheckExamRestricted(r.department, code, list))
            return;
        if (CheckExamProcessedToday(idNum, code, r.department))
            return untick();
        // When matched by item text, the row is already there, so the tick stays and the click
        // ends without a message.
        if (tab.mExamAlreadyOrdered && r.byItemText)
            return;
        if (tab.mExamAlreadyOrdered) {
            ui::MsgBox(QStringLiteral("Examination is already in the Orders List."), ui::Buttons::OK, ui::Icon::Warning,
                       QStringLiteral("Notification"));
            return untick();
        }
        if (r.laboratory && !profileStep())
            return untick();
        // a tick is a line on the grid: left without one, it is no order
        if (!remarks())
            return abandon();
        // From here the order is fixed: price sets gOrderAmount, which row() copies.
        price();
        tab.addOrder(row());
        // Reset so a later abandon on this Pick leaves the added profile rows alone.
        m_profileLoaded = false;
        // Under cash basis the row is added but the item is still un-ticked.
        if (cashBasis)
            untick();
    }

    void untick() { UntickListItem(list); }

    // A failure after the profile's members were listed takes them off again: no profile
    // row came of it.
    void abandon()
    {
        if (m_profileLoaded)
            RemoveProfileRows(code, profiles);
        untick();
    }

private:
    // A profile takes its ordered members off the orders; a member of an ordered profile is
    // refused (False).
    bool profileStep()
    {
        // True when the code is a profile; its ordered members are then taken off the orders grid,
        // keyed on column 2.
        if (LoadProfileExams(code, profiles)) {
            m_profileLoaded = true;
            if (CheckOrdersInProfile(profiles, *tab.mshflexOrders, 2))
                RemoveProfileExamsFromOrders(profiles, *tab.mshflexOrders, 2, tab.lstListLaboratory);
            return true;
        }
        // A plain exam is refused when a profile already on the orders contains it.
        return !CheckExamInOrderedProfile(code, profiles);
    }

    // gOrderAmount; untouched when the department has no price.
    void price()
    {
        if (r.price == ExamPickRules::Price::None)
            return;
        // Cleared first, so a department with no amount leaves it empty rather than holding the
        // previous exam's price.
        gOrderAmount.clear();
        std::optional<db::Money> amount;
        // Rate class "F" patients are priced from the F rate table; every other rate class uses
        // gExamRateClass.
        if (r.price == ExamPickRules::Price::RateClass &&
            GetPatientRateClass(idNum, PatientTypeOf(idNum), gCurrentChart.room) == QLatin1String("F"))
            amount = ReadRateFAmount(r.department, code);
        else
            amount = ReadExamAmount(r.department, gExamRateClass, code);
        if (amount)
            gOrderAmount = ExamAmountText(*amount);
    }

    // False when the nurse left the dialog with Esc or its close box.
    bool remarks()
    {
        // The dialog lays itself out by gOrderDept, which an earlier opener may have left.
        gOrderDept = r.department;
        frmRemarks::setDeptID(r.department);
        if (r.laboratory)
            frmRemarks::setExamID(code);
        frmRemarks &dialog = frmRemarks::instance();
        if (!r.laboratory) {
            dialog.lblSpecimen[1]->setEnabled(false);
            dialog.cmdSpecimen->setEnabled(false);
        }
        dialog.exec();
        if (!gRemarksCancelled)
            return true;
        // Reset here so the next dialog starts uncancelled.
        gRemarksCancelled = false;
        return false;
    }

    ExamOrderRow row() const
    {
        ExamOrderRow o;
        o.department = r.department;
        o.code = code;
        // The description is the item text cut to 45 characters, then trimmed.
        o.description = list.itemText(index).left(45).trimmed();
        o.quantity = QStringLiteral("1");
        if (r.price != ExamPickRules::Price::None)
            o.amount = gOrderAmount;
        o.section = key.section;
        if (r.stat)
            o.stat = gOrderStat;
        o.remarks = gOrderRemarks;
        o.list = r.listName;
        o.item = tab.mPickedItemText;
        // Read again from the list, unlike the index fixed at construction.
        o.index = QString::number(list.ListIndex());
        o.specimen = gSpecimenId;
        o.transplant = gTransplantId;
        o.dialysis = gDialysisId;
        o.amPickUp = flag(gOrderAMPickUp);
        // The portable flag applies only outside the laboratory, and only when the rules allow it.
        if (!r.laboratory && r.portable)
            o.portable = flag(gOrderPortable);
        o.reason = gOrderReason;
        if (r.requestingDoctor)
            o.requestingDoctor = gOrderRequestingDoctor;
        return o;
    }

    SendRequestsTab &tab;
    ui::FlexGrid &profiles;
    const QString idNum;
    ui::TickList &list;
    const ExamPickRules &r;
    const int index;
    const ExamItemKey key;
    const QString code;
    bool m_profileLoaded = false;
};

} // namespace

void PickExam(SendRequestsTab &tab, ui::FlexGrid &profiles, const QString &idNum, ui::TickList &list, const ExamPickRules &rules)
{
    // A click with no current item does nothing.
    if (list.ListIndex() < 0)
        return;
    // Cleared so that a click the gate refuses leaves no earlier exam's code behind.
    tab.mPickedExamCode.clear();
    // X-ray and ultrasound name their department to the dialog before the gate.
    if (!rules.laboratory)
        frmRemarks::setDeptID(rules.department);
    Pick pick(tab, profiles, idNum, list, rules);
    try {
        // With no gate, every click counts as passed.
        const gate::Outcome outcome = rules.gate ? rules.gate() : gate::Outcome::Passed;
        if (outcome == gate::Outcome::Refused)
            return;
        pick.run(outcome == gate::Outcome::CashBasis);
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        // No row was added: the tick goes too, so tick and row agree.
        pick.abandon();
    }
}

ExamPickRules ChartListRules(const ui::TickList &list, const QString &idNum, const QString &patientName)
{
    // The first entry whose list name matches the list's object name wins.
    const ExamEntryPoint entries[] = {ExamEntryPoint::LabList, ExamEntryPoint::UltraList, ExamEntryPoint::XrayList};
    for (ExamEntryPoint entry : entries) {
        const ExamEntryFacts &f = examEntryFacts(entry);
        if (list.objectName() != QLatin1String(f.list))
            continue;
        ExamPickRules r;
        r.department = QLatin1String(f.department);
        r.listName = QLatin1String(f.list);
        r.laboratory = entry == ExamEntryPoint::LabList;
        // The gate un-ticks the list, so it needs a mutable pointer.
        auto *target = const_cast<ui::TickList *>(&list);
        r.gate = [entry, target, idNum, patientName] {
            // Only a ticked item meets the chart's opening refusal; removing a tick always reaches
            // the gate.
            if (target->isTicked(target->ListIndex()) && chartRefusesOpening(Act::ExamRequest)) {
                UntickListItem(*target);
                return gate::Outcome::Refused;
            }
            return gate::Check(ExamRequestGate(entry, target), idNum, patientName);
        };
        return r;
    }
    // A list with no matching name gets default-constructed rules.
    return {};
}
