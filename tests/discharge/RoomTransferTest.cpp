/*
 * Tests the room-transfer tab of the discharge menu and the data calls behind it. A TransferWard
 * seeds rooms with known rates. Each test opens the menu through Opened, types a room into
 * txtNewRoom and saves, while MessageScript and ModalScript consume the expected boxes and modal
 * dialogs, including the user-validation sign-in, in order. Afterwards the patient's RoomID, the
 * rows of STATION.tbRoomTransferRequest and the maintained room's status show what was written.
 * The DisableRoomTransferNotice parameter switches between a direct move and a pending request.
 * Several tests change the database from another connection while the sign-in dialog is up, to
 * show that the save checks again inside its transaction.
 */
#include "DischargeFixture.h"
#include "discharge/RoomTransferData.h"
#include "discharge/RoomTransferTab.h"
#include "foundation/checks/PatientChecks.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "support/MessageScript.h"
#include "support/TestRegistry.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimeEdit>

using namespace testsupport;
using Dialog = frmDischargeMenu;

namespace {

// Object name of the sign-in modal that ModalScript waits for before a transfer is written.
const char *const kValidation = "frmTransaction_UserValidation";
const QString kSameRoom = QStringLiteral("Invalid entry. Old room is the same with the new room.");
const QString kBilling = QStringLiteral("Please call BILLING Department for approval of Room Transfer.");
const QString kOtherStation = QStringLiteral("There are still pending requests.");
const QString kPendingHere = QStringLiteral("Patient can't be transferred at this time. There are still pending requests.");
const QString kUnknown = QStringLiteral("Room NICU-99 not found.");
// Start of the transfer confirmation; tests append the room it should name.
const QString kSure = QStringLiteral("to Room ");

// The ward of DischargeWard with rooms to move to: NICU-02 at the admission's rate, NICU-03 a
// centavo dearer, NICU-04 at 1,500.55, and 4W-01 of another station.
struct TransferWard : DischargeWard {
    TransferWard() : DischargeWard(QStringLiteral("|1|4|5"), QStringLiteral("DEMO"))
    {
        // Rates are set relative to the admission's 1500.00. In roomCheck, NICU-03 is refused with
        // billing approval on, while NICU-02 passes. So any increase, even one centavo, needs
        // billing.
        const std::pair<const char *, const char *> rooms[] = {{"NICU-02", "1500.00"}, {"NICU-03", "1500.01"}, {"NICU-04", "1500.55"}};
        for (const auto &[room, rate] : rooms) {
            fixtures::addRoom(conn(), QLatin1String(room));
            conn().Execute(QStringLiteral("UPDATE BUILD_FILE.tbCoRoom SET RoomRate = ? WHERE RoomID = ?"), {QLatin1String(rate), QLatin1String(room)});
        }
        fixtures::addRoom(conn(), QStringLiteral("4W-01"), QStringLiteral("A"), QStringLiteral("4W"));
    }
    // The RoomID of 126001 now, read fresh on each call.
    QString room() { return patient("RoomID").toString(); }
    // A second baby, BAUTISTA (126002), lying in `room` (or discharged from it).
    void admitSecondBaby(const QString &room, const QVariant &discharged = {})
    {
        fixtures::addPatient(conn(), {QStringLiteral("H2"), QStringLiteral("BAUTISTA"), QStringLiteral("BABY GIRL")});
        fixtures::AdmissionRow other;
        other.idNum = QStringLiteral("126002");
        other.hospNum = QStringLiteral("H2");
        other.room = room;
        other.dischargeDate = discharged;
        fixtures::addAdmission(conn(), other);
    }
    db::Recordset transferRows() { return conn().Query(QStringLiteral("SELECT * FROM STATION.tbRoomTransferRequest WHERE IDNum = '126001'")); }
};

// Types without Enter, so each test picks when the check runs: by checkRoom, Return or Save.
void typeRoom(RoomTransferTab &t, const QString &text)
{
    t.txtNewRoom->clear();
    t.txtNewRoom->setFocus();
    QTest::keyClicks(t.txtNewRoom, text);
}

// cmdTransfer[0] is the "&Save New Room" button.
void saveTransfer(RoomTransferTab &t)
{
    QTest::mouseClick(t.cmdTransfer[0], Qt::LeftButton);
}

} // namespace

class RoomTransferTest : public QObject {
    Q_OBJECT
private slots:
    void roomCheck_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("billingApproves");
        QTest::addColumn<bool>("allowPending");
        QTest::addColumn<bool>("pending");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("told");
        QTest::addColumn<QString>("newRoom"); // what the box holds afterwards
        // After a billing or other-station refusal the box is cleared. An unknown or same room is
        // left typed for the nurse to correct.
        QTest::newRow("unknown") << "nicu-99" << false << false << false << false << kUnknown << "NICU-99";
        QTest::newRow("the same room") << "nicu-01" << false << false << false << false << kSameRoom << "NICU-01";
        QTest::newRow("same rate, approval on") << "nicu-02" << true << false << false << true << "" << "NICU-02";
        QTest::newRow("a centavo dearer, approval on") << "nicu-03" << true << false << false << false << kBilling << "";
        QTest::newRow("a centavo dearer, approval off") << "nicu-03" << false << false << false << true << "" << "NICU-03";
        QTest::newRow("another station") << "4w-01" << false << false << false << true << "" << "4W-01";
        QTest::newRow("another station, pending") << "4w-01" << false << false << true << false << kOtherStation << "";
        QTest::newRow("another station, pending allowed") << "4w-01" << false << true << true << true << "" << "4W-01";
        QTest::newRow("this station, pending") << "nicu-02" << false << false << true << true << "" << "NICU-02";
    }
    void roomCheck()
    {
        QFETCH(QString, typed);
        QFETCH(bool, billingApproves);
        QFETCH(bool, allowPending);
        QFETCH(bool, pending);
        QFETCH(bool, valid);
        QFETCH(QString, told);
        QFETCH(QString, newRoom);
        TransferWard ward;
        // Both globals are set before the menu opens, so the tab reads them during this run.
        gIsValidateRoomTransfer = billingApproves;
        gIsAllowRoomTransferWithPendingRequest = allowPending;
        if (pending)
            ward.addPendingRequest();
        int reloads = 0;
        // Counts reloads of the pending-request list, which happen only during the check.
        chartHooks().reloadRequests = [&reloads] { ++reloads; };
        ModalScript modals;
        MessageScript boxes;
        if (!told.isEmpty())
            boxes.ok(told);
        Opened().run(modals, [&](Dialog &f) {
            // The menu opens on tab 1, the transfer tab.
            QCOMPARE(f.SSTab1->currentIndex(), 1);
            typeRoom(*f.transfer, typed);
            QCOMPARE(f.transfer->checkRoom(), valid);
            QCOMPARE(f.transfer->txtNewRoom->text(), newRoom);
            if (valid)
                QCOMPARE(f.transfer->txtNewStation->text(), typed.startsWith(u'4') ? QStringLiteral("OTHER WARD") : QStringLiteral("NEONATAL ICU"));
        });
        chartHooks().reloadRequests.clear();
        boxes.verifyDone();
        modals.verifyDone();
        // The three 4w-01 rows give 1, 1 and 0. Requests are reloaded for any room at another
        // station unless pending requests are allowed, whether or not one exists.
        QCOMPARE(reloads, typed.startsWith(u'4') && !allowPending ? 1 : 0);
    }

    // A room that does not exist is told on Enter and on "&Save New Room", and the dialog
    // stays with the typed room for the nurse to put right; nothing is moved.
    void unknownRoomIsToldOnEnterAndOnSave()
    {
        TransferWard ward;
        ModalScript modals;
        MessageScript boxes;
        Opened o;
        o.run(modals, [&](Dialog &f) {
            // Scripted before each action, so each box must appear during that action and not
            // later.
            boxes.ok(kUnknown);
            typeRoom(*f.transfer, QStringLiteral("nicu-99"));
            QTest::keyClick(f.transfer->txtNewRoom, Qt::Key_Return);
            QCOMPARE(boxes.pending(), 0);
            QVERIFY(f.isVisible());
            boxes.ok(kUnknown);
            saveTransfer(*f.transfer);
            QCOMPARE(boxes.pending(), 0);
            QVERIFY(f.isVisible());
            QCOMPARE(f.transfer->txtNewRoom->text(), QStringLiteral("NICU-99"));
            QVERIFY(f.transfer->txtNewStation->text().isEmpty());
            // The tab stays open after both refusals, so the test closes it to end run.
            f.reject();
        });
        boxes.verifyDone();
        QCOMPARE(boxes.last().title, QStringLiteral("Notification"));
        QCOMPARE(ward.room(), QStringLiteral("NICU-01"));
        // No request row either, so neither path wrote anything.
        QVERIFY(ward.transferRows().isEmpty());
    }

    // Enter checks the room and keeps the dialog; "&Save New Room" on a refused room closes it.
    void sameRoomOnEnterAndOnSave()
    {
        TransferWard ward;
        ModalScript modals;
        MessageScript boxes;
        Opened o;
        o.run(modals, [&](Dialog &f) {
            boxes.ok(kSameRoom);
            typeRoom(*f.transfer, QStringLiteral("nicu-01"));
            QTest::keyClick(f.transfer->txtNewRoom, Qt::Key_Return);
            QCOMPARE(boxes.pending(), 0);
            QVERIFY(f.isVisible());
            boxes.ok(kSameRoom);
            saveTransfer(*f.transfer);
            // Unlike Enter, Save on the same room closes the menu, but the chart stays open
            // (chartClosed is 0).
            QVERIFY(!f.isVisible());
        });
        boxes.verifyDone();
        QCOMPARE(o.chartClosed, 0);
        QCOMPARE(ward.room(), QStringLiteral("NICU-01"));
    }

    void pendingRequestOfThisStationRefusesTheSave()
    {
        TransferWard ward;
        // roomCheck's "this station, pending" row passes the room check, so the refusal here comes
        // from Save itself.
        ward.addPendingRequest();
        ModalScript modals;
        MessageScript boxes;
        boxes.ok(kPendingHere);
        Opened().run(modals, [&](Dialog &f) {
            typeRoom(*f.transfer, QStringLiteral("nicu-02"));
            saveTransfer(*f.transfer);
            QVERIFY(f.isVisible());
            QCOMPARE(f.transfer->txtNewRoom->text(), QStringLiteral("NICU-02"));
        });
        boxes.verifyDone();
        QCOMPARE(ward.room(), QStringLiteral("NICU-01"));
    }

    // A room-transfer request pending for the baby (sent before, or by another station while
    // the nurse signs in) refuses the direct move in the ward list's words; nothing moves.
    void aPendingRoomRequestRefusesTheDirectMove_data()
    {
        QTest::addColumn<bool>("meanwhile");
        QTest::newRow("pending before") << false;
        QTest::newRow("sent while signing in") << true;
    }
    void aPendingRoomRequestRefusesTheDirectMove()
    {
        QFETCH(bool, meanwhile);
        TransferWard ward;
        // Written from another connection with status 'P', as another station would send it.
        const auto request = [&ward] {
            server::insertRow(*ward.openAnother(), "STATION.tbRoomTransferRequest",
                              {{"IDNum", "126001"}, {"RoomID", "NICU-03"}, {"RoomRate", 1500}, {"RecordStatus", "P"}});
        };
        if (!meanwhile)
            request();
        ModalScript modals;
        MessageScript boxes;
        // The confirmation appears only when the request arrives during sign-in; a request already
        // pending refuses the move before asking.
        if (meanwhile)
            boxes.yes(kSure);
        boxes.ok(QStringLiteral("Patient has a pending request for room transfer."));
        Opened o;
        o.run(modals, [&](Dialog &f) {
            typeRoom(*f.transfer, QStringLiteral("nicu-02"));
            if (meanwhile)
                modals.expect(kValidation, [&request](QDialog &d) {
                    request();
                    signInAs()(d);
                });
            saveTransfer(*f.transfer);
            QVERIFY(f.isVisible());
            QCOMPARE(f.transfer->txtNewRoom->text(), QStringLiteral("NICU-02"));
        });
        boxes.verifyDone();
        modals.verifyDone();
        QCOMPARE(o.chartClosed, 0);
        QCOMPARE(ward.room(), QStringLiteral("NICU-01"));
        // Only the inserted request is present, with no row from the direct move.
        QCOMPARE(ward.transferRows().rows().size(), size_t(1)); // the request alone
    }

    // The direct move and the request, with and without an added bed: the rate sent, the row
    // written, the maintained room, and both windows closed.
    void transferAndRequest_data()
    {
        QTest::addColumn<bool>("request");
        QTest::addColumn<bool>("addedBed");
        QTest::addColumn<QString>("rate");
        QTest::newRow("direct") << false << false << "1500.55";
        // With an added bed, the direct move halves 1500.55 to 750.275, which is stored as 750.28.
        // A request keeps the full rate.
        QTest::newRow("direct, added bed") << false << true << "750.28";
        QTest::newRow("request, added bed") << true << true << "1500.55";
    }
    void transferAndRequest()
    {
        QFETCH(bool, request);
        QFETCH(bool, addedBed);
        QFETCH(QString, rate);
        TransferWard ward;
        ward.addMaintainedRoom();
        ward.setParameter("DisableRoomTransferNotice", request);
        ward.conn().Execute(QStringLiteral("DELETE FROM STATION.tbNurseMaintainedRoom"));
        ward.addMaintainedRoom();
        // NICU-04 becomes the held room, which the tab then proposes read-only.
        ward.conn().Execute(QStringLiteral("UPDATE STATION.tbNurseMaintainedRoom SET OldRoomID = 'NICU-04'"));
        ModalScript modals;
        MessageScript boxes;
        boxes.yes(kSure + QStringLiteral("NICU-04"));
        boxes.ok(request ? QStringLiteral("Request for room transfer to NICU-04 sent.") : QStringLiteral("Patient successfully transferred to NICU-04."));
        Opened o;
        o.run(modals, [&](Dialog &f) {
            // the held room is proposed, and the only choice
            QCOMPARE(f.transfer->txtNewRoom->text(), QStringLiteral("NICU-04"));
            QVERIFY(f.transfer->txtNewRoom->isReadOnly());
            f.transfer->dtpTimeTransfer->setTime(QTime(9, 30, 15));
            f.transfer->chkAdditionBeds->setChecked(addedBed);
            modals.expect(kValidation, signInAs());
            saveTransfer(*f.transfer);
            QVERIFY(!f.isVisible());
        });
        boxes.verifyDone();
        modals.verifyDone();
        // Both the direct move and the request close the chart.
        QCOMPARE(o.chartClosed, 1);
        db::Recordset rows = ward.transferRows();
        QCOMPARE(rows.rows().size(), size_t(1));
        QCOMPARE(rows["RecordStatus"].text(), request ? QStringLiteral("P") : QStringLiteral("Y"));
        QCOMPARE(rows["RoomID"].text(), QStringLiteral("NICU-04"));
        QCOMPARE(rows["RoomRate"].toMoney().toString(), rate);
        QCOMPARE(rows["RequestBy"].text(), QStringLiteral("N002"));
        // the request sends the hidden picker's time too
        QCOMPARE(rows["TransferDate"].toDateTime(), QDateTime(kDischargeNow.date(), QTime(9, 30, 15)));
        QCOMPARE(ward.room(), request ? QStringLiteral("NICU-01") : QStringLiteral("NICU-04"));
        // A direct move marks the hold 'R'; a request leaves it untouched.
        QCOMPARE(ward.maintainedStatus(), request ? QString() : QStringLiteral("R"));
        // Only the request leaves a pending transfer for the baby.
        QCOMPARE(HasPendingRoomTransfer(QStringLiteral("126001")), request);
    }

    // A room where another baby lies: a room of one is refused naming her and the dialog stays
    // for another room; a ward room asks first, naming her; a baby discharged from the room
    // holds it no more.
    void occupiedRoom_data()
    {
        QTest::addColumn<bool>("discharged");
        QTest::addColumn<bool>("ward");
        QTest::addColumn<int>("answer"); // 0 not asked, 1 Yes, 2 No
        QTest::addColumn<bool>("moved");
        QTest::newRow("room of one") << false << false << 0 << false;
        QTest::newRow("room of one, its baby discharged") << true << false << 0 << true;
        QTest::newRow("ward room, shared") << false << true << 1 << true;
        QTest::newRow("ward room, not shared") << false << true << 2 << false;
    }
    void occupiedRoom()
    {
        QFETCH(bool, discharged);
        QFETCH(bool, ward);
        QFETCH(int, answer);
        QFETCH(bool, moved);
        TransferWard w;
        // With a discharge date, the second baby no longer holds NICU-02.
        w.admitSecondBaby(QStringLiteral("NICU-02"), discharged ? QVariant(QDateTime(QDate(2026, 12, 9), QTime(10, 0))) : QVariant());
        if (ward)
            w.conn().Execute(QStringLiteral("UPDATE BUILD_FILE.tbCoRoomClass SET Accomodation = 'WARD' WHERE RoomClassID = 'A'"));
        const QString occupied = QStringLiteral("NICU-02 is occupied by BAUTISTA, BABY GIRL (126002).");
        ModalScript modals;
        MessageScript boxes;
        if (!ward && !discharged)
            boxes.ok(occupied);
        if (answer)
            boxes.answer(answer == 1 ? ui::Answer::Yes : ui::Answer::No, occupied);
        if (moved)
            boxes.yes(kSure + QStringLiteral("NICU-02")).ok(QStringLiteral("Patient successfully transferred to NICU-02."));
        Opened o;
        o.run(modals, [&](Dialog &f) {
            typeRoom(*f.transfer, QStringLiteral("nicu-02"));
            if (moved)
                modals.expect(kValidation, signInAs());
            saveTransfer(*f.transfer);
            // The menu closes only when the move went through. Otherwise the test closes it to end
            // run.
            QCOMPARE(f.isVisible(), !moved);
            if (f.isVisible())
                f.reject();
        });
        boxes.verifyDone();
        modals.verifyDone();
        QCOMPARE(w.room(), moved ? QStringLiteral("NICU-02") : QStringLiteral("NICU-01"));
        QCOMPARE(w.transferRows().rows().size(), size_t(moved ? 1 : 0));
    }

    // Another station moved a baby into the room after the nurse's room check: the transfer
    // refuses inside its transaction, and so does the server's procedure for any client.
    void roomTakenInsideTheTransaction()
    {
        TransferWard w;
        w.admitSecondBaby(QStringLiteral("NICU-03"));
        RoomTransferEntry e;
        // Moving 126002 from NICU-03 into NICU-02 succeeds and returns no refusal, which puts her
        // in the room 126001 is about to ask for.
        e.admission = *ReadAdmission(QStringLiteral("126002"));
        e.newRoom = QStringLiteral("NICU-02");
        e.at = kDischargeNow;
        e.userId = QStringLiteral("N002");
        // 150000 centavos is 1,500.00.
        e.rate = db::Money::fromCentavos(150000);
        // the first baby's room check passed; then 126002 moves in
        QVERIFY(!SaveDirectTransfer(e));
        e.admission = *ReadAdmission(QStringLiteral("126001"));
        const std::optional<TransferRefusal> refused = SaveDirectTransfer(e);
        QVERIFY(refused && refused->kind == TransferRefusal::RoomTaken);
        QCOMPARE(RoomTakenText(e.newRoom, refused->occupants), QStringLiteral("NICU-02 is occupied by BAUTISTA, BABY GIRL (126002)."));
        // The request is refused too, and the row count below confirms nothing was written.
        QVERIFY(SaveTransferRequest(e).has_value());
        QCOMPARE(w.room(), QStringLiteral("NICU-01"));
        QCOMPARE(w.transferRows().rows().size(), size_t(0));
        // The procedure is called directly, as any client could, and raises DbError rather than
        // moving her into the occupied room.
        QVERIFY_THROWS_EXCEPTION(db::DbError, w.conn().Call(QStringLiteral("PATIENT_DATA.sp_Adm_RoomTransfer"),
                                                            {e.admission.idNum, e.newRoom, e.at, e.userId, QStringLiteral("1500"),
                                                             QStringLiteral("1"), QStringLiteral("NIC")}));
        QCOMPARE(w.room(), QStringLiteral("NICU-01"));
    }

    // Another station moved or discharged the baby while the nurse signed in: neither the
    // transfer nor the request is written, and the nurse is told what changed, naming her.
    void admissionChangedMeanwhile_data()
    {
        QTest::addColumn<bool>("request");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("told");
        const QString moved = QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET RoomID = 'NICU-03' WHERE IDNum = '126001'");
        const QString discharged = QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET DcrDate = ? WHERE IDNum = '126001'");
        const QString baby = QStringLiteral("DELA CRUZ, BABY BOY (126001) was ");
        const QString notSaved = QStringLiteral(" The transfer was not saved.");
        QTest::newRow("moved") << false << moved << baby + QStringLiteral("moved to NICU-03 since this window opened.") + notSaved;
        QTest::newRow("moved, request") << true << moved << baby + QStringLiteral("moved to NICU-03 since this window opened.") + notSaved;
        QTest::newRow("discharged") << false << discharged << baby + QStringLiteral("discharged at 12/09/2026 10:42.") + notSaved;
        const QString signerLosesRight = QStringLiteral("UPDATE STATION.tbNurseUserRights SET EmployeeRights = '|1|4' WHERE EmployeeID = 'N002'");
        QTest::newRow("signer without the right") << false << signerLosesRight
                                                  << QStringLiteral("N002 does not hold the right for the transfer of DELA CRUZ, BABY BOY (126001) now.")
                                                         + notSaved;
    }
    void admissionChangedMeanwhile()
    {
        QFETCH(bool, request);
        QFETCH(QString, change);
        QFETCH(QString, told);
        TransferWard ward;
        ward.setParameter("DisableRoomTransferNotice", request);
        // Counted first so the test can show that no row was added, whichever change is made.
        const int before = int(ward.transferRows().rows().size());
        ModalScript modals;
        MessageScript boxes;
        boxes.yes(kSure + QStringLiteral("NICU-02")).ok(told);
        Opened o;
        o.run(modals, [&](Dialog &f) {
            typeRoom(*f.transfer, QStringLiteral("nicu-02"));
            modals.expect(kValidation, [&](QDialog &d) {
                std::unique_ptr<db::Connection> other = ward.openAnother();
                // Only the discharge statement has a placeholder. It receives 2026-12-09 10:42,
                // which the notice shows as 12/09/2026 10:42.
                if (change.contains(u'?'))
                    other->Execute(change, {QDateTime(QDate(2026, 12, 9), QTime(10, 42))});
                else
                    other->Execute(change);
                signInAs()(d);
            });
            saveTransfer(*f.transfer);
            QVERIFY(f.isVisible());
            f.reject();
        });
        boxes.verifyDone();
        modals.verifyDone();
        QCOMPARE(o.chartClosed, 0);
        QCOMPARE(int(ward.transferRows().rows().size()), before);
        // After the move row she stays in NICU-03, where the other station put her; the save did
        // not overwrite it.
        QCOMPARE(ward.room(), change.contains(QLatin1String("RoomID")) ? QStringLiteral("NICU-03") : QStringLiteral("NICU-01"));
    }

    void openTankBlocksOnlyTheDirectTransfer()
    {
        TransferWard ward;
        gIsAllowOpenCloseTank = true;
        // An open oxygen tank for the baby, which counts only while gIsAllowOpenCloseTank is set.
        server::insertRow(ward.conn(), "STATION.tbOpenClosetank", {{"IDNum", "126001"}, {"ItemID", "O2"}, {"Status", 1}});
        ModalScript modals;
        MessageScript boxes;
        boxes.yes(kSure).ok(QStringLiteral("please turn-off the tank first."));
        Opened o;
        o.run(modals, [&](Dialog &f) {
            typeRoom(*f.transfer, QStringLiteral("nicu-02"));
            modals.expect(kValidation, signInAs());
            saveTransfer(*f.transfer);
            QVERIFY(f.isVisible());
            QCOMPARE(f.transfer->txtNewRoom->text(), QStringLiteral("NICU-02"));
        });
        boxes.verifyDone();
        QCOMPARE(ward.room(), QStringLiteral("NICU-01"));
        // No row at all, so the refused direct move did not fall back to a request.
        QVERIFY(ward.transferRows().IsEOF());
        QCOMPARE(o.chartClosed, 0);

        ward.setParameter("DisableRoomTransferNotice", true);
        boxes.yes(kSure).ok(QStringLiteral("Request for room transfer to NICU-02 sent."));
        // Reuses o, so chartClosed reaching 1 here also shows the first run left it at 0.
        o.run(modals, [&](Dialog &f) {
            typeRoom(*f.transfer, QStringLiteral("nicu-02"));
            modals.expect(kValidation, signInAs());
            saveTransfer(*f.transfer);
        });
        boxes.verifyDone();
        QCOMPARE(o.chartClosed, 1);
    }

    // A refused validation asks; Yes validates again, No keeps the dialog with its entries.
    void refusedValidationAsksAgain()
    {
        TransferWard ward;
        ModalScript modals;
        MessageScript boxes;
        const QString again = QStringLiteral("Selected patient will not be transferred to room NICU-02");
        // Esc at the first sign-in asks again and Yes reopens it. Esc at the second asks again and
        // No ends the attempt with the menu still open.
        boxes.yes(kSure).yes(again).no(again);
        Opened o;
        o.run(modals, [&](Dialog &f) {
            typeRoom(*f.transfer, QStringLiteral("nicu-02"));
            modals.esc(kValidation).esc(kValidation);
            saveTransfer(*f.transfer);
            QVERIFY(f.isVisible());
            QCOMPARE(f.transfer->txtNewRoom->text(), QStringLiteral("NICU-02"));
        });
        boxes.verifyDone();
        modals.verifyDone();
        QCOMPARE(ward.room(), QStringLiteral("NICU-01"));
    }

    // The maintained room's update failing undoes the move: the patient stays in her room.
    void failingMaintainedRoomUpdateUndoesTheMove()
    {
        TransferWard ward;
        ward.addMaintainedRoom();
        // NICU-02 becomes the held room, so the tab proposes it and the test saves without typing.
        ward.conn().Execute(QStringLiteral("UPDATE STATION.tbNurseMaintainedRoom SET OldRoomID = 'NICU-02'"));
        // Makes the maintained room's update fail during the save.
        MissingProcedure missing(QStringLiteral("STATION.sp_Nurse_Update_Maintained_Room"));
        ModalScript modals;
        MessageScript boxes;
        boxes.yes(kSure).ok(QStringLiteral("Please notify your IT department."));
        Opened o;
        o.run(modals, [&](Dialog &f) {
            modals.expect(kValidation, signInAs());
            saveTransfer(*f.transfer);
            QVERIFY(f.isVisible());
        });
        boxes.verifyDone();
        QCOMPARE(ward.room(), QStringLiteral("NICU-01"));
        QVERIFY(ward.transferRows().IsEOF());
        // The move, the transfer row and the maintained status are all undone together.
        QCOMPARE(ward.maintainedStatus(), QString());
        QCOMPARE(o.chartClosed, 0);
    }

    void transferTime_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<bool>("valid");
        QTest::newRow("the server's time") << kDischargeNow.time() << true;
        QTest::newRow("a second later") << kDischargeNow.time().addSecs(1) << false;
        QTest::newRow("the admission's time") << QTime(7, 0) << true;
        QTest::newRow("a second before the admission") << QTime(6, 59, 59) << false;
    }
    void transferTime()
    {
        QFETCH(QTime, time);
        QFETCH(bool, valid);
        TransferWard ward;
        ward.conn().Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET AdmDate = ? WHERE IDNum = '126001'"),
                            {QDateTime(kDischargeNow.date(), QTime(7, 0))});
        // Refreshes the cached admission so the tab sees the new AdmDate.
        gPatientSearch->Admission.Refresh();
        ModalScript modals;
        MessageScript boxes;
        if (!valid)
            boxes.ok(QStringLiteral("Invalid Transfer Time ."));
        Opened().run(modals, [&](Dialog &f) {
            QTimeEdit *picker = f.transfer->dtpTimeTransfer;
            // Waits until the window is active so the later focus change actually leaves the
            // picker and starts the check.
            QVERIFY(QTest::qWaitForWindowActive(&f));
            picker->setFocus();
            picker->setTime(time);
            f.transfer->txtNewRoom->setFocus(); // leaving the picker checks it
            QCOMPARE(boxes.pending(), 0);
            // A refused time is reset to the server's time, not to the admission's.
            QCOMPARE(picker->time(), valid ? time : kDischargeNow.time());
        });
        boxes.verifyDone();
    }
};

NURSERY_TEST(RoomTransferTest)
#include "RoomTransferTest.moc"
