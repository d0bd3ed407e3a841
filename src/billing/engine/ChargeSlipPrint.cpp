/*
 * Builds the charge slip's sixteen report values from a slip header and the signed-in nurse, then
 * opens the slip report in a viewer. PrintChargeSlip passes ChargeSlipReportValues to
 * ShowChargeSlip, which picks the report file by paper and hands it to ShowChargeSlipReport.
 * Reprints call the same pieces with their own values. The header's optional fields fall back to
 * the current patient's and chart's globals.
 */
#include "billing/engine/ChargeSlipPrint.h"
#include "foundation/reports/ReportCommand.h"
#include "foundation/reports/ReportProcedures.h"
#include "foundation/state/ChartAdmission.h"
#include "foundation/state/chart/CurrentChart.h"
#include "foundation/state/CurrentPatient.h"
#include "foundation/state/ServerDate.h"
#include "foundation/state/Settings.h"
#include "foundation/state/answers/SignInAnswers.h"
#include "platform/ui/MessageBox.h"

#include <QLocale>

QVariantList ChargeSlipReportValues(const ChargeSlipHeader &h, const QString &copyLabel)
{
    // The C locale keeps the AM/PM marker and the digits the same whatever the workstation's
    // language, and the one string fills both time values.
    const QString posted = QLocale::c().toString(gServerDate, QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    return {h.slipNo,
            h.patient,
            h.hospNum,
            h.age.trimmed() + QStringLiteral(" / ") + h.sex.trimmed(),
            h.membership.value_or(gPatientMembership),
            h.company.value_or(gCurrentChart.company),
            h.room,
            h.idNum,
            posted,
            posted,
            h.doctor,
            h.admissionType.value_or(gPatientAdmType),
            gValidatedUserName,
            u'(' + gValidatedUserId.trimmed() + QStringLiteral(") ") + gValidatedUserName,
            gValidatedUserName,
            copyLabel};
}

void ShowChargeSlip(const QString &question, const QString &caption, const QVariantList &values)
{
    bool preprinted = false;
    if (!gNICUNoPreprinted)
        preprinted = ui::MsgBox(question, ui::Buttons::YesNo, ui::Icon::Information, QStringLiteral("Confirmation"), 2) == ui::Answer::Yes;
    // The answer only chooses the report file; the values are the same on either paper.
    ShowChargeSlipReport(preprinted ? QStringLiteral("Charge_Slip_New.RPT") : QStringLiteral("Charge_Slip_BlankForm.RPT"), caption, values);
}

void ShowChargeSlipReport(const QString &report, const QString &caption, const QVariantList &values)
{
    const QString path = ReportFile(report);
    const ReportOutput &out = reportOutput();
    // The report output's hooks, when set, take the place of the default open and show calls.
    out.open ? out.open(path, values) : OpenReport(path, values);
    out.show ? out.show(false, caption, false) : ShowReport(false, caption, false, false);
}

void PrintChargeSlip(const ChargeSlipHeader &header)
{
    if (!gIsPrintChargeSlip)
        return;
    ShowChargeSlip(QStringLiteral("Print Charge Slip! [YES] Preprinted Form [NO] Blank Paper"), QStringLiteral("Print ChargeSlip"),
                   ChargeSlipReportValues(header, QStringLiteral("ORIGINAL COPY")));
}
