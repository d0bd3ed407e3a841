#pragma once
#include "platform/ui/EntryGrid.h"
#include "platform/ui/Forms.h"

#include <QString>
#include <array>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class ColumnTable;
class FlexGrid;
} // namespace ui

// "... Request Entry": the nurse types the exams of one department (Department, the same
// code in txtDept) for the admission open in the chart, one per row of mshflexEntry, by code
// or by the first letters of its name. Enter on the code looks the exam up in the
// department's listing, checks and prices it and asks the remarks dialog for its details;
// Accept hands the rows and the profile members to the chart's orders through the hooks
// the chart registers. Nothing is written to the database here.
//
// The opener sets the caption, txtDept, Department, gOrderDept and gStatBypass, then exec().
// A failure during a key press or a button shows the error notice naming the step; every
// row stays as it was before the key.
class frmRequest : public ui::Dialog, private ui::EntryGridWindow {
    Q_OBJECT
public:
    explicit frmRequest(QWidget *parent = nullptr);

    // The 16 columns: row number, CODE, DESCRIPTION, QTY, AMOUNT, SECTION, STAT, REMARKS,
    // the remarks dialog's answers (SPECIMEN to PORTABLE), REASON, two spare columns, and the
    // UNITPRICE the amount is worked out from (never copied to the chart).
    static const ui::ColumnTable &columns();

    QString Department() const { return m_department; }
    void setDepartment(const QString &code) { m_department = code; }

    QGroupBox *fraReq;
    ui::FlexGrid *mshflexEntry;
    QLineEdit *txtEntry;
    QGroupBox *fraMessage;
    QLabel *lblMessage;
    QPushButton *cmdOption[3]; // 0 Accept, 1 Exit, 2 Delete
    QLineEdit *txtDept;        // hidden
    ui::FlexGrid *mshflexProfileList; // hidden: members of the profiles entered here

    std::array<int, 8> EntryMaxLength{};
    std::array<int, 8> SkipColumns{};
    QString RestrictionValue;
    ui::EntryGrid &entry() { return *m_entry; }
    int EntryRowCounter() const { return m_entry->RowCounter(); }

    bool ExcemptCol(int col) const;
    bool CompleteRow(int row) const;
    void AddRow(int row) { m_entry->AddNextRow(row); }
    void PutTextBox(int col, int row) { m_entry->PutTextBox(col, row); }
    bool IsExamInEntryGrid(const QString &code) const;
    bool IsExamInOrdersList(const QString &code) const;
    // True (after the "Restricted" warning, columns 1 and 2 emptied) when the exam is closed
    // to cash-basis patients; an exam its master does not hold counts as closed.
    bool IsRestrictedForCashBasis(const QString &department, const QString &code);
    void DeleteEntryRow(int row);

protected:
    void showEvent(QShowEvent *e) override;

private:
    bool IsLockedColumn(int col) const override { return ExcemptCol(col); }
    bool IsRowComplete(int row) const override { return CompleteRow(row); }
    bool EnterStep(int col) override;
    int LastEditableColumn() const override { return 7; }
    void BeforeMovingKey() override;
    int FilterChar(int ascii) const override;
    void DeleteRow() override;
    void ReportFailure(const std::exception &e) override;

    void Form_Load();
    void Form_Activate();
    void cmdDelete_Click();
    void cmdAccept_Click();
    bool lookUp();
    bool restricted(const QString &department, const QString &code);
    bool profileRefused(const QString &code);
    void askRemarks();
    void setQuantityEditable(bool editable);
    bool quantityStep();
    bool statStep();
    void emptyRow(int row);
    void removeRow(int row);
    void renumber();
    QString cell(int row, const char *key) const;
    void setCell(int row, const char *key, const QString &text);

    ui::EntryGrid *m_entry = nullptr;
    QString m_department;
    std::vector<QStringList> m_profilesBefore; // the profile list as the key press found it
};
