#pragma once
// Reads the write statements of a C++ source as the program sends them: its SQL literals, each
// joined with the literals the code appends to it, and for an UPDATE the columns its SET list
// assigns. Built on the gate rules' reading of a source (tests/platform/db/GateScan.h).
#include <QList>
#include <QString>
#include <QStringList>

namespace grants {

struct SourceWrite {
    QString verb;        // INSERT, UPDATE or DELETE
    QString table;       // as written ("STATION.tbNurseNotes"); empty when chosen at run time
    QStringList columns; // an UPDATE's SET columns, as written
    bool columnsRead = true; // false: the SET list is (partly) built at run time
    int line = 0;
    QStringList named; // a table chosen at run time: the table names its function spells out
};

QList<SourceWrite> writesIn(const QString &text);

// A statement's SET list from just after SET: the assigned columns, read up to its WHERE, FROM
// or RETURNING, or the text's end. False when a column is not spelled out ("%2 = ?") or the
// list stops inside an assignment.
bool setColumns(const QString &afterSet, QStringList &columns);

} // namespace grants
