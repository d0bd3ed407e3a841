/*
 * Connects main menu items and the toolbar's Entry button to commands that check user rights, take
 * the current patient from globals or the ward list, and open windows through the shared window
 * openers. Each menu connection runs its command inside a try, so a database error thrown by the
 * command shows as an error notice. Some commands change the menu itself: a settings save
 * re-applies the visibility of the newborn requests item, and receivable entry disables four
 * patient items before its window opens.
 */
#include "shell/MenuCommands.h"
#include "components/CurrentUser.h"
#include "foundation/ErrorNotice.h"
#include "foundation/Globals.h"
#include "foundation/checks/Lookups.h"
#include "foundation/gate/OpeningRefusal.h"
#include "foundation/settings/Parameters.h"
#include "foundation/settings/frmSettings.h"
#include "foundation/users/UserRights.h"
#include "foundation/users/frmTransaction_UserValidation.h"
#include "platform/agent/Agent.h"
#include "platform/db/DbError.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/MessageBox.h"
#include "shell/frmInfo.h"
#include "shell/frmSearch.h"
#include "shell/mdiOrMenu.h"
#include "shell/WindowOpeners.h"
#include "shell/NoticePolls.h"
#include "foundation/users/RightCodes.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QTimer>

namespace {

void programSettings(mdiOrMenu &main)
{
    frmTransaction_UserValidation &validation = frmTransaction_UserValidation::instance();
    validation.setPostOrCancel(0);
    validation.exec();
    // the person who signed in just now, not the logged-in nurse; refused or left: no one
    if (!CheckUserRight(rights::ProgramSettings, gValidatedUserId, 1)) {
        ui::Notify(QStringLiteral("Sorry, you don't have access right for NICU Program Settings."));
        return;
    }
    frmSettings settings(&main);
    // The connection lasts only as long as the stack dialog; after each save it re-applies the
    // entry button rule and re-reads gIsAllowNewBornEntry for the newborn requests item.
    QObject::connect(&settings, &frmSettings::saved, &main, [&main] {
        main.applyEntryButtonRule();
        main.menuItem(QStringLiteral("mnuNewBornRequests"))->setVisible(gIsAllowNewBornEntry);
    });
    settings.exec();
}

void chargeSlipSetting()
{
    ValidateUser();
    // the person who signed in just now holds the right, not the logged-in nurse
    if (!CheckUserRight(rights::ChargeSlipSetting, gValidatedUserId, 1)) {
        ui::Notify(QStringLiteral("Sorry, you don't have access right for Charge Slip Setting."));
        return;
    }
    openWindow(windowOpeners().chargeSlipSetting);
}

void receivableUpdate(mdiOrMenu &main)
{
    // Checked against the logged-in user, unlike the two settings commands that validate someone
    // first.
    if (!CheckUserRight(rights::ReceivableEntry)) {
        ui::Notify(QStringLiteral("Sorry, you don't have access right for Receivable Entry."));
        return;
    }
    for (const char *item : {"mnuInfo", "mnuLedger", "mnuRS", "mnuCrib"})
        main.menuItem(QLatin1String(item))->setEnabled(false);
    openWindow(windowOpeners().receivable);
}

void addNewBorn()
{
    // The mother's MIDDLENAME from the patient master is passed in the lastName place.
    const QString lastName = GetPatientMasterField(gCurrentHospNum, QStringLiteral("MIDDLENAME"));
    openWindow(windowOpeners().newBornEntryForMother, gPatientName, gCurrentIdNum, lastName);
}

void cf4Entry()
{
    // With no current user nothing opens and nothing is shown.
    if (!gCurrentUser)
        return;
    components::clsCF4 &cf4 = *gCurrentUser->TAVRELClasses().clsCF4Object();
    cf4.IdNum = gCurrentIdNum;
    cf4.StationID = gStationCode;
    // The title ends in " - name ( id )", built from the current patient globals.
    cf4.Title = QStringLiteral("PhilHealth CF4 Entries ") + QStringLiteral(" - ") + gPatientName + QStringLiteral(" ( ") +
                gCurrentIdNum + QStringLiteral(" )");
    cf4.ShowPrint = gParameters().NursePrintCF4();
    cf4.HospitalName = gCompany;
    cf4.HospitalAddress = gAddress1;
    // Reports are looked for in a Reports folder beside the executable.
    cf4.ReportPath = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Reports"));
    cf4.EmployeeCode = gCurrentUser->EmployeeCode;
    cf4.ShowEntry();
}

void fluidIntakeAndOutput()
{
    // the list's current row, read by column key: the admission number and the patient's name
    const ui::FlexGrid &grid = *frmSearch::instance().MSHFlexList;
    const ui::ColumnTable &cols = PatientListColumns();
    const int row = grid.Row();
    // Row 0 is the heading row, so the row must be at least 1 and below Rows(); a row whose IDNum
    // is blank counts as no patient.
    if (row < 1 || row >= grid.Rows() || cols.text(grid, row, "IDNum").trimmed().isEmpty()) {
        ui::Notify(QStringLiteral("Please select patient."));
        return;
    }
    const QString idNum = cols.text(grid, row, "IDNum");
    // The window opens only when listRefusesOpening returns false for this id and the
    // intake/output act.
    if (!listRefusesOpening(idNum, Act::IntakeOutput))
        openWindow(windowOpeners().fluid, idNum, cols.text(grid, row, "PatientName"));
}

void reprintLabForms()
{
    // Uses the chart globals, not the list's current row, unlike fluidIntakeAndOutput.
    if (gCurrentIdNum.isEmpty()) {
        ui::Notify(QStringLiteral("Please select patient."));
        return;
    }
    openWindow(windowOpeners().reprintLabForm, gPatientName, gCurrentIdNum);
}

void listDischargeNotices(mdiOrMenu &main)
{
    // The notice timer stops and merlin is hidden while the list is open; the polls' notice tick
    // at the end counts again and restarts the timer.
    main.tmrNotice->stop();
    agent::Character &merlin = main.Agent1->load(QStringLiteral("merlin"));
    merlin.Stop();
    merlin.Hide();
    // windowLanded is checked before the opener is called; an id returned by the list opens the
    // clear-patient window for it, and no id opens nothing.
    if (const auto &list = windowOpeners().dischargeNoticeList; windowLanded(list))
        if (const std::optional<QString> idNum = list())
            openWindow(windowOpeners().clearPatient, *idNum);
    main.polls->tmrNotice_Timer(); // also starts the notice timer again
}

} // namespace

void wireMenuCommands(mdiOrMenu &main)
{
    // Only db::DbError is caught and shown; any other exception passes out of the slot.
    auto on = [&main](const char *item, std::function<void()> command) {
        QObject::connect(main.menuItem(QLatin1String(item)), &QAction::triggered, &main, [command = std::move(command)] {
            try {
                command();
            } catch (const db::DbError &e) {
                ShowErrorNotice(e);
            }
        });
    };
    // Holds a member pointer into WindowOpeners and reads it through windowOpeners() at click
    // time, so an opener replaced later is the one used.
    auto opens = [&on](const char *item, std::function<void()> WindowOpeners::*slot) {
        on(item, [slot] { openWindow(windowOpeners().*slot); });
    };
    on("mnuPSettings", [&main] { programSettings(main); });
    on("mnuRecvbles", [&main] { receivableUpdate(main); });
    on("mnuChargeSlip", chargeSlipSetting);
    on("mnuNewBorn", addNewBorn);
    on("mnuCF4", cf4Entry);
    on("mnuFluidIO", fluidIntakeAndOutput);
    on("mnuReprintLab", reprintLabForms);
    // A modal dialog on the stack, parented to main.
    on("mnuInfo", [&main] { frmInfo(&main).exec(); });
    on("mnuListDischargeNotice", [&main] { listDischargeNotices(main); });
    on("mnuDischargeDesk", [&main] { main.polls->cmdDischarge_Click(); });
    opens("mnuPackages", &WindowOpeners::packageListViewOnly);
    opens("mnuNewBornRequests", &WindowOpeners::newBornRequests);
    opens("mnuLogbook", &WindowOpeners::patientIndex);
    opens("mnuChange", &WindowOpeners::maintainedRoom);
    opens("mnuCancel", &WindowOpeners::cancelMaintainedRoom);
    opens("mnuStocksMonitoring", &WindowOpeners::stockMonitoring);
    // Connected directly, outside on()'s try, and found by the "Entry" key in toolbarButtons.
    QObject::connect(main.toolbarButtons.value(QStringLiteral("Entry")), &QAction::triggered, &main,
                     [] { openWindow(windowOpeners().newBornEntry); });
}
