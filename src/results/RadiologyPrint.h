#pragma once
// Printing one radiology result on "RadioResult.Rpt" through the nurse's print buffer.
#include "results/RadiologyData.h"

#include <functional>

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

// Reads the request's first result; without one, returns false and writes and shows
// nothing. Otherwise replaces the nurse's buffer rows for the admission on this workstation
// with the record (an HTML interpretation as its words), committed, then opens the report (title by output, hospital, nurse,
// admission) and previews it with `printAllowed` as its print button, or prints it; returns
// true. A failing read, write or report reaches the caller (db::DbError or
// report::ReportError); a failure after the write leaves the new buffer rows.
bool PrintRadiologyResult(const RadiologySection &section, const RadiologyPrintSource &source, RadiologyOutput output,
                          bool printAllowed);

} // namespace results
