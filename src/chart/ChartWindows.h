#pragma once
// The windows the chart's action buttons and launchers open. Their subsystems sit above the
// chart's folder or beside it: each is reached through one slot here (openWindow), which the
// program fills at start-up (installProgram) (tests fill them to see what opens). The button's rights and
// checks run all the same; an empty slot tells the nurse the window is not available.
#include "foundation/charges/ChargeWindowSetup.h"

#include <QString>
#include <functional>

class QWidget;

struct ChartWindows {
    std::function<void()> frmHtWt;
    std::function<void(const QString &revenue)> frmPharmacyRequest; // "PH" or "CS"
    std::function<void()> frmPostDiet;
    std::function<void()> frmDischargeMenu;
    std::function<void(bool caseRate)> frmHBPS; // frmHBPSCaseRate when caseRate
    std::function<void(const Admission &)> frmNotificationforHemodialysis;
    std::function<void()> frmAdministeredMeds;
    std::function<void(const ChargeWindowSetup &)> frmAssessmentClinical;
    std::function<void(bool newSheet, const Admission &)> frmDCRInstructionMedicationSheet;
    std::function<void()> frmCSREntry;
    std::function<void()> frmPHEntry;
    // Shown beside the chart; the window returned is brought forward by a second press.
    std::function<QWidget *(const ChargeWindowSetup &)> frmCharge;
    std::function<QWidget *(const ChargeWindowSetup &)> frmCashAssessment;
    // F8: the discharge menu with its txtADMDate and txtADMTime filled before it shows.
    std::function<void(const QString &admDate, const QString &admTime)> frmDischargeMenuAt;
    std::function<void()> frmPrecautions;  // for the chart's admission
    std::function<void()> ValidateICDCode; // of the diagnosis-code component (F10)
};
ChartWindows &chartWindows();
// Puts the program's own window back in every slot (tests between cases).
void resetChartWindows();
