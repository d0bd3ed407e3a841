#include "platform/report/PrintSpooler.h"
#include "platform/report/ReportError.h"

#include <QProcess>
#include <QRegularExpression>

namespace report {

namespace {

// lp returns once CUPS has the pages or has refused them; a spooler that has not answered by
// then is not counted on to print.
constexpr int kSpoolerAnswerMs = 120000;

// CUPS's words from lp's output, without the "lp: " each line starts with.
QString spoolerWords(const QByteArray &errors, const QByteArray &output)
{
    QStringList words;
    for (const QString &line : QString::fromLocal8Bit(errors.isEmpty() ? output : errors).split(u'\n')) {
        QString l = line.trimmed();
        if (l.startsWith(QLatin1String("lp:")))
            l = l.mid(3).trimmed();
        if (!l.isEmpty())
            words << l;
    }
    return words.join(u' ');
}

} // namespace

PrintOutcome submitToSpooler(const QString &pdf, const QString &printer, const SpoolOptions &options, const QString &what)
{
    QStringList args;
    if (!printer.isEmpty())
        args << QStringLiteral("-d") << printer;
    if (!options.title.isEmpty())
        args << QStringLiteral("-t") << options.title;
    if (options.copies > 1)
        args << QStringLiteral("-n") << QString::number(options.copies);
    for (const QString &o : options.options)
        args << QStringLiteral("-o") << o;
    args << QStringLiteral("--") << pdf;

    QProcess lp;
    // its answer in the words it is read in: "request id is ..." on every workstation
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    lp.setProcessEnvironment(env);
    lp.start(QStringLiteral("lp"), args);
    if (!lp.waitForStarted())
        throw ReportError(QStringLiteral("%1 was not printed: the print command lp could not be started (%2). "
                                         "Is the CUPS client installed on this workstation?")
                              .arg(what, lp.errorString()));
    if (!lp.waitForFinished(kSpoolerAnswerMs)) {
        lp.kill();
        lp.waitForFinished();
        throw ReportError(QStringLiteral("%1 was not printed: the print spooler did not answer within %2 seconds.")
                              .arg(what).arg(kSpoolerAnswerMs / 1000));
    }
    const QByteArray output = lp.readAllStandardOutput(), errors = lp.readAllStandardError();
    const QString words = spoolerWords(errors, output);
    const QString queue = printer.isEmpty() ? QStringLiteral("default printer") : QStringLiteral("printer ") + printer;
    if (lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0)
        throw ReportError(QStringLiteral("%1 was not printed. The %2 answered: %3")
                              .arg(what, queue, words.isEmpty() ? QStringLiteral("lp ended with code %1.").arg(lp.exitCode()) : words));
    static const QRegularExpression requestId(QStringLiteral("request id is (\\S+)"));
    const QRegularExpressionMatch id = requestId.match(QString::fromLocal8Bit(output));
    if (!id.hasMatch()) // done only with the job's number in hand
        throw ReportError(QStringLiteral("%1 may not have been printed: the %2 gave no job number. %3")
                              .arg(what, queue, words.isEmpty() ? QStringLiteral("lp said nothing.") : words));
    return {QString(), printer, id.captured(1)};
}

} // namespace report
