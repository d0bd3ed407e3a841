#include "DischargeFixture.h"
#include "discharge/DischargeData.h"
#include "platform/db/Connection.h"
#include "support/TestRegistry.h"

#include <QProcess>

using namespace testsupport;

// A workstation killed after the last write of the discharge, before its commit, leaves the
// admission, its maintained room and its reasons as they were.
class DischargeCrashTest : public QObject {
    Q_OBJECT
private slots:
    void killedBeforeTheCommitKeepsNothing()
    {
        DischargeWard ward;
        ward.addMaintainedRoom();
        ward.conn().Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET ReasonReferredTo = 'OLD REASON' WHERE IDNum = '126001'"));
        QProcess crash;
        crash.start(QStringLiteral(DISCHARGE_CRASH), {ward.connectionString(), QStringLiteral("126001")});
        QVERIFY(crash.waitForFinished(60000));
        QVERIFY2(crash.exitStatus() == QProcess::CrashExit, crash.readAllStandardError().constData());
        QCOMPARE(crash.readAllStandardOutput().trimmed(), QByteArray("written"));
        QVERIFY(!ward.discharged());
        QVERIFY(ward.patient("ResultID").isNull());
        QCOMPARE(ward.maintainedStatus(), QString());
        QCOMPARE(ward.patient("ReasonReferredTo").toString(), QStringLiteral("OLD REASON"));
        QCOMPARE(ward.hamaReason(), QString());
        // and the admission is free for the next workstation's discharge
        QVERIFY(SaveChartDischarge([] {
            DischargeEntry e;
            e.idNum = QStringLiteral("126001");
            e.dischargeDate = kDischargeNow;
            e.resultCode = e.dispositionCode = QStringLiteral("1");
            e.userId = QStringLiteral("N002");
            return e;
        }()));
        QCOMPARE(ward.maintainedStatus(), QStringLiteral("D"));
    }
};

NURSERY_TEST(DischargeCrashTest)
#include "DischargeCrashTest.moc"
