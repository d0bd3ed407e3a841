/*
 * Tests the maintained-room dialogs against a seeded ward database: frmMaintainedRoom changes the
 * room held for the baby, and frmCancelMaintainedRoom revokes the hold. Each test builds a fresh
 * HeldRoomWard and drives a dialog with simulated keys and clicks while MessageScript supplies the
 * expected message boxes in order. The test then reads STATION.tbNurseMaintainedRoom back to see
 * what was written. Several tests change the database from a second connection while a dialog is
 * open, to check that the stale view is refused and nothing is overwritten. ChangeMaintainedRoom
 * and RevokeMaintainedRoom are also called directly with an admission read before another change.
 */
#include "DischargeFixture.h"
#include "discharge/frmCancelMaintainedRoom.h"
#include "discharge/MaintainedRoomData.h"
#include "discharge/frmMaintainedRoom.h"
#include "foundation/admission/AdmissionGate.h"
#include "platform/db/Connection.h"
#include "support/MessageScript.h"
#include "support/TestRegistry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace testsupport;

namespace {

// the room held closed at another station meanwhile, read again and told
const QString kClosed = QStringLiteral(": she was moved. Nothing was changed.");

// 126001 holds NICU-09 (of the ward's station); NICU-05 costs 1,250.50. The ward list picked
// her.
struct HeldRoomWard : DischargeWard {
    // Seeds the rooms the tests pick from. NICU-05's rate is set by SQL so the change test can
    // check that 1250.50 is copied exactly. 4W-01, of class A at station 4W, gives the search test
    // a room whose station shows as OTHER WARD.
    HeldRoomWard()
    {
        fixtures::addRoom(conn(), QStringLiteral("NICU-09"));
        fixtures::addRoom(conn(), QStringLiteral("NICU-05"));
        fixtures::addRoom(conn(), QStringLiteral("4W-01"), QStringLiteral("A"), QStringLiteral("4W"));
        conn().Execute(QStringLiteral("UPDATE BUILD_FILE.tbCoRoom SET RoomRate = 1250.50 WHERE RoomID = 'NICU-05'"));
        addMaintainedRoom();
        // The change test expects the name label to read DELA CRUZ, BABY BOY SANTOS. This
        // different global therefore shows that the dialog displays the name it reads itself.
        gPatientName = QStringLiteral("FLORES, BABY GIRL"); // the ward list's, moved on meanwhile
    }
    // Queries again on each call, so an assertion made after a dialog closes sees what the dialog
    // wrote, not an earlier copy.
    db::Recordset held() { return conn().Query(QStringLiteral("SELECT * FROM STATION.tbNurseMaintainedRoom WHERE IDNum = '126001'")); }
};

// Hands act to whenShown before blocking in exec, so act can drive the dialog while it is modal.
// The result is exec's code, which tests compare with QDialog::Accepted.
template <class D>
int run(D &d, const std::function<void()> &act)
{
    whenShown(d, act);
    return d.exec();
}

// selectAll makes the typed text replace the proposed NICU-09 instead of appending to it. Return
// then starts the room check. The tests type lower case and expect upper case back, e.g. nicu-05
// becomes NICU-05.
void typeRoom(frmMaintainedRoom &d, const QString &text)
{
    d.txtRoom->selectAll();
    d.txtRoom->setFocus();
    QTest::keyClicks(d.txtRoom, text);
    QTest::keyClick(d.txtRoom, Qt::Key_Return);
}

} // namespace

class MaintainedRoomTest : public QObject {
    Q_OBJECT
private slots:
    // She was moved or discharged after the dialog read her: neither the change nor the revoke
    // touches her held room, and the refusal names her.
    void refusedAfterAnotherStation_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("moved") << QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET RoomID = 'NICU-07' WHERE IDNum = '126001'");
        QTest::newRow("discharged") << QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET DcrDate = GETDATE() WHERE IDNum = '126001'");
    }
    void refusedAfterAnotherStation()
    {
        QFETCH(QString, change);
        HeldRoomWard ward;
        // Read before the change below, so this admission is stale by the time both calls receive
        // it.
        const Admission read = *ReadAdmission(QStringLiteral("126001"));
        ward.conn().Execute(change);
        QVERIFY_THROWS_EXCEPTION(AdmissionChangedSince,
                                 ChangeMaintainedRoom(read, QStringLiteral("NICU-05"), QStringLiteral("NIC"), db::Money::fromCentavos(125050),
                                                      QStringLiteral("N001"), QStringLiteral("NICU-09")));
        QVERIFY_THROWS_EXCEPTION(AdmissionChangedSince, RevokeMaintainedRoom(read, QStringLiteral("N001"), QStringLiteral("NICU-09")));
        QCOMPARE(ward.held()["OldRoomID"].text(), QStringLiteral("NICU-09"));
        // An empty status means the hold was neither revoked ('R') nor cancelled ('C').
        QCOMPARE(ward.maintainedStatus(), QString());
    }

    void changeSavesTheChosenRoomAtItsExactRate()
    {
        HeldRoomWard ward;
        MessageScript boxes;
        boxes.ok(QStringLiteral("Maintained Room Successfully Updated."));
        frmMaintainedRoom d;
        const int answer = run(d, [&] {
            // Fixed label slots: 4 holds the name, 5 the admission time, 7 the admission number.
            // The room box proposes the held room.
            QCOMPARE(d.lblInfo[4]->text(), QStringLiteral("DELA CRUZ, BABY BOY SANTOS"));
            QCOMPARE(d.lblInfo[5]->text(), QStringLiteral("12/01/2026 08:00:00 AM"));
            QCOMPARE(d.lblInfo[7]->text(), QStringLiteral("126001"));
            QCOMPARE(d.txtRoom->text(), QStringLiteral("NICU-09"));
            QCOMPARE(d.lblMaintainedRoom[2]->text(), QStringLiteral("NEONATAL ICU"));
            // Save stays disabled until a different room has been checked.
            QVERIFY(!d.cmdOption[0]->isEnabled());
            typeRoom(d, QStringLiteral("nicu-05"));
            QCOMPARE(d.txtRoom->text(), QStringLiteral("NICU-05"));
            QVERIFY(d.cmdOption[0]->isEnabled());
            QTest::mouseClick(d.cmdOption[0], Qt::LeftButton);
        });
        boxes.verifyDone();
        QCOMPARE(answer, int(QDialog::Accepted));
        db::Recordset rs = ward.held();
        QCOMPARE(rs["OldRoomID"].text(), QStringLiteral("NICU-05"));
        // Compared as text so that a rate stored as 1250.5, or with float drift, would fail.
        QCOMPARE(rs["RoomRate"].toMoney().toString(), QStringLiteral("1250.50"));
        QCOMPARE(rs["UpdatedBy"].text(), QStringLiteral("N001"));
        // A null status leaves the changed hold active.
        QVERIFY(rs["RecordStatus"].isNull());
    }

    // The search button lists the usable rooms; Enter takes the current one.
    void searchButtonPicksARoom()
    {
        HeldRoomWard ward;
        ModalScript modals;
        frmMaintainedRoom d;
        // The picker's expectation is registered inside the dialog's callback, before the click
        // below opens it.
        modals.expect("frmMaintainedRoom", [&](QDialog &) {
            modals.expect("components::frmCodeSearch", [](QDialog &picker) {
                QCOMPARE(picker.windowTitle(), QStringLiteral("Rooms"));
                QTest::keyClick(picker.focusWidget(), Qt::Key_Return);
            });
            QTest::mouseClick(d.cmdRoom, Qt::LeftButton);
            QCOMPARE(d.txtRoom->text(), QStringLiteral("4W-01"));
            QCOMPARE(d.lblMaintainedRoom[2]->text(), QStringLiteral("OTHER WARD"));
            QVERIFY(d.cmdOption[0]->isEnabled());
        });
        d.exec();
        modals.verifyDone();
    }

    // An unknown room is told, once, and the held room's station no longer stands beside it.
    void unknownRoomIsToldAndKeepsSaveShut()
    {
        HeldRoomWard ward;
        MessageScript boxes;
        boxes.ok(QStringLiteral("Room NICU-77 not found."));
        frmMaintainedRoom d;
        run(d, [&] {
            typeRoom(d, QStringLiteral("nicu-77"));
            // No box is pending straight after typeRoom, so the single notice was shown during the
            // Return, not later.
            QCOMPARE(boxes.pending(), 0);
            QVERIFY(!d.cmdOption[0]->isEnabled());
            QVERIFY(d.lblMaintainedRoom[2]->text().isEmpty());
            // QTRY_COMPARE keeps retrying because focus returns to the room box only after the
            // notice has closed.
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(d.txtRoom));
        });
        boxes.verifyDone();
        QCOMPARE(boxes.last().title, QStringLiteral("Notification"));
        QCOMPARE(ward.held()["OldRoomID"].text(), QStringLiteral("NICU-09"));
    }

    // A room closed from another workstation meanwhile is told; nothing changes.
    void roomClosedMeanwhile()
    {
        HeldRoomWard ward;
        std::unique_ptr<db::Connection> other = ward.openAnother();
        MessageScript boxes;
        boxes.ok(kClosed);
        frmMaintainedRoom change;
        run(change, [&] {
            typeRoom(change, QStringLiteral("nicu-05"));
            // Marks every held row revoked from the other connection, after the room check but
            // before Save.
            other->Execute(QStringLiteral("UPDATE STATION.tbNurseMaintainedRoom SET RecordStatus = 'R'"));
            QTest::mouseClick(change.cmdOption[0], Qt::LeftButton);
            QVERIFY(!change.isVisible());
        });
        boxes.verifyDone();
        QCOMPARE(ward.held()["OldRoomID"].text(), QStringLiteral("NICU-09"));

        // The revoke dialog opened afterwards still asks first, then refuses. The status stays the
        // 'R' set by the other station.
        boxes.yes(QStringLiteral("Are you sure you want to revoke Maintained room")).ok(QStringLiteral(": she was moved. Nothing was revoked."));
        frmCancelMaintainedRoom revoke;
        run(revoke, [&] { QTest::mouseClick(revoke.cmdOption[0], Qt::LeftButton); });
        boxes.verifyDone();
        QCOMPARE(ward.maintainedStatus(), QStringLiteral("R"));
    }

    void revokeAsksFirst()
    {
        HeldRoomWard ward;
        MessageScript boxes;
        // The prompt names the held room, its station and its rate with a thousands separator.
        const QString sure = QStringLiteral("Are you sure you want to revoke Maintained room NICU-09 (NEONATAL ICU, rate 2,500.00)?");
        // No first, so the revoke is refused once; the second click answers Yes.
        boxes.no(sure).yes(sure).ok(QStringLiteral("Maintained room NICU-09 revoked."));
        frmCancelMaintainedRoom d;
        const int answer = run(d, [&] {
            QCOMPARE(d.lblMaintainedRoom[3]->text(), QStringLiteral("NICU-09"));
            QCOMPARE(d.lblMaintainedRoom[4]->text(), QStringLiteral("NEONATAL ICU"));
            QCOMPARE(d.lblMaintainedRoom[5]->text(), QStringLiteral("2,500.00"));
            QTest::mouseClick(d.cmdOption[0], Qt::LeftButton);
            // After No, the dialog stays open and the status is still empty.
            QVERIFY(d.isVisible());
            QCOMPARE(ward.maintainedStatus(), QString());
            QTest::mouseClick(d.cmdOption[0], Qt::LeftButton);
        });
        boxes.verifyDone();
        QCOMPARE(answer, int(QDialog::Accepted));
        // The last box, the revoke notice, carries the Warning icon.
        QCOMPARE(boxes.boxes().last().icon, ui::Icon::Warning);
        QCOMPARE(ward.maintainedStatus(), QStringLiteral("C"));
        QCOMPARE(ward.held()["UpdatedBy"].text(), QStringLiteral("N001"));
    }

    // Another station moved the hold to another room after the dialog showed NICU-09: the
    // room named is no longer held, so nothing is revoked.
    void revokeOfARoomChangedMeanwhile()
    {
        HeldRoomWard ward;
        std::unique_ptr<db::Connection> other = ward.openAnother();
        MessageScript boxes;
        boxes.yes(QStringLiteral("Are you sure you want to revoke Maintained room NICU-09 "))
            .ok(QStringLiteral(" is NICU-05 now, not NICU-09 (changed by "));
        frmCancelMaintainedRoom d;
        run(d, [&] {
            // Runs after the dialog has shown NICU-09 and before the click, so the confirmation
            // still names the old room.
            other->Execute(QStringLiteral("UPDATE STATION.tbNurseMaintainedRoom SET OldRoomID = 'NICU-05'"));
            QTest::mouseClick(d.cmdOption[0], Qt::LeftButton);
        });
        boxes.verifyDone();
        QCOMPARE(ward.maintainedStatus(), QString());
        QCOMPARE(ward.held()["OldRoomID"].text(), QStringLiteral("NICU-05"));
    }
};

NURSERY_TEST(MaintainedRoomTest)
#include "MaintainedRoomTest.moc"
