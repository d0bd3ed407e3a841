/*
 * Base of the maintained-room dialogs: a heading grid of four captions beside four sunken value
 * labels, filled from the patient component's current admission, and the run of one room change
 * with its message to the nurse. A subclass calls loadHeading before changeRoom, since changeRoom
 * uses m_admission and the name and number labels that loadHeading sets. layOut stacks the
 * heading, the subclass's room grid and the button row.
 */
#include "discharge/MaintainedRoomDialog.h"
#include "discharge/MaintainedRoomData.h"
#include "components/CurrentUser.h"
#include "components/search/PatientSearch.h"
#include "foundation/state/Components.h"
#include "foundation/BabyName.h"
#include "foundation/ErrorNotice.h"
#include "foundation/gate/RefusedSave.h"
#include "foundation/Globals.h"
#include "foundation/MainWindowHooks.h"
#include "platform/ui/Units.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

MaintainedRoomDialog::MaintainedRoomDialog(QWidget *parent) : ui::Dialog(parent)
{
    m_heading = new QGridLayout;
    const char *const captions[] = {"PATIENT NAME", "ADM DATE", "HOSP. #", "ADM. #"};
    // Row i % 4 and column i / 4 put the captions 0-3 in column 0 and the values 4-7 in column 1;
    // for example i = 6 goes to row 2, column 1, beside "HOSP. #".
    for (int i = 0; i < 8; ++i) {
        auto *l = new QLabel(i < 4 ? QLatin1String(captions[i]) : QString(), this);
        l->setObjectName(QStringLiteral("lblInfo_%1").arg(i));
        if (i >= 4)
            l->setFrameShape(QFrame::Panel), l->setFrameShadow(QFrame::Sunken);
        lblInfo[size_t(i)] = l;
        m_heading->addWidget(l, i % 4, i / 4);
    }
    // Only the value column takes extra width.
    m_heading->setColumnStretch(1, 1);
}

void MaintainedRoomDialog::loadHeading()
{
    const components::AdmissionRecord &adm = patientSearch().Admission;
    // the name of the admission the other three boxes show, from the same record
    const components::PatientRecord &p = adm.Patient;
    // Shown as "Last, First Middle", each part trimmed.
    lblInfo[4]->setText(p.Lastname.trimmed() + QStringLiteral(", ") + p.FirstName.trimmed() + u' ' + p.MiddleName.trimmed());
    lblInfo[5]->setText(ui::formatDate(adm.AdmissionDate, QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM")));
    lblInfo[6]->setText(adm.HospitalNumber);
    lblInfo[7]->setText(adm.IDNumber);
    // Taken from the same record as the labels, so the admission the save holds is the one the
    // heading shows.
    m_admission = AdmissionOf(adm);
}

QString MaintainedRoomDialog::idNum() const
{
    // Read back from the value label, so it stays empty until loadHeading has run.
    return lblInfo[7]->text().trimmed();
}

QString MaintainedRoomDialog::employeeCode()
{
    // Empty when no user is logged in.
    return gCurrentUser ? gCurrentUser->EmployeeCode : QString();
}

void MaintainedRoomDialog::changeRoom(const std::function<bool()> &change, const QString &success, ui::Icon icon, const QString &room,
                                      const QString &nothing)
{
    bool changed = false;
    try {
        // Any exception from `change`, including the gate's refusal, ends here; the early return
        // leaves the dialog open.
        changed = change();
    } catch (const std::exception &e) {
        // moved elsewhere meanwhile: the next save holds her as she is now
        TellFailedSave(e, m_admission);
        return;
    }
    if (changed) {
        // Run only after a write has succeeded.
        WardRowsChanged(); // the ward list's "&Maintained Room" follows
        ui::MsgBox(success + QStringLiteral("\n\n") + NamedBaby(lblInfo[4]->text(), idNum()), ui::Buttons::OK, icon,
                   QStringLiteral("Notification"));
    } else {
        // nothing written: why is read again, never guessed
        try {
            // This second read can fail too; its error is shown and the dialog still closes below.
            ui::MsgBox(WhyMaintainedRoomUnchanged(m_admission, room, nothing), ui::Buttons::OK, ui::Icon::Information,
                       QStringLiteral("Notification"));
        } catch (const std::exception &e) {
            ShowErrorNotice(e);
        }
    }
    // Accepted only when something changed; "nothing changed" closes as Rejected.
    done(changed ? QDialog::Accepted : QDialog::Rejected);
}

void MaintainedRoomDialog::layOut(QGridLayout *room, const std::array<QPushButton *, 2> &buttons)
{
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(buttons[0]);
    row->addWidget(buttons[1]);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(m_heading);
    layout->addLayout(room);
    layout->addLayout(row);
    // Only the second button is wired here; it rejects and also serves as the Escape button.
    connect(buttons[1], &QPushButton::clicked, this, &QDialog::reject);
    setCancelButton(buttons[1]);
}
