/*
 * Runs the main window's notice polls and its blinking toolbar buttons. Each check timer starts a
 * background read through run(), which allows one read per poll at a time and shows a database
 * failure once, until a read succeeds. The result shows or hides a toolbar button, switches its
 * blink timer through FrontTimers, and can make an agent character speak. Blink ticks step buttons
 * through 12-colour cycles and store each colour in a property so it can be read back. Click
 * handlers check rights, open the matching window, then refresh the current admission or poll
 * again.
 */
#include "shell/NoticePolls.h"
#include "components/search/PatientSearch.h"
#include "foundation/BackgroundWork.h"
#include "foundation/ErrorNotice.h"
#include "foundation/Globals.h"
#include "foundation/ServerClock.h"
#include "foundation/settings/Parameters.h"
#include "foundation/state/chart/CurrentChart.h"
#include "foundation/users/UserRights.h"
#include "platform/agent/Agent.h"
#include "platform/db/DbError.h"
#include "platform/ui/Units.h"
#include "platform/ui/MessageBox.h"
#include "shell/mdiOrMenu.h"
#include "shell/WindowOpeners.h"
#include "shell/polls/FrontTimers.h"
#include "shell/polls/PollData.h"
#include "foundation/users/RightCodes.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

// setBackColor writes both this property and the style sheet; BackColor reads only the property.
const char *kBackColor = "BackColor";

} // namespace

const std::array<QColor, 12> &NoticePolls::YellowSteps()
{
    // Built once, converting ui::kYellowBlink entries 0 through 11.
    static const std::array<QColor, 12> steps = [] {
        std::array<QColor, 12> s;
        for (size_t i = 0; i < s.size(); ++i)
            s[i] = ui::toQColor(ui::kYellowBlink[i]);
        return s;
    }();
    return steps;
}

const std::array<QColor, 12> &NoticePolls::GreenSteps()
{
    // Mirror-symmetric: step i and step 11-i hold the same colour, so the cycle fades up and back
    // down without a jump at the wrap.
    static const std::array<QColor, 12> steps = {
        QColor(0, 64, 0),      QColor(0, 128, 0),     QColor(0, 192, 0),     QColor(0, 255, 0),
        QColor(128, 255, 128), QColor(192, 255, 192), QColor(192, 255, 192), QColor(128, 255, 128),
        QColor(0, 255, 0),     QColor(0, 192, 0),     QColor(0, 128, 0),     QColor(0, 64, 0)};
    return steps;
}

const std::array<QColor, 12> &NoticePolls::RedSteps()
{
    // Also mirror-symmetric, going from light to dark and back.
    static const std::array<QColor, 12> steps = {
        QColor(255, 192, 192), QColor(255, 128, 128), QColor(255, 0, 0), QColor(192, 0, 0),
        QColor(128, 0, 0),     QColor(64, 0, 0),      QColor(64, 0, 0),  QColor(128, 0, 0),
        QColor(192, 0, 0),     QColor(255, 0, 0),     QColor(255, 128, 128), QColor(255, 192, 192)};
    return steps;
}

QColor NoticePolls::ButtonFace()
{
    // Read from the application palette on each call, so it follows the palette in use.
    return QApplication::palette().color(QPalette::Button);
}

QColor NoticePolls::LightCyan()
{
    return QColor(192, 255, 255);
}

QColor NoticePolls::BackColor(const QToolButton *button)
{
    // An unset property gives an invalid QColor, which matches neither ButtonFace() nor
    // LightCyan() in tmrDCRInsMeds_Timer.
    return button->property(kBackColor).value<QColor>();
}

void NoticePolls::setBackColor(QToolButton *button, const QColor &c)
{
    button->setProperty(kBackColor, c);
    button->setStyleSheet(QStringLiteral("QToolButton { background-color: %1; border: 1px solid #707070; border-radius: 3px; }")
                              .arg(c.name()));
}

// m_blinks is a FrontTimers that this object owns; every blink timer is switched through it.
NoticePolls::NoticePolls(mdiOrMenu &main, QAction *before) : QObject(&main), m_main(main), m_blinks(new FrontTimers(main, this))
{
    setObjectName(QStringLiteral("NoticePolls"));
    // The discharge poll copies m_clock into its background read.
    m_clock = ReadServerDate;
    auto button = [&](const char *name, const QString &tip, QStyle::StandardPixmap icon) {
        auto *b = new QToolButton(main.Toolbar1);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(tip);
        b->setIcon(main.style()->standardIcon(icon));
        b->setIconSize(QSize(24, 24));
        b->setAutoRaise(false);
        // insertWidget puts the button before `before` and returns the toolbar's action for it;
        // showing a button goes through that action, which is why m_slots maps each button to its
        // action.
        QAction *slot = main.Toolbar1->insertWidget(before, b);
        // Hidden until a poll finds something.
        slot->setVisible(false);
        m_slots.insert(b, slot);
        return b;
    };
    cmdDischarge = button("cmdDischarge", QStringLiteral("There are available Patient(s) ready to be Discharge!"),
                          QStyle::SP_DialogOkButton);
    cmdClaimSlip = button("cmdClaimSlip", QStringLiteral("There are available Bill Claim Slip(s) ready for printing!"),
                          QStyle::SP_FileIcon);
    cmdDCRInstructionsMedicationSheet = button("cmdDCRInstructionsMedicationSheet",
                                               QStringLiteral("Discharge Instructions and Medications Sheet Entry"),
                                               QStyle::SP_FileDialogInfoView);
    cmdCommunication = button("cmdCommunication",
                              QStringLiteral("There are available verified result(s) for printing! Click to view the results...."),
                              QStyle::SP_MessageBoxInformation);
    // Starts at the button face, so the first DCR blink tick has a known colour to flip from.
    setBackColor(cmdDCRInstructionsMedicationSheet, ButtonFace());
    // the red button is where a cleared baby is discharged: it says so beside its icon
    cmdDischarge->setText(QStringLiteral("Discharge"));
    cmdDischarge->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    connect(cmdDischarge, &QToolButton::clicked, this, &NoticePolls::cmdDischarge_Click);
    connect(cmdClaimSlip, &QToolButton::clicked, this, &NoticePolls::cmdClaimSlip_Click);
    connect(cmdCommunication, &QToolButton::clicked, this, &NoticePolls::cmdCommunication_Click);
    connect(cmdDCRInstructionsMedicationSheet, &QToolButton::clicked, this, &NoticePolls::cmdDCRInstructionsMedicationSheet_Click);
    connect(main.Agent1, &agent::Agent::DblClick, this, &NoticePolls::Agent1_DblClick);

    // Only timeouts are connected here; no timer is started.
    const std::pair<QTimer *, void (NoticePolls::*)()> ticks[] = {
        {main.tmrServerTime, &NoticePolls::tmrServerTime_Timer},
        {main.tmrChkDischarge, &NoticePolls::tmrChkDischarge_Timer},
        {main.tmrDischarge, &NoticePolls::tmrDischarge_Timer},
        {main.tmrChkClaimSlip, &NoticePolls::tmrChkClaimSlip_Timer},
        {main.tmrClaimSlip, &NoticePolls::tmrClaimSlip_Timer},
        {main.tmrDCRInstructions, &NoticePolls::tmrDCRInstructions_Timer},
        {main.tmrDCRInsMeds, &NoticePolls::tmrDCRInsMeds_Timer},
        {main.tmrComm, &NoticePolls::tmrComm_Timer},
        {main.tmrButton, &NoticePolls::tmrButton_Timer},
        {main.tmrNotice, &NoticePolls::tmrNotice_Timer},
    };
    for (const auto &[timer, handler] : ticks)
        connect(timer, &QTimer::timeout, this, handler);
}

void NoticePolls::run(Poll &poll, std::function<std::any()> read, std::function<void(const std::any &)> show)
{
    // A tick that comes while the previous read is still out is dropped, so slow reads never pile
    // up.
    if (poll.running)
        return;
    poll.running = true;
    // A failure is rethrown so it shares the DbError handler; an empty value shows nothing and
    // leaves failing as it was.
    const auto shown = [this, &poll, show = std::move(show)](const BackgroundReading &r) {
        try {
            if (r.failure)
                throw *r.failure;
            if (r.value.has_value()) {
                show(r.value);
                poll.failing = false;
            }
        } catch (const db::DbError &e) {
            // Only the first failure in a row is shown; later ones stay silent until a read with a
            // value clears failing.
            if (!poll.failing) {
                poll.failing = true;
                ShowErrorNotice(e);
            }
        }
        // Cleared after success and failure alike, so the next tick can read again.
        poll.running = false;
    };
    // When ReadInBackground returns false, running is cleared here so the next tick tries again.
    if (!ReadInBackground(this, std::move(read), shown))
        poll.running = false;
}

QAction *NoticePolls::shown(QToolButton *button) const
{
    // nullptr for any button the constructor did not make.
    return m_slots.value(button);
}

agent::Character &NoticePolls::character(const char *name)
{
    return m_main.Agent1->load(QLatin1String(name));
}

void NoticePolls::tmrServerTime_Timer()
{
    // Status bar panels 5 and 6 get the time and date; the C locale makes "hh:mm AP" show 14:05 as
    // "02:05 PM".
    run(m_clockPoll, [] { return std::any(ReadServerDate()); }, [this](const std::any &read) {
        gServerDate = std::any_cast<QDateTime>(read);
        m_main.StbEr[5]->setText(QLocale::c().toString(gServerDate.time(), QStringLiteral("hh:mm AP")));
        m_main.StbEr[6]->setText(gServerDate.toString(QStringLiteral("MM/dd/yyyy")));
    });
}

void NoticePolls::tmrChkDischarge_Timer()
{
    using Reading = std::pair<DischargesReady, QDateTime>;
    // The station and clock are copied when the tick starts, so the read uses the values of that
    // moment.
    run(m_dischargePoll, [station = gStationCode, clock = m_clock] {
        const DischargesReady ready = ReadDischargesReady(station);
        // the reminder's now only when there is something to remind of
        return std::any(Reading{ready, ready.found && ready.goodUpTo.isValid() ? clock() : QDateTime()});
    }, [this](const std::any &read) {
        const auto &[ready, now] = std::any_cast<const Reading &>(read);
        if (!ready.found) {
            agent::Character &genie = character("genie");
            genie.Stop();
            genie.Hide();
            shown(cmdDischarge)->setVisible(false);
            blink(m_main.tmrDischarge, false);
            return;
        }
        shown(cmdDischarge)->setVisible(true);
        blink(m_main.tmrDischarge, true);
        // A Null time has no reminder.
        if (ready.goodUpTo.isValid() && MinuteBoundaries(ready.goodUpTo, now) >= 20) {
            agent::Character &genie = character("genie");
            genie.Show();
            genie.setLanguageID(1033);
            genie.Play(QStringLiteral("announce"));
            genie.Speak(QStringLiteral("There are patients ready to be discharged."));
            genie.Speak(QStringLiteral(" Double click me to view the list."));
        }
    });
}

void NoticePolls::tmrChkClaimSlip_Timer()
{
    // True shows the claim slip button and starts its green blink; false hides it and stops the
    // blink.
    run(m_claimPoll, [station = gStationCode] { return std::any(HasClaimSlipsToPrint(station)); }, [this](const std::any &read) {
        const bool found = std::any_cast<bool>(read);
        shown(cmdClaimSlip)->setVisible(found);
        blink(m_main.tmrClaimSlip, found);
    });
}

void NoticePolls::tmrDCRInstructions_Timer()
{
    run(m_instructionsPoll, [station = gStationCode] { return std::any(HasInstructionSheetsDue(station)); },
        [this](const std::any &read) {
        const bool found = std::any_cast<bool>(read);
        // The button is enabled only while sheets are due, and it blinks through tmrDCRInsMeds,
        // not through the timer that polls.
        shown(cmdDCRInstructionsMedicationSheet)->setVisible(found);
        cmdDCRInstructionsMedicationSheet->setEnabled(found);
        blink(m_main.tmrDCRInsMeds, found);
    });
}

void NoticePolls::tmrComm_Timer()
{
    run(m_resultsPoll, [station = gStationCode] { return std::any(HasResultsToPrint(station)); }, [this](const std::any &read) {
        const bool found = std::any_cast<bool>(read);
        shown(cmdCommunication)->setVisible(found);
        // The results button blinks on tmrButton; tmrComm only polls.
        blink(m_main.tmrButton, found);
    });
}

void NoticePolls::tmrNotice_Timer()
{
    // Stopping here and starting again below restarts the timer's full interval from this call.
    m_main.tmrNotice->stop();
    run(m_noticePoll, [] { return std::any(ReadDischargeNoticeCount()); }, [this](const std::any &read) {
        // Any count above zero announces; zero or less hides merlin.
        if (std::any_cast<int>(read) > 0) {
            AnnounceDischargeNotice();
        } else {
            agent::Character &merlin = character("merlin");
            merlin.Stop();
            merlin.Hide();
        }
    });
    // on every path: one failed count must not end the notice polling
    m_main.tmrNotice->start();
}

void NoticePolls::AnnounceDischargeNotice()
{
    agent::Character &merlin = character("merlin");
    merlin.Show();
    merlin.Play(QStringLiteral("announce"));
    merlin.Speak(QStringLiteral("You have discharge notice."));
}

void NoticePolls::blink(QTimer *timer, bool on)
{
    m_blinks->want(timer, on);
}

void NoticePolls::stopBlinking()
{
    // Only the four blink timers; the poll timers keep running.
    for (QTimer *t : {m_main.tmrDischarge, m_main.tmrClaimSlip, m_main.tmrButton, m_main.tmrDCRInsMeds})
        blink(t, false);
}

void NoticePolls::tmrDischarge_Timer()
{
    // The step wraps after 11 back to 0, giving a 12-tick cycle.
    setBackColor(cmdDischarge, RedSteps()[m_redStep]);
    m_redStep = (m_redStep + 1) % 12;
}

void NoticePolls::tmrClaimSlip_Timer()
{
    setBackColor(cmdClaimSlip, GreenSteps()[m_greenStep]);
    m_greenStep = (m_greenStep + 1) % 12;
}

void NoticePolls::tmrButton_Timer()
{
    // The step advances even while the button is hidden, so the cycle keeps its pace.
    if (shown(cmdCommunication)->isVisible())
        setBackColor(cmdCommunication, YellowSteps()[m_yellowStep]);
    m_yellowStep = (m_yellowStep + 1) % 12;
}

void NoticePolls::tmrDCRInsMeds_Timer()
{
    const QColor now = BackColor(cmdDCRInstructionsMedicationSheet);
    // Flips between two colours; any other stored colour matches neither branch and stays as it
    // is.
    if (now == ButtonFace())
        setBackColor(cmdDCRInstructionsMedicationSheet, LightCyan());
    else if (now == LightCyan())
        setBackColor(cmdDCRInstructionsMedicationSheet, ButtonFace());
    // the red button is where a cleared baby is discharged: it says so beside its icon
    cmdDischarge->setText(QStringLiteral("Discharge"));
    cmdDischarge->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

bool NoticePolls::allowedToDischarge()
{
    // Checked against the logged-in user; a refusal is told in a box and the caller stops.
    if (CheckUserRight(rights::Discharge))
        return true;
    ui::MsgBox(QStringLiteral("Sorry, you have no user rights to discharge patients."), ui::Buttons::OK, ui::Icon::Information,
               QStringLiteral("Notification"));
    return false;
}

bool NoticePolls::refreshCurrentAdmission()
{
    const QString idNum = gCurrentIdNum.trimmed();
    // False for no current id, no patient search, or an id that ValidateAdmission refuses; in
    // those cases Admission is not refreshed.
    if (idNum.isEmpty() || !gPatientSearch || !gPatientSearch->ValidateAdmission(idNum))
        return false;
    gPatientSearch->Admission.Refresh();
    return true;
}

void NoticePolls::cmdDischarge_Click()
{
    try {
        if (!allowedToDischarge())
            return;
        openWindow(windowOpeners().dischargeComm);
        refreshCurrentAdmission();
    } catch (const db::DbError &e) {
        ShowErrorNotice(e);
    }
}

void NoticePolls::Agent1_DblClick(const QString &characterName)
{
    // Character names are compared without regard to case.
    const QString name = characterName.toLower();
    if (name == QLatin1String("merlin")) {
        // Triggers the menu item, so the list goes through the menu command's handler and its
        // error notice.
        if (QAction *a = m_main.menuItem(QStringLiteral("mnuListDischargeNotice")))
            a->trigger();
        return;
    }
    if (name != QLatin1String("genie"))
        return;
    try {
        if (!allowedToDischarge())
            return;
        agent::Character &genie = character("genie");
        genie.Stop();
        genie.Hide();
        // The discharge poll is stopped while the discharge window is open and started again after
        // it, also when a DbError is thrown.
        m_main.tmrChkDischarge->stop();
        openWindow(windowOpeners().dischargeComm);
        const bool refreshed = refreshCurrentAdmission();
        // After a successful refresh one tick runs here and another after start; run() drops the
        // second while the first read is still out.
        if (refreshed)
            tmrChkDischarge_Timer();
        m_main.tmrChkDischarge->start();
        tmrChkDischarge_Timer();
    } catch (const db::DbError &e) {
        m_main.tmrChkDischarge->start(); // the poll goes on whatever the window did
        ShowErrorNotice(e);
    }
}

void NoticePolls::cmdClaimSlip_Click()
{
    try {
        openWindow(windowOpeners().claimBillSlip);
        refreshCurrentAdmission();
    } catch (const db::DbError &e) {
        ShowErrorNotice(e);
    }
}

void NoticePolls::cmdCommunication_Click()
{
    // The yellow blink is paused around the window and switched back on after it; the
    // tmrComm_Timer call then reads again and switches it off if no results remain.
    blink(m_main.tmrButton, false);
    m_main.tmrComm->stop();
    openWindow(windowOpeners().autoPrint);
    blink(m_main.tmrButton, true);
    m_main.tmrComm->start();
    tmrComm_Timer();
}

void NoticePolls::cmdDCRInstructionsMedicationSheet_Click()
{
    blink(m_main.tmrDCRInsMeds, false);
    gDcrFromChart = false;
    // The parameter picks the new or the old sheet window; the poll then runs again and sets the
    // button and its blink from a fresh result.
    openWindow(gParameters().NewDischargeMedication() ? windowOpeners().dcrInstructionSheetNew
                                                       : windowOpeners().dcrInstructionSheet);
    tmrDCRInstructions_Timer();
}
