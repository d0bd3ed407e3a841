#pragma once
#include <optional>
#include "foundation/admission/Admission.h"
#include "platform/ui/Forms.h"

#include <array>

class DischargePanel;
class LabelButtons;
class QComboBox;
class QGroupBox;
class QToolButton;
class QLabel;
class QTabWidget;
class QTextEdit;
namespace ui { class ColumnTable; class FlexGrid; }

// The station's discharge desk: the patients ready for discharge; a double-click loads one
// into the discharge entry, whose save discharges him (or, result only, stores his result,
// disposition and final diagnosis) and goes back to a fresh list. A refused or failed save
// tells why and keeps the entries; a list that fails to load shows the error notice.
class frmDischargeComm : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmDischargeComm(QWidget *parent = nullptr);
    int exec() override;

    static const ui::ColumnTable &columns();

    QTabWidget *tabDcr;
    ui::FlexGrid *mshFlexDcrList;
    DischargePanel *panel;
    QGroupBox *fraFinaldiagnosis;
    QTextEdit *txtFinalDiagnosis;
    // the result and disposition as lists of their tables, when the setting asks for them
    QGroupBox *frmNewDisposition;
    QComboBox *cboResult, *cboDisposition;
    QToolButton *pctNewReason;
    std::array<QLabel *, 2> lblExit{}; // Close, Discharge / Save
    QLabel *imgLegend_1;
    QLabel *lblPatient;

    void Form_Load();
    void mshFlexDcrList_DblClick();
    void lblExit_Click(int index);
    void cboDisposition_Click();
    void pctNewReason_Click();

private:
    void LoadDischargeList();
    bool passesChecks(QString &result, QString &disposition);
    bool listedCodes(QString &result, QString &disposition);
    bool validated(const QString &again);
    void save();
    // "NAME  (id, room)" over her entries, the room as the window holds her.
    void showBaby();

    LabelButtons *m_labelButtons;
    QString m_idNum, m_name, m_room, m_doctor, m_diagnosisCopy;
    std::optional<QString> m_diagnosisShown; // the stored diagnosis her row showed, which a save goes over
    Admission m_admission; // read when her row was opened

    bool m_listMode = false;
    bool m_oneDayOverride = false;
};
