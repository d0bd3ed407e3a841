#pragma once
#include <QString>

namespace server {

// Stored passwords are Argon2id hashes (salted, slow) of the scrambled text the client sends;
// the database never holds the password or its reversible scramble.
QString hashPassword(const QString &scrambled);
// Constant-time for a well-formed hash; false at once for an empty or malformed hash.
bool verifyPassword(const QString &storedHash, const QString &scrambled);
// Whether `storedHash` is a hash verifyPassword checks in full (read without hashing).
bool isPasswordHash(const QString &storedHash);
// A valid hash of nothing anyone can type, for checking an unknown user in the same time
// as a known one.
// Made on first use, which is slow on purpose: call it before the first check so that the
// first unknown code does not pay for it. Throws DbError when the password library fails.
const QString &decoyPasswordHash();
// Whether the decoy has been made yet.
bool decoyPasswordHashReady();

} // namespace server
