// A workstation that dies in the middle of the chart's discharge: it writes the whole save
// (the admission's discharge, the maintained room's 'D', the DAMA/HAMA reason) inside one
// transaction, prints "written" and kills itself (SIGKILL) before the commit.
// Usage: discharge_crash CONNECTION-STRING ADMISSION
#include "components/PatientSearch.h"
#include "discharge/DischargeData.h"
#include "foundation/Globals.h"
#include "foundation/SharedConnection.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "server/Hospital.h"

#include <QCoreApplication>
#include <csignal>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: discharge_crash CONNECTION-STRING ADMISSION\n");
        return 2;
    }
    try {
        server::registerProcedures();
        std::unique_ptr<db::Connection> c = db::Connection::open(args[1], QStringLiteral("WS-CRASH"));
        setSharedConnectionProvider([&c]() -> db::Connection & { return *c; });
        components::clsPatientSearch patients;
        patients.InitConnection(*c, QString());
        gPatientSearch = &patients;
        DischargeEntry e;
        e.idNum = args[2];
        e.dischargeDate = db::parseStoredDateTime(c->Query(QStringLiteral("SELECT GETDATE() AS Now"))["Now"].value());
        e.resultCode = QStringLiteral("2");
        e.dispositionCode = QStringLiteral("5");
        e.userId = QStringLiteral("N002");
        e.room = QStringLiteral("NICU-01");
        e.doctorCode = QStringLiteral("D001");
        e.reason = QStringLiteral("LEFT AGAINST ADVICE");
        db::Transaction t(*c);
        if (!WriteChartDischarge(*c, e)) {
            std::fprintf(stderr, "the patient component refused the discharge\n");
            return 3;
        }
        std::printf("written\n");
        std::fflush(stdout);
        std::raise(SIGKILL);
    } catch (const db::DbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.description()));
        return 1;
    }
    return 4;
}
