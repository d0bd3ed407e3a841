/*
 * Drives a baby's chart end to end: a laboratory exam and an X-ray are ticked on the Send Requests
 * page and saved through the sign-in and requesting-doctor dialogs, then the report viewer and the
 * written rows are checked. The second slot revokes the X-ray from the pending grid. Both slots
 * share m_sent, which orderAndSend fills, so cancelWithAReason relies on Qt Test running private
 * slots in declaration order. Every database check goes through requests(), which joins the log
 * book to the communication file by request number.
 */
#include "chart/frmFinal.h"
#include "chart/orders/SendRequestsTab.h"
#include "chart/requests/NurseActivityTab.h"
#include "platform/db/Connection.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/TickList.h"
#include "roads/RoadTest.h"
#include "shell/mdiOrMenu.h"
#include "support/TestRegistry.h"

#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

// The IDNum that requests() filters on and the chart both slots work in.
const QString kBaby = QStringLiteral("126001");
// Typed at the revoke's sign-in and expected back verbatim in RevokeRemarks.
const QString kReason = QStringLiteral("WRONG EXAM");

// One joined row from requests(), every field trimmed text; an empty status marks a live request,
// and "R" marks one revoked here.
struct Request {
    QString number, revenue, item, stat, requestBy, status, revokedBy, revokeRemarks;
};

} // namespace

// A laboratory exam and an X-ray ordered from a baby's chart, sent with the laboratory
// request form, then one of them cancelled.
class ExamOrdersRoad : public roads::RoadTest {
    Q_OBJECT
    QStringList m_sent; // the save's request numbers: laboratory first

    // The admission's requests as the save and the cancellation left them, by number.
    QList<Request> requests()
    {
        QList<Request> list;
        // Ordering by RequestNum is what lets orderAndSend take the rows past the old count as
        // this save's, provided new numbers sort after existing ones.
        db::Recordset rs = m_road->conn().Query(
            QStringLiteral("SELECT b.RequestNum, b.RevenueID, b.ItemID, b.StatFlag, b.RequestBy, c.RecordStatus, c.RevokeBy, "
                           "c.RevokeRemarks FROM STATION.tbNurseLogBook b JOIN STATION.tbNurseCommunicationFile c "
                           "ON c.RequestNum = b.RequestNum WHERE b.IDNum = ? ORDER BY b.RequestNum"),
            {kBaby});
        for (; !rs.IsEOF(); rs.MoveNext())
            list.append({rs["RequestNum"].text().trimmed(), rs["RevenueID"].text().trimmed(), rs["ItemID"].text().trimmed(),
                         rs["StatFlag"].text().trimmed(), rs["RequestBy"].text().trimmed(), rs["RecordStatus"].text().trimmed(),
                         rs["RevokeBy"].text().trimmed(), rs["RevokeRemarks"].text().trimmed()});
        return list;
    }

    QWidget *activeWindow() const
    {
        // Null when no subwindow is active, so the QVERIFY on the viewer fails rather than
        // dereferencing.
        QMdiSubWindow *sub = m_road->main().mdiArea->activeSubWindow();
        return sub ? sub->widget() : nullptr;
    }

private slots:
    void orderAndSend()
    {
        frmFinal *chart = m_road->openChart(kBaby);
        QVERIFY(chart);
        // Snapshot taken before any tick, so the size check after the save counts only this save's
        // rows.
        const QList<Request> before = requests();
        // The arterial blood gas is always STAT: the remarks dialog says so as it opens.
        QVERIFY(m_road->tick(*chart->sendRequests->lstListLaboratory, QStringLiteral("Arterial blood gas"), [](QDialog &d) {
            // The STAT option must already be checked when the dialog opens; the test only
            // confirms it.
            auto *stat = d.findChild<QRadioButton *>(QStringLiteral("Option1_1"));
            QVERIFY(stat && stat->isChecked());
            QVERIFY(roads::Road::click(d, QStringLiteral("Command1")));
        }));
        QVERIFY(m_road->tick(*chart->sendRequests->lstListXray, QStringLiteral("Chest pa lateral")));
        // Confirms the ticks left no scripted dialog unconsumed before the save's own dialogs are
        // queued.
        QCOMPARE(m_road->modals().pending(), 0);

        // Queued in the order the save shows them: sign-in first, then the requesting doctor; zero
        // pending afterwards proves both appeared.
        m_road->modals()
            .expect("frmTransaction_UserValidation", roads::Road::signIn())
            .expect("frmRequestingDoctor", [](QDialog &d) { QVERIFY(roads::Road::click(d, QStringLiteral("cmdOption"))); });
        QVERIFY(roads::Road::click(*chart->sendRequests, QStringLiteral("cmdSave")));
        QCOMPARE(m_road->modals().pending(), 0);

        // The laboratory request form, in front of the chart.
        QWidget *viewer = activeWindow();
        QVERIFY(viewer);
        QCOMPARE(QByteArray(viewer->metaObject()->className()), QByteArray("frmReportViewer"));
        QCOMPARE(viewer->windowTitle(), QStringLiteral("LABORATORY REQUEST FORM"));
        QVERIFY(viewer->isVisible());
        auto *pages = viewer->findChild<report::ReportViewer *>();
        QVERIFY(pages && pages->pageCount() >= 1);

        const QList<Request> after = requests();
        QCOMPARE(after.size(), before.size() + 2);
        QList<Request> sent = after.mid(before.size());
        // Sorting by revenue puts "LB" before "XR", so sent[0] is the laboratory and m_sent keeps
        // that order even if the X-ray got the lower number.
        std::sort(sent.begin(), sent.end(), [](const Request &a, const Request &b) { return a.revenue < b.revenue; });
        QCOMPARE(sent[0].revenue, QStringLiteral("LB"));
        QCOMPARE(sent[0].item, QStringLiteral("LB004"));
        QCOMPARE(sent[0].stat, QStringLiteral("Y"));
        QCOMPARE(sent[1].revenue, QStringLiteral("XR"));
        QCOMPARE(sent[1].item, QStringLiteral("XR003"));
        for (const Request &r : sent) {
            QCOMPARE(r.requestBy, QStringLiteral("N001"));
            // Empty status shows the save wrote neither request as revoked.
            QVERIFY(r.status.isEmpty());
            m_sent << r.number;
        }
        // The orders went out: the grid and the ticks are empty.
        QVERIFY(chart->mshflexOrders->TextMatrix(1, 1).trimmed().isEmpty());

        // The viewer sits in front of the chart; it is closed before the chart's tab bar is
        // clicked.
        viewer->close();
        QTabBar *tabs = chart->tabSSTab1->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        ui::FlexGrid &pending = *chart->nurseActivity->mshflexProcessed[1];
        // findRow gives a row above zero when found and -1 when absent.
        for (const QString &number : m_sent)
            QVERIFY2(roads::Road::findRow(pending, number) > 0, qPrintable(number));
    }

    // The X-ray cancelled from the pending grid with a double-click, signed with a reason.
    void cancelWithAReason()
    {
        // Guards against running without orderAndSend's results; m_sent[1] is the X-ray after the
        // sort.
        QVERIFY(m_sent.size() == 2);
        frmFinal &chart = frmFinal::instance();
        ui::FlexGrid &pending = *chart.nurseActivity->mshflexProcessed[1];
        const QString xray = m_sent[1];
        const int row = roads::Road::findRow(pending, xray);
        QVERIFY(row > 0);
        // The confirmation, result box and sign-in are scripted up front because all of them open
        // modally inside the double-click.
        m_road->boxes().yes(QStringLiteral("Are you sure you want to revoke request ") + xray);
        m_road->boxes().ok(QStringLiteral("Request ") + xray + QStringLiteral(" cancelled."));
        m_road->modals().expect("frmTransaction_UserValidation", roads::Road::signIn(kReason));
        roads::Road::doubleClick(pending, row, 1);
        QCOMPARE(m_road->modals().pending(), 0);
        QCOMPARE(m_road->boxes().pending(), 0);

        // Rows from earlier requests of the baby are skipped; only the two sent are checked.
        for (const Request &r : requests()) {
            if (r.number == xray) {
                QCOMPARE(r.status, QStringLiteral("R"));
                QCOMPARE(r.revokedBy, QStringLiteral("N001"));
                QCOMPARE(r.revokeRemarks, kReason);
            } else if (r.number == m_sent[0]) {
                QVERIFY(r.status.isEmpty());
            }
        }
        // The revoked X-ray leaves the pending grid while the laboratory request stays.
        QCOMPARE(roads::Road::findRow(pending, xray), -1);
        QVERIFY(roads::Road::findRow(pending, m_sent[0]) > 0);
    }
};

NURSERY_TEST(ExamOrdersRoad)
#include "ExamOrdersRoad.moc"
