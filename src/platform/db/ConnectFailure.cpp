/*
 * Turns the client library's connection error into one sentence for the nurse by matching known
 * phrases, ignoring case, and appends the library's text as details. sentenceFor tests the phrases
 * in a fixed order: refused password, missing password, unreachable server, missing database, then
 * a general sentence.
 */
#include "platform/db/ConnectFailure.h"
#include "platform/db/ConnectionInfo.h"

#include <QDir>
#include <QFileInfo>

namespace db {

QString passwordFilePath(const ConnectionInfo &info)
{
    // The first passfile= option wins, with its 9-character prefix dropped: passfile=/x/p gives
    // /x/p.
    for (const QString &o : info.options)
        if (o.startsWith(QLatin1String("passfile=")))
            return o.mid(9);
    const QString env = qEnvironmentVariable("PGPASSFILE");
    // An unset or empty PGPASSFILE falls back to .pgpass in the home directory.
    return env.isEmpty() ? QDir::home().filePath(QStringLiteral(".pgpass")) : env;
}

namespace {

bool containsAny(const QString &text, std::initializer_list<const char *> parts)
{
    for (const char *p : parts)
        if (text.contains(QLatin1String(p), Qt::CaseInsensitive))
            return true;
    return false;
}

// The client library skips a password file that its group or others may read or write.
bool openToOthers(const QString &path)
{
    const QFileInfo f(path);
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                        | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // False for a missing path or a directory, so a file that does not exist is never reported as
    // too open.
    return f.isFile() && (f.permissions() & others);
}

QString sentenceFor(const ConnectionInfo &info, const QString &text)
{
    const QString role = info.user.isEmpty() ? QStringLiteral("of this workstation's user") : info.user;
    const QString file = QDir::toNativeSeparators(passwordFilePath(info));
    if (containsAny(text, {"password authentication failed"})) {
        // A password in the address means the refused one was typed there; otherwise it came from
        // the password file.
        if (!info.password.isEmpty())
            return QStringLiteral("The server refused the password for role %1 given in the hospital's address (NURSERY_DB): "
                                  "correct it there, or ask the system administrator for the role's password.")
                .arg(role);
        return QStringLiteral("The server refused the password for role %1 that the password file %2 holds: correct that "
                              "line of the file, or ask the system administrator for the role's password.")
            .arg(role, file);
    }
    if (containsAny(text, {"no password supplied"})) {
        // No password reached the server while the file is open to group or others, so the
        // permission advice takes the place of "add a password".
        if (openToOthers(passwordFilePath(info)))
            return QStringLiteral("The password file %1 must be readable by its owner only (chmod 600 %1): the client "
                                  "library ignores it as it is, so no password reached the server.")
                .arg(file);
        return QStringLiteral("The server asks a password for role %1 and none was found: put the role's password in the "
                              "password file %2 (a line host:port:database:role:password, readable by its owner only).")
            .arg(role, file);
    }
    // Tested after the password cases, so a text holding both a refusal and a network phrase gets
    // the password sentence.
    if (containsAny(text, {"connection refused", "could not connect", "could not translate host name", "timeout expired",
                           "no route to host", "network is unreachable", "server closed the connection", "connection timed out"}))
        return QStringLiteral("The hospital's server could not be reached at %1:%2: check that the server is running and this "
                              "workstation's network is up, or call the system administrator; then log in again.")
            .arg(info.host)
            .arg(info.port);
    // Any remaining text containing "does not exist" is reported as a missing database for the
    // role.
    if (containsAny(text, {"does not exist"}))
        return QStringLiteral("The server at %1:%2 has no database %3 for role %4: check the hospital's address (NURSERY_DB) "
                              "with the system administrator.")
            .arg(info.host)
            .arg(info.port)
            .arg(info.database, role);
    return QStringLiteral("The hospital's server at %1:%2 refused this workstation: call the system administrator with the "
                          "details below.")
        .arg(info.host)
        .arg(info.port);
}

} // namespace

QString connectFailureWords(const ConnectionInfo &info, const QString &libraryText)
{
    const QString details = libraryText.trimmed();
    const QString sentence = sentenceFor(info, details);
    // Whitespace-only library text gives the sentence alone; otherwise a blank line with CR LF
    // endings separates the details.
    return details.isEmpty() ? sentence : sentence + QStringLiteral("\r\n\r\n") + details;
}

} // namespace db
