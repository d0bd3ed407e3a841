/*
 * Dialog that replaces the chart admission's diet. Opening reads the stored diet into the old-diet
 * box, the hidden code box and the remarks. Picking from the code search fills the new diet, its
 * code and its remarks. Save validates the user and hands a DietChange, carrying the diet as read,
 * to SaveDietChange. m_read is the only record of what the nurse saw, so it is refreshed after a
 * failing save; the next attempt then compares against the stored diet.
 */
#include "discharge/diet/frmPostDiet.h"
#include "components/search/CodeSearch.h"
#include "discharge/diet/DietData.h"
#include "foundation/ErrorNotice.h"
#include "foundation/Globals.h"
#include "foundation/ServerClock.h"
#include "foundation/settings/Parameters.h"
#include "foundation/state/chart/CurrentChart.h"
#include "foundation/users/frmTransaction_UserValidation.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Widgets.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

// The admission is taken from the chart once, here, so a later change of chart does not change
// which admission this window saves.
frmPostDiet::frmPostDiet(QWidget *parent)
    : ui::Dialog(parent), m_admission(gCurrentChart.admission)
{
    setObjectName(QStringLiteral("frmPostDiet"));
    setWindowTitle(QStringLiteral("Post New Diet"));
    txtOldDiet = ui::readOnlyBox(this, "txtOldDiet", 260);
    txtNewDiet = ui::readOnlyBox(this, "txtNewDiet", 260);
    txtNewDiet->setFocusPolicy(Qt::StrongFocus);
    cmdSearchDiet = ui::button(this, "cmdSearchDiet", QStringLiteral("..."));
    txtDietCode = ui::textBox(this, "txtDietCode", 0);
    // The code box stays hidden, yet its text is what Save checks for and sends as the diet code.
    txtDietCode->setVisible(false);
    txtRemarks = ui::memo(this, "txtRemarks");
    txtRemarks->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    chkExtraMeal = new QCheckBox(QStringLiteral("Extra Meal"), this);
    chkExtraMeal->setObjectName(QStringLiteral("chkExtraMeal"));
    chkCouncel = new QCheckBox(QStringLiteral("for Counceling"), this);
    chkCouncel->setObjectName(QStringLiteral("chkCouncel"));
    Command1[0] = ui::button(this, "Command1_0", QStringLiteral("&Save"));
    Command1[1] = ui::button(this, "Command1_1", QStringLiteral("&Close"));

    auto *g = new QGridLayout;
    g->addWidget(ui::label(QStringLiteral("Old Diet"), txtOldDiet), 0, 0);
    g->addWidget(txtOldDiet, 0, 1, 1, 2);
    g->addWidget(ui::label(QStringLiteral("New Diet"), txtNewDiet), 1, 0);
    g->addWidget(txtNewDiet, 1, 1);
    g->addWidget(cmdSearchDiet, 1, 2);
    g->addWidget(ui::label(QStringLiteral("Remarks"), txtRemarks), 2, 0, Qt::AlignTop);
    g->addWidget(txtRemarks, 2, 1, 1, 2);
    auto *marks = new QHBoxLayout;
    marks->addWidget(chkExtraMeal);
    marks->addWidget(chkCouncel);
    marks->addStretch(1);
    g->addLayout(marks, 3, 1, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command1[0]);
    buttons->addWidget(Command1[1]);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(g, 1);
    layout->addLayout(buttons);

    ui::Keys::of(this).setPreview(true);
    // Return in the new-diet box is swallowed by setting the key to 0, and opens the search seeded
    // with the last picked diet name.
    ui::Keys::of(txtNewDiet).onKeyDown([this](int &key, int) {
        if (key == ui::KeyCode::Return) {
            key = 0;
            searchDiet(m_newDiet);
        }
    });
    // The button searches with no seed text, unlike Return, which passes the last picked name.
    connect(cmdSearchDiet, &QPushButton::clicked, this, [this] { searchDiet(QString()); });
    connect(Command1[0], &QPushButton::clicked, this, &frmPostDiet::save);
    connect(Command1[1], &QPushButton::clicked, this, &QDialog::reject);
}

int frmPostDiet::exec()
{
    load();
    return ui::Dialog::exec();
}

void frmPostDiet::load()
{
    // When the parameter hides extra meal, the box is hidden here, and save sends an empty
    // extra-meal mark whatever the box's state.
    chkExtraMeal->setVisible(!gParameters().HideExtraMeal());
    try {
        // m_read and the boxes change only when the read succeeds; a thrown read leaves them as
        // they were.
        m_read = ReadPostedDiet(m_admission.idNum);
        txtOldDiet->setText(m_read.diet);
        txtDietCode->setText(m_read.dietId);
        txtRemarks->setPlainText(m_read.remarks);
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
}

void frmPostDiet::showDietNow()
{
    try {
        // Only the old-diet box is refreshed. The code, remarks and new diet keep the nurse's
        // entries, while m_read now holds what the next save must match.
        m_read = ReadPostedDiet(m_admission.idNum);
        txtOldDiet->setText(m_read.diet);
    } catch (const std::exception &) {
        // the window keeps what it showed: the next Save is refused again if it changed
    }
}

void frmPostDiet::searchDiet(const QString &text)
{
    components::clsCodeSearch *search = CodeSearch();
    if (!search)
        return;
    try {
        // A false answer, with nothing picked, leaves every box as it was. A thrown error shows
        // the notice instead.
        if (!search->SearchListing(text, 6))
            return;
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        return;
    }
    m_newDiet = search->DietRecord.Diet;
    txtNewDiet->setText(m_newDiet);
    txtDietCode->setText(search->DietRecord.ResultCode);
    // Picking a diet replaces the remarks with that diet's own, overwriting anything typed.
    txtRemarks->setPlainText(search->DietRecord.Remarks);
}

void frmPostDiet::save()
{
    // With no code picked yet, Save opens the search instead of saving, and the nurse must press
    // Save again.
    if (txtDietCode->text().isEmpty()) {
        searchDiet(QString());
        return;
    }
    DietChange d;
    d.extraMeal = !gParameters().HideExtraMeal() && chkExtraMeal->isChecked() ? QStringLiteral("Y") : QString();
    d.counselling = chkCouncel->isChecked() ? QStringLiteral("Y") : QString();
    // ValidateUser fills the global validated user. A blank id stops here, before the server date
    // is read or anything is saved.
    ValidateUser();
    if (gValidatedUserId.trimmed().isEmpty())
        return;
    try {
        // The server's clock, read into gServerDate, stamps the change rather than the
        // workstation's.
        GetServerDate();
        d.admission = m_admission;
        d.read = m_read;
        d.dietId = txtDietCode->text();
        d.at = gServerDate;
        d.remarks = txtRemarks->toPlainText();
        d.postedBy = gValidatedUserName;
        d.newDiet = m_newDiet;
        d.userId = gValidatedUserId;
        d.stationId = gStationCode;
        SaveDietChange(d);
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        showDietNow(); // what she is told is what the next Save replaces
        return;
    }
    ui::MsgBox(QStringLiteral("Successfully updated patient's diet."), ui::Buttons::OK, ui::Icon::Information,
               QStringLiteral("Notification"));
    // Only a save that returned without throwing reaches the message and closes with Accepted.
    accept();
}
