#pragma once
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace testsupport {

// A stand-in for CUPS's lp, first on PATH: it keeps its arguments and the file it was given,
// and answers with `out`, `err` (printf formats: a backslash-n ends a line) and `code` as lp does.
class FakeLp {
public:
    FakeLp(const QString &out, const QString &err, int code) : m_path(qgetenv("PATH"))
    {
        const QString script = m_dir.filePath(QStringLiteral("lp"));
        QFile f(script);
        f.open(QIODevice::WriteOnly);
        f.write(QStringLiteral("#!/bin/sh\n"
                               "printf '%s\\n' \"$@\" > '%1/args'\n"
                               "for a; do last=$a; done\n"
                               "cp \"$last\" '%1/printed.pdf'\n"
                               "printf '%2'\nprintf '%3' >&2\nexit %4\n")
                    .arg(m_dir.path(), out, err).arg(code).toUtf8());
        f.close();
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", (m_dir.path() + u':').toLocal8Bit() + m_path);
    }
    ~FakeLp() { qputenv("PATH", m_path); }
    bool asked() const { return QFile::exists(m_dir.filePath(QStringLiteral("args"))); }
    QStringList args() const
    {
        QFile f(m_dir.filePath(QStringLiteral("args")));
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    QByteArray printed() const
    {
        QFile f(m_dir.filePath(QStringLiteral("printed.pdf")));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_path;
};

} // namespace testsupport
