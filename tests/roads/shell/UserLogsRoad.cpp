/*
 * Drives the User Logs dialog through scripted modal handlers: each dialog's handler is registered
 * before the action that opens it, so the single menu call below runs the whole nested script, and
 * the outer checks read only what the handlers copied out. One test picks a nurse by part of her
 * name, views her report and checks that it holds her entries alone and that viewing adds no log
 * row. The other searches for a name nobody has and closes the search with no one picked.
 */
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "roads/PageText.h"
#include "roads/RoadTest.h"
#include "support/TestRegistry.h"

#include <QDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

using Modals = testsupport::ModalScript;

// File > User Logs: the log of one nurse, picked from the station's list of users, for today.
class UserLogsRoad : public roads::RoadTest {
    Q_OBJECT

    int logRows()
    {
        // Counts every row of the nurse log table, for all nurses and days, so any rise between
        // two reads means the flow itself wrote a log row.
        return m_road->conn().Query(QStringLiteral("SELECT COUNT(*) AS n FROM STATION.tbNurseUserLogs"))["n"].toInt32();
    }

private slots:
    void oneNursesLog()
    {
        const int before = logRows();
        Modals &modals = m_road->modals();
        QString picked, code, page;
        // This handler runs only once mnuUserLog opens the dialog; picked, code and page are
        // copied out because the dialog is gone when the menu call returns.
        modals.expect("frmUserLogs", [&](QDialog &logs) {
            auto *byUser = logs.findChild<QRadioButton *>(QStringLiteral("Option1_1"));
            QVERIFY(byUser);
            roads::Road::tick(*byUser);
            QVERIFY(byUser->isChecked());
            // View before anyone is picked
            m_road->boxes().ok(QStringLiteral("Please select employee."));
            QVERIFY(roads::Road::click(logs, QStringLiteral("lblViewUser")));
            // Zero pending proves the warning box really appeared and was answered.
            QCOMPARE(m_road->boxes().pending(), 0);

            // Armed before cmdSearch is clicked, so the user search runs this handler while that
            // click is still inside its modal loop.
            modals.expect("frmUser", [](QDialog &users) {
                QVERIFY(roads::Road::type(users, QStringLiteral("txtEmployeeID"), QStringLiteral("SANTOS")));
                QCOMPARE(users.findChild<QLineEdit *>(QStringLiteral("txtEmployeeID"))->text(), QStringLiteral("SANTOS"));
                QTest::keyClick(users.focusWidget(), Qt::Key_Return);
                auto *grid = users.findChild<ui::FlexGrid *>(QStringLiteral("grdUsers"));
                QVERIFY(grid && grid->isEnabled());
                const int row = roads::Road::findRow(*grid, QStringLiteral("N001"));
                QVERIFY(row > 0);
                // The SANTOS filter must leave N002 out, so only the matching nurse can be picked.
                QCOMPARE(roads::Road::findRow(*grid, QStringLiteral("N002")), -1);
                roads::Road::doubleClick(*grid, row, 1);
                // The double-click both picks the row and closes the search, handing the pick back
                // to the fields read just below.
                QVERIFY(!users.isVisible());
            });
            QVERIFY(roads::Road::click(logs, QStringLiteral("cmdSearch")));
            QCOMPARE(modals.pending(), 0);
            picked = logs.findChild<QLineEdit *>(QStringLiteral("txtEmployee"))->text();
            code = logs.findChild<QLineEdit *>(QStringLiteral("txtCode"))->text();

            modals.expect("frmReportMedicationsheet", [&page](QDialog &viewer) { page = roads::viewerText(viewer); });
            QVERIFY(roads::Road::click(logs, QStringLiteral("lblViewUser")));
            QCOMPARE(modals.pending(), 0);
            QVERIFY(roads::Road::click(logs, QStringLiteral("lblClose")));
        });
        QVERIFY(m_road->menu("mnuUserLog"));
        QCOMPARE(modals.pending(), 0);
        QVERIFY2(picked.contains(QLatin1String("SANTOS")), qPrintable(picked));
        QCOMPARE(code.trimmed(), QStringLiteral("N001"));
        // today's log of N001, none of another nurse's
        QVERIFY2(page.contains(QLatin1String("SEND REQUEST: LABORATORY - CBC, BLOOD TYPING")), qPrintable(page));
        QVERIFY(!page.contains(QLatin1String("SEND REQUEST: PHARMACY - 3 ITEMS")));
        // Viewing the log must not itself write a log row.
        QCOMPARE(logRows(), before);
    }

    // A name nobody has: the list stays shut, Close picks no one.
    void nobodyFound()
    {
        Modals &modals = m_road->modals();
        // Starts non-empty, so the empty result checked at the end proves the field was really
        // read and left blank.
        QString picked = QStringLiteral("?");
        modals.expect("frmUserLogs", [&](QDialog &logs) {
            roads::Road::tick(*logs.findChild<QRadioButton *>(QStringLiteral("Option1_1")));
            modals.expect("frmUser", [](QDialog &users) {
                QVERIFY(roads::Road::type(users, QStringLiteral("txtEmployeeID"), QStringLiteral("ZZZZ")));
                QTest::keyClick(users.focusWidget(), Qt::Key_Return);
                // An unmatched name leaves the grid disabled, so no row can be picked.
                QVERIFY(!users.findChild<ui::FlexGrid *>(QStringLiteral("grdUsers"))->isEnabled());
                QVERIFY(roads::Road::click(users, QStringLiteral("cmdClose")));
            });
            QVERIFY(roads::Road::click(logs, QStringLiteral("cmdSearch")));
            picked = logs.findChild<QLineEdit *>(QStringLiteral("txtEmployee"))->text();
            QVERIFY(roads::Road::click(logs, QStringLiteral("lblClose")));
        });
        QVERIFY(m_road->menu("mnuUserLog"));
        QCOMPARE(modals.pending(), 0);
        QVERIFY(picked.isEmpty());
    }
};

NURSERY_TEST(UserLogsRoad)
#include "UserLogsRoad.moc"
