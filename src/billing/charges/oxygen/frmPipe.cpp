/*
 * Runs the piped-oxygen dialog for the admission that the caller sets through setIdNum. exec calls
 * LoadPipe before showing the dialog. LoadPipe reads the item's hourly rate, the admission and the
 * admission's open-tank record. From these it fills the read-only boxes and enables only the ON or
 * the OFF option that applies. Save passes the chosen option, the start time kept by LoadPipe and
 * the admission to OpenCloseTank.
 */
#include "billing/charges/oxygen/frmPipe.h"
#include "billing/GridNumbers.h"
#include "billing/charges/oxygen/OxygenData.h"
#include "platform/ui/LabelButtons.h"
#include "components/CurrentUser.h"
#include "foundation/ErrorNotice.h"
#include "foundation/Globals.h"
#include "foundation/ServerClock.h"
#include "foundation/state/Components.h"
#include "foundation/state/ServerDate.h"
#include "platform/db/DbError.h"
#include "platform/db/values/Numeric.h"
#include "platform/db/values/Quantity.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {


// Each box is display only. The nurse's only choice in this dialog is ON or OFF.
QLineEdit *box(QWidget *parent, const char *name)
{
    auto *b = new QLineEdit(parent);
    b->setObjectName(QLatin1String(name));
    b->setReadOnly(true);
    return b;
}

} // namespace

frmPipe::frmPipe()
{
    setObjectName(QStringLiteral("frmPipe"));
    setWindowTitle(QStringLiteral("PIPE IN"));
    lblCode = shownBox("lblCode");
    lblDescription = shownBox("lblDescription");
    lblConsumed = shownBox("lblConsumed");
    txtTank = box(this, "txtTank");
    txtStart = box(this, "txtStart");
    txtEnd = box(this, "txtEnd");
    Option1[0] = new QRadioButton(QStringLiteral("ON"), this);
    Option1[1] = new QRadioButton(QStringLiteral("OFF"), this);
    Option1[0]->setObjectName(QStringLiteral("Option1_0"));
    Option1[1]->setObjectName(QStringLiteral("Option1_1"));
    lblSave = labelButtons->add(this, "lblSave", QStringLiteral("Save"), [this] { Save(); });
    lblExit = labelButtons->add(this, "lblExit", QStringLiteral("Exit"), [this] { reject(); });

    auto *grid = new QGridLayout;
    // The "Rate/hr" row shows txtTank, which holds the hourly rate.
    const std::pair<const char *, QWidget *> rows[] = {{"Code", lblCode},          {"Description", lblDescription},
                                                       {"Rate/hr", txtTank},       {"Starting Time", txtStart},
                                                       {"Time Stopped", txtEnd},   {"Total Amount", lblConsumed}};
    int row = 0;
    for (const auto &[text, w] : rows) {
        grid->addWidget(new QLabel(QString::fromLatin1(text), this), row, 0);
        grid->addWidget(w, row++, 1);
    }
    auto *options = new QHBoxLayout;
    options->addWidget(Option1[0]);
    options->addWidget(Option1[1]);
    options->addStretch();
    grid->addLayout(options, row, 1);
    arrange(grid, {lblSave, lblExit});
}

// Month, day and hour have no leading zeros, and the clock is 12-hour with AM or PM.
QString frmPipe::TimeText(const QDateTime &t)
{
    return t.toString(QStringLiteral("M/d/yyyy h:mm:ss AP"));
}

// Both times are cut to the start of their hour before the difference is taken. So 9:50 to 10:10
// counts 1, 9:05 to 9:55 counts 0, and 9:00 to 11:59 counts 2.
qint64 frmPipe::HourBoundaries(const QDateTime &from, const QDateTime &to)
{
    const auto hourStart = [](const QDateTime &t) { return QDateTime(t.date(), QTime(t.time().hour(), 0)); };
    return hourStart(from).secsTo(hourStart(to)) / 3600;
}

// A DbError while loading shows the notice and answers Rejected without showing the dialog.
int frmPipe::exec()
{
    try {
        LoadPipe();
    } catch (const db::DbError &e) {
        ShowErrorNotice(e);
        return Rejected;
    }
    return ui::Dialog::exec();
}

// Every box is cleared, the rate reset and both options re-enabled first, so nothing from an
// earlier admission or opening carries over.
void frmPipe::LoadPipe()
{
    for (QLabel *l : {lblCode, lblDescription, lblConsumed})
        l->clear();
    for (QLineEdit *b : {txtTank, txtStart, txtEnd})
        b->clear();
    m_rate = {};
    for (QRadioButton *o : Option1)
        o->setEnabled(true);

    // This refreshes gServerDate, which serves both as the start time of a new pipe and as the end
    // time of a running one.
    GetServerDate();
    // Code, description and rate are shown only when a rate is read. Without a rate, m_rate keeps
    // its default value.
    if (const std::optional<db::Money> rate = ReadPipeRate(m_code)) {
        m_rate = *rate;
        lblCode->setText(u' ' + m_code);
        lblDescription->setText(u' ' + m_description);
        txtTank->setText(chargeNumber(m_rate));
    }
    // The admission is read once, here, and Save writes for this copy.
    m_admission = ReadAdmission(m_idNum.trimmed());
    const std::optional<OpenTank> tank = ReadOpenTank(m_idNum);
    if (!tank) {
        Option1[1]->setEnabled(false);
        Option1[0]->setChecked(true);
        m_start = gServerDate;
        txtStart->setText(TimeText(gServerDate));
    } else if (tank->status) {
        m_start = tank->openingTime;
        txtStart->setText(TimeText(tank->openingTime));
        txtEnd->setText(TimeText(gServerDate));
        // For example, a rate of 50 on a pipe opened at 8:40 and shown at 11:10 passes 3 hour
        // boundaries, giving an amount of 150.
        lblConsumed->setText(db::Quantity::whole(HourBoundaries(tank->openingTime, gServerDate)).times(m_rate).toString());
        Option1[0]->setEnabled(false);
        Option1[1]->setChecked(true);
    } else {
        Option1[0]->setEnabled(false);
    }
}

// A missing admission is raised as a DbError, so it shares the notice path with a failing
// OpenCloseTank, and the dialog stays open. A checked ON opens the pipe; otherwise OpenCloseTank
// is told to close it.
void frmPipe::Save()
{
    try {
        if (!m_admission)
            throw db::DbError(db::DbError::Refused, QStringLiteral("The admission %1 could not be read. Nothing was saved.").arg(m_idNum.trimmed()));
        OpenCloseTank(gStationCode, *m_admission, m_code, m_start, gCurrentUser ? gCurrentUser->EmployeeCode : QString(),
                      Option1[0]->isChecked());
    } catch (const db::DbError &e) {
        ShowErrorNotice(e);
        return;
    }
    accept();
}
