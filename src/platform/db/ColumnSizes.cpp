#include "platform/db/ColumnSizes.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

#include <QHash>
#include <QMutex>

namespace db {

int textColumnSize(Connection &c, const QString &table, const QString &column)
{
    // A declared size changes only with the administrator's schema command, never while a
    // workstation runs: each database's sizes are read once, not at every window's load.
    static QMutex lock;
    static QHash<QString, int> known;
    const ConnectionInfo &db = c.info(); // its parts, not its address written out at every read
    const QString key = db.serverName() + u':' + QString::number(db.port) + u'/' + db.databaseName() + u'\n' + table.toUpper() + u'.' +
                        column.toUpper();
    {
        QMutexLocker held(&lock);
        if (const auto it = known.constFind(key); it != known.constEnd())
            return *it;
    }
    const QString database = table.section(u'.', 0, 0), name = table.section(u'.', 1);
    const Recordset rs = c.Query(c.dialect().textColumnSize(), {database, name, column});
    if (rs.IsEOF())
        throw DbError(DbError::UnknownField, QStringLiteral("The table %1 has no column %2.").arg(table, column));
    const int size = rs["n"].toInt32();
    QMutexLocker held(&lock);
    known.insert(key, size);
    return size;
}

} // namespace db
