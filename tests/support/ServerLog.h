#pragma once
#include <QSet>
#include <QString>
#include <QStringList>

namespace db { class Connection; }

namespace testsupport {

// The PostgreSQL server's log, read as its superuser, where the throw-away test server writes
// it (beside its data folder), for what a reader of the log would get.
class ServerLog {
public:
    // From the next session of c's database on, every statement is logged with every value bound
    // to it; the log is read from here on.
    explicit ServerLog(db::Connection &c);
    // False when the log is not where the test server writes it: nothing to read.
    bool found() const { return !m_path.isEmpty(); }
    // What the log gained since it was opened.
    QString since(db::Connection &c) const;

    // Every value the log shows bound to a statement, and whatever in it looks like a key or a
    // verifier.
    static QSet<QString> tokensIn(const QString &log);
    // The tokens that, sent from `thief`'s connection, sign one of `codes` in: each as the answer
    // to a fresh challenge, as the key an answer is made from, and as the password. The wrong
    // passwords they count are forgotten through `c`'s owner. Empty when none does.
    static QStringList thatSignIn(db::Connection &thief, db::Connection &c, const QStringList &codes, const QSet<QString> &tokens);

private:
    QString m_path;
    qint64 m_from = 0;
};

} // namespace testsupport
