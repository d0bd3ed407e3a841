/*
 * Lists the chart's transcription notes and revokes the one the nurse picks, either by button or
 * by double click. The grid is filled from LoadTranscriptionStatus through a KeptSelection keyed
 * on the trimmed TRANSNUM. Revoke first checks the picked row's status. It then asks for
 * confirmation, listing every open note of the same item and number. Finally it calls
 * RevokeTranscriptionNote with the notes as shown and reloads the list, whether the call succeeds,
 * refuses or throws.
 */
#include "records/transcription/frmTranscriptionStatus.h"
#include "foundation/ErrorNotice.h"
#include "foundation/state/chart/CurrentChart.h"
#include "foundation/users/RevokeSubject.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/KeptSelection.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Widgets.h"
#include "records/transcription/TranscriptionData.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

void refuse(const QString &what)
{
    // The status word ends the sentence, as in "... already been REVOKED.".
    ui::MsgBox(QStringLiteral("Can't Revoke this Transcription! It is already been ") + what + u'.', ui::Buttons::OK, ui::Icon::Warning,
               QStringLiteral("Notification"));
}

const QString kGone = QStringLiteral("The transcription note you selected is no longer in the list. Please select it again.");

// The refusal of a note by its status; false for one still open.
bool refusedByStatus(const QString &status)
{
    // Only "REVOKED" and statuses starting with "OR" refuse, each with its own wording; any other
    // status, PENDING included, returns false with no message.
    if (status == QLatin1String("REVOKED"))
        refuse(QStringLiteral("REVOKED"));
    else if (status.startsWith(QLatin1String("OR")))
        refuse(QStringLiteral("PROCESSED BY the PHARMACY"));
    else
        return false;
    return true;
}

} // namespace

const ui::ColumnTable &frmTranscriptionStatus::columns()
{
    // Selector and AMOUNT have width 1 and stay out of view; subjectOf and shownNotesOf still read
    // AMOUNT from the grid.
    static const ui::ColumnTable columns = {
        {"Selector", QStringLiteral(" "), 1, {}},
        {"TRANSNUM", QStringLiteral("TRANSNUM"), 1000, Qt::AlignLeft},
        {"PATIENT NAME", QStringLiteral("PATIENT NAME "), 3500, Qt::AlignHCenter},
        {"CODE", QStringLiteral("CODE"), 600, Qt::AlignLeft},
        {"DESCRIPTION", QStringLiteral("DESCRIPTION"), 2650, Qt::AlignLeft},
        {"ASSESS #", QStringLiteral("ASSESS #"), 1000, Qt::AlignLeft},
        {"AMOUNT", QStringLiteral("AMOUNT"), 1, Qt::AlignLeft},
        {"STATUS", QStringLiteral("STATUS"), 2000, Qt::AlignLeft},
    };
    return columns;
}

frmTranscriptionStatus::frmTranscriptionStatus(QWidget *parent) : ui::Dialog(parent)
{
    setObjectName(QStringLiteral("frmTranscriptionStatus"));
    setWindowTitle(QStringLiteral("Transcription Status"));
    MSHFlexAssess = new ui::FlexGrid(this);
    MSHFlexAssess->setObjectName(QStringLiteral("MSHFlexAssess"));
    MSHFlexAssess->setSelectionMode(ui::FlexGrid::Selection::ByRow);
    lblMessage = new QLabel(QStringLiteral("Double click the request to cancel/revoke."), this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    cmdOption[0] = ui::button(this, "cmdOption_0", QStringLiteral("&Revoke"));
    cmdOption[1] = ui::button(this, "cmdOption_1", QStringLiteral("&Close"));
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(lblMessage, 1);
    bottom->addWidget(cmdOption[0]);
    bottom->addWidget(cmdOption[1]);
    auto *box = new QVBoxLayout(this);
    box->addWidget(MSHFlexAssess, 1);
    box->addLayout(bottom);
    resize(1020, 420);

    connect(cmdOption[0], &QPushButton::clicked, this, &frmTranscriptionStatus::Revoke);
    connect(cmdOption[1], &QPushButton::clicked, this, &QDialog::reject);
    connect(MSHFlexAssess, &ui::FlexGrid::DblClick, this, &frmTranscriptionStatus::Revoke);
    // The selection is kept by trimmed TRANSNUM, the same id the revoke sends as noteId.
    m_picked = new ui::KeptSelection(*MSHFlexAssess, [this](int row) { return columns().text(*MSHFlexAssess, row, "TRANSNUM").trimmed(); });
    LoadList();
}

void frmTranscriptionStatus::LoadList()
{
    m_picked->reload([this] { fill(); });
}

void frmTranscriptionStatus::fill()
{
    MSHFlexAssess->Clear();
    // The grid is cleared to two rows and its headings are applied before the query, so an empty
    // list or a failed load still shows the headings.
    MSHFlexAssess->setRows(2);
    columns().apply(*MSHFlexAssess);
    bool any = false;
    try {
        const db::Recordset rs = LoadTranscriptionStatus(gCurrentChart.admission.idNum);
        // Both the grid and Revoke are enabled only when rows came back; a load error is shown and
        // leaves them disabled.
        any = rs.RecordCount() > 0;
        if (any)
            MSHFlexAssess->setDataSource(rs, ui::FlexGrid::Headings::Keep);
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
    MSHFlexAssess->setEnabled(any);
    cmdOption[0]->setEnabled(any);
}

RevokeSubject frmTranscriptionStatus::subjectOf(int row) const
{
    // the revoke marks every open note of the item under its transcription number: all are named
    const ui::ColumnTable &t = columns();
    const ui::FlexGrid &g = *MSHFlexAssess;
    // The lines are the rows with the same trimmed CODE and ASSESS # whose status is neither
    // REVOKED nor starts with "OR". Three notes of item X under number 12, one of them REVOKED,
    // give two lines under "Transcription 12, item X".
    const QString code = t.text(g, row, "CODE").trimmed(), number = t.text(g, row, "ASSESS #").trimmed();
    RevokeSubject subject{QStringLiteral("Transcription ") + number + QStringLiteral(", item ") + code, {}};
    for (int r = 1; r < g.Rows(); ++r) {
        const QString status = t.text(g, r, "STATUS").trimmed();
        if (t.text(g, r, "CODE").trimmed() != code || t.text(g, r, "ASSESS #").trimmed() != number || status == QLatin1String("REVOKED")
            || status.startsWith(QLatin1String("OR")))
            continue;
        subject.lines.push_back({code + u' ' + t.text(g, r, "DESCRIPTION").trimmed(), db::Money::parse(t.text(g, r, "AMOUNT").trimmed())});
    }
    return subject;
}

ShownNotes frmTranscriptionStatus::shownNotesOf(int row) const
{
    const ui::ColumnTable &t = columns();
    const ui::FlexGrid &g = *MSHFlexAssess;
    const QString code = t.text(g, row, "CODE").trimmed(), number = t.text(g, row, "ASSESS #").trimmed();
    ShownNotes shown{code, number, {}};
    std::vector<ShownNote> &notes = shown.notes;
    for (int r = 1; r < g.Rows(); ++r) {
        // Unlike the subject, every row of the item and number is sent, revoked and processed ones
        // included, so the procedure gets the full set as shown. Amounts are normalised through
        // Money unless they are empty.
        if (t.text(g, r, "CODE").trimmed() != code || t.text(g, r, "ASSESS #").trimmed() != number)
            continue;
        // the list shows a note without a status as PENDING
        const QString status = t.text(g, r, "STATUS").trimmed(), amount = t.text(g, r, "AMOUNT").trimmed();
        notes.push_back({t.text(g, r, "TRANSNUM").trimmed(), amount.isEmpty() ? amount : db::Money::parse(amount).toString(),
                         status == QLatin1String("PENDING") ? QString() : status});
    }
    return shown;
}

void frmTranscriptionStatus::Revoke()
{
    // the note the nurse sees picked now, whatever reloads came since her click
    const std::optional<QString> key = m_picked->key(kGone);
    // With no kept key the row is 0, and the method returns at once.
    const int row = key ? MSHFlexAssess->Row() : 0;
    if (row < 1 || refusedByStatus(columns().text(*MSHFlexAssess, row, "STATUS").trimmed()))
        return;
    const RevokeSubject subject = subjectOf(row);
    // A declined confirmation returns with nothing sent.
    if (!ConfirmRevoke(subject))
        return;
    std::optional<QString> refusal;
    try {
        refusal = RevokeTranscriptionNote(gCurrentChart.admission, *key, shownNotesOf(row));
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        LoadList(); // a refusal names what the notes hold now: the list shows it too
        return;
    }
    // The list is reloaded before the outcome is told, so the notice appears over the current
    // rows.
    LoadList();
    // another station or the pharmacy came first: nothing was written
    if (!refusal)
        ui::Notify(subject.record + QStringLiteral(" revoked."));
    else if (!refusedByStatus(*refusal))
        ui::Notify(subject.record + QStringLiteral(" is no longer entered for this patient. Nothing was revoked."), ui::Icon::Warning);
}
