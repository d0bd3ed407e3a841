/*
 * Finds the SQL writes a C++ source sends. chainsOf first joins each run of literals the code
 * glues together into one text, and marks whether non-literal code is appended after it. writesIn
 * then matches INSERT, UPDATE and DELETE in each chain and reads an UPDATE's SET columns through
 * setColumns. It also adds INSERTs made by passing a bare schema.table literal to insertRow.
 * Reading the source, function bounds and the table names a function spells out all come from the
 * gate helpers.
 */
#include "server/WriteScan.h"
#include "platform/db/GateScan.h"

#include <QRegularExpression>

namespace grants {

namespace {

// Literals the code joins into one text: adjacent ("a" "b") or appended to one another
// (QStringLiteral("a") + QStringLiteral("b")); `open` when code not a literal is appended after.
struct Chain {
    QString text;
    // The offset of the chain's first literal, used for its line number and to find its enclosing
    // function.
    int begin = 0;
    bool open = false;
};

// Literals are walked in source order. The gap between two literals, with its whitespace removed,
// joins them when it holds only closing parens, "+", string-wrapper openings and prefixes. For
// QStringLiteral("a") + QStringLiteral("b") the gap is ")+QStringLiteral(", which matches. Any
// other gap starts a new chain, and the previous chain is open when that gap begins with ")"s and
// then "+".
QList<Chain> chainsOf(const gate::Source &s)
{
    static const QRegularExpression glue(QStringLiteral(R"(^(\)|\+|QStringLiteral\(|QLatin1String\(|QString\(|QString::fromLatin1\(|u8|u|R)*$)"));
    static const QRegularExpression appended(QStringLiteral(R"(^\)*\s*\+)"));
    QList<Chain> chains;
    for (int i = 0; i < s.literals.size(); ++i) {
        const gate::Literal &l = s.literals[i];
        if (i > 0) {
            const gate::Literal &before = s.literals[i - 1];
            QString gap = s.code.mid(before.end, l.begin - before.end);
            gap.remove(QRegularExpression(QStringLiteral("\\s")));
            if (glue.match(gap).hasMatch()) {
                chains.back().text += l.text;
                continue;
            }
            // This gap is trimmed only at its ends, since the appended pattern allows whitespace
            // between the parens and "+".
            const QString after = s.code.mid(before.end, l.begin - before.end).trimmed();
            chains.back().open = appended.match(after).hasMatch();
        }
        // A chain starts closed. Only the next gap, or the code after the last literal, can mark
        // it open.
        chains.push_back({l.text, l.begin, false});
    }
    if (!chains.isEmpty()) {
        const int end = s.literals.back().end;
        // The last chain has no literal after it, so its openness is read from all the code that
        // follows.
        chains.back().open = appended.match(s.code.mid(end).trimmed()).hasMatch();
    }
    return chains;
}

} // namespace

// Scans one character at a time. Quoted text is skipped whole, and an unclosed quote ends the
// scan. Text inside parentheses is skipped. A left side collects characters until "=", and a
// top-level "," starts the next assignment. For `a = ?, "b" = f(x, y) WHERE c = 1`, the columns
// are a and b, the comma inside f is skipped by depth, and the scan stops at WHERE with a result
// of true.
bool setColumns(const QString &afterSet, QStringList &columns)
{
    static const QRegularExpression name(QStringLiteral(R"re(^\s*"?([A-Za-z_]\w*)"?\s*$)re"));
    static const QRegularExpression stop(QStringLiteral(R"(^(WHERE|FROM|RETURNING)\b)"), QRegularExpression::CaseInsensitiveOption);
    int depth = 0;
    QString target;      // the assignment's left side while it is read
    bool inValue = false; // past its '='
    bool ended = false;
    const auto take = [&]() {
        const auto m = name.match(target);
        if (!m.hasMatch())
            return false;
        columns << m.captured(1);
        return true;
    };
    for (int i = 0; i < afterSet.size() && !ended; ++i) {
        const QChar c = afterSet[i];
        if (c == u'\'') {
            const int close = afterSet.indexOf(u'\'', i + 1);
            i = close < 0 ? afterSet.size() : close;
            continue;
        }
        if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
        // The closing paren itself is skipped as well, since depth has already dropped back to
        // zero on it.
        if (depth > 0 || c == u')')
            continue;
        if (!inValue) {
            if (c == u'=') {
                // A left side that is not one plain or double-quoted name, such as "%2", makes the
                // whole list unreadable.
                if (!take())
                    return false;
                inValue = true;
            } else {
                target += c;
            }
            continue;
        }
        if (c == u',') {
            inValue = false;
            target.clear();
        } else if ((i == 0 || !afterSet[i - 1].isLetterOrNumber()) && stop.match(afterSet.mid(i)).hasMatch()) {
            ended = true;
        }
    }
    // the text ends inside an assignment's target: the rest is added at run time
    return inValue && !columns.isEmpty();
}

QList<SourceWrite> writesIn(const QString &text)
{
    // The lookbehind keeps words such as xUPDATE from matching. The table must be schema.name or a
    // %n placeholder, and a placeholder leaves table empty.
    static const QRegularExpression statement(
        QStringLiteral(R"((?<![\w])(INSERT\s+INTO|UPDATE|DELETE\s+FROM)\s+([A-Za-z_]\w*\.[A-Za-z_]\w*|%\d+))"));
    // the SET after an UPDATE's table and its alias
    static const QRegularExpression set(QStringLiteral(R"(^(?:\s+(?:AS\s+)?(?!SET\b)[A-Za-z_]\w*)?\s+SET\s+)"));
    static const QRegularExpression inserted(QStringLiteral(R"(\binsertRow\s*\(\s*[\w.>*-]+\s*,\s*(QStringLiteral\s*\(\s*)?$)"));
    static const QRegularExpression bareTable(QStringLiteral(R"(^[A-Za-z_]\w*\.[A-Za-z_]\w*$)"));
    const gate::Source s = gate::readSource(text);
    const QList<gate::Function> functions = gate::functionsOf(s);
    const auto namedAround = [&](int offset) {
        for (const gate::Function &f : functions)
            if (f.begin <= offset && offset <= f.end)
                return gate::tableNamesWithin(s, f.begin, f.end);
        return QStringList();
    };
    QList<SourceWrite> out;
    for (const Chain &chain : chainsOf(s)) {
        for (auto it = statement.globalMatch(chain.text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            SourceWrite w;
            w.verb = m.captured(1).section(u' ', 0, 0).trimmed().toUpper();
            w.table = m.captured(2).startsWith(u'%') ? QString() : m.captured(2);
            w.line = s.lineOf(chain.begin);
            if (w.table.isEmpty())
                w.named = namedAround(chain.begin);
            if (w.verb == QLatin1String("UPDATE")) {
                const QString tail = chain.text.mid(m.capturedEnd());
                const QRegularExpressionMatch setAt = set.match(tail);
                const QString rest = tail.mid(setAt.hasMatch() ? setAt.capturedEnd() : tail.size());
                w.columnsRead = setColumns(rest, w.columns);
                // a list that runs to the literal's end may go on in code appended to it
                static const QRegularExpression stops(QStringLiteral(R"(\b(WHERE|FROM|RETURNING)\b)"));
                // Once WHERE, FROM or RETURNING has been seen, the SET list ended inside the
                // literal, and later appended code cannot add columns.
                if (w.columnsRead && chain.open && !stops.match(rest).hasMatch())
                    w.columnsRead = false;
            }
            out << w;
        }
    }
    // A second pass finds writes through insertRow. A literal that is exactly schema.table,
    // preceded in the 100 characters before it by "insertRow(", one argument and a comma, becomes
    // an INSERT with no columns.
    for (const gate::Literal &l : s.literals) {
        const int back = qMax(0, l.begin - 100);
        if (bareTable.match(l.text).hasMatch() && inserted.match(s.code.mid(back, l.begin - back)).hasMatch())
            out << SourceWrite{QStringLiteral("INSERT"), l.text, {}, true, s.lineOf(l.begin)};
    }
    return out;
}

} // namespace grants
