/*
 * Checks that a nurse reaches the returns window for medicines and for supplies from the chart's
 * pharmacy request menus, sees its posted and pending lists, and sends a supply return that lands
 * as one stored request. Each modal form is scripted with modals.expect before the click that
 * shows it, and its handler runs while the form is open. Every step then expects pending() to be
 * 0, so a scripted form that never appeared fails the test. Message boxes are answered the same
 * way through boxes(). The fixture hands sentAsRequests to RoadTest as its setup.
 */
#include "chart/frmFinal.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "roads/orders/ReturnSteps.h"
#include "roads/RoadTest.h"
#include "support/TestRegistry.h"

#include <QAbstractItemView>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using Modals = testsupport::ModalScript;

namespace {

// The returns window of the menu's button 3: its caption, admission and send button, then both
// lists.
Modals::Action returnsWindow(Modals &modals, testsupport::MessageScript &boxes, const QString &caption, const QString &listCaption,
                             QString *seen)
{
    // modals and boxes are captured by reference and must outlive the returned action; the
    // captions are copied, and seen is written through a pointer so the caller can check it after
    // the window has closed.
    return [&modals, &boxes, caption, listCaption, seen](QDialog &returns) {
        *seen = returns.windowTitle() + u'|' + returns.findChild<QLabel *>(QStringLiteral("lblPatInfo_9"))->text();
        QCOMPARE(returns.windowTitle(), caption);
        QCOMPARE(returns.findChild<QPushButton *>(QStringLiteral("cmdPrintSave"))->text(), QStringLiteral("&Send"));
        auto *grid = returns.findChild<ui::FlexGrid *>(QStringLiteral("flexMSEntry"));
        // A header no wider than the viewport means no column has to be scrolled into view.
        QVERIFY(grid->view()->horizontalHeader()->length() <= grid->view()->viewport()->width()); // Remarks in sight
        // The posted list is expected before cmdPosted is clicked because that click shows it
        // modally; its label is compared with its leading space.
        modals.expect("frmListPosted", [listCaption](QDialog &list) {
            QCOMPARE(list.windowTitle(), listCaption);
            QCOMPARE(list.findChild<QLabel *>(QStringLiteral("lblPatInfo_7"))->text(), QStringLiteral(" 126005"));
            QVERIFY(roads::Road::click(list, QStringLiteral("cmdClose")));
        });
        QVERIFY(roads::Road::click(returns, QStringLiteral("cmdPosted")));
        QCOMPARE(modals.pending(), 0);
        modals.expect("frmPendingReturnedItems", [](QDialog &pending) {
            QCOMPARE(pending.findChild<QLabel *>(QStringLiteral("lblPatInfo_9"))->text().trimmed(), QStringLiteral("126005"));
            QVERIFY(roads::Road::click(pending, QStringLiteral("cmdClose")));
        });
        QVERIFY(roads::Road::click(returns, QStringLiteral("cmdRevoke")));
        QCOMPARE(modals.pending(), 0);
        // The Yes is queued before cmdClose so it answers the leave question that the click
        // raises.
        boxes.yes(QStringLiteral("Are you sure to leave this window?"));
        QVERIFY(roads::Road::click(returns, QStringLiteral("cmdClose")));
    };
}

} // namespace

// With returns allowed at the station and sent as requests, a nurse opens the returns window
// for medicines and for supplies from the chart's request menus, and from there the list of
// what was posted and the pending requests.
class ReturnsRoad : public roads::RoadTest {
    Q_OBJECT

public:
    // sentAsRequests turns on returns at the station and sets NoDirectReturnSupplies before the
    // roads run.
    ReturnsRoad() : RoadTest(roads::returns::sentAsRequests) {}

private slots:
    void returnsFromBothMenus()
    {
        frmFinal *chart = m_road->openChart(QStringLiteral("126005"));
        QVERIFY(chart);
        Modals &modals = m_road->modals();
        // Each entry holds the chart button that opens the menu, the caption shared by menu button
        // 3 and the returns window, and the title of the posted list.
        const std::tuple<const char *, QString, QString> menus[] = {
            {"cmdNextPatient_1", QStringLiteral("Post Returned Medicines"), QStringLiteral("List of Posted Medicines")},
            {"cmdNextPatient_2", QStringLiteral("Post Returned Supplies"), QStringLiteral("List of Posted Supplies")}};
        for (const auto &[opener, caption, listCaption] : menus) {
            QString seen;
            // The init-captures copy the structured bindings, which a plain capture list cannot
            // name before C++20.
            modals.expect("frmPharmacyRequest", [&, caption = caption, listCaption = listCaption](QDialog &menu) {
                auto *button = menu.findChild<QPushButton *>(QStringLiteral("cmdRequest_3"));
                QVERIFY(button && button->isEnabled());
                QCOMPARE(button->text(), caption);
                // Queued inside the menu handler so the returns window is expected only after the
                // menu; cmdRequest_2 then closes the menu.
                modals.expect("frmReturn", returnsWindow(modals, m_road->boxes(), caption, listCaption, &seen));
                QVERIFY(roads::Road::click(menu, QStringLiteral("cmdRequest_3")));
                QVERIFY(roads::Road::click(menu, QStringLiteral("cmdRequest_2")));
            });
            QVERIFY(roads::Road::click(*chart, QLatin1String(opener)));
            QCOMPARE(modals.pending(), 0);
            QCOMPARE(seen, caption + QStringLiteral("| 126005"));
        }
    }

    // A supply returned from the list of what was issued: a quantity above the issued one is
    // refused in words and typed again; Send, signed for with a reason, writes one return
    // request under the next credit memo and empties the window.
    void supplyReturnIsSent()
    {
        frmFinal *chart = m_road->openChart(QStringLiteral("126001"));
        QVERIFY(chart);
        db::Connection &c = m_road->conn();
        // The query is checked empty first, so the row found afterwards can only come from this
        // test's Send.
        const QString sent = QStringLiteral("SELECT ItemID, Quantity, ChargeSlip, CreditMemo, QtyIssued FROM INVENTORY.TBPHARMACOMMUNICATION "
                                            "WHERE IDNum = '126001' AND ItemID = '20015'");
        QVERIFY(c.Query(sent).IsEOF());
        Modals &modals = m_road->modals();
        QString memoShown, emptied;
        roads::returns::inReturnsWindow(*m_road, *chart, true, [&](QDialog &returns) {
            auto *editor = returns.findChild<QLineEdit *>(QStringLiteral("txtEntry"));
            QVERIFY(editor && editor->isVisible());
            // The credit memo shown before sending is later compared with the one stored.
            memoShown = returns.findChild<QLabel *>(QStringLiteral("lblPatInfo_5"))->text().trimmed();
            modals.expect("components::frmIssuedItems", roads::Road::pickSupply(QStringLiteral("20015")));
            QTest::keyClick(editor, Qt::Key_Return);
            QCOMPARE(modals.pending(), 0);
            m_road->boxes().ok(QStringLiteral("Quantity returned is greater than quantity issued."));
            QTest::keyClicks(editor, QStringLiteral("5"));
            QTest::keyClick(editor, Qt::Key_Return);
            QCOMPARE(m_road->boxes().pending(), 0);
            QTest::keyClick(editor, Qt::Key_Backspace);
            QTest::keyClicks(editor, QStringLiteral("1"));
            QTest::keyClick(editor, Qt::Key_Return);
            modals.expect("frmTransaction_UserValidation", roads::Road::signIn(QStringLiteral("UNOPENED PACK")));
            QVERIFY(roads::Road::click(returns, QStringLiteral("cmdPrintSave")));
            QCOMPARE(modals.pending(), 0);
            auto *grid = returns.findChild<ui::FlexGrid *>(QStringLiteral("flexMSEntry"));
            // Row 1, column 2 is read after Send; an empty cell shows the entry was cleared.
            emptied = grid->TextMatrix(1, 2);
        });
        QVERIFY(emptied.isEmpty());
        const db::Recordset rs = c.Query(sent);
        // One row, holding the typed 1 against 2 issued, charge slip S0511 and the memo the window
        // showed.
        QCOMPARE(rs.rows().size(), 1);
        QCOMPARE(rs["Quantity"].toDouble(), 1.0);
        QCOMPARE(rs["QtyIssued"].toDouble(), 2.0);
        QCOMPARE(rs["ChargeSlip"].text().trimmed(), QStringLiteral("S0511"));
        QCOMPARE(rs["CreditMemo"].text().trimmed(), memoShown);
    }
};

// The .moc include that follows is needed because this Q_OBJECT class is declared in a .cpp file.
NURSERY_TEST(ReturnsRoad)
#include "ReturnsRoad.moc"
