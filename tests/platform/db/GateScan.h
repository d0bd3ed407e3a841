#pragma once
// Reads a C++ source as far as the admission gate's rules need: its string literals, its
// functions (with the lambdas inside them) and the SQL statements that write a table. Not a
// compiler: it trusts the house style (balanced braces, no macros that open a block).
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace gate {

struct Literal {
    int begin = 0; // the opening quote
    int end = 0;   // past the closing quote
    QString text;  // as written between the quotes, escapes left in
};

// A source with comments and the insides of its literals blanked out (offsets and lines kept),
// and the literals themselves.
struct Source {
    QString code;
    QList<Literal> literals;
    QList<int> lineStarts;
    int lineOf(int offset) const;
};
Source readSource(const QString &text);

// The literals as the statements spell them: literals side by side or joined by "+" are one text.
QStringList statementTexts(const Source &s);

struct Lambda {
    int begin = 0, end = 0; // its braces
    bool takesLock = false;
    QString lockName; // the lock parameter's name; empty when it has none, or leaves it unnamed
};

// A function defined at namespace or class scope, or a lambda held by a variable there.
struct Function {
    QString name;           // "SaveVitalSigns", "Foo::save"
    int line = 0;           // of its name
    int begin = 0, end = 0; // its body's braces
    bool takesLock = false; // its parameter list names db::AdmissionLock
    QString lockName;       // as Lambda's
    QList<Lambda> lambdas;  // every lambda inside its body
};
// Empty with `error` set when the braces do not pair.
QList<Function> functionsOf(const Source &s, QString *error = nullptr);

// One INSERT [OR ...] INTO / REPLACE INTO / UPDATE / DELETE FROM in a literal (keywords in any
// letter case, names quoted or not), one insertRow(c, table, ...), or one db::updateAsShown /
// deleteAsShown(c, row, ...). A table chosen at run time ("INSERT INTO %1", "DELETE FROM " + t,
// insertRow(c, t, ...) with t no constant of the file spells out, the shown row's) has `table`
// empty.
struct Statement {
    enum Kind { Insert, Update, Delete, Replace }; // Replace: an insert that overwrites a row
    QString table; // unquoted: "STATION.tbNurseNotes", or "tbNurseNotes" when it names no database
    int offset = 0;
    Kind kind = Insert;
    bool compared = false; // through the shared compare of what the window showed
    QString text;          // the statement's SQL as far as its literals spell it
    bool namesDatabase() const { return table.isEmpty() || table.contains(u'.'); }
    bool overwrites() const { return kind != Insert; }
};
QList<Statement> writesOf(const Source &s);

// Literals that are a bare table name ("BILLING.tbBillDailyBill") inside [begin, end]: what a
// statement naming its table at run time picks from.
QStringList tableNamesWithin(const Source &s, int begin, int end);

// A procedure called by name: Call("SCHEMA.name", ...) or Call(kConstant, ...) whose constant
// the file spells out, and whether the admission lock came first; db::Command(c, "name") calls
// by name alone. A name the file does not spell out (a parameter, a table's field) is empty;
// the lock came first when there are three arguments or the first names a lock.
struct ProcedureCall {
    QString name;
    int offset = 0;
    bool withLock = false;
};
QList<ProcedureCall> procedureCallsOf(const Source &s);

// The tables a write can reach, by lower-case "schema.table": whether each is keyed by an
// admission (an IDNum, AdmNum or HospNum column).
using Tables = QHash<QString, bool>;

// One write where it runs: its function (none for a statement outside any), the tables it
// reaches (a table named at run time resolved to those the function, else the file, spells
// out; "" when none), and the lock in reach there.
struct SitedWrite {
    Statement statement;
    const Function *function = nullptr;
    int at = 0; // the statement, or the use of the constant holding it
    QStringList tables;
    bool locked = false;
    QString lockName;
};
QList<SitedWrite> sitedWritesOf(const Source &s, const QList<Function> &functions, const Tables &tables);

// A function of a file that writes a table keyed by an admission.
struct AdmissionWrite {
    QString function;
    int line = 0;          // the function's
    int begin = 0, end = 0; // its body's braces
    QStringList tables;    // as the code spells them, in order; "" for one named at run time
    QStringList unlocked;  // those of them written where no lock is in reach
    bool takesLock() const { return unlocked.isEmpty(); }
};
// Every function of `text` that writes a table of `tables` keyed by an admission, but for the
// tables `exempt` (lower case). `error` as functionsOf.
QList<AdmissionWrite> admissionWritesOf(const QString &text, const Tables &tables, const QStringList &exempt,
                                        QString *error = nullptr);

// A write under the lock that keys an admission's row by a value the lock does not give: the
// statement has IDNum = ? (or AdmNum, HospNum; or inserts such a column) and the parameters
// bound to it, where the call that runs it is found, name neither the lock nor a variable made
// from it (a lock left unnamed gives nothing).
struct StrayKey {
    QString function;
    int line = 0; // the statement's
    QString table;
    QString column;
};
QList<StrayKey> strayKeysOf(const QString &text, const Tables &tables, const QStringList &exempt);

// "a table named at run time" for an empty name.
QString tableWords(const QString &table);

} // namespace gate
