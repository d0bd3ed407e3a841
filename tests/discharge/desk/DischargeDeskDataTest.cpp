/*
 * Tests SaveDeskDischarge, DeskLogRemarks and ReadStoredCodes directly against the database,
 * without the desk form. deskSave builds one fixed save for admission 126001, with a padded user
 * ID and a diagnosis ending in a blank, so that trimming shows in what is stored. The tests read
 * the results back through a second connection to see what was committed, and check that an
 * existing billing date is kept, that a failed or refused save leaves nothing behind, and that
 * changes made at another station since the read are refused with a message naming them.
 */
#include "../DischargeFixture.h"
#include "discharge/desk/DischargeDeskData.h"
#include "platform/db/DbError.h"
#include "support/TestRegistry.h"

using testsupport::DischargeWard;
using testsupport::TestDatabase;

namespace {

DeskSave deskSave(bool resultOnly)
{
    DeskSave s;
    s.entry.admission = *ReadAdmission(QStringLiteral("126001"));
    // A minute before the fixture's "now", so the date is in the past.
    s.entry.dischargeDate = testsupport::kDischargeNow.addSecs(-60);
    s.entry.resultCode = QStringLiteral("2");
    s.entry.dispositionCode = QStringLiteral("5");
    s.entry.userId = QStringLiteral("N002 ");
    s.entry.doctorCode = QStringLiteral("D001");
    s.entry.reason = QStringLiteral("PARENTS' DECISION");
    // Stored as "TERM NEWBORN,\nWELL": the trailing blank is dropped and the inner line break is
    // kept.
    s.finalDiagnosis = QStringLiteral("TERM NEWBORN,\nWELL ");
    s.stationCode = QStringLiteral("NIC");
    s.resultOnly = resultOnly;
    // Asks for BillingDate to be stamped, but only for a full discharge and only when it is empty.
    s.autoBillingDate = true;
    return s;
}

QVariant history(DischargeWard &ward, const char *column)
{
    // Gives the first row's value, or a null QVariant for a null column.
    return ward.conn().Query(QStringLiteral("SELECT %1 AS v FROM PATIENT_DATA.tbPatientHistory WHERE IDNum = '126001'").arg(QLatin1String(column)))["v"].value();
}

} // namespace

class DischargeDeskDataTest : public QObject {
    Q_OBJECT
private slots:
    // What each kind of save leaves, as a second workstation sees it once the call returns.
    void savesAndCommits()
    {
        for (const bool resultOnly : {false, true}) {
            DischargeWard ward;
            const DeskSave s = deskSave(resultOnly);
            QVERIFY(SaveDeskDischarge(s));
            // A separate connection sees only committed rows, so these checks show that the save
            // committed before returning.
            std::unique_ptr<db::Connection> other = ward.openAnother();
            const db::Recordset p = other->Query(
                QStringLiteral("SELECT DcrDate, BillingDate, ResultID, DispositionID FROM PATIENT_DATA.tbPatient WHERE IDNum = '126001'"));
            // A result-only save sets neither the discharge date nor the billing date, but still
            // writes the result and disposition codes.
            QCOMPARE(p["DcrDate"].isNull(), resultOnly);
            QCOMPARE(p["BillingDate"].isNull(), resultOnly);
            QCOMPARE(p["ResultID"].text(), QStringLiteral("2"));
            QCOMPARE(p["DispositionID"].text(), QStringLiteral("5"));
            QCOMPARE(other->Query(QStringLiteral("SELECT FinalDiagnosis FROM PATIENT_DATA.tbPatientHistory WHERE IDNum = '126001'"))[0].text(),
                     QStringLiteral("TERM NEWBORN,\nWELL"));
            QCOMPARE(ward.hamaReason(), QStringLiteral("PARENTS' DECISION"));
            // Built from the trimmed diagnosis; the transfer-to part stays empty because deskSave
            // sets none.
            const QString remarks = QStringLiteral("Discharged patient; Saved Result: 2;Saved Final Diagnosis: TERM NEWBORN,\nWELL;"
                                                   "Saved Disposition: 5;Saved Reason: PARENTS' DECISION;Saved TransferTo: ");
            QCOMPARE(DeskLogRemarks(s), remarks);
            const db::Recordset log = other->Query(QStringLiteral("SELECT UserID, StationID FROM STATION.tbStationLogs WHERE Remarks = ?"), {remarks});
            QVERIFY(!log.IsEOF());
            QCOMPARE(log["StationID"].text(), QStringLiteral("NIC"));
        }
    }

    void billingDateStampedOnlyWhenEmpty()
    {
        DischargeWard ward;
        const QDateTime billed(QDate(2026, 12, 10), QTime(9, 0));
        // A billing date already present must survive the save unchanged.
        ward.conn().Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET BillingDate = ? WHERE IDNum = '126001'"), {billed});
        QVERIFY(SaveDeskDischarge(deskSave(false)));
        QCOMPARE(ward.patient("BillingDate").toDateTime(), billed);
    }

    // A write that fails, or a discharge the component refuses, leaves the admission as it was.
    void nothingKeptWhenAPartFails()
    {
        for (const bool refused : {false, true}) {
            DischargeWard ward;
            DeskSave s = deskSave(false);
            if (refused)
                s.entry.dischargeDate = testsupport::kAdmitted.addDays(-1);
            else
                TestDatabase::executeAsOwner(ward.conn(), QStringLiteral("ALTER TABLE STATION.tbStationLogs RENAME TO tbStationLogsGone"));
            if (refused)
                QVERIFY(!SaveDeskDischarge(s));
            else
                QVERIFY_THROWS_EXCEPTION(db::DbError, SaveDeskDischarge(s));
            QVERIFY(!ward.discharged());
            QVERIFY(ward.patient("BillingDate").isNull());
            QVERIFY(ward.patient("ResultID").isNull());
            QVERIFY(history(ward, "FinalDiagnosis").isNull());
            QCOMPARE(ward.hamaReason(), QString());
            // The failed save must not leave an open transaction on the shared connection.
            QVERIFY(!ward.conn().InTransaction());
        }
    }

    // Another station moved or discharged her after the desk read her row: nothing is written
    // and the refusal names her and the change.
    void refusedAfterAnotherStation_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("told");
        // the desk showed an empty diagnosis; the doctor's order wrote one since
        QTest::newRow("diagnosis written elsewhere")
            << QStringLiteral("UPDATE PATIENT_DATA.tbPatientHistory SET FinalDiagnosis = 'SEPSIS, RULED OUT' WHERE IDNum = '126001'")
            << QStringLiteral("The final diagnosis of DELA CRUZ, BABY BOY (126001) was changed at another station since it was shown: "
                              "it now holds \"SEPSIS, RULED OUT\". Nothing was saved.");
        QTest::newRow("moved") << QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET RoomID = 'NICU-07' WHERE IDNum = '126001'")
                               << QStringLiteral("DELA CRUZ, BABY BOY (126001) was moved to NICU-07 since this window opened. "
                                                 "The discharge was not saved.");
        QTest::newRow("discharged") << QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET DcrDate = '2026-12-09 10:42:00', ResultID = '1' "
                                                      "WHERE IDNum = '126001'")
                                    << QStringLiteral("DELA CRUZ, BABY BOY (126001) was discharged at 12/09/2026 10:42. "
                                                      "The discharge was not saved.");
    }
    void refusedAfterAnotherStation()
    {
        QFETCH(QString, change);
        QFETCH(QString, told);
        DischargeWard ward;
        DeskSave s = deskSave(false);
        // The desk showed an empty diagnosis, so a diagnosis written since then counts as a
        // change.
        s.shownDiagnosis = QString();
        ward.conn().Execute(change);
        try {
            // A change is expected to be reported as a thrown DbError with the Refused number;
            // QFAIL runs only if no error is thrown.
            SaveDeskDischarge(s);
            QFAIL("the desk's discharge was saved");
        } catch (const db::DbError &e) {
            QCOMPARE(e.number(), db::DbError::Refused);
            QCOMPARE(e.description(), told);
        }
        // ResultID is "1" only because the "discharged" change wrote it itself; the refused save
        // writes nothing.
        QCOMPARE(ward.patient("ResultID").toString(), change.contains(QLatin1String("DcrDate")) ? QStringLiteral("1") : QString());
        QVERIFY(!ward.discharged() || change.contains(QLatin1String("DcrDate")));
        QCOMPARE(history(ward, "FinalDiagnosis").toString(),
                 change.contains(QLatin1String("FinalDiagnosis")) ? QStringLiteral("SEPSIS, RULED OUT") : QString());
        // A refused save leaves no station-log row either.
        QCOMPARE(ward.logRows(DeskLogRemarks(s)), 0);
    }

    void storedCodes()
    {
        DischargeWard ward;
        QCOMPARE(ReadStoredCodes(QStringLiteral("126001")).dispositionId, QString());
        ward.conn().Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET ResultID = '4', DispositionID = '2' WHERE IDNum = '126001'"));
        // An ID padded with spaces still finds the admission.
        const StoredCodes c = ReadStoredCodes(QStringLiteral(" 126001 "));
        QCOMPARE(c.resultId, QStringLiteral("4"));
        QCOMPARE(c.dispositionId, QStringLiteral("2"));
    }
};

NURSERY_TEST(DischargeDeskDataTest)
#include "DischargeDeskDataTest.moc"
