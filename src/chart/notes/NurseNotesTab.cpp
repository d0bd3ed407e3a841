/*
 * Builds the nurse's notes page: a "Notes Entry" tab to write and save a new note, and a "Past
 * Notes" tab that lists the admission's notes and lets the nurse edit, update or print the one
 * picked. cmdSaveNotes holds Save (0), Edit (1) and Update (2), all run through
 * cmdSaveNotes_Click. LoadNurseNotes sets the entry defaults from the server clock and refills the
 * list. Picking a row reads the note from the database into m_shownNote and m_shownTransNum, Edit
 * checks the nurse and the author, and Update sends the shown note and the edited one to
 * UpdateNurseNote. An enabled Update button marks an edit not yet sent, which is what
 * hasUnsavedNote, saveUnsavedNote and dropUnsavedNote test.
 */
#include "chart/notes/NurseNotesTab.h"
#include "chart/notes/NurseNotesData.h"
#include "foundation/ErrorNotice.h"
#include "foundation/Globals.h"
#include "foundation/ServerClock.h"
#include "foundation/reports/ReportProcedures.h"
#include "foundation/state/chart/CurrentChart.h"
#include "foundation/users/frmTransaction_UserValidation.h"
#include "platform/db/DbError.h"
#include "platform/db/values/Numeric.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Units.h"
#include "platform/ui/Widgets.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

using ui::kNotification;
// Column keys used to read cells of the current row by name through ListColumns().text.
const char *kAuthor = "Author";
const char *kTransNum = "TransNum";

// The items match ShiftOfHour's texts exactly, so setCurrentText with its result selects an item.
QComboBox *shiftCombo(QWidget *parent, const char *name)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->addItems({QStringLiteral("6AM-2PM"), QStringLiteral("2PM-10PM"), QStringLiteral("10PM-6AM")});
    return combo;
}

QTimeEdit *timePicker(QWidget *parent, const char *name)
{
    auto *t = new QTimeEdit(parent);
    t->setObjectName(QLatin1String(name));
    t->setDisplayFormat(QStringLiteral("hh:mm:ss AP"));
    return t;
}

} // namespace

// The TransNum column has width 0; its cell holds the note number that currentNote and
// showStoredAfterRefusal read.
const ui::ColumnTable &NurseNotesTab::ListColumns()
{
    static const ui::ColumnTable table{
        {"", QString(), 1, Qt::AlignLeft},
        // Room for the time's seconds and AM/PM.
        {"Date / Time", QStringLiteral("Date / Time"), 2400, Qt::AlignLeft},
        {"Dayshift", QStringLiteral("Day Shift"), 1000, Qt::AlignLeft},
        {kAuthor, QStringLiteral("Entered By"), 2500, Qt::AlignLeft},
        {"UserID", QStringLiteral("User ID"), 1000, Qt::AlignLeft},
        {kTransNum, QString(), 0, Qt::AlignLeft},
    };
    return table;
}

NurseNotesTab::NurseNotesTab(QLineEdit *txtId, QLineEdit *txtDateAdmitted, QWidget *parent)
    : QWidget(parent), m_txtId(txtId), m_txtDateAdmitted(txtDateAdmitted)
{
    setObjectName(QStringLiteral("NurseNotesTab"));
    SSNotebookNotes = new QTabWidget(this);
    SSNotebookNotes->setObjectName(QStringLiteral("SSNotebookNotes"));
    auto *entry = new QWidget(SSNotebookNotes);
    auto *past = new QWidget(SSNotebookNotes);
    SSNotebookNotes->addTab(entry, QStringLiteral("Notes Entry"));
    SSNotebookNotes->addTab(past, QStringLiteral("Past Notes"));

    dtpNotes_0 = ui::datePicker(entry, "dtpNotes_0");
    dtpNotes_1 = timePicker(entry, "dtpNotes_1");
    cboShift[0] = shiftCombo(entry, "cboShift_0");
    txtNotesEntry = ui::memo(entry, "txtNotesEntry");
    txtNotesEntry->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Save sits on the entry tab, and Edit and Update on the past tab; all three start disabled
    // until text is typed or a note is picked.
    const char *names[] = {"cmdSaveNotes_0", "cmdSaveNotes_1", "cmdSaveNotes_2"};
    const char *captions[] = {"&Save", "&Edit", "&Update"};
    for (int i = 0; i < 3; ++i) {
        cmdSaveNotes[i] = ui::button(i == 0 ? entry : past, names[i], QLatin1String(captions[i]));
        cmdSaveNotes[i]->setEnabled(false);
        connect(cmdSaveNotes[i], &QPushButton::clicked, this, [this, i] { cmdSaveNotes_Click(i); });
    }
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Date :"), entry));
    top->addWidget(dtpNotes_0);
    top->addSpacing(12);
    top->addWidget(new QLabel(QStringLiteral("Time :"), entry));
    top->addWidget(dtpNotes_1);
    top->addSpacing(12);
    top->addWidget(new QLabel(QStringLiteral("Shift :"), entry));
    top->addWidget(cboShift[0]);
    top->addStretch();
    auto *entryLayout = new QVBoxLayout(entry);
    entryLayout->addLayout(top);
    entryLayout->addWidget(new QLabel(QStringLiteral("Notes...."), entry));
    entryLayout->addWidget(txtNotesEntry, 1);
    auto *saveRow = new QHBoxLayout;
    saveRow->addStretch();
    saveRow->addWidget(cmdSaveNotes[0]);
    entryLayout->addLayout(saveRow);

    mshflexPrevNotes = new ui::FlexGrid(past);
    mshflexPrevNotes->setObjectName(QStringLiteral("mshflexPrevNotes"));
    mshflexPrevNotes->setSelectionMode(ui::FlexGrid::Selection::ByRow);
    ListColumns().apply(*mshflexPrevNotes);
    mshflexPrevNotes->setEnabled(false);
    dtpNotes_2 = ui::datePicker(past, "dtpNotes_2");
    dtpNotes_3 = timePicker(past, "dtpNotes_3");
    cboShift[1] = shiftCombo(past, "cboShift_1");
    cboShift[1]->setEditable(true); // shows a stored shift whatever its text
    lblInfo_13 = new QLabel(past);
    lblInfo_13->setObjectName(QStringLiteral("lblInfo_13"));
    lblInfo_13->setMinimumWidth(200);
    lblInfo_13->setStyleSheet(QStringLiteral("font-weight: bold"));
    txtPrevNotes = ui::memo(past, "txtPrevNotes");
    cmdNotesPrint = ui::button(past, "cmdNotesPrint", QStringLiteral("Print"));
    cmdNotesPrint->setEnabled(false);
    // The past note's date, time and shift stay disabled and its text read-only until Edit passes.
    setShownNoteEditable(false);

    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Entered By:"), past), 0, 0);
    fields->addWidget(lblInfo_13, 0, 1, 1, 5);
    fields->addWidget(new QLabel(QStringLiteral("Date :"), past), 1, 0);
    fields->addWidget(dtpNotes_2, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("Time :"), past), 1, 2);
    fields->addWidget(dtpNotes_3, 1, 3);
    fields->addWidget(new QLabel(QStringLiteral("Shift :"), past), 1, 4);
    fields->addWidget(cboShift[1], 1, 5);
    fields->setColumnStretch(6, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSaveNotes[1]);
    buttons->addWidget(cmdSaveNotes[2]);
    buttons->addWidget(cmdNotesPrint);
    auto *shown = new QVBoxLayout;
    shown->addLayout(fields);
    shown->addWidget(new QLabel(QStringLiteral("Notes:"), past));
    shown->addWidget(txtPrevNotes, 1);
    shown->addLayout(buttons);
    auto *pastLayout = new QHBoxLayout(past);
    pastLayout->addWidget(mshflexPrevNotes, 1);
    pastLayout->addLayout(shown, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(SSNotebookNotes);

    // Any change enables Save, including a clear, which is why dropUnsavedNote disables Save after
    // clearing the box.
    connect(txtNotesEntry, &QTextEdit::textChanged, this, [this] { cmdSaveNotes[0]->setEnabled(true); });
    connect(mshflexPrevNotes, &ui::FlexGrid::Picked, this, &NurseNotesTab::mshflexPrevNotes_Click);
    connect(cmdNotesPrint, &QPushButton::clicked, this, &NurseNotesTab::cmdNotesPrint_Click);
}

void NurseNotesTab::setShownNoteEditable(bool on)
{
    for (QWidget *w : std::initializer_list<QWidget *>{dtpNotes_2, dtpNotes_3, cboShift[1]})
        w->setEnabled(on);
    // read-only, never disabled: a shown note reads in the normal colour
    txtPrevNotes->setReadOnly(!on);
}

qint64 NurseNotesTab::currentNote() const
{
    return qint64(db::val(ListColumns().text(*mshflexPrevNotes, mshflexPrevNotes->Row(), kTransNum).trimmed()));
}

QString NurseNotesTab::currentAuthor() const
{
    return ListColumns().text(*mshflexPrevNotes, mshflexPrevNotes->Row(), kAuthor).trimmed();
}

void NurseNotesTab::LoadNurseNotes()
{
    // Refreshes gServerDate, which sets the entry date's upper bound, the default date and time,
    // and the shift. At 15:10 on the server, for example, hour 15 selects "2PM-10PM".
    GetServerDate();
    const QDateTime admitted = ui::parseDate(m_txtDateAdmitted->text());
    // An admission date that cannot be parsed leaves the earliest choosable date at 1900-01-01.
    dtpNotes_0->setDateRange(admitted.isValid() ? admitted.date() : QDate(1900, 1, 1), gServerDate.date());
    dtpNotes_0->setDate(gServerDate.date());
    dtpNotes_1->setTime(gServerDate.time());
    cmdSaveNotes[1]->setEnabled(false);
    cboShift[0]->setCurrentText(ShiftOfHour(gServerDate.time().hour()));
    // The limit is read on every load; per the data layer, 0 means any length.
    const int most = NurseNoteLength();
    ui::setMemoLimit(txtNotesEntry, most);
    ui::setMemoLimit(txtPrevNotes, most);

    ui::FlexGrid &g = *mshflexPrevNotes;
    // The grid is reset to a heading row and one empty row, disabled; it is enabled only when the
    // admission has notes, and mshflexPrevNotes_Click recognises that empty row.
    g.Clear();
    g.setRows(2);
    ListColumns().apply(g);
    g.setEnabled(false);
    db::Recordset rs = ReadNurseNotes(m_txtId->text());
    if (!rs.rows().empty()) {
        g.setDataSource(rs, ui::FlexGrid::Headings::Keep);
        g.setEnabled(true);
    }
    rs.Close();
    // Focus is moved only when the entry box is visible, so a load behind another page does not
    // take focus.
    if (txtNotesEntry->isVisible())
        txtNotesEntry->setFocus();
}

void NurseNotesTab::mshflexPrevNotes_Click()
{
    // Each pick disables Update, so an edit of the previous note is no longer sent once another
    // row is picked.
    cmdSaveNotes[2]->setEnabled(false);
    const ui::FlexGrid &g = *mshflexPrevNotes;
    // The placeholder row of an empty list: two rows with an empty second column.
    if (g.Rows() == 2 && g.TextMatrix(1, 1).isEmpty())
        return;
    lblInfo_13->setText(u' ' + currentAuthor());
    cmdSaveNotes[1]->setEnabled(true);
    m_shownNote.reset(); // an update compares with the note shown, never with the row before
    m_shownTransNum = currentNote();
    try {
        // The note is read fresh from the database rather than from the list cells; m_shownNote is
        // the version UpdateNurseNote later compares against.
        const std::optional<NurseNote> note = ReadNurseNote(m_shownTransNum);
        m_shownNote = note;
        if (!note) {
            cmdSaveNotes[1]->setEnabled(false); // nothing shown, nothing to edit
            cmdNotesPrint->setEnabled(false);
            return;
        }
        dtpNotes_2->setDate(note->written.date());
        dtpNotes_3->setTime(note->written.time());
        cboShift[1]->setCurrentText(note->shift);
        txtPrevNotes->setPlainText(note->text);
        cmdNotesPrint->setEnabled(true);
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
}

// Repeats user validation until it succeeds or the nurse answers No; on true, callers read
// gValidatedUserId.
bool NurseNotesTab::validate(const QString &question)
{
    while (!ValidateUser(0)) {
        if (ui::MsgBox(QStringLiteral("Unable to continue this transaction! \n") + question, ui::Buttons::YesNo, ui::Icon::Information,
                       QStringLiteral("Confirmation")) != ui::Answer::Yes)
            return false;
    }
    return true;
}

// The author passes at once. Otherwise a deleted note is reported as deleted and the list
// reloaded, and an existing note by someone else is refused.
bool NurseNotesTab::authorTest(const QString &userId)
{
    if (IsNurseNoteAuthor(m_shownTransNum, userId))
        return true;
    if (!ReadNurseNote(m_shownTransNum)) { // gone is no question of its author
        ui::Notify(QStringLiteral("The note of ") + gCurrentChart.admission.named()
                       + QStringLiteral(" was deleted at another station since it was shown."),
                   ui::Icon::Information);
        showStoredAfterRefusal();
        return false;
    }
    refuseAuthor();
    return false;
}

void NurseNotesTab::refuseAuthor()
{
    ui::Notify(QStringLiteral("You are not allowed to edit this notes entered by: ") + currentAuthor(), ui::Icon::Critical);
    cmdSaveNotes[1]->setEnabled(false);
}

// A load error is shown and stops here, leaving the buttons as they were.
void NurseNotesTab::showStoredAfterRefusal()
{
    try {
        LoadNurseNotes();
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        return;
    }
    for (int row = 1; row < mshflexPrevNotes->Rows(); ++row)
        if (qint64(db::val(ListColumns().text(*mshflexPrevNotes, row, kTransNum).trimmed())) == m_shownTransNum)
            return; // still there: her text stays to be saved once she has read what it holds now
    // gone: her text stays readable, with nothing left to update
    cmdSaveNotes[1]->setEnabled(false);
    cmdSaveNotes[2]->setEnabled(false);
    cmdNotesPrint->setEnabled(false);
    setShownNoteEditable(false);
}

void NurseNotesTab::cmdSaveNotes_Click(int index)
{
    try {
        switch (index) {
        case 0: {
            // An empty box is not saved; Save is disabled until the text changes again.
            if (txtNotesEntry->toPlainText().isEmpty()) {
                ui::Notify(QStringLiteral("No data to save?"));
                cmdSaveNotes[0]->setEnabled(false);
                return;
            }
            if (!validate(QStringLiteral("Are you sure you want to save this Nurses Notes?")))
                return;
            // The saved time comes from the pickers; the refreshed server date only resets the
            // date picker after the save.
            GetServerDate();
            cmdSaveNotes[0]->setEnabled(false);
            const NurseNote note{QDateTime(dtpNotes_0->date(), dtpNotes_1->time()), cboShift[0]->currentText(),
                                 txtNotesEntry->toPlainText(), gValidatedUserId};
            // On any failure Save is re-enabled and the error goes on to the outer catch, which
            // shows it with the typed text kept.
            try {
                SaveNurseNote(gCurrentChart.admission, note, gStationCode);
            } catch (...) {
                cmdSaveNotes[0]->setEnabled(true); // the note stays, to be saved again
                throw;
            }
            dtpNotes_0->setDate(gServerDate.date());
            txtNotesEntry->clear();
            LoadNurseNotes();
            break;
        }
        case 1:
            if (!validate(QStringLiteral("Are you sure you want to Edit this Nurses Notes?")))
                return;
            // Update uses the user validated here at Edit; it does not validate again.
            m_editUser = gValidatedUserId;
            if (!authorTest(m_editUser))
                return;
            setShownNoteEditable(true);
            cmdSaveNotes[2]->setEnabled(true);
            break;
        case 2: {
            if (!m_shownNote)
                return; // Edit is never enabled without a note shown
            const NurseNote note{QDateTime(dtpNotes_2->date(), dtpNotes_3->time()), cboShift[1]->currentText(),
                                 txtPrevNotes->toPlainText(), m_editUser};
            try {
                if (UpdateNurseNote(gCurrentChart.admission, m_shownTransNum, *m_shownNote, note) == NurseNoteWrite::NotAuthor) {
                    refuseAuthor();
                    return;
                }
            } catch (const db::DbError &refused) {
                if (refused.number() != db::DbError::Refused)
                    throw;
                ShowErrorNotice(refused);
                showStoredAfterRefusal();
                return;
            }
            // After a successful update, Edit and Update are disabled and the fields locked, so
            // hasUnsavedNote no longer reports this edit.
            cmdSaveNotes[1]->setEnabled(false);
            cmdSaveNotes[2]->setEnabled(false);
            setShownNoteEditable(false);
            ui::Notify(QStringLiteral("Nurses Notes Successfully Updated."));
            LoadNurseNotes();
            break;
        }
        default:
            break;
        }
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
}

// Unsaved means text typed in the entry box, or an edit begun with Update still enabled.
bool NurseNotesTab::hasUnsavedNote() const
{
    return !txtNotesEntry->toPlainText().isEmpty() || cmdSaveNotes[2]->isEnabled();
}

// Success is read from side effects: a save clears the entry box and an update disables Update.
// Any failure, including a No at validation, leaves them as they were and returns false before the
// next step.
bool NurseNotesTab::saveUnsavedNote()
{
    if (!txtNotesEntry->toPlainText().isEmpty()) {
        cmdSaveNotes_Click(0);
        if (!txtNotesEntry->toPlainText().isEmpty())
            return false;
    }
    if (cmdSaveNotes[2]->isEnabled()) {
        cmdSaveNotes_Click(2);
        if (cmdSaveNotes[2]->isEnabled())
            return false;
    }
    return true;
}

void NurseNotesTab::dropUnsavedNote()
{
    txtNotesEntry->clear();
    // Save is disabled after the clear because clearing fires textChanged, which would enable it
    // again.
    cmdSaveNotes[0]->setEnabled(false);
    cmdSaveNotes[1]->setEnabled(false);
    cmdSaveNotes[2]->setEnabled(false);
    setShownNoteEditable(false);
    txtPrevNotes->clear();
    lblInfo_13->clear();
}

// The report receives the admission's trimmed ID, the current row's note number and gAddress1;
// errors from opening or showing it are shown as a notice.
void NurseNotesTab::cmdNotesPrint_Click()
{
    try {
        OpenReport(ReportFile(QStringLiteral("NursesNotes.rpt")), {m_txtId->text().trimmed(), currentNote(), gAddress1});
        ShowReport(false, QStringLiteral("Nurses Notes"), false, false);
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
}
