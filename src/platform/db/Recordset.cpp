#include "platform/db/Recordset.h"
#include "platform/db/DbError.h"

namespace db {

namespace {

using FieldIndex = QHash<QString, int>;

// A statement names the same columns on every run, and wide rows make the index dear to
// build (a lower-casing and two inserts a column), so each list of names is indexed once.
std::shared_ptr<const FieldIndex> indexFor(const QStringList &names)
{
    thread_local QHash<QStringList, std::shared_ptr<const FieldIndex>> made;
    if (const auto it = made.constFind(names); it != made.cend())
        return *it;
    auto index = std::make_shared<FieldIndex>();
    for (int i = 0; i < names.size(); ++i) {
        const QString key = names[i].toLower();
        if (!index->contains(key))
            index->insert(key, i);
    }
    // Each name as selected too, so a read by it needs no lower-casing (done per field read
    // of every row); it finds the first column of that name in any case, as the lower one.
    for (const QString &name : names)
        index->insert(name, index->value(name.toLower()));
    if (made.size() >= 2048) // ad hoc statements are many; keep the memory bounded
        made.clear();
    made.insert(names, index);
    return index;
}

} // namespace

Recordset::Recordset(QStringList fieldNames, std::vector<QVariantList> rows)
    : m_names(std::move(fieldNames)), m_index(indexFor(m_names)), m_rows(std::move(rows)), m_open(true)
{
}

void Recordset::MoveNext()
{
    if (IsEOF())
        throw DbError(DbError::NoCurrentRecord, QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
    ++m_pos;
}

void Recordset::Close()
{
    m_open = false;
    m_rows.clear();
    m_pos = 0;
}

bool Recordset::hasField(const QString &name) const
{
    return fieldIndex(name) >= 0;
}

int Recordset::fieldIndex(const QString &name) const
{
    if (!m_index)
        return -1;
    if (const auto it = m_index->constFind(name); it != m_index->cend())
        return *it;
    // PostgreSQL names the columns in lower case and the code spells them as the tables do:
    // an ASCII name is folded into a buffer kept for it, not a new string at every read
    thread_local QString folded;
    folded.resize(name.size());
    QChar *out = folded.data();
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t u = name[i].unicode();
        if (u >= 0x80)
            return m_index->value(name.toLower(), -1);
        out[i] = QChar(u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u);
    }
    return m_index->value(folded, -1);
}

Field Recordset::field(int index) const
{
    if (index < 0 || index >= m_names.size())
        throw DbError(DbError::UnknownField, QStringLiteral("Item cannot be found in the collection: field %1.").arg(index));
    if (IsEOF() || m_pos < 0)
        throw DbError(DbError::NoCurrentRecord, QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
    return Field(m_names[index], m_rows[size_t(m_pos)].value(index));
}

int Recordset::requireField(const QString &name) const
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw DbError(DbError::UnknownField, QStringLiteral("Item cannot be found in the collection: field %1.").arg(name));
    return i;
}

Field Recordset::field(const QString &name) const
{
    return field(requireField(name));
}

NamedRow Recordset::namedRow(int i) const
{
    if (i < 0 || i >= int(m_rows.size()))
        throw DbError(DbError::NoCurrentRecord, QStringLiteral("There is no row %1 in the list.").arg(i + 1));
    return NamedRow(*this, m_rows[size_t(i)]);
}

const QVariant &NamedRow::operator[](const QString &name) const
{
    const int i = m_set->requireField(name);
    if (i >= m_row->size()) {
        static const QVariant null;
        return null;
    }
    return (*m_row)[i];
}

Field NamedRow::field(const QString &name) const
{
    return Field(name, (*this)[name]);
}

} // namespace db
