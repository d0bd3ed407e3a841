#pragma once
#include <QByteArray>
#include <QString>
#include <functional>

namespace server {

// A nurse's password is stored as a verifier, never as anything that proves it:
//   "$scram-argon2id$v=19$m=M,t=T,p=1$SALT$STOREDKEY$SERVERKEY"
// where SaltedPassword is the Argon2id hash (salted, slow) of the scrambled text the log-in
// sends, ClientKey = HMAC-SHA256(SaltedPassword, "Client Key"), StoredKey = SHA-256(ClientKey)
// and ServerKey = HMAC-SHA256(SaltedPassword, "Server Key") (both in hex). A log-in proves
// ClientKey against a one-time challenge: ClientProof = ClientKey XOR HMAC(StoredKey,
// AuthMessage). The stored verifier cannot make a proof, and a seen proof costs an Argon2id
// run per guessed password.
QString hashPassword(const QString &scrambled);
// What a new verifier costs. The program always makes Standard ones. The test suite, which makes
// and checks thousands of made-up nurses' passwords, sets Least once at its start: the verifier
// names its own parameters, so it is checked the same way, in a fraction of the time.
enum class HashCost { Standard, Least };
void setPasswordHashCost(HashCost cost);
// Constant-time for a well-formed verifier; false at once for an empty or malformed one.
bool verifyPassword(const QString &storedHash, const QString &scrambled);
// Whether `storedHash` is a verifier verifyPassword checks in full (read without hashing).
bool isPasswordHash(const QString &storedHash);
// A stored verifier up to its salt ("$argon2id$v=19$m=...,t=...,p=1$SALT"): what a workstation
// that may not read the verifiers is given to hash a typed password the same way. Empty when
// `storedHash` is no verifier.
QString passwordSaltOf(const QString &storedHash);
// ClientKey of `scrambled` under the salt and cost `salt` names (as passwordSaltOf answers);
// empty for a salt that is no Argon2id one. Costs what verifyPassword costs.
QByteArray clientKeyWithSalt(const QString &salt, const QString &scrambled);
// The verifier of `scrambled` under `salt`: what a password change sends.
QString verifierWithSalt(const QString &salt, const QString &scrambled);
// A new random salt at the cost hashPassword uses.
QString newPasswordSalt();
// What the log-in sends: ClientKey XOR HMAC(SHA-256(ClientKey), authMessage), in hex.
QString clientProof(const QByteArray &clientKey, const QString &authMessage);
// Whether `proofHex` proves the password of `storedHash` for `authMessage`; no Argon2id run.
bool proofMatches(const QString &storedHash, const QString &authMessage, const QString &proofHex);
// The message a proof signs: the nurse's code and the challenge given to her.
QString authMessageOf(const QString &employee, const QString &nonce);
// The verifier an earlier stored hash ("$argon2id$...$HASH", the salted password itself) comes
// to, made without the password; `storedHash` as it is when it is no such hash.
QString upgradedPasswordHash(const QString &storedHash);
// A valid verifier of nothing anyone can type, for checking an unknown user in the same time
// as a known one. Built in, so it costs nothing to get; made on first use (slow on purpose)
// only when the password library's parameters no longer match it. Throws DbError when the
// library fails.
const QString &decoyPasswordHash();
// Whether the decoy has been made yet.
bool decoyPasswordHashReady();
// How an Argon2id run is waited for: by default in place; the log-in window runs `hash` (pure
// computation, no database) on a worker thread and keeps answering meanwhile. Empty: in place.
using PasswordHashRunner = std::function<QByteArray(const std::function<QByteArray()> &hash)>;
void setPasswordHashRunner(PasswordHashRunner runner);
// How many Argon2id hashes this process has run, made or checked (each costs about 100 ms).
quint64 passwordHashRuns();

} // namespace server
