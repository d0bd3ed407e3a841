#include "components/PatientSearch.h"
#include "platform/db/DbError.h"
#include "server/Rows.h"
#include "support/Fixtures.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QTest>

using components::clsPatientSearch;
using testsupport::TestDatabase;

class PatientSearchTest : public QObject {
    Q_OBJECT
private slots:
    void admissionDescribesThePatientAndStay()
    {
        TestDatabase t;
        auto &c = t.conn();
        fixtures::addCompany(c, QStringLiteral("C001"), QStringLiteral("MEDICARD"));
        fixtures::addDoctor(c, QStringLiteral("D1"), QStringLiteral("MACARAEG"), QStringLiteral("LORNA"), QStringLiteral("SY"));
        fixtures::addPatient(c, {QStringLiteral("H1"), QStringLiteral("O'NEIL"), QStringLiteral("BABY GIRL"), QStringLiteral("PEÑA"),
                                 QStringLiteral("F"), QDateTime(QDate(2026, 12, 1), QTime(6, 0)), QStringLiteral("C001")});
        fixtures::AdmissionRow a;
        a.room = QStringLiteral("NICU-02");
        a.roomClass = QStringLiteral("B");
        a.account = QStringLiteral("C001");
        a.doctor = QStringLiteral("D1");
        a.admitted = QDateTime(QDate(2026, 12, 3), QTime(8, 0));
        a.dischargeDate = QDateTime(QDate(2026, 12, 5), QTime(10, 0));
        a.okeyNICU = 0;
        fixtures::addAdmission(c, a);

        clsPatientSearch ps;
        QVERIFY(ps.InitConnection(c, QStringLiteral("LOCAL")));
        QVERIFY(ps.ValidateAdmission(QStringLiteral(" 126001 ")));
        QCOMPARE(ps.Admission.HospitalNumber, QStringLiteral("H1"));
        QCOMPARE(ps.Admission.Room.RoomID, QStringLiteral("NICU-02"));
        QCOMPARE(ps.Admission.Room.RoomClassID, QStringLiteral("B"));
        QCOMPARE(ps.Admission.Room.Station.Description, QStringLiteral("NEONATAL ICU"));
        QCOMPARE(ps.Admission.Account.AccountNumber, QStringLiteral("C001"));
        QCOMPARE(ps.Admission.Account.Company, QStringLiteral("MEDICARD"));
        QCOMPARE(ps.Admission.AttendingDoctor1.Code, QStringLiteral("D1"));
        QCOMPARE(ps.Admission.AttendingDoctor1.CompleteName, QStringLiteral("MACARAEG, LORNA SY"));
        QVERIFY(ps.Admission.AttendingDoctor2.Code.isEmpty());
        QVERIFY(!ps.Admission.BillingDate.isValid());
        QVERIFY(!ps.Admission.Okey(QStringLiteral("NICU")));
        QCOMPARE(ps.Admission.Patient.Lastname, QStringLiteral("O'NEIL"));
        QCOMPARE(ps.Admission.Patient.MiddleName, QStringLiteral("PEÑA"));
        QCOMPARE(ps.Admission.Age(), QStringLiteral("4 D")); // at discharge

        // Refresh sees another workstation's change (the account closed)
        auto other = t.openAnother();
        other->Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET BillingDate = ? WHERE IDNum = ?"),
                       {QDateTime(QDate(2026, 12, 5), QTime(9, 0)), QStringLiteral("126001")});
        QVERIFY(!ps.Admission.BillingDate.isValid());
        ps.Admission.Refresh();
        QCOMPARE(ps.Admission.BillingDate, QDateTime(QDate(2026, 12, 5), QTime(9, 0)));
    }

    void ownAccountIsBlankAndUnknownAdmissionKeepsTheCurrentOne()
    {
        TestDatabase t;
        fixtures::addAdmission(t.conn());
        clsPatientSearch ps;
        ps.InitConnection(t.conn(), QString());
        QVERIFY(ps.ValidateAdmission(QStringLiteral("126001")));
        QVERIFY(ps.Admission.Account.AccountNumber.isEmpty());
        QVERIFY(!ps.ValidateAdmission(QStringLiteral("999999")));
        QVERIFY(!ps.ValidateAdmission(QString()));
        QCOMPARE(ps.Admission.IDNumber, QStringLiteral("126001"));
    }

    void patientByNumberOrName()
    {
        TestDatabase t;
        fixtures::addPatient(t.conn());
        clsPatientSearch ps;
        ps.InitConnection(t.conn(), QString());
        QVERIFY(ps.ValidatePatient(QStringLiteral("H1")));
        QCOMPARE(ps.PatientMaster.FirstName, QStringLiteral("BABY BOY"));
        QVERIFY(!ps.ValidatePatient(QStringLiteral("H2")));
        QString last = QStringLiteral(" dela cruz "), first = QStringLiteral("baby boy"), middle;
        QVERIFY(ps.ValidatePatient(last, first, middle));
        QCOMPARE(last, QStringLiteral("DELA CRUZ"));
        QCOMPARE(middle, QStringLiteral("SANTOS"));
        QString hosp = QStringLiteral("H1"), none1, none2;
        QVERIFY(ps.ValidatePatient(hosp, none1, none2));
        QString bad = QStringLiteral("X' OR '1'='1"), f = QStringLiteral("A"), m;
        QVERIFY(!ps.ValidatePatient(bad, f, m));
    }

    void outPatientVisitAndRoom()
    {
        TestDatabase t;
        auto &c = t.conn();
        fixtures::addPatient(c);
        fixtures::addDoctor(c, QStringLiteral("D2"), QStringLiteral("BELTRAN"), QStringLiteral("RICARDO"));
        server::insertRow(c, "PATIENT_DATA.tbOutPatient", {{"IDNum", "126201B"}, {"HospNum", "H1"},
                          {"AdmDate", QDateTime(QDate(2026, 12, 9), QTime(14, 0))}, {"Doctor1", "D2"}});
        server::insertRow(c, "PATIENT_DATA.tbOutpatientHistory", {{"IDNum", "126201B"}, {"ChiefComplaint", "FEVER"}});
        fixtures::addRoom(c, QStringLiteral("NICU-05"), QStringLiteral("C"));
        clsPatientSearch ps;
        ps.InitConnection(c, QString());
        QVERIFY(ps.PatientClass.clsOutPatient->OpenOutPatient(QStringLiteral("126201B"), QStringLiteral("H1")));
        QCOMPARE(ps.PatientClass.clsOutPatient->Doctor1.CompleteName, QStringLiteral("BELTRAN, RICARDO"));
        QCOMPARE(ps.PatientClass.clsOutPatient->OPDHistory.ChiefComplaint, QStringLiteral("FEVER"));
        QCOMPARE(ps.PatientClass.clsOutPatient->Patient.Lastname, QStringLiteral("DELA CRUZ"));
        QVERIFY(!ps.PatientClass.clsOutPatient->OpenOutPatient(QStringLiteral("126201B"), QStringLiteral("H9")));
        QVERIFY(ps.ValidateRoom(QStringLiteral("nicu-05")));
        QCOMPARE(ps.Room.RoomClassID, QStringLiteral("C"));
        QVERIFY(!ps.ValidateRoom(QStringLiteral("NOWHERE")));
    }

    void noConnectionIsAnError()
    {
        clsPatientSearch ps;
        QVERIFY_THROWS_EXCEPTION(db::DbError, ps.ValidateAdmission(QStringLiteral("126001")));
    }
};

NURSERY_TEST(PatientSearchTest)
#include "PatientSearchTest.moc"
