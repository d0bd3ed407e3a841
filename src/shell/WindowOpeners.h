#pragma once
#include "foundation/OpenWindow.h"

#include <QString>
#include <functional>
#include <optional>

// The windows of other subsystems that the main window's menu, toolbar and notice buttons
// open, one slot each, through openWindow; the program fills the slots at start-up
// (installProgram). A slot left empty (a test that builds
// the main window alone) makes the command run its own checks and tell the nurse the window is
// not available. Each slot shows its window modally unless said otherwise, with what the
// command hands over.
struct WindowOpeners {
    // newborn admissions
    std::function<void()> newBornEntry; // the toolbar's "Entry": nothing set before
    std::function<void(const QString &mother, const QString &motherIdNum, const QString &lastName)> newBornEntryForMother;
    std::function<void()> newBornRequests;
    std::function<void()> patientIndex; // the nursery log book
    // requests, billing, records
    std::function<void()> packageListViewOnly; // "Accept " hidden
    std::function<void(const QString &patientName, const QString &idNum)> reprintLabForm;
    std::function<void()> receivable; // modeless child window
    std::function<void(const QString &idNum, const QString &patientName)> fluid;
    std::function<void()> stockMonitoring;
    std::function<void()> claimBillSlip;
    std::function<void()> chargeSlipSetting; // after the menu's own sign-in and right check
    std::function<void()> autoPrint;
    // discharge
    std::function<void()> maintainedRoom;
    std::function<void()> cancelMaintainedRoom;
    std::function<void()> dischargeComm;
    std::function<void()> dcrInstructionSheet;    // older form; gDcrFromChart is False
    std::function<void()> dcrInstructionSheetNew; // setting NewDischargeMedication on
    // The notice list; the admission picked with "&Select", nothing after "&Close".
    std::function<std::optional<QString>()> dischargeNoticeList;
    std::function<void(const QString &idNum)> clearPatient;
};

WindowOpeners &windowOpeners();
// Every slot empty (tests).
void resetWindowOpeners();
