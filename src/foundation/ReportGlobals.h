#pragma once
// Module-level state of report opening, previewing and the report parameter dialogs.

void resetReportGlobals();
