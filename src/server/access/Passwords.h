#pragma once
#include <QString>

namespace server {

// Stored passwords are Argon2id hashes (salted, slow) of the scrambled text the client sends;
// the database never holds the password or its reversible scramble.
QString hashPassword(const QString &scrambled);
// What a new hash costs. The program always makes Standard ones. The test suite, which makes
// and checks thousands of made-up nurses' passwords, sets Least once at its start: the hash
// names its own parameters, so it is checked the same way, in a fraction of the time.
enum class HashCost { Standard, Least };
void setPasswordHashCost(HashCost cost);
// Constant-time for a well-formed hash; false at once for an empty or malformed hash.
bool verifyPassword(const QString &storedHash, const QString &scrambled);
// Whether `storedHash` is a hash verifyPassword checks in full (read without hashing).
bool isPasswordHash(const QString &storedHash);
// A stored hash up to its salt ("$argon2id$v=19$m=...,t=...,p=1$SALT"): what a workstation that
// may not read the hashes is given to hash a typed password the same way. Empty when
// `storedHash` is no Argon2id hash.
QString passwordSaltOf(const QString &storedHash);
// The hash of `scrambled` under the salt and cost `salt` names (as passwordSaltOf answers):
// the stored hash itself, character for character, when the password is the stored one.
// Empty for a salt that is no Argon2id one. Costs what verifyPassword costs.
QString hashPasswordWithSalt(const QString &salt, const QString &scrambled);
// A valid hash of nothing anyone can type, for checking an unknown user in the same time
// as a known one.
// Built in, so it costs nothing to get; made on first use (slow on purpose) only when the
// password library's parameters no longer match it. Throws DbError when the library fails.
const QString &decoyPasswordHash();
// Whether the decoy has been made yet.
bool decoyPasswordHashReady();
// How many Argon2id hashes this process has run, made or checked (each costs about 100 ms).
quint64 passwordHashRuns();

} // namespace server
