/*
 * Handles the chart's function keys F5 to F11 and builds the statement-of-account report.
 * Form_KeyDown drops keys outside that range and hands the rest to runKey inside a try, so any
 * std::exception is shown with the error notice. It then zeroes the key code unless runKey
 * reported a refused right. runKey maps each key to one action: a timer start, a gated launcher,
 * the discharge menu, an action button or a window slot. ShowStatementOfAccount opens the report
 * with StatementOfAccountValues, then its two subreports, then shows it.
 */
#include "chart/ChartKeys.h"
#include "foundation/state/chart/CurrentChart.h"
#include "foundation/state/Components.h"
#include "chart/ChartActions.h"
#include "chart/ChartLaunchers.h"
#include "chart/ChartWindows.h"
#include "chart/frmFinal.h"
#include "components/CurrentUser.h"
#include "components/search/PatientSearch.h"
#include "foundation/ErrorNotice.h"
#include "foundation/Globals.h"
#include "foundation/OpenWindow.h"
#include "foundation/gate/OpeningRefusal.h"
#include "foundation/gate/RequestGate.h"
#include "foundation/reports/ReportProcedures.h"
#include "foundation/users/UserRights.h"
#include "platform/db/DbError.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Units.h"
#include "foundation/users/RightCodes.h"

#include <QLineEdit>
#include <QTimer>

namespace {

// Parses the box's text as a date and formats it again with the given picture, so one box can
// yield both a date part and a time part.
QString dateOf(const QLineEdit *box, const char *picture)
{
    return ui::formatDate(ui::parseDate(box->text()), QLatin1String(picture));
}

// Handles one function key; false when it was refused for lack of a right.
bool runKey(frmFinal &chart, int keyCode)
{
    ChartWindows &w = chartWindows();
    switch (keyCode) {
    case ui::KeyCode::F(5):
        // F5 only starts the chart's Timer1, so the work itself happens in that timer's handler.
        chart.Timer1->start();
        break;
    case ui::KeyCode::F(6):
        if (!gate::CheckRight(rights::Requests, QStringLiteral("Sorry, you don't have access right to Request Medicines.")))
            return false;
        Open_PharmacyEntry(chart);
        break;
    case ui::KeyCode::F(7):
        if (!gate::CheckRight(rights::Requests, QStringLiteral("Sorry, you don't have access right to request from Central Supplies.")))
            return false;
        chart.CSR();
        break;
    case ui::KeyCode::F(8):
        // The order of these checks matters: the opening refusal comes first, then the
        // discharge-or-transfer right, which shows its own refusal, then whether the slot is
        // filled. The admission date is read only after all three pass.
        if (!chartRefusesOpening(Act::RoomTransfer) && chart.actions->MayDischargeOrTransfer() && windowLanded(w.frmDischargeMenuAt)) {
            const QDateTime admitted = patientSearch().Admission.AdmissionDate;
            w.frmDischargeMenuAt(ui::formatDate(admitted, QStringLiteral("mm/dd/yyyy")),
                                 ui::formatDate(admitted, QStringLiteral("hh:mm:ss AM/PM")));
        }
        break;
    case ui::KeyCode::F(9):
        // F9 acts as a press of action button 6, so that button's own rights and gate checks
        // apply.
        chart.actions->cmdNextPatient_Click(6);
        break;
    case ui::KeyCode::F(10):
        openWindow(w.ValidateICDCode);
        break;
    case ui::KeyCode::F(11):
        // A refused F11 still falls through to return true, so unlike F6 and F7 the key is
        // consumed.
        if (gate::CheckRight(rights::ViewStatementOfAccount, QStringLiteral("Sorry, you don't have access right to View Statement Of Account.")))
            ShowStatementOfAccount(chart);
        break;
    default:
        break;
    }
    return true;
}

} // namespace

void Form_KeyDown(frmFinal &chart, int &keyCode, int /*shift*/)
{
    // Keys outside F5..F11 return here with their code untouched, so the focused box still
    // receives them.
    if (keyCode < ui::KeyCode::F(5) || keyCode > ui::KeyCode::F(11))
        return;
    try {
        if (!runKey(chart, keyCode))
            return;
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
    // This line is reached after a success and also after a shown error, so an action that threw
    // still consumes the key.
    keyCode = 0;
}

QVariantList StatementOfAccountValues(const frmFinal &chart)
{
    components::clsPatientSearch &p = patientSearch();
    // The component leaves the patient's own account blank: it is the hospital number.
    const QString stored = p.Admission.Account.AccountNumber.trimmed();
    // A blank stored account falls back to the hospital number. For example, a blank account on
    // hospital number H1 gives account H1 and, by the next line, payor PERSONAL.
    const QString account = stored.isEmpty() ? gCurrentChart.admission.hospNum.trimmed() : stored;
    // The payor is PERSONAL whenever the account equals the hospital number, whether stored or
    // substituted. Otherwise it is the account's company.
    const QString payor = account == gCurrentChart.admission.hospNum.trimmed() ? QStringLiteral("PERSONAL")
                                                                    : p.Admission.Account.Company.trimmed();
    return {gCurrentChart.admission.idNum,
            gAddress1,
            gCurrentChart.header.patient,
            p.PatientMaster.Address.CompleteAddress().trimmed(),
            account,
            payor,
            gCurrentChart.admission.hospNum,
            dateOf(chart.txtDateAdmitted, "mm/dd/yyyy"),
            dateOf(chart.txtDateDischarged, "mm/dd/yyyy"),
            chart.txtRoom->text(),
            gCurrentChart.roomRate,
            dateOf(chart.txtDateAdmitted, "hh:mm:ss AM/PM"),
            dateOf(chart.txtDateDischarged, "hh:mm:ss AM/PM"),
            QString(),
            QString(),
            gCurrentUser ? gCurrentUser->EmployeeName : QString(),
            chart.txtDoctor2->text()};
}

void ShowStatementOfAccount(frmFinal &chart)
{
    OpenReport(ReportFile(QStringLiteral("StatementOfAccountPatientsLedgerByDepartment.RPT")), StatementOfAccountValues(chart));
    // The subreports are opened after the main report, and each is keyed by the admission's ID
    // number.
    OpenSubreport(QStringLiteral("HospitalBill"), {gCurrentChart.admission.idNum});
    OpenSubreport(QStringLiteral("MedicalFee"), {gCurrentChart.admission.idNum});
    // The last argument ties the viewer's print button to the PrintStatementOfAccount right, read
    // at the moment the report is shown.
    ShowReport(false, QStringLiteral("Statement Of Accounts"), false, false, CheckUserRight(rights::PrintStatementOfAccount));
}
