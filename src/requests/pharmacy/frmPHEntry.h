#pragma once
#include "platform/ui/EntryGrid.h"
#include "platform/ui/Forms.h"

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class ColumnTable;
class FlexGrid;
} // namespace ui
namespace components {
class DrugItem;
}

// "Pharmacy Request Entry": the nurse types one medicine per row of mshflexEntry, by code or
// by the first letters of its name; Enter in the code cell looks the item up and checks it
// against the admission in the chart (gCurrentChart), the other cells take the dosage,
// quantity, remarks and STAT. Opened modally by the chart's pharmacy gate, with gStatBypass
// set while it is open through the supervisor's bypass.
//
// Every step reads the shared connection; a failure during a key press shows the error
// notice and leaves every row as it was.
class frmPHEntry : public ui::Dialog, private ui::EntryGridWindow {
    Q_OBJECT
public:
    explicit frmPHEntry(QWidget *parent = nullptr);

    // The grid's columns (RequestEntryRow): "#", code, description, dosage, quantity,
    // amount, remarks, generic flag, unit price, STAT.
    static const ui::ColumnTable &columns();

    ui::FlexGrid *mshflexEntry;
    QLineEdit *txtEntry;
    QLabel *lblMessage;
    QPushButton *cmdMedOption[3]; // 0 save, 1 close, 2 delete

    // Columns the editor skips; entries 0 to 6 are consulted.
    std::array<int, 10> LockedColumns{};
    bool InventorySwitch89 = false;
    ui::EntryGrid &entry() { return *m_entry; }

    void PutTextBox(int col, int row) { m_entry->PutTextBox(col, row); }
    bool IsLockedColumn(int col) const override;
    bool IsRowComplete(int row) const override;
    void AddNextRow(int row) { m_entry->AddNextRow(row); }
    bool IsDuplicateItem(const QString &code) const;
    bool RowHasData(int row) const { return m_entry->RowHasData(row); }
    void ClearCurrentRow() { m_entry->ClearCurrentRow(); }
    bool IsCompanyAccount(const QString &idNum) const;
    // A failure shows the error notice and answers False.
    bool IsRestrictedItem(const QString &item) const;
    // True (after telling the nurse) when medicines requested earlier are not yet given.
    bool CheckNotAdministeredMeds(const QString &itemCode);
    void ShowHighAlertNotice();

private:
    bool EnterStep(int col) override;
    int LastEditableColumn() const override;
    bool AddsRowAfterEnter(int col) const override;
    void BeforeMovingKey() override;
    int FilterChar(int ascii) const override;
    void ReportFailure(const std::exception &e) override;

    void Form_Load();
    int lockedStatEntry() const;
    bool codeStep();
    bool genericLookUp(bool typed);
    bool itemLookUp(bool typed, bool byGeneric);
    bool formularyRefused();
    bool stockRefused(components::DrugItem &drug);
    bool searchItem(components::DrugItem &drug, const QString &code);
    bool loadRowItem(components::DrugItem &drug, int row);
    bool dosageStep();
    bool quantityStep();
    bool statStep();
    void refuseCell(int col);
    QString cell(int row, const char *key) const;
    void setCell(int row, const char *key, const QString &text);

    ui::EntryGrid *m_entry = nullptr;
};
