#include "discharge/caserate/CaseRateSendFixture.h"
#include "foundation/state/chart/CurrentChart.h"
#include "platform/db/DbError.h"
#include "server/Rows.h"
#include "support/CheckFixtures.h"
#include "support/MessageScript.h"
#include "support/ModalScript.h"
#include "support/TestRegistry.h"

#include <QProcess>
#include <QRadioButton>
#include <QTableView>
#include <QTextEdit>

using namespace testsupport;

namespace {

db::Recordset failing(const db::Procedure &, db::Connection &, const QVariantList &)
{
    throw db::DbError(db::DbError::Statement, QStringLiteral("The server went away."));
}

// A nurse's case-rate order: RDS on grid row 2 tagged first, a circumcision alone on row 4,
// jaundice with an exchange transfusion on row 5 tagged second; the case rates' doctors (the
// second's without an amount yet) and two other doctors on fee rows 1 and 3.
void fillOrder(frmHBPSCaseRate &f)
{
    for (int row = 1; row < f.mshflxICD->Rows(); ++row)
        diagnosisRow(f, row, {}, {}, {});
    diagnosisRow(f, 2, QStringLiteral("P22.0"), {}, QStringLiteral("RESPIRATORY DISTRESS SYNDROME, MILD"), {}, kFirstCaseRateColour);
    diagnosisRow(f, 4, {}, QStringLiteral("54160"), QStringLiteral("CIRCUMCISION"));
    diagnosisRow(f, 5, QStringLiteral("P59.9"), QStringLiteral("36450"), QStringLiteral("EXCHANGE TRANSFUSION"),
                 QStringLiteral("NEONATAL JAUNDICE"), kSecondCaseRateColour);
    clearFees(f);
    feeRow(*f.flxCaseRate1Dr, 1, QStringLiteral("D001"), QStringLiteral("CRUZ, JUAN"), QStringLiteral("12,500"));
    feeRow(*f.flxCaseRate2Dr, 1, QStringLiteral("D004"), QStringLiteral("REYES, ROSA"), QString()); // no amount yet
    feeRow(*f.mshflxPF, 1, QStringLiteral("D002"), QStringLiteral("O'BRIEN, ANA"), QStringLiteral("1,000"));
    feeRow(*f.mshflxPF, 3, QStringLiteral("D003"), QStringLiteral("LIM, CARLO"), QStringLiteral("500"));
    f.txtRemarks->setPlainText(QStringLiteral("PAY AT CASHIER"));
}

// Opens the order, runs `act`, and answers the send question Yes and the validation as N001.
int sendOrder(ModalScript &modals, const std::function<void(frmHBPSCaseRate &)> &act, bool &open)
{
    modals.expect("frmHBPSCaseRate", [&](QDialog &d) {
        auto &f = static_cast<frmHBPSCaseRate &>(d);
        act(f);
        open = f.isVisible();
    });
    validation(modals, QStringLiteral("N001"));
    frmHBPSCaseRate form;
    return form.exec();
}

} // namespace

// What a save or send of the case-rate order writes, and that a send refused or failing
// midway writes nothing.
class CaseRateOrderWritesTest : public QObject {
    Q_OBJECT
private slots:
    // The case-rate layout with the diagnosis grid and the checklist: every row of the order
    // replaced, the names' apostrophes kept, only the done items stored, and the form closed.
    void sendWritesTheOrder()
    {
        CaseRateWard ward;
        for (const char *s : {"UseICDNurseDischarge", "IsAllowBillingCheckListEntry", "isallowopenclosetank"})
            ward.set(QLatin1String(s), 1);
        addEarlierOrderRows(ward.conn(), QStringLiteral("126016"));
        ward.conn().Execute(QStringLiteral("UPDATE STATION.tbNurse_BillingCheckList SET Status = 1 WHERE IDNum = '126016'"));
        server::insertRow(ward.conn(), "STATION.tbNurse_BillingCheckList", {{"IDNum", "126016"}, {"ItemNo", 7}, {"Status", 2}});
        gCurrentChart.patientName = QStringLiteral("O'NEIL, BABY GIRL ");
        MessageScript script;
        script.yes(kSendQuestion);
        ModalScript modals;
        bool open = true;
        const int answer = sendOrder(modals, [](frmHBPSCaseRate &f) {
            fillOrder(f);
            clickCheckListItem(f, 3);
            clickCheckListItem(f, 3); // done
            clickCheckListItem(f, 6); // pending
            f.Command1[1]->click();
        }, open);
        script.verifyDone();
        modals.verifyDone();
        QCOMPARE(answer, int(QDialog::Accepted));
        QVERIFY(!open);
        const QStringList expected{
            "fee|D002|O'BRIEN, ANA|100000|1|",
            "fee|D003|LIM, CARLO|50000|3|",
            "fee|D001|CRUZ, JUAN|1250000|1|1",
            "fee|D004|REYES, ROSA|<null>|1|2",
            "dx|P22.0|1|Y",
            "dx|P59.9|2|N",
            "code||54160|||CIRCUMCISION",
            "code|1||P22.0|RESPIRATORY DISTRESS SYNDROME, MILD|",
            "code|2|36450|P59.9|NEONATAL JAUNDICE|EXCHANGE TRANSFUSION",
            "check|3|2|N001",
            "check|7|2|N001",
            "notice|F|RESPIRATORY DISTRESS SYNDROME, MILD; NEONATAL JAUNDICE|CIRCUMCISION(54160); EXCHANGE TRANSFUSION(36450)|"
            "CRUZ, JUAN               12,500\r\nREYES, ROSA               \r\nO'BRIEN, ANA               1,000\r\nLIM, CARLO               500|PAY AT CASHIER|"
            "O'NEIL, BABY GIRL",
        };
        QCOMPARE(orderRows(ward.conn(), QStringLiteral("126016")), expected);
        QCOMPARE(ward.field(QStringLiteral("PatientType")), QStringLiteral("I"));
        QCOMPARE(ward.field(QStringLiteral("IsAutoDate")), QStringLiteral("0"));
    }

    // The plain layout without the diagnosis grid: the typed texts go, "NONE" for no
    // operation on a send and "" on a save, and no diagnosis, fee or checklist row is touched.
    void plainLayout_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("procedure");
        QTest::newRow("send") << 1 << "F" << "NONE";
        QTest::newRow("save") << 0 << "S" << "";
    }
    void plainLayout()
    {
        QFETCH(int, button);
        QFETCH(QString, status);
        QFETCH(QString, procedure);
        CaseRateWard ward;
        ward.set(QStringLiteral("DOrderCaseRate"), 0);
        ward.set(QStringLiteral("EnableSaveButtonDischargeOrder"), 1);
        addEarlierOrderRows(ward.conn(), QStringLiteral("126016"));
        const QStringList before = orderRows(ward.conn(), QStringLiteral("126016"));
        MessageScript script;
        if (button == 1)
            script.yes(kSendQuestion);
        ModalScript modals;
        bool open = true;
        modals.expect("frmHBPSCaseRate", [&](QDialog &d) {
            auto &f = static_cast<frmHBPSCaseRate &>(d);
            f.txtMedDiagnosis->setPlainText(QStringLiteral("NEONATAL JAUNDICE"));
            f.txtMedicalFees->setPlainText(QStringLiteral("DR. CRUZ 1,500"));
            f.optWithOperation[1]->click();
            f.Command1[size_t(button)]->click();
            open = f.isVisible();
        });
        validation(modals, QStringLiteral("N001"));
        if (button == 0)
            modals.expect("frmCustomMessage", [](QDialog &) {}); // the saved message
        frmHBPSCaseRate form;
        form.exec();
        script.verifyDone();
        modals.verifyDone();
        QVERIFY(!open);
        QCOMPARE(orderRows(ward.conn(), QStringLiteral("126016")).mid(0, before.size()), before);
        QCOMPARE(ward.field(QStringLiteral("RecordStatus")), status);
        QCOMPARE(ward.field(QStringLiteral("FinalDiagnosis")), QStringLiteral("NEONATAL JAUNDICE"));
        QCOMPARE(ward.field(QStringLiteral("MedicalFees")), QStringLiteral("DR. CRUZ 1,500"));
        QCOMPARE(ward.field(QStringLiteral("Procedures")), procedure);
    }

    // Where the diagnosis and fee grids stand in for the typed boxes, none is built, and the
    // operation's date still goes as the pickers held it: today for a new order, the saved one
    // for a revoked order, brought up to the admission when saved before it.
    void gridsStandInForTypedBoxes_data()
    {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<int>("daysBeforeAdmission"); // -1: the operation as saved
        QTest::newRow("new order") << "126016" << -1;
        QTest::newRow("revoked order") << "126014" << -1;
        QTest::newRow("operation before the admission") << "126014" << 5;
    }
    void gridsStandInForTypedBoxes()
    {
        QFETCH(QString, idNum);
        QFETCH(int, daysBeforeAdmission);
        CaseRateWard ward(idNum);
        for (const char *s : {"UseICDNurseDischarge", "EnableSaveButtonDischargeOrder"})
            ward.set(QLatin1String(s), 1);
        const auto operation = [&] {
            return ward.conn()
                .Query(QStringLiteral("SELECT OperationDate FROM STATION.tbNurseDischargeNotice WHERE IDNum = ?"), {idNum})[0]
                .toDateTime();
        };
        QDateTime expected = kOrderNow;
        if (idNum == u"126014") {
            ward.setStatus(idNum, QStringLiteral("R"));
            expected = operation();
            QVERIFY(expected.isValid());
            if (daysBeforeAdmission > 0) {
                const QDate admitted = ward.conn()
                                           .Query(QStringLiteral("SELECT AdmDate FROM PATIENT_DATA.tbPatient WHERE IDNum = ?"), {idNum})[0]
                                           .toDateTime()
                                           .date();
                ward.conn().Execute(QStringLiteral("UPDATE STATION.tbNurseDischargeNotice SET OperationDate = ? WHERE IDNum = ?"),
                                    {QDateTime(admitted.addDays(-daysBeforeAdmission), expected.time()), idNum});
                expected = QDateTime(admitted, expected.time());
            }
        }
        ModalScript modals;
        bool built = true;
        modals.expect("frmHBPSCaseRate", [&](QDialog &d) {
            auto &f = static_cast<frmHBPSCaseRate &>(d);
            built = f.txtOperation || f.txtMedicalFees || f.txtMedDiagnosis || f.dtpOperation || f.dtpOperTime;
            f.Command1[0]->click();
        });
        validation(modals, QStringLiteral("N001"));
        modals.expect("frmCustomMessage", [](QDialog &) {}); // the saved message
        frmHBPSCaseRate form;
        form.exec();
        modals.verifyDone();
        QVERIFY(!built);
        QCOMPARE(ward.field(QStringLiteral("RecordStatus"), idNum), QStringLiteral("S"));
        QCOMPARE(operation(), expected);
    }

    // A send stopped inside its transaction leaves the admission as before the click and
    // the form open: 126001's oxygen tank open, the tank unreadable, the notice failing, billing
    // processing the order (the form keeps its entries), or another station sending it while
    // the form was open (the form shows that order).
    void stoppedSendWritesNothing_data()
    {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("stop");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("title");
        QTest::newRow("open tank") << "126001" << "" << "You can't send discharge order right now, please turn- off the tank first."
                                   << "Notification";
        QTest::newRow("tank unreadable") << "126016" << "tank" << kSaveFailed << "Warning";
        QTest::newRow("notice failing") << "126016" << "notice" << kSaveFailed << "Warning";
        QTest::newRow("processed meanwhile") << "126016" << "P"
                                             << "Sorry, transaction will not proceed. Discharge notice was already processed." << "Warning";
        QTest::newRow("sent meanwhile") << "126016" << "F"
                                        << "Sorry, the discharge order of OCAMPO, BABY GIRL MANALO (126016) was sent by another station "
                                           "since this window opened."
                                        << "Notification";
    }
    void stoppedSendWritesNothing()
    {
        QFETCH(QString, idNum);
        QFETCH(QString, stop);
        QFETCH(QString, box);
        QFETCH(QString, title);
        CaseRateWard ward(idNum);
        for (const char *s : {"UseICDNurseDischarge", "IsAllowBillingCheckListEntry", "isallowopenclosetank"})
            ward.set(QLatin1String(s), 1);
        addEarlierOrderRows(ward.conn(), idNum);
        if (stop == u"tank")
            fixtures::breakTable(ward.conn(), QStringLiteral("STATION.tbOpenClosetank"));
        std::optional<ProcedureWatch> broken;
        if (stop == u"notice")
            broken.emplace(QStringLiteral("STATION.Nurse_SendDcrNotice"), failing);
        const bool meanwhile = stop == u"P" || stop == u"F";
        if (meanwhile) // a saved order: Send is offered when the form opens
            ward.conn().Execute(QStringLiteral("INSERT INTO STATION.tbNurseDischargeNotice (IDNum, RecordStatus) VALUES (?, 'S')"),
                                {idNum});
        QStringList before;
        MessageScript script;
        script.yes(kSendQuestion).ok(box);
        ModalScript modals;
        bool open = false;
        QString remarks;
        sendOrder(modals, [&](frmHBPSCaseRate &f) {
            if (meanwhile)
                ward.setStatus(idNum, stop);
            before = orderRows(ward.conn(), idNum);
            fillOrder(f);
            clickCheckListItem(f, 1);
            clickCheckListItem(f, 1);
            f.Command1[1]->click();
            remarks = f.txtRemarks->toPlainText();
        }, open);
        script.verifyDone();
        modals.verifyDone();
        QVERIFY(open);
        QCOMPARE(remarks, stop == u"F" ? QString() : QStringLiteral("PAY AT CASHIER"));
        QCOMPARE(script.last().title, title);
        QCOMPARE(orderRows(ward.conn(), idNum), before);
    }

    // A workstation killed after writing the whole send, before its commit, leaves the
    // admission's fees, diagnoses, ICD / RVS rows, notice and checklist as they were.
    void killedBeforeTheCommitKeepsNothing()
    {
        CaseRateWard ward;
        addEarlierOrderRows(ward.conn(), QStringLiteral("126016"));
        const QStringList before = orderRows(ward.conn(), QStringLiteral("126016"));
        QProcess crash;
        crash.start(QStringLiteral(DISCHARGE_CRASH), {ward.connectionString(), QStringLiteral("126016"), QStringLiteral("--caserate")});
        QVERIFY(crash.waitForFinished(60000));
        QVERIFY2(crash.exitStatus() == QProcess::CrashExit, crash.readAllStandardError().constData());
        QCOMPARE(crash.readAllStandardOutput().trimmed(), QByteArray("written"));
        QCOMPARE(orderRows(ward.conn(), QStringLiteral("126016")), before);
    }
};

NURSERY_TEST(CaseRateOrderWritesTest)
#include "CaseRateOrderWritesTest.moc"
