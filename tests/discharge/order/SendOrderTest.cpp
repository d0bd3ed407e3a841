/*
 * Drives the Send button of the order form, mostly for admission 126016, which has no notice yet.
 * It also tests the send functions beneath the form. `checks` walks a table of pre-send refusals
 * and failures that must leave the form open and the row without "F". Other slots cover the
 * confirm/validate retry loop and the fourteen arguments recorded by ProcedureCalls on the send
 * procedure. ProcedureWatch makes a send throw after its write so the rollback can be checked. The
 * last two slots call SendDischargeOrder and SaveCaseRateOrder directly, without the form, to show
 * that the server-side and admission checks refuse stale sends.
 */
#include "OrderFixture.h"
#include "discharge/order/CaseRateOrderSend.h"
#include "discharge/order/DischargeOrderData.h"
#include "foundation/admission/AdmissionGate.h"
#include "foundation/checks/CF4Rule.h"
#include "platform/db/DbError.h"
#include "server/Rows.h"
#include "support/CheckFixtures.h"
#include "support/MessageScript.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimeEdit>
#include <optional>

using testsupport::MessageScript;
using testsupport::ModalScript;
using testsupport::OrderWard;
using testsupport::ProcedureCalls;
using testsupport::ProcedureWatch;
using testsupport::runOrder;

namespace {

// The procedures watched here: the send itself, and the re-check run before it.
const QString kSend = QStringLiteral("STATION.Nurse_SendDcrNotice");
const QString kCheck = QStringLiteral("STATION.Nurse_CheckDcrNotice");
// A prefix only; the form appends the patient to it, as with kNotSaved's trailing space.
const QString kConfirm = QStringLiteral("Are you sure to send final discharge notice of ");
const QString kNotSaved = QStringLiteral("Selected transaction(s) will not be saved! ");
const QString kUnpaid = QStringLiteral("There are still unpaid assessments.");
const QString kProcessed = QStringLiteral("Sorry, patient's discharge order was already processed by Billing department.");
// The warning prefix; a failure's own text follows it, as in failingSendRollsBack.
const QString kFailed = QStringLiteral("Error While Saving Discharged Notice  ");

// A replacement body for ProcedureWatch that throws without calling the real procedure, so nothing
// reaches the database.
db::Recordset failing(const db::Procedure &, db::Connection &, const QVariantList &)
{
    throw db::DbError(db::DbError::Statement, QStringLiteral("The server went away."));
}

} // namespace

class SendOrderTest : public QObject {
    Q_OBJECT
private slots:
    // The checks before the send, in their order: each refusal (or failure) ends the send
    // with the form open and the notice untouched; a check passed reaches the confirmation,
    // answered No here.
    void checks()
    {
        // One pre-send scenario. arrange runs before the form opens. before and after run inside
        // the modal loop around the click. recheckFails swaps the re-check procedure for `failing`
        // only once the form has loaded.
        struct Case {
            const char *name;
            std::function<void(OrderWard &)> arrange;
            QStringList boxes; // parts of the texts, in order
            std::function<void(OrderWard &, frmHBPS &)> before = {};
            std::function<void(frmHBPS &)> after = {};
            bool recheckFails = false;
        };
        // An unpaid assessment for 126016. It only blocks a send when ChkUnpaidAssessDOrder is
        // "1", as the first two cases show.
        auto unpaid = [](OrderWard &w) {
            server::insertRow(w.conn(), "BILLING.tbCashAssessment",
                              {{"RefNum", "CA000031"}, {"IDNum", "126016"}, {"AssessType", "NU"}, {"Amount", 150.0}});
        };
        // Builds an arrange step for a tank row on station NIC, with the tank flag on. Status 1 is
        // refused; 0 passes to the confirmation.
        auto tank = [](int status) {
            return [status](OrderWard &w) {
                w.setHospitalFlag(QStringLiteral("isallowopenclosetank"), 1);
                server::insertRow(w.conn(), "STATION.tbOpenClosetank",
                                  {{"StationID", "NIC"}, {"IDNum", "126016"}, {"ItemID", "OX01"}, {"Status", status}});
            };
        };
        // Each case ends at its last box. For example, "unpaid assessments, setting on" expects
        // only kUnpaid, answered OK. The send stops there: one box, the form open, and no "F" row.
        // "The CF4 complete" reaches kConfirm and is answered No.
        const std::vector<Case> cases = {
            {"unpaid assessments, setting off", unpaid, {kConfirm}},
            {"unpaid assessments, setting on",
             [unpaid](OrderWard &w) {
                 unpaid(w);
                 w.setParameter(QStringLiteral("ChkUnpaidAssessDOrder"), QStringLiteral("1"));
             },
             {kUnpaid}},
            {"unpaid assessments unreadable",
             [](OrderWard &w) {
                 w.setParameter(QStringLiteral("ChkUnpaidAssessDOrder"), QStringLiteral("1"));
                 fixtures::breakTable(w.conn(), QStringLiteral("BILLING.tbCashAssessment"));
             },
             {kFailed}},
            {"a final diagnosis of blanks",
             [](OrderWard &w) { w.setHospitalFlag(QStringLiteral("isClearFinalDiag"), 1); },
             {QStringLiteral("Please enter Final Diagnosis.")},
             [](OrderWard &, frmHBPS &f) { f.txtMedDiagnosis->setPlainText(QStringLiteral("   ")); },
             [](frmHBPS &f) { QCOMPARE(QApplication::focusWidget(), f.txtMedDiagnosis); }},
            {"an open tank", tank(1), {QStringLiteral("please close the tank first.")}},
            {"a closed tank", tank(0), {kConfirm}},
            {"an open tank, not watched", [](OrderWard &w) {
                 // With the flag off, the open tank row is ignored and the send reaches the
                 // confirmation.
                 w.setHospitalFlag(QStringLiteral("isallowopenclosetank"), 0);
                 server::insertRow(w.conn(), "STATION.tbOpenClosetank", {{"IDNum", "126016"}, {"Status", 1}});
             }, {kConfirm}},
            {"a tank read failing",
             [](OrderWard &w) {
                 w.setHospitalFlag(QStringLiteral("isallowopenclosetank"), 1);
                 fixtures::breakTable(w.conn(), QStringLiteral("STATION.tbOpenClosetank"));
             },
             {kFailed}},
            {"processed while the form was open", [](OrderWard &) {}, {kProcessed},
             [](OrderWard &w, frmHBPS &) {
                 // The "P" row appears only after the form loaded without a notice, so only the
                 // re-check before the send can find it. Send stays enabled afterwards.
                 server::insertRow(w.conn(), "STATION.tbNurseDischargeNotice", {{"IDNum", "126016"}, {"RecordStatus", "P"}});
             },
             [](frmHBPS &f) { QVERIFY(f.Command1[0]->isEnabled()); }},
            {"the re-check failing", [](OrderWard &) {}, {kFailed}, {}, {}, true},
            {"the CF4 incomplete",
             [](OrderWard &w) {
                 w.setParameter(QStringLiteral("DcrOrderValidateCF4"), QStringLiteral("1"));
                 // The CF4 check is only exercised once the patient has a number in tbMaster2; the
                 // two CF4 cases differ only in the Complete update.
                 server::insertRow(w.conn(), "PATIENT_DATA.tbMaster2", {{"HospNum", "H100016"}, {"Philhealth", "190512345678"}});
                 w.conn().Execute(QStringLiteral("UPDATE STATION.tbNurseCF4 SET Complete = 0 WHERE IDNum = '126016'"));
             },
             {QStringLiteral("The PhilHealth CF4 of this patient is not complete.")}},
            {"the CF4 complete",
             [](OrderWard &w) {
                 w.setParameter(QStringLiteral("DcrOrderValidateCF4"), QStringLiteral("1"));
                 server::insertRow(w.conn(), "PATIENT_DATA.tbMaster2", {{"HospNum", "H100016"}, {"Philhealth", "190512345678"}});
             },
             {kConfirm}},
        };
        for (const Case &c : cases) {
            OrderWard ward;
            c.arrange(ward);
            MessageScript script;
            for (const QString &text : c.boxes)
                script.answer(text == kConfirm ? ui::Answer::No : ui::Answer::OK, text);
            bool open = false;
            // Declared inside the loop, so each case's watch is destroyed before the next case. It
            // is emplaced only after the load, so only calls made by the click meet the failure.
            std::optional<ProcedureWatch> broken;
            runOrder([&](frmHBPS &f) {
                if (c.recheckFails)
                    broken.emplace(kCheck, failing);
                if (c.before)
                    c.before(ward, f);
                f.Command1[0]->click();
                // Read right after the click, since the whole check sequence, boxes included, runs
                // before the click returns.
                open = f.isVisible();
                if (c.after)
                    c.after(f);
            });
            script.verifyDone();
            QVERIFY2(open, c.name);
            QCOMPARE(script.boxes().size(), int(c.boxes.size()));
            // Only the failure cases check the box title.
            if (c.boxes.first() == kFailed)
                QCOMPARE(script.last().title, QStringLiteral("Warning"));
            QVERIFY2(ward.field(QStringLiteral("RecordStatus")) != u"F", c.name);
        }
    }

    // A refused validation answered Yes asks the confirmation again before the next one;
    // answered No ends the send.
    void refusedValidation()
    {
        OrderWard ward;
        MessageScript script;
        // Traced: Yes to the confirmation, then Esc on the first sign-in, Yes to kNotSaved, and
        // Yes to the confirmation again. Next comes a wrong password, OK to its box, and No to
        // kNotSaved, which ends the send with no row written.
        script.yes(kConfirm).yes(kNotSaved).yes(kConfirm).ok(QStringLiteral("The password is wrong.")).no(kNotSaved);
        ModalScript modals;
        runOrder(modals, [](frmHBPS &f) { f.Command1[0]->click(); }, [&] {
            testsupport::validation(modals, QString());
            testsupport::validation(modals, QStringLiteral("N001"), QStringLiteral("wrong"));
        });
        script.verifyDone();
        modals.verifyDone();
        QCOMPARE(ward.field(QStringLiteral("RecordStatus")), QStringLiteral("<none>"));
    }

    // The fourteen values of a final order, by what the nurse chose; the form closes and the
    // notice reads them back.
    void fourteenValues_data()
    {
        QTest::addColumn<bool>("withOperation");
        QTest::addColumn<QString>("procedure");
        // With "No" the procedure argument is empty even though the box still holds the
        // admission's operation.
        QTest::newRow("No") << false << "";
        QTest::newRow("Yes") << true << "PHOTOTHERAPY, EXCHANGE";
    }
    void fourteenValues()
    {
        QFETCH(bool, withOperation);
        QFETCH(QString, procedure);
        OrderWard ward;
        ProcedureCalls sends(kSend);
        MessageScript script;
        script.yes(kConfirm);
        ModalScript modals;
        const QDate today = testsupport::kOrderNow.date();
        const int answer = runOrder(
            modals,
            [&](frmHBPS &f) {
                if (withOperation) {
                    f.optWithOperation[0]->click();
                    f.txtOperation->setFocus();
                    // Ctrl+End moves past the loaded "PHOTOTHERAPY", so the typed text is
                    // appended; capitalisation turns it into "PHOTOTHERAPY, EXCHANGE".
                    QTest::keyClick(f.txtOperation, Qt::Key_End, Qt::ControlModifier);
                    QTest::keyClicks(f.txtOperation, QStringLiteral(", exchange"));
                }
                // This time must come back both as the fourth argument and in OrderedDate.
                f.dtpOrderTime->setTime(QTime(9, 5, 7));
                f.txtMedicalFees->setFocus();
                // Typed in lower case; the default capitalisation sends "DR. CRUZ 1,500.00".
                QTest::keyClicks(f.txtMedicalFees, QStringLiteral("dr. cruz 1,500.00"));
                f.Command1[0]->click();
            },
            [&] { testsupport::validation(modals, QStringLiteral("N001")); });
        script.verifyDone();
        modals.verifyDone();
        // Accepted means the form closed itself after a successful send.
        QCOMPARE(answer, int(QDialog::Accepted));
        QCOMPARE(sends.calls.size(), 1);
        const QVariantList a = sends.calls.first();
        // In order: admission, user, and the server clock as the sent time. Then today at
        // 09:05:07, today at midnight, and today at 10:15 even when there is no operation. Then
        // the diagnosis, procedure, fees, empty remarks, "F", the patient name, patient type "I"
        // and station "NIC".
        const QVariantList expected{QStringLiteral("126016"),
                                    QStringLiteral("N001"),
                                    testsupport::kOrderNow,
                                    QDateTime(today, QTime(9, 5, 7)),
                                    QDateTime(today, QTime(0, 0)),
                                    QDateTime(today, QTime(10, 15, 0)),
                                    QStringLiteral("TERM NEWBORN, HYPERBILIRUBINEMIA"),
                                    procedure,
                                    QStringLiteral("DR. CRUZ 1,500.00"),
                                    QString(),
                                    QStringLiteral("F"),
                                    QStringLiteral("OCAMPO, BABY GIRL MANALO"),
                                    QStringLiteral("I"),
                                    QStringLiteral("NIC")};
        // Only the first fourteen arguments are compared, so any further ones do not affect this
        // test.
        QCOMPARE(a.mid(0, 14), expected);
        QCOMPARE(ward.field(QStringLiteral("RecordStatus")), QStringLiteral("F"));
        QCOMPARE(ward.field(QStringLiteral("Procedures")), procedure);
        QCOMPARE(ward.conn().Query(QStringLiteral("SELECT OrderedDate FROM STATION.tbNurseDischargeNotice WHERE IDNum = '126016'"))[0]
                     .toDateTime(),
                 QDateTime(today, QTime(9, 5, 7)));
    }

    // A send failing after its first write rolls it back, tells why under "Warning" and keeps
    // the form open with the nurse's entries.
    void failingSendRollsBack()
    {
        OrderWard ward;
        ProcedureWatch breaking(kSend, [](const db::Procedure &real, db::Connection &c, const QVariantList &a) -> db::Recordset {
            real(c, a);
            throw db::DbError(db::DbError::Statement, QStringLiteral("The server went away."));
        });
        MessageScript script;
        script.yes(kConfirm).ok(kFailed + QStringLiteral("The server went away."));
        ModalScript modals;
        QString remarks;
        bool open = false;
        runOrder(
            modals,
            [&](frmHBPS &f) {
                f.txtRemarks->setPlainText(QStringLiteral("GOING HOME TOMORROW"));
                f.Command1[0]->click();
                open = f.isVisible();
                remarks = f.txtRemarks->toPlainText();
            },
            [&] { testsupport::validation(modals, QStringLiteral("N001")); });
        script.verifyDone();
        QCOMPARE(script.last().title, QStringLiteral("Warning"));
        QVERIFY(open);
        QCOMPARE(remarks, QStringLiteral("GOING HOME TOMORROW"));
        // The failed send must not leave a transaction open on the shared connection.
        QVERIFY(!ward.conn().InTransaction());
        QCOMPARE(ward.field(QStringLiteral("RecordStatus")), QStringLiteral("<none>"));
    }

    // The CF4 object of the user component takes the admission and the nurse, and that same
    // object is the one validated.
    void cf4TakesTheAdmission()
    {
        OrderWard ward;
        ward.setParameter(QStringLiteral("DcrOrderValidateCF4"), QStringLiteral("1"));
        server::insertRow(ward.conn(), "PATIENT_DATA.tbMaster2", {{"HospNum", "H100016"}, {"Philhealth", "190512345678"}});
        ward.conn().Execute(QStringLiteral("UPDATE STATION.tbNurseCF4 SET Complete = 0 WHERE IDNum = '126016'"));
        MessageScript script;
        script.ok(QStringLiteral("The PhilHealth CF4 of this patient is not complete."));
        runOrder([](frmHBPS &f) { f.Command1[0]->click(); });
        script.verifyDone();
        const components::clsCF4 *cf4 = gCurrentUser->TAVRELClasses().clsCF4Object();
        // The validated object is the same pointer the user component owns, and the send filled it
        // with the admission and the nurse.
        QCOMPARE(CF4(), cf4);
        QCOMPARE(cf4->IdNum, QStringLiteral("126016"));
        QCOMPARE(cf4->EmployeeCode, QStringLiteral("N001"));
    }

    // Billing's processed order is never replaced by a send, whatever the form read before.
    void processedOrderIsKept()
    {
        // 126008 already holds billing's "P" order.
        OrderWard ward(QStringLiteral("126008"));
        DischargeOrderSend s;
        s.admission = *ReadAdmission(QStringLiteral("126008"));
        s.user = QStringLiteral("N001");
        s.sent = s.ordered = s.billUpTo = s.operation = testsupport::kOrderNow;
        s.status = QStringLiteral("F");
        // read as the form read it, so the send reaches the server's own refusal
        const DischargeOrderMark loaded = MarkOf(ReadDischargeOrderNotice(s.admission.idNum));
        // The send throws, and the row keeps both its status and its diagnosis.
        QVERIFY_THROWS_EXCEPTION(db::DbError, SendDischargeOrder(s, loaded));
        QCOMPARE(ward.field(QStringLiteral("RecordStatus"), QStringLiteral("126008")), QStringLiteral("P"));
        QCOMPARE(ward.field(QStringLiteral("FinalDiagnosis"), QStringLiteral("126008")), QStringLiteral("NEONATAL JAUNDICE, RESOLVED"));
    }

    // Another station discharged her after the form read her: neither kind of order is stored,
    // and the refusal names her and when she left.
    void sendAfterADischargeIsRefused_data()
    {
        QTest::addColumn<bool>("caseRate");
        QTest::newRow("plain") << false;
        QTest::newRow("case rate") << true;
    }
    void sendAfterADischargeIsRefused()
    {
        QFETCH(bool, caseRate);
        // The admission is copied from the chart before the discharge date is set, so the send
        // carries a stale admission.
        OrderWard ward;
        DischargeOrderSend s;
        s.admission = gCurrentChart.admission;
        s.user = QStringLiteral("N001");
        s.sent = s.ordered = s.billUpTo = s.operation = testsupport::kOrderNow;
        s.diagnosis = QStringLiteral("TERM NEWBORN");
        s.status = QStringLiteral("F");
        const QString diagnoses = QStringLiteral("SELECT COUNT(*) AS n FROM PATIENT_DATA.TBPATIENTDIAGNOSIS WHERE IDNUM = '126016'");
        // Counted before the attempt, so the case-rate path can be shown to add no diagnosis code.
        const int coded = ward.conn().Query(diagnoses)["n"].toInt32();
        const QString before = ward.field(QStringLiteral("RecordStatus")) + ward.field(QStringLiteral("FinalDiagnosis"));
        // Another station's discharge, simulated by writing DcrDate directly after the form-side
        // data was read.
        ward.conn().Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET DcrDate = ? WHERE IDNum = '126016'"),
                            {QDateTime(QDate(2026, 12, 9), QTime(10, 42))});
        try {
            if (caseRate) {
                CaseRateOrder o;
                o.notice = s;
                o.writeFees = o.writeDiagnoses = true;
                o.diagnosisCodes << QStringLiteral("P22.0");
                SaveCaseRateOrder(o);
            } else {
                // The mark is read after the discharge, so only the admission check can refuse
                // this send.
                SendDischargeOrder(s, MarkOf(ReadDischargeOrderNotice(QStringLiteral("126016"))));
            }
            QFAIL("the order was stored");
        } catch (const AdmissionChangedSince &e) {
            // The refusal names the patient without the middle name, gives the discharge time, and
            // says which kind of order was not saved.
            QCOMPARE(e.description(), QStringLiteral("OCAMPO, BABY GIRL (126016) was discharged at 12/09/2026 10:42. The %1 was not saved.")
                                          .arg(caseRate ? QStringLiteral("case-rate order") : QStringLiteral("discharge order")));
        }
        // Status, diagnosis and coded diagnoses are all as they were before the attempt.
        QCOMPARE(ward.field(QStringLiteral("RecordStatus")) + ward.field(QStringLiteral("FinalDiagnosis")), before);
        QCOMPARE(ward.conn().Query(diagnoses)["n"].toInt32(), coded);
    }
};

NURSERY_TEST(SendOrderTest)
#include "SendOrderTest.moc"
