/*
 * Exercises the dialog that sets the charge slip counter kept in STATION.tbNURChargeSlip. SlipWard
 * marks two numbers as used, one in the daily bill and one in the stock card, and installs its own
 * user as the current user. Each test scripts the messages it expects with MessageScript. It then
 * drives the dialog inside whenShown while exec() holds it modal, and afterwards checks that every
 * message came and what counter() reads.
 */
#include "billing/ChargeFixture.h"
#include "platform/ui/LabelButtons.h"
#include "billing/slips/frmChargeSlipVerification.h"
#include "components/search/CodeSearch.h"
#include "components/CurrentUser.h"
#include "foundation/state/Components.h"
#include "platform/db/Field.h"
#include "platform/ui/FlexGrid.h"
#include "support/MessageScript.h"
#include "support/Modal.h"
#include "support/TestRegistry.h"

#include <QLabel>
#include <QScopeGuard>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using billingtest::ChargeWard;
using testsupport::MessageScript;

namespace {

// The ward with the counter on 1234 and the slips C1234Ñ (a bill line) and C1235Ñ (a stock
// line) already used.
class SlipWard : public ChargeWard {
public:
    SlipWard()
    {
        // Both used slips carry this trailing character, and the dialog still counts 1234 and 1235
        // as taken.
        const QString n(QChar(0x00D1));
        server::insertRow(conn(), "BILLING.tbBillDailyBill", {{"IDNum", "126009"}, {"RefNum", "C1234" + n}});
        server::insertRow(conn(), "INVENTORY.tbInvStockcard", {{"SequenceNumber", 1}, {"IdNum", "126009"}, {"RefNum", "C1235" + n}});
        m_user.EmployeeCode = QStringLiteral("N001");
        // gCurrentUser points into this object, so every dialog must be gone before the ward is;
        // the destructor clears it so later tests see no dangling pointer.
        gCurrentUser = &m_user;
    }
    ~SlipWard() { gCurrentUser = nullptr; }
    QVariant counter()
    {
        const db::Recordset rs = conn().Query(QStringLiteral("SELECT ChargeSlip FROM STATION.tbNURChargeSlip"));
        // A null QVariant means there is no counter row, which noCounterRow checks apart from any
        // stored number.
        return rs.IsEOF() ? QVariant() : rs["ChargeSlip"].value().toLongLong();
    }
    components::clsCurrentuser m_user;
};

} // namespace

class SlipSettingTest : public QObject {
    Q_OBJECT
private slots:
    // Enter (or any key but a digit, ".", "/" and Backspace) stores the first free number
    // from the typed one up and tells it; the dialog stays open.
    void keysStoreTheFirstFreeNumber_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<qint64>("stored");
        QTest::newRow("free number, Enter") << "1500" << int(Qt::Key_Return) << qint64(1500);
        // 1234 is used in the bill and 1235 in the stock card, so the first free number from 1234
        // up is 1236.
        QTest::newRow("used numbers moved on") << "1234" << int(Qt::Key_Return) << qint64(1236);
        // 1235 is itself used, so a letter key saves just like Enter and moves on to 1236.
        QTest::newRow("a letter saves") << "1235" << int(Qt::Key_A) << qint64(1236);
    }
    void keysStoreTheFirstFreeNumber()
    {
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(qint64, stored);
        SlipWard w;
        frmChargeSlipVerification d;
        MessageScript ms;
        ms.ok(QStringLiteral("Available Charge Slip Number : ") + QString::number(stored));
        testsupport::whenShown(d, [&] {
            // The box opens with the counter's current value.
            QCOMPARE(d.txtChargeSlip->text(), QStringLiteral("1234"));
            d.txtChargeSlip->setText(typed);
            QTest::keyClick(d.txtChargeSlip, Qt::Key(key));
            QVERIFY(d.isVisible());
            QCOMPARE(d.txtChargeSlip->text(), QString::number(stored));
        });
        d.exec();
        ms.verifyDone();
        QCOMPARE(w.counter().toLongLong(), stored);
    }

    // The counter never goes back (numbers below it may have been handed out): a lower number
    // is refused in words, stays in the box, and nothing is stored.
    void aLowerNumberIsRefused()
    {
        SlipWard w;
        frmChargeSlipVerification d;
        MessageScript ms;
        ms.ok(QStringLiteral("The charge slip counter already stands at 1234 and only moves forward"));
        testsupport::whenShown(d, [&] {
            // Four Backspaces clear the four digits of 1234, so that the new number goes through
            // the key handling as typed keys.
            for (int i = 0; i < 4; ++i)
                QTest::keyClick(d.txtChargeSlip, Qt::Key_Backspace);
            QTest::keyClicks(d.txtChargeSlip, QStringLiteral("1000"));
            QTest::keyClick(d.txtChargeSlip, Qt::Key_Return);
            QCOMPARE(d.txtChargeSlip->text(), QStringLiteral("1000"));
        });
        d.exec();
        ms.verifyDone();
        // The refused number leaves the counter where it stood.
        QCOMPARE(w.counter().toLongLong(), 1234);
    }

    // "Save" stores and closes; "Close" and the exit image store nothing.
    void buttons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<qint64>("stored");
        // Only Save stores, so only this row expects the "Available" message.
        QTest::newRow("Save") << "lblExit_1" << qint64(1600);
        QTest::newRow("Close") << "lblExit_0" << qint64(1234);
        QTest::newRow("exit image") << "imgLegend" << qint64(1234);
    }
    void buttons()
    {
        QFETCH(QString, button);
        QFETCH(qint64, stored);
        SlipWard w;
        frmChargeSlipVerification d;
        MessageScript ms;
        if (stored != 1234)
            ms.ok(QStringLiteral("Available Charge Slip Number : 1600"));
        bool closed = false;
        testsupport::whenShown(d, [&] {
            d.txtChargeSlip->setText(QStringLiteral("1600"));
            QTest::mouseClick(d.findChild<QLabel *>(button), Qt::LeftButton);
            // Visibility is read right after the click, inside the callback; false here means the
            // click itself ended exec().
            closed = !d.isVisible();
        });
        d.exec();
        ms.verifyDone();
        QVERIFY(closed);
        QCOMPARE(w.counter().toLongLong(), stored);
    }

    // The station search is offered only to a user of station "ALL"; the ward's station shows.
    void stationSearchForAllOnly()
    {
        SlipWard w;
        // The station name in the second label comes from this global, and the first label keeps
        // NIC even for an "ALL" user.
        gStationName = QStringLiteral("NEONATAL ICU");
        for (const QString &station : {QStringLiteral("NIC"), QStringLiteral("ALL")}) {
            w.m_user.Station = station;
            frmChargeSlipVerification d;
            testsupport::whenShown(d, [&] {
                QCOMPARE(d.imgSearch->isEnabled(), station == QLatin1String("ALL"));
                QCOMPARE(d.lblStation[0]->text(), QStringLiteral("NIC"));
                QCOMPARE(d.lblStation[1]->text(), QStringLiteral("NEONATAL ICU"));
            });
            d.exec();
        }
    }

    // A picked station is shown and the counter read and saved again.
    void stationSearchSaves()
    {
        SlipWard w;
        components::clsCodeSearch search;
        search.InitConnection(w.conn(), QString());
        gCodeSearch = &search;
        // The scope guard clears the global even if a check returns early from the test.
        const auto reset = qScopeGuard([] { gCodeSearch = nullptr; });
        server::insertRow(w.conn(), "BUILD_FILE.tbCoStation", {{"StationID", "ER"}, {"Station", "EMERGENCY ROOM"}});
        w.m_user.Station = QStringLiteral("ALL");
        // When the code search list appears modally, the poll selects the row with code ER and
        // double-clicks it, which picks that station.
        testsupport::ModalPoll pick([](QWidget *shown) {
            if (auto *list = qobject_cast<components::frmCodeSearch *>(shown))
                for (int r = 1; r < list->grdList->Rows(); ++r)
                    if (list->grdList->TextMatrix(r, 1) == QLatin1String("ER")) {
                        list->grdList->setRow(r);
                        emit list->grdList->DblClick();
                    }
        });
        frmChargeSlipVerification d;
        MessageScript ms;
        ms.ok(QStringLiteral("Available Charge Slip Number : 1236"));
        testsupport::whenShown(d, [&] {
            d.txtChargeSlip->setText(QStringLiteral("1500"));
            d.imgSearch->click();
            QCOMPARE(d.lblStation[0]->text(), QStringLiteral("ER"));
            QCOMPARE(d.lblStation[1]->text(), QStringLiteral("EMERGENCY ROOM"));
        });
        d.exec();
        ms.verifyDone();
        // The stored number is 1236, not the typed 1500: after the pick the save starts again from
        // the counter, 1234, and skips the used 1234 and 1235.
        QCOMPARE(w.counter().toLongLong(), 1236);
    }

    // Without a counter row the dialog says so and writes nothing.
    void noCounterRow()
    {
        SlipWard w;
        // The counter row is removed before the dialog opens, so the dialog starts with no
        // counter.
        testsupport::TestDatabase::executeAsOwner(w.conn(), QStringLiteral("DELETE FROM STATION.tbNURChargeSlip"));
        frmChargeSlipVerification d;
        MessageScript ms;
        ms.ok(QStringLiteral("There is no charge slip counter"));
        testsupport::whenShown(d, [&] {
            QCOMPARE(d.txtChargeSlip->text(), QString());
            d.txtChargeSlip->setText(QStringLiteral("1500"));
            // SaveChargeSlipNumber reports failure with false.
            QVERIFY(!d.SaveChargeSlipNumber());
        });
        d.exec();
        ms.verifyDone();
        // A null result shows that no counter row was inserted by the failed save.
        QVERIFY(w.counter().isNull());
    }
};

NURSERY_TEST(SlipSettingTest)
#include "SlipSettingTest.moc"
