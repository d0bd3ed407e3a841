#pragma once
#include "discharge/MaintainedRoomDialog.h"

class QPushButton;

// "Revoke Maintained Room": revokes the room held for the ward list's patient after the
// nurse confirms. A load or revoke that fails shows the error notice and keeps the dialog;
// a room closed meanwhile is told and the dialog closes.
class frmCancelMaintainedRoom : public MaintainedRoomDialog {
    Q_OBJECT
public:
    explicit frmCancelMaintainedRoom(QWidget *parent = nullptr);
    int exec() override;

    // 0-2 the captions Maintained Rm., Station Name, Rm. Rate; 3-5 their values.
    std::array<QLabel *, 6> lblMaintainedRoom{};
    std::array<QPushButton *, 2> cmdOption{}; // &Revoke/Cancel, &Exit

private:
    void revoke();
};
