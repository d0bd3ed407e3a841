#pragma once
// A row, or a set of rows, as a window showed it: what finds it again and the values the nurse
// saw. Every save that updates, replaces or deletes a shown row writes through these, so
// another station's change made after the window read the row is never overwritten: the write
// compares what is stored now with what was shown, under the lock its transaction holds, and
// refuses, nothing written, naming what the row holds now, who wrote it and when.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

namespace db {

class Connection;

using Columns = QList<QPair<QString, QVariant>>; // column = value, in order

struct ShownRow {
    // How the refusal names the record, the baby included: "The note of DELA CRUZ, BABY (126001)".
    QString what;
    QString table; // "STATION.tbNurseNotes"
    Columns key;   // the columns that find the row again, compared exactly
    Columns shown; // the values the window showed (text trimmed, times to the second, numbers by value)
    QStringList labels; // how the refusal calls each shown column; the column's name where empty
    QString byColumn, atColumn; // who last wrote the row and when, where the table keeps them

    // A shown value by column name (letter case ignored); invalid when not shown.
    QVariant value(const QString &column) const;
};

// What is stored now under `row`'s key, in `row`'s shape (the shown columns as stored); empty
// when the row is gone. Inside a writing transaction the row is locked until it ends, unless
// the transaction holds the admission gate's lock of the baby its key names.
// DbError when the read fails.
std::optional<ShownRow> readStoredRow(Connection &c, const ShownRow &row);

// True when the stored values are the shown ones, compared as the window shows them.
bool sameValues(const Columns &stored, const Columns &shown);

// Inside a writing transaction of `c`: nothing when the row still holds what was shown; else
// DbError(Refused) naming the record, what it holds now, who and when (or that it was deleted),
// nothing written. DbError(Transaction) outside a transaction.
void requireAsShown(Connection &c, const ShownRow &row);

// Whether the compare's read locks the row itself, or the transaction holds it locked another
// way: a guarded table the workstations' role may not lock, locked for the save by its server
// function.
enum class RowLock { Take, Held };

// Who last wrote a row and when, for a table that keeps them elsewhere (a history of its saves):
// asked with the row as stored now, only when it is no longer what was shown. An empty who and
// an invalid when where that is not known.
using LastWrite = std::function<QPair<QString, QVariant>(const ShownRow &now)>;

// requireAsShown, the row locked as `lock` says, the refusal naming who last wrote it and when
// as `lastWrite` tells where given (else as the row's byColumn and atColumn do).
void requireAsShown(Connection &c, const ShownRow &row, RowLock lock, const LastWrite &lastWrite = {});

// requireAsShown, then updates the row by its key with `set`. DbError(Refused) when the update
// touched no row (it went meanwhile); the caller's guard rolls back.
void updateAsShown(Connection &c, const ShownRow &row, const Columns &set);

// requireAsShown, then deletes the row by its key; refused as updateAsShown.
void deleteAsShown(Connection &c, const ShownRow &row);

// Rows of one table as a list showed them: every row `filter` finds (a shift's figures, a
// sheet's medicines), each with the shown columns. A save that replaces them compares the
// whole set: a row added, changed or removed elsewhere is refused as requireAsShown.
struct ShownRows {
    QString what;
    QString table;
    Columns filter; // column = value, all of them, exactly
    QStringList columns; // compared per row
    QStringList labels;
    QString orderBy;     // the rows' order as the list shows them (for the refusal's words)
    QString byColumn, atColumn;
    QList<QVariantList> rows; // as shown, each in `columns`' order

    // `rows` as stored now (locked inside a writing transaction). DbError when the read fails.
    static QList<QVariantList> readStored(Connection &c, const ShownRows &like, QString *by = nullptr, QString *at = nullptr);
};

// Nothing when the rows `shown.filter` finds are exactly `shown.rows` (in any order); else
// DbError(Refused) naming the record and listing what it holds now. Transaction as requireAsShown.
void requireAsShown(Connection &c, const ShownRows &shown);

} // namespace db
