/*
 * The room transfer tab: the nurse types a new room, Enter checks it, and Save runs passesChecks,
 * the confirmations and the sign-in before transfer writes a direct move or a request. checkRoom
 * leaves state for later steps: m_occupancy feeds the ward-sharing question and the entry's
 * sharedWith list, and m_roomUnknown and m_roomTaken tell passesChecks whether to keep the tab
 * open. The globals gNewRoomRate and gDirectRoomTransfer are shared with other code. The outcome
 * goes out through finished(bool), and a move noticed during the save goes out through followed.
 */
#include "discharge/RoomTransferTab.h"
#include "foundation/BabyName.h"
#include "components/KeyPress.h"
#include "components/search/PatientSearch.h"
#include "foundation/state/Components.h"
#include "discharge/DischargeData.h"
#include "discharge/DischargeTime.h"
#include "discharge/RoomTransferData.h"
#include "foundation/ChartHooks.h"
#include "foundation/ErrorNotice.h"
#include "foundation/gate/RefusedSave.h"
#include "foundation/Globals.h"
#include "foundation/ServerClock.h"
#include "foundation/checks/PatientChecks.h"
#include "foundation/checks/PatientCheckNotices.h"
#include "foundation/gate/PendingRequestsRefusal.h"
#include "foundation/users/frmTransaction_UserValidation.h"
#include "platform/db/DbError.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Widgets.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QTimer>

namespace {

// The old system's joint of a two-part refusal.
const QString kJoint = QStringLiteral("\n\r \n\r");

} // namespace

RoomTransferTab::RoomTransferTab(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RoomTransferTab"));
    txtOldRoom = ui::readOnlyBox(this, "txtOldRoom");
    txtOldStation = ui::readOnlyBox(this, "txtOldStation");
    txtNewRoom = ui::textBox(this, "txtNewRoom", 20);
    txtNewStation = ui::readOnlyBox(this, "txtNewStation");
    chkAdditionBeds = new QCheckBox(QStringLiteral("Addition Beds"), this);
    chkAdditionBeds->setObjectName(QStringLiteral("chkAdditionBeds"));
    dtpTimeTransfer = new QTimeEdit(this);
    dtpTimeTransfer->setObjectName(QStringLiteral("dtpTimeTransfer"));
    dtpTimeTransfer->setDisplayFormat(QStringLiteral("hh:mm:ss AP"));
    lblTimetransfer = ui::label(QStringLiteral("Time Transferred  "), dtpTimeTransfer);
    lblTimetransfer->setObjectName(QStringLiteral("lblTimetransfer"));
    cmdTransfer[0] = ui::button(this, "cmdTransfer_0", QStringLiteral("&Save New Room"));
    cmdTransfer[1] = ui::button(this, "cmdTransfer_1", QStringLiteral("&Close"));

    auto *grid = new QGridLayout(this);
    const std::pair<const char *, QWidget *> rows[] = {{"Old Room Number", txtOldRoom}, {"Old Station", txtOldStation},
                                                       {"New Room Number", txtNewRoom}, {"New Station", txtNewStation}};
    int row = 0;
    for (const auto &[caption, box] : rows) {
        grid->addWidget(ui::label(QLatin1String(caption), box), row, 0);
        grid->addWidget(box, row++, 1);
    }
    grid->addWidget(lblTimetransfer, row, 0);
    grid->addWidget(dtpTimeTransfer, row++, 1);
    grid->addWidget(chkAdditionBeds, row++, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdTransfer[0]);
    buttons->addWidget(cmdTransfer[1]);
    grid->addLayout(buttons, row++, 0, 1, 2);
    grid->setRowStretch(row, 1);

    ui::Keys &room = ui::Keys::of(txtNewRoom);
    // Each typed character is raised to upper case.
    room.onKeyPress([](int &ascii) { ascii = components::clsKeyPress::AllUppers(ascii); });
    // Enter runs the room check at once; the key is zeroed so the box does nothing else with it.
    room.onKeyDown([this](int &key, int) {
        if (key != ui::KeyCode::Return)
            return;
        key = 0;
        try {
            checkRoom();
        } catch (const std::exception &e) {
            ShowErrorNotice(e);
        }
    });
    // The picker's time is checked each time it loses focus.
    dtpTimeTransfer->installEventFilter(this);
    connect(cmdTransfer[0], &QPushButton::clicked, this, [this] { cmdTransfer_Click(0); });
    connect(cmdTransfer[1], &QPushButton::clicked, this, [this] { cmdTransfer_Click(1); });
}

void RoomTransferTab::load(const Admission &admission, const QString &patientName, const QString &oldStation,
                           const QDateTime &serverNow)
{
    m_admission = admission;
    m_idNum = admission.idNum;
    m_patientName = patientName;
    // Cleared so that occupants found for an earlier patient never become this one's sharedWith
    // list.
    m_occupancy = {};
    txtOldRoom->setText(admission.room);
    txtOldStation->setText(oldStation);
    txtNewRoom->clear();
    txtNewStation->clear();
    txtNewRoom->setReadOnly(false);
    chkAdditionBeds->setChecked(false);
    // Starts at the server's time, cut to whole seconds.
    dtpTimeTransfer->setTime(wholeSeconds(serverNow).time());
    // Stays False until a direct save sets it.
    gDirectRoomTransfer = false;
}

void RoomTransferTab::follow(const Admission &now)
{
    m_admission = now;
    m_idNum = now.idNum;
    txtOldRoom->setText(now.room);
    // her station too, once the chart has read her again
    const components::AdmissionRecord &read = patientSearch().Admission;
    // The station is taken only when the component's record is this admission in this room;
    // otherwise the old station text stays.
    if (read.IDNumber.trimmed() == now.idNum.trimmed() && read.Room.RoomID.trimmed() == now.room.trimmed())
        txtOldStation->setText(read.Room.Station.Description);
}

void RoomTransferTab::setRequestMode(bool on)
{
    // In request mode the time row is hidden, but transferMoment still reads the picker.
    m_requests = on;
    lblTimetransfer->setVisible(!on);
    dtpTimeTransfer->setVisible(!on);
}

void RoomTransferTab::tabChosen()
{
    txtNewRoom->setFocus();
    try {
        const std::optional<MaintainedRoom> held = ReadMaintainedRoom(m_idNum);
        if (!held)
            return;
        txtNewRoom->setText(held->room);
        txtNewStation->setText(held->station);
        // With a held room proposed, all four boxes lock so the nurse can't change the room; load
        // makes the new-room box editable again.
        for (QLineEdit *box : {txtOldRoom, txtOldStation, txtNewRoom, txtNewStation})
            box->setReadOnly(true);
    } catch (const db::DbError &) {
        // the proposal is a convenience: without it the nurse types the room
    }
}

bool RoomTransferTab::checkRoom()
{
    components::clsPatientSearch &p = patientSearch();
    const QString typed = txtNewRoom->text();
    // Reset at every check, so a failed check leaves no stale flags or occupants behind.
    m_roomUnknown = m_roomTaken = false;
    m_occupancy = {};
    // On success ValidateRoom leaves the room in p.Room, which the lines below read.
    if (!p.ValidateRoom(typed)) {
        // an empty box was the picker, closed without a pick: nothing to tell
        if (!typed.trimmed().isEmpty()) {
            m_roomUnknown = true;
            txtNewStation->clear();
            ui::Notify(QStringLiteral("Room ") + typed.trimmed() + QStringLiteral(" not found."));
            txtNewRoom->setFocus();
        }
        return false;
    }
    if (txtOldRoom->text().trimmed() == typed.trimmed()) {
        ui::Notify(QStringLiteral("Invalid entry. Old room is the same with the new room."));
        return false;
    }
    // The box takes the component's own RoomID in place of what was typed.
    txtNewRoom->setText(p.Room.RoomID);
    txtNewStation->setText(p.Room.Station.Description);
    // The rate set here is the one transfer may halve and then save.
    gNewRoomRate = p.Room.RoomRate;
    // Each refusal tells both parts joined by kJoint, empties both boxes and answers False.
    auto refuse = [this](const QString &first, const QString &second) {
        ui::Notify(first + kJoint + second, ui::Icon::Critical);
        txtNewRoom->clear();
        txtNewStation->clear();
        return false;
    };
    // For example, with the setting on, a room at 2000 refuses a baby whose current room costs
    // 1500.
    if (gIsValidateRoomTransfer && gNewRoomRate > p.Admission.Room.RoomRate)
        return refuse(QStringLiteral("You can't transfer this patient to other room at this time."),
                      QStringLiteral("Please call BILLING Department for approval of Room Transfer."));
    // Occupants other than this admission; a shared room with occupants passes here, and save asks
    // the nurse about it.
    m_occupancy = ReadRoomOccupancy(p.Room.RoomID, m_idNum);
    if (!m_occupancy.occupants.empty() && !m_occupancy.shared) {
        m_roomTaken = true;
        return refuse(RoomTakenText(p.Room.RoomID, m_occupancy.occupants), QStringLiteral("Please choose another room."));
    }
    // A setting, or a new room on the nurse's own station, skips the pending-request check.
    if (gIsAllowRoomTransferWithPendingRequest || p.Room.Station.Code.trimmed() == gStationCode.trimmed())
        return true;
    const QStringList pending = gate::PendingRequestLines(m_idNum);
    // The requests list of the chart is reloaded after the pending lines are read.
    chartHooks().reloadRequests();
    if (pending.isEmpty())
        return true;
    return refuse(QStringLiteral("You can`t transfer this patient to other stations at this time. There are still pending requests."),
                  gate::PendingRequestsRefusal(
                      QStringLiteral("Please verify to the department(s) concerned to process your pending request(s)."), pending,
                      m_patientName, m_idNum));
}

QDateTime RoomTransferTab::transferMoment() const
{
    // Today's server date joined to the picker's time cut to whole seconds.
    return QDateTime(gServerDate.date(), wholeSeconds(QDateTime(gServerDate.date(), dtpTimeTransfer->time())).time());
}

bool RoomTransferTab::checkTransferTime()
{
    // The server time is refreshed first, so the upper bound is the current moment.
    GetServerDate();
    const QDateTime at = transferMoment();
    // Allowed between admission and now, at whole seconds; for example, admitted at 08:00:00 with
    // the server at 14:30:15, a picked 14:31:00 is refused and the picker is reset to the server's
    // time.
    if (at <= wholeSeconds(gServerDate) && at >= wholeSeconds(patientSearch().Admission.AdmissionDate))
        return true;
    ui::Notify(QStringLiteral("Invalid Transfer Time ."), ui::Icon::Critical);
    GetServerDate();
    dtpTimeTransfer->setTime(wholeSeconds(gServerDate).time());
    return false;
}

bool RoomTransferTab::eventFilter(QObject *watched, QEvent *event)
{
    // Checked only while the picker is visible, so request mode never checks it.
    if (watched == dtpTimeTransfer && event->type() == QEvent::FocusOut && dtpTimeTransfer->isVisible()) {
        bool valid = true;
        try {
            valid = checkTransferTime();
        } catch (const std::exception &e) {
            ShowErrorNotice(e);
        }
        if (!valid)
            QTimer::singleShot(0, dtpTimeTransfer, [this] { dtpTimeTransfer->setFocus(); });
    }
    return QWidget::eventFilter(watched, event);
}

void RoomTransferTab::cmdTransfer_Click(int index)
{
    if (index == 1)
        emit finished(false);
    else
        save();
}

// Steps up to the nurse's questions; False stops the save (the tab may have been closed).
bool RoomTransferTab::passesChecks()
{
    // Run again at save, since the room may have been typed without Enter or changed since then.
    if (!checkRoom()) {
        // a mistyped or occupied room stays to be put right; the other refusals close the form
        if (!m_roomUnknown && !m_roomTaken)
            emit finished(false);
        return false;
    }
    if (IsAccountClosed(m_idNum))
        return false;
    if (txtNewRoom->text().trimmed().isEmpty()) {
        ui::Notify(QStringLiteral("Please provide a new room."));
        return false;
    }
    // Only a direct move stops on a pending transfer here; WriteDirectTransfer checks it again
    // inside its transaction.
    if (!m_requests && HasPendingRoomTransfer(m_idNum)) {
        ui::Notify(kPendingRoomTransfer);
        return false;
    }
    // Unlike checkRoom, this check applies to any new room, even one on the nurse's own station,
    // unless the setting allows it.
    if (!gIsAllowRoomTransferWithPendingRequest) {
        chartHooks().reloadPendingRequests();
        if (const QStringList pending = gate::PendingRequestLines(m_idNum); !pending.isEmpty()) {
            ui::Notify(gate::PendingRequestsRefusal(
                QStringLiteral("Patient can't be transferred at this time. There are still pending requests."), pending,
                m_patientName, m_idNum));
            return false;
        }
    }
    return true;
}

void RoomTransferTab::save()
{
    try {
        if (!passesChecks())
            return;
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        return;
    }
    const QString room = txtNewRoom->text();
    // a ward room takes a second baby once the nurse has seen who lies there
    if (!m_occupancy.occupants.empty()
        && ui::MsgBox(RoomTakenText(room, m_occupancy.occupants) + QStringLiteral("\r\nDo you want to put ") + m_patientName.trimmed()
                          + QStringLiteral(" (") + m_idNum.trimmed() + QStringLiteral(") in the same ward room?"),
                      ui::Buttons::YesNo, ui::Icon::Question, QStringLiteral("Confirmation"), 2) != ui::Answer::Yes)
        return;
    // No to this question closes the tab with finished(false).
    if (ui::MsgBox(QStringLiteral("Are you sure you want to transfer %1 to Room %2?").arg(WholeNamedBaby(m_patientName, m_idNum), room),
                   ui::Buttons::YesNo, ui::Icon::Question, QStringLiteral("Confirmation")) != ui::Answer::Yes) {
        emit finished(false);
        return;
    }
    // Each failed sign-in asks whether to try again; No leaves the tab open without a save.
    while (!ValidateUserFor(m_patientName, m_idNum)) {
        if (ui::MsgBox(QStringLiteral("Selected patient will not be transferred to room ") + room +
                           QStringLiteral(" \r\nAre you sure you want to transfer this patient?"),
                       ui::Buttons::YesNo, ui::Icon::Question, QStringLiteral("Confirmation")) != ui::Answer::Yes)
            return;
    }
    // finished(true) only after transfer reports a successful write.
    if (transfer())
        emit finished(true);
}

// The move or the request, then the nurse is told. False (the tab kept) when refused or failed.
bool RoomTransferTab::transfer()
{
    RoomTransferEntry e;
    // The admission as load or follow last set it, so the gate refuses if she has moved since
    // then.
    e.admission = m_admission;
    e.newRoom = txtNewRoom->text();
    e.userId = gValidatedUserId;
    e.stationCode = gStationCode;
    // The occupants the nurse agreed to share with; anyone else found inside the transaction
    // refuses the move.
    for (const server::RoomOccupant &o : m_occupancy.occupants)
        e.sharedWith << o.idNum;
    std::optional<TransferRefusal> refused;
    try {
        if (!m_requests) {
            gDirectRoomTransfer = true;
            if (chkAdditionBeds->isChecked())
                gNewRoomRate = gNewRoomRate.times(0.5);
            // The tank is checked only for a direct move with the setting on; a failing query
            // throws to the catch below.
            if (gIsAllowOpenCloseTank && IsOxygenTankOpen(m_idNum)) {
                ui::Notify(QStringLiteral("You can't transfer patient right now, please turn-off the tank first."), ui::Icon::Critical);
                return false;
            }
        }
        // Refreshed so that e.at uses the current server date.
        GetServerDate();
        e.at = transferMoment();
        e.rate = gNewRoomRate;
        refused = m_requests ? SaveTransferRequest(e) : SaveDirectTransfer(e);
    } catch (const std::exception &error) {
        // moved elsewhere meanwhile: her old room is the one she lies in now, the new room stays typed
        if (TellFailedSave(error, m_admission)) {
            // The old-room boxes are refreshed, and followed lets the owner of the tab update as
            // well.
            follow(m_admission);
            emit followed(m_admission);
        }
        return false;
    }
    if (refused) {
        // told once the transaction has rolled back
        ui::Notify(TransferRefusalText(*refused, m_patientName, m_idNum, e.newRoom),
                   refused->kind == TransferRefusal::PendingTransfer ? ui::Icon::Information : ui::Icon::Critical);
        return false;
    }
    // The success text differs for a request and a direct move.
    ui::Notify(m_requests ? QStringLiteral("Request for room transfer to ") + e.newRoom + QStringLiteral(" sent.")
                          : QStringLiteral("Patient successfully transferred to ") + e.newRoom + u'.');
    return true;
}
