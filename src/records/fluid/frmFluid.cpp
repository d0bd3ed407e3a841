/*
 * A dialog for entering one patient's fluid figures for a picked date. It shows three shift
 * columns and a 24-hour column, each with seven boxes and its own Save. load reads the admission
 * and the server date. loadDate and showStored then fill the boxes from ReadFluidSheet and
 * remember in m_rows the stored rows each column's save must still find. Typing marks a column as
 * edited. save checks the figures, validates the user again and calls SaveFluidShift; when the
 * save is refused it re-reads the stored figures but keeps edited columns as typed. A date change,
 * Close and the two prints ask before dropping edited columns.
 */
#include "records/fluid/frmFluid.h"
#include "foundation/state/ClientRules.h"
#include "foundation/checks/MeasureBoxes.h"
#include "foundation/ErrorNotice.h"
#include "foundation/Globals.h"
#include "foundation/ServerClock.h"
#include "foundation/users/frmTransaction_UserValidation.h"
#include "platform/db/DbError.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Widgets.h"
#include "records/SheetReports.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using ui::kNotification;

// Titles over the columns, as typed: each its share of the width, centred.
QString shiftTitles(const QStringList &titles)
{
    QString cells;
    // Each cell gets an equal integer share of the width, so three titles get 33% each and one
    // title gets 100%; spaces become non-breaking so a title stays on one line.
    for (const QString &t : titles)
        cells += QStringLiteral("<td align=\"center\" width=\"%1%\">%2</td>")
                     .arg(100 / titles.size())
                     .arg(t.toHtmlEscaped().replace(u' ', QStringLiteral("&nbsp;")));
    return QStringLiteral("<table width=\"100%\"><tr>") + cells + QStringLiteral("</tr></table>");
}

} // namespace

frmFluid::frmFluid(const QString &key, const QString &patientLine, QWidget *parent) : ui::Dialog(parent), m_key(key)
{
    setObjectName(QStringLiteral("frmFluid"));
    setWindowTitle(QStringLiteral("Fluid Intake and Output Entry"));

    auto *patient = new QGroupBox(QStringLiteral("Patient Information"), this);
    lblPatient = new QLabel(patientLine, patient);
    lblPatient->setObjectName(QStringLiteral("lblPatient"));
    lblID = new QLabel(key, patient);
    lblID->setObjectName(QStringLiteral("lblID"));
    auto *p = new QGridLayout(patient);
    p->addWidget(new QLabel(QStringLiteral("Patient Name:"), patient), 0, 0);
    p->addWidget(lblPatient, 0, 1);
    p->addWidget(new QLabel(QStringLiteral("Admission No.:"), patient), 1, 0);
    p->addWidget(lblID, 1, 1);
    p->setColumnStretch(1, 1);

    auto *shifts = new QGroupBox(this);
    auto *total = new QGroupBox(this);
    dtpDate = ui::datePicker(shifts, "dtpDate");
    // These default titles are replaced in load() when the fluidShiftsFromSix client rule is set.
    Label29 = new QLabel(shiftTitles({QStringLiteral("7 AM - 3 PM"), QStringLiteral("3 PM  - 11 PM"), QStringLiteral("11 PM  -  7 AM")}), shifts);
    Label29->setObjectName(QStringLiteral("Label29"));

    // Pointers to the seven per-figure arrays, so the loop below can store box f of column i as
    // (*arrays[f])[i].
    std::array<std::array<QLineEdit *, 4> *, 7> arrays{&txtOral, &txtParenteral, &txtInputTotal, &txtUrine,
                                                       &txtDrainage, &txtOthers, &txtOutputTotal};
    const char *const names[] = {"txtOral", "txtParenteral", "txtInputTotal", "txtUrine", "txtDrainage", "txtOthers", "txtOutputTotal"};
    // Both totals are captioned "Total:"; only their grid row tells them apart.
    const char *const captions[] = {"Oral:", "Parenteral:", "Total:", "Urine:", "Drainage:", "Others:", "Total:"};
    auto *s = new QGridLayout(shifts);
    auto *t = new QGridLayout(total);
    auto *date = new QHBoxLayout;
    date->addWidget(ui::label(QStringLiteral("Date:"), dtpDate));
    date->addWidget(dtpDate);
    date->addStretch(1);
    s->addLayout(date, 0, 0, 1, 4);
    s->addWidget(Label29, 1, 1, 1, 3);
    // The total frame's title stands level with the shift titles, so its rows line up with theirs.
    auto *dateRoom = new QWidget(total);
    // Sized from the date picker's size hint, so the total frame's row 0 is as tall as the shift
    // frame's date row.
    dateRoom->setFixedHeight(dtpDate->sizeHint().height());
    t->addWidget(dateRoom, 0, 0);
    auto *totalTitle = new QLabel(shiftTitles({QStringLiteral("24 Hrs. TOTAL")}), total);
    totalTitle->setStyleSheet(QStringLiteral("font-weight: bold"));
    t->addWidget(totalTitle, 1, 0, 1, 2);
    // rows: INPUT heading, three intake rows, OUTPUT heading, four output rows, Save
    auto gridRow = [](int figure) { return figure < 3 ? 3 + figure : 4 + figure; };
    for (QGridLayout *g : {s, t}) {
        g->addWidget(new QLabel(QStringLiteral("<b>INPUT</b>"), g->parentWidget()), 2, 0);
        g->addWidget(new QLabel(QStringLiteral("<b>OUTPUT</b>"), g->parentWidget()), 6, 0);
        for (int f = 0; f < 7; ++f)
            g->addWidget(new QLabel(QLatin1String(captions[f]), g->parentWidget()), gridRow(f), 0);
    }
    for (int i = 0; i < 4; ++i) {
        QWidget *frame = i < 3 ? shifts : total;
        QGridLayout *g = i < 3 ? s : t;
        // Shift columns go in grid columns 1-3 of their frame; the 24-hour column goes in column 1
        // of the total frame; captions are in column 0.
        const int col = i < 3 ? i + 1 : 1;
        for (int f = 0; f < 7; ++f) {
            // Object names join the figure and the column, e.g. "txtUrine_3" for the 24-hour urine
            // box.
            QLineEdit *box = ui::textBox(frame, QStringLiteral("%1_%2").arg(QLatin1String(names[f])).arg(i).toLatin1().constData(), 0);
            (*arrays[size_t(f)])[size_t(i)] = box;
            // The three input figures use the intake rule and the four output figures use the
            // output rule.
            setMeasureBox(box, f < 3 ? rules::Measure::Intake : rules::Measure::Output, QString()); // words stay allowed
            g->addWidget(box, gridRow(f), col);
            // textEdited fires only on the user's typing, never on setText, so filling from
            // storage does not mark a column as edited.
            connect(box, &QLineEdit::textEdited, this, [this, i] { m_edited[size_t(i)] = true; });
        }
        cmdSave[size_t(i)] = ui::button(frame, QStringLiteral("cmdSave_%1").arg(i).toLatin1().constData(), QStringLiteral("Save"));
        g->addWidget(cmdSave[size_t(i)], 12, col);
        // Each Save button passes its own column index to save().
        connect(cmdSave[size_t(i)], &QPushButton::clicked, this, [this, i] { save(i); });
    }

    const char *const buttons[] = {"Close", "Print", "Print All"};
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    for (int i = 0; i < 3; ++i) {
        Command1[size_t(i)] = ui::button(this, QStringLiteral("Command1_%1").arg(i).toLatin1().constData(), QLatin1String(buttons[i]));
        bottom->addWidget(Command1[size_t(i)]);
    }
    // Close goes through the overridden reject(), which asks about unsaved entries.
    connect(Command1[0], &QPushButton::clicked, this, &frmFluid::reject);
    connect(Command1[1], &QPushButton::clicked, this, [this] { print(false); });
    connect(Command1[2], &QPushButton::clicked, this, [this] { print(true); });

    auto *body = new QHBoxLayout;
    body->addWidget(shifts, 3);
    body->addWidget(total, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(patient);
    layout->addLayout(body);
    layout->addLayout(bottom);
    // load() sets the first date with signals blocked, so only later date changes reach
    // dateChanged.
    connect(dtpDate, &QDateEdit::dateChanged, this, &frmFluid::dateChanged);
}

int frmFluid::exec()
{
    // When load fails the window is never shown and the result is Rejected.
    return load() ? ui::Dialog::exec() : QDialog::Rejected;
}

bool frmFluid::load()
{
    if (m_key.trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please select patient."), ui::Buttons::OK, ui::Icon::Information, kNotification);
        return false;
    }
    try {
        // The admission is kept so that each later save is weighed against it through the
        // admission gate.
        const std::optional<Admission> read = ReadAdmission(m_key.trimmed());
        if (!read) {
            ui::MsgBox(QStringLiteral("The admission %1 was not found.").arg(m_key.trimmed()), ui::Buttons::OK, ui::Icon::Information,
                       kNotification);
            return false;
        }
        m_admission = *read;
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        return false;
    }
    // Only the titles change; the stored shift codes stay 0-2 from the left.
    if (clientRules().fluidShiftsFromSix)
        Label29->setText(shiftTitles({QStringLiteral("6 AM - 2 PM"), QStringLiteral("2 PM  - 10 PM"), QStringLiteral("10 PM  -  6 AM")}));
    // A failing server-date read is shown but does not stop the load; the picker then gets
    // whatever gServerDate holds.
    try {
        GetServerDate();
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
    {
        // Blocked so that setting the first date does not run dateChanged, which compares against
        // m_shown before it has been set.
        const QSignalBlocker quiet(dtpDate);
        dtpDate->setDate(gServerDate.date());
    }
    loadDate();
    return true;
}

std::array<QLineEdit *, 7> frmFluid::column(int i) const
{
    // The same index is used in all seven arrays, so i must be 0-3.
    const auto k = size_t(i);
    return {txtOral[k], txtParenteral[k], txtInputTotal[k], txtUrine[k], txtDrainage[k], txtOthers[k], txtOutputTotal[k]};
}

void frmFluid::loadDate()
{
    // Saves and prints use m_shown, the date the boxes were read for, not whatever the picker
    // shows later.
    m_shown = dtpDate->date();
    m_edited = {};
    // An all-false keep clears and refills every column.
    showStored({});
}

void frmFluid::showStored(const std::array<bool, 4> &keep)
{
    // Emptied first, so after a failing read a save compares against no rows at all.
    m_rows = {};
    // Boxes are cleared before the read, so a failing read leaves them empty, not holding the
    // previous date's figures.
    for (int i = 0; i < 4; ++i)
        if (!keep[size_t(i)])
            for (QLineEdit *box : column(i))
                box->clear();
    try {
        const FluidSheet sheet = ReadFluidSheet(m_key, m_shown);
        // m_rows is refreshed for kept columns too, so their next save compares against what is
        // stored now.
        m_rows = sheet.rows;
        for (int i = 0; i < 4; ++i)
            if (!keep[size_t(i)])
                for (int f = 0; f < 7; ++f)
                    column(i)[size_t(f)]->setText(sheet.day[size_t(i)][size_t(f)]);
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
}

bool frmFluid::mayDropEntries()
{
    // When no column is edited there is nothing to lose, so no question is asked.
    if (std::find(m_edited.begin(), m_edited.end(), true) == m_edited.end())
        return true;
    return ui::MsgBox(QStringLiteral("You have unsaved entry.  Do you wish to continue?"), ui::Buttons::YesNo, ui::Icon::Question,
                      QStringLiteral("Confirmation")) == ui::Answer::Yes;
}

void frmFluid::dateChanged()
{
    // A change back to the date already shown does not reload.
    if (dtpDate->date() == m_shown)
        return;
    // On No, the picker is put back to m_shown with signals blocked, so the typed figures stay
    // with their date.
    if (!mayDropEntries()) {
        const QSignalBlocker quiet(dtpDate);
        dtpDate->setDate(m_shown);
        return;
    }
    loadDate();
}

void frmFluid::save(int i)
{
    // The first box that fails measureTyped stops the save before sign-in.
    for (QLineEdit *box : column(i))
        if (!measureTyped(box))
            return;
    // Repeats until validation succeeds; any answer but Yes abandons the save.
    while (!ValidateUser()) {
        if (ui::MsgBox(QStringLiteral("Invalid user information. ") + u'\n' + QStringLiteral("Do you really want to save this transaction?"),
                       ui::Buttons::YesNo, ui::Icon::Question, QStringLiteral("Confirmation")) != ui::Answer::Yes)
            return;
    }
    FluidColumn figures;
    for (int f = 0; f < 7; ++f)
        figures[size_t(f)] = column(i)[size_t(f)]->text();
    try {
        // Saves to m_shown and passes the rows this column last showed, so another station's newer
        // rows get the save refused.
        SaveFluidShift(m_admission, m_shown, i, m_rows[size_t(i)], figures, gValidatedUserId);
    } catch (const db::DbError &e) {
        ShowErrorNotice(e);
        // another station's figures show beside hers, which stay typed in her column
        if (e.number() == db::DbError::Refused) {
            // Every edited column stays as typed, and so does this column even when it is not
            // marked; the other columns show the stored figures.
            std::array<bool, 4> keep = m_edited;
            keep[size_t(i)] = true;
            showStored(keep);
        }
        return;
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        return;
    }
    // Only this column stops counting as edited; the re-read below also refreshes m_rows, so its
    // next save compares against the row just written.
    m_edited[size_t(i)] = false;
    showStored({true, true, true, true}); // her save is what the column shows now: every box as it stands
    ui::MsgBox(QStringLiteral("Record updated."), ui::Buttons::OK, ui::Icon::Information, kNotification);
}

void frmFluid::print(bool allDates)
{
    if (!mayDropEntries())
        return;
    // The report gets the key, then either "ALL" or the shown date as yyyy-MM-dd, then the patient
    // line.
    const QVariantList values{m_key, allDates ? QStringLiteral("ALL") : m_shown.toString(Qt::ISODate), lblPatient->text()};
    // Once m_leaving is set, reject() no longer asks about unsaved entries; the question was
    // already answered by mayDropEntries above.
    m_leaving = true;
    // The window closes before the modeless report opens; a report error is shown after it has
    // closed.
    done(QDialog::Accepted);
    try {
        PreviewSheetReport(QStringLiteral("FluidInOut.RPT"), values, QStringLiteral("Fluid Intake and Output Sheet"), false);
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
}

void frmFluid::reject()
{
    // Asks only when the window is not already leaving.
    if (!m_leaving && !mayDropEntries())
        return;
    m_leaving = true;
    ui::Dialog::reject();
}
