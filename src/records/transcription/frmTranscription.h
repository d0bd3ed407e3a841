#pragma once
// "PHARMACY TRANSCRIPTION NOTES": the nurse transcribes the doctor's medicine orders for the
// chart's admission (gCurrentChart, the patient component's admission), one medicine a row,
// and saves them as notes under one transcription number. Opened modally by the pharmacy
// request menu.
//
// A failure during a key press shows the error notice and leaves the rows as they were; a
// failing save is told, rolled back, and the form stays with its rows.
#include "foundation/admission/Admission.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/Forms.h"

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QGroupBox;
namespace ui {
class ColumnTable;
class FlexGrid;
} // namespace ui

class frmTranscription : public ui::Dialog, private ui::EntryGridWindow {
    Q_OBJECT
public:
    explicit frmTranscription(QWidget *parent = nullptr);

    // "#", code, description, dosage, quantity, amount, remarks, generic marker, unit price.
    static const ui::ColumnTable &columns();

    QLineEdit *txtPatient, *txtDoctor1, *txtDoctor2, *txtPno, *txtId, *txtDateAdmitted, *txtAccount, *txtDiagnosis, *txtRoom,
        *txtStatus, *txtSex, *txtAge, *txtAssessment;
    QGroupBox *fraMessage;
    QLabel *lblMessage;
    ui::FlexGrid *mshflexEntry;
    QLineEdit *txtEntry;
    QPushButton *cmdMedOption[3]; // 0 save, 1 close, 2 delete
    QPushButton *cmdListTranscription;

    // Columns the editor skips while the row's code is not "00"; entry 1 becomes the
    // description once a code has been entered.
    std::array<int, 6> LockedColumns{};

    bool IsLockedColumn(int col) const override;
    bool IsRowComplete(int row) const override;
    bool IsDuplicateCode(const QString &code) const;
    bool RowHasEntries(int row) const;
    void cmdMedOption_Click(int index);

private:
    bool TakesEditor(int row, int col) const override;
    bool EnterStep(int col) override;
    int LastEditableColumn() const override;
    int FilterChar(int ascii) const override;
    void DeleteRow() override { cmdMedOption_Click(2); }
    void ReportFailure(const std::exception &e) override;

    bool codeStep();
    bool brandLookUp(bool wordingB);
    void brandFill(bool byGeneric);
    void genericFill();
    bool dosageStep();
    bool quantityStep();
    void save();
    void deleteRow();
    QString cell(int row, const char *key) const;
    void setCell(int row, const char *key, const QString &text);
    int col(const char *key) const;

    ui::EntryGrid *m_entry;
    Admission m_admission; // the chart's, as the window opened: its save is weighed against it
};
