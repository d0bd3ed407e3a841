#pragma once
#include <QString>
#include <QStringList>

namespace report {

// What became of a print that was taken: the file written, or the job the spooler accepted.
// A print the spooler refused is never an outcome: it is a ReportError in the spooler's words.
struct PrintOutcome {
    QString file;    // the PDF written (NURSERY_PRINT_DIR, or a print to a file)
    QString printer; // the queue the job was handed to; empty: the default printer
    QString jobId;   // the spooler's request id ("Nursery-42")
};

// How a job is printed, as lp takes it.
struct SpoolOptions {
    QString title;
    int copies = 1;
    QStringList options; // "name=value", each passed as -o
};

// Hands the PDF `pdf` to CUPS through its lp command, on `printer` (empty: the default
// printer), and waits for its answer. The accepted job, or ReportError naming `what` and
// saying why in CUPS's own words: no such printer, a queue that rejects jobs, a spooler that
// does not answer, or no lp on this workstation.
PrintOutcome submitToSpooler(const QString &pdf, const QString &printer, const SpoolOptions &options, const QString &what);

} // namespace report
