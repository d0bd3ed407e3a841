/*
 * Sends one radiology result to the "RadioResult.Rpt" report. It reads the request's result,
 * rewrites the nurse's print buffer with the record built from that result, opens the report, and
 * then either previews or prints it. The section chooses the read kind and the titles, and the
 * source supplies the request, the admission and the record builder.
 */
#include "results/RadiologyPrint.h"
#include "components/CurrentUser.h"
#include "foundation/Globals.h"
#include "foundation/reports/ReportProcedures.h"
#include "results/InterpretationText.h"
#include "results/RadiologySections.h"

namespace results {

RadiologyPrinted PrintRadiologyResult(const RadiologySection &section, const RadiologyPrintSource &source, RadiologyOutput output,
                                      bool printAllowed)
{
    const std::optional<RadiologyResult> result = ReadRadiologyResult(source.requestNum, section.printKind);
    // With no result, the function returns a default RadiologyPrinted (hasResult false) before any
    // buffer write.
    if (!result)
        return {};
    const QString nurse = gCurrentUser ? gCurrentUser->EmployeeCode : QString();
    RadiologyPrintRecord record = source.record(*result);
    record[11] = InterpretationText(record[11]); // the page prints the words, never the tags
    WriteRadiologyPrintBuffer(nurse, source.admission, record);
    const bool preview = output == RadiologyOutput::Preview;
    // The preview takes the section's chartTitle and the print its printTitle. For X-ray both are
    // "X-RAY SECTION"; for CT they differ ("C.T. SCAN SECTION" against "CT-SCAN SECTION").
    OpenReport(ReportFile(QStringLiteral("RadioResult.Rpt")),
               {QLatin1String(preview ? section.chartTitle : section.printTitle), gCompany.trimmed(), gAddress1.trimmed(),
                nurse.trimmed(), source.admission.trimmed()});
    if (!preview)
        return {true, PrintReport()};
    ShowReport(false, QLatin1String(section.previewCaption), false, false, printAllowed);
    return {true, std::nullopt};
}

} // namespace results
