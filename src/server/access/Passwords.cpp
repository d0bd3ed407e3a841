#include "server/access/Passwords.h"
#include "platform/db/DbError.h"

#include <QRegularExpression>
#include <atomic>
#include <sodium.h>

namespace server {

// Every Argon2id run, made or checked (passwordHashRuns()).
static std::atomic<quint64> hashRuns{0};

static std::atomic<HashCost> hashCost{HashCost::Standard};

void setPasswordHashCost(HashCost cost)
{
    hashCost = cost;
}

static void ensureSodium()
{
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw db::DbError(db::DbError::General, QStringLiteral("The password library could not start."));
}

QString hashPassword(const QString &scrambled)
{
    ensureSodium();
    const QByteArray pw = scrambled.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    const bool least = hashCost == HashCost::Least;
    ++hashRuns;
    if (crypto_pwhash_str(out, pw.constData(), quint64(pw.size()),
                          least ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          least ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw db::DbError(db::DbError::General, QStringLiteral("Out of memory while protecting a password."));
    return QString::fromLatin1(out);
}

bool verifyPassword(const QString &storedHash, const QString &scrambled)
{
    ensureSodium();
    const QByteArray h = storedHash.toLatin1();
    const QByteArray pw = scrambled.toUtf8();
    if (h.isEmpty() || h.size() >= crypto_pwhash_STRBYTES)
        return false;
    ++hashRuns;
    return crypto_pwhash_str_verify(h.constData(), pw.constData(), quint64(pw.size())) == 0;
}

bool isPasswordHash(const QString &storedHash)
{
    ensureSodium();
    const QByteArray h = storedHash.toLatin1();
    if (h.isEmpty() || h.size() >= crypto_pwhash_STRBYTES)
        return false;
    // -1 only for a string that is not a hash of the current kind
    return crypto_pwhash_str_needs_rehash(h.constData(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != -1;
}

QString passwordSaltOf(const QString &storedHash)
{
    static const QRegularExpression salted(QStringLiteral(R"(^(\$argon2id\$v=19\$m=\d+,t=\d+,p=1\$[A-Za-z0-9+/]+)\$[A-Za-z0-9+/]+$)"));
    return salted.match(storedHash).captured(1);
}

QString hashPasswordWithSalt(const QString &salt, const QString &scrambled)
{
    static const QRegularExpression parts(QStringLiteral(R"(^\$argon2id\$v=19\$m=(\d+),t=(\d+),p=1\$([A-Za-z0-9+/]+)$)"));
    const QRegularExpressionMatch m = parts.match(salt);
    if (!m.hasMatch())
        return {};
    ensureSodium();
    const QByteArray encodedSalt = m.captured(3).toLatin1();
    unsigned char saltBytes[crypto_pwhash_SALTBYTES];
    size_t saltSize = 0;
    if (sodium_base642bin(saltBytes, sizeof saltBytes, encodedSalt.constData(), size_t(encodedSalt.size()), nullptr, &saltSize,
                          nullptr, sodium_base64_VARIANT_ORIGINAL_NO_PADDING) != 0 ||
        saltSize != sizeof saltBytes)
        return {};
    // As crypto_pwhash_str makes them: a 32-byte hash, memory given in KiB.
    const quint64 memKib = m.captured(1).toULongLong();
    const quint64 ops = m.captured(2).toULongLong();
    if (memKib == 0 || ops == 0 || memKib > crypto_pwhash_MEMLIMIT_MAX / 1024 || ops > crypto_pwhash_OPSLIMIT_MAX)
        return {};
    const QByteArray pw = scrambled.toUtf8();
    unsigned char out[32];
    ++hashRuns;
    if (crypto_pwhash(out, sizeof out, pw.constData(), quint64(pw.size()), saltBytes, ops, size_t(memKib * 1024),
                      crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw db::DbError(db::DbError::General, QStringLiteral("Out of memory while protecting a password."));
    char encoded[sodium_base64_ENCODED_LEN(sizeof out, sodium_base64_VARIANT_ORIGINAL_NO_PADDING)];
    sodium_bin2base64(encoded, sizeof encoded, out, sizeof out, sodium_base64_VARIANT_ORIGINAL_NO_PADDING);
    return salt + u'$' + QLatin1String(encoded);
}

static std::atomic<bool> decoyReady{false};

// Made once with the parameters hashPassword uses, of 32 random bytes nobody kept: checking
// against it costs what checking a stored password costs, and no log-in pays for making one.
static const char kBuiltInDecoy[] = "$argon2id$v=19$m=65536,t=2,p=1$AzzaCOpVY/+i9HMiTRzPHQ$J4pIsckSeLbqlunT7ZGxFj6h1EcBpBEzlyEmU20obdY";

const QString &decoyPasswordHash()
{
    static const QString decoy = [] {
        ensureSodium();
        if (crypto_pwhash_str_needs_rehash(kBuiltInDecoy, crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) == 0) {
            decoyReady = true;
            return QString::fromLatin1(kBuiltInDecoy);
        }
        // the library's parameters changed: a decoy of the new kind, made once
        unsigned char random[32];
        randombytes_buf(random, sizeof random);
        QString hash = hashPassword(QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(random), sizeof random).toHex()));
        decoyReady = true;
        return hash;
    }();
    return decoy;
}

bool decoyPasswordHashReady()
{
    return decoyReady;
}

quint64 passwordHashRuns()
{
    return hashRuns;
}

} // namespace server
