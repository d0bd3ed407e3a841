/*
 * Builds the request form's value list from the current chart and validated user. It then opens
 * and previews the form through the report output's hooks when they are set, otherwise through the
 * default report calls.
 */
#include "requests/pharmacy/RequestForm.h"
#include "foundation/reports/ReportCommand.h"
#include "foundation/reports/ReportProcedures.h"
#include "foundation/state/chart/CurrentChart.h"
#include "foundation/state/answers/SignInAnswers.h"

QVariantList RequestFormValues(bool duplicate, const QString &revenue, const QString &transactionKey, const QString &room)
{
    const CurrentChart &c = gCurrentChart;
    return {duplicate ? QStringLiteral("DUPLICATE COPY") : QStringLiteral("ORIGINAL COPY"),
            c.patientName,
            c.admission.hospNum,
            c.age + u'/' + c.sex,
            QString(),
            c.payor,
            room,
            gValidatedUserName,
            revenue,
            c.admission.idNum,
            gValidatedUserId,
            duplicate,
            transactionKey};
}

void ShowRequestForm(const QVariantList &values, const QString &caption)
{
    const ReportOutput &out = reportOutput();
    const QString path = ReportFile(QStringLiteral("PHCSRequest.RPT"));
    // Each hook is checked on its own, so an installed open hook may pair with the default show
    // call, or the reverse.
    out.open ? out.open(path, values) : OpenReport(path, values);
    out.show ? out.show(false, caption, true) : ShowReport(false, caption, false, true);
}
