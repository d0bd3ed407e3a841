/*
 * Edits a discharge medication sheet: a row-numbered drug grid with a line editor driven by
 * ui::EntryGrid, which calls back into this class for locked columns, editing steps, moves and
 * failures. The client rule read once at construction picks one of two layouts. With remarks, only
 * Drug, Frequency and Remarks are open and a row needs a drug and a frequency. Without remarks,
 * the Dose, Duration and time columns are open, and a row also needs a dose, a duration and at
 * least one time. Rows come from the admission's nurse medications, a blank row is added when a
 * complete row is finished, and rows() hands every grid row back as DischargeDrug values.
 */
#include "records/sheetnew/DischargeDrugGrid.h"
#include "foundation/state/ClientRules.h"
#include "components/drugs/Drug.h"
#include "components/drugs/DrugList.h"
#include "foundation/ErrorNotice.h"
#include "foundation/Globals.h"
#include "foundation/state/Components.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Units.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Grid column indexes; column 0 holds the row number, so Frequency at 3 and Remarks at 8 match
// their positions in drugColumns.
enum Col { DrugCol = 1, FrequencyCol = 3, RemarksCol = 8 };

QString padded(const char *heading, int blanks)
{
    // For example, padded("Dose", 5) gives "Dose" followed by five spaces.
    return QLatin1String(heading) + QString(blanks, u' ');
}

// The columns sized by their padded headings; the sheet with remarks hides what it does not keep.
ui::ColumnTable drugColumns(bool remarks)
{
    // Width -1 keeps a column. With remarks, hidden becomes 0, so Dose, Duration and the three
    // time columns get width 0.
    const int kept = -1, hidden = remarks ? 0 : -1;
    std::vector<ui::GridColumn> columns{{"No", QStringLiteral("#"), kept, {}},
                                        {"Drug", padded("Drugs", 61), kept, {}},
                                        {"Dose", padded("Dose", 5), hidden, {}},
                                        {"Frequency", padded("Frequency", 5), kept, {}},
                                        {"Duration", padded("Duration", 5), hidden, {}},
                                        {"TimeA", padded("A", 8), hidden, {}},
                                        {"TimeB", padded("P", 8), hidden, {}},
                                        {"TimeC", padded("N", 8), hidden, {}}};
    // Only the remarks sheet has a ninth column, at index 8, so its last column differs from the
    // plain sheet's TimeC at 7.
    if (remarks)
        columns.push_back({"Remarks", QStringLiteral("Remarks"), 4000, {}});
    return ui::ColumnTable(std::move(columns));
}

const ui::ColumnTable &columnsFor(bool remarks)
{
    // Both tables are built once, on the first call, and the returned reference stays valid for
    // the rest of the program.
    static const ui::ColumnTable plain = drugColumns(false), withRemarks = drugColumns(true);
    return remarks ? withRemarks : plain;
}

// The typing limits by column key; Remarks has none.
std::vector<ui::EntryColumn> entryLimits()
{
    return {{"Drug", 200}, {"Dose", 20}, {"Frequency", 50}, {"Duration", 50}, {"TimeA", 20}, {"TimeB", 20}, {"TimeC", 20}};
}

} // namespace

DischargeDrugGrid::DischargeDrugGrid(QWidget *parent)
    : QWidget(parent), m_remarks(clientRules().drugSheetRemarks), m_columns(columnsFor(m_remarks))
{
    grdDrugs = new ui::FlexGrid(this);
    grdDrugs->setObjectName(QStringLiteral("grdDrugs"));
    txtEntry = new QLineEdit(this);
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grdDrugs);

    ui::EntryGrid::Setup setup;
    setup.columns = entryLimits();
    setup.codeCol = DrugCol;
    setup.itemCol = DrugCol; // a row without a drug opens its Drugs cell only
    setup.leaveBound = 1;    // leaving the last column adds the row instead (below)
    setup.offsets = {25, 25, -20};
    setup.findCol = DrugCol;
    setup.commitOnLeave = true; // a dose typed and then the next cell clicked is kept
    m_entry = new ui::EntryGrid(this, grdDrugs, txtEntry, nullptr, m_columns, *this, std::move(setup));
    ui::Keys::of(this).setPreview(false); // the sheet does not see its keys first
    connect(m_entry, &ui::EntryGrid::FindClicked, this, &DischargeDrugGrid::cmdFind_Click);
    connect(grdDrugs, &ui::FlexGrid::LeaveCell, this, [this] {
        // Leaving the sheet's last column adds a row below. That is Remarks (8) on the remarks
        // sheet and TimeC (7) otherwise.
        if (grdDrugs->Col() == grdDrugs->Cols() - 1)
            AddBlankDrugRow(grdDrugs->Row());
    });
    clear();
}

void DischargeDrugGrid::clear()
{
    m_entry->Reset();
    // Row 1 stays unnumbered until AddBlankDrugRow renumbers the rows.
    grdDrugs->setTextMatrix(1, 0, QString()); // numbers come with the first added row
}

QPushButton *DischargeDrugGrid::cmdFind() const
{
    return m_entry->findButton();
}

QString DischargeDrugGrid::cell(int row, const char *key) const
{
    return m_columns.text(*grdDrugs, row, key);
}

void DischargeDrugGrid::LoadDischargeMedications(const QString &idNum)
{
    clear();
    // Cleared first, so a failed load leaves no drugs from an earlier admission.
    m_shown.clear();
    try {
        const db::Recordset rs = LoadNurseMedications(idNum);
        m_shown = drugsOf(rs);
        if (!rs.isEmpty()) {
            // Row 0 is the heading, so three records give four rows, filled in rows 1 to 3. Each
            // column is filled by its field name from column 1 on, hidden columns included.
            grdDrugs->setRows(rs.RecordCount() + 1);
            for (int r = 0; r < rs.RecordCount(); ++r)
                for (int c = DrugCol; c < m_columns.count(); ++c)
                    grdDrugs->setTextMatrix(r + 1, c, ui::displayText(rs.rows()[size_t(r)].value(rs.fieldIndex(QLatin1String(m_columns.at(c).fieldName())))));
            m_entry->setRowCounter(rs.RecordCount());
        }
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
    // Runs even after a failed or empty load, so the editor always opens.
    m_entry->EnterCell();
}

void DischargeDrugGrid::readShown(const QString &idNum)
{
    // Refreshes only the loaded drug list; the grid is left as it is.
    m_shown = drugsOf(LoadNurseMedications(idNum));
}

void DischargeDrugGrid::PlaceDrugEditor(int col, int row)
{
    m_entry->Go(row, col);
}

bool DischargeDrugGrid::IsDrugRowComplete(int row) const
{
    const auto has = [&](const char *key) { return !cell(row, key).isEmpty(); };
    if (m_remarks)
        return has("Drug") && has("Frequency");
    // For example, a row with drug, dose, frequency and duration but no time is not complete.
    return has("Drug") && has("Dose") && has("Frequency") && has("Duration") && (has("TimeA") || has("TimeB") || has("TimeC"));
}

void DischargeDrugGrid::AddBlankDrugRow(int row)
{
    const int before = grdDrugs->Rows();
    m_entry->AddNextRow(row);
    // AddNextRow may add nothing; then rows are neither scrolled nor renumbered.
    if (grdDrugs->Rows() == before)
        return;
    grdDrugs->setTopRow(grdDrugs->Rows() - 1);
    // Every row is renumbered 1..n, and the counter is set to n, the number of data rows.
    for (int r = 1; r < grdDrugs->Rows(); ++r)
        grdDrugs->setTextMatrix(r, 0, QString::number(r));
    m_entry->setRowCounter(grdDrugs->Rows() - 1);
}

std::vector<DischargeDrug> DischargeDrugGrid::rows() const
{
    std::vector<DischargeDrug> out;
    // No row is filtered out, so blank rows come back with empty fields. Remarks stays empty on
    // the plain sheet.
    for (int r = 1; r < grdDrugs->Rows(); ++r)
        out.push_back({cell(r, "Drug"), cell(r, "Dose"), cell(r, "Frequency"), cell(r, "Duration"), cell(r, "TimeA"),
                       cell(r, "TimeB"), cell(r, "TimeC"), m_remarks ? cell(r, "Remarks") : QString()});
    return out;
}

bool DischargeDrugGrid::IsLockedColumn(int col) const
{
    // On the plain sheet no column is locked here; the row-order rules are left to CanMoveTo.
    return m_remarks && col != DrugCol && col != FrequencyCol && col != RemarksCol;
}

int DischargeDrugGrid::LastEditableColumn() const
{
    return m_remarks ? RemarksCol : 7;
}

bool DischargeDrugGrid::EnterStep(int col)
{
    const int row = grdDrugs->Row();
    // The text is stored before the check, so an emptied Drug cell is cleared even though the step
    // is then refused.
    grdDrugs->setTextMatrix(row, col, txtEntry->text());
    // the other cells of a row open once it has a drug
    if (col == DrugCol && txtEntry->text().isEmpty())
        return false;
    if (col == LastEditableColumn() && IsDrugRowComplete(row))
        AddBlankDrugRow(row);
    return true;
}

bool DischargeDrugGrid::CanMoveTo(int targetRow, int col) const
{
    if (col > DrugCol && cell(targetRow, "Drug").isEmpty())
        return false;
    // A row whose drug is filled but whose frequency is empty accepts a move to column 3 and
    // refuses one to column 4.
    return !(col > FrequencyCol && cell(targetRow, "Frequency").isEmpty());
}

void DischargeDrugGrid::ReportFailure(const std::exception &e)
{
    ShowErrorNotice(e);
}

void DischargeDrugGrid::cmdFind_Click()
{
    // Taken before the list opens, so the pick lands on the row that was current at the click.
    const int row = grdDrugs->Row();
    try {
        // what the baby takes home is a medicine: no supply or exam is offered
        const QString code = DrugList()->ShowList(txtEntry, false, QLatin1String(components::kMedicineClass));
        if (code.isEmpty()) // closed without a pick
            return;
        components::DrugItem &drug = DrugComponent()->Drug();
        // An unfound code falls through to the notice below, which allows a manually typed name;
        // an exception shows the error instead and skips that notice.
        if (drug.SearchDrug(code)) {
            m_columns.setText(*grdDrugs, row, "Drug", drug.DrugName + u' ' + drug.Description);
            // the editor shows the picked drug, so Enter keeps it
            m_entry->Go(row, DrugCol);
            return;
        }
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        return;
    }
    ui::MsgBox(QStringLiteral("Medicine not found in the inventory.\r\n\r\nYou may however type the name of medicine manually."),
               ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Notifcation"));
}
