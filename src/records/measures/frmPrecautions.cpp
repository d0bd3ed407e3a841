/*
 * Shows the chart admission's precautions read-only and lets the nurse edit and save them. The
 * constructor reads the text once into m_read and the box. The second button acts by its caption:
 * as "Edit" it unlocks the box and becomes "Save", as "Save" it asks, validates the user and calls
 * SavePrecautions with m_read as the text shown. After a refusal m_read is reloaded while the box
 * keeps the typed text.
 */
#include "records/measures/frmPrecautions.h"
#include "foundation/ErrorNotice.h"
#include "foundation/Globals.h"
#include "foundation/state/chart/CurrentChart.h"
#include "foundation/checks/Lookups.h"
#include "foundation/checks/LookupNotices.h"
#include "foundation/users/frmTransaction_UserValidation.h"
#include "platform/db/DbError.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Units.h"
#include "platform/ui/Widgets.h"
#include "records/ShownAgain.h"
#include "records/measures/MeasuresData.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

// m_idNum is the admission's number at opening, used for the first read and for the reload after a
// refusal.
frmPrecautions::frmPrecautions(QWidget *parent) : ui::Dialog(parent), m_admission(gCurrentChart.admission), m_idNum(gCurrentChart.admission.idNum)
{
    setObjectName(QStringLiteral("frmPrecautions"));
    setWindowTitle(QStringLiteral("Precautions Entry"));
    txtPrecautions = ui::memo(this, "txtPrecautions");
    txtPrecautions->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // m_read is the baseline a save is weighed against.
    m_read = GetPatientPrecautions(m_idNum);
    txtPrecautions->setPlainText(m_read);
    txtPrecautions->setReadOnly(true);
    cmdBtn[0] = ui::button(this, "cmdBtn_0", QStringLiteral("Close"));
    cmdBtn[1] = ui::button(this, "cmdBtn_1", QStringLiteral("Edit"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdBtn[1]);
    buttons->addWidget(cmdBtn[0]);
    auto *layout = new QVBoxLayout(this);
    auto *instruction = new QLabel(QStringLiteral("Please review the precautions that should be taken for the patient."), this);
    instruction->setWordWrap(true);
    layout->addWidget(instruction);
    layout->addWidget(ui::label(QStringLiteral("Precaution details:"), txtPrecautions));
    layout->addWidget(txtPrecautions, 1);
    layout->addLayout(buttons);
    resize(ui::twipsToPixelsX(6500, this), ui::twipsToPixelsY(4200, this));
    connect(cmdBtn[0], &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdBtn[1], &QPushButton::clicked, this, &frmPrecautions::editOrSave);
}

void frmPrecautions::editOrSave()
{
    // The caption is the dialog's state; nothing sets it back to "Edit", so after the first click
    // every click is a save attempt.
    if (cmdBtn[1]->text() == QLatin1String("Edit")) {
        txtPrecautions->setReadOnly(false);
        txtPrecautions->setFocus();
        cmdBtn[1]->setText(QStringLiteral("Save"));
        return;
    }
    // Any answer but Yes returns with the box still editable and the text kept.
    if (ui::MsgBox(QStringLiteral("You are about to save the changes made. Do you want to continue?"), ui::Buttons::YesNo,
                   ui::Icon::Information, QStringLiteral("Confirmation")) != ui::Answer::Yes)
        return;
    if (!ValidateUser())
        return;
    try {
        // False means the admission has no history row: told, nothing written, the dialog keeps
        // editing.
        if (!SavePrecautions(m_admission, m_read, txtPrecautions->toPlainText(), gValidatedUserId, gStationCode)) {
            ShowErrorNotice(QStringLiteral("The admission has no history record; the precautions were not saved."));
            return;
        }
    } catch (const db::DbError &e) {
        ShowErrorNotice(e);
        // told what they are now, her text stays; her next save is weighed against theirs
        if (e.number() == db::DbError::Refused)
            readShownAgain([this] { m_read = GetPatientPrecautions(m_idNum); });
        return;
    } catch (const std::exception &e) {
        // Other failures only show the notice; m_read stays as read at opening.
        ShowErrorNotice(e);
        return;
    }
    ui::MsgBox(QStringLiteral("Successfully updated precautions for the patient."), ui::Buttons::OK, ui::Icon::Information,
               QStringLiteral("Notification"));
    // The dialog closes only after a successful save.
    accept();
}
