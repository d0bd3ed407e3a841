/*
 * A tab widget for one admission's home care plan, whose header boxes are filled from outside.
 * setAdmission decides whether the two save buttons are enabled and keeps the admission it read
 * for the saves. The plan boxes are filled from the stored plan (LoadHomeCarePlan, which keeps
 * what it read in m_shown), from a template chosen in frmSearchHCP (setHomeCarePlan), or by the
 * nurse. SaveHomeCarePlan validates the user and builds a HomeCarePlanSave from the boxes,
 * m_admission and m_shown. After a success or a refusal it rereads m_shown, so the next save is
 * compared with what is stored.
 */
#include "records/HomeCarePlanTab.h"
#include "components/KeyPress.h"
#include "foundation/ErrorNotice.h"
#include "foundation/Globals.h"
#include "foundation/exams/DoctorLookUp.h"
#include "foundation/search/frmSearchHCP.h"
#include "foundation/state/answers/SignInAnswers.h"
#include "foundation/users/frmTransaction_UserValidation.h"
#include "platform/db/DbError.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Widgets.h"
#include "records/DischargeSheetData.h"
#include "records/SheetLayout.h"
#include "records/ShownAgain.h"
#include "records/SheetReports.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

// Every box is made first and then laid out: the patient header, the search line over two tab
// pages of memos and follow-up fields, then the button row. txtDescID is made but hidden and only
// carries a template's code.
HomeCarePlanTab::HomeCarePlanTab(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("HomeCarePlanTab"));
    txtName = ui::readOnlyBox(this, "txtName", 260);
    txtPhysician = ui::readOnlyBox(this, "txtPhysician", 200);
    txtAge2 = ui::readOnlyBox(this, "txtAge2", 60);
    txtAdmNum = ui::readOnlyBox(this, "txtAdmNum", 90);
    dtpOrder = ui::datePicker(this, "dtpOrder");
    txtSearch = ui::textBox(this, "txtSearch", kAnyLength);
    txtDescID = ui::readOnlyBox(this, "txtDescID");
    txtDescID->hide();
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    txtActivityLevel = ui::memo(this, "txtActivityLevel");
    txtDietInstructions = ui::memo(this, "txtDietInstructions");
    txtTreatments = ui::memo(this, "txtTreatments");
    txtObserve = ui::memo(this, "txtObserve");
    txtConsideration = ui::memo(this, "txtConsideration");
    txtDoc = ui::textBox(this, "txtDoc", kAnyLength);
    cmdShowdoctor = ui::button(this, "cmdShowdoctor", QStringLiteral("Show All Doctors"));
    dtDocDate = ui::datePicker(this, "dtDocDate");
    txtReceivedBy = ui::textBox(this, "txtReceivedBy", kAnyLength);
    dtReceivedDate = ui::datePicker(this, "dtReceivedDate");
    txtGuardian = ui::textBox(this, "txtGuardian", kAnyLength);
    txtDiscNurse = ui::textBox(this, "txtDiscNurse", kAnyLength);
    cmdSave = ui::button(this, "cmdSave", QStringLiteral("&Save"));
    cmdSavePrint = ui::button(this, "cmdSavePrint", QStringLiteral("Save/&Print"));
    cmdClose = ui::button(this, "cmdClose", QStringLiteral("&Close"));

    auto *header = new QGroupBox(QStringLiteral("Patient Information"), this);
    auto *h = new QGridLayout(header);
    putLabelled(h, QStringLiteral("Patient Name"), txtName, 0, 0);
    putLabelled(h, QStringLiteral("Admission No."), txtAdmNum, 0, 2);
    putLabelled(h, QStringLiteral("Attending Physician(s)"), txtPhysician, 1, 0);
    putLabelled(h, QStringLiteral("Age"), txtAge2, 1, 2);
    putLabelled(h, QStringLiteral("Date"), dtpOrder, 2, 2);

    auto *instructions = new QWidget(SSTab1);
    auto *ig = new QGridLayout(instructions);
    ig->addWidget(framed(QStringLiteral("What To Observe"), txtObserve, instructions), 0, 0);
    ig->addWidget(framed(QStringLiteral("Other Considerations"), txtConsideration, instructions), 0, 1);
    ig->addWidget(framed(QStringLiteral("Activity Level"), txtActivityLevel, instructions), 1, 0);
    ig->addWidget(framed(QStringLiteral("Diet Instructions"), txtDietInstructions, instructions), 1, 1);
    auto *others = new QWidget(SSTab1);
    auto *og = new QGridLayout(others);
    og->addWidget(framed(QStringLiteral("Treatments"), txtTreatments, others), 0, 0, 1, 2);
    auto *followUp = new QGroupBox(QStringLiteral("Follow-Up Information"), others);
    auto *fg = new QGridLayout(followUp);
    putLabelled(fg, QStringLiteral("Follow-up/Check-up With"), txtDoc, 0, 0);
    fg->addWidget(cmdShowdoctor, 0, 2);
    putLabelled(fg, QStringLiteral("On/In"), dtDocDate, 0, 3);
    putLabelled(fg, QStringLiteral("Received By:"), txtReceivedBy, 1, 0);
    putLabelled(fg, QStringLiteral("Date"), dtReceivedDate, 1, 3);
    putLabelled(fg, QStringLiteral("Parent/Guardian:"), txtGuardian, 2, 0);
    putLabelled(fg, QStringLiteral("Discharge Nurse"), txtDiscNurse, 3, 0);
    og->addWidget(followUp, 1, 0, 1, 2);
    SSTab1->addTab(instructions, QStringLiteral("Instructions"));
    SSTab1->addTab(others, QStringLiteral("Others"));

    auto *plan = new QGroupBox(QStringLiteral("Home Care Plan"), this);
    auto *pl = new QVBoxLayout(plan);
    auto *search = new QHBoxLayout;
    search->addWidget(ui::label(QStringLiteral("Search Home Care Plan"), txtSearch));
    search->addWidget(txtSearch, 1);
    search->addWidget(txtDescID);
    pl->addLayout(search);
    pl->addWidget(SSTab1, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdSavePrint);
    buttons->addWidget(cmdClose);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(header);
    outer->addWidget(plan, 1);
    outer->addLayout(buttons);

    // Each key typed in the search box is upper-cased by AllUppers; Enter (13) is set to 0 and
    // opens the template picker.
    ui::Keys::of(txtSearch).onKeyPress([this](int &ascii) {
        ascii = components::clsKeyPress::AllUppers(ascii);
        if (ascii == 13) {
            ascii = 0;
            searchTemplate();
        }
    });
    connect(cmdShowdoctor, &QPushButton::clicked, this, &HomeCarePlanTab::showAllDoctors);
    connect(cmdSave, &QPushButton::clicked, this, [this] { SaveAndTell(false); });
    connect(cmdSavePrint, &QPushButton::clicked, this, [this] { SaveAndTell(true); });
    connect(cmdClose, &QPushButton::clicked, this, &HomeCarePlanTab::closeRequested);
    // The tab starts with no admission, so both save buttons stay disabled until setAdmission gets
    // a valid one.
    setAdmission(QString(), false);
}

void HomeCarePlanTab::setAdmission(const QString &idNum, bool valid)
{
    txtAdmNum->setText(idNum);
    // A blank ID number is never valid, whatever `valid` says. m_admission and m_shown are cleared
    // before any read, so nothing from a previous admission survives a failed or unknown one.
    m_valid = valid && !idNum.trimmed().isEmpty();
    m_admission = {};
    m_shown.reset();
    if (m_valid) {
        try {
            const std::optional<Admission> read = ReadAdmission(idNum.trimmed());
            // An admission ReadAdmission does not find leaves m_valid false, as does a read that
            // throws; in both cases the buttons follow m_valid.
            m_valid = read.has_value();
            if (read)
                m_admission = *read;
        } catch (const std::exception &e) {
            m_valid = false;
            ShowErrorNotice(e);
        }
    }
    cmdSave->setEnabled(m_valid);
    cmdSavePrint->setEnabled(m_valid);
}

void HomeCarePlanTab::clear()
{
    // txtAdmNum is not in this list because setAdmission with an empty number empties it, drops
    // m_admission and m_shown, and disables the saves.
    for (QLineEdit *box : {txtName, txtPhysician, txtAge2, txtSearch, txtDescID, txtDoc, txtReceivedBy, txtGuardian, txtDiscNurse})
        box->clear();
    for (QTextEdit *box : {txtActivityLevel, txtDietInstructions, txtTreatments, txtObserve, txtConsideration})
        box->clear();
    setAdmission(QString(), false);
    showToday();
}

void HomeCarePlanTab::showToday()
{
    // The plan date is the server's date at midnight, while the two follow-up dates take
    // gServerDate with its time.
    dtpOrder->setDateTime(QDateTime(gServerDate.date(), QTime(0, 0)));
    dtDocDate->setDateTime(gServerDate);
    dtReceivedDate->setDateTime(gServerDate);
}

void HomeCarePlanTab::LoadHomeCarePlan(bool withDoctor)
{
    // m_shown takes the read even when it is empty, so a later save tells the procedure that no
    // plan was stored.
    const std::optional<HomeCarePlanRecord> p = ReadHomeCarePlan(txtAdmNum->text());
    m_shown = p;
    if (!p)
        return;
    txtActivityLevel->setPlainText(p->activityLevel);
    txtDietInstructions->setPlainText(p->dietInstruction);
    txtTreatments->setPlainText(p->treatment);
    txtObserve->setPlainText(p->whatToObserve);
    txtConsideration->setPlainText(p->consideration);
    txtDescID->setText(p->descriptionId);
    // The stored description goes into the search box and its code into hidden txtDescID, the same
    // boxes setHomeCarePlan fills from a template.
    txtSearch->setText(p->description);
    if (withDoctor)
        txtDoc->setText(p->doctor);
    txtReceivedBy->setText(p->receivedBy);
    txtGuardian->setText(p->guardian);
    txtDiscNurse->setText(p->dischargeNurse);
    // a date stored Null shows the server's
    dtDocDate->setDateTime(QDateTime(p->doctorDate.isValid() ? p->doctorDate.date() : gServerDate.date(), QTime(0, 0)));
    dtReceivedDate->setDateTime(QDateTime(p->receivedDate.isValid() ? p->receivedDate.date() : gServerDate.date(), QTime(0, 0)));
}

// Replaces the five plan memos, the description and its code. The header, doctor, names and dates
// stay as they are, and so does m_shown, so a save is still compared with the stored plan.
void HomeCarePlanTab::setHomeCarePlan(const HomeCarePlan &plan)
{
    txtDescID->setText(plan.code);
    txtSearch->setText(plan.description);
    txtActivityLevel->setPlainText(plan.activityLevel);
    txtDietInstructions->setPlainText(plan.dietInstruction);
    txtTreatments->setPlainText(plan.treatment);
    txtObserve->setPlainText(plan.whatToObserve);
    txtConsideration->setPlainText(plan.consideration);
}

void HomeCarePlanTab::searchTemplate()
{
    // The picker is given the tab as its target and starts with the search box's text; exec runs
    // it modally.
    frmSearchHCP picker(*this, window());
    picker.txtSearchStr->setText(txtSearch->text());
    picker.exec();
}

void HomeCarePlanTab::showAllDoctors()
{
    try {
        // An empty name asks FindDoctor for every doctor. A pick fills txtDoc and moves the focus
        // past the button; no pick changes nothing.
        if (const std::optional<FoundDoctor> doctor = FindDoctor(QString())) {
            txtDoc->setText(doctor->name);
            ui::focusNext(cmdShowdoctor);
        }
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
}

bool HomeCarePlanTab::SaveHomeCarePlan()
{
    if (!m_valid)
        return false;
    // ValidateUser is asked again each time the nurse answers Yes, and any other answer ends the
    // save unstored. The loop ends only when ValidateUser returns true.
    while (!ValidateUser())
        if (ui::MsgBox(QStringLiteral("Selected transaction(s) will not be saved! \r\nAre you sure you want to save Home Care Plan record?"),
                       ui::Buttons::YesNo, ui::Icon::Information, QStringLiteral("Confirmation"))
            != ui::Answer::Yes)
            return false;
    HomeCarePlanSave s;
    s.admission = m_admission;
    s.patientName = txtName->text();
    s.age = txtAge2->text();
    s.orderDate = dtpOrder->dateTime();
    // The values follow HomeCarePlanRecord's member order. The description is left empty because
    // the save does not send it, and the pickers' full date-times go as they are.
    s.plan = {txtActivityLevel->toPlainText(), txtDietInstructions->toPlainText(), txtTreatments->toPlainText(),
              txtObserve->toPlainText(),       txtConsideration->toPlainText(),    txtDescID->text(),
              QString(),                       txtDoc->text(),                     txtReceivedBy->text(),
              txtGuardian->text(),             txtDiscNurse->text(),               dtDocDate->dateTime(),
              dtReceivedDate->dateTime()};
    s.userId = gValidatedUserId;
    s.shown = m_shown;
    try {
        ::SaveHomeCarePlan(s);
    } catch (const std::exception &e) {
        // Unless setFailureBox was called, the box has no icon and an empty title.
        ui::MsgBox(ErrorDescription(e), ui::Buttons::OK, m_failureIcon, m_failureTitle);
        // told what the plan holds now, her entries stay; her next save is weighed against it
        const auto *refusal = dynamic_cast<const db::DbError *>(&e);
        if (refusal && refusal->number() == db::DbError::Refused)
            readShown();
        return false;
    }
    // After a success m_shown is reread, so the next save is weighed against the plan this one
    // stored.
    readShown(); // her own save is what the tab shows now
    return true;
}

void HomeCarePlanTab::readShown()
{
    readShownAgain([this] { m_shown = ReadHomeCarePlan(txtAdmNum->text()); });
}

void HomeCarePlanTab::setFailureBox(ui::Icon icon, const QString &title)
{
    m_failureIcon = icon;
    m_failureTitle = title;
}

bool HomeCarePlanTab::SaveAndTell(bool print)
{
    // The success message comes before the report. A report failure is shown but still returns
    // true, because the plan was already stored.
    if (!SaveHomeCarePlan())
        return false;
    ui::MsgBox(QStringLiteral("Home care plan successfully saved."), ui::Buttons::OK, ui::Icon::Information,
               QStringLiteral("Notification"));
    if (!print)
        return true;
    try {
        // The report takes the trimmed company name, the trimmed first address line and the
        // admission number.
        PreviewSheetReport(QStringLiteral("NurseHomeCarePlan.RPT"), {gCompany.trimmed(), gAddress1.trimmed(), txtAdmNum->text()},
                           QStringLiteral("Home Care Plan"));
    } catch (const std::exception &e) {
        ui::MsgBox(ErrorDescription(e));
    }
    return true;
}
