#pragma once
// A ward of one admission ready for discharge from the chart: 126001 (H1, NICU-01, attending
// D001) admitted 12/01/2026 08:00:00, Billing's processed discharge order, a history row and
// two hospitals, the server's clock held at 12/12/2026 10:15:00, client WEP, N001 logged in
// with rights "4" and "5", and N002 ("nurse") to validate the save. The chart's state points
// at the admission as the chart leaves it.
#include "components/search/PatientSearch.h"
#include "discharge/DischargePanel.h"
#include "discharge/frmDischargeMenu.h"
#include "foundation/ChartHooks.h"
#include "foundation/Globals.h"
#include "foundation/settings/Parameters.h"
#include "foundation/state/chart/CurrentChart.h"
#include "platform/db/Procedures.h"
#include "server/Rows.h"
#include "support/ChartFixture.h"
#include "support/Fixtures.h"
#include "support/Modal.h"
#include "support/ModalScript.h"

#include <QLineEdit>
#include <QRadioButton>

#include <QTest>
#include <functional>

namespace testsupport {

inline const QDateTime kDischargeNow(QDate(2026, 12, 12), QTime(10, 15, 0));
inline const QDateTime kAdmitted(QDate(2026, 12, 1), QTime(8, 0, 0));

class DischargeWard : public PatientComponentDatabase {
public:
    explicit DischargeWard(const QString &rights = QStringLiteral("|1|4|5"), const QString &client = QStringLiteral("WEP"))
        : PatientComponentDatabase(rights)
    {
        db::Connection &c = conn();
        c.setFixedServerTime(kDischargeNow);
        fixtures::addStationSettings(c, client);
        fixtures::AdmissionRow a;
        a.admitted = kAdmitted;
        a.doctor = QStringLiteral("D001");
        fixtures::addAdmission(c, a);
        fixtures::addNurse(c, QStringLiteral("N002"), QStringLiteral("nurse"), QStringLiteral("|1|4|5|6"));
        server::insertRow(c, "PATIENT_DATA.tbPatientHistory", {{"IDNum", "126001"}, {"ADMDiagnosis", "SEPSIS"}});
        server::insertRow(c, "STATION.tbNurseDischargeNotice",
                          {{"IDNum", "126001"}, {"RecordStatus", "P"}, {"NoticeDate", kDischargeNow.addSecs(-3600)}});
        server::insertRow(c, "BUILD_FILE.tbcoHospital", {{"HospitalID", "H01"}, {"HospitalName", "PHILIPPINE CHILDREN'S MEDICAL CENTER"}});
        server::insertRow(c, "BUILD_FILE.tbcoHospital", {{"HospitalID", "H02"}, {"HospitalName", "EAST AVENUE MEDICAL CENTER"}});
        gClientName = client;
        gStationCode = QStringLiteral("NIC");
        gPatientSearch->ValidateAdmission(QStringLiteral("126001"));
        gCurrentChart.idNum = QStringLiteral("126001");
        gCurrentChart.room = QStringLiteral("NICU-01");
        gCurrentChart.patientName = QStringLiteral("DELA CRUZ, BABY BOY SANTOS");
        gCurrentChart.admission = *ReadAdmission(QStringLiteral("126001"));
        gAttendingDoctorCode = QStringLiteral("D001");
    }
    ~DischargeWard()
    {
        frmDischargeMenu::unload();
        gCurrentChart.admission = {};
    }

    // Program settings of STATION.tbNurseSetup on ("1") and loaded.
    void setParameter(const char *key, bool on)
    {
        conn().Execute(QStringLiteral("DELETE FROM STATION.tbNurseSetup WHERE Field = ?"), {QLatin1String(key)});
        server::insertRow(conn(), "STATION.tbNurseSetup", {{"Field", key}, {"value", on ? "1" : "0"}, {"status", "1"}});
        gParameters().LoadParameters(conn());
    }
    // A PhilHealth member admitted `hoursAgo` before the server's time.
    void makePhilHealth(int hoursAgo)
    {
        server::insertRow(conn(), "PATIENT_DATA.tbMaster2", {{"HospNum", "H1"}, {"Philhealth", "PH-0001"}});
        conn().Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET AdmDate = ? WHERE IDNum = '126001'"),
                       {kDischargeNow.addSecs(-3600 * hoursAgo)});
        gPatientSearch->Admission.Refresh();
    }
    void addMaintainedRoom()
    {
        server::insertRow(conn(), "STATION.tbNurseMaintainedRoom", {{"IDNum", "126001"}, {"OldRoomID", "NICU-09"}, {"RoomRate", 2500.0}});
    }
    void addPendingRequest()
    {
        server::insertRow(conn(), "STATION.tbNurseCommunicationFile",
                          {{"RequestNum", "R0001"}, {"IDNum", "126001"}, {"RevenueID", "LB"}, {"ItemID", "CBC"},
                           {"ItemDescription", "COMPLETE BLOOD COUNT"}, {"Quantity", 1}, {"StationID", "NIC"}, {"RequestDate", kDischargeNow.addSecs(-600)}});
    }
    QVariant patient(const char *column)
    {
        return conn().Query(QStringLiteral("SELECT %1 AS v FROM PATIENT_DATA.tbPatient WHERE IDNum = '126001'").arg(QLatin1String(column)))["v"].value();
    }
    QString hamaReason()
    {
        return conn().Query(QStringLiteral("SELECT HAMAReason FROM PATIENT_DATA.tbPatientHistory WHERE IDNum = '126001'"))["HAMAReason"].text();
    }
    QString maintainedStatus()
    {
        return conn().Query(QStringLiteral("SELECT ISNULL(RecordStatus, '') AS s FROM STATION.tbNurseMaintainedRoom WHERE IDNum = '126001'"))["s"].text();
    }
    bool discharged() { return !patient("DcrDate").isNull(); }
    int logRows(const QString &remarks)
    {
        return conn().Query(QStringLiteral("SELECT COUNT(*) AS n FROM STATION.tbStationLogs WHERE Remarks = ?"), {remarks})["n"].toInt32();
    }
};

// Takes a server procedure away for its lifetime, as a database whose procedure fails.
class MissingProcedure {
public:
    explicit MissingProcedure(const QString &name) : m_saved(*db::Procedures::find(name)) { db::Procedures::remove(name); }
    ~MissingProcedure()
    {
        if (m_saved.forAdmission)
            db::Procedures::add(m_saved.name, m_saved.parameterCount, m_saved.forAdmission);
        else
            db::Procedures::add(m_saved.name, m_saved.parameterCount, m_saved.body);
    }

private:
    db::ProcedureInfo m_saved;
};

// Opens the chart's dialog for the ward's admission and runs `act` inside its modal loop;
// answers what exec() answered.
inline int runDischargeMenu(const std::function<void(frmDischargeMenu &)> &act)
{
    frmDischargeMenu &f = frmDischargeMenu::instance();
    whenShown(f, [&f, act] { act(f); });
    return f.exec();
}

} // namespace testsupport

namespace testsupport {

// The validation dialog answered as N002 types it (code, Enter, password, Enter).
inline ModalScript::Action signInAs(const QString &user = QStringLiteral("N002"), const QString &password = QStringLiteral("nurse"))
{
    return [user, password](QDialog &d) {
        auto *id = d.findChild<QLineEdit *>(QStringLiteral("txtUserID"));
        auto *code = d.findChild<QLineEdit *>(QStringLiteral("txtAccessCode"));
        QVERIFY(id && code);
        id->setFocus();
        QTest::keyClicks(id, user);
        QTest::keyClick(id, Qt::Key_Return);
        code->setFocus();
        QTest::keyClicks(code, password);
        QTest::keyClick(code, Qt::Key_Return);
    };
}

// The options chosen with clicks (-1: none).
inline void choose(frmDischargeMenu &f, int result, int disposition)
{
    if (disposition >= 0)
        f.panel->optDisposition[size_t(disposition)]->click();
    if (result >= 0)
        f.panel->optResults[size_t(result)]->click();
}

// The dialog opened as the chart's button opens it (ShowDischargeMenu), `body` run inside it;
// the chart's close hook counted.
struct Opened {
    int chartClosed = 0;
    void run(ModalScript &modals, const std::function<void(frmDischargeMenu &)> &body)
    {
        chartHooks().closeChart = [this] { ++chartClosed; };
        modals.expect("frmDischargeMenu", [body](QDialog &d) { body(static_cast<frmDischargeMenu &>(d)); });
        ShowDischargeMenu();
        chartHooks().closeChart.clear();
    }
};

} // namespace testsupport
