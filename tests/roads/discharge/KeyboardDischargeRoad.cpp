#include "chart/frmFinal.h"
#include "discharge/RoomTransferTab.h"
#include "discharge/frmDischargeMenu.h"
#include "discharge/caserate/frmHBPSCaseRate.h"
#include "platform/db/Connection.h"
#include "roads/KeySteps.h"
#include "roads/RoadTest.h"
#include "support/TestRegistry.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QTextEdit>

namespace keys = roads::keys;

// A baby's discharge order and another baby's room transfer done on the demo hospital with the
// keyboard alone on the whole ward screen (1366 x 768, and again at 1280 x 720): the chart opened
// from the ward list with Enter, F9 and F8 open the windows, Tab reaches the boxes, Alt and a
// letter sends or saves, the sign-in typed; each errand's rows then read back from the database.
class KeyboardDischargeRoad : public roads::RoadTest {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        RoadTest::initTestCase();
        keys::onWardScreen(*m_road);
    }

    void orderSentByKeys()
    {
        const QString baby = QStringLiteral("126016");
        const QString noticeSql = QStringLiteral("SELECT RecordStatus, Remarks FROM STATION.tbNurseDischargeNotice WHERE IDNum = ?");
        QVERIFY(m_road->conn().Query(noticeSql, {baby}).IsEOF()); // no order yet
        frmFinal *chart = keys::openChart(baby);
        QVERIFY(chart);
        // the demo hospital's order form: the case-rate form, its diagnoses not coded
        m_road->modals().expect("frmHBPSCaseRate", [&](QDialog &d) {
            auto &f = static_cast<frmHBPSCaseRate &>(d);
            QVERIFY(keys::inFront(f));
            QVERIFY(keys::tabTo(*f.txtRemarks, 40));
            QVERIFY(keys::typeKeys(QStringLiteral("home with mother")));
            m_road->boxes().yes(QStringLiteral("Are you sure you want to Send Final Discharge Order of OCAMPO, BABY GIRL MANALO (126016)"));
            m_road->modals().expect("frmTransaction_UserValidation", keys::signIn());
            QVERIFY(keys::press(Qt::Key_F, Qt::AltModifier));
            // a letter presses its button as a click, a moment later
            QTRY_COMPARE(m_road->boxes().pending(), 0);
            QTRY_VERIFY(!f.isVisible());
        });
        QVERIFY(keys::press(Qt::Key_F9));
        QTRY_COMPARE(m_road->modals().pending(), 0);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(m_road->boxes().pending(), 0);

        const db::Recordset notice = m_road->conn().Query(noticeSql, {baby});
        QVERIFY(!notice.IsEOF());
        QCOMPARE(notice["RecordStatus"].text().trimmed(), QStringLiteral("F"));
        QVERIFY2(notice["Remarks"].text().startsWith(QLatin1String("HOME WITH MOTHER")), qPrintable(notice["Remarks"].text()));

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
