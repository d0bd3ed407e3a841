/*
 * Tests the second step on a sent discharge order, for both the plain form and the case-rate form:
 * revoking the order, sending it again, and conflicts with a second station. Each test row builds
 * its own Road, seeded by `hospital`. The helpers read the database before and after: the notice
 * row's status, its revoke history and the professional fee rows. `inTheForm` scripts the order
 * form and opens it with the chart button. The rival cases open a second connection that locks the
 * admission and acts while this nurse's form or sign-in is still open.
 */
#include "chart/frmFinal.h"
#include "chart/orders/SendRequestsTab.h"
#include "discharge/caserate/frmHBPSCaseRate.h"
#include "discharge/order/frmHBPS.h"
#include "foundation/admission/AdmissionGate.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/TickList.h"
#include "platform/ui/Units.h"
#include "roads/Road.h"
#include "roads/RowTexts.h"
#include "shell/frmSearch.h"
#include "support/TestRegistry.h"

#include <QDialog>
#include <algorithm>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>

using Modals = testsupport::ModalScript;

namespace {

// One of the two discharge order forms: the baby whose order it holds, its class, its words.
struct OrderForm {
    // Selects the case-rate form, with its own button names, instead of the plain one.
    bool caseRate;
    QString baby;
    // The form's class name, used to script its modal.
    const char *form;
    QString question, revoked;
};

// Baby 126016 starts with no order, so the plain cases send one first.
const OrderForm kPlain{false, QStringLiteral("126016"), "frmHBPS", QStringLiteral("Are you sure you want to Revoke the Discharge Order?"),
                       QStringLiteral("Discharge Order Successfully Revoked.")};
// Baby 126012, whose order `hospital(true)` marks as sent.
const OrderForm kCaseRate{true, QStringLiteral("126012"), "frmHBPSCaseRate",
                          QStringLiteral("Revoking discharge order will also delete entered final diagnosis and professional fees. \n\n"
                                         "Are you sure you want to REVOKE the Discharge Order?"),
                          QStringLiteral("Discharge order was successfully revoked.")};
// Opening words of the question the plain form asks before sending.
const QString kSendQuestion = QStringLiteral("Are you sure to send final discharge notice of ");

// The plain form at this hospital, or the case-rate form with Baby RAMIREZ's order sent and its
// Save shown.
std::function<void(db::Connection &)> hospital(bool caseRate)
{
    if (!caseRate)
        return [](db::Connection &c) { c.Execute(QStringLiteral("UPDATE STATION.tbNursing_Settings SET DOrderCaseRate = 0")); };
    return [](db::Connection &c) {
        // Enables the case-rate form's Save and sets 126012's order to 'F', sent.
        c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET EnableSaveButtonDischargeOrder = 1"));
        c.Execute(QStringLiteral("UPDATE STATION.tbNurseDischargeNotice SET RecordStatus = 'F' WHERE IDNum = '126012'"));
    };
}

// The admission's order as "status revokedBy", and its revokes as "who reason", oldest first.
QString notice(db::Connection &c, const QString &idNum)
{
    const db::Recordset rs =
        c.Query(QStringLiteral("SELECT RecordStatus, RevokedBy FROM STATION.tbNurseDischargeNotice WHERE IDNum = ?"), {idNum});
    // Returns "none" when there is no row. Both fields are trimmed and joined, then trimmed again,
    // so an order that was never revoked gives "F" and a revoked one gives, for example, "R N001".
    return rs.IsEOF() ? QStringLiteral("none") : (rs["RecordStatus"].text().trimmed() + u' ' + rs["RevokedBy"].text().trimmed()).trimmed();
}
QStringList revokes(db::Connection &c, const QString &idNum)
{
    // A dated revoke makes the CASE column NULL, which the expectations below read as a trailing
    // "-".
    return roads::rowTexts(c, QStringLiteral("SELECT RevokedBy, UPPER(RevokeReason), CASE WHEN RevokeDate IS NULL THEN 'undated' END "
                                             "FROM STATION.tbNurseDischargeNoticeRevoke WHERE IDNum = ? ORDER BY RevokeDate"),
                           {idNum});
}
int fees(db::Connection &c, const QString &idNum)
{
    return c.Query(QStringLiteral("SELECT COUNT(*) AS N FROM STATION.TBNURSEPROFFEES WHERE IDNUM = ?"), {idNum})["N"].toInt32();
}

// The order form opened with the chart's button; `act` runs in it.
void inTheForm(roads::Road &road, frmFinal &chart, const OrderForm &kind, const std::function<void(QDialog &)> &act)
{
    road.modals().expect(kind.form, [&](QDialog &d) {
        // Waits until the form is the active window, so that clicks and keys reach it.
        QTRY_VERIFY(d.isActiveWindow());
        act(d);
    });
    // This chart button opens whichever order form the hospital uses.
    QVERIFY(roads::Road::click(chart, QStringLiteral("cmdNextPatient_6")));
    QTRY_COMPARE(road.modals().pending(), 0);
    // Requires that no modal is left open, so the next step starts from the chart.
    QTRY_VERIFY(!QApplication::activeModalWidget());
}

// The plain order sent without an operation, signed for.
void sendPlain(roads::Road &road, QDialog &d, const QString &remarks)
{
    auto &f = static_cast<frmHBPS &>(d);
    // optWithOperation[1] is "No" for the operation.
    roads::Road::tick(*f.optWithOperation[1]);
    // Selecting the old remarks first makes the typed text replace them.
    f.txtRemarks->selectAll();
    QVERIFY(roads::Road::type(f, QStringLiteral("txtRemarks"), remarks));
    // The send question, then the sign-in, follow the click on Command1_0, so both are scripted
    // before it.
    road.boxes().yes(kSendQuestion);
    road.modals().expect("frmTransaction_UserValidation", roads::Road::signIn());
    QVERIFY(roads::Road::click(f, QStringLiteral("Command1_0")));
}

QPushButton *revokeButton(QDialog &d) { return d.findChild<QPushButton *>(QStringLiteral("cmdRevoke")); }
QPushButton *sendButton(QDialog &d, bool caseRate)
{
    // Case-rate sends with Command1_1 and plain with Command1_0; Command1_0 on the case-rate form
    // is its Save.
    return d.findChild<QPushButton *>(caseRate ? QStringLiteral("Command1_1") : QStringLiteral("Command1_0"));
}

int requestsOf(db::Connection &c, const QString &idNum)
{
    // Counts the logbook rows for the admission; these stand for the requests that were actually
    // sent.
    return c.Query(QStringLiteral("SELECT COUNT(*) AS n FROM STATION.tbNurseLogBook WHERE IDNum = ?"), {idNum})["n"].toInt32();
}

} // namespace

// The second act on the two discharge orders: a sent order revoked (the question and the
// sign-in name the baby's order) leaves the admission free for a new one: Send offered and
// Revoke not, the revoke's who, when and why kept in its history, a plain order sent without an
// operation opening again with "No", and the case-rate order saved again. When another station
// revoked it first, the revoke is refused in words and nothing more is written.
class OrderSecondActsRoad : public QObject {
    Q_OBJECT
private slots:
    void revokedOrderIsSentAgain_data()
    {
        // Four rows: each form, with and without a second station revoking first.
        QTest::addColumn<bool>("caseRate");
        QTest::addColumn<bool>("rival");
        QTest::newRow("discharge order") << false << false;
        QTest::newRow("discharge order, revoked at another station first") << false << true;
        QTest::newRow("case-rate order") << true << false;
        QTest::newRow("case-rate order, revoked at another station first") << true << true;
    }
    void revokedOrderIsSentAgain()
    {
        QFETCH(bool, caseRate);
        QFETCH(bool, rival);
        const OrderForm &kind = caseRate ? kCaseRate : kPlain;
        // A fresh Road per row, as nurse N001 at station "nicu", with that row's hospital seed.
        roads::Road road(QStringLiteral("N001"), QStringLiteral("nicu"), hospital(caseRate));
        QVERIFY(road.started());
        db::Connection &c = road.conn();
        frmFinal *chart = road.openChart(kind.baby);
        QVERIFY(chart);
        // The baby's name from the chart, used to build the expected question and sign-in texts.
        const QString baby = chart->txtPatient->text().trimmed();
        if (!caseRate) {
            inTheForm(road, *chart, kind, [&](QDialog &d) { sendPlain(road, d, QStringLiteral("home with mother")); });
            // The plain order now exists as sent.
            QCOMPARE(notice(c, kind.baby), QStringLiteral("F"));
        }
        // Recorded so that a refused case-rate revoke can be shown to keep every fee row.
        const int feesBefore = fees(c, kind.baby);

        QString subject;
        // Stays true for the case-rate rows, since only the plain form has the operation option.
        bool operationNo = true;
        inTheForm(road, *chart, kind, [&](QDialog &d) {
            if (!caseRate) {
                auto &f = static_cast<frmHBPS &>(d);
                // Read when the sent order is reopened: "No" checked, "Yes" not, and the operation
                // box disabled.
                operationNo = f.optWithOperation[1]->isChecked() && !f.optWithOperation[0]->isChecked() && !f.txtOperation->isEnabled();
            }
            QVERIFY(revokeButton(d)->isEnabled());
            // The full question: the form's text, then the baby's name and ID.
            road.boxes().yes(kind.question + QStringLiteral("\n    the discharge order of ") + baby + QStringLiteral(" (") + kind.baby + u')');
            road.modals().expect("frmTransaction_UserValidation", [&](QDialog &signIn) {
                subject = signIn.findChild<QLabel *>(QStringLiteral("lblSubject"))->text();
                // Once this nurse has started the revoke, a second station locks the admission and
                // revokes as N002 with the reason "double entry". It commits before this nurse
                // signs in, so this nurse's revoke arrives second.
                if (rival) {
                    std::unique_ptr<db::Connection> other =
                        roads::Road::stationWithNurse(QStringLiteral("WS-OTHER"));
                    db::Transaction t(*other);
                    const db::AdmissionLock lock = AdmissionGate::takeListed(*other, kind.baby, Act::DischargeOrder);
                    other->Call(lock, QStringLiteral("BILLING.sp_Billing_RevokeHBPS"),
                                {kind.baby, QStringLiteral("N002"), QStringLiteral("double entry")});
                    t.commit();
                }
                // The reason typed at sign-in is stored upper-cased, as the revoke history shows
                // below.
                roads::Road::signIn(QStringLiteral("wrong fees"))(signIn);
            });
            // A revoke that arrives second is refused with this box instead of the success text.
            road.boxes().ok(rival ? QStringLiteral("Sorry, patient's discharge order was already revoked.") : kind.revoked);
            QVERIFY(roads::Road::click(d, QStringLiteral("cmdRevoke")));
        });
        // Checked outside the handler, because a QVERIFY inside the lambda would only return from
        // the lambda.
        QVERIFY2(operationNo, "the order sent without an operation opened with \"Yes\"");
        const auto asked = std::find_if(road.boxes().boxes().cbegin(), road.boxes().boxes().cend(),
                                        [&](const ui::MessageRequest &box) { return box.text.startsWith(kind.question); });
        QVERIFY(asked != road.boxes().boxes().cend());
        QCOMPARE(asked->defaultButton, 2); // No: a stray Enter revokes nothing
        // The sign-in's subject names the order being revoked.
        QVERIFY2(subject.contains(QStringLiteral("discharge order of ") + baby + QStringLiteral(" (") + kind.baby), qPrintable(subject));
        // exactly one revoke, by whoever came first; a refused one deletes nothing
        QCOMPARE(notice(c, kind.baby), rival ? QStringLiteral("R N002") : QStringLiteral("R N001"));
        // Exactly one history row either way; the second revoke adds none.
        QCOMPARE(revokes(c, kind.baby), QStringList{rival ? QStringLiteral("N002 DOUBLE ENTRY -") : QStringLiteral("N001 WRONG FEES -")});
        if (caseRate)
            QCOMPARE(fees(c, kind.baby), rival ? feesBefore : 0);

        // the admission is free for a new order
        bool send = false, revoke = true;
        inTheForm(road, *chart, kind, [&](QDialog &d) {
            // Read when the order is reopened after the revoke: Send must be offered and Revoke
            // not.
            send = sendButton(d, caseRate)->isEnabled();
            revoke = revokeButton(d)->isEnabled();
            if (!caseRate) {
                sendPlain(road, d, QStringLiteral("fees corrected"));
                return;
            }
            // The case-rate save asks for a sign-in and then shows a custom message, which is
            // closed with Command1.
            road.modals().expect("frmTransaction_UserValidation", roads::Road::signIn());
            road.modals().expect("frmCustomMessage", [](QDialog &message) { QVERIFY(roads::Road::click(message, QStringLiteral("Command1"))); });
            QVERIFY(roads::Road::click(d, QStringLiteral("Command1_0")));
        });
        QVERIFY(send);
        QVERIFY(!revoke);
        // A plain send gives 'F'; a case-rate save gives 'S'.
        QCOMPARE(notice(c, kind.baby), caseRate ? QStringLiteral("S") : QStringLiteral("F"));
        // Sending again adds no revoke history.
        QCOMPARE(revokes(c, kind.baby).size(), 1);
        road.verifyClean();
    }

    // An order form open, another station sends the baby's order: this nurse's send (the
    // case-rate form's save) overwrites nothing, names who sent it and when, and the form shows
    // the order as it is now, its revoke offered.
    void sendOverAnotherStationsOrderIsRefused_data()
    {
        QTest::addColumn<bool>("caseRate");
        QTest::newRow("discharge order, sent") << false;
        QTest::newRow("case-rate order after a revoke, saved") << true;
    }
    void sendOverAnotherStationsOrderIsRefused()
    {
        QFETCH(bool, caseRate);
        const OrderForm &kind = caseRate ? kCaseRate : kPlain;
        // 126012 also starts as 'R', so its case-rate form opens after a revoke with Save offered;
        // the plain baby has no row.
        roads::Road road(QStringLiteral("N001"), QStringLiteral("nicu"), [caseRate](db::Connection &c) {
            hospital(caseRate)(c);
            c.Execute(QStringLiteral("UPDATE STATION.tbNurseDischargeNotice SET RecordStatus = 'R' WHERE IDNum = '126012'"));
        });
        QVERIFY(road.started());
        db::Connection &c = road.conn();
        frmFinal *chart = road.openChart(kind.baby);
        QVERIFY(chart);
        const QString baby = chart->txtPatient->text().trimmed();
        const int feesBefore = fees(c, kind.baby);
        QString shownRemarks;
        bool revokeOffered = false;
        inTheForm(road, *chart, kind, [&](QDialog &d) {
            // Send is offered before the other station acts.
            QVERIFY(sendButton(d, caseRate)->isEnabled());
            std::unique_ptr<db::Connection> other = roads::Road::stationWithNurse(QStringLiteral("WS-OTHER"));
            // The server's clock supplies every timestamp that the other station's send passes.
            const QDateTime now = other->Query(QStringLiteral("SELECT GETDATE() AS Now"))["Now"].toDateTime();
            db::Transaction t(*other);
            const db::AdmissionLock lock = AdmissionGate::takeListed(*other, kind.baby, Act::DischargeOrder);
            // The other station sends an 'F' order as N002, with its own remarks and fee text,
            // while this form is still open.
            other->Call(lock, QStringLiteral("STATION.Nurse_SendDcrNotice"),
                        {kind.baby, QStringLiteral("N002"), now, now, now.date().startOfDay(), now, QStringLiteral("SEPSIS, RULED OUT"),
                         QString(), QStringLiteral("DR. MACARAEG 5,000"), QStringLiteral("FROM THE OTHER STATION"), QStringLiteral("F"),
                         baby, QStringLiteral("I"), QStringLiteral("NIC")});
            t.commit();
            // The stored NoticeDate is read back, so the refusal's time is formatted from the same
            // value the form will show.
            const QDateTime sent = c.Query(QStringLiteral("SELECT NoticeDate FROM STATION.tbNurseDischargeNotice WHERE IDNum = ?"),
                                           {kind.baby})["NoticeDate"].toDateTime();
            auto *remarks = d.findChild<QTextEdit *>(QStringLiteral("txtRemarks"));
            remarks->selectAll();
            QVERIFY(roads::Road::type(d, QStringLiteral("txtRemarks"), QStringLiteral("mine")));
            // Only the plain form asks the send question; the case-rate save goes straight to the
            // sign-in.
            if (!caseRate)
                road.boxes().yes(kSendQuestion);
            road.modals().expect("frmTransaction_UserValidation", roads::Road::signIn());
            // The refusal names the baby, the other nurse and the send time, formatted as
            // mm/dd/yyyy hh:mm AM/PM.
            road.boxes().ok(QStringLiteral("Sorry, the discharge order of %1 (%2) was sent by N002 (REYES, ANA) at %3 since this window opened.")
                                .arg(baby, kind.baby, ui::formatDate(sent, QStringLiteral("mm/dd/yyyy hh:mm AM/PM"))));
            // Command1_0 is Send on the plain form and Save on the case-rate form.
            QVERIFY(roads::Road::click(d, QStringLiteral("Command1_0")));
            QTRY_COMPARE(road.boxes().pending(), 0);
            // After the refusal, the form has reloaded the order as stored: the other station's
            // remarks, with Revoke offered.
            shownRemarks = remarks->toPlainText();
            revokeOffered = revokeButton(d)->isEnabled();
            // The close button is Command1_1 on the plain form and Command1_2 on the case-rate
            // form.
            QVERIFY(roads::Road::click(d, caseRate ? QStringLiteral("Command1_2") : QStringLiteral("Command1_1")));
        });
        QCOMPARE(shownRemarks, QStringLiteral("FROM THE OTHER STATION"));
        QVERIFY(revokeOffered);
        const db::Recordset row =
            c.Query(QStringLiteral("SELECT RecordStatus, UserID, Remarks, MedicalFees FROM STATION.tbNurseDischargeNotice WHERE IDNum = ?"),
                    {kind.baby});
        // The stored row is still the other station's: status, sender, remarks and fees are all
        // unchanged.
        QCOMPARE(row["RecordStatus"].text().trimmed(), QStringLiteral("F"));
        QCOMPARE(row["UserID"].text().trimmed(), QStringLiteral("N002"));
        QCOMPARE(row["Remarks"].text(), QStringLiteral("FROM THE OTHER STATION"));
        QCOMPARE(row["MedicalFees"].text(), QStringLiteral("DR. MACARAEG 5,000"));
        // No fee rows were added or removed.
        QCOMPARE(fees(c, kind.baby), feesBefore);
        road.verifyClean();
    }

    // Orders picked for one baby, then another baby's results asked for from the ward list: the
    // question names the baby the orders go to, and Esc answers it: the chart stays on her with
    // her orders, and nothing is sent for either baby.
    void retargetingAsksForTheBabyOfTheOrders()
    {
        roads::Road road;
        QVERIFY(road.started());
        db::Connection &c = road.conn();
        frmFinal *chart = road.openChart(QStringLiteral("126001"));
        QVERIFY(chart);
        const QString baby = chart->txtPatient->text().trimmed();
        // Ticks a laboratory request for 126001 without sending it.
        QVERIFY(road.tick(*chart->sendRequests->lstListLaboratory, QStringLiteral("C-reactive protein")));
        // Logbook counts for both babies, so the test can show that nothing was sent for either.
        const int first = requestsOf(c, QStringLiteral("126001")), second = requestsOf(c, QStringLiteral("126005"));
        QString asked;
        // Scripted before the click on the results label, which raises the question. Escape
        // answers it.
        road.modals().expect("frmMessage", [&asked](QDialog &d) {
            asked = d.findChild<QLabel *>(QStringLiteral("lblMessage"))->text();
            QTest::keyClick(&d, Qt::Key_Escape);
        });
        QVERIFY(road.showWard(false));
        frmSearch &list = frmSearch::instance();
        const int row = roads::Road::findRow(*list.MSHFlexList, QStringLiteral("126005"));
        QVERIFY(row > 0);
        // Selects 126005's row in the ward list.
        roads::Road::clickCell(*list.MSHFlexList, row, 1);
        auto *results = list.findChild<QLabel *>(QStringLiteral("lblProcedures_1"));
        QVERIFY(results && results->isEnabled());
        // Clicked with the mouse, after checking that the label is enabled for the selected baby.
        QTest::mouseClick(results, Qt::LeftButton);
        QTRY_COMPARE(road.modals().pending(), 0);
        // The question names the baby of the ticked orders, not the baby just selected.
        QVERIFY2(asked.startsWith(QStringLiteral("The requests entered for %1 (126001) are not yet sent").arg(baby)), qPrintable(asked));
        // After Escape the chart is still on 126001, and its orders grid still has a first row.
        QCOMPARE(chart->txtId->text(), QStringLiteral("126001"));
        QCOMPARE(chart->txtPatient->text().trimmed(), baby);
        QVERIFY(chart->mshflexOrders->TextMatrix(1, 1).trimmed().size() > 0);
        QCOMPARE(requestsOf(c, QStringLiteral("126001")), first);
        QCOMPARE(requestsOf(c, QStringLiteral("126005")), second);
        road.verifyClean();
    }
};

// Registers the class with the test runner.
NURSERY_TEST(OrderSecondActsRoad)
#include "OrderSecondActsRoad.moc"
