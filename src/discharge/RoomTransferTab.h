#pragma once
// The "Room Transfer" tab of the chart's discharge dialog: moves the chart's admission to
// another room at once, or (DisableRoomTransferNotice) sends the admitting department a
// request. Checks tell the nurse themselves; a database failure shows the error notice and
// keeps the tab with its entries.
#include "discharge/RoomTransferData.h"
#include "foundation/admission/Admission.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimeEdit;

class RoomTransferTab : public QWidget {
    Q_OBJECT
public:
    explicit RoomTransferTab(QWidget *parent = nullptr);

    // The tab for `admission` as the window read it (the room it shows, the admission its save
    // holds to), its baby's name ("LAST, FIRST MIDDLE"), her station and the server's time.
    void load(const Admission &admission, const QString &patientName, const QString &oldStation, const QDateTime &serverNow);
    // The tab holds `now`, the admission as the gate read it after a move elsewhere: her old
    // room is the one she lies in now.
    void follow(const Admission &now);
    // Sends requests instead of moving the patient: the transfer time is not asked.
    void setRequestMode(bool on);

    // The tab was chosen: the focus on the new room, and a maintained room proposed as the only
    // new room, the four boxes locked.
    void tabChosen();
    // The new room exists, is not the old one, is not dearer when Billing must approve, and a
    // room of another station leaves no request pending. The found room's id, station and
    // rate (gNewRoomRate) are taken. A typed room that does not exist is told ("Room X not
    // found.") and kept for the nurse to put right. DbError reaches the caller.
    bool checkRoom();
    // Today's server date at the picker's time lies between the admission and the server's
    // time; otherwise tells so and sets the picker to the server's time.
    bool checkTransferTime();
    // 0 "&Save New Room", 1 "&Close".
    void cmdTransfer_Click(int index);

    QLineEdit *txtOldRoom;
    QLineEdit *txtOldStation;
    QLineEdit *txtNewRoom;
    QLineEdit *txtNewStation;
    QCheckBox *chkAdditionBeds;
    QLabel *lblTimetransfer;
    QTimeEdit *dtpTimeTransfer;
    std::array<QPushButton *, 2> cmdTransfer{}; // &Save New Room, &Close

signals:
    // The dialog closes; `moved`: the patient was moved or the request sent, so the chart
    // closes too.
    void finished(bool moved);
    // A save was refused because she was moved or re-accounted elsewhere: the tab took `now`,
    // and the dialog holds it too.
    void followed(const Admission &now);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void save();
    bool passesChecks();
    bool transfer();
    QDateTime transferMoment() const;

    QString m_idNum;
    Admission m_admission;
    bool m_requests = false;
    bool m_roomUnknown = false; // the last room check found no such room
    bool m_roomTaken = false;   // ... or another baby in a room of one
    RoomOccupancy m_occupancy;  // who lies in the room the last check found
    QString m_patientName;
};
