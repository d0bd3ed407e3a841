/*
 * Turns any DbError met while reading the column size into 0, including the not-connected error
 * that SharedConnection throws.
 */
#include "foundation/TextBoxLimit.h"
#include "foundation/SharedConnection.h"
#include "platform/db/ColumnSizes.h"
#include "platform/db/DbError.h"

int TextBoxLimit(const QString &table, const QString &column)
{
    try {
        return db::textColumnSize(SharedConnection(), table, column);
    } catch (const db::DbError &) {
        return 0;
    }
}
