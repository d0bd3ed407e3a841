/*
 * Checks that discharge and transfer acts refuse to save when another station has changed the
 * baby's admission, or the nurse's right, after her window read it. Each GateRow holds a label,
 * the baby, a list of tables, a step that opens her chart or does nothing, a step that makes the
 * change elsewhere and returns the refusal text, and the act itself. The act receives changeNow
 * and runs it at the last moment, mostly inside the sign-in through signInAfter. GateDischargeRoad
 * hands rows() to GateTableRoad, and GateCaseRateRoad walks a single row under its own settings.
 * GateResultsRoad checks that a discharged baby's waiting results still print.
 */
#include "chart/frmFinal.h"
#include "discharge/DischargePanel.h"
#include "discharge/RoomTransferTab.h"
#include "discharge/desk/frmClearPatient.h"
#include "discharge/desk/frmDischargeComm.h"
#include "discharge/desk/frmDischargeNotice.h"
#include "discharge/frmDischargeMenu.h"
#include "discharge/caserate/frmHBPSCaseRate.h"
#include "discharge/order/frmHBPS.h"
#include "foundation/users/RightCodes.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ListView.h"
#include "roads/GateTable.h"
#include "roads/discharge/DeskSteps.h"
#include "roads/PatientSteps.h"
#include "results/frmAutoPrint.h"
#include "roads/RoadTest.h"
#include "server/Rows.h"
#include "shell/mdiOrMenu.h"
#include "shell/NoticePolls.h"
#include "support/TestRegistry.h"

#include <QDialog>
#include <QLabel>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>

namespace {

using roads::Road;

using roads::GateRow;
// the discharge family's windows are modal and ask before they save: the other station acts
// at the nurse's sign-in, after her entries and her Yes
using roads::signInAfter;

// QVERIFY returns from the function it is in, so it is wrapped in a void function that the rows'
// lambdas can call.
void openChart(Road &road, const QString &baby)
{
    QVERIFY(road.openChart(baby));
}

// The chart's "Discharge/Transfer" dialog: `room` typed on its transfer page, "Save New Room"
// answered Yes and signed for; refused, the dialog stays and is closed.
void transferTo(Road &road, const QString &baby, const QString &room, const std::function<void()> &changeNow)
{
    // The room is typed in lower case. A Yes is queued on the box whose text contains "to Room"
    // plus the room, and the sign-in runs changeNow before it answers. After the refusal, the
    // dialog must stay open showing the room in upper case, and cmdTransfer_1 then leaves it.
    road.modals().expect("frmDischargeMenu", [&road, room, changeNow](QDialog &d) {
        auto &f = static_cast<frmDischargeMenu &>(d);
        roads::chooseTransferPage(f);
        QVERIFY(Road::type(f, QStringLiteral("txtNewRoom"), room.toLower()));
        road.boxes().yes(QStringLiteral("to Room ") + room);
        road.modals().expect("frmTransaction_UserValidation", signInAfter(changeNow));
        QVERIFY(Road::click(f, QStringLiteral("cmdTransfer_0")));
        QCOMPARE(road.boxes().pending(), 0);
        QVERIFY2(f.isVisible(), "the refused transfer closed the dialog");
        QCOMPARE(f.transfer->txtNewRoom->text(), room);
        QVERIFY(Road::click(f, QStringLiteral("cmdTransfer_1")));
    });
    QVERIFY(Road::click(frmFinal::instance(), QStringLiteral("cmdNextPatient_4")));
    QTRY_COMPARE(road.modals().pending(), 0);
    const db::Recordset rs = road.conn().Query(QStringLiteral("SELECT RoomID FROM PATIENT_DATA.tbPatient WHERE IDNum = ?"), {baby});
    // Her stored room, trimmed, must differ from the room asked for, which shows that the refused
    // transfer wrote nothing.
    QVERIFY(rs["RoomID"].text().trimmed() != room);
}

// The chart's "Send Discharge Order" on her sent order: Revoke, Yes, the sign-in with its
// reason, the other station acting just before it; refused, the order stays sent and the form
// is closed.
void revokeOrder(Road &road, const QString &baby, const std::function<void()> &changeNow)
{
    // Waits until the order form is the active window, queues Yes to the revoke question, and
    // signs in with the reason "wrong baby" just after the change elsewhere. After the refusal the
    // form must still be open, and Command1_1 closes it.
    road.modals().expect("frmHBPS", [&road, changeNow](QDialog &d) {
        QTRY_VERIFY(d.isActiveWindow());
        road.boxes().yes(QStringLiteral("Are you sure you want to Revoke the Discharge Order?"));
        road.modals().expect("frmTransaction_UserValidation", signInAfter(changeNow, QStringLiteral("wrong baby")));
        QVERIFY(Road::click(d, QStringLiteral("cmdRevoke")));
        QCOMPARE(road.boxes().pending(), 0);
        QVERIFY2(d.isVisible(), "the refused revoke closed the form");
        QVERIFY(Road::click(d, QStringLiteral("Command1_1")));
    });
    QVERIFY(Road::click(frmFinal::instance(), QStringLiteral("cmdNextPatient_6")));
    QTRY_COMPARE(road.modals().pending(), 0);
    // Her notice must still read 'F', the status the setup gives the sent orders.
    QCOMPARE(road.conn().Query(QStringLiteral("SELECT RecordStatus FROM STATION.tbNurseDischargeNotice WHERE IDNum = ?"), {baby})[0]
                 .text()
                 .trimmed(),
             QStringLiteral("F"));
}

// Builds the refusal text; for example, ("X was discharged.", "transfer") gives "X was discharged.
// The transfer was not saved."
QString notSaved(const QString &change, const char *act)
{
    return change + QStringLiteral(" The ") + QLatin1String(act) + QStringLiteral(" was not saved.");
}

// Every row but the desk and clearance rows opens the baby's chart first; those two reach her
// through the main window instead.
std::vector<GateRow> rows()
{
    // Shared by two transfer rows that list the request table.
    const QStringList transfers{QStringLiteral("STATION.tbRoomTransferRequest")};
    return {
        {"room transfer after a discharge", QStringLiteral("126012"), transfers,
         [](Road &road) { openChart(road, QStringLiteral("126012")); },
         [](Road &road) { return notSaved(roads::dischargeElsewhere(road, QStringLiteral("126012")), "transfer"); },
         [](Road &road, const std::function<void()> &changeNow) { transferTo(road, QStringLiteral("126012"), QStringLiteral("NICU-17"), changeNow); }},
        // the admitting department's move writes its own transfer row: the room tells
        {"room transfer after a move", QStringLiteral("126006"), {},
         [](Road &road) { openChart(road, QStringLiteral("126006")); },
         [](Road &road) {
             // transferElsewhere returns only the opening of the message, so this row appends its
             // own ending instead of using notSaved.
             return roads::transferElsewhere(road, QStringLiteral("126006"), QStringLiteral("NICU-16"))
                    + QStringLiteral(" since this window opened. The transfer was not saved.");
         },
         [](Road &road, const std::function<void()> &changeNow) { transferTo(road, QStringLiteral("126006"), QStringLiteral("NICU-17"), changeNow); }},
        {"room transfer after the right was taken", QStringLiteral("126015"), transfers,
         [](Road &road) { openChart(road, QStringLiteral("126015")); },
         [](Road &road) {
             // The right is taken before the message is built, and the message names her as
             // namedBaby reports her.
             roads::takeRightElsewhere(road, rights::RoomTransfer);
             return notSaved(QStringLiteral("You do not hold the right for the transfer of ") + roads::namedBaby(road, QStringLiteral("126015"))
                                 + QStringLiteral(" now."),
                             "transfer");
         },
         [](Road &road, const std::function<void()> &changeNow) { transferTo(road, QStringLiteral("126015"), QStringLiteral("NICU-17"), changeNow); }},
        {"plain discharge order after a discharge", QStringLiteral("126016"), {QStringLiteral("STATION.tbNurseDischargeNotice")},
         [](Road &road) { openChart(road, QStringLiteral("126016")); },
         [](Road &road) { return notSaved(roads::dischargeElsewhere(road, QStringLiteral("126016")), "discharge order"); },
         [](Road &road, const std::function<void()> &changeNow) {
             // The plain order form: the remarks are typed, Yes is answered, and the form is sent
             // with changeNow run inside the sign-in. The refused form must keep the remarks in
             // upper case, and Command1_1 then closes it.
             road.modals().expect("frmHBPS", [&road, changeNow](QDialog &d) {
                 auto &f = static_cast<frmHBPS &>(d);
                 QVERIFY(Road::type(f, QStringLiteral("txtRemarks"), QStringLiteral("home with mother")));
                 road.boxes().yes(QStringLiteral("Are you sure to send final discharge notice of "));
                 road.modals().expect("frmTransaction_UserValidation", signInAfter(changeNow));
                 QVERIFY(Road::click(f, QStringLiteral("Command1_0")));
                 QCOMPARE(road.boxes().pending(), 0);
                 QVERIFY2(f.isVisible(), "the refused order closed the form");
                 QCOMPARE(f.txtRemarks->toPlainText(), QStringLiteral("HOME WITH MOTHER")); // her entry stays, as the box keeps it
                 QVERIFY(Road::click(f, QStringLiteral("Command1_1")));
             });
             QVERIFY(Road::click(frmFinal::instance(), QStringLiteral("cmdNextPatient_6")));
         }},
        {"desk discharge after a move", QStringLiteral("126008"), {QStringLiteral("STATION.tbStationLogs")},
         [](Road &) {},
         [](Road &road) {
             // The desk row opens no chart; the act reaches the desk through the main window's
             // button.
             return roads::transferElsewhere(road, QStringLiteral("126008"), QStringLiteral("NICU-17"))
                    + QStringLiteral(" since this window opened. The discharge was not saved.");
         },
         [](Road &road, const std::function<void()> &changeNow) {
             QToolButton *button = roads::deskButton(road);
             QVERIFY(button);
             road.modals().expect("frmDischargeComm", [&road, changeNow](QDialog &d) {
                 auto &desk = static_cast<frmDischargeComm &>(d);
                 // deskEntries fills in the desk's fields for her, including the final diagnosis
                 // that the check below reads back.
                 roads::deskEntries(desk, QStringLiteral("126008"), QStringLiteral("NEONATAL JAUNDICE"));
                 road.boxes().yes(QStringLiteral("The patient is about to be discharged."));
                 road.modals().expect("frmTransaction_UserValidation", signInAfter(changeNow));
                 // lblExit[1] saves the desk entries, which raises the Yes box and the sign-in
                 // queued above.
                 QTest::mouseClick(desk.lblExit[1], Qt::LeftButton);
                 QCOMPARE(road.boxes().pending(), 0);
                 QCOMPARE(desk.tabDcr->currentIndex(), 1); // her entries stay
                 QCOMPARE(desk.txtFinalDiagnosis->toPlainText(), QStringLiteral("NEONATAL JAUNDICE"));
                 // imgLegend_1 leaves the desk after the refusal.
                 QTest::mouseClick(desk.imgLegend_1, Qt::LeftButton);
             });
             QVERIFY(road.notice(*button));
             QTRY_COMPARE(road.modals().pending(), 0);
             // A DcrDate that is still null shows that the refused desk discharge wrote nothing to
             // her patient row.
             QVERIFY(road.conn()
                         .Query(QStringLiteral("SELECT DcrDate FROM PATIENT_DATA.tbPatient WHERE IDNum = '126008'"))["DcrDate"]
                         .isNull());
         }},
        // her notice picked from "List Discharge Notices" before the desk discharged her
        {"clearance after a discharge", QStringLiteral("126014"), {QStringLiteral("STATION.tbNurseClearance")},
         [](Road &) {},
         [](Road &road) { return notSaved(roads::dischargeElsewhere(road, QStringLiteral("126014")), "clearance"); },
         [](Road &road, const std::function<void()> &changeNow) {
             // Two dialogs follow in order: the notice list, from which her notice is picked, and
             // then the clearance dialog. Both are queued before the menu opens the list.
             road.modals().expect("frmDischargeNotice", [](QDialog &d) {
                 roads::pickNotice(static_cast<frmDischargeNotice &>(d), QStringLiteral("126014"));
             });
             road.modals().expect("frmClearPatient", [&road, changeNow](QDialog &d) {
                 auto &clear = static_cast<frmClearPatient &>(d);
                 QCOMPARE(clear.txtAdmNo->text(), QStringLiteral("126014"));
                 QVERIFY(Road::type(clear, QStringLiteral("txtClearRemarks"), QStringLiteral("PAPERS SIGNED")));
                 // The clearance save asks no sign-in here, so changeNow is called directly, just
                 // before Save.
                 changeNow();
                 QVERIFY(Road::click(clear, QStringLiteral("cmdSave")));
                 QCOMPARE(road.boxes().pending(), 0);
                 QVERIFY2(clear.isVisible(), "the refused clearance closed the dialog");
                 QCOMPARE(clear.txtClearRemarks->toPlainText(), QStringLiteral("PAPERS SIGNED"));
                 QVERIFY(Road::click(clear, QStringLiteral("cmdIgnore")));
             });
             QVERIFY(road.menu("mnuListDischargeNotice"));
         }},
        {"discharge order revoke after a discharge", QStringLiteral("126009"), {QStringLiteral("STATION.tbNurseDischargeNoticeRevoke")},
         [](Road &road) { openChart(road, QStringLiteral("126009")); },
         [](Road &road) { return notSaved(roads::dischargeElsewhere(road, QStringLiteral("126009")), "discharge order"); },
         [](Road &road, const std::function<void()> &changeNow) { revokeOrder(road, QStringLiteral("126009"), changeNow); }},
        // last: the rows before need the right
        {"discharge order revoke after the right was taken", QStringLiteral("126007"), {QStringLiteral("STATION.tbNurseDischargeNoticeRevoke")},
         [](Road &road) { openChart(road, QStringLiteral("126007")); },
         [](Road &road) {
             // The revoke needs the DietAndDischargeOrder right, and taking it away affects every
             // row after this one.
             roads::takeRightElsewhere(road, rights::DietAndDischargeOrder);
             return notSaved(QStringLiteral("You do not hold the right for the discharge order of ") + roads::namedBaby(road, QStringLiteral("126007"))
                                 + QStringLiteral(" now."),
                             "discharge order");
         },
         [](Road &road, const std::function<void()> &changeNow) { revokeOrder(road, QStringLiteral("126007"), changeNow); }},
    };
}

} // namespace

// Each discharge and transfer act refused, nothing written, when another station changed the
// baby's admission or the nurse's right after her window read it.
class GateDischargeRoad : public roads::GateTableRoad {
    Q_OBJECT
public:
    // a hospital whose discharge orders go through the plain form, two of them sent
    GateDischargeRoad()
        : GateTableRoad(rows, [](db::Connection &c) {
              // Sets DOrderCaseRate to 0 so that orders use the plain form. It also stores sent
              // ('F') notices for 126007 and 126009, which the two revoke rows need.
              c.Execute(QStringLiteral("UPDATE STATION.tbNursing_Settings SET DOrderCaseRate = 0"));
              for (const char *baby : {"126007", "126009"})
                  server::insertRow(c, "STATION.tbNurseDischargeNotice",
                                    {{"IDNum", baby}, {"RecordStatus", "F"}, {"NoticeDate", QDateTime::currentDateTime()}, {"UserID", "N001"}});
          })
    {
    }
};

// Results arrive, and are printed, after she left: the station's verified results (client LUF)
// print a discharged baby's result and mark it printed.
class GateResultsRoad : public roads::RoadTest {
    Q_OBJECT
public:
    // Sets ClientName to 'LUF', the client this case's station results belong to.
    GateResultsRoad()
        : roads::RoadTest([](db::Connection &c) { c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET ClientName = 'LUF'")); })
    {
    }

private slots:
    // Waits for the communication alert and requires at least one unprinted LB result for her. It
    // then discharges her elsewhere, prints everything through cmdAll, and expects no unprinted LB
    // result to be left.
    void resultOfADischargedBabyIsPrinted()
    {
        const QString baby = QStringLiteral("126003");
        const QString waiting = QStringLiteral("SELECT COUNT(*) AS n FROM STATION.tbNurseResultsAutoPrint WHERE IDNum = ? "
                                               "AND DepartmentCode = 'LB' AND PrintedDate IS NULL");
        auto *notice = m_road->main().findChild<QToolButton *>(QStringLiteral("cmdCommunication"));
        QVERIFY(notice);
        NoticePolls &polls = *m_road->main().polls;
        // qWaitFor keeps processing events until the check holds or 60000 ms pass, and returns
        // which of the two happened.
        QVERIFY(QTest::qWaitFor([&] { return polls.shown(notice)->isVisible(); }, 60000));
        QVERIFY(m_road->conn().Query(waiting, {baby})["n"].toInt32() > 0);
        // The returned message is not used here; only the discharge matters.
        roads::dischargeElsewhere(*m_road, baby);
        m_road->modals().expect("results::frmAutoPrint", [](QDialog &d) {
            auto &w = static_cast<results::frmAutoPrint &>(d);
            QCOMPARE(w.tabViewResults->currentIndex(), 0);
            QVERIFY(Road::click(w, QStringLiteral("cmdAll")));
            QVERIFY(Road::click(w, QStringLiteral("cmdXrayExit")));
        });
        QVERIFY(m_road->notice(*notice));
        QTRY_COMPARE(m_road->modals().pending(), 0);
        QCOMPARE(m_road->conn().Query(waiting, {baby})["n"].toInt32(), 0);
    }
};

// A hospital on the case-rate order form: a preliminary order saved again after another
// station discharged the baby is refused, nothing stored.
class GateCaseRateRoad : public roads::RoadTest {
    Q_OBJECT
public:
    // Turns on ICD discharge orders and the order form's save button, and sets 126012's existing
    // notice to 'S' so that her order can be saved again.
    GateCaseRateRoad()
        : roads::RoadTest([](db::Connection &c) {
              c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET UseICDNurseDischarge = 1, EnableSaveButtonDischargeOrder = 1"));
              c.Execute(QStringLiteral("UPDATE STATION.tbNurseDischargeNotice SET RecordStatus = 'S' WHERE IDNum = '126012'"));
          })
    {
    }

private slots:
    void savedAfterADischargeIsRefused()
    {
        // A single gate row walked directly. It lists the notice, professional fee and ICD tables,
        // all of which the case-rate save can write.
        roads::walkGateRow(
            *m_road,
            {"case-rate order after a discharge", QStringLiteral("126012"),
             {QStringLiteral("STATION.tbNurseDischargeNotice"), QStringLiteral("STATION.TBNURSEPROFFEES"), QStringLiteral("STATION.tbPxICDRVS")},
             [](Road &road) { openChart(road, QStringLiteral("126012")); },
             [](Road &road) { return notSaved(roads::dischargeElsewhere(road, QStringLiteral("126012")), "case-rate order"); },
             [](Road &road, const std::function<void()> &changeNow) {
                 road.modals().expect("frmHBPSCaseRate", [&road, changeNow](QDialog &d) {
                     auto &f = static_cast<frmHBPSCaseRate &>(d);
                     QTRY_VERIFY(f.isActiveWindow());
                     QVERIFY(Road::type(f, QStringLiteral("txtRemarks"), QStringLiteral("home with mother")));
                     road.modals().expect("frmTransaction_UserValidation", signInAfter(changeNow));
                     QVERIFY(Road::click(f, QStringLiteral("Command1_0")));
                     QCOMPARE(road.boxes().pending(), 0);
                     QVERIFY2(f.isVisible(), "the refused order closed the form");
                     // The case-rate form is left with Command1_2, where the plain form uses
                     // Command1_1.
                     QVERIFY(Road::click(f, QStringLiteral("Command1_2")));
                 });
                 QVERIFY(Road::click(frmFinal::instance(), QStringLiteral("cmdNextPatient_6")));
             }});
    }
};

// All three classes of this file are registered, and they share the one moc include below.
NURSERY_TEST(GateDischargeRoad)
NURSERY_TEST(GateResultsRoad)
NURSERY_TEST(GateCaseRateRoad)
#include "GateDischargeRoad.moc"
