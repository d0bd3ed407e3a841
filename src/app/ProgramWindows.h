#pragma once

// Everything the started program puts in place before its main window loads: the hospital
// components under their ProgIDs and the windows each subsystem hands to the main window's
// and the chart's openers. main() and the roads tests call it alike, so both run one program.
void installProgram();
