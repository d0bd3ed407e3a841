/*
 * Checks how the patient search component resolves admissions, patients, out-patient visits and
 * rooms against a fresh test database per test. Each test seeds rows through fixtures, calls
 * InitConnection and then a Validate or Open method, and reads the filled records.
 * ValidateAdmission fills one Admission record, joined from patient, room, station, account and
 * doctor rows. A number ending in "B" is resolved from the out-patient tables instead. Refresh
 * rereads the current record, and a failed validation keeps whatever record was loaded before.
 */
#include "components/search/PatientSearch.h"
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
        // The apostrophe and the Ñ check that quoted and non-ASCII names survive the round trip
        // unchanged.
        fixtures::addPatient(c, {QStringLiteral("H1"), QStringLiteral("O'NEIL"), QStringLiteral("BABY GIRL"), QStringLiteral("PEÑA"),
                                 QStringLiteral("F"), QDateTime(QDate(2026, 12, 1), QTime(6, 0)), QStringLiteral("C001")});
        fixtures::AdmissionRow a;
        a.room = QStringLiteral("NICU-02");
        a.roomClass = QStringLiteral("B");
        a.account = QStringLiteral("C001");
        a.doctor = QStringLiteral("D1");
        a.admitted = QDateTime(QDate(2026, 12, 3), QTime(8, 0));
        a.dischargeDate = QDateTime(QDate(2026, 12, 5), QTime(10, 0));
        // Zero here is expected to make Okey("NICU") false below.
        a.okeyNICU = 0;
        fixtures::addAdmission(c, a);

        clsPatientSearch ps;
        // InitConnection reports success; the second argument is a host name ("LOCAL").
        QVERIFY(ps.InitConnection(c, QStringLiteral("LOCAL")));
        // Padding around the admission number is expected to be trimmed.
        QVERIFY(ps.ValidateAdmission(QStringLiteral(" 126001 ")));
        QCOMPARE(ps.Admission.HospitalNumber, QStringLiteral("H1"));
        QCOMPARE(ps.Admission.Room.RoomID, QStringLiteral("NICU-02"));
        QCOMPARE(ps.Admission.Room.RoomClassID, QStringLiteral("B"));
        // The station description is reached through the room, so this checks the room-to-station
        // lookup.
        QCOMPARE(ps.Admission.Room.Station.Description, QStringLiteral("NEONATAL ICU"));
        QCOMPARE(ps.Admission.Account.AccountNumber, QStringLiteral("C001"));
        QCOMPARE(ps.Admission.Account.Company, QStringLiteral("MEDICARD"));
        QCOMPARE(ps.Admission.AttendingDoctor1.Code, QStringLiteral("D1"));
        // The full name is built as "LAST, FIRST MIDDLE" from the three doctor name columns.
        QCOMPARE(ps.Admission.AttendingDoctor1.CompleteName, QStringLiteral("MACARAEG, LORNA SY"));
        QVERIFY(ps.Admission.AttendingDoctor2.Code.isEmpty());
        // No billing date in the row leaves an invalid QDateTime, not a zero date.
        QVERIFY(!ps.Admission.BillingDate.isValid());
        QVERIFY(!ps.Admission.Okey(QStringLiteral("NICU")));
        QCOMPARE(ps.Admission.Patient.Lastname, QStringLiteral("O'NEIL"));
        QCOMPARE(ps.Admission.Patient.MiddleName, QStringLiteral("PEÑA"));
        // Born Dec 1 06:00 and discharged Dec 5 10:00 gives "4 D"; counting from admission on Dec
        // 3 would give "2 D" instead.
        QCOMPARE(ps.Admission.Age(), QStringLiteral("4 D")); // at discharge

        // Refresh sees another workstation's change (the account closed)
        auto other = t.openAnother();
        other->Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET BillingDate = ? WHERE IDNum = ?"),
                       {QDateTime(QDate(2026, 12, 5), QTime(9, 0)), QStringLiteral("126001")});
        // The loaded record is a snapshot and does not see the update until Refresh rereads it.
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
        // The default admission fixture is expected to leave the account number blank.
        QVERIFY(ps.Admission.Account.AccountNumber.isEmpty());
        // Both an unknown and an empty number fail without replacing the 126001 record loaded
        // above.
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
        // The one-argument overload looks up by hospital number.
        QVERIFY(ps.ValidatePatient(QStringLiteral("H1")));
        QCOMPARE(ps.PatientMaster.FirstName, QStringLiteral("BABY BOY"));
        QVERIFY(!ps.ValidatePatient(QStringLiteral("H2")));
        QString last = QStringLiteral(" dela cruz "), first = QStringLiteral("baby boy"), middle;
        // The three-argument overload writes back through its references: " dela cruz " comes back
        // trimmed and upper-cased, and the empty middle name is filled with "SANTOS".
        QVERIFY(ps.ValidatePatient(last, first, middle));
        QCOMPARE(last, QStringLiteral("DELA CRUZ"));
        QCOMPARE(middle, QStringLiteral("SANTOS"));
        QString hosp = QStringLiteral("H1"), none1, none2;
        // A hospital number in the last-name slot with blank first and middle names is also
        // expected to match.
        QVERIFY(ps.ValidatePatient(hosp, none1, none2));
        QString bad = QStringLiteral("X' OR '1'='1"), f = QStringLiteral("A"), m;
        // A last name containing quotes must match no patient rather than every row.
        QVERIFY(!ps.ValidatePatient(bad, f, m));
    }

    void outPatientVisitAndRoom()
    {
        TestDatabase t;
        auto &c = t.conn();
        fixtures::addPatient(c);
        fixtures::addDoctor(c, QStringLiteral("D2"), QStringLiteral("BELTRAN"), QStringLiteral("RICARDO"));
        fixtures::OutPatientRow v;
        v.doctor = QStringLiteral("D2");
        v.complaint = QStringLiteral("FEVER");
        fixtures::addOutPatientVisit(c, v);
        fixtures::addRoom(c, QStringLiteral("NICU-05"), QStringLiteral("C"));
        clsPatientSearch ps;
        ps.InitConnection(c, QString());
        // Both the visit number and the hospital number must match; the H9 call below fails on the
        // second alone.
        QVERIFY(ps.PatientClass.clsOutPatient->OpenOutPatient(QStringLiteral("126201B"), QStringLiteral("H1")));
        QCOMPARE(ps.PatientClass.clsOutPatient->Doctor1.CompleteName, QStringLiteral("BELTRAN, RICARDO"));
        QCOMPARE(ps.PatientClass.clsOutPatient->OPDHistory.ChiefComplaint, QStringLiteral("FEVER"));
        QCOMPARE(ps.PatientClass.clsOutPatient->Patient.Lastname, QStringLiteral("DELA CRUZ"));
        QVERIFY(!ps.PatientClass.clsOutPatient->OpenOutPatient(QStringLiteral("126201B"), QStringLiteral("H9")));
        // Room IDs are expected to match regardless of letter case.
        QVERIFY(ps.ValidateRoom(QStringLiteral("nicu-05")));
        QCOMPARE(ps.Room.RoomClassID, QStringLiteral("C"));
        QVERIFY(!ps.ValidateRoom(QStringLiteral("NOWHERE")));
    }

    // A "B" number is an out-patient visit: the admission is read from the out-patient tables.
    void outPatientVisitIsTheAdmission()
    {
        TestDatabase t;
        auto &c = t.conn();
        fixtures::addCompany(c, QStringLiteral("C001"), QStringLiteral("MEDICARD"));
        fixtures::addDoctor(c, QStringLiteral("D2"), QStringLiteral("BELTRAN"), QStringLiteral("RICARDO"));
        fixtures::OutPatientRow v;
        v.doctor = QStringLiteral("D2");
        v.account = QStringLiteral("C001");
        v.complaint = QStringLiteral("FEVER");
        v.diagnosis = QStringLiteral("R50");
        fixtures::addOutPatientVisit(c, v);
        // Validated first so that room, admitting doctor and how-admitted are filled, proving the
        // visit below clears them.
        fixtures::AdmissionRow inPatient; // an in-patient admission of the same patient
        inPatient.doctor = QStringLiteral("D2");
        fixtures::addAdmission(c, inPatient);

        clsPatientSearch ps;
        ps.InitConnection(c, QString());
        QVERIFY(ps.ValidateAdmission(QStringLiteral("126001")));
        QVERIFY(ps.ValidateAdmission(QStringLiteral(" 126201B ")));
        // A reference to ps.Admission, so the later Refresh and revalidation are seen through it.
        const components::AdmissionRecord &a = ps.Admission;
        QCOMPARE(a.IDNumber, QStringLiteral("126201B"));
        QCOMPARE(a.HospitalNumber, QStringLiteral("H1"));
        // The admission date comes from the visit row, not from the in-patient admission.
        QCOMPARE(a.AdmissionDate, QDateTime(QDate(2026, 12, 9), QTime(14, 0)));
        QVERIFY(!a.DischargeDate.isValid() && !a.BillingDate.isValid());
        // no room: what the in-patient admission read before must not stay
        QVERIFY(a.Room.RoomID.isEmpty() && a.Room.RoomClassID.isEmpty() && a.Room.Station.Description.isEmpty());
        QVERIFY(a.HowAdmitted.Description.isEmpty());
        QCOMPARE(a.AttendingDoctor1.Code, QStringLiteral("D2"));
        QCOMPARE(a.AttendingDoctor1.CompleteName, QStringLiteral("BELTRAN, RICARDO"));
        QVERIFY(a.AdmittingDoctor.Code.isEmpty());
        QCOMPARE(a.Account.Company, QStringLiteral("MEDICARD"));
        QCOMPARE(a.History.ChiefComplaint, QStringLiteral("FEVER"));
        QCOMPARE(a.History.admittingdiagnosis, QStringLiteral("R50"));
        // The out-patient history has no height, so it must be blank rather than left over from
        // before.
        QVERIFY(a.History.Height.isEmpty());
        QCOMPARE(a.Patient.Lastname, QStringLiteral("DELA CRUZ"));

        c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbOutPatient SET BillingDate = ? WHERE IDNum = '126201B'"),
                  {QDateTime(QDate(2026, 12, 9), QTime(18, 0))});
        // The current record is a visit, so Refresh is expected to reread tbOutPatient.
        ps.Admission.Refresh();
        QCOMPARE(a.BillingDate, QDateTime(QDate(2026, 12, 9), QTime(18, 0)));

        // The "B" rule holds whatever the letter's case; a "B" number only in the in-patient
        // table is no visit, and an unknown one leaves the current visit in place.
        fixtures::AdmissionRow misplaced;
        // A "B" number present only in the in-patient table.
        misplaced.idNum = QStringLiteral("126300B");
        fixtures::addAdmission(c, misplaced);
        QVERIFY(!ps.ValidateAdmission(QStringLiteral("126300B")));
        QVERIFY(!ps.ValidateAdmission(QStringLiteral("999999B")));
        QCOMPARE(a.IDNumber, QStringLiteral("126201B"));
        fixtures::OutPatientRow lower;
        // A lower-case suffix must still route to the out-patient tables.
        lower.idNum = QStringLiteral("126202b");
        fixtures::addOutPatientVisit(c, lower);
        QVERIFY(ps.ValidateAdmission(QStringLiteral("126202b")));
        QCOMPARE(a.IDNumber, QStringLiteral("126202b"));
    }

    void noConnectionIsAnError()
    {
        clsPatientSearch ps;
        // Without InitConnection, validation throws DbError instead of returning false.
        QVERIFY_THROWS_EXCEPTION(db::DbError, ps.ValidateAdmission(QStringLiteral("126001")));
    }
};

NURSERY_TEST(PatientSearchTest)
#include "PatientSearchTest.moc"
