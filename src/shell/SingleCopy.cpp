/*
 * Keeps one running copy of the program per workstation and hospital by holding a lock file.
 * lockPathFor picks where the lock lives: in an SQLite hospital's own folder, or else in the
 * user's data folder under a name made from the address. acquire takes the lock and writes a side
 * file ending in ".who" with the user, host and start time, which refusal later reads back to
 * explain a refusal. release, also run by the destructor, unlocks and deletes that side file.
 */
#include "shell/SingleCopy.h"
#include "platform/db/ConnectionInfo.h"
#include "platform/db/DbError.h"
#include "server/hospital/Hospital.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QStandardPaths>
#include <QSysInfo>

namespace {

QString infoPath(const QString &lockPath)
{
    return lockPath + QStringLiteral(".who");
}

QString workstation()
{
    return QSysInfo::machineHostName();
}

} // namespace

SingleCopy::SingleCopy() = default;
SingleCopy::~SingleCopy()
{
    release();
}

QString SingleCopy::lockPathFor(const QString &connectionString)
{
    // The host name is part of the file name, so workstations sharing one SQLite folder each get
    // their own lock there.
    const QString name = QStringLiteral("nursery-station-%1.lock").arg(workstation());
    try {
        const db::ConnectionInfo info = db::ConnectionInfo::parse(connectionString);
        // The embedded hospital is made at the log-in, after the lock is taken: its folder is
        // made first, so the very first start locks where every later one will.
        if (info.backend == db::Backend::SQLite && connectionString == server::embeddedConnectionString())
            QDir().mkpath(info.dataDir);
        if (info.backend == db::Backend::SQLite && QDir(info.dataDir).exists())
            return QDir(info.dataDir).filePath(name);
    } catch (const db::DbError &) {
        // an unreadable address is refused at the log-in; the lock only needs a name
    }
    // The first 12 hex characters of the SHA-1 of the masked address, so the same address always
    // gives the same file name.
    const QByteArray key = QCryptographicHash::hash(db::ConnectionInfo::masked(connectionString).toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
    QDir folder(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/nursery"));
    folder.mkpath(QStringLiteral("."));
    return folder.filePath(QStringLiteral("station-%1.lock").arg(QString::fromLatin1(key)));
}

bool SingleCopy::acquire(const QString &path)
{
    // A second acquire first drops any lock this object already holds, together with its side
    // file.
    release();
    m_path = path;
    auto lock = std::make_unique<QLockFile>(path);
    // a copy that died leaves its lock: a dead process holds nothing
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        // LockFailedError means another live process holds the lock; any other error means the
        // file could not be made, and m_held false picks the other message in refusal().
        m_held = lock->error() == QLockFile::LockFailedError;
        return false;
    }
    m_lock = std::move(lock);
    // The side file is written only once the lock is ours; if it cannot be opened the lock still
    // holds, and refusal() just omits the details.
    QFile who(infoPath(path));
    if (who.open(QIODevice::WriteOnly | QIODevice::Truncate))
        who.write(QStringLiteral("%1\n%2\n%3\n")
                      .arg(qEnvironmentVariable("USER"), workstation(),
                           QDateTime::currentDateTime().toString(QStringLiteral("MM/dd/yyyy hh:mm AP")))
                      .toUtf8());
    return true;
}

QString SingleCopy::refusal() const
{
    if (!m_held)
        return QStringLiteral("The program cannot make its lock file %1, so it cannot tell whether it is already running "
                              "on this workstation. Ask your IT department to allow this workstation to write in that folder.")
            .arg(QDir::toNativeSeparators(m_path));
    QString text = QStringLiteral("Program is already loaded.");
    QFile who(infoPath(m_path));
    if (who.open(QIODevice::ReadOnly)) {
        const QStringList lines = QString::fromUtf8(who.readAll()).split(u'\n');
        // The written text ends in a newline, so the split gives four parts with the last one
        // empty; only the first three are used.
        if (lines.size() >= 3 && !lines.at(2).isEmpty())
            text += QStringLiteral("\nIt was started by %1 on %2 at %3.").arg(lines.at(0), lines.at(1), lines.at(2));
    }
    return text + QStringLiteral("\nIts lock: %1").arg(QDir::toNativeSeparators(m_path));
}

void SingleCopy::release()
{
    // With no lock held nothing is removed, so a failed acquire never deletes the side file of the
    // copy that does hold the lock.
    if (!m_lock)
        return;
    m_lock->unlock();
    m_lock.reset();
    QFile::remove(infoPath(m_path));
}
