/*
 * Builds the three modal dialogs a report command shows before it opens a report: a date range,
 * one date shown as month, year or full date, and a location pick. None returns its answer from
 * exec(). Each dialog empties or reloads its answer first, and its button handler writes
 * gReportDateFrom and gReportDateTo, or gPickedLocationId and gPickedLocationName, before
 * accept(). The caller therefore reads those globals only after exec() returns. In each dialog,
 * both buttons reach one click handler with their index.
 */
#include "foundation/reports/ReportDialogs.h"
#include "foundation/reports/ReportDialogsData.h"
#include "foundation/Globals.h"
#include "foundation/ServerClock.h"
#include "platform/ui/Widgets.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Right-aligns the pair: the stretch takes the spare width, so first sits just left of second at
// the row's end. The row has no parent until the caller adds it to a layout.
QHBoxLayout *buttonRow(QPushButton *first, QPushButton *second)
{
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(first);
    row->addWidget(second);
    return row;
}

} // namespace

frmReport::frmReport(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmReport"));
    setWindowTitle(QStringLiteral("ENTER Report Date"));
    fraFrom = new QGroupBox(this);
    fraFrom->setObjectName(QStringLiteral("fraFrom"));
    dtpFrom = ui::datePicker(fraFrom, "dtpFrom");
    dtpTo = ui::datePicker(fraFrom, "dtpTo");
    auto *grid = new QGridLayout(fraFrom);
    auto *from = new QLabel(QStringLiteral("FROM"), fraFrom);
    auto *to = new QLabel(QStringLiteral("TO"), fraFrom);
    from->setBuddy(dtpFrom);
    to->setBuddy(dtpTo);
    // FROM is on row 0 and TO on row 1; the stretch on column 1 lets the pickers take the dialog's
    // width.
    grid->addWidget(from, 0, 0);
    grid->addWidget(dtpFrom, 0, 1);
    grid->addWidget(to, 1, 0);
    grid->addWidget(dtpTo, 1, 1);
    grid->setColumnStretch(1, 1);
    cmdOption_0 = ui::button(this, "cmdOption_0", QStringLiteral("&View"));
    cmdOption_1 = ui::button(this, "cmdOption_1", QStringLiteral("&Close"));
    // Making &View the default means Enter in a picker runs the range check, as a click would.
    cmdOption_0->setDefault(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fraFrom);
    layout->addLayout(buttonRow(cmdOption_0, cmdOption_1));
    connect(cmdOption_0, &QPushButton::clicked, this, [this] { cmdOption_Click(0); });
    connect(cmdOption_1, &QPushButton::clicked, this, [this] { cmdOption_Click(1); });
    setMinimumWidth(320);
}

int frmReport::exec()
{
    // Emptied before showing, so a dialog left by the close box, which skips cmdOption_Click,
    // still leaves null dates that the caller reads as cancelled.
    gReportDateFrom = QDate();
    gReportDateTo = QDate();
    // the server date as last read
    const QDate today = gServerDate.isValid() ? gServerDate.date() : QDate::currentDate();
    // The maximum is today, so neither date can lie after the server's day. When the server date
    // was never read, the workstation's date is used instead.
    dtpFrom->setMaximumDate(today);
    dtpTo->setMaximumDate(today);
    dtpFrom->setDate(today);
    dtpTo->setDate(today);
    return QDialog::exec();
}

void frmReport::cmdOption_Click(int index)
{
    // Cleared on every click, so a refused range leaves both results null while the dialog stays
    // open for a correction.
    gReportDateFrom = QDate();
    gReportDateTo = QDate();
    if (index == 1) {
        reject();
        return;
    }
    // For example, From 03/05/2024 with To 03/04/2024 shows the notice and returns without
    // closing. Equal dates pass as a one-day range.
    if (dtpFrom->date() > dtpTo->date()) {
        ui::MsgBox(QStringLiteral("Invalid dates."), ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Notification"));
        return;
    }
    gReportDateFrom = dtpFrom->date();
    gReportDateTo = dtpTo->date();
    accept();
}

frmReportDate::frmReportDate(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmReportDate"));
    setWindowTitle(QStringLiteral("Report Date"));
    dtpDate = ui::datePicker(this, "dtpDate");
    auto *label = new QLabel(QStringLiteral("Report Date"), this);
    label->setBuddy(dtpDate);
    cmdOption_0 = ui::button(this, "cmdOption_0", QStringLiteral("OK"));
    cmdOption_1 = ui::button(this, "cmdOption_1", QStringLiteral("Cancel"));
    cmdOption_0->setDefault(true);
    auto *row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(dtpDate, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttonRow(cmdOption_0, cmdOption_1));
    connect(cmdOption_0, &QPushButton::clicked, this, [this] { cmdOption_Click(0); });
    connect(cmdOption_1, &QPushButton::clicked, this, [this] { cmdOption_Click(1); });
    setMinimumWidth(300);
}

int frmReportDate::exec()
{
    // Unlike frmReport, this reads the server clock afresh. A failing read leaves exec() before
    // the dialog shows, with the results already null.
    gReportDateFrom = QDate();
    gReportDateTo = QDate();
    GetServerDate();
    const QDate today = gServerDate.date();
    // The mode changes only how the picker shows the date; the picked value stays a full date.
    // Mode 1 on 2024-03-05 shows 03/2024 yet returns 2024-03-05.
    switch (m_mode) {
    case 1: dtpDate->setDisplayFormat(QStringLiteral("MM/yyyy")); break;
    case 2: dtpDate->setDisplayFormat(QStringLiteral("yyyy")); break;
    case 3: dtpDate->setDisplayFormat(QStringLiteral("yyyy-MM")); break;
    default: dtpDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy")); break;
    }
    dtpDate->setDate(today);
    return QDialog::exec();
}

void frmReportDate::cmdOption_Click(int index)
{
    gReportDateFrom = QDate();
    gReportDateTo = QDate();
    if (index == 0) {
        // The one date goes into both results, so a caller reading a range gets a single day.
        gReportDateFrom = dtpDate->date();
        gReportDateTo = dtpDate->date();
        accept();
    } else {
        reject();
    }
}

frmLocation::frmLocation(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLocation"));
    setWindowTitle(QStringLiteral("Locations"));
    cboLocation = new QComboBox(this);
    cboLocation->setObjectName(QStringLiteral("cboLocation"));
    cboLocation->setEditable(true);
    cboLocation->setInsertPolicy(QComboBox::NoInsert);
    cboLocation->setMinimumContentsLength(28);
    auto *label = new QLabel(QStringLiteral("Select Location"), this);
    label->setBuddy(cboLocation);
    cmdCommand_1 = ui::button(this, "cmdCommand_1", QStringLiteral("Select"));
    cmdCommand_0 = ui::button(this, "cmdCommand_0", QStringLiteral("Cancel"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(cboLocation);
    layout->addLayout(buttonRow(cmdCommand_1, cmdCommand_0));
    connect(cmdCommand_1, &QPushButton::clicked, this, [this] { cmdCommand_Click(1); });
    connect(cmdCommand_0, &QPushButton::clicked, this, [this] { cmdCommand_Click(0); });
}

int frmLocation::exec()
{
    LoadLocations();
    return QDialog::exec();
}

void frmLocation::LoadLocations()
{
    // Both lists start with one empty entry so that list position equals box index + 1. The index
    // -1 (nothing picked) then maps to position 0, an empty id.
    cboLocation->clear();
    m_ids = QStringList{QString()};
    m_names = QStringList{QString()};
    for (const ReportLocation &l : ReadReportLocations()) {
        m_ids << l.id;
        m_names << l.name;
        cboLocation->addItem(l.name);
    }
    cboLocation->setCurrentIndex(-1); // nothing picked until the nurse picks
}

void frmLocation::cmdCommand_Click(int index)
{
    // Index 1 is Select; any other index is Cancel.
    if (index == 1) {
        int picked = cboLocation->currentIndex();
        // A text typed over the picked entry is no longer that entry.
        if (picked >= 0 && cboLocation->itemText(picked) != cboLocation->currentText())
            picked = -1;
        // Picking the second entry gives index 1, position 2 and that entry's id. A typed name
        // matching no entry gives -1, position 0 and an empty id, while the typed text still
        // becomes the name.
        gPickedLocationId = m_ids.value(picked + 1);
        gPickedLocationName = cboLocation->currentText();
        accept();
    } else {
        // Cancel empties both; the close box bypasses this handler and leaves any earlier pick in
        // place.
        gPickedLocationId.clear();
        gPickedLocationName.clear();
        reject();
    }
}
