#pragma once

class mdiOrMenu;

// Connects the main menu's commands that open windows, settings and notices to their items.
// The report items are left to the report commands, which wire them by name. Every command
// reports an unexpected database failure with the error notice.
void wireMenuCommands(mdiOrMenu &main);
