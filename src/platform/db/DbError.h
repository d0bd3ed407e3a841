#pragma once
#include <QString>
#include <stdexcept>

namespace db {

// The one error type of the database layer. `description()` is what a nurse sees after
// a window's own text ("Error While Saving ..."), so it must read as a sentence.
class DbError : public std::runtime_error {
public:
    enum Number {
        General = 1,
        Connect = 2,
        Statement = 3,
        Timeout = 4,
        Conversion = 5,
        Overflow = 6,
        NoCurrentRecord = 7,
        UnknownField = 8,
        UnknownProcedure = 9,
        Transaction = 10,
        // The database refuses writes: read-only files, or a role without write rights.
        ReadOnly = 11,
        // The address holds no hospital database (a folder that does not exist, or no main file).
        NotFound = 12,
        // The server undid the save for a deadlock or a serialization failure with another
        // workstation; running the whole save again may pass.
        Conflict = 13,
        // Another workstation holds what the save must change (SQLite: the write lock;
        // PostgreSQL: the rows) past the lock wait; try again shortly.
        Busy = 14,
        // The server cannot be reached or ended the connection; the next action reconnects.
        Unreachable = 15,
        // A row with the same key is there already, mostly because another workstation saved
        // it at the same moment; running the whole save again once may find it and pass.
        Duplicate = 16,
        // What the save was about changed since the window read it (the baby discharged or
        // moved, a value changed at another station, the nurse's right taken away): nothing
        // was written; the description names the baby and the change.
        Refused = 17,
    };

    DbError(int number, const QString &description)
        : std::runtime_error(description.toStdString()), m_number(number), m_description(description) {}

    int number() const { return m_number; }
    const QString &description() const { return m_description; }

private:
    int m_number;
    QString m_description;
};

} // namespace db
