#pragma once
#include <QString>
#include <functional>

namespace ui {

// A list whose records lack a field its column table names is a fault of the code, not of the
// nurse: the grid leaves that column blank rather than shift the others, and reports it here;
// so is a list filled with no field names at all.
// By default the report is a logged warning; the tests make it fail the test that filled the list.
void setGridFaultHandler(std::function<void(const QString &fault)> handler);
void reportGridFault(const QString &fault);

} // namespace ui
