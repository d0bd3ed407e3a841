#pragma once

// The two ward switches of STATION.tbNursing_Settings that the program settings dialog
// changes. UI-free.
struct ProgramSettings {
    bool allowNewBornEntry = false;  // isAllowNewBornEntry
    bool bdayServerDateTime = false; // isBdayServerDateTime
};

// The first row's switches (a Null reads as off); both off when the table has no row.
// Database errors reach the caller.
ProgramSettings ReadProgramSettings();

// Writes both switches into every row in one transaction; with no row it adds one, so the
// values are not lost. DbError when it fails; nothing is then stored.
void SaveProgramSettings(const ProgramSettings &s);
