// Editing the case-rate order's doctors' fee grids.
#include "components/search/CodeSearch.h"
#include "components/KeyPress.h"
#include "discharge/caserate/CaseRateLayout.h"
#include "discharge/caserate/CaseRateLookups.h"
#include "discharge/caserate/frmHBPSCaseRate.h"
#include "foundation/ErrorNotice.h"
#include "foundation/Globals.h"
#include "foundation/TextHelpers.h"
#include "foundation/state/ChartAdmission.h"
#include "foundation/state/Components.h"
#include "platform/db/DbError.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MessageBox.h"

#include <QLineEdit>

namespace {

using ui::kBlack;
using ui::kBlue;

// Index of a doctor-fee column by its key.
int col(const char *key) { return doctorFeeColumns().col(key); }

// Clears the text of one row's three cells; their colours stay.
void emptyRow(ui::FlexGrid &g, int row)
{
    for (const char *key : {"ID", "Name", "Amount"})
        doctorFeeColumns().setText(g, row, key, QString());
}

} // namespace

// Each of the three fee grids gets its own line editor and grid kind. A pick shows that grid's
// editor and hides the other two. Scrolling hides the editor, since it no longer lies over its
// cell. Return commits the entry, every typed key goes through FilterFeeEditorKey, and every edit
// is mirrored into the grid.
void frmHBPSCaseRate::connectFeeEditors()
{
    const std::tuple<ui::FlexGrid *, QLineEdit *, GridKind> grids[] = {
        {mshflxPF, txtEntry, OtherDoctors}, {flxCaseRate1Dr, txtCase1Dr, CaseRate1}, {flxCaseRate2Dr, txtCase2Dr, CaseRate2}};
    for (const auto &[grid, editor, kind] : grids) {
        connect(grid, &ui::FlexGrid::Picked, this, [this, grid, editor] {
            flxDx_Click(*grid, *editor);
            for (QLineEdit *other : {txtEntry, txtCase1Dr, txtCase2Dr})
                if (other != editor)
                    other->hide();
        });
        connect(grid, &ui::FlexGrid::Scroll, editor, &QWidget::hide);
        ui::Keys &keys = ui::Keys::of(editor);
        keys.onKeyDown([this, grid, editor, kind](int &code, int) {
            if (code != ui::KeyCode::Return)
                return;
            // Zeroing the code consumes the key, so Return is not handled again after the entry is
            // accepted.
            code = 0;
            AcceptFeeEditorEntry(*grid, *editor, kind);
        });
        keys.onKeyPress([this, grid](int &ascii) { ascii = FilterFeeEditorKey(ascii, *grid); });
        connect(editor, &QLineEdit::textEdited, this, [this, grid, editor] { SyncFeeEditorText(*grid, *editor); });
    }
}

// Decides whether the picked cell may be edited. An empty ID also differs from "0", so the Name
// cell opens only after AcceptFeeEditorEntry has set the ID to "0". An Amount cell opens only when
// the row has a name.
void frmHBPSCaseRate::flxDx_Click(ui::FlexGrid &grid, QLineEdit &editor)
{
    const int row = grid.Row(), c = grid.Col();
    // a coded doctor's name comes from the master; a row without a code takes no name
    if (doctorFeeColumns().text(grid, row, "ID") != u"0" && c == col("Name")) {
        editor.hide();
        return;
    }
    if (!doctorFeeColumns().text(grid, row, "Name").trimmed().isEmpty() || c != col("Amount")) {
        PlaceGridEditor(c, row, grid, editor);
        editor.setFocus();
        // Puts the cursor at the end without selecting, so typing adds to the cell's text.
        editor.end(false);
        return;
    }
    editor.hide();
}

// The editor is laid over the cell and loads the cell's present text, so an edit starts from what
// the grid shows.
void frmHBPSCaseRate::PlaceGridEditor(int c, int row, ui::FlexGrid &grid, QLineEdit &editor)
{
    grid.placeOver(&editor, row, c);
    editor.show();
    editor.setText(grid.TextMatrix(row, c));
}

// The grid argument is unused; every key is only upper-cased. Amounts are checked on Return by
// isFeeAmountText.
int frmHBPSCaseRate::FilterFeeEditorKey(int ascii, const ui::FlexGrid &) const
{
    // an amount takes what is typed too: Enter weighs it, never a silent drop
    return components::clsKeyPress::AllUppers(ascii);
}

void frmHBPSCaseRate::SyncFeeEditorText(ui::FlexGrid &grid, QLineEdit &editor)
{
    // The text is copied into Name and Amount cells while typing. An ID cell is not written until
    // Return; a differing typed code only empties the row.
    const int row = grid.Row(), c = grid.Col();
    if (c == col("Name") || c == col("Amount")) {
        grid.setTextMatrix(row, c, editor.text());
        // Any text other than exactly "0" is reformatted by wholeAmountText in both the editor and
        // the cell, so the two stay the same.
        if (editor.text() != u"0") {
            editor.setText(wholeAmountText(editor.text()));
            grid.setTextMatrix(row, c, wholeAmountText(grid.TextMatrix(row, c)));
        }
    } else if (c == col("ID") && doctorFeeColumns().text(grid, row, "ID") != editor.text()) {
        emptyRow(grid, row); // a retyped code drops the doctor
    }
    editor.end(false);
}

// The cases are tried in order: an unreadable amount, a coded doctor (looked up), a code-less
// doctor ("0"), an amount under the case-rate minimum, and then the commit. After a commit the
// editor closes on single-doctor grids or moves to the next cell on the others.
void frmHBPSCaseRate::AcceptFeeEditorEntry(ui::FlexGrid &grid, QLineEdit &editor, GridKind kind)
{
    const int row = grid.Row(), c = grid.Col();
    if (c == col("Amount") && !isFeeAmountText(editor.text())) {
        ui::Notify(QStringLiteral("%1 is not an amount.").arg(editor.text().trimmed()));
        editor.setFocus();
        editor.selectAll(); // kept for its correction
        return;
    }
    // An empty ID is not "0" either, so it is looked up too.
    if (c == col("ID") && editor.text() != u"0") {
        bool found = false;
        try {
            components::clsCodeSearch *search = CodeSearch();
            if (!search)
                throw db::DbError(db::DbError::General, QStringLiteral("The code search component is not started."));
            found = search->SearchListing(editor.text().trimmed(), 1);
        } catch (const std::exception &e) {
            ShowErrorNotice(e);
            return;
        }
        if (!found) {
            emptyRow(grid, row);
            ui::Notify(QStringLiteral("You have entered an invalid doctor code."));
            grid.setFocus();
            return;
        }
        // After a successful SearchListing, DoctorRecord holds the doctor that was found.
        const components::DoctorEntry &d = CodeSearch()->DoctorRecord;
        // Checks across all grids except between the two case-rate grids; the row being filled is
        // skipped.
        if (IsDoctorListed(d.ResultCode, row, kind)) {
            ui::Notify(QStringLiteral("Name of doctor already exists. Please double-check the list."));
            return;
        }
        for (const char *key : {"ID", "Name", "Amount"})
            grid.setCellForeColor(row, col(key), d.ResultCode == gAttendingDoctorCode ? kBlue : kBlack);
        doctorFeeColumns().setText(grid, row, "ID", d.ResultCode);
        // The name is formed as "Lastname, FirstName MiddleName", for example "Cruz, Ana B".
        doctorFeeColumns().setText(grid, row, "Name",
                                   d.Lastname.trimmed() + QStringLiteral(", ") + d.FirstName.trimmed() + u' ' + d.MiddleName.trimmed());
        PlaceGridEditor(col("Amount"), row, grid, editor);
        grid.setCol(col("Amount"));
        editor.setFocus();
        return;
    }
    if (c == col("ID")) {
        doctorFeeColumns().setText(grid, row, "ID", QStringLiteral("0")); // a doctor without a code: his name is typed
        PlaceGridEditor(col("Name"), row, grid, editor);
        grid.setCol(col("Name"));
        return;
    }
    if (c == col("Amount") && !gMultipleDxNurseCaseRate && kind != OtherDoctors) {
        const bool first = kind == CaseRate1;
        const int minimum = first ? FirstCaseRatePF : SecondCaseRatePF;
        // The typed amount is already in the grid through SyncFeeEditorText, so the sum includes
        // it. With a minimum of 5000, typing 4000 as the only doctor's fee is refused and the cell
        // is cleared.
        if (SumGridAmounts(first ? *flxCaseRate1Dr : *flxCaseRate2Dr) < minimum) {
            ui::Notify(caseRateMinimumMessage(first ? 1 : 2, minimum, false));
            doctorFeeColumns().setText(grid, row, "Amount", QString());
            editor.selectAll(); // the refused amount is typed over, never added to
            return;
        }
    }
    if (c == col("Amount"))
        grid.setTextMatrix(row, c, editor.text() == u"0" ? QStringLiteral("0") : wholeAmountText(editor.text()));
    else
        grid.setTextMatrix(row, c, editor.text());
    if (kind != OtherDoctors && !gMultipleDxNurseCaseRate) {
        editor.hide(); // one doctor per case rate
        return;
    }
    if (c == col("Amount")) {
        // Return on the last row's Amount appends a row. The editor then moves to the next row's
        // ID and is cleared only when that row is new.
        const bool added = row == grid.Rows() - 1;
        if (added)
            grid.setRows(grid.Rows() + 1);
        if (row == grid.TopRow() + 1)
            grid.setTopRow(grid.Rows() - 2);
        PlaceGridEditor(col("ID"), row + 1, grid, editor);
        editor.setFocus();
        if (added)
            editor.clear();
        grid.setRow(row + 1);
        grid.setCol(col("ID"));
        return;
    }
    // After a Name entry on a multi-doctor grid, the amount comes next.
    PlaceGridEditor(col("Amount"), row, grid, editor);
    grid.setCol(col("Amount"));
}
