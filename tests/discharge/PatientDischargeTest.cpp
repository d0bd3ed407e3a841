/*
 * Tests the admission's DischargePatient along the desk's path: a transaction, then an
 * AdmissionGate lock on a freshly read admission, then the write, committed only when it reports
 * success. One test walks through dates and states that must be refused and checks that nothing is
 * written. The other shows that an uncommitted discharge is undone along with the caller's
 * transaction, and that a committed one records each column, including the room the lock read.
 */
#include "DischargeFixture.h"
#include "foundation/admission/AdmissionGate.h"
#include "platform/db/Connection.h"
#include "support/TestRegistry.h"

using testsupport::DischargeWard;
using testsupport::kAdmitted;

namespace {

// The component's discharge of 126001 as the desk runs it: inside a transaction, under the
// gate's lock; committed when the component wrote it.
bool dischargeUnderLock(DischargeWard &ward, const QDateTime &at, const QString &code)
{
    // If written is false, t leaves scope uncommitted, so a refused discharge cannot leave partial
    // writes.
    db::Transaction t(ward.conn());
    // The admission is read again at each call, so the lock sees any change made to the row
    // beforehand.
    const db::AdmissionLock lock = AdmissionGate::take(ward.conn(), *ReadAdmission(QStringLiteral("126001")), Act::DeskDischarge);
    const bool written = gPatientSearch->Admission.DischargePatient(lock, at, code, code, QStringLiteral("N002"), QStringLiteral("D001"));
    if (written)
        t.commit();
    return written;
}

} // namespace

class PatientDischargeTest : public QObject {
    Q_OBJECT
private slots:
    void refusesWithoutWriting_data()
    {
        QTest::addColumn<QDateTime>("at");
        QTest::addColumn<bool>("alreadyDischarged");
        QTest::addColumn<bool>("expected");
        // These rows show the check works to the second. The admission's own second is accepted
        // even 999 ms later; one second earlier is refused.
        QTest::newRow("at the admission") << kAdmitted << false << true;
        QTest::newRow("admission's second, milliseconds on") << kAdmitted.addMSecs(999) << false << true;
        QTest::newRow("one second before the admission") << kAdmitted.addSecs(-1) << false << false;
        QTest::newRow("already discharged") << kAdmitted.addDays(1) << true << false;
        QTest::newRow("no date") << QDateTime() << false << false;
    }
    void refusesWithoutWriting()
    {
        QFETCH(QDateTime, at);
        QFETCH(bool, alreadyDischarged);
        QFETCH(bool, expected);
        DischargeWard ward;
        const QDateTime earlier = kAdmitted.addSecs(3600);
        if (alreadyDischarged)
            ward.conn().Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET DcrDate = ?, ResultID = '2' WHERE IDNum = '126001'"),
                                {earlier});
        QCOMPARE(dischargeUnderLock(ward, at, QStringLiteral("1")), expected);
        if (expected) {
            // Stored as kAdmitted even for the +999 ms row, so milliseconds are dropped.
            QCOMPARE(ward.patient("DcrDate").toDateTime(), kAdmitted);
            return;
        }
        if (alreadyDischarged) {
            QCOMPARE(ward.patient("DcrDate").toDateTime(), earlier);
            QCOMPARE(ward.patient("ResultID").toString(), QStringLiteral("2"));
        } else {
            QVERIFY(!ward.discharged());
        }
        // Null in every refused case. For the already-discharged row, the earlier discharge,
        // written without a user, is left as it was.
        QVERIFY(ward.patient("DcrUserID").isNull());
    }

    void recordsEveryPartInTheCallersTransaction()
    {
        DischargeWard ward;
        const QDateTime at = kAdmitted.addDays(3).addMSecs(250);
        {
            db::Transaction t(ward.conn());
            const db::AdmissionLock lock = AdmissionGate::take(ward.conn(), *ReadAdmission(QStringLiteral("126001")), Act::DeskDischarge);
            QVERIFY(gPatientSearch->Admission.DischargePatient(lock, at, QStringLiteral("4"), QStringLiteral("4"), QStringLiteral("N002"),
                                                               QStringLiteral("D001")));
            // not committed: rolled back with the caller's guard
        }
        QVERIFY(!ward.discharged());
        // the room is the one she lies in as the lock read it, though the chart still shows the old one
        ward.conn().Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET RoomID = 'NICU-07' WHERE IDNum = '126001'"));
        // dischargeUnderLock reads the admission again, so the lock sees NICU-07.
        QVERIFY(dischargeUnderLock(ward, at, QStringLiteral("4")));
        // The 250 ms added to at are dropped, leaving exactly three days after the admission.
        QCOMPARE(ward.patient("DcrDate").toDateTime(), kAdmitted.addDays(3));
        for (const auto &[column, value] : {std::pair{"ResultID", "4"}, {"DispositionID", "4"}, {"DcrUserID", "N002"},
                                            {"DcrRoomID", "NICU-07"}, {"DcrDoctorID", "D001"}})
            QCOMPARE(ward.patient(column).toString(), QLatin1String(value));
    }
};

NURSERY_TEST(PatientDischargeTest)
#include "PatientDischargeTest.moc"
