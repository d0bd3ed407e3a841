#pragma once
#include <QList>
#include <QVariantList>

// The two ward switches of STATION.tbNursing_Settings that the program settings dialog
// changes. UI-free.
struct ProgramSettings {
    bool allowNewBornEntry = false;  // isAllowNewBornEntry
    bool bdayServerDateTime = false; // isBdayServerDateTime
};

// What the dialog read: the first row's switches (a Null reads as off; both off when the
// table has no row), and every row's two columns as stored, which its save compares.
struct ShownProgramSettings {
    ProgramSettings first;
    QList<QVariantList> rows;
};

// Database errors reach the caller.
ShownProgramSettings ReadProgramSettings();

// Writes both switches into every row in one transaction; with no row it adds one, so the
// values are not lost. The rows are written only while they hold what `shown` read: one
// changed, added or removed at another station since refuses the save (DbError Refused),
// naming what the rows hold now. DbError when it fails; nothing is then stored.
void SaveProgramSettings(const ShownProgramSettings &shown, const ProgramSettings &s);
