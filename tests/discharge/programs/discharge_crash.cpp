// A workstation that dies in the middle of a save of the chart's discharge dialog: it writes
// the whole discharge (the admission's discharge, the maintained room's 'D', the DAMA/HAMA
// reason) or, given a room, the whole direct transfer (the move, its done row, the maintained
// room's 'R') inside one transaction, prints "written" and kills itself (SIGKILL) before the
// commit. With --caserate it writes a whole case-rate order sent to billing instead (fees,
// diagnoses, ICD / RVS rows, the notice, the checklist).
// Usage: discharge_crash CONNECTION-STRING ADMISSION [NEW-ROOM | --caserate]
#include "components/CurrentUser.h"
#include "components/search/PatientSearch.h"
#include "discharge/DischargeData.h"
#include "discharge/RoomTransferData.h"
#include "discharge/order/CaseRateOrderSend.h"
#include "foundation/Globals.h"
#include "foundation/SharedConnection.h"
#include "foundation/admission/AdmissionGate.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "server/hospital/Hospital.h"

#include <QCoreApplication>
#include <csignal>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3 && args.size() != 4) {
        std::fprintf(stderr, "usage: discharge_crash CONNECTION-STRING ADMISSION [NEW-ROOM | --caserate]\n");
        return 2;
    }
    try {
        server::registerProcedures();
        std::unique_ptr<db::Connection> c = db::Connection::open(args[1], QStringLiteral("WS-CRASH"));
        setSharedConnectionProvider([&c]() -> db::Connection & { return *c; });
        components::clsPatientSearch patients;
        patients.InitConnection(*c, QString());
        gPatientSearch = &patients;
        components::clsCurrentuser nurse; // the ward's logged-in nurse, whose rights the gate reads
        nurse.EmployeeCode = QStringLiteral("N001");
        gCurrentUser = &nurse;
        const Admission admission = *ReadAdmission(args[2]);
        const QDateTime now = db::parseStoredDateTime(c->Query(QStringLiteral("SELECT GETDATE() AS Now"))["Now"].value());
        db::Transaction t(*c);
        if (args.size() == 4 && args[3] == u"--caserate") {
            CaseRateOrder o;
            o.notice.admission = admission;
            o.notice.user = QStringLiteral("N002");
            o.notice.sent = o.notice.ordered = o.notice.operation = now;
            o.notice.billUpTo = now.date().startOfDay();
            o.notice.diagnosis = QStringLiteral("RESPIRATORY DISTRESS SYNDROME");
            o.notice.status = QStringLiteral("F");
            o.notice.patientType = QStringLiteral("I");
            o.notice.autoDate = 0;
            o.writeFees = o.writeDiagnoses = true;
            o.fees[0].push_back({QStringLiteral("D001"), QStringLiteral("CRUZ, JUAN"), db::Money::fromCentavos(300000), 1});
            o.diagnosisCodes << QStringLiteral("P22.0");
            o.codeRows.push_back({QStringLiteral("1"), QString(), QStringLiteral("P22.0"), QStringLiteral("RDS"), QString()});
            o.doneItems = std::vector<int>{1, 2};
            SaveCaseRateOrder(o); // joins the open transaction: nothing is committed yet
        } else if (args.size() == 4) {
            RoomTransferEntry e;
            e.admission = admission;
            e.newRoom = args[3];
            e.at = now;
            e.userId = QStringLiteral("N002");
            e.rate = db::Money::fromCentavos(250000);
            e.stationCode = QStringLiteral("NIC");
            if (WriteDirectTransfer(*c, AdmissionGate::take(*c, admission, Act::RoomTransfer), e)) {
                std::fprintf(stderr, "the transfer was refused\n");
                return 3;
            }
        } else {
            DischargeEntry e;
            e.admission = admission;
            e.dischargeDate = now;
            e.resultCode = QStringLiteral("2");
            e.dispositionCode = QStringLiteral("5");
            e.userId = QStringLiteral("N002");
            e.doctorCode = QStringLiteral("D001");
            e.reason = QStringLiteral("LEFT AGAINST ADVICE");
            if (!WriteChartDischarge(*c, AdmissionGate::take(*c, admission, Act::DeskDischarge), e)) {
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
