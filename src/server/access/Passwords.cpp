/*
 * Turns a scrambled password and an Argon2id salt string into a salted key through libsodium, and
 * from it a SCRAM-style verifier. The verifier holds the salt's parameters, SHA-256 of the HMAC
 * "Client Key" as the stored key, and the HMAC "Server Key". A check rebuilds the salt from the
 * stored verifier, derives the client key, forms a proof and tests it against the stored key. The
 * cost setting shapes only new salts, an optional runner decides where each Argon2id run executes,
 * and a counter records every run.
 */
#include "server/access/Passwords.h"
#include "platform/db/DbError.h"

#include <QRegularExpression>
#include <atomic>
#include <sodium.h>

namespace server {

// Every Argon2id run, made or checked (passwordHashRuns()).
static std::atomic<quint64> hashRuns{0};

// Read only when a salt is made, so changing it leaves existing hashes valid.
static std::atomic<HashCost> hashCost{HashCost::Standard};

void setPasswordHashCost(HashCost cost)
{
    hashCost = cost;
}

static void ensureSodium()
{
    // sodium_init runs once; its result is kept, so a failed start throws on every later call.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw db::DbError(db::DbError::General, QStringLiteral("The password library could not start."));
}

namespace {

PasswordHashRunner &hashRunner()
{
    // An empty runner means each hash runs on the calling thread.
    static PasswordHashRunner runner;
    return runner;
}

constexpr char kVerifierKind[] = "$scram-argon2id$";
constexpr char kSaltKind[] = "$argon2id$";
// HMAC-SHA256 and SHA-256 both give 32 bytes, so one length serves keys, stored keys and the
// comparison.
constexpr int kKeyBytes = crypto_auth_hmacsha256_BYTES;

// "$scram-argon2id$v=19$m=M,t=T,p=1$SALT$STOREDKEY$SERVERKEY": the salt's part, the keys.
const QRegularExpression &verifierPattern()
{
    // Captures the salt part without its "$argon2id$" prefix, then the stored key and the server
    // key, each as 64 lowercase hex digits to match toHex output.
    static const QRegularExpression p(QStringLiteral(
        R"(^\$scram-argon2id\$(v=19\$m=\d+,t=\d+,p=1\$[A-Za-z0-9+/]+)\$([0-9a-f]{64})\$([0-9a-f]{64})$)"));
    return p;
}

QByteArray hmac(const QByteArray &key, const QByteArray &message)
{
    unsigned char out[kKeyBytes];
    crypto_auth_hmacsha256_state st;
    crypto_auth_hmacsha256_init(&st, reinterpret_cast<const unsigned char *>(key.constData()), size_t(key.size()));
    crypto_auth_hmacsha256_update(&st, reinterpret_cast<const unsigned char *>(message.constData()), quint64(message.size()));
    crypto_auth_hmacsha256_final(&st, out);
    return QByteArray(reinterpret_cast<const char *>(out), kKeyBytes);
}

QByteArray sha256(const QByteArray &data)
{
    unsigned char out[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(out, reinterpret_cast<const unsigned char *>(data.constData()), quint64(data.size()));
    return QByteArray(reinterpret_cast<const char *>(out), sizeof out);
}

QByteArray xored(const QByteArray &a, const QByteArray &b)
{
    // Output takes a's length; callers pass two 32-byte values.
    QByteArray out(a.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < a.size(); ++i)
        out[i] = char(a[i] ^ b[i]);
    return out;
}

QString verifierOf(const QString &salt, const QByteArray &saltedPassword)
{
    const QByteArray clientKey = hmac(saltedPassword, QByteArrayLiteral("Client Key"));
    const QByteArray serverKey = hmac(saltedPassword, QByteArrayLiteral("Server Key"));
    // mid() drops the 10-character "$argon2id$" (sizeof counts the NUL), so "$argon2id$v=19$m=..."
    // becomes "$scram-argon2id$v=19$m=...$<stored key>$<server key>".
    return QLatin1String(kVerifierKind) + salt.mid(int(sizeof kSaltKind) - 1) + u'$' + QString::fromLatin1(sha256(clientKey).toHex())
           + u'$' + QString::fromLatin1(serverKey.toHex());
}

QByteArray fromBase64(const QString &text)
{
    // Any bad base64 character gives an empty array, which the salt length check then rejects.
    return QByteArray::fromBase64(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors | QByteArray::OmitTrailingEquals);
}

// SaltedPassword: Argon2id of `scrambled` under `salt`; empty for a salt that is no Argon2id one.
QByteArray saltedPassword(const QString &salt, const QString &scrambled)
{
    static const QRegularExpression parts(QStringLiteral(R"(^\$argon2id\$v=19\$m=(\d+),t=(\d+),p=1\$([A-Za-z0-9+/]+)$)"));
    const QRegularExpressionMatch m = parts.match(salt);
    if (!m.hasMatch())
        return {};
    ensureSodium();
    const QByteArray saltBytes = fromBase64(m.captured(3));
    if (saltBytes.size() != crypto_pwhash_SALTBYTES)
        return {};
    // as crypto_pwhash_str makes them: a 32-byte hash, memory given in KiB
    const quint64 memKib = m.captured(1).toULongLong();
    const quint64 ops = m.captured(2).toULongLong();
    // Zero values and values above the library's limits are refused. The memory limit is compared
    // after dividing by 1024, so memKib * 1024 cannot overflow.
    if (memKib == 0 || ops == 0 || memKib > crypto_pwhash_MEMLIMIT_MAX / 1024 || ops > crypto_pwhash_OPSLIMIT_MAX)
        return {};
    const QByteArray pw = scrambled.toUtf8();
    // Captures copies, so the runner may run it on another thread.
    const auto hash = [pw, saltBytes, ops, memKib]() -> QByteArray {
        unsigned char out[32];
        if (crypto_pwhash(out, sizeof out, pw.constData(), quint64(pw.size()), reinterpret_cast<const unsigned char *>(saltBytes.constData()),
                          ops, size_t(memKib * 1024), crypto_pwhash_ALG_ARGON2ID13) != 0)
            return {};
        return QByteArray(reinterpret_cast<const char *>(out), sizeof out);
    };
    // Counted before running, so failed runs count too.
    ++hashRuns;
    const PasswordHashRunner runner = hashRunner();
    const QByteArray out = runner ? runner(hash) : hash();
    // A malformed salt returns empty with no run, while a failed run throws.
    if (out.isEmpty())
        throw db::DbError(db::DbError::General, QStringLiteral("Out of memory while protecting a password."));
    return out;
}

} // namespace

void setPasswordHashRunner(PasswordHashRunner runner)
{
    hashRunner() = std::move(runner);
}

QString newPasswordSalt()
{
    ensureSodium();
    unsigned char salt[crypto_pwhash_SALTBYTES];
    randombytes_buf(salt, sizeof salt);
    const bool least = hashCost == HashCost::Least;
    // Memory is written in KiB (mem / 1024), which saltedPassword multiplies back.
    const quint64 ops = least ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    const size_t mem = least ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    const QByteArray encoded = QByteArray(reinterpret_cast<const char *>(salt), sizeof salt).toBase64(QByteArray::OmitTrailingEquals);
    return QStringLiteral("$argon2id$v=19$m=%1,t=%2,p=1$%3").arg(mem / 1024).arg(ops).arg(QString::fromLatin1(encoded));
}

QString hashPassword(const QString &scrambled)
{
    // A fresh salt per call, so the same password never gives the same hash twice.
    return verifierWithSalt(newPasswordSalt(), scrambled);
}

QString verifierWithSalt(const QString &salt, const QString &scrambled)
{
    const QByteArray salted = saltedPassword(salt, scrambled);
    return salted.isEmpty() ? QString() : verifierOf(salt, salted);
}

QByteArray clientKeyWithSalt(const QString &salt, const QString &scrambled)
{
    const QByteArray salted = saltedPassword(salt, scrambled);
    return salted.isEmpty() ? QByteArray() : hmac(salted, QByteArrayLiteral("Client Key"));
}

QString authMessageOf(const QString &employee, const QString &nonce)
{
    return employee + u',' + nonce;
}

QString clientProof(const QByteArray &clientKey, const QString &authMessage)
{
    // SHA-256 of the client key is the stored key, so the checker can recompute the HMAC from what
    // it stores.
    return QString::fromLatin1(xored(clientKey, hmac(sha256(clientKey), authMessage.toUtf8())).toHex());
}

bool proofMatches(const QString &storedHash, const QString &authMessage, const QString &proofHex)
{
    const QRegularExpressionMatch m = verifierPattern().match(storedHash);
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{64}$"));
    if (!m.hasMatch() || !hex.match(proofHex).hasMatch())
        return false;
    ensureSodium();
    const QByteArray storedKey = QByteArray::fromHex(m.captured(2).toLatin1());
    // Undoes the XOR to recover the client key; its SHA-256 must equal the stored key, compared in
    // constant time.
    const QByteArray clientKey = xored(QByteArray::fromHex(proofHex.toLatin1()), hmac(storedKey, authMessage.toUtf8()));
    return sodium_memcmp(sha256(clientKey).constData(), storedKey.constData(), kKeyBytes) == 0;
}

bool verifyPassword(const QString &storedHash, const QString &scrambled)
{
    const QString salt = passwordSaltOf(storedHash);
    if (salt.isEmpty())
        return false;
    const QByteArray clientKey = clientKeyWithSalt(salt, scrambled);
    const QString message = QStringLiteral("check");
    // The fixed message lets one process play both sides; each call costs one Argon2id run, or
    // none when the stored hash is malformed.
    return !clientKey.isEmpty() && proofMatches(storedHash, message, clientProof(clientKey, message));
}

bool isPasswordHash(const QString &storedHash)
{
    return verifierPattern().match(storedHash).hasMatch();
}

QString passwordSaltOf(const QString &storedHash)
{
    const QRegularExpressionMatch m = verifierPattern().match(storedHash);
    return m.hasMatch() ? QLatin1String(kSaltKind) + m.captured(1) : QString();
}

// Turns the older "$argon2id$params$salt$hash" form into a verifier without the password, since
// that 32-byte hash is the salted password. Any other text, or a hash that is not 32 bytes, is
// returned unchanged.
QString upgradedPasswordHash(const QString &storedHash)
{
    static const QRegularExpression earlier(QStringLiteral(R"(^(\$argon2id\$v=19\$m=\d+,t=\d+,p=1\$[A-Za-z0-9+/]+)\$([A-Za-z0-9+/]+)$)"));
    const QRegularExpressionMatch m = earlier.match(storedHash);
    if (!m.hasMatch())
        return storedHash;
    ensureSodium();
    const QByteArray salted = fromBase64(m.captured(2));
    return salted.size() == 32 ? verifierOf(m.captured(1), salted) : storedHash;
}

static std::atomic<bool> decoyReady{false};

// Made once with the parameters hashPassword uses, of 32 random bytes nobody kept: checking
// against it costs what checking a stored password costs, and no log-in pays for making one.
static const char kBuiltInDecoy[] = "$argon2id$v=19$m=65536,t=2,p=1$AzzaCOpVY/+i9HMiTRzPHQ$J4pIsckSeLbqlunT7ZGxFj6h1EcBpBEzlyEmU20obdY";

const QString &decoyPasswordHash()
{
    static const QString decoy = [] {
        ensureSodium();
        // While the library still asks no rehash at interactive limits, the built-in decoy is
        // converted with no Argon2id run.
        if (crypto_pwhash_str_needs_rehash(kBuiltInDecoy, crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) == 0) {
            decoyReady = true;
            return upgradedPasswordHash(QString::fromLatin1(kBuiltInDecoy));
        }
        // the library's parameters changed: a decoy of the new kind, made once
        unsigned char random[32];
        randombytes_buf(random, sizeof random);
        const HashCost cost = hashCost;
        // The cost is forced to Standard so the decoy costs what stored hashes cost, then
        // restored.
        hashCost = HashCost::Standard;
        QString hash = hashPassword(QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(random), sizeof random).toHex()));
        hashCost = cost;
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
    // Includes the run that makes a fresh decoy.
    return hashRuns;
}

} // namespace server
