#pragma once
#include "foundation/admission/Admission.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/Forms.h"

#include "platform/db/values/Money.h"
#include "requests/pharmacy/PharmacySaveData.h"

#include <array>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class ColumnTable;
class FlexGrid;
struct GridColumn;
} // namespace ui
namespace components {
class DrugItem;
class clsListDrugs;
}

// What a request's remarks column holds; the remarks box takes as much.
inline constexpr int kRemarksLength = 200;

// "Pharmacy Request Entry": the nurse types one medicine per row of mshflexEntry, by code or
// by the first letters of its name; Enter in the code cell looks the item up and checks it
// against the admission in the chart (gCurrentChart), the other cells take the dosage,
// quantity, remarks and STAT. Opened modally by the chart's pharmacy gate, with gStatBypass
// set while it is open through the supervisor's bypass.
//
// Every step reads the shared connection; a failure during a key press shows the error
// notice and leaves every row as it was.
//
// Save writes every complete row as one pharmacy request (PharmacySaveData) after the gate,
// the row checks, the requesting doctor and the nurse's validation, then previews the
// request form when gPrintPHCSRequest is on and closes. A failing save shows the error
// after the rollback and keeps the window with its rows.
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

    // Columns the editor skips; entries 0 to Cols - 4 are consulted.
    std::array<int, 11> LockedColumns{};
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

    // 0 save, 1 close, 2 delete (F3).
    void cmdMedOption_Click(int index);
    // The first copy of the request form for the chart's patient in `room`, where the save
    // found her; a failure is told under "Warning" and undoes nothing.
    void PrintRequestForm(const QString &room);

protected:
    // What sets the medicine and the supply windows apart besides their columns.
    struct Kind {
        QString revenue;   // "PH" or "CS"
        QString itemClass; // the items searched and listed
        QString title, note, firstPrompt;
        std::vector<ui::EntryColumn> editing; // lengths and prompts of the editable columns
        bool medicine;      // the coded dosage and the generic flag are columns of the grid
        const char *addRowBelow; // Enter under the bypass offers the row only left of this column
        int leaveBound;     // the engine's bound for leaving a cell (0: Cols - 3)
        QString departmentWords, emptyGrid, statRefusal, validationQuestion;
        QString saveError;  // before the error's description
        bool saveErrorWarning; // the save's error box: error icon, "Warning"; else a plain box
        QString formCaption;
    };
    static const Kind &medicineKind();
    struct Layout {
        const ui::ColumnTable &columns;
        int gridTwips; // the grid's width
        bool withDosage; // the free-text dosage column "DosageText"
        const Kind &kind = medicineKind();
    };
    frmPHEntry(const Layout &layout, QWidget *parent);
    // The base columns with the coded dosage headed "Freq." and `next` right after it.
    static ui::ColumnTable columnsAfterFreq(const ui::GridColumn &next);
    int col(const char *key) const;
    bool eventFilter(QObject *o, QEvent *e) override;

    // The ways the code step reaches an item: typed (A; with gByGeneric on, B a generic, C
    // an item) or picked by name (F; with gByGeneric on, D a generic, E an item).
    enum class Path { A, B, C, D, E, F };
    struct PathRule {
        bool inactiveClearsRow; // an inactive item discards the row, else it stays to be corrected
        bool stockAndAlert;     // the stock refusal and the high-alert notice
    };
    virtual PathRule Rule(Path path) const;
    // Writes the window's own cells of an accepted item, after its description.
    virtual void FillItemCells(int /*row*/, const QString & /*code*/) {}
    // The first code confirmed: the description column is locked (entry 1 of LockedColumns).
    virtual void DescriptionLocked() {}
    // Enter on the code cell: the item looked up, checked and written on the row; False
    // leaves the editor where it is.
    virtual bool codeStep();
    void ReportFailure(const std::exception &e) override;
    bool searchItem(components::DrugItem &drug, const QString &code);
    // The item list started with the editor's text; the code picked goes into the editor.
    // False when none was picked.
    bool picked(components::clsListDrugs *list);
    // Client "ZOR": True (after telling) when the editor's item is restricted for this
    // cash-basis patient.
    bool restrictedForCashBasis();
    // Searches the editor's text; False after "Code does not exist.".
    bool found(components::DrugItem &drug);
    // The name, with the item's description after it when gAppendDrugDescCharge is on.
    static QString ItemDescription(const components::DrugItem &drug);
    // The item's list price, or its company price for a company account that has one.
    db::Money itemPrice(components::DrugItem &drug, const QString &code);
    bool stockRefused(components::DrugItem &drug);
    QString cell(int row, const char *key) const;
    void setCell(int row, const char *key, const QString &text);

private:
    void DeleteRow() override { cmdMedOption_Click(2); }
    void Save();
    void Delete();
    void Close();
    // The gate again and the rows' checks, each refusal told; True when the save may go on.
    bool checksPass();
    bool rowsPass();
    // The rows to save; nothing (after telling) when a row with an item is incomplete.
    std::optional<std::vector<pharmacy::RequestRow>> gatherRows();
    bool dosageTextStep();
    void keepTypedDosage();

    bool EnterStep(int col) override;
    int LastEditableColumn() const override;
    bool AddsRowAfterEnter(int col) const override;
    void BeforeMovingKey() override;
    int FilterChar(int ascii) const override;

    void Form_Load();
    int lockedStatEntry() const;
    bool genericLookUp(Path path);
    bool itemLookUp(Path path);
    bool formularyRefused();
    bool loadRowItem(components::DrugItem &drug, int row);
    // Every item row priced again for the admission as it is now (a move, another account).
    void repriceRows();
    bool dosageStep();
    bool quantityStep();
    bool statStep();
    void refuseCell(int col);

    const ui::ColumnTable &m_columns;
    const bool m_withDosage;
    const Kind &m_kind;
    // the baby the window was opened for: her save goes through the gate with this value, and
    // follows her when the gate found her moved or re-accounted
    Admission m_admission;
    ui::EntryGrid *m_entry = nullptr;
};
