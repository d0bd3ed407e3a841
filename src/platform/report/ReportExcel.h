#pragma once
#include <QString>

namespace report {

class ReportDocument;

// Writes the rows of a rendered report as an .xlsx workbook: one sheet per body that has
// columns, each with the title, the hospital, the parameter values, then headings and rows.
// ReportError when the file cannot be written.
void writeWorkbook(const ReportDocument &doc, const QString &hospitalName, const QString &hospitalAddress,
                   const QString &file);

} // namespace report
