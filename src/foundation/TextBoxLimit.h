#pragma once
#include <QString>

// The most characters a text box writing column `column` of `table` should take, as the
// hospital database declares it on the shared connection. 0 (any length) when the size cannot
// be read, not connected included: the saving procedure then refuses an over-long text in its
// own words. Never throws.
int TextBoxLimit(const QString &table, const QString &column);
