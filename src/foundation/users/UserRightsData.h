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
// (DbError Refused) in words naming her and what her line holds now. `credential` is the
// changing nurse's (clsCurrentuser::Credential): the server stores rights only for a nurse who
// gave her password.
void SaveUserRights(const QString &employeeCode, const QString &shownLine, const QString &rightsLine, const QString &changedBy,
                    const QString &credential);
