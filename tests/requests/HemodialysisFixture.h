#pragma once
// A ward of one admission (126001, H1, NIC / NICU-01, class "P") with dialyzers and doctors,
// the server's clock held at 12/12/2026 10:15:00, and the hemodialysis window driven inside
// its modal loop. The unit's procedures can be watched or replaced for a case.
#include "components/search/CodeSearch.h"
#include "requests/hemodialysis/frmNotificationforHemodialysis.h"
#include "server/Rows.h"
#include "support/ChartFixture.h"
#include "support/Fixtures.h"
#include "support/Modal.h"
#include "support/ProcedureWatch.h"

#include <QTest>
#include <functional>

namespace testsupport {

inline const QDateTime kServerNow(QDate(2026, 12, 12), QTime(10, 15, 0));

class HemodialysisWard : public PatientComponentDatabase {
public:
    explicit HemodialysisWard(const QVariant &patientClass = QStringLiteral("P"))
    {
        db::Connection &c = conn();
        c.setFixedServerTime(kServerNow);
        fixtures::AdmissionRow a;
        a.okeyNICU = QVariant();
        fixtures::addAdmission(c, a);
        server::insertRow(c, "PATIENT_DATA.tbPatientHistory", {{"IDNum", "126001"}, {"ADMDiagnosis", "ACUTE KIDNEY INJURY"}});
        if (patientClass.isValid())
            server::insertRow(c, "PATIENT_DATA.tbPatient2", {{"IDNum", "126001"}, {"PatientClass", patientClass}});
        const char *const dialyzers[][2] = {{"DZ01", "FX PAED"}, {"DZ02", "FX 5 HIGH FLUX"}, {"DZ03", "F3 LOW FLUX"},
                                            {"DZ04", "POLYFLUX 6H"}, {"DZ05", "FX_PAED 2"}};
        for (const auto &d : dialyzers)
            server::insertRow(c, "HEMODIALYSIS.tbHemoDialyzer", {{"DialyzerID", d[0]}, {"Description", d[1]}});
        fixtures::addDoctor(c, QStringLiteral("D001"), QStringLiteral("MACARAEG"), QStringLiteral("LORNA"), QStringLiteral("S"));
        fixtures::addDoctor(c, QStringLiteral("D002"), QStringLiteral("MANALO"), QStringLiteral("JOSE"), QStringLiteral("R"));
        fixtures::addDoctor(c, QStringLiteral("D003"), QStringLiteral("MARTINEZ"), QStringLiteral("ANA"), QStringLiteral("L"));
        gStationCode = QStringLiteral("NIC");
        m_search.InitConnection(c, QString());
        gCodeSearch = &m_search;
    }
    ~HemodialysisWard()
    {
        gCodeSearch = nullptr;
        frmNotificationforHemodialysis::unload();
    }

    // A request row as the unit keeps it; `status` "" pending.
    void addRequest(int number, const QString &idNum, const QString &hospNum, const QString &station, const QString &status,
                    const QDateTime &sent = QDateTime(QDate(2026, 12, 11), QTime(8, 5, 9)))
    {
        server::insertRow(conn(), "HEMODIALYSIS.tbHemo_Communication",
                          {{"RequestNum", number}, {"HospNum", hospNum}, {"IDNum", idNum}, {"TransDate", sent}, {"StationID", station},
                           {"RoomID", "NICU-01"}, {"AccessType", 0}, {"Dialysate", 0}, {"TransactionType", 0},
                           {"RecordStatus", status.isEmpty() ? QVariant() : QVariant(status)}});
    }
    int count(const QString &where = QStringLiteral("1 = 1"))
    {
        return conn().Query(QStringLiteral("SELECT COUNT(*) AS n FROM HEMODIALYSIS.tbHemo_Communication WHERE ") + where)["n"].toInt32();
    }

private:
    components::clsCodeSearch m_search;
};

// Opens the window on the admission and runs `act` inside its modal loop; the window is
// closed afterwards if `act` left it open. Answers what exec() answered.
inline int runWindow(const std::function<void(frmNotificationforHemodialysis &)> &act, const QString &idNum = QStringLiteral("126001"),
                     const QString &hospNum = QStringLiteral("H1"))
{
    frmNotificationforHemodialysis &f = frmNotificationforHemodialysis::instance();
    f.setIdNum(idNum);
    f.setHospNum(hospNum);
    whenShown(f, [&f, act] { act(f); });
    return f.exec();
}

} // namespace testsupport
