/*
 * Shows one admission's discharge notice in a read-only form and lets the current user clear the
 * patient for discharge. exec runs load before the dialog shows, and load reads the notice for
 * IdNum, so IdNum must be set first. load fills the boxes and uses the notice's clearance time to
 * decide whether the clearing remarks can be edited and whether Save is enabled. save passes the
 * admission number on show, the user's employee code and the typed remarks to
 * ClearPatientForDischarge, then reports success and accepts. A refused clearance reloads the
 * form, so a clearance stored from another workstation appears.
 */
#include "discharge/desk/frmClearPatient.h"
#include "components/CurrentUser.h"
#include "discharge/desk/DischargeNoticeData.h"
#include "foundation/ErrorNotice.h"
#include "foundation/state/Components.h"
#include "platform/db/DbError.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Widgets.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Builds a titled group box with one captioned form row per pair, in the order given; addRow moves
// each widget into the box, whichever parent it was created with.
QGroupBox *frame(QWidget *parent, const QString &title, std::initializer_list<std::pair<const char *, QWidget *>> rows)
{
    auto *box = new QGroupBox(title, parent);
    auto *form = new QFormLayout(box);
    for (const auto &[caption, widget] : rows)
        form->addRow(QLatin1String(caption), widget);
    return box;
}

} // namespace

frmClearPatient::frmClearPatient(QWidget *parent) : ui::Dialog(parent)
{
    setObjectName(QStringLiteral("frmClearPatient"));
    setWindowTitle(QStringLiteral("Clear Patient"));
    txtSname = ui::readOnlyBox(this, "txtSname");
    txtFName = ui::readOnlyBox(this, "txtFName");
    txtMName = ui::readOnlyBox(this, "txtMName");
    txtHospNo = ui::readOnlyBox(this, "txtHospNo");
    txtAdmNo = ui::readOnlyBox(this, "txtAdmNo");
    txtADMDate = ui::readOnlyBox(this, "txtADMDate", 170);
    txtRoomNo = ui::readOnlyBox(this, "txtRoomNo");
    txtDoctor = ui::readOnlyBox(this, "txtDoctor", 220);
    txtNoticeDate = ui::readOnlyBox(this, "txtNoticeDate", 170);
    txtOrderDate = ui::readOnlyBox(this, "txtOrderDate", 170);
    txtDischargeNurse = ui::readOnlyBox(this, "txtDischargeNurse");
    txtRemarks = ui::memo(this, "txtRemarks");
    txtRemarks->setReadOnly(true);
    txtClearDate = ui::readOnlyBox(this, "txtClearDate", 170);
    txtClearedBy = ui::readOnlyBox(this, "txtClearedBy", 220);
    // kClearRemarksLength is the count of characters of clearing remarks that the clearance keeps
    // (30), so this box follows the same limit.
    txtClearRemarks = ui::memo(this, "txtClearRemarks", kClearRemarksLength);
    txtClearRemarks->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    cmdSave = ui::button(this, "cmdSave", QStringLiteral("&Save"));
    cmdIgnore = ui::button(this, "cmdIgnore", QStringLiteral("&Ignore"));

    auto *banner = new QLabel(QStringLiteral("Clear Patient for Discharge"), this);
    QFont big = banner->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 4);
    banner->setFont(big);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdIgnore);
    auto *all = new QVBoxLayout(this);
    all->addWidget(banner);
    all->addWidget(frame(this, QStringLiteral("Patient's Name"),
                         {{"Last Name", txtSname}, {"First Name", txtFName}, {"Middle Name", txtMName}}));
    all->addWidget(frame(this, QStringLiteral("Hospital Information"),
                         {{"Hospital No.", txtHospNo}, {"Admission No.", txtAdmNo}, {"Admission Date", txtADMDate},
                          {"Room No.", txtRoomNo}, {"Attending Doctor", txtDoctor}}));
    all->addWidget(frame(this, QStringLiteral("Notice Information"),
                         {{"Notice Date/Time", txtNoticeDate}, {"Order Date/Time", txtOrderDate},
                          {"Discharge Nurse", txtDischargeNurse}, {"Remarks", txtRemarks}}));
    all->addWidget(frame(this, QStringLiteral("Clearing Information"),
                         {{"Cleared Date:", txtClearDate}, {"Cleared by:", txtClearedBy}, {"Remarks", txtClearRemarks}}));
    all->addLayout(buttons);

    connect(cmdSave, &QPushButton::clicked, this, &frmClearPatient::save);
    connect(cmdIgnore, &QPushButton::clicked, this, &QDialog::reject);
    setCancelButton(cmdIgnore);
}

int frmClearPatient::exec()
{
    // load runs on every exec, so a dialog reused for another IdNum shows fresh data; it has to
    // come before QDialog::exec, which blocks until the dialog closes.
    load();
    return QDialog::exec();
}

void frmClearPatient::load()
{
    // Without a notice there is nothing to clear.
    cmdSave->setEnabled(false);
    std::optional<DischargeNotice> n;
    // A failed read shows the error and still opens the dialog, with Save left disabled and the
    // boxes untouched.
    try {
        n = ReadDischargeNotice(IdNum);
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        return;
    }
    // An admission with no notice leaves Save disabled and the boxes unfilled by this call.
    if (!n)
        return;
    txtSname->setText(n->lastName);
    txtFName->setText(n->firstName);
    txtMName->setText(n->middleName);
    txtHospNo->setText(n->hospNum);
    txtAdmNo->setText(n->idNum);
    txtADMDate->setText(noticeTimeText(n->admitted));
    txtDoctor->setText(n->doctor);
    txtRoomNo->setText(n->room);
    txtNoticeDate->setText(noticeTimeText(n->noticed));
    txtOrderDate->setText(noticeTimeText(n->ordered));
    txtDischargeNurse->setText(n->dischargeNurse);
    txtRemarks->setPlainText(n->remarks);
    // An invalid clearance time means the notice is still open. When open, Cleared by shows the
    // current user as "(code) name", the date reads "For clearing", the remarks start empty and
    // editable, and Save is enabled. When cleared, the stored clearer, time and remarks show
    // read-only, Save is disabled and Ignore becomes Close.
    const bool cleared = n->cleared.isValid();
    txtClearedBy->setText(cleared ? n->clearedBy
                                  : QStringLiteral("(%1) %2").arg(gCurrentUser->EmployeeCode, gCurrentUser->EmployeeName));
    txtClearDate->setText(cleared ? noticeTimeText(n->cleared) : QStringLiteral("For clearing"));
    txtClearRemarks->setPlainText(cleared ? n->clearRemarks : QString());
    txtClearRemarks->setReadOnly(cleared);
    cmdSave->setEnabled(!cleared);
    cmdIgnore->setText(cleared ? QStringLiteral("&Close") : QStringLiteral("&Ignore"));
}

void frmClearPatient::save()
{
    try {
        // The wait cursor is set inside the try, and the scope guard restores it when that block
        // is left, whether by return or by throw, so the normal cursor is back before the error
        // notice or message box appears.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        // The admission number is taken from the box that load filled, not from IdNum, and the
        // remarks go as typed; the data layer keeps at most kClearRemarksLength characters of
        // them.
        ClearPatientForDischarge(txtAdmNo->text(), gCurrentUser->EmployeeCode, txtClearRemarks->toPlainText());
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        // what stands now: a clearance stored elsewhere shows; her remarks stay otherwise
        if (const auto *refused = dynamic_cast<const db::DbError *>(&e); refused && refused->number() == db::DbError::Refused)
            load();
        return;
    }
    // a clearance is not the discharge: she stays admitted until the desk discharges her
    ui::MsgBox(QStringLiteral("Patient has been cleared for discharge.\r\n\r\n%1, %2 (%3) is cleared for discharge and still "
                              "admitted; discharge her with the red Discharge button on the toolbar or the menu bar's \"Discharge Desk\" "
                              "(Alt+K).")
                   .arg(txtSname->text().trimmed(), txtFName->text().trimmed(), txtAdmNo->text().trimmed()),
               ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Notification"));
    // The dialog is accepted only after a stored clearance; every failure path has already
    // returned with the dialog still open and the typed remarks kept.
    accept();
}
