#include "DischargeFixture.h"
#include "platform/db/Connection.h"
#include "support/TestRegistry.h"

using testsupport::DischargeWard;
using testsupport::kAdmitted;

class PatientDischargeTest : public QObject {
    Q_OBJECT
private slots:
    void refusesWithoutWriting_data()
    {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QDateTime>("at");
        QTest::addColumn<bool>("alreadyDischarged");
        QTest::addColumn<bool>("expected");
        QTest::newRow("at the admission") << "126001" << kAdmitted << false << true;
        QTest::newRow("admission's second, milliseconds on") << "126001" << kAdmitted.addMSecs(999) << false << true;
        QTest::newRow("one second before the admission") << "126001" << kAdmitted.addSecs(-1) << false << false;
        QTest::newRow("unknown admission") << "126999" << kAdmitted.addDays(1) << false << false;
        QTest::newRow("already discharged") << "126001" << kAdmitted.addDays(1) << true << false;
        QTest::newRow("no date") << "126001" << QDateTime() << false << false;
    }
    void refusesWithoutWriting()
    {
        QFETCH(QString, idNum);
        QFETCH(QDateTime, at);
        QFETCH(bool, alreadyDischarged);
        QFETCH(bool, expected);
        DischargeWard ward;
        const QDateTime earlier = kAdmitted.addSecs(3600);
        if (alreadyDischarged)
            ward.conn().Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET DcrDate = ?, ResultID = '2' WHERE IDNum = '126001'"),
                                {earlier});
        QCOMPARE(gPatientSearch->Admission.DischargePatient(idNum, at, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("N002"),
                                                            QStringLiteral("NICU-01"), QStringLiteral("D001")),
                 expected);
        if (expected) {
            QCOMPARE(ward.patient("DcrDate").toDateTime(), kAdmitted);
            return;
        }
        if (alreadyDischarged) {
            QCOMPARE(ward.patient("DcrDate").toDateTime(), earlier);
            QCOMPARE(ward.patient("ResultID").toString(), QStringLiteral("2"));
        } else {
            QVERIFY(!ward.discharged());
        }
        QVERIFY(ward.patient("DcrUserID").isNull());
    }

    void recordsEveryPartInTheCallersTransaction()
    {
        DischargeWard ward;
        const QDateTime at = kAdmitted.addDays(3).addMSecs(250);
        {
            db::Transaction t(ward.conn());
            QVERIFY(gPatientSearch->Admission.DischargePatient(QStringLiteral(" 126001 "), at, QStringLiteral("4"), QStringLiteral("4"),
                                                               QStringLiteral("N002"), QStringLiteral("NICU-01"), QStringLiteral("D001")));
            // not committed: rolled back with the caller's guard
        }
        QVERIFY(!ward.discharged());
        QVERIFY(gPatientSearch->Admission.DischargePatient(QStringLiteral("126001"), at, QStringLiteral("4"), QStringLiteral("4"),
                                                           QStringLiteral("N002"), QStringLiteral("NICU-01"), QStringLiteral("D001")));
        QCOMPARE(ward.patient("DcrDate").toDateTime(), kAdmitted.addDays(3));
        for (const auto &[column, value] : {std::pair{"ResultID", "4"}, {"DispositionID", "4"}, {"DcrUserID", "N002"},
                                            {"DcrRoomID", "NICU-01"}, {"DcrDoctorID", "D001"}})
            QCOMPARE(ward.patient(column).toString(), QLatin1String(value));
    }
};

NURSERY_TEST(PatientDischargeTest)
#include "PatientDischargeTest.moc"
