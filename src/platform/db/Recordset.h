#pragma once
#include "platform/db/Field.h"

#include <QHash>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

namespace db {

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
