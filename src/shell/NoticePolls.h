#pragma once
#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <any>
#include <array>
#include <functional>

class FrontTimers;
class QAction;
class QTimer;
class QToolButton;
class mdiOrMenu;
namespace agent { class Character; }

// The main window's polls: the server clock in the status bar, and the notices of patients
// ready for discharge, claim slips, instruction sheets, results to print (client LUF) and
// discharge notices, each a blinking toolbar button or a speaking character while it lasts.
//
// A poll never runs inside itself: a tick that comes while its reading is under way or its own
// error notice is up is skipped. Each reads in the background (ReadInBackground), so a silent
// server never holds the window; while the database is away the polls wait without a word and
// take up again once it is back. Another failure shows one error notice per poll; the poll goes
// on retrying silently and speaks up again only after a query has succeeded.
class NoticePolls : public QObject {
    Q_OBJECT
public:
    // Creates the four notice buttons on the main window's toolbar, before `before`.
    NoticePolls(mdiOrMenu &main, QAction *before);

    QToolButton *cmdDischarge;
    QToolButton *cmdClaimSlip;
    QToolButton *cmdDCRInstructionsMedicationSheet;
    QToolButton *cmdCommunication;

    // The tick handlers; running a poll at once is calling one.
    void tmrServerTime_Timer();
    void tmrChkDischarge_Timer();
    void tmrChkClaimSlip_Timer();
    void tmrDCRInstructions_Timer();
    void tmrComm_Timer();
    void tmrNotice_Timer();
    void tmrDischarge_Timer();
    void tmrClaimSlip_Timer();
    void tmrButton_Timer();
    void tmrDCRInsMeds_Timer();

    // The clicks of the notice buttons and the characters.
    void cmdDischarge_Click();
    void cmdClaimSlip_Click();
    void cmdCommunication_Click();
    void cmdDCRInstructionsMedicationSheet_Click();
    void Agent1_DblClick(const QString &characterName);

    // Wants the blink `timer` of a notice button running or not: it runs while the main window
    // is in front (FrontTimers). stopBlinking: none any more.
    void blink(QTimer *timer, bool on);
    void stopBlinking();

    // "merlin" shows, plays "announce" and says "You have discharge notice.".
    void AnnounceDischargeNotice();

    // The server's now, for the discharge reminder; reads the server clock unless a test
    // fixes it. Asked in the background reading, on its thread.
    void setServerClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

    // The toolbar slot of a notice button: its visibility is the button's.
    QAction *shown(QToolButton *button) const;

    // The background a blink tick painted on a notice button (invalid before the first).
    static QColor BackColor(const QToolButton *button);
    // The blink palettes, twelve steps each.
    static const std::array<QColor, 12> &YellowSteps();
    static const std::array<QColor, 12> &GreenSteps();
    static const std::array<QColor, 12> &RedSteps();
    static QColor ButtonFace();
    static QColor LightCyan();

private:
    struct Poll {
        bool running = false;
        bool failing = false;
    };
    // Reads with `read` in the background unless `poll` is already running, then gives its
    // value to `show`; a database error other than a lost connection shows the error notice
    // only when the poll was not failing already.
    void run(Poll &poll, std::function<std::any()> read, std::function<void(const std::any &)> show);
    agent::Character &character(const char *name);

    bool allowedToDischarge();
    bool refreshCurrentAdmission();
    static void setBackColor(QToolButton *button, const QColor &c);

    mdiOrMenu &m_main;
    std::function<QDateTime()> m_clock;
    QHash<QToolButton *, QAction *> m_slots;
    Poll m_clockPoll, m_dischargePoll, m_claimPoll, m_instructionsPoll, m_resultsPoll, m_noticePoll;
    int m_yellowStep = 0, m_greenStep = 0, m_redStep = 0;
    FrontTimers *m_blinks;
};
