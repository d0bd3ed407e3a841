#pragma once
// Printing one radiology result on "RadioResult.Rpt" through the nurse's print buffer.
#include "platform/report/PrintSpooler.h"
#include "results/RadiologyData.h"

#include <functional>
#include <optional>

namespace results {

struct RadiologySection;

// Preview: the chart's "View", a modeless viewer. Print: the verified-results window's
// prints, straight to the printer.
enum class RadiologyOutput { Preview, Print };

// Where a print takes its values: the request, the admission, and the print record built
// from the request's result.
struct RadiologyPrintSource {
    QString requestNum;
    QString admission;
    std::function<RadiologyPrintRecord(const RadiologyResult &)> record;
};

// What became of a result sent to the page.
struct RadiologyPrinted {
    bool hasResult = false;                      // false: no result yet, nothing written or shown
    std::optional<report::PrintOutcome> outcome; // a print's job or file; none for a preview
};

// Reads the request's first result; without one, writes and shows nothing. Otherwise replaces
// the nurse's buffer rows for the admission on this workstation with the record (an HTML
// interpretation as its words), committed, then opens the report (title by output, hospital,
// nurse, admission) and previews it with `printAllowed` as its print button, or prints it.
// A failing read, write or report reaches the caller (db::DbError or report::ReportError, a
// job CUPS refused in its words); a failure after the write leaves the new buffer rows.
RadiologyPrinted PrintRadiologyResult(const RadiologySection &section, const RadiologyPrintSource &source, RadiologyOutput output,
                                      bool printAllowed);

} // namespace results
