#pragma once
#include "platform/ui/EntryGrid.h"
#include "records/sheetnew/NewerSheetData.h"

#include <QWidget>
#include <vector>

class QLineEdit;
class QPushButton;
namespace ui {
class ColumnTable;
class FlexGrid;
} // namespace ui

// The take-home medicines of the newer discharge sheet: the grid `grdDrugs`, one row per drug,
// typed through the floating editor `txtEntry`; the "..." button beside the Drugs cell picks
// the drug from the inventory. Client QAV keeps a drug, its frequency and remarks; every other
// client the dose, frequency, duration and three times of day; the client is the one loaded
// when the grid is made.
class DischargeDrugGrid : public QWidget, public ui::EntryGridWindow {
    Q_OBJECT
public:
    explicit DischargeDrugGrid(QWidget *parent = nullptr);

    ui::FlexGrid *grdDrugs;
    QLineEdit *txtEntry;
    QPushButton *cmdFind() const;

    // The heading and one blank, unnumbered row, the editor on its Drugs cell.
    void clear();
    // Lays the grid out for the hospital's client and shows the admission's saved rows,
    // unnumbered, or one blank row. A failing read shows the error notice and leaves the
    // grid as far as it got.
    void LoadDischargeMedications(const QString &idNum);
    // Moves to the cell and lays the editor over it.
    void PlaceDrugEditor(int col, int row);
    bool IsDrugRowComplete(int row) const;
    // Adds a blank row at the end when `row` (and, past the first row, the last one) is
    // complete, scrolls to it and numbers every row.
    void AddBlankDrugRow(int row);
    // Every row of the grid, blank ones included.
    std::vector<DischargeDrug> rows() const;
    // The saved rows LoadDischargeMedications showed: a save replaces only these.
    const std::vector<DischargeDrug> &shown() const { return m_shown; }
    // The admission's saved rows read again as the ones shown, the grid as typed. A failing
    // read reaches the caller.
    void readShown(const QString &idNum);
    bool keepsRemarks() const { return m_remarks; }

    // the engine's questions
    bool IsLockedColumn(int col) const override;
    bool IsRowComplete(int row) const override { return IsDrugRowComplete(row); }
    bool EnterStep(int col) override;
    int LastEditableColumn() const override;
    bool AddsRowAfterEnter(int) const override { return false; } // EnterStep adds it
    bool CanMoveTo(int targetRow, int col) const override;
    void ReportFailure(const std::exception &e) override;

private:
    void cmdFind_Click();
    QString cell(int row, const char *key) const;

    const bool m_remarks;
    const ui::ColumnTable &m_columns;
    ui::EntryGrid *m_entry;
    std::vector<DischargeDrug> m_shown;
};
