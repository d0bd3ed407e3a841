/*
 * Holds a table of the seven pickers' names and flags, one window per picker created on first use
 * and kept in a static QPointer slot, and the rules each department hands to the chart's pick
 * hook. instance creates the window when its slot is empty; unload deletes it, the QPointer then
 * turns null, and isLoaded reports false. A tick is forwarded with ExamPickerRules to
 * chartHooks().pickExam, and closing restores the department line through another hook before the
 * window hides.
 */
#include "requests/pickers/frmExamPicker.h"
#include "foundation/state/ClientRules.h"
#include "components/search/PatientSearch.h"
#include "foundation/ChartHooks.h"
#include "foundation/Globals.h"
#include "platform/ui/TickList.h"
#include "platform/ui/Widgets.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Rows are in the enum's order because examPickerFacts and slotOf index them by int(picker); an
// empty last field means no cash-basis restriction.
const ExamPickerFacts kPickers[] = {
    {ExamPicker::CT, "frmCTfile", "CT Scan Examinations", "CT", "lstListCT", "txtCtdept", "cmdCTExit", "CT"},
    {ExamPicker::HS, "frmHeart", "Heart Station Examinations", "HS", "lstListHS", "txtHSDept", "cmdHSexit", "HS"},
    {ExamPicker::PT, "frmPTFile", "PTExaminations", "PT", "lstListPT", "txtPtDept", "cmdPTExit", "PT"},
    {ExamPicker::PA, "frmRTfile", "Pulmonary Examinations", "PA", "lstListRTS", "txtRTdept", "cmdRTExit", "RTS"},
    {ExamPicker::NU, "frmNuclear", "Nuclear Medicine Examinations", "NU", "lstListNuclear", "txtNUDept", "cmdNUexit", ""},
    {ExamPicker::NE, "frmNeuRoExams", "Neurology Examinations", "NE", "lstListNeuro", "txtNEDept", "cmdNEexit", ""},
    {ExamPicker::AU, "frmAudio", "Audiometry Examinations", "AU", "lstListAudio", "txtAUDept", "cmdAUexit", ""},
};

QPointer<frmExamPicker> &slotOf(ExamPicker picker)
{
    // One guarded pointer per table row; it turns null when its window is deleted.
    static QPointer<frmExamPicker> windows[std::size(kPickers)];
    return windows[int(picker)];
}

// Returns the first row the predicate accepts, or nullptr when none does.
template <class Pred>
const ExamPickerFacts *find(Pred pred)
{
    for (const ExamPickerFacts &f : kPickers)
        if (pred(f))
            return &f;
    return nullptr;
}

} // namespace

const ExamPickerFacts &examPickerFacts(ExamPicker picker)
{
    return kPickers[int(picker)];
}

const ExamPickerFacts *examPickerByWindow(const QString &window)
{
    return find([&](const ExamPickerFacts &f) { return window == QLatin1String(f.window); });
}

const ExamPickerFacts *examPickerByList(const QString &list)
{
    return find([&](const ExamPickerFacts &f) { return list == QLatin1String(f.list); });
}

const ExamPickerFacts *examPickerByDepartment(const QString &code)
{
    return find([&](const ExamPickerFacts &f) { return code == QLatin1String(f.department); });
}

ExamPickRules ExamPickerRules(ExamPicker picker)
{
    const ExamPickerFacts &f = examPickerFacts(picker);
    ExamPickRules r;
    r.department = QLatin1String(f.department);
    r.listName = QLatin1String(f.list);
    r.byItemText = true;
    r.portable = false;
    // Only PT and AU name a requesting doctor; every picker but AU allows STAT; AU has no price,
    // NE prices by procedure, and the rest by rate class.
    r.requestingDoctor = picker == ExamPicker::PT || picker == ExamPicker::AU;
    r.stat = picker != ExamPicker::AU;
    r.price = picker == ExamPicker::AU   ? ExamPickRules::Price::None
              : picker == ExamPicker::NE ? ExamPickRules::Price::Procedure
                                         : ExamPickRules::Price::RateClass;
    // *f.flag tests the first character, so the empty flags of NU, NE and AU set no restriction.
    if (*f.flag) {
        // Null is not True: cash basis too.
        r.restricted = [flag = QLatin1String(f.flag)] {
            return clientRules().restrictsItemsForCashBasis && !(gPatientSearch && gPatientSearch->Admission.Okey(flag));
        };
    }
    return r;
}

frmExamPicker &frmExamPicker::instance(ExamPicker picker)
{
    // The slot is taken by reference, so storing the new window fills the shared static slot.
    QPointer<frmExamPicker> &window = slotOf(picker);
    if (!window) {
        window = new frmExamPicker(examPickerFacts(picker));
        ui::detail::noteLoaded(window);
    }
    return *window;
}

bool frmExamPicker::isLoaded(ExamPicker picker)
{
    return !slotOf(picker).isNull();
}

void frmExamPicker::unload(ExamPicker picker)
{
    // Deleting a null pointer does nothing, so unloading a picker that is not loaded has no
    // effect.
    delete slotOf(picker).data();
}

// m_facts refers to a row of the static table, which outlives every window.
frmExamPicker::frmExamPicker(const ExamPickerFacts &facts) : m_facts(facts)
{
    setObjectName(QLatin1String(facts.window));
    setWindowTitle(QLatin1String(facts.caption));
    list = new ui::TickList(this);
    list->setObjectName(QLatin1String(facts.list));
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(9.75);
    list->setFont(font);
    departmentField = new QLineEdit(this);
    departmentField->setObjectName(QLatin1String(facts.field));
    departmentField->hide();
    cmdClose = ui::button(this, facts.close, QStringLiteral("&Close"));
    cmdClose->setAutoDefault(false);

    // Name, department and code columns: an item is 57 characters.
    const QFontMetrics metrics(font);
    // Sized for 60 fixed-width characters plus 40 pixels, more than the 57 an item takes, and 22
    // lines tall.
    list->setMinimumSize(metrics.horizontalAdvance(QString(60, u'M')) + 40, metrics.lineSpacing() * 22);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(list, 1);
    layout->addLayout(buttons);

    connect(list, &ui::TickList::Click, this, &frmExamPicker::list_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmExamPicker::close_Click);
}

void frmExamPicker::list_Click()
{
    // With no hook set, the tick goes nowhere.
    if (const auto &pick = chartHooks().pickExam)
        pick(*list, ExamPickerRules(m_facts.picker));
}

void frmExamPicker::close_Click()
{
    // The hook receives the hidden department field's text before the window hides.
    if (const auto &restore = chartHooks().restoreDepartmentLine)
        restore(departmentField->text());
    hide();
}

void frmExamPicker::closeEvent(QCloseEvent *e)
{
    // The close box is the Close button: the window stays loaded with its ticks.
    e->ignore();
    // Ignoring the event keeps the window from closing; close_Click then hides it, so it stays
    // loaded with its ticks.
    close_Click();
}
