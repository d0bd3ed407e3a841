/*
 * Dialog that changes the room held for an admission. The room box is checked against the patient
 * search's rooms on Return, on the search button or on leaving the box. A found room fills the
 * station name, code and rate and enables Save, while typing disables Save again, so Save is
 * enabled only while the box holds a room that passed that check. Save hands the room, station,
 * rate and the room held at opening to ChangeMaintainedRoom through the base class's changeRoom.
 */
#include "discharge/frmMaintainedRoom.h"
#include "discharge/MaintainedRoomData.h"
#include "components/search/PatientSearch.h"
#include "foundation/state/Components.h"
#include "foundation/ErrorNotice.h"
#include "foundation/Globals.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Widgets.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

frmMaintainedRoom::frmMaintainedRoom(QWidget *parent) : MaintainedRoomDialog(parent)
{
    setObjectName(QStringLiteral("frmMaintainedRoom"));
    setWindowTitle(QStringLiteral("Change Maintained Room"));
    txtRoom = ui::textBox(this, "txtRoom", 20);
    cmdRoom = ui::button(this, "cmdRoom", QStringLiteral("..."));
    cmdRoom->setToolTip(QStringLiteral("Search room"));
    // The third label holds the station name, so it starts blank and spans two columns in the
    // grid.
    const QString captions[] = {QStringLiteral("Maintained Rm."), QStringLiteral("Station Name"), QString()};
    for (int i = 0; i < 3; ++i) {
        lblMaintainedRoom[size_t(i)] = new QLabel(captions[i], this);
        lblMaintainedRoom[size_t(i)]->setObjectName(QStringLiteral("lblMaintainedRoom_%1").arg(i));
    }
    cmdOption[0] = ui::button(this, "cmdOption_0", QStringLiteral("&Save"));
    cmdOption[1] = ui::button(this, "cmdOption_1", QStringLiteral("&Exit"));

    auto *room = new QGridLayout;
    room->addWidget(lblMaintainedRoom[0], 0, 0);
    room->addWidget(txtRoom, 0, 1);
    room->addWidget(cmdRoom, 0, 2);
    room->addWidget(lblMaintainedRoom[1], 1, 0);
    room->addWidget(lblMaintainedRoom[2], 1, 1, 1, 2);
    layOut(room, cmdOption);

    ui::Keys &keys = ui::Keys::of(txtRoom);
    // Typed characters are raised to upper case as they arrive, so "a" enters as "A".
    keys.onKeyPress([](int &ascii) { ascii = QChar(ascii).toUpper().unicode(); });
    keys.onKeyDown([this](int &key, int) {
        if (key == ui::KeyCode::Return) {
            key = 0;
            chooseRoom(txtRoom->text());
        }
    });
    txtRoom->installEventFilter(this);
    // Any typing withdraws the accepted room and forgets the room already told as not found, so a
    // wrong room typed again is told again.
    connect(txtRoom, &QLineEdit::textEdited, this, [this] {
        cmdOption[0]->setEnabled(false);
        m_toldRoom.clear();
    });
    connect(cmdRoom, &QPushButton::clicked, this, [this] { chooseRoom(QString()); });
    connect(cmdOption[0], &QPushButton::clicked, this, &frmMaintainedRoom::save);
}

int frmMaintainedRoom::exec()
{
    // Save starts disabled even when a room is held, so the held room must pass the check again
    // before it can be saved.
    cmdOption[0]->setEnabled(false);
    try {
        loadHeading();
        const std::optional<MaintainedRoom> held = ReadMaintainedRoom(idNum());
        // m_oldRoom keeps the room as read at opening. The change is sent with it as the room
        // being replaced, and the change's messages name it.
        m_oldRoom = held ? held->room : QString();
        txtRoom->setText(m_oldRoom);
        lblMaintainedRoom[2]->setText(held ? held->station : QString());
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        return QDialog::Rejected;
    }
    return MaintainedRoomDialog::exec();
}

// Leaving the box is skipped while the not-found message is up (m_telling), when the room is
// already accepted, when the box is blank, or when the dialog is hidden. This keeps the message
// box's own focus change from starting another check.
bool frmMaintainedRoom::eventFilter(QObject *watched, QEvent *event)
{
    // leaving the box accepts its room; a room not accepted keeps the focus there
    if (watched == txtRoom && event->type() == QEvent::FocusOut && !m_telling && !cmdOption[0]->isEnabled() &&
        !txtRoom->text().trimmed().isEmpty() && isVisible())
        chooseRoom(txtRoom->text());
    return MaintainedRoomDialog::eventFilter(watched, event);
}

bool frmMaintainedRoom::chooseRoom(const QString &text)
{
    bool found = false;
    try {
        // A thrown lookup shows the notice and is then handled as a room not found.
        found = patientSearch().ValidateRoom(text);
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
    if (!found) {
        // the old station name would read as the typed room's
        if (!text.trimmed().isEmpty() && text.trimmed() != m_toldRoom) {
            m_toldRoom = text.trimmed(); // told once, not again as the box loses the focus
            lblMaintainedRoom[2]->clear();
            m_telling = true;
            ui::MsgBox(QStringLiteral("Room ") + text.trimmed() + QStringLiteral(" not found."), ui::Buttons::OK, ui::Icon::Information,
                       ui::kNotification);
            m_telling = false;
        }
        // The focus is given back on the next event-loop turn, after the focus change under way
        // has finished, so the nurse stays in the box.
        QTimer::singleShot(0, txtRoom, [this] { txtRoom->setFocus(); });
        return false;
    }
    // The room is read from gPatientSearch. Its RoomID replaces the typed text, and the station
    // code and rate kept here are what Save sends.
    const components::RoomInfo &room = gPatientSearch->Room;
    txtRoom->setText(room.RoomID);
    lblMaintainedRoom[2]->setText(room.Station.Description);
    m_stationCode = room.Station.Code;
    m_rate = room.RoomRate;
    cmdOption[0]->setEnabled(true);
    return true;
}

void frmMaintainedRoom::save()
{
    // Save sends the box text, which after acceptance is the found RoomID, with m_oldRoom as the
    // room replaced and named when the save fails.
    changeRoom(
        [this] { return ChangeMaintainedRoom(admission(), txtRoom->text(), m_stationCode, m_rate, employeeCode(), m_oldRoom); },
        QStringLiteral("Maintained Room Successfully Updated."), ui::Icon::None, m_oldRoom, QStringLiteral("Nothing was changed."));
}
