// A second workstation for the counter proof: takes N numbers from a counter, each in its
// own transaction, and prints them one a line.
// Usage: counter_taker CONNECTION-STRING N HOST-NAME
#include "platform/db/Connection.h"
#include "platform/db/Counter.h"
#include "platform/db/DbError.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: counter_taker CONNECTION-STRING N HOST-NAME\n");
        return 2;
    }
    try {
        auto c = db::Connection::open(args[1], args[3]);
        const int n = args[2].toInt();
        for (int i = 0, busy = 0; i < n; ++i) {
            qint64 number = 0;
            try {
                db::Transaction t(*c);
                number = db::take(*c, db::counters::ChargeSlip);
                t.commit();
            } catch (const db::DbError &e) {
                // told another workstation is saving: save again, as a nurse does
                if (e.number() != db::DbError::Busy || ++busy == 10)
                    throw;
                --i;
                continue;
            }
            std::printf("%lld\n", static_cast<long long>(number));
        }
    } catch (const db::DbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.description()));
        return 1;
    }
    return 0;
}
