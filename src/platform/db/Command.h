#pragma once
#include "platform/db/Recordset.h"

#include <QString>
#include <QVariant>
#include <vector>

namespace db {

class Connection;

// A server procedure called with named, typed and sized parameters, as some hospital
// procedures are declared. The values reach the procedure in the order appended.
class Command {
public:
    enum class Type { VarChar, Double, Money, Int };

    Command(Connection &c, QString procedure) : m_conn(c), m_procedure(std::move(procedure)) {}

    // `size` is the declared length of a VarChar (0 for the other types).
    Command &append(const QString &name, Type type, int size, const QVariant &value);

    // Runs the procedure. DbError(Overflow) naming the parameter when a text is longer than
    // its declared size, DbError(Conversion) when a value is not of its type; nothing runs
    // then. Otherwise fails as Connection::Call does.
    Recordset Execute();

private:
    struct Parameter {
        QString name;
        Type type;
        int size;
        QVariant value;
    };
    QVariant checked(const Parameter &p) const;

    Connection &m_conn;
    QString m_procedure;
    std::vector<Parameter> m_parameters;
};

} // namespace db
