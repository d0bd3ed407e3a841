#pragma once
#include "foundation/admission/Admission.h"
#include "platform/ui/Forms.h"

#include <array>

class DischargePanel;
class QPushButton;
class QTabWidget;
class RoomTransferTab;

// "Discharges /Room Transfer": the chart's discharge of the admission open in the chart
// (gCurrentChart), and its room transfer. Tabs follow the nurse's rights ("4" discharge,
// "5" room transfer); only client WEP discharges here, every other client transfers only.
// A load that fails shows the error notice and answers Rejected without showing. A save
// refused by a check, or failing, keeps the dialog and the entries; a discharge closes
// the dialog with Accepted and Discharged() True.
class frmDischargeMenu : public ui::Dialog, public ui::SingleInstance<frmDischargeMenu> {
    Q_OBJECT
public:
    frmDischargeMenu();
    int exec() override;

    bool Discharged() const { return m_discharged; }
    // The patient was moved to another room, or the request for it sent.
    bool Transferred() const { return m_transferred; }
    // Reads the server's time and the admission into the dialog, with the tabs the nurse's
    // rights and the client allow. DbError reaches the caller.
    void Form_Load();
    // cmdOptions(0) "Save Discharge": the checks, the questions, then the save.
    void cmdOptions_Click(int index);
    // F2: the supervised one-time override of PhilHealth's 24-hour stay rule.

    QTabWidget *SSTab1;
    DischargePanel *panel;
    std::array<QPushButton *, 2> cmdOptions{}; // Save Discharge, Cancel

    RoomTransferTab *transfer;

private:
    void showTabsByRights();
    bool passesChecks(const QString &idNum, bool overridden);
    void saveDischarge();

    bool m_oneDayOverride = false;
    bool m_discharged = false;
    bool m_transferred = false;
    Admission m_admission; // as the chart read it when the dialog opened
};

// The chart's button 4: the dialog for the chart's admission, unloaded when it closes; after
// a discharge or a transfer the chart closes too.
void ShowDischargeMenu();
// F8: the same, with the admission's date and time written into the dialog first.
void ShowDischargeMenuAt(const QString &admDate, const QString &admTime);
