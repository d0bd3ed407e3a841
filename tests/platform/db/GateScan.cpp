/*
 * Finds database writes in C++ source text and checks whether they run under an admission lock.
 * readSource blanks comments, literal contents and directives in a same-length copy and records
 * each string literal's span and text, so one offset indexes both texts. functionsOf pairs
 * brackets over that copy, and Parser walks scopes to record each function's body span, its
 * lambdas, and whether their parameters take an AdmissionLock. writesOf finds SQL writes in joined
 * literals and in insertRow/updateAsShown/deleteAsShown calls. sitedWritesOf places each write in
 * its functions, and its result feeds admissionWritesOf's per-function summary and strayKeysOf's
 * key check.
 */
#include "GateScan.h"

#include <QRegularExpression>
#include <algorithm>
#include <optional>
#include <vector>

namespace gate {

namespace {

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// Replaces [from, to) with spaces but keeps each newline, so every offset and line number in the
// blanked copy still matches the original text.
void blank(QString &code, int from, int to)
{
    for (int k = from; k < to; ++k)
        if (code[k] != u'\n')
            code[k] = u' ';
}

// A raw literal's R is a prefix of its own, not the end of a name (u8R, uR, UR and LR too).
bool opensRawLiteral(const QString &t, int quote)
{
    if (quote < 1 || t[quote - 1] != u'R')
        return false;
    // k steps back over an optional u, U, L or u8 before the R. In `f(u8R"x(...)x")` it lands on
    // '(', which is not a word character, so a raw literal opens; in `FooR"..."` it lands on 'o'
    // and the R ends a name.
    int k = quote - 2;
    if (k >= 0 && (t[k] == u'u' || t[k] == u'U' || t[k] == u'L'))
        --k;
    else if (k >= 1 && t[k] == u'8' && t[k - 1] == u'u')
        k -= 2;
    return k < 0 || !isWordChar(t[k]);
}

// u'x', U'x', L'x', u8'x': a character literal, where a quote after a digit separates digits.
bool opensCharPrefix(const QString &t, int quote)
{
    // The caller calls this only when a letter or digit comes before the quote, so quote - 1 is a
    // valid index.
    int k = quote - 1;
    if (t[k] == u'8' && k >= 1 && t[k - 1] == u'u')
        --k;
    else if (t[k] != u'u' && t[k] != u'U' && t[k] != u'L')
        return false;
    // The prefix must begin a token. In 1'000 the character before the quote is a digit, not a
    // prefix, so this returns false and the caller treats the quote as a digit separator.
    return k == 0 || !isWordChar(t[k - 1]);
}

// Directives hold no code the rules read, and a #define's braces need not pair.
void blankDirectives(QString &code)
{
    // Walks the code line by line. A line whose first non-blank character is '#' is blanked from
    // the '#' onward.
    int start = 0;
    while (start < code.size()) {
        int k = start;
        while (k < code.size() && (code[k] == u' ' || code[k] == u'\t'))
            ++k;
        int end = code.indexOf(u'\n', start);
        if (end < 0)
            end = code.size();
        if (k < code.size() && code[k] == u'#') {
            // A backslash right before the newline continues the directive, so end moves on to the
            // next line's newline and that line is blanked too.
            while (end < code.size() && end > 0 && code[end - 1] == u'\\') {
                const int next = code.indexOf(u'\n', end + 1);
                end = next < 0 ? code.size() : next;
            }
            blank(code, k, end);
        }
        // start moves past the newline; when end is already code.size() the loop ends.
        start = end + 1;
    }
}

// For each bracket of ( [ {, the offset of its partner, both ways; false when they do not pair.
bool pairBrackets(const QString &code, std::vector<int> &partner, int *where)
{
    // partner gets one slot per character. Only bracket offsets receive their match's offset;
    // every other slot stays -1.
    partner.assign(code.size(), -1);
    std::vector<int> open;
    for (int i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == u'(' || c == u'[' || c == u'{') {
            open.push_back(i);
        } else if (c == u')' || c == u']' || c == u'}') {
            const QChar want = c == u')' ? u'(' : c == u']' ? u'[' : u'{';
            // A closer with no opener, or with the wrong kind of opener as in `(]`, reports its
            // own offset through where.
            if (open.empty() || code[open.back()] != want) {
                *where = i;
                return false;
            }
            partner[open.back()] = i;
            partner[i] = open.back();
            open.pop_back();
        }
    }
    // Openers still left when the scan ends report the innermost one's offset.
    if (!open.empty()) {
        *where = open.back();
        return false;
    }
    return true;
}

// Returns the offset of the last non-space character at or before k, or -1 when there is none.
int skipSpaceBack(const QString &code, int k)
{
    while (k >= 0 && code[k].isSpace())
        --k;
    return k;
}

// Walks a scope head by head: a namespace or a class is entered, a function's body is taken
// whole with the lambdas inside it, data is passed over (but for a lambda it holds).
class Parser {
public:
    // Holds references only, so the Source and the partner table must outlive the Parser. The
    // partner table must come from a successful pairBrackets over s.code.
    Parser(const Source &s, const std::vector<int> &partner) : m_s(s), m_code(s.code), m_partner(partner) {}

    void scope(int from, int to, const QString &prefix)
    {
        // head marks where the current declaration begins. It resets after a ';', after an access
        // label's ':' and after a closed body, so block() sees only one declaration's text before
        // its brace.
        int head = from;
        int i = from;
        while (i < to) {
            const QChar c = m_code[i];
            // Parentheses and square brackets are jumped over whole, so a ';' or '{' inside them
            // never ends a head or opens a block here.
            if (c == u'(' || c == u'[') {
                i = m_partner[i] + 1;
                continue;
            }
            if (c == u';') {
                head = i + 1;
            } else if (c == u':' && isAccessLabel(head, i)) {
                head = i + 1;
            } else if (c == u'{') {
                const int close = m_partner[i];
                if (!block(head, i, close, prefix)) {
                    i = close + 1; // a braced member initialiser: the head goes on
                    continue;
                }
                i = close + 1;
                head = i;
                continue;
            }
            ++i;
        }
    }

    QList<Function> functions;

private:
    bool isAccessLabel(int head, int colon) const
    {
        // A colon that is part of '::' is a scope operator and never a label.
        if ((colon + 1 < m_code.size() && m_code[colon + 1] == u':') || (colon > 0 && m_code[colon - 1] == u':'))
            return false;
        static const QRegularExpression label(QStringLiteral("^\\s*(public|private|protected|signals|Q_SIGNALS)(\\s+(slots|Q_SLOTS))?\\s*$"));
        // The text from head to the colon must consist only of the label words, such as `public
        // slots` or `Q_SIGNALS`.
        return label.match(m_code.mid(head, colon - head)).hasMatch();
    }

    // Past a leading "template <...>".
    int skipTemplate(int head, int brace) const
    {
        static const QRegularExpression tmpl(QStringLiteral("^\\s*template\\s*<"));
        const QRegularExpressionMatch m = tmpl.match(m_code.mid(head, brace - head));
        if (!m.hasMatch())
            return head;
        // Counts angle brackets starting at the '<' the pattern ended on. It jumps over
        // parentheses and square brackets, so a '>' inside `(N > 1)` does not close the list. It
        // returns the offset after the matching '>', or head when nothing closes before the brace.
        int depth = 0;
        for (int k = head + m.capturedEnd() - 1; k < brace; ++k) {
            if (m_code[k] == u'(' || m_code[k] == u'[') {
                k = m_partner[k];
            } else if (m_code[k] == u'<') {
                ++depth;
            } else if (m_code[k] == u'>' && --depth == 0) {
                return k + 1;
            }
        }
        return head;
    }

    // The brace at `brace` closes a head: a namespace, a class, a function, or data. False when
    // it is a member initialiser's of a constructor whose body is still to come.
    bool block(int head, int brace, int close, const QString &prefix)
    {
        // With the template header dropped, `template <class T> class X {` reads as a class head.
        head = skipTemplate(head, brace);
        const QString text = m_code.mid(head, brace - head);
        static const QRegularExpression ns(QStringLiteral("^\\s*((inline\\s+)?namespace\\b|extern\\s*\")"));
        static const QRegularExpression cls(QStringLiteral("^\\s*(class|struct|union)\\b\\s*(\\w+)?"));
        static const QRegularExpression enm(QStringLiteral("^\\s*enum\\b"));
        // A namespace or extern "C" body is walked with the same prefix, so functions inside a
        // namespace are named without it. The blanked `extern " "` still keeps its opening quote.
        if (ns.match(text).hasMatch()) {
            scope(brace + 1, close, prefix);
            return true;
        }
        if (const QRegularExpressionMatch m = cls.match(text); m.hasMatch()) {
            // A named class, struct or union adds Name:: to the prefix; an anonymous one keeps the
            // prefix unchanged.
            scope(brace + 1, close, m.captured(2).isEmpty() ? prefix : prefix + m.captured(2) + QStringLiteral("::"));
            return true;
        }
        if (enm.match(text).hasMatch())
            return true;

        int open = -1, assign = -1, angles = 0; // std::function<void(int)> f(...): the first "(" is the type's
        // Looks for the first '(' that lies outside template arguments and outside a macro line,
        // and for the first '=' that is an assignment. The '(' stands for a function's parameters,
        // the '=' for data.
        for (int k = head; k < brace; ++k) {
            const QChar c = m_code[k];
            if (c == u'<' && opensTemplateArguments(head, k)) {
                ++angles;
            } else if (c == u'>' && angles > 0 && m_code[k - 1] != u'-') {
                --angles;
            } else if (angles > 0) {
                if (c == u'(' || c == u'[')
                    k = m_partner[k];
            } else if (c == u'[') {
                k = m_partner[k];
            } else if (c == u'(') {
                if (!isMacroLine(head, k, brace)) {
                    open = k;
                    break;
                }
                k = m_partner[k];
            } else if (c == u'=' && assign < 0 && isAssignment(k)) {
                assign = k;
            }
        }
        if (assign >= 0) { // data, or a lambda held by a variable
            const QString variable = nameBefore(head, assign);
            int params = -1;
            // The brace itself opens a lambda's body, as in `auto f = [](int x) {`. The lambda is
            // recorded as a function named after the variable.
            if (lambdaAt(brace, &params)) {
                addFunction(prefix + variable, lineOfName(head, assign), brace, close, params);
            } else {
                // Otherwise the braces hold data. Each lambda found in them, at any brace depth,
                // becomes a function under the variable's name, and the scan jumps past its body
                // so lambdas nested in it are not added a second time.
                for (int k = brace + 1; k < close; ++k)
                    if (m_code[k] == u'{' && lambdaAt(k, &params)) {
                        addFunction(prefix + variable, m_s.lineOf(k), k, m_partner[k], params);
                        k = m_partner[k];
                    }
            }
            return true;
        }
        if (open < 0)
            return true; // braced data
        const int shut = m_partner[open];
        if (isBracedInitialiser(shut, brace))
            return false;
        QString name = nameBefore(head, open);
        int params = open;
        // For `operator()(int x)`, the text before the first '(' ends in operator, so the call
        // operator's parameter list is the next '(' before the brace.
        if (name.endsWith(QStringLiteral("operator"))) {
            name += QStringLiteral("()");
            params = m_code.indexOf(u'(', shut + 1);
            if (params < 0 || params > brace)
                params = open;
        }
        // A name that is already qualified, as in Foo::bar defined outside its class, keeps its
        // own qualification and gets no class prefix.
        addFunction(prefix.isEmpty() || name.contains(QStringLiteral("::")) ? name : prefix + name, lineOfName(head, open), brace,
                    close, params);
        return true;
    }

    bool opensTemplateArguments(int head, int k) const
    {
        // A '<' opens template arguments only when a word character comes right before it, as in
        // `vector<`. The one exception is after `operator`, where `operator<` is the operator's
        // name.
        const int before = skipSpaceBack(m_code, k - 1);
        return before >= head && isWordChar(m_code[before]) && !m_code.mid(head, before + 1 - head).endsWith(QStringLiteral("operator"));
    }

    bool isAssignment(int k) const
    {
        // Rejects ==, !=, <=, >= and compound assignments such as +=. It also rejects any '=' that
        // has `operator` within the twelve characters before it, as in operator= and operator==.
        const QChar before = k > 0 ? m_code[k - 1] : u' ';
        const QChar after = k + 1 < m_code.size() ? m_code[k + 1] : u' ';
        if (after == u'=' || QStringLiteral("=!<>+-*/%&|^").contains(before))
            return false;
        return !m_code.mid(qMax(0, k - 12), 12 + 1).contains(QStringLiteral("operator"));
    }

    // NAME(...) alone on its line with more of the head after it: a macro, not the function.
    bool isMacroLine(int head, int open, int brace) const
    {
        const QString name = nameBefore(head, open);
        // Only names of two or more characters made of capitals, digits and underscores count as
        // macros.
        static const QRegularExpression macro(QStringLiteral("^[A-Z][A-Z0-9_]+$"));
        if (!macro.match(name).hasMatch())
            return false;
        const int shut = m_partner[open];
        int k = shut + 1;
        // After the ')' only spaces may follow up to a newline. A '(' must also appear later,
        // before the brace. For `SOME_MACRO(x)` on its own line followed by `void f(int) {`, the
        // macro's parentheses are skipped and f's are taken.
        while (k < brace && m_code[k] != u'\n' && m_code[k].isSpace())
            ++k;
        return k < brace && m_code[k] == u'\n' && m_code.indexOf(u'(', k) < brace && m_code.indexOf(u'(', k) >= 0;
    }

    // Foo::Foo(...) : a(x), b{y} {  — the brace after `b` is b's.
    bool isBracedInitialiser(int shut, int brace) const
    {
        // Looks between the parameter list's ')' and the brace for a single ':' outside brackets,
        // which marks an initialiser list.
        bool initialisers = false;
        for (int k = shut + 1; k < brace; ++k) {
            if (m_code[k] == u'(' || m_code[k] == u'[' || m_code[k] == u'{') {
                k = m_partner[k];
            } else if (m_code[k] == u':' && m_code[k + 1] != u':' && m_code[k - 1] != u':') {
                initialisers = true;
            }
        }
        // In `Foo() : a(x), b{y} {`, the first brace follows 'b', a word character, so it belongs
        // to a member. At the body brace, `(x)` and `{y}` have been jumped over, so the character
        // before it is '}' and the brace opens the body.
        const int last = skipSpaceBack(m_code, brace - 1);
        return initialisers && last >= 0 && (isWordChar(m_code[last]) || m_code[last] == u'>');
    }

    QString nameBefore(int head, int at) const
    {
        // Matches the name that ends the head text. That is an optional chain of qualifiers with
        // template arguments, then either `operator` with its symbol or a plain or destructor
        // name, with any trailing array brackets ignored.
        static const QRegularExpression name(
            QStringLiteral("((?:~?[A-Za-z_]\\w*(?:<[^;{}()]*>)?\\s*::\\s*)*(?:operator\\s*[^\\s\\w(]*|~?[A-Za-z_]\\w*))\\s*(?:\\[[^\\]]*\\]\\s*)*$"));
        const QRegularExpressionMatch m = name.match(m_code.mid(head, at - head));
        if (!m.hasMatch())
            return QStringLiteral("?");
        QString n = m.captured(1);
        // Removes all whitespace, so `Foo :: bar` becomes Foo::bar.
        n.remove(QRegularExpression(QStringLiteral("\\s+")));
        return n;
    }

    int lineOfName(int head, int at) const
    {
        // Uses the line of the name's last character, not of the head's first line, so a return
        // type on the line above does not move the reported line. qMax keeps the offset from
        // falling before head.
        const int k = skipSpaceBack(m_code, at - 1);
        return m_s.lineOf(qMax(head, k));
    }

    // The brace opens a lambda's body: [..](params) specifiers -> type {, or [..] {.
    // `params` is its parameter list's "(", or -1 when it has none.
    bool lambdaAt(int brace, int *params) const
    {
        // Looks back at most 200 characters from the brace. It wants a ')' or ']' followed only by
        // words, spaces and the characters :<>,&*, with an optional `-> type`.
        static const QRegularExpression tail(QStringLiteral("[\\)\\]][\\s\\w:<>,&*]*(->[\\s\\w:<>,&*]*)?$"));
        const int from = qMax(0, brace - 200);
        const QRegularExpressionMatch m = tail.match(m_code.mid(from, brace - from));
        if (!m.hasMatch())
            return false;
        const int k = from + int(m.capturedStart());
        // Between that bracket and the brace only mutable, noexcept, constexpr, consteval and a
        // trailing return type may appear.
        const QString between = m_code.mid(k + 1, brace - k - 1).trimmed();
        static const QRegularExpression specifiers(QStringLiteral("^((mutable|noexcept|constexpr|consteval)\\s*)*(->.*)?$"),
                                                   QRegularExpression::DotMatchesEverythingOption);
        if (!specifiers.match(between).hasMatch())
            return false;
        // `[..] {` is a lambda with no parameter list.
        if (m_code[k] == u']') {
            *params = -1;
            return true;
        }
        // For a ')', the '(' it closes must come right after a ']', the capture list. `if (x) {`
        // fails here because `if` comes before its '(', and so does `void f() {`.
        const int open = m_partner[k];
        const int before = skipSpaceBack(m_code, open - 1);
        if (before < 0 || m_code[before] != u']')
            return false;
        *params = open;
        return true;
    }

    bool takesLock(int params) const
    {
        // The parameter list's text from '(' up to its ')' must mention AdmissionLock. params of
        // -1, meaning no list, never does.
        return params >= 0 && m_code.mid(params, m_partner[params] - params).contains(QStringLiteral("AdmissionLock"));
    }

    QString lockName(int params) const
    {
        if (params < 0)
            return {};
        // Takes the identifier after the type and any & or *: `AdmissionLock &lock` gives lock.
        // The result is empty when the parameter is unnamed or the type is not found.
        static const QRegularExpression named(QStringLiteral("AdmissionLock\\s*[&*]*\\s*([A-Za-z_]\\w*)?"));
        return named.match(m_code.mid(params, m_partner[params] - params)).captured(1);
    }

    void addFunction(const QString &name, int line, int begin, int end, int params)
    {
        // Every lambda body inside the function is recorded, including lambdas nested in other
        // lambdas, because the loop does not jump past a lambda once it finds one.
        Function f{name, line, begin, end, takesLock(params), lockName(params), {}};
        for (int k = begin + 1; k < end; ++k) {
            int inner = -1;
            if (m_code[k] == u'{' && lambdaAt(k, &inner))
                f.lambdas.push_back({k, m_partner[k], takesLock(inner), lockName(inner)});
        }
        functions.push_back(f);
    }

    const Source &m_s;
    const QString &m_code;
    const std::vector<int> &m_partner;
};

const QRegularExpression &bareTable()
{
    // Matches a literal that is exactly two identifiers joined by one dot, such as "db.t". It is
    // compiled once and shared.
    static const QRegularExpression t(QStringLiteral("^[A-Za-z_]\\w*\\.[A-Za-z_]\\w*$"));
    return t;
}

// Adjacent literals ("INSERT INTO " "STATION.t") are one text to the compiler, and literals
// joined by "+" (QStringLiteral("UPDATE ") + QStringLiteral("t SET ...")) one statement.
struct LiteralRun {
    QString text;
    // Each offset is the literal's begin + 1 + the character's index, capped at the literal's
    // closing position. Escapes are kept as written, so `\n` adds two characters and two offsets.
    QList<int> offsets; // of each character of text in the source
};

QList<LiteralRun> literalRuns(const Source &s)
{
    QList<LiteralRun> runs;
    int lastEnd = -1;
    for (const Literal &l : s.literals) {
        // Literals join when only spaces, '+', parentheses and at most one of QStringLiteral,
        // QLatin1String, QString, u8 or u lie between them in the blanked code. Between the
        // literals of `QStringLiteral("UPDATE ") + QStringLiteral("t SET")` lies `) +
        // QStringLiteral(`, which matches.
        static const QRegularExpression joint(QStringLiteral(R"(^[\s+()]*(QStringLiteral|QLatin1String|QString|u8|u)?[\s+()]*$)"));
        const bool joined = lastEnd >= 0 && joint.match(s.code.mid(lastEnd, l.begin - lastEnd)).hasMatch();
        if (!joined)
            runs.push_back({});
        LiteralRun &r = runs.back();
        r.text += l.text;
        for (int k = 0; k < l.text.size(); ++k)
            r.offsets << qMin(l.begin + 1 + k, l.end - 1);
        lastEnd = l.end;
    }
    return runs;
}

// The literal a constant or a call's argument holds: "X", QStringLiteral("X"), kName where
// the file defines kName with a literal.
QString literalNamed(const Source &s, int from, int to)
{
    // The first literal lying wholly within [from, to) wins.
    for (const Literal &l : s.literals)
        if (l.begin >= from && l.end <= to)
            return l.text;
    const QString arg = s.code.mid(from, to - from).trimmed();
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_]\\w*$"));
    // Any argument other than a bare identifier, such as an expression or a call, names nothing.
    if (!identifier.match(arg).hasMatch())
        return {};
    // A literal defines the name when the 120 characters before its quote end in `name =`,
    // `name(`, `name{` or `name[] =`, optionally followed by QStringLiteral( or the like. For
    // example `const char kProc[] = "p";` gives p. The identifier holds only word characters, so
    // it needs no escaping in the pattern.
    const QRegularExpression definition(QStringLiteral("\\b%1\\s*(\\[\\s*\\])?\\s*(=|\\(|\\{)\\s*((QStringLiteral|QLatin1String|QString)\\s*\\(\\s*)?$")
                                            .arg(arg));
    for (const Literal &l : s.literals) {
        const int back = qMax(0, l.begin - 120);
        if (definition.match(s.code.mid(back, l.begin - back)).hasMatch())
            return l.text;
    }
    return {};
}

} // namespace

// Returns the joined text of every literal run, in source order.
QStringList statementTexts(const Source &s)
{
    QStringList out;
    for (const LiteralRun &r : literalRuns(s))
        out << r.text;
    return out;
}

int Source::lineOf(int offset) const
{
    // lineStarts is sorted, and upper_bound counts the line starts at or before offset, which is
    // the 1-based line. With starts {0, 10, 25}, offset 12 gives 2.
    return int(std::upper_bound(lineStarts.begin(), lineStarts.end(), offset) - lineStarts.begin());
}

Source readSource(const QString &text)
{
    Source s;
    // s.code starts as a copy of text and only has characters replaced by spaces, so it keeps
    // text's length and offsets.
    s.code = text;
    const int n = text.size();
    int i = 0;
    while (i < n) {
        const QChar c = text[i];
        const QChar next = i + 1 < n ? text[i + 1] : QChar();
        if (c == u'/' && next == u'/') {
            int e = text.indexOf(u'\n', i);
            e = e < 0 ? n : e;
            blank(s.code, i, e);
            i = e;
        } else if (c == u'/' && next == u'*') {
            int e = text.indexOf(QStringLiteral("*/"), i + 2);
            e = e < 0 ? n : e + 2;
            blank(s.code, i, e);
            i = e;
        } else if (c == u'"' && opensRawLiteral(text, i)) {
            // The delimiter between the quote and '(' builds the closing `)delim"` to search for.
            // The recorded text is what lies between the parentheses, and an unterminated raw
            // literal is taken to end at the text's end.
            const int paren = text.indexOf(u'(', i);
            const QString close = u')' + text.mid(i + 1, paren - i - 1) + u'"';
            int e = text.indexOf(close, paren + 1);
            e = e < 0 ? n - close.size() : e;
            s.literals.push_back({i, e + int(close.size()), text.mid(paren + 1, e - paren - 1)});
            // Both quote characters survive the blanking, so `extern "` and the literal joins
            // still see them.
            blank(s.code, i + 1, e + int(close.size()) - 1);
            i = e + int(close.size());
        } else if (c == u'"') {
            int j = i + 1;
            while (j < n && text[j] != u'"' && text[j] != u'\n')
                j += text[j] == u'\\' ? 2 : 1;
            j = qMin(j, n);
            // The recorded text excludes the quotes and keeps escapes undecoded; end is one past
            // the closing quote, capped at n.
            s.literals.push_back({i, qMin(j + 1, n), text.mid(i + 1, j - i - 1)});
            blank(s.code, i + 1, j);
            i = j + 1;
        } else if (c == u'\'' && !(i > 0 && text[i - 1].isLetterOrNumber() && !opensCharPrefix(text, i))) {
            int j = i + 1;
            while (j < n && text[j] != u'\'' && text[j] != u'\n')
                j += text[j] == u'\\' ? 2 : 1;
            blank(s.code, i + 1, qMin(j, n));
            i = j + 1;
        } else {
            ++i;
        }
    }
    // Directives are blanked after literals are recorded, so a literal in a directive, such as an
    // include path, stays in s.literals while its line no longer reaches the bracket pairing or
    // the parser.
    blankDirectives(s.code);
    s.lineStarts << 0;
    for (int k = 0; k < n; ++k)
        if (text[k] == u'\n')
            s.lineStarts << k + 1;
    return s;
}

QList<Function> functionsOf(const Source &s, QString *error)
{
    std::vector<int> partner;
    int where = 0;
    // Nothing is parsed when the brackets do not pair. A caller that passes no error pointer gets
    // an empty list and no reason.
    if (!pairBrackets(s.code, partner, &where)) {
        if (error)
            *error = QStringLiteral("line %1: the brackets do not pair").arg(s.lineOf(where));
        return {};
    }
    Parser p(s, partner);
    // The whole file is the outermost scope, with an empty prefix.
    p.scope(0, s.code.size(), QString());
    return p.functions;
}

namespace {

// A table as SQL may spell it: STATION.tbX, "STATION"."tbX" (the quotes escaped in a literal),
// [STATION].[tbX], `tbX`; a bare name when it names no database.
QString tableSpelling()
{
    // One name part may be wrapped in ", \", [ ] or backticks. The whole pattern is one part, or
    // two parts joined by a dot, in a single capture group.
    const QString part = QStringLiteral(R"((?:\\?"|\[|`)?[A-Za-z_]\w*(?:\\?"|\]|`)?)");
    return QStringLiteral(R"((%1(?:\s*\.\s*%1)?))").arg(part);
}

QString unquoted(QString name)
{
    // Removes backslashes, quotes, square brackets, backticks and whitespace, so `[db] . [t]`
    // becomes db.t.
    static const QRegularExpression marks(QStringLiteral(R"([\\"\[\]`\s])"));
    return name.remove(marks);
}

Statement::Kind kindOf(const QString &verb, const QString &text)
{
    // simplified collapses inner runs of whitespace, so `delete   from` compares equal to DELETE
    // FROM.
    const QString v = verb.toUpper().simplified();
    if (v == u"UPDATE")
        return Statement::Update;
    if (v == u"DELETE FROM")
        return Statement::Delete;
    static const QRegularExpression upsert(QStringLiteral(R"(\bON\s+CONFLICT\b.*\bDO\s+UPDATE\b|\bON\s+DUPLICATE\s+KEY\s+UPDATE\b)"),
                                           QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    // REPLACE INTO, INSERT OR REPLACE INTO, or an upsert clause anywhere in the text makes a
    // Replace. INSERT OR IGNORE INTO with no upsert clause stays an Insert.
    if (v.startsWith(u"REPLACE") || v.startsWith(QStringLiteral("INSERT OR REPLACE")) || upsert.match(text).hasMatch())
        return Statement::Replace;
    return Statement::Insert;
}

// A bare name is taken for a table only where SQL follows it: UPDATE t SET, DELETE FROM t WHERE,
// INSERT INTO t (...) or VALUES; else it is words ("update the list").
bool sqlFollows(const QString &verb, const QString &rest)
{
    static const QRegularExpression update(QStringLiteral(R"(^\s+SET\b)"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression remove(QStringLiteral(R"(^\s*(WHERE\b|USING\b|;|\)|$))"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression insert(QStringLiteral(R"(^\s*(\(|VALUES\b|SELECT\b|DEFAULT\b))"), QRegularExpression::CaseInsensitiveOption);
    const QString v = verb.toUpper();
    // rest is the run's text right after the table name. UPDATE needs SET, DELETE FROM needs
    // WHERE, USING, ';', ')' or the end, and the insert verbs need '(', VALUES, SELECT or DEFAULT.
    return (v == u"UPDATE" ? update : v.startsWith(u"DELETE") ? remove : insert).match(rest).hasMatch();
}

// The statement's text: from its verb to its end, or to the end of its literals.
QString statementText(const QString &run, int from)
{
    // Cuts at the first ';' after the verb, or takes the rest of the run when there is none.
    const int end = run.indexOf(u';', from);
    return run.mid(from, end < 0 ? -1 : end - from);
}

// The arguments of the call whose "(" is at `open`, each as [from, to).
QList<std::pair<int, int>> argumentsOf(const QString &code, const std::vector<int> &partner, int open)
{
    // Splits only at top-level commas, jumping over nested brackets through partner; the last
    // range ends at the ')'. An empty call `f()` still yields one empty range.
    QList<std::pair<int, int>> out;
    const int shut = partner[open];
    int from = open + 1;
    for (int k = open + 1; k <= shut; ++k) {
        if (k < shut && (code[k] == u'(' || code[k] == u'[' || code[k] == u'{')) {
            k = partner[k];
        } else if (k == shut || code[k] == u',') {
            out.push_back({from, k});
            from = k + 1;
        }
    }
    return out;
}

QString literalWithin(const Source &s, int from, int to)
{
    for (const Literal &l : s.literals)
        if (l.begin >= from && l.end <= to)
            return l.text;
    return {};
}

} // namespace

QList<Statement> writesOf(const Source &s)
{
    // Group 1 is the verb. INSERT may carry one `OR word`, as in INSERT OR REPLACE INTO.
    static const QString verbs = QStringLiteral(R"((INSERT\s+(?:OR\s+\w+\s+)?INTO|REPLACE\s+INTO|UPDATE|DELETE\s+FROM))");
    // The lookbehinds drop a verb that continues a word or a dotted name, or that follows FOR, DO,
    // ON, BEFORE or AFTER with one space. Trigger and upsert clauses such as DO UPDATE therefore
    // do not count as statements of their own.
    static const QString notAClause = QStringLiteral(R"((?<![\w.])(?<!FOR )(?<!DO )(?<!ON )(?<!BEFORE )(?<!AFTER ))");
    static const QRegularExpression named(notAClause + verbs + QStringLiteral(R"(\s+)") + tableSpelling(),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression runtime(notAClause + verbs + QStringLiteral(R"(\s+(%\d+|%[sI]\b|$))"),
                                            QRegularExpression::CaseInsensitiveOption);
    QList<Statement> out;
    for (const LiteralRun &r : literalRuns(s)) {
        for (auto it = named.globalMatch(r.text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            // The table spelling is group 2, because the verbs take group 1.
            const QString table = unquoted(m.captured(2));
            // A dotted name is always taken as a table. A bare name is taken only when SQL follows
            // it.
            if (!table.contains(u'.') && !sqlFollows(m.captured(1), r.text.mid(m.capturedEnd())))
                continue;
            const QString text = statementText(r.text, int(m.capturedStart()));
            // The offset is the source position of the verb's first character.
            out.push_back({table, r.offsets.value(m.capturedStart(), 0), kindOf(m.captured(1), text), false, text});
        }
        for (auto it = runtime.globalMatch(r.text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const QString text = statementText(r.text, int(m.capturedStart()));
            out.push_back({QString(), r.offsets.value(m.capturedStart(1), r.offsets.isEmpty() ? 0 : r.offsets.last()), kindOf(m.captured(1), text),
                           false, text});
        }
    }
    // Calls that write a table their argument names: insertRow(c, table, ...), and the shared
    // compare's, whose table is the shown row's.
    std::vector<int> partner;
    int where = 0;
    // Calls are scanned only when the brackets pair. Since s.code is blanked, calls inside
    // comments and strings are never seen.
    if (pairBrackets(s.code, partner, &where)) {
        // The lookbehind drops longer names and member calls such as `model.insertRow(` and
        // `p->insertRow(`.
        static const QRegularExpression call(QStringLiteral(R"((?<![\w.>])(insertRow|updateAsShown|deleteAsShown)\s*\()"));
        for (auto it = call.globalMatch(s.code); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const int open = int(m.capturedEnd()) - 1;
            const QList<std::pair<int, int>> args = argumentsOf(s.code, partner, open);
            static const QRegularExpression connection(QStringLiteral(R"(^\s*[\w.>*:-]+(\(\))?\s*$)"));
            // The first argument must be a single name, member path or plain call such as `db()`.
            // A parameter declaration like `Connection &c` fails on its space and '&'.
            if (args.size() < 2 || !connection.match(s.code.mid(args[0].first, args[0].second - args[0].first)).hasMatch())
                continue; // a declaration, or another class's insertRow
            const int at = int(m.capturedStart());
            if (m.captured(1) == u"insertRow")
                out.push_back({unquoted(literalWithin(s, args[1].first, args[1].second)), at, Statement::Insert, false, {}});
            else
                out.push_back({QString(), at, m.captured(1) == u"updateAsShown" ? Statement::Update : Statement::Delete, true, {}});
        }
    }
    // Sorted by source offset, so literal statements and calls come out interleaved in file order.
    std::sort(out.begin(), out.end(), [](const Statement &a, const Statement &b) { return a.offset < b.offset; });
    return out;
}

QStringList tableNamesWithin(const Source &s, int begin, int end)
{
    // Collects distinct "db.t" literals lying wholly within [begin, end), compared without case;
    // the first spelling seen is kept.
    QStringList out;
    for (const Literal &l : s.literals)
        if (l.begin >= begin && l.end <= end && bareTable().match(l.text).hasMatch()
            && !out.contains(l.text, Qt::CaseInsensitive))
            out << l.text;
    return out;
}

QList<ProcedureCall> procedureCallsOf(const Source &s)
{
    std::vector<int> partner;
    int where = 0;
    if (!pairBrackets(s.code, partner, &where))
        return {};
    // Matches `Call(` or `Call{` unless `::` comes before it, and `Command(`, `Command name(` or
    // `Command name{` unless `class ` comes before it.
    static const QRegularExpression call(QStringLiteral("((?<!::)\\bCall|(?<!class )\\bCommand(\\s+\\w+)?)\\s*[({]"));
    QList<ProcedureCall> out;
    for (auto it = call.globalMatch(s.code); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const bool command = m.captured(1).startsWith(QStringLiteral("Command"));
        const int open = m.capturedEnd() - 1;
        const int shut = partner[open];
        // commas starts with the '(' and ends with the ')', so argument n lies between commas[n]
        // and commas[n+1]. `Call(a, b)` gives {open, comma, shut}.
        QList<int> commas{open};
        for (int k = open + 1; k < shut; ++k) {
            if (s.code[k] == u'(' || s.code[k] == u'[' || s.code[k] == u'{')
                k = partner[k];
            else if (s.code[k] == u',')
                commas << k;
        }
        commas << shut;
        if (command) { // db::Command(c, "name"): always by name alone
            if (commas.size() > 2)
                if (const QString second = literalNamed(s, commas[1] + 1, commas[2]); !second.isEmpty())
                    out.push_back({second, int(m.capturedStart()), false});
            continue;
        }
        // A name given in the first argument is recorded with false. A name given in the second
        // argument is recorded with true.
        if (const QString first = literalNamed(s, commas[0] + 1, commas[1]); !first.isEmpty()) {
            out.push_back({first, int(m.capturedStart()), false});
        } else if (const QString second = commas.size() > 2 ? literalNamed(s, commas[1] + 1, commas[2]) : QString(); !second.isEmpty()) {
            out.push_back({second, int(m.capturedStart()), true});
        } else if (commas.size() > 2) { // a name held at run time: after the lock, or alone
            // With no literal name, a call with three or more arguments, or whose first argument's
            // text mentions lock in any case, counts as passing the lock. A one-argument call with
            // no literal is not recorded.
            const bool lock = commas.size() > 3 || s.code.mid(commas[0] + 1, commas[1] - commas[0] - 1).contains(QStringLiteral("lock"), Qt::CaseInsensitive);
            out.push_back({QString(), int(m.capturedStart()), lock});
        }
    }
    return out;
}

QString tableWords(const QString &table)
{
    // An empty table stands for one chosen at run time.
    return table.isEmpty() ? QStringLiteral("a table named at run time") : table;
}

namespace {

int functionAt(const QList<Function> &functions, int offset)
{
    // Returns the index of the function whose braces enclose offset, ends included, or -1 at file
    // scope.
    for (int k = 0; k < functions.size(); ++k)
        if (functions[k].begin <= offset && offset <= functions[k].end)
            return k;
    return -1;
}

bool lockInReach(const Function &f, int offset)
{
    // A write is locked when the function itself takes the lock, or when it lies within a lambda
    // that takes one.
    return f.takesLock || std::any_of(f.lambdas.begin(), f.lambdas.end(), [&](const Lambda &l) {
               return l.takesLock && l.begin <= offset && offset <= l.end;
           });
}

// The lock's name at `offset`: the innermost lambda's that takes it, else the function's.
QString lockNameAt(const Function &f, int offset)
{
    // Starts from the function's own name and span and narrows to each smaller lock-taking lambda
    // that contains offset. A 500-character function with an 80-character lambda taking
    // `AdmissionLock &l` around the offset gives l.
    QString name = f.lockName;
    int width = f.end - f.begin;
    for (const Lambda &l : f.lambdas)
        if (l.takesLock && l.begin <= offset && offset <= l.end && l.end - l.begin < width) {
            name = l.lockName;
            width = l.end - l.begin;
        }
    return name;
}

// The name a file-scope declaration around `offset` defines: kSave in
// `static const QString kSave = QStringLiteral("UPDATE ...");`.
QString declaredAround(const Source &s, int offset)
{
    int k = offset;
    // Steps back to just after the nearest ';', '{' or '}', or to the start of the file.
    while (k > 0 && s.code[k - 1] != u';' && s.code[k - 1] != u'}' && s.code[k - 1] != u'{')
        --k;
    // The first identifier followed by =, ( or { (optionally after []) wins. In `static const
    // QString kSave = QStringLiteral(`, that identifier is kSave.
    static const QRegularExpression name(QStringLiteral("([A-Za-z_]\\w*)\\s*(\\[\\s*\\])?\\s*[=({]"));
    const QRegularExpressionMatch m = name.match(s.code.mid(k, offset - k));
    return m.hasMatch() ? m.captured(1) : QString();
}

// Where a statement runs: its function (index, and the offset whose lambdas count), or, for a
// statement a file-scope constant holds, each function that names the constant.
QList<std::pair<int, int>> sitesOf(const Source &s, const QList<Function> &functions, int offset)
{
    // A statement inside a function has exactly that site.
    if (const int f = functionAt(functions, offset); f >= 0)
        return {{f, offset}};
    QList<std::pair<int, int>> out;
    if (const QString constant = declaredAround(s, offset); !constant.isEmpty()) {
        // The constant holds only word characters. The declaration's own mention lies outside
        // every function and is dropped below.
        const QRegularExpression use(QStringLiteral("\\b%1\\b").arg(constant));
        for (auto it = use.globalMatch(s.code); it.hasNext();) {
            const int at = int(it.next().capturedStart());
            const int f = functionAt(functions, at);
            // Each function is listed once, at the offset where it first names the constant.
            if (f >= 0 && std::none_of(out.begin(), out.end(), [&](const auto &site) { return site.first == f; }))
                out.push_back({f, at});
        }
    }
    // A statement with no function and no using function still gets one site, with index -1.
    if (out.isEmpty())
        out.push_back({-1, offset});
    return out;
}

} // namespace

QList<SitedWrite> sitedWritesOf(const Source &s, const QList<Function> &functions, const Tables &tables)
{
    QList<SitedWrite> out;
    for (const Statement &st : writesOf(s)) {
        for (const auto &[index, at] : sitesOf(s, functions, st.offset)) {
            // function points into functions, so that list must outlive the result. tables starts
            // as the statement's own table, which may be empty.
            SitedWrite w{st, index >= 0 ? &functions[index] : nullptr, at, {st.table}, false, {}};
            if (w.function) {
                // The lock is judged at the site. For a file-scope constant, that is where the
                // function names it, so a use inside a locking lambda counts as locked.
                w.locked = lockInReach(*w.function, at);
                w.lockName = lockNameAt(*w.function, at);
            }
            // A table chosen at run time is one the function spells out, else one the file
            // does (a helper picks it, or the registration hands it over).
            const Function *f = w.function;
            // The function's span is searched first (0..0 when there is none), then the whole
            // file. The search stops once the first table is set, and only names present in tables
            // replace it; a file with none leaves it empty.
            for (const auto &[from, to] : {std::pair{f ? f->begin : 0, f ? f->end : 0}, std::pair{0, int(s.code.size())}}) {
                if (!w.tables.constFirst().isEmpty())
                    break;
                QStringList known;
                for (const QString &t : tableNamesWithin(s, from, to))
                    if (tables.contains(t.toLower()))
                        known << t;
                if (!known.isEmpty())
                    w.tables = known;
            }
            out.push_back(w);
        }
    }
    return out;
}

QList<AdmissionWrite> admissionWritesOf(const QString &text, const Tables &tables, const QStringList &exempt, QString *error)
{
    const Source s = readSource(text);
    const QList<Function> functions = functionsOf(s, error);
    // Returns an empty list when pairing failed and an error pointer was given, so the caller must
    // pass an empty string. Without an error pointer, failed pairing leaves functions empty and
    // every write falls outside any function.
    if (error && !error->isEmpty())
        return {};
    QList<AdmissionWrite> out;
    QHash<int, int> entryOf; // function's index (-1 - line for a statement outside any) -> out's
    for (const SitedWrite &w : sitedWritesOf(s, functions, tables)) {
        for (const QString &t : w.tables) {
            // Skips tables whose entry tests false and tables that are exempt. An empty, run-time
            // table is always kept.
            if (!t.isEmpty() && (!tables.value(t.toLower()) || exempt.contains(t.toLower())))
                continue;
            const Function *f = w.function;
            const int line = s.lineOf(w.statement.offset);
            const int key = f ? int(f - functions.constData()) : -1 - line;
            if (!entryOf.contains(key)) {
                entryOf.insert(key, out.size());
                // An entry outside any function uses the statement's line, and the statement's
                // offset as both ends.
                out.push_back({f ? f->name : QStringLiteral("(outside any function)"), f ? f->line : line, f ? f->begin : w.statement.offset,
                               f ? f->end : w.statement.offset, {}, {}});
            }
            AdmissionWrite &a = out[entryOf[key]];
            const auto has = [&](const QStringList &list) {
                return std::any_of(list.begin(), list.end(), [&](const QString &x) { return x.compare(t, Qt::CaseInsensitive) == 0; });
            };
            // Each table is listed once per entry, compared without case. unlocked collects the
            // tables written at least once without the lock.
            if (!has(a.tables))
                a.tables << t;
            if (!w.locked && !has(a.unlocked))
                a.unlocked << t;
        }
    }
    return out;
}

namespace {

// The column of an admission that the statement finds or inserts its row by, when a parameter
// gives it: "IDNum = ?", or an insert listing IDNum with its values bound.
QString keyColumnOf(const QString &sql)
{
    // First looks for IDNum, AdmNum or HospNum compared to a ? anywhere. `WHERE AdmNum = ?` gives
    // AdmNum, spelled as in the SQL.
    static const QRegularExpression compared(QStringLiteral(R"(\b(IDNum|AdmNum|HospNum)\s*=\s*\?)"), QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch m = compared.match(sql); m.hasMatch())
        return m.captured(1);
    // Next looks for an INSERT whose VALUES group has a ? before its first ')'. It gives the first
    // key column in the column list, so `INSERT INTO t (Name, IDNum) VALUES (?, ?)` gives IDNum.
    static const QRegularExpression inserted(QStringLiteral(R"(^INSERT\b[^(]*\(([^)]*)\)\s*VALUES\s*\([^)]*\?)"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression column(QStringLiteral(R"(\b(IDNum|AdmNum|HospNum)\b)"), QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch m = inserted.match(sql); m.hasMatch())
        return column.match(m.captured(1)).captured(1);
    return {};
}

// The parameters bound where the statement at `at` runs: the arguments after the SQL of the
// Execute, Query or takeInto whose parentheses hold it, or that runs the variable holding it.
// None when no such call is found.
std::optional<QString> boundParameters(const Source &s, const std::vector<int> &partner, const Function &f, int at)
{
    // Finds the argument that holds the SQL and returns the source from the next argument to the
    // ')'. `q.Execute(sql, id, name)` gives ` id, name`; the result is empty when the SQL is the
    // last argument.
    const auto after = [&](int open, int sql) {
        const QList<std::pair<int, int>> args = argumentsOf(s.code, partner, open);
        for (int k = 0; k + 1 < args.size(); ++k)
            if (args[k].first <= sql && sql <= args[k].second)
                return s.code.mid(args[k + 1].first, args.constLast().second - args[k + 1].first);
        return QString();
    };
    static const QRegularExpression runner(QStringLiteral(R"(\b(Execute|Query|takeInto)\s*$)"));
    // Walks back toward the function's start, checking each '(' whose partner closes at or after
    // the statement, innermost first. The first such call whose 40 preceding characters end in
    // Execute, Query or takeInto runs the statement.
    for (int k = at; k > f.begin; --k) {
        if (s.code[k] != u'(' || partner[k] < at)
            continue;
        const int from = qMax(f.begin, k - 40);
        if (runner.match(s.code.mid(from, k - from)).hasMatch())
            return after(k, at);
    }
    // Otherwise the SQL is held by a variable, and the first runner call in the function whose
    // arguments name that variable is used.
    const QString variable = declaredAround(s, at);
    if (variable.isEmpty())
        return std::nullopt;
    const QRegularExpression use(QStringLiteral(R"(\b(Execute|Query|takeInto)\s*\([^;]*?\b%1\b)").arg(variable));
    const QRegularExpressionMatch m = use.match(s.code.mid(f.begin, f.end - f.begin));
    if (!m.hasMatch())
        return std::nullopt;
    return after(s.code.indexOf(u'(', f.begin + int(m.capturedStart())), f.begin + int(m.capturedEnd()) - 1);
}

// The function's variables made from the lock: `const QString id = lock.idNum();`,
// `values << lock.idNum();`, and those made from them in turn. None when the lock is unnamed.
QStringList madeFromLock(const Source &s, const Function &f, const QString &lock)
{
    if (lock.isEmpty())
        return {};
    // Starts from the lock's own name and repeats until nothing new is added. Any ';'-separated
    // piece that mentions a known name adds every name assigned, brace-initialised, streamed into,
    // appended with += or filled by append, push_back, insert or prepend in that piece.
    QStringList made{lock};
    const QStringList statements = s.code.mid(f.begin + 1, f.end - f.begin - 1).split(u';');
    static const QRegularExpression assigned(QStringLiteral(R"(([A-Za-z_]\w*)\s*(?:=(?!=)|\{|<<|\+=|\.(?:append|push_back|insert|prepend)\s*\())"));
    // The list only grows and the names are finite, so the loop ends. `const QString id =
    // lock.idNum();` adds id, and then `values << id;` adds values.
    for (bool grew = true; grew;) {
        grew = false;
        for (const QString &st : statements) {
            const bool fromLock = std::any_of(made.begin(), made.end(), [&](const QString &v) {
                return st.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(v))));
            });
            if (!fromLock)
                continue;
            for (auto it = assigned.globalMatch(st); it.hasNext();)
                if (const QString v = it.next().captured(1); !made.contains(v)) {
                    made << v;
                    grew = true;
                }
        }
    }
    return made;
}

} // namespace

QList<StrayKey> strayKeysOf(const QString &text, const Tables &tables, const QStringList &exempt)
{
    const Source s = readSource(text);
    const QList<Function> functions = functionsOf(s);
    std::vector<int> partner;
    int where = 0;
    // functionsOf reports no error here, so brackets that fail to pair show up as no functions.
    if (functions.isEmpty() || !pairBrackets(s.code, partner, &where))
        return {};
    QList<StrayKey> out;
    for (const SitedWrite &w : sitedWritesOf(s, functions, tables)) {
        // Only locked writes inside a function that carry SQL text are checked. Writes found
        // through insertRow, updateAsShown or deleteAsShown have no text.
        if (!w.function || !w.locked || w.statement.text.isEmpty())
            continue;
        // Picks the write's first table whose entry tests true and that is not exempt.
        const auto admissions = std::find_if(w.tables.begin(), w.tables.end(), [&](const QString &t) {
            return tables.value(t.toLower()) && !exempt.contains(t.toLower());
        });
        const QString column = keyColumnOf(w.statement.text);
        if (admissions == w.tables.end() || column.isEmpty())
            continue;
        const std::optional<QString> bound = boundParameters(s, partner, *w.function, w.at);
        // A write whose runner call cannot be found is skipped, not reported.
        if (!bound)
            continue;
        const QStringList made = madeFromLock(s, *w.function, w.lockName);
        // A write is reported when no lock-made name appears as a whole word in the bound
        // arguments. `Execute(sql, lock.idNum())` passes, and an unnamed lock yields no names, so
        // its writes are always reported.
        const bool fromLock = std::any_of(made.begin(), made.end(), [&](const QString &v) {
            return bound->contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(v))));
        });
        if (!fromLock)
            out.push_back({w.function->name, s.lineOf(w.statement.offset), *admissions, column});
    }
    return out;
}

} // namespace gate
