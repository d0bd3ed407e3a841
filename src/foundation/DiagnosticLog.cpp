/*
 * Works out where the diagnostic log lives and appends one timestamped line per entry, both to
 * Qt's warning output and to that file.
 */
#include "foundation/DiagnosticLog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

QString diagnosticLogPath()
{
    // When this environment variable is set and not empty, it names the file outright.
    const QString override = qEnvironmentVariable("NURSERY_DIAGNOSTIC_LOG");
    if (!override.isEmpty())
        return override;
    QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // With no writable data location known, the log falls back to the temporary folder.
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return QDir(dir).filePath(QStringLiteral("nursery/diagnostic.log"));
}

void logDiagnostic(const QString &text)
{
    const QString line = QDateTime::currentDateTime().toString(Qt::ISODate) + u' ' + text;
    qWarning("%s", qPrintable(line));
    const QString path = diagnosticLogPath();
    // Missing folders are created first; if the file still cannot be opened, only the warning
    // output gets the line.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::Append | QIODevice::Text))
        f.write((line + u'\n').toUtf8());
}
