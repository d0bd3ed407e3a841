/*
 * Drives the chart's two request menus for admission 126005 at a station whose data, seeded by the
 * constructor's SQL, allows returned medicines to be posted in the nursery and sets
 * NoDirectReturnSupplies. For each chart button the test queues a chain of expected modal windows
 * on the road's ModalScript: the request menu, then the returns window built by returnsWindow,
 * then inside that the posted list and the pending list. Each window's action closes it before the
 * next is queued. The returns window writes its caption and admission label into a caller string,
 * which is checked once the menu has closed.
 */
#include "chart/frmFinal.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "roads/RoadTest.h"
#include "support/TestRegistry.h"

#include <QAbstractItemView>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using Modals = testsupport::ModalScript;

namespace {

// The returns window of the menu's button 3: its caption, admission and send button, then both
// lists.
Modals::Action returnsWindow(Modals &modals, const QString &caption, const QString &listCaption, QString *seen)
{
    // caption and listCaption are copied into the action because it runs later, inside the click
    // that opens the returns window. `seen` is filled first, so the caller can tell the window
    // opened even if a later check leaves the lambda early.
    return [&modals, caption, listCaption, seen](QDialog &returns) {
        *seen = returns.windowTitle() + u'|' + returns.findChild<QLabel *>(QStringLiteral("lblPatInfo_9"))->text();
        QCOMPARE(returns.windowTitle(), caption);
        QCOMPARE(returns.findChild<QPushButton *>(QStringLiteral("cmdPrintSave"))->text(), QStringLiteral("&Send"));
        auto *grid = returns.findChild<ui::FlexGrid *>(QStringLiteral("flexMSEntry"));
        // A header no longer than the viewport means every column, the last included, fits without
        // horizontal scrolling.
        QVERIFY(grid->view()->horizontalHeader()->length() <= grid->view()->viewport()->width()); // Remarks in sight
        // Each expect is queued just before the click that opens its window, so pending() of zero
        // after the click proves the window appeared and its action ran.
        modals.expect("frmListPosted", [listCaption](QDialog &list) {
            QCOMPARE(list.windowTitle(), listCaption);
            // The posted list's label carries a leading space, and it is compared untrimmed.
            QCOMPARE(list.findChild<QLabel *>(QStringLiteral("lblPatInfo_7"))->text(), QStringLiteral(" 126005"));
            QVERIFY(roads::Road::click(list, QStringLiteral("cmdClose")));
        });
        QVERIFY(roads::Road::click(returns, QStringLiteral("cmdPosted")));
        QCOMPARE(modals.pending(), 0);
        modals.expect("frmPendingReturnedItems", [](QDialog &pending) {
            // Unlike the posted list, this label is trimmed before the comparison.
            QCOMPARE(pending.findChild<QLabel *>(QStringLiteral("lblPatInfo_9"))->text().trimmed(), QStringLiteral("126005"));
            QVERIFY(roads::Road::click(pending, QStringLiteral("cmdClose")));
        });
        QVERIFY(roads::Road::click(returns, QStringLiteral("cmdRevoke")));
        QCOMPARE(modals.pending(), 0);
        // reject() ends the returns window's modal loop, so the menu's click on cmdRequest_3 can
        // return.
        auto *close = returns.findChild<QPushButton *>(QStringLiteral("cmdClose"));
        close->setFocus();
        returns.reject();
    };
}

} // namespace

// With returns allowed at the station and sent as requests, a nurse opens the returns window
// for medicines and for supplies from the chart's request menus, and from there the list of
// what was posted and the pending requests.
class ReturnsRoad : public roads::RoadTest {
    Q_OBJECT

public:
    ReturnsRoad()
        : RoadTest([](db::Connection &c) {
            // Runs on the test database before the program starts.
            c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET IsAllowPostReturnMedicinesInNursery = 1"));
            c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseSetup (Field, value, status) VALUES ('NoDirectReturnSupplies', '1', '1')"));
          })
    {
    }

private slots:
    void returnsFromBothMenus()
    {
        frmFinal *chart = m_road->openChart(QStringLiteral("126005"));
        QVERIFY(chart);
        Modals &modals = m_road->modals();
        // Each entry names a chart button, the caption its menu's third request button and the
        // returns window show, and the posted list's caption.
        const std::tuple<const char *, QString, QString> menus[] = {
            {"cmdNextPatient_1", QStringLiteral("Post Returned Medicines"), QStringLiteral("List of Posted Medicines")},
            {"cmdNextPatient_2", QStringLiteral("Post Returned Supplies"), QStringLiteral("List of Posted Supplies")}};
        for (const auto &[opener, caption, listCaption] : menus) {
            QString seen;
            // The bindings are copied into named captures because C++17 lambdas cannot capture
            // structured bindings.
            modals.expect("frmPharmacyRequest", [&, caption = caption, listCaption = listCaption](QDialog &menu) {
                auto *button = menu.findChild<QPushButton *>(QStringLiteral("cmdRequest_3"));
                QVERIFY(button && button->isEnabled());
                QCOMPARE(button->text(), caption);
                modals.expect("frmReturn", returnsWindow(modals, caption, listCaption, &seen));
                QVERIFY(roads::Road::click(menu, QStringLiteral("cmdRequest_3")));
                // cmdRequest_2 closes the menu, so the chart's click returns and pending() can be
                // checked.
                QVERIFY(roads::Road::click(menu, QStringLiteral("cmdRequest_2")));
            });
            QVERIFY(roads::Road::click(*chart, QLatin1String(opener)));
            QCOMPARE(modals.pending(), 0);
            // The label keeps its leading space, so the medicines pass expects "Post Returned
            // Medicines| 126005".
            QCOMPARE(seen, caption + QStringLiteral("| 126005"));
        }
    }
};

NURSERY_TEST(ReturnsRoad)
#include "ReturnsRoad.moc"
