#pragma once
#include <QList>
#include <QString>

namespace db { class Recordset; }

// The nurses' rights in the database. UI-free; every function uses the shared connection
// and lets database errors reach the caller.

struct RightEntry {
    QString description;
    QString code; // trimmed, however long
};
// The active rights the editor offers, in the table's order.
QList<RightEntry> ReadRightsCatalogue();

// The stored rights line of a nurse; "" when she has none.
QString ReadRightsLine(const QString &employeeCode);

// The station's nurses matching `searchText`: Employee Code, Employee Name, Position and
// whatever further columns the server gives.
db::Recordset SearchNurseUsers(const QString &stationCode, const QString &searchText);

// Stores a nurse's rights line, noting who changed it, in one transaction: on failure
// nothing is stored and the error reaches the caller. `shownLine` is her line as the editor
// read it (ReadRightsLine): when the stored line is no longer that one, the save is refused
// (DbError Refused) in words naming her and what her line holds now. The server stores rights
// only for a `changedBy` signed in on this connection, who gave her password.
void SaveUserRights(const QString &employeeCode, const QString &shownLine, const QString &rightsLine, const QString &changedBy);
