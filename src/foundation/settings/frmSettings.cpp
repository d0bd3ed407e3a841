/*
 * Builds the Program Settings dialog in code and ties it to ProgramSettingsData. The constructor
 * lays out two check boxes and two buttons, then calls Load, which fills the boxes and keeps the
 * rows it read in m_shown. Save passes the boxes and m_shown to SaveProgramSettings. A refused
 * save reloads and keeps the dialog open; any other failure reports the error and closes. A
 * successful save updates gIsAllowNewBornEntry, emits saved and closes.
 */
#include "foundation/settings/frmSettings.h"
#include "foundation/ErrorNotice.h"
#include "foundation/Globals.h"
#include "foundation/settings/ProgramSettingsData.h"
#include "platform/db/DbError.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

frmSettings::frmSettings(QWidget *parent) : ui::Dialog(parent)
{
    setObjectName(QStringLiteral("frmSettings"));
    setWindowTitle(QStringLiteral("Program Settings"));
    Frame1 = new QGroupBox(QStringLiteral("Function System Settings"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    chkNewBornEntry = new QCheckBox(QStringLiteral("New Born Entry"), Frame1);
    chkNewBornEntry->setObjectName(QStringLiteral("chkNewBornEntry"));
    chkBdayServerDateTime = new QCheckBox(QStringLiteral("Birthday (Server Date/Time)"), Frame1);
    chkBdayServerDateTime->setObjectName(QStringLiteral("chkBdayServerDateTime"));
    auto *boxes = new QVBoxLayout(Frame1);
    boxes->addWidget(chkNewBornEntry);
    boxes->addWidget(chkBdayServerDateTime);
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addLayout(buttons);
    connect(cmdSave, &QPushButton::clicked, this, &frmSettings::Save);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    // Loading in the constructor means the boxes already hold the stored values before the dialog
    // is shown.
    Load();
}

void frmSettings::Load()
{
    // Clearing the boxes and m_shown first means a failed read leaves both as if the table had no
    // row, not as a previous load left them.
    chkNewBornEntry->setChecked(false);
    chkBdayServerDateTime->setChecked(false);
    m_shown = {};
    try {
        // If this throws, both setChecked calls are skipped.
        m_shown = ReadProgramSettings();
        chkNewBornEntry->setChecked(m_shown.first.allowNewBornEntry);
        chkBdayServerDateTime->setChecked(m_shown.first.bdayServerDateTime);
    } catch (const db::DbError &) {
        // opening ignores failures: the boxes stay cleared, and a save compares them with no row
    }
}

void frmSettings::Save()
{
    const ProgramSettings s{chkNewBornEntry->isChecked(), chkBdayServerDateTime->isChecked()};
    try {
        SaveProgramSettings(m_shown, s);
    } catch (const db::DbError &e) {
        // Refused means the stored rows no longer match m_shown; reloading shows the current
        // values and keeps the dialog open for another Save.
        if (e.number() == db::DbError::Refused) {
            // changed at another station since it was read: she decides again over the settings as they are now
            ShowErrorNotice(e);
            Load();
            return;
        }
        // Any other database error closes the dialog through accept(), as a success does, but
        // without emitting saved or changing the global.
        ui::MsgBox(e.description(), ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Notification."));
        accept();
        return;
    }
    // Only the new-born switch is copied into a global here; nothing in this file sets a global
    // for the birthday switch.
    gIsAllowNewBornEntry = s.allowNewBornEntry;
    ui::MsgBox(QStringLiteral("Program Settings successfully updated."), ui::Buttons::OK, ui::Icon::Information,
               QStringLiteral("SUCCESSFUL."));
    emit saved();
    accept();
}
