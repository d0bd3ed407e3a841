/*
 * Checks that a pending operation-schedule request can still be revoked after the baby is
 * discharged elsewhere. The chart is opened and the schedule page chosen, and the request-status
 * dialog is opened from it. While the dialog is up, another station discharges her. Her row is
 * then picked and revoked, and SCHEDULE.tbORSchedule must show Revoked by the signed-in nurse.
 */
#include "chart/frmFinal.h"
#include "chart/schedule/ScheduleTab.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "roads/GateTable.h"
#include "roads/RoadTest.h"
#include "roads/SecondStation.h"
#include "support/TestRegistry.h"

#include <QDialog>
#include <QTest>

// A revoke of a request takes the baby's admission through the gate, and a request still
// pending when she left may be withdrawn after: the station's list of operation requests,
// opened on her chart, revokes hers once another station discharged her.
class GateRevokesRoad : public roads::RoadTest {
    Q_OBJECT

private slots:
    void scheduleRequestOfADischargedBabyIsRevoked()
    {
        const QString baby = QStringLiteral("126002");
        frmFinal *chart = m_road->openChart(baby);
        QVERIFY(chart);
        QVERIFY(roads::Road::choosePage(*chart, 7));
        roads::whileShown(*m_road, "frmScheduleRequestStatus",
                          [&] { QVERIFY(roads::Road::click(*chart->schedule, QStringLiteral("cmdSaveSchedule_3"))); },
                          [this, baby](QDialog &d) {
                              auto *grid = d.findChild<ui::FlexGrid *>(QStringLiteral("mshflexPending"));
                              // The grid must be usable before the discharge, so the revoke acts
                              // on a list read while she was still admitted.
                              QVERIFY(grid && grid->isEnabled());
                              roads::dischargeElsewhere(*m_road, baby);
                              const int pending = roads::Road::findRow(*grid, baby);
                              QVERIFY(pending > 0);
                              roads::Road::clickCell(*grid, pending, 2);
                              // Both message boxes are scripted before cmdPending_1, since they
                              // open modally inside that click; zero pending afterwards shows both
                              // appeared.
                              m_road->boxes().yes(QStringLiteral("Are you sure you want to revoke OR Schedule request")).ok(QStringLiteral(" revoked."));
                              QVERIFY(roads::Road::click(d, QStringLiteral("cmdPending_1")));
                              QCOMPARE(m_road->boxes().pending(), 0);
                              // Closing the dialog lets whileShown return before the database is
                              // read.
                              QVERIFY(roads::Road::click(d, QStringLiteral("cmdPending_2")));
                          });
        const db::Recordset rs =
            m_road->conn().Query(QStringLiteral("SELECT Status, StatusBy FROM SCHEDULE.tbORSchedule WHERE IDNum = ?"), {baby});
        QCOMPARE(rs["Status"].text().trimmed(), QStringLiteral("Revoked"));
        QCOMPARE(rs["StatusBy"].text().trimmed(), QStringLiteral("N001"));
    }
};

NURSERY_TEST(GateRevokesRoad)
#include "GateRevokesRoad.moc"
