#pragma once
#include "platform/db/values/Money.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace db {

// One value of a record set, with the typed reads the windows use. Null stays distinct
// from the empty text; every typed read of a Null or of a value that does not convert
// is a DbError (Conversion), except text(), which gives "" for Null.
class Field {
public:
    Field() = default;
    Field(QString name, QVariant value) : m_name(std::move(name)), m_value(std::move(value)) {}

    const QString &name() const { return m_name; }
    const QVariant &value() const { return m_value; }
    bool isNull() const { return !m_value.isValid() || m_value.isNull(); }

    QString text() const;
    qint16 toInt16() const;
    qint32 toInt32() const;
    double toDouble() const;
    bool toBool() const;
    QDateTime toDateTime() const;
    QDate toDate() const { return toDateTime().date(); }
    Money toMoney() const;

private:
    [[noreturn]] void fail(const char *kind) const;
    QString m_name;
    QVariant m_value;
};

// Reads a date-time the way both backends store it ("yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd",
// ISO with T, or a native date value). Invalid QDateTime when it does not parse.
QDateTime parseStoredDateTime(const QVariant &v);
// The date and wall-clock time of a text in the stored forms above ("yyyy-MM-dd",
// "yyyy-MM-dd HH:mm", "yyyy-MM-dd HH:mm:ss[.zzz]", or with "T" and seconds), read without a
// time-zone look-up, for long lists. False for any other text or an impossible date or time.
bool parseStoredParts(QStringView text, QDate *date, QTime *time);

} // namespace db
