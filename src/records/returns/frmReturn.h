#pragma once
// "Post Returned Medicines" / "Post Returned Supplies": the nurse picks items issued to the
// admission, one a line, enters the quantity given back, and posts them on one credit memo
// (or sends them as return requests with NoDirectReturnSupplies). Opened modally by the
// pharmacy request menu, which sets the mode and the admission first.
//
// A failure shows the error notice and keeps the lines on screen; a refused or failed post
// writes nothing.
#include "foundation/admission/Admission.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/Forms.h"
#include "platform/ui/GridColumns.h"

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class FlexGrid;
} // namespace ui

class frmReturn : public ui::Dialog, private ui::EntryGridWindow {
    Q_OBJECT
public:
    explicit frmReturn(QWidget *parent = nullptr);

    void setisCSRMode(bool on) { m_csr = on; }
    const QString &PatientID() const { return m_patientId; }
    void setPatientID(const QString &id) { m_patientId = id; }
    int ReturnOrAdjustment() const { return m_kind; }
    void setReturnOrAdjustment(int kind) { m_kind = kind; }
    int InorOut() const { return m_inOrOut; }
    void setInorOut(int v) { m_inOrOut = v; }

    // The selector, then: ChargeSlip, Code, Description, Issued, Returned, Stock, Amount,
    // Remarks, Price, Col9, ActualAmount, Col11.
    static ui::ColumnTable columns(int gridTwips);
    static constexpr int kLines = 30;

    std::array<QLabel *, 10> lblPatInfo{};
    QLabel *Label1_0 = nullptr; // the admission number's caption
    QGroupBox *Frame1;
    ui::FlexGrid *flexMSEntry;
    QLineEdit *txtEntry;
    QPushButton *cmdEntry; // "..." beside the code cell's editor
    QWidget *UpDown;       // beside the quantity cell's editor
    QPushButton *cmdPrintSave, *cmdClearRow, *cmdClose, *cmdPosted, *cmdRevoke;

    bool IsReturnLineComplete(int line) const;
    bool HasCompleteReturnLine() const;
    QString ReturnTotal() const;

    // Loads the window for the members set (also after each post).
    void LoadWindow();

protected:
    void showEvent(QShowEvent *e) override;
    void done(int r) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    // the entry grid's calls
    bool IsLockedColumn(int col) const override;
    bool CanEnterCell() override;
    bool IsRowComplete(int row) const override { return IsReturnLineComplete(row); }
    bool EnterStep(int col) override;
    int LastEditableColumn() const override;
    bool MayAddRow() const override { return false; } // the lines are all there from the start
    bool MoveRequest(int key) override;
    int FilterChar(int ascii) const override;
    void ReportFailure(const std::exception &e) override;

    QString cell(int line, const char *key) const;
    void setCell(int line, const char *key, const QString &text);
    void hideEditor();
    void enterInEditor();
    void go(int line, const char *key);
    void pick();
    void acceptQuantity();
    void stepQuantity(int by);
    void nextLine();
    void nextCell();
    void page(int direction);
    void deleteRow();
    void refreshButtons();
    void post();
    bool lineEmpty(int line) const;
    QString admission() const { return m_patientId.trimmed(); }

    const ui::ColumnTable m_columns;
    ui::EntryGrid *m_entry;
    // set by a line move, so the editor's line is scrolled into view when it opens
    bool m_lineUpCorrection = false, m_lineDownCorrection = false;
    bool m_csr = false;
    QString m_patientId;
    Admission m_held; // read with the patient's lines: the post is weighed against it
    int m_kind = 0;
    int m_inOrOut = 0;
    bool m_loaded = false;
};
