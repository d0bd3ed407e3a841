#pragma once
#include "platform/db/Field.h"

#include <QHash>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

namespace db {

class Recordset;

// One row of a record set read by the names its statement gives ("AS ..."), so a column added
// to a SELECT cannot shift what a reader takes. A name the statement lacks is a DbError
// (UnknownField), never another column's value.
class NamedRow {
public:
    NamedRow(const Recordset &set, const QVariantList &row) : m_set(&set), m_row(&row) {}
    const QVariant &operator[](const QString &name) const;
    Field field(const QString &name) const;

private:
    const Recordset *m_set;
    const QVariantList *m_row;
};

// A client-side record set: every row is fetched when it is opened, so RecordCount is the
// true count and the rows stay readable after the connection has moved on.
class Recordset {
public:
    Recordset() = default;
    Recordset(QStringList fieldNames, std::vector<QVariantList> rows);

    bool IsEOF() const { return !m_open || m_pos >= int(m_rows.size()); }
    bool IsBOF() const { return !m_open || m_pos < 0 || m_rows.empty(); }
    void MoveNext();
    void MoveFirst() { m_pos = 0; }
    int RecordCount() const { return int(m_rows.size()); }
    // 1-based like the original cursor; 0 when there is no current row.
    int AbsolutePosition() const { return IsEOF() || IsBOF() ? 0 : m_pos + 1; }
    bool isOpen() const { return m_open; }
    bool isEmpty() const { return m_rows.empty(); }
    void Close();

    int fieldCount() const { return int(m_names.size()); }
    const QStringList &fieldNames() const { return m_names; }
    bool hasField(const QString &name) const;
    int fieldIndex(const QString &name) const; // -1 when absent

    // Current-row access; DbError when there is no current row or no such field.
    Field field(const QString &name) const;
    Field field(int index) const;
    Field operator[](const QString &name) const { return field(name); }
    Field operator[](int index) const { return field(index); }

    // Whole-table access for binding grids without moving the cursor.
    const std::vector<QVariantList> &rows() const { return m_rows; }

    // Every row, each read by name: `for (const db::NamedRow r : rs.named()) r["Amount"]`.
    class NamedRows {
    public:
        class const_iterator {
        public:
            const_iterator(const Recordset *set, std::vector<QVariantList>::const_iterator at) : m_set(set), m_at(at) {}
            NamedRow operator*() const { return NamedRow(*m_set, *m_at); }
            const_iterator &operator++()
            {
                ++m_at;
                return *this;
            }
            bool operator!=(const const_iterator &other) const { return m_at != other.m_at; }

        private:
            const Recordset *m_set;
            std::vector<QVariantList>::const_iterator m_at;
        };
        explicit NamedRows(const Recordset &set) : m_set(&set) {}
        const_iterator begin() const { return {m_set, m_set->m_rows.cbegin()}; }
        const_iterator end() const { return {m_set, m_set->m_rows.cend()}; }

    private:
        const Recordset *m_set;
    };
    NamedRows named() const { return NamedRows(*this); }
    // Row `i` (0-based) read by name; DbError (NoCurrentRecord) outside the set.
    NamedRow namedRow(int i) const;
    // The index of `name` or DbError (UnknownField) naming it.
    int requireField(const QString &name) const;

private:
    QStringList m_names;
    // each name as selected and lower-cased -> first column of that name; shared by every
    // record set with the same names
    std::shared_ptr<const QHash<QString, int>> m_index;
    std::vector<QVariantList> m_rows;
    int m_pos = 0;
    bool m_open = false;
};

} // namespace db
