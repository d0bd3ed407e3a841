/*
 * With the hospital set to client LUF, waits for the communication notice to show, opens the
 * verified results window from it and prints its rows one by one. In that window's handler, the
 * lab tab prints through the result viewer. On the radiology tab, an X-ray without a result is
 * refused and kept, while one with a result prints and leaves the list. The printed count must
 * rise by exactly those two prints, and the auto-print table must leave only the refused X-ray
 * unprinted.
 */
#include "components/requests/LabResultViewer.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "results/frmAutoPrint.h"
#include "roads/RoadTest.h"
#include "shell/mdiOrMenu.h"
#include "shell/NoticePolls.h"
#include "support/TestRegistry.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

// Client LUF, the window of verified results opened from its blinking notice: "Print Tagged"
// prints the one row the nurse clicked and takes it off its list. The laboratory's opens the
// registry's viewer, whose Print prints it; an X-ray whose result has not come is kept, and
// the nurse is told so.
class PrintTaggedRoad : public roads::RoadTest {
    Q_OBJECT
public:
    PrintTaggedRoad()
        : RoadTest([](db::Connection &c) { c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET ClientName = 'LUF'")); })
    {
    }

private slots:
    void taggedRowsPrintOneByOne()
    {
        auto *notice = m_road->main().findChild<QToolButton *>(QStringLiteral("cmdCommunication"));
        QVERIFY(notice);
        NoticePolls &polls = *m_road->main().polls;
        // The notice is shown by a poll, so this waits up to 60 seconds for it.
        QVERIFY(QTest::qWaitFor([&] { return polls.shown(notice)->isVisible(); }, 60000));
        // The print count before any printing, so the two expected prints can be counted.
        const int before = m_road->printed();
        int labBefore = 0, labAfter = 0;
        bool refusedKept = false, printedGone = false;
        m_road->modals().expect("results::frmAutoPrint", [&](QDialog &d) {
            auto &w = static_cast<results::frmAutoPrint &>(d);
            QCOMPARE(w.tabViewResults->currentIndex(), 0);
            // Rows() less the header row is the number of lab results listed.
            labBefore = w.grdResults->Rows() - 1;
            // Print must start disabled, before any row is picked.
            QVERIFY(!w.cmdPrint->isEnabled());
            roads::Road::clickCell(*w.grdResults, 1, 2);
            m_road->modals().expect("components::frmLabResultViewer", [](QDialog &viewer) {
                QVERIFY(roads::Road::click(viewer, QStringLiteral("cmdPrint")));
            });
            // Print opens the lab result viewer, whose own Print makes the first print; the row
            // then leaves the list.
            QVERIFY(roads::Road::click(w, QStringLiteral("cmdPrint")));
            labAfter = w.grdResults->Rows() - 1;

            QVERIFY(roads::Road::chooseTab(*w.tabViewResults, 1));
            ui::FlexGrid &xray = *w.mshflexRadiology[0];
            roads::Road::clickCell(xray, roads::Road::findRow(xray, QStringLiteral("XR-0111")), 2);
            // The refusal box for XR-0111 is queued before Print Tagged is pressed.
            m_road->boxes().ok(QStringLiteral("(XR-0111) is not yet available: it stays in the list."));
            QVERIFY(roads::Road::click(w, QStringLiteral("cmdPrintTag")));
            refusedKept = roads::Road::findRow(xray, QStringLiteral("XR-0111")) > 0;
            const int printable = roads::Road::findRow(xray, QStringLiteral("XR-0107"));
            QVERIFY(printable > 0);
            roads::Road::clickCell(xray, printable, 2);
            QVERIFY(roads::Road::click(w, QStringLiteral("cmdPrintTag")));
            // findRow gives a negative value for a row it cannot find, so a printed row that has
            // left the list passes.
            printedGone = roads::Road::findRow(xray, QStringLiteral("XR-0107")) < 0;
            QVERIFY(roads::Road::click(w, QStringLiteral("cmdXrayExit")));
        });
        QVERIFY(m_road->notice(*notice));
        QTRY_COMPARE(m_road->modals().pending(), 0);
        // Exactly one lab row has gone.
        QCOMPARE(labAfter, labBefore - 1);
        QVERIFY(refusedKept);
        QVERIFY(printedGone);
        // Two prints: the lab result and XR-0107.
        QCOMPARE(m_road->printed(), before + 2);
        const db::Recordset left = m_road->conn().Query(
            QStringLiteral("SELECT RequestNum FROM STATION.tbNurseResultsAutoPrint "
                           "WHERE RequestNum IN ('XR-0107', 'XR-0111') AND PrintedDate IS NULL"));
        // Of the two X-rays, only the refused XR-0111 is still without a printed date.
        QCOMPARE(left.rows().size(), 1);
        QCOMPARE(left[0].text(), QStringLiteral("XR-0111"));
    }
};

NURSERY_TEST(PrintTaggedRoad)
#include "PrintTaggedRoad.moc"
