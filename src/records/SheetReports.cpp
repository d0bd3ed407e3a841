#include "records/SheetReports.h"
#include "foundation/reports/ReportCommand.h"
#include "foundation/reports/ReportProcedures.h"

void PreviewSheetReport(const QString &fileName, const QVariantList &values, const QString &caption, bool modal)
{
    const QString path = ReportFile(fileName);
    const ReportOutput &out = reportOutput();
    out.open ? out.open(path, values) : OpenReport(path, values);
    // the modeless viewer's print button is this command's to give, never a leftover global
    out.show ? out.show(false, caption, modal) : ShowReport(false, caption, false, modal, true);
}
