// A workstation that dies in the middle of a save of the chart's discharge dialog: it writes
// the whole discharge (the admission's discharge, the maintained room's 'D', the DAMA/HAMA
// reason) or, given a room, the whole direct transfer (the move, its done row, the maintained
// room's 'R') inside one transaction, prints "written" and kills itself (SIGKILL) before the
// commit.
// Usage: discharge_crash CONNECTION-STRING ADMISSION [NEW-ROOM]
#include "components/PatientSearch.h"
#include "discharge/DischargeData.h"
#include "discharge/RoomTransferData.h"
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
    if (args.size() != 3 && args.size() != 4) {
        std::fprintf(stderr, "usage: discharge_crash CONNECTION-STRING ADMISSION [NEW-ROOM]\n");
        return 2;
    }
    try {
        server::registerProcedures();
        std::unique_ptr<db::Connection> c = db::Connection::open(args[1], QStringLiteral("WS-CRASH"));
        setSharedConnectionProvider([&c]() -> db::Connection & { return *c; });
        components::clsPatientSearch patients;
        patients.InitConnection(*c, QString());
        gPatientSearch = &patients;
        const QDateTime now = db::parseStoredDateTime(c->Query(QStringLiteral("SELECT GETDATE() AS Now"))["Now"].value());
        db::Transaction t(*c);
        if (args.size() == 4) {
            RoomTransferEntry e;
            e.idNum = args[2];
            e.newRoom = args[3];
            e.at = now;
            e.userId = QStringLiteral("N002");
            e.rate = db::Money::fromCentavos(250000);
            e.stationCode = QStringLiteral("NIC");
            WriteDirectTransfer(*c, e);
        } else {
            DischargeEntry e;
            e.idNum = args[2];
            e.dischargeDate = now;
            e.resultCode = QStringLiteral("2");
            e.dispositionCode = QStringLiteral("5");
            e.userId = QStringLiteral("N002");
            e.room = QStringLiteral("NICU-01");
            e.doctorCode = QStringLiteral("D001");
            e.reason = QStringLiteral("LEFT AGAINST ADVICE");
            if (!WriteChartDischarge(*c, e)) {
                std::fprintf(stderr, "the patient component refused the discharge\n");
                return 3;
            }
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
