#pragma once
#include "platform/db/ServerFunctions.h"

#include <span>

namespace server {

// The workstations' role reads every table of the hospital and writes only these, each with
// exactly the statements the program issues on it (its data units and server procedures,
// which run on the workstation's connection). A table missing here is read-only to the role.
// tests/server/ApplicationGrantsTest compares this table with the server and with src/.
std::span<const db::TableGrant> applicationWrites();
// Columns the role does not read at all: the nurses' password hashes, checked only through
// the server's password functions.
std::span<const db::HiddenColumn> hiddenColumns();

// Tables the role changes only through a server function that runs as the owner: the nurses,
// their rights and the counters. Each names the function, for the check against src/.
struct GuardedTable {
    const char *table;
    const char *function;
};
std::span<const GuardedTable> guardedTables();

} // namespace server
