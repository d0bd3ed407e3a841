/*
 * Dialog that shows the room held for an admission and revokes it on request. exec fills the three
 * value labels from ReadMaintainedRoom before showing. revoke reads the room back from those
 * labels and asks for confirmation. It then leaves the revoke and its outcome messages to the base
 * class's changeRoom.
 */
#include "discharge/frmCancelMaintainedRoom.h"
#include "discharge/MaintainedRoomData.h"
#include "foundation/ErrorNotice.h"
#include "foundation/Globals.h"
#include "foundation/users/RevokeSubject.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Widgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmCancelMaintainedRoom::frmCancelMaintainedRoom(QWidget *parent) : MaintainedRoomDialog(parent)
{
    setObjectName(QStringLiteral("frmCancelMaintainedRoom"));
    setWindowTitle(QStringLiteral("Revoke Maintained Room"));
    auto *room = new QGridLayout;
    const char *const captions[] = {"Maintained Rm.", "Station Name", "Rm. Rate"};
    // Six labels fill a grid where i%3 gives the row and i/3 the column. Captions 0-2 sit in
    // column 0 with values 3-5 beside them; for example, i=4 lands at row 1, column 1, next to
    // Station Name.
    for (int i = 0; i < 6; ++i) {
        auto *l = new QLabel(i < 3 ? QLatin1String(captions[i]) : QString(), this);
        l->setObjectName(QStringLiteral("lblMaintainedRoom_%1").arg(i));
        lblMaintainedRoom[size_t(i)] = l;
        room->addWidget(l, i % 3, i / 3);
    }
    cmdOption[0] = ui::button(this, "cmdOption_0", QStringLiteral("&Revoke/Cancel"));
    cmdOption[1] = ui::button(this, "cmdOption_1", QStringLiteral("&Exit"));
    layOut(room, cmdOption);
    connect(cmdOption[0], &QPushButton::clicked, this, &frmCancelMaintainedRoom::revoke);
}

int frmCancelMaintainedRoom::exec()
{
    try {
        loadHeading();
        // No held room leaves all three values blank rather than failing. A thrown read shows the
        // notice and returns Rejected without showing the dialog.
        const std::optional<MaintainedRoom> held = ReadMaintainedRoom(idNum());
        lblMaintainedRoom[3]->setText(held ? held->room : QString());
        lblMaintainedRoom[4]->setText(held ? held->station : QString());
        lblMaintainedRoom[5]->setText(held ? held->rate.toDisplay() : QString());
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        return QDialog::Rejected;
    }
    return MaintainedRoomDialog::exec();
}

void frmCancelMaintainedRoom::revoke()
{
    // the room the nurse sees, read now: only that room is revoked
    const QString room = lblMaintainedRoom[3]->text().trimmed();
    // The confirmation names the room, station and rate exactly as the labels show them, trimmed.
    const RevokeSubject subject{QStringLiteral("Maintained room %1 (%2, rate %3)").arg(room, lblMaintainedRoom[4]->text().trimmed(),
                                                                                      lblMaintainedRoom[5]->text().trimmed()),
                                {}};
    if (!ConfirmRevoke(subject))
        return;
    // The lambda captures the room text by value, so the revoke and both messages use the room
    // shown when the nurse confirmed.
    changeRoom([this, room] { return RevokeMaintainedRoom(admission(), employeeCode(), room); },
               QStringLiteral("Maintained room %1 revoked.").arg(room), ui::Icon::Warning, room, QStringLiteral("Nothing was revoked."));
}
