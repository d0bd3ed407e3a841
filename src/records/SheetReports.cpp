#include "records/SheetReports.h"
#include "foundation/reports/ReportCommand.h"
#include "foundation/reports/ReportProcedures.h"

void PreviewSheetReport(const QString &fileName, const QVariantList &values, const QString &caption)
{
    const QString path = ReportFile(fileName);
    const ReportOutput &out = reportOutput();
    out.open ? out.open(path, values) : OpenReport(path, values);
    out.show ? out.show(false, caption, true) : ShowReport(false, caption, false, true);
}
