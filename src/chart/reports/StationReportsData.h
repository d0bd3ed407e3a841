#pragma once
// The read of the chart's station report list. UI-free; uses the shared connection and
// lets database errors (db::DbError) reach the caller.
#include "platform/db/Recordset.h"

// The listed reports (RecordStatus 1) by name: the code, an empty picture field and the
// name, in the grid's column order.
db::Recordset ReadStationReportList();
