#pragma once
#include "platform/ui/Forms.h"
#include "records/meds/AdministeredMedsData.h"

#include <array>
#include <optional>

class QCheckBox;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTextEdit;
namespace ui { class ColumnTable; class FlexGrid; }

// "Entry for Administered Medicines", modal, for the chart's admission (gCurrentChart, taken
// as it opens) and the nurse button 9 validated (gValidatedUserId as it opens; only an
// accepted "Update" validation replaces that nurse). Lists the admission's medicine rows;
// a pick shows the row's issues and administrations and lets the nurse record one (with an
// advance part amount), the order date and quantity back from the patient, or the unused /
// going-home quantity. Every write is one transaction and is told after its commit; a failure
// shows the error notice and keeps what the nurse typed.
class frmAdministeredMeds : public ui::Dialog {
    Q_OBJECT
public:
    static constexpr quint32 kPicked = 0x0000FF, kLocked = 0xE0E0E0, kWhite = 0xFFFFFF; // BGR
    static constexpr quint32 kTicked = 0x0000FF, kUnticked = 0xFF0000;

    explicit frmAdministeredMeds(QWidget *parent = nullptr);

    static const ui::ColumnTable &medicineColumns();
    static const ui::ColumnTable &transactionColumns();
    static const ui::ColumnTable &postedColumns();
    static const ui::ColumnTable &detailColumns();

    void Loading();
    void LoadMedicineList();
    void ClearDetailLists();
    void PickMedicine();
    void LoadItemTransactions();
    void PickTransaction();
    void LoadAdministrationDetails();
    void Save();
    void AdvanceQuantity();
    void Reset();
    void Update();
    void SaveUnused();
    void PrintMedicationSheet();

    // The advance entry Save writes with the administration; empty when none.
    const std::optional<AdvanceEntry> &pendingAdvance() const { return m_advance; }
    QString nurseId() const { return m_nurse; }

    QGroupBox *fraList, *fraPostedMeds, *fraTrans, *fraUnusedMeds, *Frame1, *fraFromPx, *fraOrder, *fraDetails, *fraEntry;
    ui::FlexGrid *MSHFlexList, *mshflexMeds, *mshFlexTrans, *mshflexDetails;
    QTabWidget *tabAdministered;
    QCheckBox *chkUnusedEntry, *chkFromPx, *chkOrder;
    QLineEdit *txtUnused, *txtRecievedFromPx, *txtQuantity;
    std::array<QLabel *, 8> lblMed{};
    std::array<QLabel *, 4> lblInfo{};
    QLabel *lblEquivalent;
    QLabel *lblBaby; // the baby the doses are recorded for
    QDateTimeEdit *dtpOrder, *dtpADM;
    QTextEdit *txtRemarks;
    QPushButton *cmdUpdateUnusedMeds, *cmdUpdate, *cmdPrintMedsSheet, *cmdAdvQty, *cmdReset;
    std::array<QPushButton *, 2> cmdOption{};

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    // Opens over the whole of the window it was opened from, as the working windows fill the
    // work area: its lists and entry boxes need that room.
    void showEvent(QShowEvent *e) override;

private:
    QWidget *buildLeft();
    QWidget *buildRight();
    void orderTicked();
    void fromPatientTicked();
    void unusedTicked();
    void followTicks();
    void showServerTime();
    void unlockQuantity();
    void clearSelection();
    // The figures of the medicine list's row as the list read them.
    MedicineLeft figuresOf(int row) const;
    // What is left of the picked medicine row as the list read it; 0 before a pick.
    db::Dose remaining() const { return m_left.left(); }
    // "You have entered an invalid quantity.", the box's whole text selected to be mended.
    void refuseQuantity(QLineEdit *box);
    // Less was left than the quantity when the save weighed it: says so and reads the figures
    // again, the nurse's entry kept on the same medicine row.
    void refuseOverRecord(const MedicineLeft &left, db::Dose quantity);
    // Picks the medicine row of request `request` again after a reload; false when it is gone.
    bool pickRequest(const QString &request);
    void tellNoneRemaining();
    void markRow(ui::FlexGrid &grid, int row);

    QString m_idNum, m_hospNum, m_patientName, m_nurse;
    Admission m_admission; // the chart's, as the window opened: its saves are weighed against it
    MedicineLeft m_left; // the picked row's figures
    QString m_drugId, m_pickedDrug, m_requestNum, m_transRequestNum;
    std::optional<AdvanceEntry> m_advance;
};
