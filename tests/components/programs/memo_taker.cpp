// A second workstation for the credit memo proof: takes N credit memo numbers through the
// drug component, each in its own transaction, and prints them one a line.
// Usage: memo_taker CONNECTION-STRING N HOST-NAME
#include "components/drugs/Drug.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: memo_taker CONNECTION-STRING N HOST-NAME\n");
        return 2;
    }
    try {
        auto c = db::Connection::open(args[1], args[3]);
        components::clsDrug drug;
        drug.InitConnection(*c, QString());
        const int n = args[2].toInt();
        for (int i = 0, busy = 0; i < n; ++i) {
            QString number;
            try {
                db::Transaction t(*c);
                number = drug.Drug().Chargeslip.TakeCreditMemo();
                t.commit();
            } catch (const db::DbError &e) {
                if (e.number() != db::DbError::Busy || ++busy == 10)
                    throw;
                --i;
                continue;
            }
            std::printf("%s\n", qPrintable(number));
        }
    } catch (const db::DbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.description()));
        return 1;
    }
    return 0;
}
