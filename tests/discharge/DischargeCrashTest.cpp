#include "DischargeFixture.h"
#include "discharge/DischargeData.h"
#include "platform/db/Connection.h"
#include "support/TestRegistry.h"

#include <QProcess>

using namespace testsupport;

// A workstation killed after the last write of a discharge or a direct room transfer, before
// its commit, leaves the admission, its maintained room, its reasons and the transfer rows as
// they were.
class DischargeCrashTest : public QObject {
    Q_OBJECT

    // Runs the crash runner; true when it wrote its save and then died.
    static bool killedAfterWriting(const QStringList &args)
    {
        QProcess crash;
        crash.start(QStringLiteral(DISCHARGE_CRASH), args);
        if (!crash.waitForFinished(60000) || crash.exitStatus() != QProcess::CrashExit) {
            qWarning("%s", crash.readAllStandardError().constData());
            return false;
        }
        return crash.readAllStandardOutput().trimmed() == "written";
    }

private slots:
    void killedBeforeTheCommitKeepsNothing()
    {
        DischargeWard ward;
        ward.addMaintainedRoom();
        ward.conn().Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET ReasonReferredTo = 'OLD REASON' WHERE IDNum = '126001'"));
        QVERIFY(killedAfterWriting({ward.connectionString(), QStringLiteral("126001")}));
        QVERIFY(!ward.discharged());
        QVERIFY(ward.patient("ResultID").isNull());
        QCOMPARE(ward.maintainedStatus(), QString());
        QCOMPARE(ward.patient("ReasonReferredTo").toString(), QStringLiteral("OLD REASON"));
        QCOMPARE(ward.hamaReason(), QString());
        // and the admission is free for the next workstation's discharge
        QVERIFY(SaveChartDischarge([] {
            DischargeEntry e;
            e.admission = *ReadAdmission(QStringLiteral("126001"));
            e.dischargeDate = kDischargeNow;
            e.resultCode = e.dispositionCode = QStringLiteral("1");
            e.userId = QStringLiteral("N002");
            return e;
        }()));
        QCOMPARE(ward.maintainedStatus(), QStringLiteral("D"));
    }

    void killedTransferKeepsThePatientInHerRoom()
    {
        DischargeWard ward;
        ward.addMaintainedRoom();
        fixtures::addRoom(ward.conn(), QStringLiteral("NICU-09"));
        QVERIFY(killedAfterWriting({ward.connectionString(), QStringLiteral("126001"), QStringLiteral("NICU-09")}));
        QCOMPARE(ward.patient("RoomID").toString(), QStringLiteral("NICU-01"));
        QCOMPARE(db::Money::fromVariant(ward.patient("RoomRate")).toString(), QStringLiteral("1500.00"));
        QVERIFY(ward.conn().Query(QStringLiteral("SELECT IDNum FROM STATION.tbRoomTransferRequest")).IsEOF());
        QCOMPARE(ward.maintainedStatus(), QString());
    }
};

NURSERY_TEST(DischargeCrashTest)
#include "DischargeCrashTest.moc"
