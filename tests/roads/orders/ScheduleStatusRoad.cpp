/*
 * Checks the chart's schedule status list: revoke is refused for a confirmed operation request and
 * goes through for a pending one, then the table is read back. The test opens chart 126002 and
 * turns to the schedule page. It scripts the frmScheduleRequestStatus handler and then clicks
 * cmdSaveSchedule_3, which shows the list. Inside the handler every message box is queued before
 * the click that raises it.
 */
#include "chart/frmFinal.h"
#include "chart/schedule/ScheduleTab.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "roads/RoadTest.h"
#include "support/TestRegistry.h"

#include <QDialog>
#include <QTest>

// The chart's operation schedule page: "List of Requests Entered" shows the station's
// operation requests; a confirmed one cannot be revoked, a pending one can.
class ScheduleStatusRoad : public roads::RoadTest {
    Q_OBJECT

    QString status(const QString &idNum)
    {
        // Binds idNum as a parameter and reads the first column of the first row, trimmed.
        return m_road->conn().Query(QStringLiteral("SELECT Status FROM SCHEDULE.tbORSchedule WHERE IDNum = ?"), {idNum})[0].text().trimmed();
    }

private slots:
    void revokeThePendingRequest()
    {
        frmFinal *chart = m_road->openChart(QStringLiteral("126002"));
        QVERIFY(chart);
        QVERIFY(roads::Road::choosePage(*chart, 7));
        QString after;
        m_road->modals().expect("frmScheduleRequestStatus", [this, &after](QDialog &d) {
            auto *grid = d.findChild<ui::FlexGrid *>(QStringLiteral("mshflexPending"));
            QVERIFY(grid && grid->isEnabled());
            // A row above 0 means the key was found below the header row.
            const int confirmed = roads::Road::findRow(*grid, QStringLiteral("126001"));
            const int pending = roads::Road::findRow(*grid, QStringLiteral("126002"));
            QVERIFY(confirmed > 0 && pending > 0);
            // no row clicked yet: nothing to revoke
            QVERIFY(!d.findChild<QWidget *>(QStringLiteral("cmdPending_1"))->isEnabled());

            // Column 2 is clicked to pick the row, and the confirmed one is tried first.
            roads::Road::clickCell(*grid, confirmed, 2);
            m_road->boxes().ok(QStringLiteral("Can't revoke this request! It is already been CONFIRMED."));
            QVERIFY(roads::Road::click(d, QStringLiteral("cmdPending_1")));
            QCOMPARE(m_road->boxes().pending(), 0);

            // The question's Yes is queued before the notice ending in " revoked." because they
            // appear in that order.
            roads::Road::clickCell(*grid, pending, 2);
            m_road->boxes()
                .yes(QStringLiteral("Are you sure you want to revoke OR Schedule request"))
                .ok(QStringLiteral(" revoked."));
            QVERIFY(roads::Road::click(d, QStringLiteral("cmdPending_1")));
            QCOMPARE(m_road->boxes().pending(), 0);
            // read again: the request now stands revoked
            const int row = roads::Road::findRow(*grid, QStringLiteral("126002"));
            QVERIFY(row > 0);
            QVERIFY(roads::Road::findRow(*grid, QStringLiteral("Revoked")) > 0);
            for (int c = 0; c < grid->Cols(); ++c)
                after += grid->TextMatrix(row, c) + u'|';
            QVERIFY(roads::Road::click(d, QStringLiteral("cmdPending_2")));
        });
        QVERIFY(roads::Road::click(*chart->schedule, QStringLiteral("cmdSaveSchedule_3")));
        QCOMPARE(m_road->modals().pending(), 0);
        QVERIFY2(after.contains(QLatin1String("|Revoked|")), qPrintable(after));
        // The confirmed request is unchanged, and the revoked one records N001 in StatusBy.
        QCOMPARE(status(QStringLiteral("126001")), QStringLiteral("Confirmed"));
        QCOMPARE(status(QStringLiteral("126002")), QStringLiteral("Revoked"));
        QCOMPARE(m_road->conn().Query(QStringLiteral("SELECT StatusBy FROM SCHEDULE.tbORSchedule WHERE IDNum = '126002'"))[0].text().trimmed(),
                 QStringLiteral("N001"));
    }
};

NURSERY_TEST(ScheduleStatusRoad)
#include "ScheduleStatusRoad.moc"
