/*
 * Holds the sources under src/ to the admission gate's rules by reading their text, not by running
 * them. readTables learns from the test database which tables carry an admission column.
 * scanProgram runs the gate scanner over each source into one map keyed by file and function. Each
 * rule function turns a scan into printable problem lines. The slots apply those rules to the real
 * tree, and to small sources or a temporary tree written here. initTestCase must run first,
 * because the slots that check the real tree reuse the tables, the scan and the unread files it
 * stores.
 */
#include "EditedTables.h"
#include "GateList.h"
#include "GateScan.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionInfo.h"
#include "platform/db/Procedures.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>

// Skipping the admission gate fails here: every function of src/ that writes a row of a table
// keyed by an admission takes the gate's lock as a parameter, every procedure that takes the
// lock is called with it, and the list in GateList.cpp names each such function.
namespace {

QString gateSourceDir()
{
    // The build's NURSERY_SOURCE_DIR literal is joined to "/src" at compile time. The real-tree
    // rules start here, while the tree cases pass a temporary directory instead.
    return QStringLiteral(NURSERY_SOURCE_DIR "/src");
}

QString readText(const QString &path)
{
    // A file that cannot be opened reads as an empty string rather than failing, so the scanner
    // finds nothing in it. Bytes are decoded as UTF-8.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The program's own sources (a header's inline function writes too), by their path inside
// src/; the schema, the demo hospital and the generators write as the owner when a hospital is
// made, never for a nurse's act.
QStringList programSources(const QString &sourceDir = gateSourceDir())
{
    QStringList files;
    const QDir root(sourceDir);
    // Headers and sources are walked through every subdirectory. Each path is kept relative to the
    // root, e.g. chart/NotesData.cpp, so it matches the list's file column.
    for (QDirIterator it(root.path(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString file = root.relativeFilePath(it.next());
        // Files are dropped by the prefix of the relative path, so a folder of the same name
        // deeper in the tree is still scanned.
        if (!file.startsWith(u"server/schema/") && !file.startsWith(u"server/demo/") && !file.startsWith(u"server/generators/"))
            files << file;
    }
    // Sorted, so problems and the printed list come out in the same order whatever order the file
    // system gives.
    files.sort();
    return files;
}

// Every table of the hospital, and whether it is keyed by an admission (an IDNum, AdmNum or
// HospNum column, in any letter case), from the schema itself.
gate::Tables readTables(db::Connection &c)
{
    gate::Tables out;
    // Where the hospital's databases are schemas of one database, a single information_schema
    // query covers them all. Otherwise each database is read in turn through its own
    // sqlite_master.
    if (c.dialect().databasesAreSchemas()) {
        QStringList schemas;
        // Names are lowered before the exact comparison with table_schema.
        for (const QString &d : db::hospitalDatabases())
            schemas << d.toLower();
        // MAX over the CASE gives 1 when any column of the table is IDNum, AdmNum or HospNum in
        // any case, else 0. For example, columns ID and Hospnum give k = 1. The schemas travel as
        // one comma-joined parameter that string_to_array splits.
        const db::Recordset rs = c.Query(
            QStringLiteral("SELECT table_schema || '.' || table_name AS t, "
                           "MAX(CASE WHEN lower(column_name) IN ('idnum', 'admnum', 'hospnum') THEN 1 ELSE 0 END) AS k "
                           "FROM information_schema.columns WHERE table_schema = ANY (string_to_array(?, ',')) "
                           "GROUP BY table_schema, table_name"),
            {schemas.join(u',')});
        for (const QVariantList &row : rs.rows())
            out.insert(row[0].toString().toLower(), row[1].toInt() > 0);
        return out;
    }
    for (const QString &d : db::hospitalDatabases()) {
        const db::Recordset rs = c.Query(QStringLiteral("SELECT m.name AS t, (SELECT COUNT(*) FROM pragma_table_info(m.name, ?) i "
                                                        "WHERE lower(i.name) IN ('idnum', 'admnum', 'hospnum')) AS k FROM %1.sqlite_master m "
                                                        "WHERE m.type = 'table'")
                                             .arg(d),
                                         {d});
        for (const QVariantList &row : rs.rows())
            out.insert((d + u'.' + row[0].toString()).toLower(), row[1].toInt() > 0);
    }
    return out;
}

QStringList exemptTableKeys()
{
    QStringList out;
    for (const gate::ExemptTable &t : gate::exemptTables())
        out << QString::fromLatin1(t.table).toLower();
    return out;
}

// The acts the gate knows, read from its enum.
QStringList actNames()
{
    // AdmissionGate.h is read as text. If it is unreadable or holds no "enum class Act", the
    // capture is empty and no act is returned, so every Gated row of the list then fails as naming
    // no act.
    const QString header = readText(gateSourceDir() + QStringLiteral("/foundation/admission/AdmissionGate.h"));
    // [^}]* takes everything up to the first closing brace, so the enum body is read only up to
    // any brace inside it.
    const QRegularExpression body(QStringLiteral("enum class Act\\s*\\{([^}]*)\\}"));
    QStringList out;
    // Each identifier in the enum body, in order, is taken as an act name.
    for (auto it = QRegularExpression(QStringLiteral("\\b([A-Za-z_]\\w*)\\b")).globalMatch(body.match(header).captured(1)); it.hasNext();)
        out << it.next().captured(1);
    return out;
}

QString listedTables(const QStringList &tables)
{
    QStringList out;
    for (const QString &t : tables)
        out << (t.isEmpty() ? QStringLiteral("(run time)") : t);
    return out.join(u' ');
}

QSet<QString> tableKeys(const QString &listed)
{
    QSet<QString> out;
    // The list and the code are compared as sets of lowered names, so case, order and doubled
    // spaces never matter. "(run time)" stays a key of its own.
    for (const QString &t : listed.split(u' ', Qt::SkipEmptyParts))
        out << t.toLower();
    return out;
}

QString key(const QString &file, const QString &function)
{
    // "|" joins file and function into the key used by every map and set of writes here.
    return file + u'|' + function;
}

// What the code holds: each function writing an admission's table, by file and name (an
// overload's writes are its name's).
struct Found {
    QString file;
    // The scanner's record of the write. Its function, line, tables and unlocked tables are what
    // the rules read.
    gate::AdmissionWrite write;
    QString act; // the Act its body names, when one
};

QMap<QString, Found> scanProgram(const gate::Tables &tables, QStringList &problems, const QString &sourceDir = gateSourceDir())
{
    QMap<QString, Found> out;
    const QStringList exempt = exemptTableKeys();
    for (const QString &file : programSources(sourceDir)) {
        const QString text = readText(sourceDir + u'/' + file);
        QString error;
        // Exempt tables are handed to the scanner. A read error is reported, but whatever writes
        // the scanner still returned are kept.
        const QList<gate::AdmissionWrite> writes = gate::admissionWritesOf(text, tables, exempt, &error);
        if (!error.isEmpty())
            problems << QStringLiteral("src/%1 cannot be read: %2").arg(file, error);
        for (const gate::AdmissionWrite &w : writes) {
            // Overloads share one key, so operator[] merges them. The first keeps its file,
            // function and line, and later ones only add tables not yet present, compared without
            // case.
            Found &f = out[key(file, w.function)];
            // An empty file marks an entry that operator[] has just made.
            if (f.file.isEmpty()) {
                f.file = file;
                f.write = w;
            } else {
                for (const QString &t : w.tables)
                    if (!f.write.tables.contains(t, Qt::CaseInsensitive))
                        f.write.tables << t;
                // The tables written without the lock are gathered across overloads in the same
                // way.
                for (const QString &t : w.unlocked)
                    if (!f.write.unlocked.contains(t, Qt::CaseInsensitive))
                        f.write.unlocked << t;
            }
            // The first Act:: named in this write's function body, the text from begin to end,
            // becomes its act. A later overload naming one replaces it. printedList offers this
            // act for a function the list does not name yet.
            const QRegularExpressionMatch act = QRegularExpression(QStringLiteral("\\bAct::(\\w+)")).match(text.mid(w.begin, w.end - w.begin));
            if (act.hasMatch())
                f.act = act.captured(1);
        }
    }
    return out;
}

QString functionNameAt(const QList<gate::Function> &functions, int offset)
{
    // The first function in the list whose span holds the offset wins, ends included. A write
    // inside a lambda therefore goes to whichever enclosing span comes first.
    for (const gate::Function &f : functions)
        if (f.begin <= offset && offset <= f.end)
            return f.name;
    return QStringLiteral("(outside any function)");
}

// Procedures taking the lock whose names the file spells out other than in a call with the
// lock: what a call by a name held at run time may reach.
QStringList namedElsewhere(const gate::Source &s, const QList<gate::ProcedureCall> &calls)
{
    QSet<QString> locked;
    for (const gate::ProcedureCall &c : calls)
        if (c.withLock && !c.name.isEmpty())
            locked << db::Procedures::normalise(c.name);
    QStringList out;
    for (const gate::Literal &l : s.literals) {
        // Only literals containing a dot are looked up as procedure names, e.g. "STATION.sp_Save".
        // A plain word never is.
        const std::optional<db::ProcedureInfo> p = l.text.contains(u'.') ? db::Procedures::find(l.text) : std::nullopt;
        // A name is kept when its procedure takes the lock, this file never calls it with the
        // lock, and it is not already in the list.
        if (p && p->forAdmission && !locked.contains(db::Procedures::normalise(l.text)) && !out.contains(l.text))
            out << l.text;
    }
    return out;
}

// Calls of `file` that reach a procedure the wrong way: one taking the lock called without it,
// or one writing for no admission called with it. `lockedCalls` counts those rightly locked.
QStringList callProblems(const QString &file, const QString &text, int *lockedCalls)
{
    const gate::Source s = gate::readSource(text);
    const QList<gate::Function> functions = gate::functionsOf(s);
    const QList<gate::ProcedureCall> calls = gate::procedureCallsOf(s);
    QStringList problems;
    for (const gate::ProcedureCall &call : calls) {
        const QString where = QStringLiteral("src/%1:%2 %3: ").arg(file).arg(s.lineOf(call.offset)).arg(functionNameAt(functions, call.offset));
        // The scanner could not read this call's name. With the lock it passes. Without it, the
        // call is flagged only when the file spells out some lock-taking procedure that it never
        // calls with the lock.
        if (call.name.isEmpty()) {
            if (!call.withLock)
                if (const QStringList named = namedElsewhere(s, calls); !named.isEmpty())
                    problems << where + QStringLiteral("calls a procedure named at run time without the admission lock, and the file "
                                                       "names %1, which takes it")
                                            .arg(named.join(QStringLiteral(", ")));
            continue;
        }
        // A name Procedures does not know is left alone.
        const std::optional<db::ProcedureInfo> p = db::Procedures::find(call.name);
        if (!p)
            continue;
        // Agreement in either direction passes. Only lock-taking calls made with the lock add to
        // the count, so a file of plain calls counts zero.
        if (bool(p->forAdmission) == call.withLock) {
            *lockedCalls += call.withLock ? 1 : 0;
            continue;
        }
        // The two wrong pairings get different messages: a lock-taking procedure called bare, and
        // a plain procedure handed the lock.
        problems << where + QStringLiteral("calls %1 %2").arg(call.name, call.withLock ? QStringLiteral("with the admission lock, but it writes for no admission")
                                                                                        : QStringLiteral("without the admission lock"));
    }
    return problems;
}

// Where the list and the code part: a write it does not name, a name the code lost, tables,
// marks and acts that are not the code's.
QStringList listProblems(const QMap<QString, Found> &found, const std::vector<gate::ListedWrite> &list, const QStringList &acts)
{
    QStringList problems;
    QSet<QString> listed;
    for (const gate::ListedWrite &l : list) {
        const QString file = QLatin1String(l.file), function = QLatin1String(l.function);
        const QString where = QStringLiteral("src/%1 %2").arg(file, function);
        // A second row for the same file and function is reported, and the row is still checked.
        if (listed.contains(key(file, function)))
            problems << where + QStringLiteral(": listed twice");
        listed << key(file, function);
        // A function missing from the scan no longer writes an admission's table, so nothing else
        // in its row can be checked.
        const auto f = found.constFind(key(file, function));
        if (f == found.constEnd()) {
            problems << where + QStringLiteral(": listed, but writes no admission's table any more");
            continue;
        }
        // Tables match as sets of lowered names, so "station.tbnursenotes" passes for
        // "STATION.tbNurseNotes". The message shows the code's spelling and the line the scan
        // gave.
        const QString tables = listedTables(f->write.tables);
        if (tableKeys(tables) != tableKeys(QLatin1String(l.tables)))
            problems << QStringLiteral("src/%1:%2 %3: writes %4, the list says %5").arg(file).arg(f->write.line).arg(function, tables, QLatin1String(l.tables));
        // An exemption needs a reason and must still write without the lock. Its act column is
        // never read.
        if (l.mark == gate::Mark::Exempt) {
            if (QLatin1String(l.why).isEmpty())
                problems << where + QStringLiteral(": an exemption without its reason");
            if (f->write.takesLock())
                problems << where + QStringLiteral(": takes the lock now; list it with its act");
            continue;
        }
        // The act column may name several acts separated by spaces, and each must be one of the
        // gate's. An empty column fails too. For example, "NurseNotes Nope" against {NurseNotes}
        // fails on Nope.
        const QStringList named = QString::fromLatin1(l.act).split(u' ', Qt::SkipEmptyParts);
        if (named.isEmpty() || std::any_of(named.begin(), named.end(), [&](const QString &a) { return !acts.contains(a); }))
            problems << where + QStringLiteral(": names no act of the gate (\"%1\")").arg(QLatin1String(l.act));
        if (!f->write.takesLock())
            problems << where + QStringLiteral(": marked Gated, but writes without the lock");
    }
    // The other direction: a scanned function with no row in the list.
    for (const Found &f : found)
        if (!listed.contains(key(f.file, f.write.function)))
            problems << QStringLiteral("src/%1:%2 %3: writes %4, which the list does not name")
                            .arg(f.file)
                            .arg(f.write.line)
                            .arg(f.write.function, listedTables(f.write.tables));
    return problems;
}

// Each function writing an admission's table without the lock, but the list's exemptions.
QStringList lockProblems(const QMap<QString, Found> &found, const std::vector<gate::ListedWrite> &list)
{
    QSet<QString> exempt;
    // Only Exempt rows excuse a function. A Gated row that writes without the lock is reported
    // here as well as by listProblems.
    for (const gate::ListedWrite &l : list)
        if (l.mark == gate::Mark::Exempt)
            exempt << key(QLatin1String(l.file), QLatin1String(l.function));
    QStringList problems;
    for (const Found &f : found)
        if (!f.write.takesLock() && !exempt.contains(key(f.file, f.write.function))) {
            QStringList tables;
            // Each unlocked table is put into words by gate::tableWords. The tree cases show a
            // run-time table worded as "a table named at run time".
            for (const QString &t : f.write.unlocked)
                tables << gate::tableWords(t);
            problems << QStringLiteral("src/%1:%2 %3: writes %4 without the admission lock")
                            .arg(f.file)
                            .arg(f.write.line)
                            .arg(f.write.function, tables.join(QStringLiteral(", ")));
        }
    return problems;
}

// Each write of the sources that names no database: which table it reaches depends on the
// connection's default, and no rule here can read it.
QStringList namingProblems(const QString &sourceDir)
{
    QStringList problems;
    for (const QString &file : programSources(sourceDir)) {
        const gate::Source s = gate::readSource(readText(sourceDir + u'/' + file));
        const QList<gate::Function> functions = gate::functionsOf(s);
        // Every write is checked, admission's or not. Without a database in the name, the tables
        // map cannot tell which table the write reaches.
        for (const gate::Statement &st : gate::writesOf(s))
            if (!st.namesDatabase())
                problems << QStringLiteral("src/%1:%2 %3: writes %4 without naming its database")
                                .arg(file)
                                .arg(s.lineOf(st.offset))
                                .arg(functionNameAt(functions, st.offset), st.table);
    }
    return problems;
}

// Each write under the lock that finds or inserts an admission's row by a value the lock does
// not give: the lock would guard one baby while the row written is another's.
QStringList strayKeyProblems(const QString &sourceDir, const gate::Tables &tables)
{
    QStringList problems;
    // The scanner gets the same lowered exempt keys that scanProgram uses. Each stray key carries
    // its own line, function, table and column for the message.
    for (const QString &file : programSources(sourceDir))
        for (const gate::StrayKey &k : gate::strayKeysOf(readText(sourceDir + u'/' + file), tables, exemptTableKeys()))
            problems << QStringLiteral("src/%1:%2 %3: writes %4 by %5 = ?, bound to no value of the admission lock")
                            .arg(file)
                            .arg(k.line)
                            .arg(k.function, k.table, k.column);
    return problems;
}

QString verbOf(const gate::Statement &st)
{
    // Any kind other than Update or Delete is worded as an overwrite.
    return st.kind == gate::Statement::Update ? QStringLiteral("updates") : st.kind == gate::Statement::Delete ? QStringLiteral("deletes from")
                                                                                                                : QStringLiteral("overwrites");
}

// A set the window showed is replaced after db::requireAsShown compared it, in the same function.
bool comparedBefore(const gate::Source &s, const gate::SitedWrite &w)
{
    // Compiled once and shared across calls.
    static const QRegularExpression compare(QStringLiteral("\\brequireAsShown\\s*\\("));
    // Only the text from the function's start up to the write is searched. A requireAsShown placed
    // after the write does not count, and a write outside any function never passes this way.
    return w.function && compare.match(s.code.mid(w.function->begin, w.at - w.function->begin)).hasMatch();
}

// Each plain UPDATE, DELETE or overwriting insert of a table a window edits, but those compared
// first and those the exceptions name; and each exception the code no longer has.
QStringList compareProblems(const QString &sourceDir, const gate::Tables &tables, const std::vector<gate::EditedTable> &edited,
                            const std::vector<gate::PlainWrite> &plain)
{
    QSet<QString> editedKeys;
    // Lowered so they match the scanner's table names whatever their case.
    for (const gate::EditedTable &t : edited)
        editedKeys << QString::fromLatin1(t.table).toLower();
    const auto plainKey = [](const QString &file, const QString &function, const QString &table) {
        // A third part, the lowered table, makes the key, so one function may be excused for one
        // table and not for another.
        return key(file, function) + u'|' + table.toLower();
    };
    // excused holds what the exceptions name. seen holds which of those the code still does.
    QSet<QString> excused, seen;
    for (const gate::PlainWrite &p : plain)
        excused << plainKey(QLatin1String(p.file), QLatin1String(p.function), QLatin1String(p.table));
    QStringList problems;
    for (const QString &file : programSources(sourceDir)) {
        const gate::Source s = gate::readSource(readText(sourceDir + u'/' + file));
        const QList<gate::Function> functions = gate::functionsOf(s);
        for (const gate::SitedWrite &w : gate::sitedWritesOf(s, functions, tables)) {
            // Skipped are writes that do not overwrite (a plain insert), writes whose statement
            // compares by itself, and writes covered by an earlier requireAsShown in the same
            // function.
            if (!w.statement.overwrites() || w.statement.compared || comparedBefore(s, w))
                continue;
            const QString function = w.function ? w.function->name : QStringLiteral("(outside any function)");
            // A write may reach several tables, as when it chooses between two at run time. Each
            // edited one is judged on its own.
            for (const QString &t : w.tables) {
                if (!editedKeys.contains(t.toLower()))
                    continue;
                const QString k = plainKey(file, function, t);
                // Recorded even when excused, so the exception check below knows the code still
                // writes that way.
                seen << k;
                if (!excused.contains(k))
                    problems << QStringLiteral("src/%1:%2 %3: %4 %5 without comparing with what the window showed "
                                               "(db::updateAsShown, deleteAsShown, or requireAsShown first)")
                                    .arg(file)
                                    .arg(s.lineOf(w.statement.offset))
                                    .arg(function, verbOf(w.statement), t);
            }
        }
    }
    // Each exception is checked against the code. Naming a table no window edits, or a write the
    // code no longer makes, is a problem, and the two checks exclude each other. A missing reason
    // is a problem either way.
    for (const gate::PlainWrite &p : plain) {
        const QString where = QStringLiteral("src/%1 %2: ").arg(QLatin1String(p.file), QLatin1String(p.function));
        if (!editedKeys.contains(QString::fromLatin1(p.table).toLower()))
            problems << where + QStringLiteral("excused for %1, which no window edits").arg(QLatin1String(p.table));
        else if (!seen.contains(plainKey(QLatin1String(p.file), QLatin1String(p.function), QLatin1String(p.table))))
            problems << where + QStringLiteral("excused for writing %1 plainly, but no longer does").arg(QLatin1String(p.table));
        if (QLatin1String(p.why).isEmpty())
            problems << where + QStringLiteral("excused without a reason");
    }
    return problems;
}

// A source tree as the rules see it, and the lists it is held to.
struct RuleLists {
    // The lowered "database.table" names, each marked by whether it is keyed by an admission.
    gate::Tables tables;
    std::vector<gate::ListedWrite> listed;
    // The acts a Gated row may name.
    QStringList acts;
    // The tables a window edits, which compareProblems guards.
    std::vector<gate::EditedTable> edited;
    // The functions excused from the compare, with their tables and reasons.
    std::vector<gate::PlainWrite> plain;
};

// Every rule's problems with the tree under `sourceDir`, in one list.
QStringList treeProblems(const QString &sourceDir, const RuleLists &l)
{
    QStringList problems;
    // The scan's read problems come first, then each rule's problems in a fixed order. The tree
    // cases' expected lists follow it: "which the list does not name", then "without the admission
    // lock", then the compare.
    const QMap<QString, Found> found = scanProgram(l.tables, problems, sourceDir);
    return problems + listProblems(found, l.listed, l.acts) + lockProblems(found, l.listed) + namingProblems(sourceDir)
           + strayKeyProblems(sourceDir, l.tables) + compareProblems(sourceDir, l.tables, l.edited, l.plain);
}

bool putTreeFile(const QString &root, const QString &file, const QString &text)
{
    // The file's folders are made first, so "chart/NoteFix.cpp" can be written into an empty
    // temporary tree. Success means every encoded byte was written.
    QDir(root).mkpath(QFileInfo(file).path());
    QFile f(root + u'/' + file);
    return f.open(QIODevice::WriteOnly) && f.write(text.toUtf8()) == text.toUtf8().size();
}

// Each problem on a line of its own (a test's message is cut short), then the failure.
bool reported(const QStringList &problems)
{
    // Each problem goes to stdout and is flushed before QVERIFY2 fails. The result is true only
    // when there are none.
    for (const QString &p : problems)
        std::fprintf(stdout, "%s\n", qPrintable(p));
    std::fflush(stdout);
    return problems.isEmpty();
}

QString quoted(const QString &text)
{
    // Backslashes are doubled before quotes are escaped, so the backslash added before a quote is
    // not doubled again. For example, a"b becomes "a\"b".
    return u'"' + QString(text).replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\"")) + u'"';
}

// The list as the code has it: acts and reasons kept from the list where it names the function,
// else the act its body names, else "?" to be filled in. A function the list exempts stays
// exempt while it writes without the lock; every other one is printed Gated, and the checks
// tell the one that does not take the lock yet.
QString printedList(const QMap<QString, Found> &found)
{
    // Pointers into the vector listedWrites returns, looked up by file|function.
    QHash<QString, const gate::ListedWrite *> listed;
    for (const gate::ListedWrite &l : gate::listedWrites())
        listed.insert(key(QLatin1String(l.file), QLatin1String(l.function)), &l);
    QStringList rows;
    for (const Found &f : found) {
        const gate::ListedWrite *l = listed.value(key(f.file, f.write.function));
        // The list row's act is kept when the row exists. Otherwise the act the body names is
        // used, else "?".
        QString act = l ? QLatin1String(l->act) : f.act.isEmpty() ? QStringLiteral("?") : f.act;
        QString why = l ? QLatin1String(l->why) : QString();
        // A function is printed Exempt only while the list exempts it and it still writes without
        // the lock. One that now takes the lock prints Gated with the row's act, which is "" for a
        // former exemption, so listProblems then asks for an act.
        const QString mark = l && l->mark == gate::Mark::Exempt && !f.write.takesLock() ? QStringLiteral("Exempt") : QStringLiteral("Gated");
        // A Gated row keeps no reason and an Exempt row no act, the shape listProblems expects.
        if (mark != u"Exempt")
            why.clear();
        else
            act.clear();
        // Each row is indented and shaped as a ListedWrite initializer for pasting. The mark is
        // printed bare, as its enumerator name.
        rows << QStringLiteral("        {%1, %2, %3, %4, %5, %6},")
                    .arg(quoted(f.file), quoted(f.write.function), quoted(listedTables(f.write.tables)), quoted(act), mark, quoted(why));
    }
    return rows.join(u'\n');
}

// One function's writes as a line a case compares: "name:line tables | without: tables".
QString summary(const QList<gate::AdmissionWrite> &writes)
{
    QStringList out;
    for (const gate::AdmissionWrite &w : writes) {
        // For the "no lock" case this gives "save:3 STATION.tbNurseVitalSigns | without:
        // STATION.tbNurseVitalSigns". Writes are joined with "; " in the scanner's order.
        QString line = QStringLiteral("%1:%2 %3").arg(w.function).arg(w.line).arg(listedTables(w.tables));
        if (!w.takesLock())
            line += QStringLiteral(" | without: ") + listedTables(w.unlocked);
        out << line;
    }
    return out.join(QStringLiteral("; "));
}

} // namespace

// The small tree's data unit: a note saved under the lock, a shown note updated through the
// compare, a logbook line settled by the lock's admission.
QString treeNotes()
{
    // The tree cases expect lines from this text as written: saveNote's INSERT on 4, updateNote's
    // updateAsShown on 9, settle's UPDATE on 13, replaceNotes' requireAsShown on 17 and its DELETE
    // on 18. Adding or removing a line here shifts those numbers.
    return QStringLiteral(
        "static const QString kNotes = QStringLiteral(\"STATION.tbNurseNotes\");\n"
        "void saveNote(db::Connection &c, const db::AdmissionLock &lock, const QString &text)\n{\n"
        "    c.Execute(QStringLiteral(\"INSERT INTO STATION.tbNurseNotes (IDNum, Notes) VALUES (?, ?)\"), {lock.idNum(), text});\n}\n"
        "void updateNote(db::Connection &c, const db::AdmissionLock &lock, db::ShownRow row, const QString &text)\n{\n"
        "    row.table = kNotes;\n"
        "    db::updateAsShown(c, row, {{QStringLiteral(\"Notes\"), text}});\n}\n"
        "void settle(db::Connection &c, const db::AdmissionLock &lock, const QString &slip)\n{\n"
        "    c.Execute(QStringLiteral(\"UPDATE STATION.tbNurseLogBook SET Amount = 0 WHERE RefNum = ? AND IDNum = ?\"), {slip, lock.idNum()});\n"
        "}\n"
        "void replaceNotes(db::Connection &c, const db::AdmissionLock &lock, const db::ShownRows &shown)\n{\n"
        "    db::requireAsShown(c, shown);\n"
        "    c.Execute(QStringLiteral(\"DELETE FROM STATION.tbNurseNotes WHERE IDNum = ?\"), {lock.idNum()});\n}\n");
}

// Slots that check the real tree depend on the tables and scan initTestCase stores. The other
// slots build their own sources, lists and tables.
class GateRulesTest : public QObject {
    Q_OBJECT

    gate::Tables m_tables;
    QMap<QString, Found> m_found; // the program's writes of an admission's tables
    QStringList m_unread;         // files the scan could not read

private slots:
    void initTestCase()
    {
        // A fresh test database supplies the schema. The checks pin both answers readTables can
        // give, so a schema query that found no key columns would fail here instead of hiding
        // every write.
        testsupport::TestDatabase t;
        m_tables = readTables(t.conn());
        QVERIFY(m_tables.value(QStringLiteral("station.tbnursevitalsigns")));
        QVERIFY(m_tables.contains(QStringLiteral("station.tbnurseusers")));
        QVERIFY(!m_tables.value(QStringLiteral("station.tbnurseusers")));
        QVERIFY(m_tables.value(QStringLiteral("patient_data.tbmasterallergies"))); // by Hospnum alone
        QVERIFY(m_tables.value(QStringLiteral("radiology.tbradioresult")));        // by AdmNum and HospNum
        // src/ is scanned once, and the result is shared by the slots that check the real tree.
        // Files the scanner could not read go to m_unread.
        m_found = scanProgram(m_tables, m_unread);
    }

    // The scanner on small sources: which function a write belongs to, and whether the lock is
    // in reach there.
    void scannerFindsWritesAndTheirLock_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("expected");
        const QString update = QStringLiteral("    c.Execute(QStringLiteral(\"UPDATE STATION.tbNurseVitalSigns SET BP = ? WHERE IDNum = ?\"), {});\n");
        QTest::newRow("no lock") << QStringLiteral("namespace {\n\nvoid save(db::Connection &c)\n{\n") + update + QStringLiteral("}\n\n} // namespace\n")
                                 << QStringLiteral("save:3 STATION.tbNurseVitalSigns | without: STATION.tbNurseVitalSigns");
        // The lock as a parameter of the function is enough for the write to count as locked.
        QTest::newRow("the lock") << QStringLiteral("void save(db::Connection &c, const db::AdmissionLock &lock)\n{\n") + update + u'}'
                                  << QStringLiteral("save:1 STATION.tbNurseVitalSigns");
        QTest::newRow("a template return type, and the lock on a later line of the parameters")
            << QStringLiteral("static std::function<int(int)>\nupdateVitals(db::Connection &c,\n             const QString &transNum,\n"
                              "             const db::AdmissionLock &lock)\n{\n")
                   + update + u'}'
            << QStringLiteral("updateVitals:2 STATION.tbNurseVitalSigns");
        // A lambda's write belongs to the enclosing function, and counts as unlocked since neither
        // holds the lock.
        QTest::newRow("lambda inside a function without it")
            << QStringLiteral("void registerAll()\n{\n    add([](db::Connection &c, const QVariantList &a) {\n    ") + update
                   + QStringLiteral("    return 1;\n    });\n}\n")
            << QStringLiteral("registerAll:1 STATION.tbNurseVitalSigns | without: STATION.tbNurseVitalSigns");
        // The lambda's own parameter brings the lock into reach, though registerAll lacks it.
        QTest::newRow("lambda taking it inside a function without it")
            << QStringLiteral("void registerAll()\n{\n    add([](db::Connection &c, const db::AdmissionLock &lock, const QVariantList &a) -> db::Recordset {\n    ")
                   + update + QStringLiteral("    return {};\n    });\n}\n")
            << QStringLiteral("registerAll:1 STATION.tbNurseVitalSigns");
        // A lambda at namespace scope is named by the variable that holds it.
        QTest::newRow("lambda held at namespace scope")
            << QStringLiteral("const auto saveVitals = [](db::Connection &c) {\n") + update + QStringLiteral("};\n")
            << QStringLiteral("saveVitals:1 STATION.tbNurseVitalSigns | without: STATION.tbNurseVitalSigns");
        QTest::newRow("members in and out of their class")
            << QStringLiteral("class Store {\npublic:\n    void wipe(const db::AdmissionLock &lock)\n    {\n    ") + update
                   + QStringLiteral("    }\n};\n\nStore::Store(db::Connection &c) : m_c(c), m_rows{1, 2}\n{\n") + update + u'}'
            << QStringLiteral("Store::wipe:3 STATION.tbNurseVitalSigns; Store::Store:9 STATION.tbNurseVitalSigns | without: "
                              "STATION.tbNurseVitalSigns");
        // The constant's statement is charged to each function that runs it, locked or not.
        QTest::newRow("a statement a constant holds, in each function that runs it")
            << QStringLiteral("static const QString kWipe = QStringLiteral(\"DELETE FROM STATION.tbNurseVitalSigns WHERE IDNum = ?\");\n"
                              "void wipe(db::Connection &c, const db::AdmissionLock &lock)\n{\n    c.Execute(kWipe, {lock.idNum()});\n}\n"
                              "void wipeAll(db::Connection &c)\n{\n    c.Execute(kWipe, {});\n}\n")
            << QStringLiteral("wipe:2 STATION.tbNurseVitalSigns; wipeAll:6 STATION.tbNurseVitalSigns | without: STATION.tbNurseVitalSigns");
        QTest::newRow("not writes: a comment, a read, a table without IDNum, the station log, a raw literal's braces")
            << QStringLiteral("// UPDATE STATION.tbNurseVitalSigns by hand\nvoid f(db::Connection &c)\n{\n"
                              "    c.Query(QStringLiteral(\"SELECT BP FROM STATION.tbNurseVitalSigns FOR UPDATE \"));\n"
                              "    c.Execute(QStringLiteral(\"UPDATE STATION.tbNurseUsers SET Active = 0\"));\n"
                              "    c.Execute(QStringLiteral(\"INSERT INTO STATION.tbStationLogs (Idnum) VALUES (?)\"), {});\n"
                              "    c.Execute(QStringLiteral(R\"(SELECT '{' AS b)\"));\n}\n"
                              "void g(db::Connection &c, const db::AdmissionLock &lock)\n{\n")
                   + update + u'}'
            << QStringLiteral("g:9 STATION.tbNurseVitalSigns");
        // Two adjacent literals read as one statement. The upsert and insertRow's table both land
        // in f, in order.
        QTest::newRow("a statement split across literals, an upsert, and insertRow's table")
            << QStringLiteral("void f(db::Connection &c)\n{\n    c.Execute(QStringLiteral(\"INSERT OR REPLACE INTO \"\n"
                              "                             \"BILLING.tbBillDailyBill (IDNum) VALUES (?)\"), {});\n"
                              "    server::insertRow(c, \"STATION.tbNurseVitalSigns\", {});\n}\n")
            << QStringLiteral("f:1 BILLING.tbBillDailyBill STATION.tbNurseVitalSigns | without: BILLING.tbBillDailyBill "
                              "STATION.tbNurseVitalSigns");
        // bill writes both tables its literals name. any names none, so it takes the tables named
        // by the file's literals.
        QTest::newRow("a table chosen at run time, by the function or by the file")
            << QStringLiteral("void bill(db::Connection &c, bool out)\n{\n"
                              "    const QString t = out ? QStringLiteral(\"BILLING.tbBillOPDailyOut\") : QStringLiteral(\"BILLING.tbBillDailyBill\");\n"
                              "    c.Execute(QStringLiteral(\"UPDATE %1 SET Amount = 0\").arg(t));\n}\n"
                              "void any(db::Connection &c, const QString &t)\n{\n"
                              "    c.Execute(QStringLiteral(\"DELETE FROM \") + t);\n}\n")
            << QStringLiteral("bill:1 BILLING.tbBillOPDailyOut BILLING.tbBillDailyBill | without: BILLING.tbBillOPDailyOut "
                              "BILLING.tbBillDailyBill; any:6 BILLING.tbBillOPDailyOut BILLING.tbBillDailyBill | without: "
                              "BILLING.tbBillOPDailyOut BILLING.tbBillDailyBill");
        // With no table named anywhere in the file, the write is listed as "(run time)". The next
        // row reads quoted and bracketed names with keywords in any case.
        QTest::newRow("a table no literal names")
            << QStringLiteral("void any(db::Connection &c, const QString &t)\n{\n    c.Execute(QStringLiteral(\"DELETE FROM \") + t);\n}\n")
            << QStringLiteral("any:1 (run time) | without: (run time)");        QTest::newRow("quoted names, keywords in any letter case")
            << QStringLiteral("void f(db::Connection &c)\n{\n    c.Execute(QStringLiteral(\"update \\\"STATION\\\".\\\"tbNurseVitalSigns\\\" set BP = ?\"));\n"
                              "    c.Execute(QStringLiteral(R\"(Delete From [BILLING].[tbBillDailyBill] Where IDNum = ?)\"));\n}\n")
            << QStringLiteral("f:1 STATION.tbNurseVitalSigns BILLING.tbBillDailyBill | without: STATION.tbNurseVitalSigns BILLING.tbBillDailyBill");
        // A variable holding one of two literals gives both tables. m_model->insertRow, called
        // without a connection, is no write.
        QTest::newRow("insertRow of a table a variable holds; a grid's insertRow is none")
            << QStringLiteral("void add(db::Connection &c, bool out)\n{\n"
                              "    const QString t = out ? QStringLiteral(\"BILLING.tbBillOPDailyOut\") : QStringLiteral(\"BILLING.tbBillDailyBill\");\n"
                              "    server::insertRow(c, t, {{\"IDNum\", 1}});\n    m_model->insertRow(0, row);\n}\n")
            << QStringLiteral("add:1 BILLING.tbBillOPDailyOut BILLING.tbBillDailyBill | without: BILLING.tbBillOPDailyOut BILLING.tbBillDailyBill");
        QTest::newRow("insertRow of a table no literal names")
            << QStringLiteral("void any(db::Connection &c, const QString &t)\n{\n    insertRow(c, t, {});\n}\n")
            << QStringLiteral("any:1 (run time) | without: (run time)");
        QTest::newRow("the shared compare writes the shown row's table; its declaration writes nothing")
            << QStringLiteral("void updateAsShown(Connection &c, const ShownRow &row, const Columns &set);\n"
                              "void save(db::Connection &c, const db::AdmissionLock &lock, db::ShownRow row)\n{\n"
                              "    row.table = QStringLiteral(\"STATION.tbNurseVitalSigns\");\n    db::updateAsShown(c, row, {});\n}\n"
                              "void drop(db::Connection &c, const db::ShownRow &row)\n{\n    db::deleteAsShown(c, row);\n}\n")
            << QStringLiteral("save:2 STATION.tbNurseVitalSigns; drop:7 STATION.tbNurseVitalSigns | without: STATION.tbNurseVitalSigns");
    }

    // What a literal's statement writes, and how: SQL in any letter case and quoting, words that
    // are not SQL, clauses that read.
    void scannerReadsEachStatement_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
        QTest::newRow("update") << QStringLiteral("UPDATE STATION.tbX SET A = ?") << QStringLiteral("STATION.tbX update");
        QTest::newRow("lower case, spaced dot") << QStringLiteral("delete from station . tbX where A = ?") << QStringLiteral("station.tbX delete");
        QTest::newRow("backquotes") << QStringLiteral("INSERT INTO `STATION`.`tbX` (A) VALUES (?)") << QStringLiteral("STATION.tbX insert");
        // An upsert reads as replace, as does "insert or replace".
        QTest::newRow("upsert") << QStringLiteral("INSERT INTO STATION.tbX (A) VALUES (?) ON CONFLICT (A) DO UPDATE SET A = excluded.A")
                                << QStringLiteral("STATION.tbX replace");
        QTest::newRow("insert or replace") << QStringLiteral("INSERT OR REPLACE INTO STATION.tbX (A) VALUES (?)") << QStringLiteral("STATION.tbX replace");
        QTest::newRow("replace into") << QStringLiteral("replace into STATION.tbX (A) values (?)") << QStringLiteral("STATION.tbX replace");
        // A table without a database is kept as written, which namingProblems reports.
        QTest::newRow("no database") << QStringLiteral("UPDATE tbX SET A = ?") << QStringLiteral("tbX update");
        QTest::newRow("no database, bracketed") << QStringLiteral("DELETE FROM [tbX]") << QStringLiteral("tbX delete");
        // A %1 placeholder makes the table one chosen at run time.
        QTest::newRow("at run time") << QStringLiteral("update %1 set A = ?") << QStringLiteral("(run time) update");
        // Clauses that only read or declare, and English that merely contains SQL words, give no
        // write.
        QTest::newRow("a locking read") << QStringLiteral("SELECT A FROM STATION.tbX FOR UPDATE") << QString();
        QTest::newRow("a cascade") << QStringLiteral("REFERENCES STATION.tbX (A) ON UPDATE CASCADE") << QString();
        QTest::newRow("words") << QStringLiteral("Could not update the list. Delete from the list? Insert into the note") << QString();
    }

    void scannerReadsEachStatement()
    {
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        // The array is indexed by st.kind, so its order must follow gate::Statement's kinds.
        static const char *const kinds[] = {"insert", "update", "delete", "replace"};
        QStringList read;
        // The SQL is wrapped in a raw string literal in a one-line source, so quotes, brackets and
        // backquotes reach the scanner unescaped.
        for (const gate::Statement &st : gate::writesOf(gate::readSource(QStringLiteral("auto q = QStringLiteral(R\"(%1)\");\n").arg(sql))))
            read << QStringLiteral("%1 %2").arg(st.table.isEmpty() ? QStringLiteral("(run time)") : st.table, QLatin1String(kinds[st.kind]));
        QCOMPARE(read.join(QStringLiteral("; ")), expected);
    }

    void scannerFindsWritesAndTheirLock()
    {
        QFETCH(QString, source);
        QFETCH(QString, expected);
        // A small schema: tbNurseUsers is not keyed, and tbStationLogs is keyed but passed as
        // exempt below.
        const gate::Tables tables{{QStringLiteral("station.tbnursevitalsigns"), true},
                                  {QStringLiteral("station.tbnurseusers"), false},
                                  {QStringLiteral("station.tbstationlogs"), true},
                                  {QStringLiteral("billing.tbbilldailybill"), true},
                                  {QStringLiteral("billing.tbbillopdailyout"), true}};
        QString error;
        const QList<gate::AdmissionWrite> writes = gate::admissionWritesOf(source, tables, {QStringLiteral("station.tbstationlogs")}, &error);
        // Each source here must read without error.
        QCOMPARE(error, QString());
        QCOMPARE(summary(writes), expected);
    }

    // A procedure's name is read from the call (or a command), or from the constant the file
    // defines for it; Connection::Call's own definition is no call.
    void scannerReadsProcedureCalls()
    {
        const gate::Source s = gate::readSource(QStringLiteral(
            "static const QString kSave = QStringLiteral(\"STATION.sp_Save\");\n"
            "void f(db::Connection &c, const db::AdmissionLock &lock, const QString &name)\n{\n"
            "    c.Call(QStringLiteral(\"STATION.Nurse_UpdateVitalSigns\"), {1});\n"
            "    c.Call(lock, QStringLiteral(\"STATION.Nurse_UpdateVitalSigns\"), {1});\n"
            "    SharedConnection().Call(kSave, {});\n"
            "    c.Call(name, {});\n"
            "    db::Command(SharedConnection(), QStringLiteral(\"INVENTORY.Pharma_AppendCM\")).Execute();\n"
            "    c.Call(lock, QLatin1String(d.procedure), {1});\n}\n"
            "Recordset Connection::Call(const QString &procedure, const QVariantList &args)\n{\n}\n"));
        QStringList calls;
        for (const gate::ProcedureCall &call : gate::procedureCallsOf(s))
            calls << QStringLiteral("%1%2@%3")
                         .arg(call.withLock ? QStringLiteral("lock ") : QString(), call.name.isEmpty() ? QStringLiteral("?") : call.name)
                         .arg(s.lineOf(call.offset));
        QCOMPARE(calls.join(u','),
                 QStringLiteral("STATION.Nurse_UpdateVitalSigns@4,lock STATION.Nurse_UpdateVitalSigns@5,STATION.sp_Save@6,?@7,"
                                "INVENTORY.Pharma_AppendCM@8,lock ?@9"));
    }

    // The list names every function that writes an admission's table, as it is: its tables, its
    // mark, an act the gate knows or an exemption's reason; and no function the code lost.
    void listNamesEveryAdmissionWrite()
    {
        QVERIFY(m_found.size() > 20); // the scan reads the sources at all
        // With NURSERY_GATE_RULES_PRINT=1 the list is printed before any check, so it can be
        // refreshed even while the checks fail.
        if (qEnvironmentVariableIntValue("NURSERY_GATE_RULES_PRINT") == 1)
            std::fprintf(stdout, "---- the list as the code has it ----\n%s\n----\n", qPrintable(printedList(m_found)));
        // Unread files count as problems, since their writes could not be checked.
        QStringList problems = m_unread + listProblems(m_found, gate::listedWrites(), actNames());
        // Each exempt table must be keyed by an admission. value() gives false both for a table
        // the schema lacks and for one without a key column.
        for (const gate::ExemptTable &t : gate::exemptTables())
            if (!m_tables.value(QString::fromLatin1(t.table).toLower()))
                problems << QStringLiteral("%1 is exempt, but is keyed by no admission").arg(QLatin1String(t.table));
        QVERIFY2(reported(problems), qPrintable(QStringLiteral("%1 problems, above").arg(problems.size())));
    }

    // The list is held to the code both ways, on a small made-up list.
    void listIsHeldToTheCode()
    {
        using enum gate::Mark;
        // A locked write has no unlocked tables. An unlocked one has its only table unlocked. The
        // two zeros fill the fields between line and tables.
        const auto write = [](const char *file, const char *function, int line, bool locked) {
            const QStringList tables{QStringLiteral("STATION.tbNurseNotes")};
            return Found{QLatin1String(file), {QLatin1String(function), line, 0, 0, tables, locked ? QStringList() : tables}, {}};
        };
        QMap<QString, Found> found;
        // Found rows: gated takes the lock, and the other three write without it. fresh is left
        // out of the list on purpose.
        for (const Found &f : {write("a.cpp", "gated", 3, true), write("a.cpp", "unlocked", 9, false), write("b.cpp", "fresh", 5, false),
                               write("b.cpp", "excused", 7, false)})
            found.insert(key(f.file, f.write.function), f);
        // Each row is made to break something: a locked function still exempt, wrong tables with
        // an unknown act and no lock, an exemption without a reason, and a function the code
        // lacks.
        const std::vector<gate::ListedWrite> list{
            {"a.cpp", "gated", "STATION.tbNurseNotes", "", Exempt, "a reason it no longer needs"},
            {"a.cpp", "unlocked", "STATION.tbNurseNotes STATION.tbNurseVitalSigns", "NurseNotes Nope", Gated, ""},
            {"b.cpp", "excused", "station.tbnursenotes", "", Exempt, ""},
            {"c.cpp", "gone", "STATION.tbNurseNotes", "NurseNotes", Gated, ""},
        };
        // Problems come in list order, then the unlisted finds. excused's lowered tables pass,
        // since tables compare as lowered sets.
        QCOMPARE(listProblems(found, list, {QStringLiteral("NurseNotes")}),
                 QStringList({QStringLiteral("src/a.cpp gated: takes the lock now; list it with its act"),
                              QStringLiteral("src/a.cpp:9 unlocked: writes STATION.tbNurseNotes, the list says STATION.tbNurseNotes "
                                             "STATION.tbNurseVitalSigns"),
                              QStringLiteral("src/a.cpp unlocked: names no act of the gate (\"NurseNotes Nope\")"),
                              QStringLiteral("src/a.cpp unlocked: marked Gated, but writes without the lock"),
                              QStringLiteral("src/b.cpp excused: an exemption without its reason"),
                              QStringLiteral("src/c.cpp gone: listed, but writes no admission's table any more"),
                              QStringLiteral("src/b.cpp:5 fresh: writes STATION.tbNurseNotes, which the list does not name")}));
        // excused is exempt and gated takes the lock, so only unlocked and fresh remain.
        QCOMPARE(lockProblems(found, list),
                 QStringList({QStringLiteral("src/a.cpp:9 unlocked: writes STATION.tbNurseNotes without the admission lock"),
                              QStringLiteral("src/b.cpp:5 fresh: writes STATION.tbNurseNotes without the admission lock")}));
    }

    // Every write of an admission's table takes the gate's lock, but for the listed exemptions.
    void everyAdmissionWriteTakesTheLock()
    {
        // Checked against the real list and scan, with unread files counted.
        const QStringList problems = m_unread + lockProblems(m_found, gate::listedWrites());
        QVERIFY2(reported(problems), qPrintable(QStringLiteral("%1 problems, above").arg(problems.size())));
    }

    // A write names its database, so the rules know the table it reaches.
    void everyWriteNamesItsDatabase()
    {
        // Every write under src/ is checked, admission's or not.
        const QStringList problems = namingProblems(gateSourceDir());
        QVERIFY2(reported(problems), qPrintable(QStringLiteral("%1 problems, above").arg(problems.size())));
    }

    // Under the lock, an admission's row is found by the lock's own numbers.
    void gatedWritesKeyTheirRowsByTheLock()
    {
        // Scans src/ for locked writes that key a row by a value the lock does not give.
        const QStringList problems = strayKeyProblems(gateSourceDir(), m_tables);
        QVERIFY2(reported(problems), qPrintable(QStringLiteral("%1 problems, above").arg(problems.size())));
    }

    // A row a window showed is updated or deleted only through the shared compare, but for the
    // listed exceptions.
    void shownRowsAreWrittenThroughTheCompare()
    {
        // contains(), not value(), is used below: an edited table need only exist in the schema,
        // not be keyed by an admission.
        QStringList problems = compareProblems(gateSourceDir(), m_tables, gate::editedTables(), gate::plainWrites());
        for (const gate::EditedTable &t : gate::editedTables())
            if (!m_tables.contains(QString::fromLatin1(t.table).toLower()))
                problems << QStringLiteral("%1 is listed as edited, but the schema has no such table").arg(QLatin1String(t.table));
        QVERIFY2(reported(problems), qPrintable(QStringLiteral("%1 problems, above").arg(problems.size())));
    }

    // Each breach written into a small tree is caught, by file and line; the tree without it
    // passes.
    void rulesCatchEachBreach_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        const QString notes = QStringLiteral("chart/NotesData.cpp");
        const QString clean = treeNotes();
        const QString copy = QStringLiteral("void copyNote(db::Connection &c, const QString &table)\n{\n"
                                            "    server::insertRow(c, table, {{\"IDNum\", QStringLiteral(\"126001\")}});\n}\n");
        QTest::newRow("insertRow with its table in a variable")
            << QStringLiteral("chart/NoteCopy.cpp") << copy
            << QStringList{QStringLiteral("src/chart/NoteCopy.cpp:1 copyNote: writes (run time), which the list does not name"),
                           QStringLiteral("src/chart/NoteCopy.cpp:1 copyNote: writes a table named at run time without the admission lock")};
        QTest::newRow("a table named without its database")
            << QStringLiteral("chart/NoteDraft.cpp")
            << QStringLiteral("void keepDraft(db::Connection &c, const QString &text)\n{\n"
                              "    c.Execute(QStringLiteral(\"insert into tbNurseNotes (Notes) values (?)\"), {text});\n}\n")
            << QStringList{QStringLiteral("src/chart/NoteDraft.cpp:3 keepDraft: writes tbNurseNotes without naming its database")};
        const QString fix = QStringLiteral("void fixNote(db::Connection &c, const QString &text)\n{\n"
                                           "    c.Execute(QStringLiteral(\"%1\"), {text});\n}\n");
        const QStringList fixed{QStringLiteral("src/chart/NoteFix.cpp:1 fixNote: writes STATION.tbNurseNotes, which the list does not name"),
                                QStringLiteral("src/chart/NoteFix.cpp:1 fixNote: writes STATION.tbNurseNotes without the admission lock"),
                                QStringLiteral("src/chart/NoteFix.cpp:3 fixNote: %1 STATION.tbNurseNotes without comparing with what the "
                                               "window showed (db::updateAsShown, deleteAsShown, or requireAsShown first)")};
        // The third problem's verb is filled per case.
        const auto fixedAs = [&](const QString &verb) {
            return QStringList{fixed[0], fixed[1], fixed[2].arg(verb)};
        };
        // The escapes put backslash-quote into the written file, so the scanner meets quotes
        // inside a C++ literal.
        QTest::newRow("a quoted name, keywords in lower case")
            << QStringLiteral("chart/NoteFix.cpp") << fix.arg(QStringLiteral("update \\\"STATION\\\".\\\"tbNurseNotes\\\" set Notes = ? where TransNum = 1"))
            << fixedAs(QStringLiteral("updates"));
        QTest::newRow("a bracketed name")
            << QStringLiteral("chart/NoteFix.cpp") << fix.arg(QStringLiteral("DELETE FROM [STATION].[tbNurseNotes] WHERE Notes = ?"))
            << fixedAs(QStringLiteral("deletes from"));
        // The clean data unit with some of its text swapped.
        const auto changed = [&](const QList<std::pair<QString, QString>> &swaps) {
            // Each swap replaces every occurrence in the clean text. A swap that matches nothing
            // leaves the tree clean, and the row fails on its expected problems.
            QString text = clean;
            for (const auto &[from, to] : swaps)
                text.replace(from, to);
            return text;
        };
        // where carries both the line and the function, e.g. "13 settle".
        const auto stray = [](const char *where, const char *table) {
            return QStringList{QStringLiteral("src/chart/NotesData.cpp:%1: writes %2 by IDNum = ?, bound to no value of the admission lock")
                                   .arg(QLatin1String(where), QLatin1String(table))};
        };
        QTest::newRow("a gated function updating another baby's row")
            << notes
            << changed({{QStringLiteral("const QString &slip)"), QStringLiteral("const QString &slip, const QString &idNum)")},
                        {QStringLiteral("{slip, lock.idNum()}"), QStringLiteral("{slip, idNum}")}})
            << stray("13 settle", "STATION.tbNurseLogBook");
        QTest::newRow("a gated function inserting another baby's row")
            << notes
            << changed({{QStringLiteral("const QString &text)\n{\n    c.Execute"), QStringLiteral("const QString &text, const QString &baby)\n{\n    c.Execute")},
                        {QStringLiteral("{lock.idNum(), text}"), QStringLiteral("{baby, text}")}})
            << stray("4 saveNote", "STATION.tbNurseNotes");
        QTest::newRow("an edited table updated without the compare")
            << notes
            << changed({{QStringLiteral("    db::updateAsShown(c, row, {{QStringLiteral(\"Notes\"), text}});\n"),
                         QStringLiteral("    c.Execute(QStringLiteral(\"UPDATE STATION.tbNurseNotes SET Notes = ? WHERE IDNum = ?\"), {text, lock.idNum()});\n")}})
            << QStringList{QStringLiteral("src/chart/NotesData.cpp:9 updateNote: updates STATION.tbNurseNotes without comparing with what "
                                          "the window showed (db::updateAsShown, deleteAsShown, or requireAsShown first)")};
        QTest::newRow("a shown set deleted before it is compared")
            << notes
            << changed({{QStringLiteral("    db::requireAsShown(c, shown);\n"), QString()},
                        {QStringLiteral("{lock.idNum()});\n}\n"), QStringLiteral("{lock.idNum()});\n    db::requireAsShown(c, shown);\n}\n")}})
            << QStringList{QStringLiteral("src/chart/NotesData.cpp:17 replaceNotes: deletes from STATION.tbNurseNotes without comparing with "
                                          "what the window showed (db::updateAsShown, deleteAsShown, or requireAsShown first)")};
    }

    void rulesCatchEachBreach()
    {
        QFETCH(QString, file);
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        using enum gate::Mark;
        // The lists fit the clean tree exactly, so the first check must find nothing. Only
        // tbNurseNotes is edited, so settle's logbook UPDATE needs no compare.
        const RuleLists lists{{{QStringLiteral("station.tbnursenotes"), true},
                               {QStringLiteral("station.tbnurselogbook"), true},
                               {QStringLiteral("station.tbnurseusers"), false}},
                              {{"chart/NotesData.cpp", "saveNote", "STATION.tbNurseNotes", "NurseNotes", Gated, ""},
                               {"chart/NotesData.cpp", "replaceNotes", "STATION.tbNurseNotes", "NurseNotes", Gated, ""},
                               {"chart/NotesData.cpp", "settle", "STATION.tbNurseLogBook", "NurseNotes", Gated, ""},
                               {"chart/NotesData.cpp", "updateNote", "STATION.tbNurseNotes", "NurseNotes", Gated, ""}},
                              {QStringLiteral("NurseNotes")},
                              {{"STATION.tbNurseNotes", "the nurse's notes"}},
                              {}};
        QTemporaryDir dir;
        // The tree is written under the temporary directory, which is removed when the case ends.
        QVERIFY(dir.isValid());
        QVERIFY(putTreeFile(dir.path(), QStringLiteral("chart/NotesData.cpp"), treeNotes()));
        // A second file with no writes, so the tree holds more than one source.
        QVERIFY(putTreeFile(dir.path(), QStringLiteral("chart/NotesForm.cpp"), QStringLiteral("void show() {}\n")));
        // The baseline: the clean tree passes every rule.
        QCOMPARE(treeProblems(dir.path(), lists), QStringList());

        // The case's file is then added, or written over NotesData.cpp, and the whole tree is
        // checked again. expected therefore holds every problem in the tree.
        QVERIFY(putTreeFile(dir.path(), file, text));
        const QStringList problems = treeProblems(dir.path(), lists);
        // In print mode each problem is shown before the compare, for writing a new case's
        // expected list.
        if (qEnvironmentVariableIntValue("NURSERY_GATE_RULES_PRINT") == 1)
            reported(problems);
        QCOMPARE(problems, expected);
    }

    // A procedure that takes the lock is called only through Call(lock, ...), and only such a
    // procedure is: a call by name alone would reach it without the gate (both are refused
    // only when they run).
    void gateProceduresAreCalledWithTheLock()
    {
        QStringList problems;
        int lockedCalls = 0;
        // Each source under src/ is checked, and the locked calls are counted across all of them.
        for (const QString &file : programSources())
            problems << callProblems(file, readText(gateSourceDir() + u'/' + file), &lockedCalls);
        QVERIFY(lockedCalls > 0); // the vital signs' at least
        QVERIFY2(reported(problems), qPrintable(QStringLiteral("%1 problems, above").arg(problems.size())));
    }

    // The same on a small source, with procedures registered for it.
    void callsAreHeldToTheirProcedures()
    {
        const QString gated = QStringLiteral("TEST.sp_GateFixture"), charge = QStringLiteral("TEST.sp_GateCharge"),
                      plain = QStringLiteral("TEST.sp_PlainFixture");
        // Registered through an AdmissionProcedure, which takes the lock as a parameter, the name
        // counts as one that takes the lock. A plain db::Procedure does not.
        const db::AdmissionProcedure none = [](db::Connection &, const db::AdmissionLock &, const QVariantList &) { return db::Recordset(); };
        db::Procedures::add(gated, 0, none);
        db::Procedures::add(charge, 0, none);
        db::Procedures::add(plain, 0, db::Procedure([](db::Connection &, const QVariantList &) { return db::Recordset(); }));
        const QString source = QStringLiteral(
            "void f(db::Connection &c, const db::AdmissionLock &lock)\n{\n"
            "    c.Call(QStringLiteral(\"TEST.sp_GateFixture\"), {});\n"
            "    c.Call(lock, QStringLiteral(\"TEST.sp_GateFixture\"), {});\n"
            "    c.Call(lock, QStringLiteral(\"TEST.sp_PlainFixture\"), {});\n}\n"
            "const Charge kCharges[] = {{\"XR\", \"TEST.sp_GateCharge\"}};\n"
            "void g(db::Connection &c, const Charge &d)\n{\n"
            "    c.Call(QLatin1String(d.procedure), {1});\n"
            "    c.Call(QStringLiteral(\"TEST.sp_PlainFixture\"), {});\n}\n");
        int lockedCalls = 0;
        const QStringList problems = callProblems(QStringLiteral("f.cpp"), source, &lockedCalls);
        // Removed before the compares, so a failing QCOMPARE, which returns early, cannot leave
        // these names registered for later slots.
        for (const QString &name : {gated, charge, plain})
            db::Procedures::remove(name);
        QCOMPARE(problems, QStringList({QStringLiteral("src/f.cpp:3 f: calls TEST.sp_GateFixture without the admission lock"),
                                        QStringLiteral("src/f.cpp:5 f: calls TEST.sp_PlainFixture with the admission lock, but it "
                                                       "writes for no admission"),
                                        QStringLiteral("src/f.cpp:10 g: calls a procedure named at run time without the admission "
                                                       "lock, and the file names TEST.sp_GateCharge, which takes it")}));
        QCOMPARE(lockedCalls, 1);
    }
};

NURSERY_TEST(GateRulesTest)
#include "GateRulesTest.moc"
