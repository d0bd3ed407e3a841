#pragma once
#include "discharge/MaintainedRoomDialog.h"
#include "platform/db/values/Money.h"

class QLineEdit;
class QPushButton;

// "Change Maintained Room": replaces the room held for the ward list's patient by another.
// "&Save" is enabled once a room was accepted (typed and Enter or left, or picked). A load or
// save that fails shows the error notice and keeps the dialog; a room closed meanwhile is
// told and the dialog closes.
class frmMaintainedRoom : public MaintainedRoomDialog {
    Q_OBJECT
public:
    explicit frmMaintainedRoom(QWidget *parent = nullptr);
    int exec() override;

    QLineEdit *txtRoom;
    QPushButton *cmdRoom;
    std::array<QLabel *, 3> lblMaintainedRoom{}; // Maintained Rm., Station Name, the station
    std::array<QPushButton *, 2> cmdOption{};     // &Save, &Exit

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The room `text` (empty: the picker) accepted as the new room; False keeps the focus, and
    // a typed room that does not exist is told and empties the station name.
    bool chooseRoom(const QString &text);
    void save();

    QString m_oldRoom;
    QString m_stationCode;
    db::Money m_rate;
    bool m_telling = false; // the box's focus goes to the message: no second check
    QString m_toldRoom;     // the unknown room last told
};
