/*
 * Runs a PostgreSQL message through libpq's pipeline mode on the QPSQL driver's own connection.
 * postgresHandle takes the PGconn from the driver's handle, Values turns the bound variants into
 * libpq's parallel arrays, and sendStep queues each step. sendPostgresSteps then syncs and reads
 * one result per step, converting rows through typeOf and valueOf and errors through errorOf.
 * awaitAnswer lets a caller's callback run while the socket is quiet.
 */
#include "platform/db/postgres/PostgresWire.h"
#include "platform/db/wait/StatementWait.h"

#include <QDateTime>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <cerrno>
#include <libpq-fe.h>
#include <poll.h>

namespace db {

PGconn *postgresHandle(const QSqlDatabase &db)
{
    if (db.driverName() != QLatin1String("QPSQL") || !db.driver())
        return nullptr;
    // the driver's handle is its PGconn (named "pg_conn*", the struct it stands for)
    const QVariant h = db.driver()->handle();
    // The variant must hold exactly a pointer-sized value before its data is read as a PGconn
    // pointer; otherwise the result is null.
    if (!h.isValid() || h.metaType().sizeOf() != sizeof(PGconn *))
        return nullptr;
    return *static_cast<PGconn *const *>(h.constData());
}

namespace {

// The server's type numbers the program reads (pg_type.oid).
enum : Oid {
    kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kRegproc = 24, kOid = 26, kXid = 28, kCid = 29,
    kFloat4 = 700, kFloat8 = 701, kDate = 1082, kTime = 1083, kTimestamp = 1114, kTimestampTz = 1184, kTimeTz = 1266,
    kNumeric = 1700,
};

// Every type number not listed here, including text, reads as a QString.
QMetaType typeOf(Oid t)
{
    switch (t) {
    case kBool: return QMetaType(QMetaType::Bool);
    case kInt8: return QMetaType(QMetaType::LongLong);
    case kInt2: case kInt4: case kOid: case kRegproc: case kXid: case kCid: return QMetaType(QMetaType::Int);
    // numeric is listed as Double for its metatype, but valueOf returns its value as exact text.
    case kNumeric: case kFloat4: case kFloat8: return QMetaType(QMetaType::Double);
    case kDate: return QMetaType(QMetaType::QDate);
    case kTime: case kTimeTz: return QMetaType(QMetaType::QTime);
    case kTimestamp: case kTimestampTz: return QMetaType(QMetaType::QDateTime);
    case kBytea: return QMetaType(QMetaType::QByteArray);
    default: return QMetaType(QMetaType::QString);
    }
}

// As Qt's driver reads a value, with exact numerics (the connection's high precision).
QVariant valueOf(const PGresult *r, int row, int column)
{
    const Oid oid = PQftype(r, column);
    const QMetaType type = typeOf(oid);
    // A SQL NULL becomes a null variant of the column's type, so callers still see the type.
    if (PQgetisnull(r, row, column))
        return QVariant(type, nullptr);
    const char *val = PQgetvalue(r, row, column);
    const QByteArray raw = QByteArray::fromRawData(val, PQgetlength(r, row, column));
    switch (type.id()) {
    case QMetaType::Bool: return QVariant(val[0] == 't');
    case QMetaType::LongLong: // as Qt's driver: unsigned unless negative
        // For example, "-5" gives a qlonglong -5 while "5" gives a qulonglong 5, so the variant's
        // type depends on the sign.
        return val[0] == '-' ? QVariant(raw.toLongLong()) : QVariant(raw.toULongLong());
    case QMetaType::Int: return raw.toInt();
    case QMetaType::Double: {
        if (oid == kNumeric)
            return QString::fromLatin1(raw);
        bool ok = false;
        const double d = raw.toDouble(&ok);
        if (ok)
            return d;
        if (qstricmp(val, "NaN") == 0)
            return qQNaN();
        if (qstricmp(val, "Infinity") == 0)
            return qInf();
        if (qstricmp(val, "-Infinity") == 0)
            return -qInf();
        return QVariant();
    }
    case QMetaType::QDate: return QDate::fromString(QString::fromLatin1(raw), Qt::ISODate);
    case QMetaType::QTime: return QTime::fromString(QString::fromLatin1(raw), Qt::ISODate);
    case QMetaType::QDateTime: {
        const QDateTime at = QDateTime::fromString(QString::fromLatin1(raw), Qt::ISODate);
        return oid == kTimestampTz ? at.toLocalTime() : at;
    }
    case QMetaType::QByteArray: {
        size_t length = 0;
        // PQunescapeBytea allocates the decoded bytes; they are copied into out before PQfreemem
        // releases them.
        unsigned char *bytes = PQunescapeBytea(reinterpret_cast<const unsigned char *>(val), &length);
        const QByteArray out(reinterpret_cast<const char *>(bytes), qsizetype(length));
        PQfreemem(bytes);
        return out;
    }
    default: return QString::fromUtf8(raw);
    }
}

// The values of one statement as libpq takes them: text, but a byte array as bytes.
struct Values {
    std::vector<QByteArray> data;
    std::vector<const char *> pointers;
    std::vector<int> lengths, formats;

    explicit Values(const QVariantList &values)
    {
        data.reserve(values.size());
        for (const QVariant &v : values) {
            // An invalid or null variant gets a null pointer, which libpq sends as SQL NULL.
            const bool null = !v.isValid() || v.isNull();
            const bool bytes = v.typeId() == QMetaType::QByteArray;
            QByteArray d;
            if (!null) {
                // Bytes go as they are, in binary format 1. Doubles use the shortest text that
                // reads back as the same value. Everything else is sent as its string in UTF-8.
                if (bytes)
                    d = v.toByteArray();
                else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
                    d = QByteArray::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
                else
                    d = v.toString().toUtf8();
            }
            data.push_back(d);
            pointers.push_back(null ? nullptr : data.back().constData());
            lengths.push_back(int(d.size()));
            formats.push_back(bytes ? 1 : 0);
        }
        // the pointers above stay valid: data was reserved and never grows past it
    }
    int count() const { return int(pointers.size()); }
};

// Prefers the result's message and falls back to the connection's when there is no result. The
// SQLSTATE is appended in parentheses and kept as the native code.
QSqlError errorOf(PGconn *pg, const PGresult *r)
{
    QString text = QString::fromUtf8(r ? PQresultErrorMessage(r) : PQerrorMessage(pg));
    QString code;
    if (r) {
        code = QString::fromLatin1(PQresultErrorField(r, PG_DIAG_SQLSTATE));
        if (!code.isEmpty())
            text += QStringLiteral("(%1)").arg(code);
    }
    return QSqlError(QStringLiteral("QPSQL: Unable to create query"), text, QSqlError::StatementError, code);
}

// Only queues the step and returns whether libpq took it. Bare sends no values, even when some are
// given.
bool sendStep(PGconn *pg, const PostgresStep &s, const Values &v)
{
    switch (s.kind) {
    case PostgresStep::Bare:
        return PQsendQueryParams(pg, s.text.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0);
    case PostgresStep::Prepare:
        return PQsendPrepare(pg, s.name.constData(), s.text.constData(), 0, nullptr);
    case PostgresStep::Prepared:
        return PQsendQueryPrepared(pg, s.name.constData(), v.count(), v.pointers.data(), v.lengths.data(), v.formats.data(), 0);
    case PostgresStep::OneShot:
        return PQsendQueryParams(pg, s.text.constData(), v.count(), nullptr, v.pointers.data(), v.lengths.data(),
                                 v.formats.data(), 0);
    }
    return false;
}

void readRows(const PGresult *r, PostgresReply &reply)
{
    reply.select = true;
    const int columns = PQnfields(r);
    for (int c = 0; c < columns; ++c)
        reply.names << QString::fromUtf8(PQfname(r, c));
    const int rows = PQntuples(r);
    reply.rows.reserve(size_t(rows));
    for (int row = 0; row < rows; ++row) {
        QVariantList values;
        values.reserve(columns);
        for (int c = 0; c < columns; ++c)
            values << valueOf(r, row, c);
        reply.rows.push_back(std::move(values));
    }
}

// Until libpq holds a whole answer, waits on the socket a slice at a time, so the caller's
// thread is not held inside libpq for as long as the server takes; a broken session ends
// the wait, and PQgetResult then reports it.
void awaitAnswer(PGconn *pg, const std::function<void()> &whileWaiting)
{
    // Without a callback it returns at once, and PQgetResult does the blocking wait itself.
    if (!whileWaiting)
        return;
    // The loop ends once a whole result is buffered or reading fails. A missing socket, or a poll
    // error other than EINTR, also ends it.
    while (PQconsumeInput(pg) && PQisBusy(pg)) {
        pollfd socket{PQsocket(pg), POLLIN, 0};
        if (socket.fd < 0)
            return;
        const int ready = ::poll(&socket, 1, kWaitSliceMs);
        if (ready == 0)
            whileWaiting();
        else if (ready < 0 && errno != EINTR)
            return;
    }
}

} // namespace

PostgresReply sendPostgresSteps(PGconn *pg, const std::vector<PostgresStep> &steps, const QVariantList &values,
                                const std::function<void()> &whileWaiting)
{
    PostgresReply reply;
    const auto lost = [&](const PGresult *r, int step) {
        reply.ok = false;
        reply.failedStep = step;
        reply.error = errorOf(pg, r);
        return reply;
    };
    // The message is refused before anything is sent when the session is missing, not OK, or
    // cannot enter pipeline mode; failedStep is then 0.
    if (!pg || PQstatus(pg) != CONNECTION_OK || PQenterPipelineMode(pg) != 1)
        return lost(nullptr, 0);
    const Values v(values);
    for (const PostgresStep &s : steps)
        if (!sendStep(pg, s, v))
            return lost(nullptr, 0);
    if (PQpipelineSync(pg) != 1)
        return lost(nullptr, 0);
    for (int step = 0; step < int(steps.size()); ++step) {
        awaitAnswer(pg, whileWaiting);
        PGresult *r = PQgetResult(pg);
        if (!r)
            return lost(nullptr, step);
        const ExecStatusType status = PQresultStatus(r);
        // Only the first error is kept. Results of the steps after it fall through these branches
        // without touching the reply.
        if (status == PGRES_FATAL_ERROR && reply.ok) {
            reply.ok = false;
            reply.failedStep = step;
            reply.error = errorOf(pg, r);
        } else if (step == int(steps.size()) - 1 && status == PGRES_TUPLES_OK) {
            readRows(r, reply);
        } else if (step == int(steps.size()) - 1 && status == PGRES_COMMAND_OK) {
            reply.rowsAffected = QByteArray(PQcmdTuples(r)).toInt();
        }
        PQclear(r);
        // A step's answer ends with a null result from PQgetResult, and it must be drained before
        // the next step's result can be read.
        while (PGresult *rest = PQgetResult(pg)) // the end of this step's answers
            PQclear(rest);
        // A broken session stops the reading. An earlier error is kept; otherwise the loss is
        // reported at this step.
        if (PQstatus(pg) != CONNECTION_OK)
            return reply.ok ? lost(nullptr, step) : reply;
    }
    // Only a PGRES_PIPELINE_SYNC result followed by leaving pipeline mode completes the exchange.
    // Otherwise the last step is blamed, unless a step has already failed.
    awaitAnswer(pg, whileWaiting);
    PGresult *sync = PQgetResult(pg);
    const bool synced = sync && PQresultStatus(sync) == PGRES_PIPELINE_SYNC;
    PQclear(sync);
    if (!synced || PQexitPipelineMode(pg) != 1)
        return reply.ok ? lost(nullptr, int(steps.size()) - 1) : reply;
    return reply;
}

} // namespace db
