#include "chart/frmFinal.h"
#include "discharge/order/frmHBPS.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "roads/RoadTest.h"
#include "shell/frmSearch.h"
#include "support/TestRegistry.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

namespace {

const QString kConfirm = QStringLiteral("Are you sure to send final discharge notice of ");

// The plain order form's send: remarks typed, the send pressed, the confirmation and the
// sign-in answered.
testsupport::ModalScript::Action sendWithRemarks(const QString &remarks)
{
    return [remarks](QDialog &d) {
        auto &f = static_cast<frmHBPS &>(d);
        QVERIFY(roads::Road::type(f, QStringLiteral("txtRemarks"), remarks));
        QVERIFY(roads::Road::click(f, QStringLiteral("Command1_0")));
    };
}

} // namespace

// A hospital whose discharge orders go through the plain form: the nurse sends a baby's final
// order from the chart's button and with F9, and a baby whose processing sheet billing has
// forwarded gets the form closed for her.
class DischargeOrderRoad : public roads::RoadTest {
    Q_OBJECT
public:
    DischargeOrderRoad()
        : roads::RoadTest([](db::Connection &c) { c.Execute(QStringLiteral("UPDATE STATION.tbNursing_Settings SET DOrderCaseRate = 0")); })
    {
    }

private:
    QString statusOf(const QString &idNum)
    {
        const db::Recordset rs =
            m_road->conn().Query(QStringLiteral("SELECT RecordStatus, Remarks FROM STATION.tbNurseDischargeNotice WHERE IDNum = ?"), {idNum});
        return rs.IsEOF() ? QString() : rs["RecordStatus"].text() + u'/' + rs["Remarks"].text();
    }

private slots:
    void sendFromTheButton()
    {
        frmFinal *chart = m_road->openChart(QStringLiteral("126016"));
        QVERIFY(chart);
        m_road->modals()
            .expect("frmHBPS", sendWithRemarks(QStringLiteral("home with mother")))
            .expect("frmTransaction_UserValidation", roads::Road::signIn());
        m_road->boxes().yes(kConfirm);
        QVERIFY(roads::Road::click(*chart, QStringLiteral("cmdNextPatient_6")));
        QTRY_COMPARE(m_road->modals().pending(), 0);
        QCOMPARE(m_road->boxes().pending(), 0);
        QCOMPARE(statusOf(QStringLiteral("126016")), QStringLiteral("F/HOME WITH MOTHER"));
    }

    // F9 presses the same button: the order just sent opens with its values and goes again.
    void sendWithF9()
    {
        frmFinal &chart = frmFinal::instance();
        QString shownRemarks;
        m_road->modals()
            .expect("frmHBPS",
                    [&shownRemarks](QDialog &d) {
                        auto &f = static_cast<frmHBPS &>(d);
                        shownRemarks = f.txtRemarks->toPlainText();
                        f.txtRemarks->selectAll();
                        sendWithRemarks(QStringLiteral("pick up at noon"))(d);
                    })
            .expect("frmTransaction_UserValidation", roads::Road::signIn());
        m_road->boxes().yes(kConfirm);
        QTest::keyClick(chart.txtPatient, Qt::Key_F9);
        QTRY_COMPARE(m_road->modals().pending(), 0);
        QCOMPARE(shownRemarks, QStringLiteral("HOME WITH MOTHER"));
        QCOMPARE(statusOf(QStringLiteral("126016")), QStringLiteral("F/PICK UP AT NOON"));
    }

    // Baby SANTIAGO went home: found by name, her order's form closes itself after a second.
    void forwardedOrderCloses()
    {
        frmSearch &list = frmSearch::instance();
        QVERIFY(m_road->showWard(true));
        QVERIFY(roads::Road::type(list, QStringLiteral("txtSearch_0"), QStringLiteral("SANTIAGO")));
        QTest::keyClick(list.txtSearch[0], Qt::Key_Return);
        const int row = roads::Road::findRow(*list.MSHFlexList, QStringLiteral("126018"));
        QVERIFY(row > 0);
        roads::Road::doubleClick(*list.MSHFlexList, row, 1);
        QTRY_VERIFY(frmFinal::instance().txtId->text() == QLatin1String("126018") && !frmFinal::instance().Timer1->isActive());
        QElapsedTimer clock;
        bool watched = false;
        m_road->modals().expect("frmHBPS", [&](QDialog &d) {
            clock.start();
            QTRY_VERIFY_WITH_TIMEOUT(!d.isVisible(), 30000);
            watched = true;
        });
        m_road->boxes().ok(QStringLiteral("The patient`s processing sheet has been forwarded to Billing."));
        QVERIFY(roads::Road::click(frmFinal::instance(), QStringLiteral("cmdNextPatient_6")));
        QTRY_COMPARE(m_road->modals().pending(), 0);
        QVERIFY(watched);
        QVERIFY2(clock.elapsed() >= 800, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(m_road->boxes().pending(), 0);
        QCOMPARE(statusOf(QStringLiteral("126018")).left(1), QStringLiteral("Y"));
    }
};

NURSERY_TEST(DischargeOrderRoad)
#include "DischargeOrderRoad.moc"
