/*
 * Tests the data side of the chart discharge against a fresh DischargeWard per slot. It covers how
 * SaveChartDischarge stores each disposition's reasons in the patient and history rows, and what
 * GetTransferredTo reads back. It also covers DischargePanel's date bounds, the order-status and
 * pending-request gate procedures, and the maintained-room procedure under an AdmissionGate lock.
 * Every slot seeds rows with the ward's connection, calls the function directly and reads the
 * result back through the ward's column helpers.
 */
#include "DischargeFixture.h"
#include "discharge/DischargeData.h"
#include "foundation/admission/AdmissionGate.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "support/TestRegistry.h"

using namespace testsupport;

namespace {

// Builds the save input for admission 126001, dated at the held server time, with result "2",
// validated by N002, doctor D001; only the disposition, reason and transfer text vary per row.
DischargeEntry entry(const QString &disposition, const QString &reason = {}, const QString &transferTo = {})
{
    DischargeEntry e;
    // Dereferences the read unconditionally, so the ward that seeds admission 126001 must already
    // exist when this is called, as in reasonsByDisposition.
    e.admission = *ReadAdmission(QStringLiteral("126001"));
    e.dischargeDate = kDischargeNow;
    e.resultCode = QStringLiteral("2");
    e.dispositionCode = disposition;
    e.userId = QStringLiteral("N002");
    e.doctorCode = QStringLiteral("D001");
    e.reason = reason;
    e.transferTo = transferTo;
    return e;
}

} // namespace

class DischargeDataTest : public QObject {
    Q_OBJECT
private slots:
    // Each disposition keeps its own reasons and empties the others', earlier ones included;
    // every text is stored as entered, quotes and all.
    void reasonsByDisposition_data()
    {
        QTest::addColumn<QString>("disposition");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("transferTo");
        QTest::addColumn<QString>("referredTo");
        QTest::addColumn<QString>("hospId");
        QTest::addColumn<QString>("hama");
        QTest::addColumn<QString>("shownTransferTo");
        const QString pcmc = QStringLiteral("PHILIPPINE CHILDREN'S MEDICAL CENTER");
        // Disposition "2" is transferred. The transfer text equals hospital H01's name exactly, so
        // HospID becomes H01, replacing the seeded H02.
        QTest::newRow("transferred, exact hospital") << "2" << " NEEDS PEDIATRIC SURGERY " << pcmc << pcmc << "H01" << "" << pcmc;
        // No hospital name matches, so HospID is emptied while ReferredTo keeps the typed text.
        QTest::newRow("transferred, no exact match") << "2" << "NEEDS PEDIATRIC SURGERY" << "ST. LUKE'S" << "ST. LUKE'S" << "" << ""
                                                     << "ST. LUKE'S";
        QTest::newRow("transferred, empty") << "2" << "" << "" << "" << "" << "" << "";
        // Disposition "5": the reason lands in HAMAReason trimmed ("PARENTS' DECISION " becomes
        // "PARENTS' DECISION"), and every transfer column is cleared.
        QTest::newRow("DAMA/HAMA") << "5" << "PARENTS' DECISION " << "" << "" << "" << "PARENTS' DECISION" << "";
        QTest::newRow("discharged empties earlier ones") << "1" << "" << "" << "" << "" << "" << "";
    }
    void reasonsByDisposition()
    {
        QFETCH(QString, disposition);
        QFETCH(QString, reason);
        QFETCH(QString, transferTo);
        QFETCH(QString, referredTo);
        QFETCH(QString, hospId);
        QFETCH(QString, hama);
        QFETCH(QString, shownTransferTo);
        DischargeWard ward;
        // Old values are seeded first so that each row proves the save overwrites or clears them,
        // rather than merely leaving blank columns blank.
        ward.conn().Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET ReasonReferredTo = 'OLD REASON', ReferredTo = 'OLD', "
                                           "HospID = 'H02' WHERE IDNum = '126001'"));
        ward.conn().Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatientHistory SET HAMAReason = 'OLD HAMA' WHERE IDNum = '126001'"));
        QVERIFY(SaveChartDischarge(entry(disposition, reason, transferTo)));
        // Only disposition "2" keeps ReasonReferredTo, trimmed: " NEEDS PEDIATRIC SURGERY " is
        // stored without its outer spaces.
        QCOMPARE(ward.patient("ReasonReferredTo").toString(), disposition == QLatin1String("2") ? reason.trimmed() : QString());
        QCOMPARE(ward.patient("ReferredTo").toString(), referredTo);
        QCOMPARE(ward.patient("HospID").toString(), hospId);
        QCOMPARE(ward.hamaReason(), hama);
        QCOMPARE(GetTransferredTo(QStringLiteral("126001")), shownTransferTo);
        QCOMPARE(ward.patient("DispositionID").toString(), disposition);
    }

    void dischargeDateRange_data()
    {
        QTest::addColumn<QDateTime>("at");
        QTest::addColumn<bool>("valid");
        QTest::newRow("the admission") << kAdmitted << true;
        QTest::newRow("the server time") << kDischargeNow << true;
        // 600 ms past the upper bound still passes, so the comparison ignores milliseconds.
        QTest::newRow("the server time, milliseconds on") << kDischargeNow.addMSecs(600) << true;
        QTest::newRow("a second before the admission") << kAdmitted.addSecs(-1) << false;
        QTest::newRow("a second after the server time") << kDischargeNow.addSecs(1) << false;
        // A null date is refused rather than treated as unbounded.
        QTest::newRow("none") << QDateTime() << false;
    }
    void dischargeDateRange()
    {
        QFETCH(QDateTime, at);
        QFETCH(bool, valid);
        // The lower bound carries 400 extra ms, yet exactly kAdmitted passes, so milliseconds are
        // ignored on both ends.
        QCOMPARE(DischargePanel::IsValidDischargeDate(at, kAdmitted.addMSecs(400), kDischargeNow), valid);
    }

    // The gate procedures: the latest order decides; a request waits while it has no status.
    void gateProcedures()
    {
        DischargeWard ward; // an admission holds one notice
        // The fixture's notice has status "P". An admission with no notice yields nullopt, not an
        // empty string.
        QCOMPARE(DischargeOrderStatus(QStringLiteral("126001")), std::optional<QString>(QStringLiteral("P")));
        QCOMPARE(DischargeOrderStatus(QStringLiteral("126999")), std::nullopt);
        QCOMPARE(PendingRequestCount(QStringLiteral("126001")), 0);
        ward.addPendingRequest();
        QCOMPARE(PendingRequestCount(QStringLiteral("126001")), 1);
        // A request marked 'X' no longer counts as pending.
        ward.conn().Execute(QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET RecordStatus = 'X'"));
        QCOMPARE(PendingRequestCount(QStringLiteral("126001")), 0);
        // An empty-string status counts the same as the unset one the row was inserted with.
        ward.conn().Execute(QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET RecordStatus = ''"));
        QCOMPARE(PendingRequestCount(QStringLiteral("126001")), 1);
    }

    // The maintained-room procedure must refuse calls without the gate's lock and reject the
    // status 'X'. With the lock it must record 'C' and the user who set it.
    void maintainedRoomStatuses()
    {
        DischargeWard ward;
        ward.addMaintainedRoom();
        db::Connection &c = ward.conn();
        // without the gate's lock the procedure does not run at all
        QVERIFY_THROWS_EXCEPTION(db::DbError, c.Call(QStringLiteral("STATION.sp_Nurse_Update_Maintained_Room"), {"126001", "N002", "C"}));
        {
            // The lock is taken inside a transaction, and the committed write is read back only
            // after the block closes.
            db::Transaction t(c);
            const db::AdmissionLock lock = AdmissionGate::take(c, *ReadAdmission(QStringLiteral("126001")), Act::RoomTransfer);
            // The rejected status throws, and the next check shows that it wrote nothing.
            QVERIFY_THROWS_EXCEPTION(db::DbError, c.Call(lock, QStringLiteral("STATION.sp_Nurse_Update_Maintained_Room"), {"126001", "N002", "X"}));
            QCOMPARE(ward.maintainedStatus(), QString());
            c.Call(lock, QStringLiteral("STATION.sp_Nurse_Update_Maintained_Room"), {"126001", "N002", "C"});
            t.commit();
        }
        QCOMPARE(ward.maintainedStatus(), QStringLiteral("C"));
        // With the only maintained row now closed with 'C', the check procedure returns an empty
        // result.
        QVERIFY(c.Call(QStringLiteral("STATION.sp_Nurse_Check_Maintained_Room"), {"126001"}).IsEOF());
        QCOMPARE(c.Query(QStringLiteral("SELECT UpdatedBy FROM STATION.tbNurseMaintainedRoom"))["UpdatedBy"].text(), QStringLiteral("N002"));
    }
};

NURSERY_TEST(DischargeDataTest)
#include "DischargeDataTest.moc"
