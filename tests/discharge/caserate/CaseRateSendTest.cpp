/*
 * Tests the save, send and close buttons of frmHBPSCaseRate. run() opens the form on the ward's
 * chart, applies a case's entries and clicks, then collects the form's result, whether it stayed
 * open, and the text of any custom messages. checks() walks a table of cases that must each stop,
 * or reach the send question, with no rows written, as orderRows snapshots prove.
 * refusedValidation covers a refused sign-in. save covers when a save is refused, saved silently,
 * or saved with a message.
 */
#include "discharge/caserate/CaseRateSendFixture.h"
#include "foundation/frmCustomMessage.h"
#include "platform/db/DbError.h"
#include "server/Rows.h"
#include "support/CheckFixtures.h"
#include "support/MessageScript.h"
#include "support/ModalScript.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTextEdit>
#include <optional>

using namespace testsupport;

namespace {

// Opens the order of the ward's chart, runs `act` in it and answers the custom messages
// shown; the texts of those messages come back in `custom`.
struct Run {
    // answer is what exec returned. open is whether the form was still visible right after act.
    int answer = 0;
    bool open = false;
    QStringList custom;
};
Run run(ModalScript &modals, const std::function<void(frmHBPSCaseRate &)> &act, int customMessages = 0,
        const std::function<void()> &next = {})
{
    Run r;
    // The form's expectation is registered first, then whatever next scripts, then one
    // frmCustomMessage expectation per custom message, each of which only records that message's
    // text.
    modals.expect("frmHBPSCaseRate", [&](QDialog &d) {
        auto &f = static_cast<frmHBPSCaseRate &>(d);
        try {
            act(f);
        } catch (const std::exception &e) {
            QFAIL(e.what());
        }
        r.open = f.isVisible();
    });
    if (next)
        next();
    for (int i = 0; i < customMessages; ++i)
        modals.expect("frmCustomMessage", [&r](QDialog &d) { r.custom << static_cast<frmCustomMessage &>(d).txtMessage->toPlainText(); });
    frmHBPSCaseRate form;
    r.answer = form.exec();
    return r;
}

} // namespace

// "&Save", "Send Final Discharge Order to Billing" and "Close" of the case-rate order.
class CaseRateSendTest : public QObject {
    Q_OBJECT
private slots:
    // The checks before anything is asked or written, as one table: the settings on, the
    // entries, the button, and the one message that stops it (a box, or a custom message),
    // or the send question (answered No) when every check passed.
    void checks()
    {
        const QString finalDiagnosis = QStringLiteral("Patient's final diagnosis must be entered before sending discharge order.");
        const QString invalid = QStringLiteral("X99.9 is an invalid ICD. Please double-check the code.");
        const QString tagMessage = QStringLiteral("Please tag PHIC First Case Rate.");
        const QString feesMissing = QStringLiteral("Professional fees must be entered before sending discharge order.");
        // The settings each case switches to 1. required and tagged add the final-diagnosis and
        // case-rate-tag rules to the ICD grid; fees adds the fee rules.
        const QStringList icdGrid{"UseICDNurseDischarge", "EnableSaveButtonDischargeOrder"};
        const QStringList required{"isClearFinalDiag", "UseICDNurseDischarge", "EnableSaveButtonDischargeOrder"};
        const QStringList tagged{"isClearFinalDiag", "UseICDNurseDischarge", "RequireCaseRateTag"};
        const QStringList fees{"RequireNurseMedicalFee", "DOrderCaseRate", "UseICDNurseDischarge"};
        // Fills rows 1..n with the given codes and a "DIAGNOSIS" description. An empty code leaves
        // its row blank, so a list starting with "" puts its first code in row 2.
        const auto codes = [](QStringList list) {
            return [list](frmHBPSCaseRate &f) {
                for (int i = 0; i < list.size(); ++i)
                    diagnosisRow(f, i + 1, list[i], {}, list[i].isEmpty() ? QString() : QStringLiteral("DIAGNOSIS ") + list[i]);
            };
        };
        const auto caseRate = [](const QString &text) {
            return [text](frmHBPSCaseRate &f) {
                diagnosisRow(f, 1, QStringLiteral("P22.0"), {}, QStringLiteral("RDS"));
                caseRateDiagnosisColumns().setText(*f.mshflxICD, 1, "CaseRate", text);
            };
        };
        // the first case rate tagged on RDS (its doctors' share 3,000), its doctor's amount given
        const auto firstRate = [](const QString &amount) {
            return [amount](frmHBPSCaseRate &f) {
                diagnosisRow(f, 1, QStringLiteral("P22.0"), {}, QStringLiteral("RDS"), {}, kFirstCaseRateColour);
                // The amounts and totals are computed directly, so case rate 1 has its total
                // without further entry. The 5,000 fee in the PF grid does not count toward case
                // rate 1's minimum, because 2,999 still fails.
                f.CaseRateAmounts(1, 1);
                f.ComputeCaseRateTotals();
                clearFees(f);
                feeRow(*f.mshflxPF, 1, QStringLiteral("D002"), QStringLiteral("OTHER"), QStringLiteral("5,000"));
                if (!amount.isEmpty())
                    feeRow(*f.flxCaseRate1Dr, 1, QStringLiteral("D001"), QStringLiteral("FIRST"), amount);
            };
        };
        const auto nothing = [](frmHBPSCaseRate &) {};
        struct Case {
            const char *name;
            QStringList settings;
            // Index into Command1: 0 saves, 1 sends, 2 closes.
            int button;
            std::function<void(frmHBPSCaseRate &)> fill;
            QString box, custom; // what stops it; neither: the form closed
            std::function<void(CaseRateWard &)> arrange = {};
        };
        const std::vector<Case> cases = {
            {"close while checks would fail", required + fees, 2, nothing, {}, {}},
            {"invalid first code, save", icdGrid, 0, codes({"X99.9", "P22.0"}), invalid, {}},
            {"invalid first code, send", icdGrid, 1, codes({"", "X99.9", "P22.0"}), {}, invalid},
            {"invalid later code", icdGrid, 1, codes({"P22.0", "X99.9"}), kSendQuestion, {}},
            {"no coded row, save", required, 0, nothing, {}, finalDiagnosis},
            {"no coded row, send", required, 1, nothing, {}, finalDiagnosis},
            {"a case rate untagged", tagged, 1, caseRate(QStringLiteral("RESPIRATORY DISTRESS")), tagMessage, {}},
            {"no case rate in any letter case", tagged, 1, caseRate(QStringLiteral("no CASE rate.")), kSendQuestion, {}},
            {"the tag not required", tagged.mid(0, 2), 1, caseRate(QStringLiteral("RESPIRATORY DISTRESS")), kSendQuestion, {}},
            {"a free-text diagnosis of blanks", {"isClearFinalDiag"}, 1,
             [](frmHBPSCaseRate &f) { f.txtMedDiagnosis->setPlainText(QStringLiteral("   ")); }, {}, finalDiagnosis},
            {"three empty fee grids", fees, 1, clearFees, {}, feesMissing},
            {"case rate 1 below its minimum", fees, 1, firstRate(QStringLiteral("2,999")), {},
             QStringLiteral("The total amount for 'Case Rate 1 Doctor' must not be less than 3,000.")},
            {"several doctors below the minimum", fees + QStringList{"MultipleDxNurseCaseRate"}, 1, firstRate(QString()), {},
             QStringLiteral("The total amount for 'Case Rate 1 Doctors' must not be less than 3,000.")},
            {"case rate 1 at its minimum", fees, 1, firstRate(QStringLiteral("3,000")), kSendQuestion, {}},
            {"no tag, no minimum", fees, 1,
             [](frmHBPSCaseRate &f) {
                 clearFees(f);
                 feeRow(*f.mshflxPF, 1, QStringLiteral("D002"), QStringLiteral("OTHER"), QStringLiteral("1"));
             },
             kSendQuestion, {}},
            {"the CF4 incomplete", {}, 1, nothing, QStringLiteral("The PhilHealth CF4 of this patient is not complete."), {},
             [](CaseRateWard &w) {
                 w.setParameter(QStringLiteral("DcrOrderValidateCF4"), QStringLiteral("1"));
                 server::insertRow(w.conn(), "PATIENT_DATA.tbMaster2", {{"HospNum", "H100016"}, {"Philhealth", "190512345678"}});
                 w.conn().Execute(QStringLiteral("UPDATE STATION.tbNurseCF4 SET Complete = 0 WHERE IDNum = '126016'"));
             }},
            {"the code unreadable", icdGrid, 1, codes({"P22.0"}), kSaveFailed, {},
             [](CaseRateWard &w) { fixtures::breakTable(w.conn(), QStringLiteral("BUILD_FILE.tbICDDiagMain")); }},
        };
        for (const Case &c : cases) {
            CaseRateWard ward;
            for (const QString &s : c.settings)
                ward.set(s, 1);
            if (c.arrange)
                c.arrange(ward);
            // The snapshot taken before the click must equal the one after in every case, since no
            // check may write anything.
            const QStringList before = orderRows(ward.conn(), QStringLiteral("126016"));
            MessageScript script;
            if (!c.box.isEmpty())
                script.answer(c.box == kSendQuestion ? ui::Answer::No : ui::Answer::OK, c.box);
            ModalScript modals;
            const Run r = run(modals, [&](frmHBPSCaseRate &f) {
                c.fill(f);
                f.Command1[size_t(c.button)]->click();
            }, c.custom.isEmpty() ? 0 : 1);
            modals.verifyDone();
            script.verifyDone();
            // Every button except Close leaves the form open.
            QVERIFY2(r.open == (c.button != 2), c.name);
            QCOMPARE(r.custom, c.custom.isEmpty() ? QStringList() : QStringList{c.custom});
            if (c.box == invalid)
                QCOMPARE(script.last().title, QStringLiteral("Notification"));
            if (c.box == kSaveFailed)
                QCOMPARE(script.last().title, QStringLiteral("Warning"));
            QVERIFY2(orderRows(ward.conn(), QStringLiteral("126016")) == before, c.name);
        }
    }

    // A refused validation asks whether to go on: on a send Yes goes back to the question, on
    // a save No ends it. Nothing is written.
    void refusedValidation()
    {
        CaseRateWard ward;
        ward.set(QStringLiteral("EnableSaveButtonDischargeOrder"), 1);
        MessageScript script;
        // Send: question Yes, empty sign-in refused, the invalid-user box Yes leads back to the
        // question, No. Save: empty sign-in refused, then the invalid-user box that asks about
        // saving, No.
        script.yes(kSendQuestion).yes(QStringLiteral("You have entered invalid user information! Selected transaction(s) will not be saved!"))
            .no(kSendQuestion)
            .no(QStringLiteral("You have entered invalid user information.\nAre you sure you want to save Discharge Order?"));
        ModalScript modals;
        const Run r = run(modals, [](frmHBPSCaseRate &f) {
            f.Command1[1]->click();
            f.Command1[0]->click();
        }, 0, [&] {
            validation(modals, QString());
            validation(modals, QString());
        });
        script.verifyDone();
        modals.verifyDone();
        QVERIFY(r.open);
        QCOMPARE(script.boxes()[0].defaultButton, 2);
        QCOMPARE(ward.field(QStringLiteral("RecordStatus")), QStringLiteral("<none>"));
    }

    // A save while Send is disabled: refused while PhilHealth computed the benefits or the
    // order cannot be revoked; else saved without a message. While Send is enabled the saved
    // message comes. Either way the notice reads "S" and the form closes.
    void save_data()
    {
        QTest::addColumn<QString>("status"); // "" no notice
        QTest::addColumn<bool>("wep");
        QTest::addColumn<bool>("computed");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<bool>("savedMessage");
        // Refusals with a notice at P come only in the WEP rows: benefits computed, or none
        // computed.
        QTest::newRow("computed") << "P" << true << true
                                  << "Sorry, transaction will not proceed. PhilHealth benefits of OCAMPO, BABY GIRL MANALO was already "
                                     "computed. Please contact the Billing department."
                                  << false;
        QTest::newRow("revoke disabled") << "P" << true << false
                                         << "Sorry, transaction will not proceed. Discharge notice was already processed. Please "
                                            "contact the Billing department."
                                         << false;
        // With TBMEDACTUAL broken, the computed check cannot read it, and the save stops with the
        // save-failed warning.
        QTest::newRow("computed unreadable") << "P" << true << false << kSaveFailed << false;
        QTest::newRow("send disabled") << "F" << true << false << "" << false;
        // With no WEP client, a computed benefit does not refuse the save, and the saved message
        // comes as a custom message.
        QTest::newRow("send enabled, computed") << "" << false << true << "" << true;
    }
    void save()
    {
        QFETCH(QString, status);
        QFETCH(bool, wep);
        QFETCH(bool, computed);
        QFETCH(QString, refusal);
        QFETCH(bool, savedMessage);
        CaseRateWard ward;
        ward.set(QStringLiteral("EnableSaveButtonDischargeOrder"), 1);
        if (wep)
            ward.set(QStringLiteral("ClientName"), QStringLiteral("WEP"));
        // An empty status leaves no notice row before the save, yet the row reads S afterwards.
        if (!status.isEmpty())
            server::insertRow(ward.conn(), "STATION.tbNurseDischargeNotice", {{"IDNum", "126016"}, {"RecordStatus", status}});
        if (computed)
            server::insertRow(ward.conn(), "MEDICARE.TBMEDACTUAL", {{"IDNUM", "126016"}});
        if (refusal == kSaveFailed)
            fixtures::breakTable(ward.conn(), QStringLiteral("MEDICARE.TBMEDACTUAL"));
        MessageScript script;
        if (!refusal.isEmpty())
            script.ok(refusal);
        ModalScript modals;
        // The sign-in is scripted only when the save goes through, because a refusal comes before
        // any sign-in.
        const Run r = run(modals, [](frmHBPSCaseRate &f) { f.Command1[0]->click(); }, savedMessage ? 1 : 0, [&] {
            if (refusal.isEmpty())
                validation(modals, QStringLiteral("N001"));
        });
        script.verifyDone();
        modals.verifyDone();
        if (!refusal.isEmpty()) {
            QCOMPARE(script.last().title, QStringLiteral("Warning"));
            // The save-failed warning shows no icon; the other refusals show the critical icon.
            QCOMPARE(script.last().icon, refusal == kSaveFailed ? ui::Icon::None : ui::Icon::Critical);
            QVERIFY(r.open);
            QCOMPARE(ward.field(QStringLiteral("RecordStatus")), status);
            return;
        }
        QCOMPARE(r.answer, int(QDialog::Accepted));
        QCOMPARE(r.custom, savedMessage ? QStringList{"Discharge order successfully saved! \n\nPlease click 'Send Final Discharge Order "
                                                      "to Billing' when ready."}
                                        : QStringList());
        // The notice reads S and carries the user who signed in, N001.
        QCOMPARE(ward.field(QStringLiteral("RecordStatus")), QStringLiteral("S"));
        QCOMPARE(ward.field(QStringLiteral("UserID")), QStringLiteral("N001"));
    }
};

NURSERY_TEST(CaseRateSendTest)
#include "CaseRateSendTest.moc"
