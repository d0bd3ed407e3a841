#include "chart/frmFinal.h"
#include "discharge/RoomTransferTab.h"
#include "discharge/frmDischargeMenu.h"
#include "discharge/order/frmHBPS.h"
#include "platform/db/Connection.h"
#include "roads/KeySteps.h"
#include "roads/RoadTest.h"
#include "support/TestRegistry.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QTextEdit>

namespace keys = roads::keys;

// A baby's discharge order and another baby's room transfer done with the keyboard alone on the
// whole ward screen (1366 x 768, and again at 1280 x 720): the chart opened from the ward list
// with Enter, F9 and F8 open the windows, Tab reaches the boxes, Alt and a letter saves, the
// sign-in typed; each errand's rows then read back from the database.
class KeyboardDischargeRoad : public roads::RoadTest {
    Q_OBJECT
public:
    KeyboardDischargeRoad()
        : roads::RoadTest([](db::Connection &c) { c.Execute(QStringLiteral("UPDATE STATION.tbNursing_Settings SET DOrderCaseRate = 0")); })
    {
    }

private slots:
    void initTestCase()
    {
        RoadTest::initTestCase();
        keys::onWardScreen(*m_road);
    }

    void orderSentByKeys()
    {
        const QString baby = QStringLiteral("126016");
        frmFinal *chart = keys::openChart(baby);
        QVERIFY(chart);
        m_road->modals().expect("frmHBPS", [&](QDialog &d) {
            auto &f = static_cast<frmHBPS &>(d);
            QVERIFY(keys::inFront(f));
            // her admission's diagnosis is proposed: replaced as a whole
            QVERIFY(keys::tabTo(*f.txtMedDiagnosis));
            QVERIFY(keys::press(Qt::Key_A, Qt::ControlModifier));
            QVERIFY(keys::typeKeys(QStringLiteral("TRANSIENT TACHYPNEA OF THE NEWBORN")));
            QVERIFY(keys::tabTo(*f.txtRemarks));
            QVERIFY(keys::typeKeys(QStringLiteral("home with mother")));
            m_road->boxes().yes(QStringLiteral("Are you sure to send final discharge notice of "));
            m_road->modals().expect("frmTransaction_UserValidation", keys::signIn());
            QVERIFY(keys::press(Qt::Key_S, Qt::AltModifier));
            // a letter presses its button as a click, a moment later
            QTRY_COMPARE(m_road->boxes().pending(), 0);
            QTRY_VERIFY(!f.isVisible());
        });
        QVERIFY(keys::press(Qt::Key_F9));
        QTRY_COMPARE(m_road->modals().pending(), 0);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(m_road->boxes().pending(), 0);

        const db::Recordset notice = m_road->conn().Query(
            QStringLiteral("SELECT RecordStatus, Remarks, FinalDiagnosis FROM STATION.tbNurseDischargeNotice WHERE IDNum = ?"), {baby});
        QVERIFY(!notice.IsEOF());
        QCOMPARE(notice["RecordStatus"].text().trimmed(), QStringLiteral("F"));
        QCOMPARE(notice["Remarks"].text().trimmed(), QStringLiteral("HOME WITH MOTHER"));
        QCOMPARE(notice["FinalDiagnosis"].text().trimmed().toUpper(), QStringLiteral("TRANSIENT TACHYPNEA OF THE NEWBORN"));

        keys::leaveChart(*m_road, *chart);
    }

    void roomTransferByKeys()
    {
        const QString baby = QStringLiteral("126012"); // RAMIREZ, ISABEL in NICU-12
        db::Connection &c = m_road->conn();
        const QString transfers = QStringLiteral("SELECT COUNT(*) AS n FROM STATION.tbRoomTransferRequest WHERE IDNum = ? AND RoomID = ? "
                                                 "AND RecordStatus = 'Y' AND RequestBy = 'N001'");
        QCOMPARE(c.Query(transfers, {baby, QStringLiteral("NICU-16")})["n"].toInt32(), 0);
        frmFinal *chart = keys::openChart(baby);
        QVERIFY(chart);
        m_road->modals().expect("frmDischargeMenu", [&](QDialog &d) {
            auto &f = static_cast<frmDischargeMenu &>(d);
            QVERIFY(keys::inFront(f));
            QCOMPARE(f.SSTab1->currentWidget(), f.transfer);
            QVERIFY(keys::tabTo(*f.transfer->txtNewRoom, 20));
            QVERIFY(keys::typeKeys(QStringLiteral("nicu-16")));
            // Enter finds the room and its station
            QVERIFY(keys::press(Qt::Key_Return));
            QCOMPARE(f.transfer->txtNewRoom->text(), QStringLiteral("NICU-16"));
            QVERIFY(!f.transfer->txtNewStation->text().trimmed().isEmpty());
            m_road->boxes()
                .yes(QStringLiteral("Are you sure you want to transfer RAMIREZ, ISABEL CORTEZ (126012) to Room NICU-16?"))
                .ok(QStringLiteral("Patient successfully transferred to NICU-16."));
            m_road->modals().expect("frmTransaction_UserValidation", keys::signIn());
            QVERIFY(keys::press(Qt::Key_S, Qt::AltModifier));
            QTRY_COMPARE(m_road->boxes().pending(), 0);
            QTRY_VERIFY(!f.isVisible());
        });
        QVERIFY(keys::press(Qt::Key_F8));
        QTRY_COMPARE(m_road->modals().pending(), 0);
        QCOMPARE(m_road->boxes().pending(), 0);
        // moved, the chart closes and the ward list takes the keys again
        keys::wardListBack(*m_road);

        QCOMPARE(c.Query(QStringLiteral("SELECT RoomID FROM PATIENT_DATA.tbPatient WHERE IDNum = ?"), {baby})["RoomID"].text().trimmed(),
                 QStringLiteral("NICU-16"));
        QCOMPARE(c.Query(transfers, {baby, QStringLiteral("NICU-16")})["n"].toInt32(), 1);
    }
};

NURSERY_TEST(KeyboardDischargeRoad)
#include "KeyboardDischargeRoad.moc"
