/*
 * Gates result printing on one user right and routes every result preview through the replaceable
 * report output. Any hook left empty falls back to the report procedures.
 */
#include "results/ResultPreview.h"
#include "foundation/reports/ReportCommand.h"
#include "foundation/reports/ReportProcedures.h"
#include "foundation/users/RightCodes.h"
#include "foundation/users/UserRights.h"

namespace results {

bool ResultPrintAllowed()
{
    return CheckUserRight(rights::PrintResults);
}

void PreviewResult(const QString &file, const QVariantList &values, const QString &caption,
                   const std::vector<std::pair<QString, QVariantList>> &subreports, bool modal)
{
    const ReportOutput &out = reportOutput();
    const QString path = ReportFile(file);
    // Open, openSubreport and show are each checked on their own, so a test can replace some steps
    // and leave the others to the real report.
    out.open ? out.open(path, values) : OpenReport(path, values);
    for (const auto &[name, subValues] : subreports)
        out.openSubreport ? out.openSubreport(name, subValues) : OpenSubreport(name, subValues);
    // Only the fallback reads the print right; a replaced show gets no print flag.
    out.show ? out.show(false, caption, modal) : ShowReport(false, caption, false, modal, ResultPrintAllowed());
}

} // namespace results
