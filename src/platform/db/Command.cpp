/*
 * Checks each queued parameter against its declared type and size, then calls the procedure
 * through Connection::Call. The check runs before the call, so one bad value stops it. Values go
 * in append order as text, double, money text or a 32-bit int.
 */
#include "platform/db/Command.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/values/Money.h"

#include <cstdint>

namespace db {

Command &Command::append(const QString &name, Type type, int size, const QVariant &value)
{
    m_parameters.push_back({name, type, size, value});
    return *this;
}

QVariant Command::checked(const Parameter &p) const
{
    // An invalid or null value passes as an empty QVariant whatever its type, with no size or type
    // check.
    if (!p.value.isValid() || p.value.isNull())
        return {};
    auto wrongType = [&](const char *type) {
        return DbError(DbError::Conversion, QStringLiteral("The value \"%1\" of parameter %2 of %3 is not %4.")
                                                .arg(p.value.toString(), p.name, m_procedure, QLatin1String(type)));
    };
    bool ok = true;
    switch (p.type) {
    case Type::VarChar: {
        const QString text = p.value.toString();
        // Length is counted in QString units against the declared size: with size 10, an
        // 11-character text throws Overflow.
        if (text.size() > p.size)
            throw DbError(DbError::Overflow, QStringLiteral("The text \"%1\" is too long for parameter %2 of %3 (%4 characters at most).")
                                                 .arg(text, p.name, m_procedure)
                                                 .arg(p.size));
        return text;
    }
    case Type::Double: {
        const double d = p.value.toDouble(&ok);
        if (!ok)
            throw wrongType("a number");
        return d;
    }
    case Type::Money: {
        // Text is parsed as an amount. Any other value must convert to a number and then goes
        // through Money::fromVariant. Either way the procedure receives Money's text.
        if (p.value.typeId() == QMetaType::QString) {
            const Money m = Money::parse(p.value.toString(), &ok);
            if (!ok)
                throw wrongType("an amount");
            return m.toString();
        }
        p.value.toDouble(&ok);
        if (!ok)
            throw wrongType("an amount");
        return Money::fromVariant(p.value).toString();
    }
    case Type::Int: {
        const qlonglong n = p.value.toLongLong(&ok);
        // The range is checked on the 64-bit value, so 3000000000 converts but is refused rather
        // than wrapped.
        if (!ok || n < INT32_MIN || n > INT32_MAX)
            throw wrongType("a whole number");
        return int(n);
    }
    }
    return {};
}

Recordset Command::Execute()
{
    QVariantList values;
    for (const Parameter &p : m_parameters)
        values << checked(p);
    return m_conn.Call(m_procedure, values);
}

} // namespace db
