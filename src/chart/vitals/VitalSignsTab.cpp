/*
 * Runs the chart's vital-signs page: an entry panel of six number boxes, a date and time taken and
 * a monitoring protocol, beside a grid of the admission's stored records. A box is checked when
 * Enter is pressed, and every filled box is checked again at save by the same enterCheck, with
 * confirm remembering the answers the nurse already gave. Edit copies a grid row into the panel
 * and sets EditTransNum, and Save then sends a change instead of a new record. A refused change or
 * delete reloads the grid but keeps the panel as it is. Get_VitalSigns resets the panel and
 * rereads the list.
 */
#include "chart/vitals/VitalSignsTab.h"
#include "chart/vitals/VitalSignsData.h"
#include "components/search/PatientSearch.h"
#include "foundation/ErrorNotice.h"
#include "foundation/Globals.h"
#include "foundation/ServerClock.h"
#include "foundation/settings/Parameters.h"
#include "foundation/state/chart/CurrentChart.h"
#include "foundation/users/frmTransaction_UserValidation.h"
#include "platform/db/DbError.h"
#include "platform/db/values/Numeric.h"
#include "platform/rules/MeasureRanges.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/NumberBoxes.h"
#include "platform/ui/Units.h"
#include "platform/ui/Widgets.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

using ui::kNotification;
const QString kConfirmation = QStringLiteral("Confirmation");
// Column keys: ListColumns, shownAt and the delete question all find cells by these names, so a
// key must be spelled the same in each.
const char *kDate = "Date / Time";
const char *kBloodPressure = "BLOOD PRESSURE";
const char *kTemperature = "Temperature";
const char *kRespiratoryRate = "RESPIRATORY RATE";
const char *kPulseRate = "Pulse RATE";
const char *kO2Sat = "Oxygen Saturation";
const char *kEncoder = "Encoder";
const char *kProtocolCode = "ItemID";
const char *kProtocol = "Protocol";
const char *kVitalTransNum = "TransNum";

// Only a visible widget takes focus, so the checks can run while the page is hidden (as through
// saveUnsavedEntry) without pulling focus onto it.
void focus(QWidget *w)
{
    if (w->isVisible())
        w->setFocus();
}

} // namespace

// Position sets the stored protocol code: code n is entry n - 1, so "Every Hour" is code 2.
// Reordering or inserting names would change what codes already in the database mean. New names
// belong at the end.
const QStringList &VitalSignsTab::MonitoringProtocol()
{
    static const QStringList names = {QStringLiteral("Once Every Shift"), QStringLiteral("Every Hour"),
                                      QStringLiteral("Every 2 hours"),    QStringLiteral("Every 4 hours"),
                                      QStringLiteral("Every 15 minutes"), QStringLiteral("Every 30 minutes"),
                                      QStringLiteral("Every 5 minutes"),  QStringLiteral("Every 10 minutes")};
    return names;
}

// The grid's columns by key. cmdEditVitalSigns_Click, cmdDeleteVitalSign_Click and
// showStoredAfterRefusal read the protocol code, protocol and transaction number from the
// zero-width columns, so those columns must stay in the table.
const ui::ColumnTable &VitalSignsTab::ListColumns()
{
    static const ui::ColumnTable table{
        {"", QStringLiteral("  "), 1, Qt::AlignLeft},
        // Room for the time's seconds, which an edit keeps.
        {kDate, QStringLiteral("Date / Time         "), 2500, Qt::AlignLeft},
        {kBloodPressure, QStringLiteral("BP      "), 800, Qt::AlignLeft},
        {kTemperature, QStringLiteral("Temp. "), 600, Qt::AlignLeft},
        {kRespiratoryRate, QStringLiteral("R.R "), 525, Qt::AlignLeft},
        {kPulseRate, QStringLiteral("P.R  "), 450, Qt::AlignLeft},
        {kO2Sat, QStringLiteral("O.S. "), 450, Qt::AlignLeft},
        {kEncoder, QStringLiteral("Encoder "), 1700, Qt::AlignLeft},
        {kProtocolCode, QStringLiteral(" "), 0, Qt::AlignLeft},
        {kProtocol, QStringLiteral(" "), 0, Qt::AlignLeft},
        {"Remarks", QStringLiteral(" "), 0, Qt::AlignLeft},
        {"Remarks2", QStringLiteral(" "), 0, Qt::AlignLeft},
        {"ScheduleTime", QStringLiteral("ScheduleTime"), 2200, Qt::AlignLeft},
        {kVitalTransNum, QStringLiteral("Transaction Number"), 0, Qt::AlignLeft},
    };
    return table;
}

VitalSignsTab::VitalSignsTab(QLineEdit *txtId, QWidget *parent) : QWidget(parent), m_txtId(txtId)
{
    setObjectName(QStringLiteral("VitalSignsTab"));
    auto *entry = new QGroupBox(QStringLiteral("Vital Signs Data Entry:"), this);
    entry->setObjectName(QStringLiteral("fraVitalSigns"));
    auto *form = new QGridLayout(entry);
    // no length that cuts what is typed: a figure no baby could have is refused in words at Enter
    txtBloodPressure[0] = ui::textBox(entry, "txtBloodPressure_0", 0);
    txtBloodPressure[1] = ui::textBox(entry, "txtBloodPressure_1", 0);
    txtTemperature = ui::textBox(entry, "txtTemperature", 0);
    txtRespiratoryrate = ui::textBox(entry, "txtRespiratoryrate", 0);
    txtPulserate = ui::textBox(entry, "txtPulserate", 0);
    txtO2Sat = ui::textBox(entry, "txtO2Sat", 0);
    // Wide enough for five digits plus 16 pixels of frame, the same for every box.
    const int boxWidth = fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16;
    for (int b = 0; b < BoxCount; ++b) {
        QLineEdit *e = box(Box(b));
        e->setFixedWidth(boxWidth);
        // Enter is swallowed (ascii set to 0) and triggers the box's check. Focus moves on only
        // when the value may stand; a refused or unconfirmed value keeps the focus where
        // enterCheck or confirm put it.
        ui::Keys::of(e).onKeyPress([this, b](int &ascii) {
            if (ascii == 13) {
                ascii = 0;
                if (enterCheck(Box(b), false))
                    ui::focusNext(box(Box(b)));
                return;
            }
        });
    }
    const std::pair<QLineEdit *, QString> numbers[] = {
        {txtBloodPressure[0], QStringLiteral("Please enter blood pressure: the systolic in mmHg.")},
        {txtBloodPressure[1], QStringLiteral("Please enter blood pressure: the diastolic in mmHg.")},
        {txtTemperature, QStringLiteral("Please enter body temperature in \u00B0C.")},
        {txtRespiratoryrate, QStringLiteral("Please enter respiratory rate.")},
        {txtPulserate, QStringLiteral("Please enter pulse rate.")},
        {txtO2Sat, QStringLiteral("Please Enter Valid Oxygen Saturation Value Range 0 - 100")},
    };
    for (const auto &[b, refusal] : numbers)
        ui::setNumberBox(b, ui::NumberKind::Signed, refusal); // a value below zero meets its own question
    dtpVitalSigns_0 = ui::datePicker(entry, "dtpVitalSigns_0");
    dtpVitalSigns_1 = new QTimeEdit(entry);
    dtpVitalSigns_1->setObjectName(QStringLiteral("dtpVitalSigns_1"));
    dtpVitalSigns_1->setDisplayFormat(QStringLiteral("hh:mm:ss AP"));

    // Puts widgets left to right in one borderless row and pushes them to the left with a trailing
    // stretch.
    auto row = [entry](std::initializer_list<QWidget *> widgets) {
        auto *w = new QWidget(entry);
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        for (QWidget *x : widgets)
            h->addWidget(x);
        h->addStretch();
        return w;
    };
    auto text = [entry](const char *t) { return new QLabel(QLatin1String(t), entry); };
    int r = 0;
    form->addWidget(text("Blood Pressure"), r, 0);
    form->addWidget(row({txtBloodPressure[0], text("/"), txtBloodPressure[1]}), r++, 1);
    form->addWidget(text("Temperature"), r, 0);
    form->addWidget(row({txtTemperature, new QLabel(QString::fromUtf8("\u00B0C"), entry)}), r++, 1);
    form->addWidget(text("Respiratory Rate"), r, 0);
    form->addWidget(row({txtRespiratoryrate, text("/ min.")}), r++, 1);
    form->addWidget(text("Pulse Rate"), r, 0);
    form->addWidget(row({txtPulserate, text("/ min.")}), r++, 1);
    form->addWidget(text("Oxygen Saturation"), r, 0);
    form->addWidget(row({txtO2Sat}), r++, 1);
    form->addWidget(text("Date and Time Taken"), r, 0);
    form->addWidget(row({dtpVitalSigns_0, dtpVitalSigns_1}), r++, 1);
    form->setRowStretch(r, 1);

    auto *profile = new QGroupBox(QStringLiteral("Change Monitoring Profile"), this);
    profile->setObjectName(QStringLiteral("fraProfile"));
    auto *profileRow = new QHBoxLayout(profile);
    cmbProfile = new QComboBox(profile);
    cmbProfile->setObjectName(QStringLiteral("cmbProfile"));
    cmbProfile->addItems(MonitoringProtocol());
    // No protocol is chosen at first, so saveChecks makes the nurse pick one on purpose.
    cmbProfile->setCurrentIndex(-1);
    profileRow->addWidget(new QLabel(QStringLiteral("Monitoring Profile"), profile));
    profileRow->addWidget(cmbProfile, 1);

    cmdSaveVitalSign = ui::button(this, "cmdSaveVitalSign", QStringLiteral("&Save"));
    cmdEditVitalSigns = ui::button(this, "cmdEditVitalSigns", QStringLiteral("Edit"));
    cmdDeleteVitalSign = ui::button(this, "cmdDeleteVitalSign", QStringLiteral("Delete"));
    cmdCancelEditVitalSigns = ui::button(this, "cmdCancelEditVitalSigns", QStringLiteral("Cancel"));
    cmdPrintVitalSigns = ui::button(this, "cmdPrintVitalSigns", QStringLiteral("Print"));
    cmdVitalExit_1 = ui::button(this, "cmdVitalExit_1", QStringLiteral("&Refresh"));
    cmdPrintVitalSigns->setEnabled(false);
    for (QPushButton *b : {cmdEditVitalSigns, cmdDeleteVitalSign, cmdCancelEditVitalSigns})
        b->setVisible(false); // until the page first loads
    auto *buttons = new QGridLayout;
    buttons->addWidget(cmdSaveVitalSign, 0, 0);
    buttons->addWidget(cmdEditVitalSigns, 0, 1);
    buttons->addWidget(cmdDeleteVitalSign, 0, 2);
    buttons->addWidget(cmdCancelEditVitalSigns, 1, 0);
    buttons->addWidget(cmdPrintVitalSigns, 1, 1);
    buttons->addWidget(cmdVitalExit_1, 1, 2);

    auto *left = new QVBoxLayout;
    left->addWidget(entry);
    left->addWidget(profile);
    left->addLayout(buttons);
    left->addStretch();

    mshflexProcessed_3 = new ui::FlexGrid(this);
    mshflexProcessed_3->setObjectName(QStringLiteral("mshflexProcessed_3"));
    mshflexProcessed_3->setSelectionMode(ui::FlexGrid::Selection::ByRow);
    ListColumns().apply(*mshflexProcessed_3);

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(mshflexProcessed_3, 1);

    // Tab order runs through the boxes in the same order as the Box enum and then to the date.
    QWidget::setTabOrder(txtBloodPressure[0], txtBloodPressure[1]);
    QWidget::setTabOrder(txtBloodPressure[1], txtTemperature);
    QWidget::setTabOrder(txtTemperature, txtRespiratoryrate);
    QWidget::setTabOrder(txtRespiratoryrate, txtPulserate);
    QWidget::setTabOrder(txtPulserate, txtO2Sat);
    QWidget::setTabOrder(txtO2Sat, dtpVitalSigns_0);

    // Wraps a member call so that an exception becomes an error notice and does not escape the
    // click handler. Cancel and Refresh use it. Save and Delete are connected directly and catch
    // errors inside themselves.
    auto guarded = [this](void (VitalSignsTab::*f)()) {
        return [this, f] {
            try {
                (this->*f)();
            } catch (const std::exception &e) {
                ShowErrorNotice(e);
            }
        };
    };
    connect(cmdSaveVitalSign, &QPushButton::clicked, this, [this] { cmdSaveVitalSign_Click(); });
    connect(cmdEditVitalSigns, &QPushButton::clicked, this, [this] { cmdEditVitalSigns_Click(); });
    connect(cmdDeleteVitalSign, &QPushButton::clicked, this, [this] { cmdDeleteVitalSign_Click(); });
    connect(cmdCancelEditVitalSigns, &QPushButton::clicked, this, guarded(&VitalSignsTab::cmdCancelEditVitalSigns_Click));
    connect(cmdVitalExit_1, &QPushButton::clicked, this, guarded(&VitalSignsTab::Get_VitalSigns));
}

// The array order must match the Box enum: box(Temperature) is txtTemperature only because both
// lists have it third.
QLineEdit *VitalSignsTab::box(Box b) const
{
    QLineEdit *const boxes[] = {txtBloodPressure[0], txtBloodPressure[1], txtTemperature, txtRespiratoryrate, txtPulserate, txtO2Sat};
    return boxes[b];
}

// Asks a Yes/No question about the box's current text. At save, a text already confirmed unchanged
// is let through without asking. For example, 190 confirmed on Enter passes at save, but 195 is
// asked about again. Yes records the text. No moves focus to focusOnNo and refuses.
bool VitalSignsTab::confirm(Box b, const QString &question, bool atSave, Box focusOnNo)
{
    const QString typed = box(b)->text();
    if (atSave && m_confirmed.contains(b) && m_confirmed.value(b) == typed)
        return true;
    if (ui::MsgBox(question, ui::Buttons::YesNo, ui::Icon::Question, kConfirmation) == ui::Answer::Yes) {
        m_confirmed.insert(b, typed);
        return true;
    }
    focus(box(focusOnNo));
    return false;
}

bool VitalSignsTab::enterCheck(Box b, bool atSave)
{
    // A text that is not a number stops the check here, before any range question.
    if (!ui::numberTyped(box(b)))
        return false;
    const double v = db::val(box(b)->text());
    const auto m = rules::Measure(b);
    const rules::MeasureRange &range = rules::rangeOf(m);
    // what no baby could be is refused outright, her text kept to be corrected; so is a text
    // longer than the record keeps (VARCHAR(10); the pressure's halves share one with a slash)
    const int kept = b == Systolic || b == Diastolic ? 4 : 10;
    const QString typed = box(b)->text().trimmed();
    // O2Sat is left to its own case below, which clears the box instead of keeping the text.
    const bool impossible = b != O2Sat && !rules::plausible(m, v);
    if (impossible || typed.size() > kept) {
        ui::Notify(impossible ? rules::rangeRefusal(m)
                              : QStringLiteral("%1 \"%2\" is longer than the record keeps (%3 characters).")
                                    .arg(QString::fromUtf8(range.name), typed)
                                    .arg(kept),
                   ui::Icon::Critical);
        box(b)->selectAll();
        focus(box(b));
        return false;
    }
    // For example, if the temperature's usual range were 36 to 37.5, then 38 is not usual and must
    // be confirmed, while an impossible value was already refused above.
    const bool usual = v >= range.usualLow && v <= range.usualHigh;
    const QString isCorrect = QStringLiteral("Is this Entry Correct?");
    switch (b) {
    case Systolic:
        if (v > range.usualHigh)
            return confirm(b, QStringLiteral("Systolic is too high. Is this entry correct?"), atSave, Systolic);
        if (v < range.usualLow)
            return confirm(b, QStringLiteral("Systolic is too low. Is this entry correct?"), atSave, Systolic);
        return true;
    case Diastolic:
        // A No to either diastolic question sends focus to the systolic box, not the diastolic
        // one.
        if (v > range.usualHigh && !confirm(b, QStringLiteral("Diastolic is too high. Is this entry correct?"), atSave, Systolic))
            return false;
        if (v < range.usualLow && !confirm(b, QStringLiteral("Diastolic is too low. Is this entry correct?"), atSave, Systolic))
            return false;
        // Systolic 120 with diastolic 80 passes. Systolic 80 with diastolic 90 is refused, and
        // focus goes to the systolic box.
        if (db::val(txtBloodPressure[0]->text()) >= v)
            return true;
        ui::Notify(QStringLiteral("Invalid entry. Diastolic should not be higher than systolic."), ui::Icon::Information);
        focus(txtBloodPressure[0]);
        return false;
    case Temperature:
    case PulseRate:
        return usual || confirm(b, isCorrect, atSave, b);
    case RespiratoryRate: {
        // Only an upper limit from the parameters is checked here. Going over it empties the box
        // through the break below.
        const int max = gParameters().MaxRespiratoryRate();
        if (v <= max)
            return true;
        ui::Notify(QStringLiteral("Please enter valid Respiratory Rate Range 0 - %1.").arg(max), ui::Icon::Critical);
        break;
    }
    case O2Sat:
        if (rules::plausible(m, v))
            return true;
        ui::Notify(QStringLiteral("Please Enter Valid Oxygen Saturation Value Range 0 - 100"), ui::Icon::Critical, QString());
        break;
    default:
        return true;
    }
    // Reached only through a break (respiratory rate over the limit or oxygen saturation out of
    // range): unlike an impossible value, the text is removed.
    box(b)->clear();
    focus(box(b));
    return false;
}

// Checks in a fixed order and stops at the first refusal: valid admission, a chosen protocol,
// numeric texts, required boxes, the systolic maximum and diastolic minimum from the parameters,
// then each filled box through enterCheck at save.
bool VitalSignsTab::saveChecks()
{
    const auto refuse = [](const QString &text, QWidget *focusTo, ui::Icon icon = ui::Icon::Critical) {
        ui::Notify(text, icon);
        if (focusTo)
            focus(focusTo);
        return false;
    };
    if (!gPatientSearch || !gPatientSearch->ValidateAdmission(m_txtId->text()))
        return refuse(QStringLiteral("Invalid patient information. Please notify your IT department."), nullptr);
    if (cmbProfile->currentIndex() < 0 || cmbProfile->currentText().isEmpty())
        return refuse(QStringLiteral("Please select Monitoring Protocol"), cmbProfile, ui::Icon::Information);
    if (!ui::numbersTyped(this))
        return false;
    const QString systolic = txtBloodPressure[0]->text().trimmed();
    const QString diastolic = txtBloodPressure[1]->text().trimmed();
    // When incomplete entries are allowed, empty boxes pass, and the limits below apply only to a
    // half that was typed. Pulse rate and oxygen saturation are never required.
    const bool allowIncomplete = gVSAllowINC;
    if ((txtBloodPressure[0]->text().isEmpty() || txtBloodPressure[1]->text().isEmpty()) && !allowIncomplete)
        return refuse(QStringLiteral("Please enter blood pressure."), nullptr);
    if (txtTemperature->text().isEmpty() && !allowIncomplete)
        return refuse(QStringLiteral("Please enter body temperature."), txtTemperature);
    if (txtRespiratoryrate->text().isEmpty() && !allowIncomplete)
        return refuse(QStringLiteral("Please enter respiratory rate."), txtRespiratoryrate);
    const int systolicMax = gParameters().SystolicMax();
    if ((!systolic.isEmpty() || !allowIncomplete) && db::val(txtBloodPressure[0]->text()) > systolicMax)
        return refuse(QStringLiteral("Please verify the Systolic. It must be equal or lesser than %1.").arg(systolicMax),
                      txtBloodPressure[0]);
    const int diastolicMin = gParameters().DiastolicMin();
    if ((!diastolic.isEmpty() || !allowIncomplete) && db::val(txtBloodPressure[1]->text()) < diastolicMin)
        return refuse(QStringLiteral("Please verify the Diastolic. It must be equal or greater than %1.").arg(diastolicMin),
                      txtBloodPressure[1]);
    // A value typed without Enter meets the same questions it would have met on Enter.
    for (int b = 0; b < BoxCount; ++b)
        if (!box(Box(b))->text().trimmed().isEmpty() && !enterCheck(Box(b), true))
            return false;
    return true;
}

// Runs saveChecks, builds the record from the panel, asks for user validation, then either changes
// the record being edited or adds a new one. On success the panel is emptied and the list
// reloaded. On any refusal the nurse's values stay in the panel, which saveUnsavedEntry relies on.
void VitalSignsTab::cmdSaveVitalSign_Click()
{
    try {
        if (!saveChecks())
            return;
        GetServerDate();
        VitalSignsEntry e;
        e.admission = gCurrentChart.admission;
        e.taken = QDateTime(dtpVitalSigns_0->date(), dtpVitalSigns_1->time());
        // The halves are joined with a slash: "120" and "80" become "120/80".
        e.bloodPressure = txtBloodPressure[0]->text().trimmed() + u'/' + txtBloodPressure[1]->text().trimmed();
        e.temperature = txtTemperature->text();
        e.pulseRate = txtPulserate->text();
        e.respiratoryRate = txtRespiratoryrate->text();
        e.o2Sat = txtO2Sat->text();
        e.protocolName = cmbProfile->currentText();
        // Index plus one: "Every 2 hours" is at index 2, so its code is "3".
        e.protocolCode = QString::number(MonitoringProtocol().indexOf(e.protocolName) + 1);
        // Validation is asked again until it succeeds. Answering anything but Yes to the follow-up
        // question abandons the save and keeps the values.
        for (;;) {
            if (ValidateUser(0))
                break;
            if (ui::MsgBox(QStringLiteral("Unable to continue this transaction. \nAre you sure you want to SAVE VITAL SIGNS?"),
                           ui::Buttons::YesNo, ui::Icon::Question, kConfirmation) != ui::Answer::Yes)
                return;
        }
        const QString userId = gValidatedUserId;
        // The Cancel button is visible only while editing, so it marks edit mode. isVisibleTo also
        // works while the page itself is hidden.
        if (cmdCancelEditVitalSigns->isVisibleTo(this)) {
            try {
                // m_shown is the record as the list showed it when the edit began, or after the
                // last refusal. The change is sent along with it.
                if (SaveVitalSignsChange(EditTransNum, m_shown, e, userId, gStationCode, gEditVSByAuthor) == VitalSignsWrite::NotAuthor) {
                    ui::Notify(QStringLiteral("Sorry, only Mr./Ms. ") + m_editEncoder + QStringLiteral(" may edit this patient's vital signs."),
                               ui::Icon::Information);
                    return;
                }
            } catch (const db::DbError &refused) {
                // Only a refusal is handled here. Any other database error goes to the outer
                // catch, and the panel is left untouched.
                if (refused.number() != db::DbError::Refused)
                    throw;
                ShowErrorNotice(refused);
                showStoredAfterRefusal();
                return;
            }
        } else {
            SaveNewVitalSigns(e, userId);
        }
        // Emptying the boxes also clears the remembered confirmations, so the next entry is asked
        // afresh.
        clearBoxes();
        focus(txtBloodPressure[0]);
        Get_VitalSigns();
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
}

// Rebuilds a record from the text in a grid row. The admission comes from the current chart, not
// from the row.
VitalSignsEntry VitalSignsTab::shownAt(int row) const
{
    const ui::ColumnTable &t = ListColumns();
    const ui::FlexGrid &g = *mshflexProcessed_3;
    VitalSignsEntry shown;
    shown.admission = gCurrentChart.admission;
    shown.taken = ui::parseDate(t.text(g, row, kDate));
    shown.bloodPressure = t.text(g, row, kBloodPressure);
    shown.temperature = t.text(g, row, kTemperature);
    shown.respiratoryRate = t.text(g, row, kRespiratoryRate);
    shown.pulseRate = t.text(g, row, kPulseRate);
    shown.o2Sat = t.text(g, row, kO2Sat);
    shown.protocolName = t.text(g, row, kProtocol);
    return shown;
}

// Rereads the list, then looks for the edited record by its transaction number. If found, m_shown
// and the encoder are updated so the next save compares against what is stored now. If not found,
// the edit ends and the panel values can be saved as a new record.
void VitalSignsTab::showStoredAfterRefusal()
{
    // the list shows the record as it is now; her own values stay in the panel
    try {
        // If the reread itself fails, the edit state is left as it was and only the error is
        // shown.
        reloadList();
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        return;
    }
    // The search runs from the trailing empty row upward. With 3 records, rows 4 down to 1 are
    // tried. When not editing, row starts at 0 and counts as gone.
    int row = EditTransNum.isEmpty() ? 0 : mshflexProcessed_3->Rows() - 1;
    while (row > 0 && ListColumns().text(*mshflexProcessed_3, row, kVitalTransNum) != EditTransNum)
        --row;
    if (row < 1) {
        // gone: what she typed stays, to be saved as a new record or cleared
        EditTransNum.clear();
        m_editEncoder.clear();
        showEditButtons(false);
        return;
    }
    m_shown = shownAt(row); // what the list shows now, beside hers
    m_editEncoder = ListColumns().text(*mshflexProcessed_3, row, kEncoder);
}

// Row 0 is the header, and the trailing empty row has no transaction number, so either click is
// ignored.
void VitalSignsTab::cmdEditVitalSigns_Click()
{
    const ui::ColumnTable &t = ListColumns();
    const ui::FlexGrid &g = *mshflexProcessed_3;
    const int row = g.Row();
    if (row < 1 || t.text(g, row, kVitalTransNum).isEmpty())
        return;
    EditTransNum = t.text(g, row, kVitalTransNum);
    m_editEncoder = t.text(g, row, kEncoder);
    // Confirmations from an earlier entry are cleared, so the loaded values meet the questions
    // again at save.
    m_confirmed.clear();
    showEditButtons(true);
    const int code = t.text(g, row, kProtocolCode).trimmed().toInt();
    // Code "3" selects index 2. A code that is empty, zero or beyond the list leaves no protocol
    // chosen, so saveChecks will ask for one.
    cmbProfile->setCurrentIndex(code >= 1 && code <= MonitoringProtocol().size() ? code - 1 : -1);
    m_shown = shownAt(row);
    const QString &bp = m_shown.bloodPressure;
    // "120/80" fills 120 and 80. A text with no slash goes whole into the systolic box, and the
    // diastolic box is left empty.
    const qsizetype slash = bp.indexOf(u'/');
    txtBloodPressure[0]->setText(slash < 0 ? bp : bp.left(slash));
    txtBloodPressure[1]->setText(slash < 0 ? QString() : bp.mid(slash + 1));
    txtTemperature->setText(m_shown.temperature);
    txtRespiratoryrate->setText(m_shown.respiratoryRate);
    txtPulserate->setText(m_shown.pulseRate);
    txtO2Sat->setText(m_shown.o2Sat);
    // An unreadable date in the row leaves the pickers showing their previous values.
    if (m_shown.taken.isValid()) {
        dtpVitalSigns_0->setDate(m_shown.taken.date());
        dtpVitalSigns_1->setTime(m_shown.taken.time());
    }
}

// Deletes the selected row's record after showing its values and asking Yes/No, then asks for user
// validation. An empty validated user ends it silently. Success reloads the list and resets the
// panel, so any values typed there are dropped.
void VitalSignsTab::cmdDeleteVitalSign_Click()
{
    const ui::ColumnTable &t = ListColumns();
    const ui::FlexGrid &g = *mshflexProcessed_3;
    const int row = g.Row();
    if (row < 1 || t.text(g, row, kVitalTransNum).isEmpty())
        return;
    const QString transNum = t.text(g, row, kVitalTransNum);
    const QString encoder = t.text(g, row, kEncoder);
    const VitalSignsEntry shown = shownAt(row); // what the question shows is what is deleted
    QString question = QStringLiteral("Are you sure to delete this patient's vital signs? Click Yes to  permanently delete this "
                                      "record.\n\nDetails of the vital signs you are about to delete: \n\n");
    const std::pair<const char *, const char *> lines[] = {
        {"Date/Time Entered: ", kDate},          {"Blood Pressure: ", kBloodPressure}, {"Temperature: ", kTemperature},
        {"Respiratory Rate: ", kRespiratoryRate}, {"Pulse Rate: ", kPulseRate},         {"Oxygen Saturation: ", kO2Sat},
        {"Monitoring Protocol: ", kProtocol}};
    for (const auto &[caption, key] : lines)
        question += QLatin1String(caption) + t.text(g, row, key) + u'\n';
    if (ui::MsgBox(question, ui::Buttons::YesNo, ui::Icon::Question, kConfirmation) != ui::Answer::Yes)
        return;
    ValidateUser(0);
    const QString userId = gValidatedUserId.trimmed();
    if (userId.isEmpty())
        return;
    try {
        // The record as shown is sent with the delete, matching what the question displayed.
        if (DeleteVitalSigns(transNum, shown, gValidatedUserId, gStationCode, gEditVSByAuthor) == VitalSignsWrite::NotAuthor) {
            ui::Notify(QStringLiteral("Sorry, only Mr./Ms. ") + encoder + QStringLiteral(" may delete this patient's vital signs."),
                       ui::Icon::Information);
            return;
        }
        Get_VitalSigns();
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        // After a refusal, the list is reread so the nurse sees what is stored now. Other errors
        // only show the notice.
        const auto *refused = dynamic_cast<const db::DbError *>(&e);
        if (refused && refused->number() == db::DbError::Refused)
            showStoredAfterRefusal();
    }
}

// Only after Yes does it leave edit mode, clear the protocol and boxes and reset the date and time
// to the server clock.
void VitalSignsTab::cmdCancelEditVitalSigns_Click()
{
    if (ui::MsgBox(QStringLiteral("Are you sure you want to cancel editing this patient's vital signs?"), ui::Buttons::YesNo,
                   ui::Icon::Question, kConfirmation) != ui::Answer::Yes)
        return;
    EditTransNum.clear();
    showEditButtons(false);
    cmbProfile->setCurrentIndex(-1);
    clearBoxes();
    setServerTime();
}

// Only the six number boxes count. A chosen protocol or a changed date alone is not an unsaved
// entry.
bool VitalSignsTab::hasUnsavedEntry() const
{
    for (int b = 0; b < BoxCount; ++b)
        if (!box(Box(b))->text().trimmed().isEmpty())
            return true;
    return false;
}

// Success is judged by the boxes being empty afterwards, because only a completed save clears
// them. Any refusal, validation refusal or error leaves the text and returns false.
bool VitalSignsTab::saveUnsavedEntry()
{
    cmdSaveVitalSign_Click();
    return !hasUnsavedEntry();
}

void VitalSignsTab::dropUnsavedEntry()
{
    resetEntry();
}

// Edit and Delete appear only outside edit mode, and only when the global setting allows editing
// and deleting. Cancel appears only during editing.
void VitalSignsTab::showEditButtons(bool editing)
{
    cmdCancelEditVitalSigns->setVisible(editing);
    cmdEditVitalSigns->setVisible(!editing && gAllowEditDeleteVitalSigns);
    cmdDeleteVitalSign->setVisible(!editing && gAllowEditDeleteVitalSigns);
}

// Also forgets the confirmations, so a Yes given for one entry is never reused for the next.
void VitalSignsTab::clearBoxes()
{
    for (int b = 0; b < BoxCount; ++b)
        box(Box(b))->clear();
    m_confirmed.clear();
}

// Refreshes the server date first, then copies it into the pickers, so a new entry defaults to
// server time rather than the workstation clock.
void VitalSignsTab::setServerTime()
{
    GetServerDate();
    dtpVitalSigns_0->setDate(gServerDate.date());
    dtpVitalSigns_1->setTime(gServerDate.time());
}

// Returns the panel to new entry: no edit number or encoder, default buttons, no protocol, empty
// boxes and server time.
void VitalSignsTab::resetEntry()
{
    EditTransNum.clear();
    m_editEncoder.clear();
    showEditButtons(false);
    cmbProfile->setCurrentIndex(-1);
    clearBoxes();
    setServerTime();
}

// The panel is reset before the read, so if the read throws the panel is already empty.
void VitalSignsTab::Get_VitalSigns()
{
    resetEntry();
    reloadList();
}

// Clears and rebuilds the grid from the admission's records. A failed read throws before the new
// rows are set.
void VitalSignsTab::reloadList()
{
    ui::FlexGrid &g = *mshflexProcessed_3;
    g.Clear();
    g.setCols(13);
    g.setRows(2);
    ListColumns().apply(g);
    db::Recordset rs = ReadVitalSigns(m_txtId->text());
    // The last field of each row is blanked. Edit and Delete then find no transaction number and
    // do nothing, and showStoredAfterRefusal never finds a match.
    if (!gAllowEditDeleteVitalSigns) {
        // Without edit and delete the list carries no transaction numbers.
        std::vector<QVariantList> rows = rs.rows();
        const int last = rs.fieldCount() - 1;
        for (QVariantList &r : rows)
            r[last] = QString();
        rs = db::Recordset(rs.fieldNames(), std::move(rows));
    }
    g.setDataSource(rs, ui::FlexGrid::Headings::Keep);
    // Header, records, then one empty row: 3 records give 5 rows, with row 0 as the header, rows 1
    // to 3 as records and row 4 empty.
    g.setRows(int(rs.rows().size()) + 2); // one empty row always ends the list
    rs.Close();
}
