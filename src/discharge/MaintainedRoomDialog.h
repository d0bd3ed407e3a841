#pragma once
// What the two maintained-room dialogs share: the heading of the ward list's patient (the
// patient component's current admission) and the admission number their statements use.
#include "foundation/admission/Admission.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MessageBox.h"

#include <array>
#include <functional>

class QGridLayout;
class QLabel;
class QPushButton;

class MaintainedRoomDialog : public ui::Dialog {
    Q_OBJECT
public:
    explicit MaintainedRoomDialog(QWidget *parent = nullptr);

    // 0-3 the captions PATIENT NAME, ADM DATE, HOSP. #, ADM. #; 4-7 their values.
    std::array<QLabel *, 8> lblInfo{};

protected:
    // Fills the heading; DbError when the patient component is not started.
    void loadHeading();
    QString idNum() const;
    // The admission the heading shows, as read when the dialog opened: what its save holds.
    const Admission &admission() const { return m_admission; }
    // The logged-in nurse's code.
    static QString employeeCode();
    // Runs `change` (True when the held room `room` changed); tells `success` with `icon`, or,
    // when nothing changed, why as read again, then `nothing`, and closes. A failure shows the
    // error notice and keeps the dialog.
    void changeRoom(const std::function<bool()> &change, const QString &success, ui::Icon icon, const QString &room,
                    const QString &nothing);
    // The heading, then `room`, then the two buttons; the second closes the dialog.
    void layOut(QGridLayout *room, const std::array<QPushButton *, 2> &buttons);

private:
    QGridLayout *m_heading;
    Admission m_admission;
};
