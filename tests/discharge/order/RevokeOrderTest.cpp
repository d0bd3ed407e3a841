/*
 * Drives the Revoke button of the discharge order form for admission 126014, whose notice loads as
 * sent ("F"). Each case builds its own OrderWard, queues the message boxes it expects in a
 * MessageScript and the sign-in dialogs in a ModalScript, and runs the form's modal loop through
 * runOrder. After the loop it checks that both scripts were used up, then reads the notice row
 * back through ward.field. The cases cover a nurse who declines, a refused sign-in, billing
 * processing the order meanwhile, a revoke followed by a fresh send, and a revoke procedure that
 * throws.
 */
#include "OrderFixture.h"
#include "platform/db/DbError.h"
#include "support/MessageScript.h"
#include "support/TestRegistry.h"

#include <QPushButton>

using testsupport::MessageScript;
using testsupport::ModalScript;
using testsupport::OrderWard;
using testsupport::ProcedureWatch;
using testsupport::runOrder;

namespace {

// Box texts in the order a revoke can show them: the question, the second question after a refused
// sign-in, the success notice, and billing's refusal. They must match the form's wording character
// for character, including the line break and the double space in kInvalid.
const QString kAsk = QStringLiteral("Are you sure you want to Revoke the Discharge Order?");
const QString kInvalid = QStringLiteral("You have entered invalid user information! \nAre you sure you want to revoke  Discharge Order?");
const QString kRevoked = QStringLiteral("Discharge Order Successfully Revoked.");
const QString kProcessed = QStringLiteral("Sorry, patient's discharge order was already processed by Billing department.");

} // namespace

class RevokeOrderTest : public QObject {
    Q_OBJECT
private slots:
    // The sent order of 126014, by the nurse's answers and what billing did meanwhile.
    void revoke()
    {
        // One revoke scenario. boxes pairs each expected text with the answer given to it, in
        // order. signIns holds one entry per validation dialog. status is the RecordStatus
        // expected afterwards. closes says whether the form should have hidden itself by the time
        // the click returns.
        struct Case {
            const char *name;
            std::vector<std::pair<ui::Answer, QString>> boxes;
            QStringList signIns; // "" Esc, else the reason N001 gives
            QString status;      // the notice afterwards
            bool closes;
            bool processedMeanwhile = false;
        };
        // Case three traced: Yes to kAsk, then Esc on the first sign-in, Yes to kInvalid, N001
        // signs in giving "WRONG PATIENT", and OK to kRevoked. The row becomes "R" and the form
        // closes. In case four, only one sign-in happens before billing's refusal, and the row
        // keeps the "P" written during the loop.
        const std::vector<Case> cases = {
            {"No writes nothing", {{ui::Answer::No, kAsk}}, {}, QStringLiteral("F"), false},
            {"a refused validation, then No", {{ui::Answer::Yes, kAsk}, {ui::Answer::No, kInvalid}}, {QString()}, QStringLiteral("F"), false},
            {"a refused validation, then Yes and a reason",
             {{ui::Answer::Yes, kAsk}, {ui::Answer::Yes, kInvalid}, {ui::Answer::OK, kRevoked}},
             {QString(), QStringLiteral("WRONG PATIENT")},
             QStringLiteral("R"),
             true},
            {"processed meanwhile", {{ui::Answer::Yes, kAsk}, {ui::Answer::OK, kProcessed}}, {QStringLiteral("WRONG PATIENT")},
             QStringLiteral("P"), true, true},
        };
        // Ward, scripts and the open flag are rebuilt for every case, so one case's revoke or
        // leftover expectations cannot leak into the next.
        for (const Case &c : cases) {
            OrderWard ward(QStringLiteral("126014"));
            MessageScript script;
            for (const auto &[answer, text] : c.boxes)
                script.answer(answer, text);
            ModalScript modals;
            bool open = true;
            // The form's own entry is queued first and the validations after it through `next`, so
            // the ModalScript answers the form, then each sign-in the click opens, in that order.
            runOrder(
                modals,
                [&](frmHBPS &f) {
                    // Written straight to the table after the form has loaded "F", so the form
                    // acts on a stale status and only the revoke's own re-read can see "P".
                    if (c.processedMeanwhile)
                        ward.conn().Execute(QStringLiteral("UPDATE STATION.tbNurseDischargeNotice SET RecordStatus = 'P' WHERE IDNum = '126014'"));
                    f.cmdRevoke->click();
                    // Read right after the click because the click runs the whole revoke, nested
                    // boxes and sign-ins included, before returning; false means the form closed
                    // itself.
                    open = f.isVisible();
                },
                [&] {
                    // An empty reason maps to an empty user, which makes validation() press Esc
                    // instead of signing in.
                    for (const QString &reason : c.signIns)
                        testsupport::validation(modals, reason.isEmpty() ? QString() : QStringLiteral("N001"), QStringLiteral("nicu"), reason);
                });
            script.verifyDone();
            modals.verifyDone();
            QVERIFY2(open != c.closes, c.name);
            QCOMPARE(ward.field(QStringLiteral("RecordStatus"), QStringLiteral("126014")), c.status);
            // RevokedBy and RevokeReason are checked only when the revoke went through.
            if (c.status == u"R") {
                QCOMPARE(ward.field(QStringLiteral("RevokedBy"), QStringLiteral("126014")), QStringLiteral("N001"));
                QCOMPARE(ward.field(QStringLiteral("RevokeReason"), QStringLiteral("126014")), QStringLiteral("WRONG PATIENT"));
            }
        }
    }

    // A revoked order leaves the admission free: the form opens again with Send on and Revoke
    // off, a new order without an operation goes and opens again with "No", and the revoke's
    // who, when and why stay in the admission's revokes.
    void aRevokedOrderIsSentAgain()
    {
        OrderWard ward(QStringLiteral("126014"));
        {
            MessageScript script;
            script.yes(kAsk).ok(kRevoked);
            ModalScript modals;
            runOrder(modals, [](frmHBPS &f) { f.cmdRevoke->click(); }, [&] {
                testsupport::validation(modals, QStringLiteral("N001"), QStringLiteral("nicu"), QStringLiteral("WRONG FEES"));
            });
            script.verifyDone();
            modals.verifyDone();
        }
        // Started opposite to the expected values, so the checks at the end prove the lambda
        // actually read the buttons.
        bool send = false, revoke = true;
        {
            MessageScript script;
            script.yes(QStringLiteral("Are you sure to send final discharge notice of "));
            ModalScript modals;
            runOrder(
                modals,
                [&](frmHBPS &f) {
                    send = f.Command1[0]->isEnabled();
                    revoke = f.cmdRevoke->isEnabled();
                    // "No" for the operation, so the reopened form must show the operation boxes
                    // off.
                    f.optWithOperation[1]->click();
                    f.Command1[0]->click();
                },
                [&] { testsupport::validation(modals, QStringLiteral("N001")); });
            script.verifyDone();
            modals.verifyDone();
        }
        QVERIFY(send);
        QVERIFY(!revoke);
        QCOMPARE(ward.field(QStringLiteral("RecordStatus"), QStringLiteral("126014")), QStringLiteral("F"));
        // The revoke's who, why and when survive the new send in a separate table, exactly one row
        // for this admission.
        const db::Recordset history = ward.conn().Query(
            QStringLiteral("SELECT RevokedBy, RevokeReason, RevokeDate FROM STATION.tbNurseDischargeNoticeRevoke WHERE IDNum = '126014'"));
        QCOMPARE(history.RecordCount(), 1);
        QCOMPARE(history["RevokedBy"].text(), QStringLiteral("N001"));
        QCOMPARE(history["RevokeReason"].text(), QStringLiteral("WRONG FEES"));
        // The revoke date equals the fixture's fixed server clock, not the machine clock.
        QCOMPARE(history["RevokeDate"].toDateTime(), testsupport::kOrderNow);
        MessageScript none;
        // The third open expects no boxes; the order just sent loads back with Revoke on.
        runOrder([](frmHBPS &f) {
            QVERIFY(f.optWithOperation[1]->isChecked());
            QVERIFY(!f.txtOperation->isEnabled() && !f.dtpOperation->isEnabled());
            QVERIFY(f.cmdRevoke->isEnabled());
        });
        none.verifyDone();
    }

    // A revoke that fails tells why and leaves the form open.
    void failingRevokeKeepsTheForm()
    {
        OrderWard ward(QStringLiteral("126014"));
        // Replaces the revoke procedure with one that throws without touching the table, so the
        // notice must stay "F".
        ProcedureWatch broken(QStringLiteral("BILLING.sp_Billing_RevokeHBPS"), [](auto &, auto &, auto &) -> db::Recordset {
            throw db::DbError(db::DbError::Statement, QStringLiteral("The server went away."));
        });
        MessageScript script;
        // The DbError text itself is what the form shows after the question.
        script.yes(kAsk).ok(QStringLiteral("The server went away."));
        ModalScript modals;
        // Starts false so the later check proves the form was still visible after the click.
        bool open = false;
        runOrder(
            modals,
            [&](frmHBPS &f) {
                f.cmdRevoke->click();
                open = f.isVisible();
            },
            [&] { testsupport::validation(modals, QStringLiteral("N001"), QStringLiteral("nicu"), QStringLiteral("WRONG PATIENT")); });
        script.verifyDone();
        QVERIFY(open);
        QCOMPARE(ward.field(QStringLiteral("RecordStatus"), QStringLiteral("126014")), QStringLiteral("F"));
    }
};

NURSERY_TEST(RevokeOrderTest)
#include "RevokeOrderTest.moc"
