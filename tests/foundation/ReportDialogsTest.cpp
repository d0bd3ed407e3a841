/*
 * Tests the three report prompt dialogs: the date range dialog, the single report date dialog and
 * the location picker. Each test builds a dialog and uses whenShown to queue actions that run once
 * the dialog is up. It then calls exec and checks the globals the dialog leaves for the report
 * code: gReportDateFrom and gReportDateTo, or gPickedLocationId and gPickedLocationName.
 * MessageScript states in advance which message boxes must appear, and verifyDone checks that they
 * all did. A final test feeds the picked range into a real report under a German locale.
 */
#include "foundation/Globals.h"
#include "foundation/reports/ReportDialogs.h"
#include "foundation/reports/ReportProcedures.h"
#include "foundation/SharedConnection.h"
#include "platform/db/DbError.h"
#include "platform/report/Report.h"
#include "server/Rows.h"
#include "support/Modal.h"
#include "support/MessageScript.h"
#include "support/SharedDatabase.h"
#include "support/TestRegistry.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using testsupport::MessageScript;
using testsupport::SharedDatabase;

using testsupport::whenShown;

namespace {

const QDate kToday(2024, 5, 3);


// Inserts one revenue code row. The status and active flags vary between rows so locationPicker
// can show which rows feed the location list.
void addRevenueCode(db::Connection &c, const char *id, const QVariant &location, const char *status, const char *active)
{
    server::insertRow(c, "BUILD_FILE.tbCoRevenueCode", {{"RevenueID", QString::fromLatin1(id)}, {"LocationID", location},
                                                        {"RecordStatus", QString::fromLatin1(status)},
                                                        {"NURActive", QString::fromLatin1(active)}});
}

} // namespace

class ReportDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void dateRange()
    {
        SharedDatabase t;
        // The time of day is 14:30, and the pickers still start on kToday, so only the date part
        // of gServerDate matters.
        gServerDate = QDateTime(kToday, QTime(14, 30));
        frmReport dlg;
        dlg.setWindowTitle(QStringLiteral("Enter Report Date for Audit Report"));
        MessageScript script;
        // Exactly one box is expected, for the single refused range below. The second click must
        // pass without any box.
        script.ok(QStringLiteral("Invalid dates."));
        whenShown([&] {
            QCOMPARE(dlg.dtpFrom->date(), kToday);
            QCOMPARE(dlg.dtpTo->date(), kToday);
            QCOMPARE(dlg.dtpFrom->maximumDate(), kToday);
            QCOMPARE(dlg.dtpTo->maximumDate(), kToday);
            // Whatever the edit does with a date above its maximum, the date must stay at kToday.
            dlg.dtpTo->setDate(kToday.addDays(1)); // no day after today
            QCOMPARE(dlg.dtpTo->date(), kToday);
            dlg.dtpFrom->setDate(QDate(2024, 4, 2));
            dlg.dtpTo->setDate(QDate(2024, 4, 1));
            dlg.cmdOption_0->click();
            QVERIFY(dlg.isVisible()); // refused: corrected in place
            QVERIFY(gReportDateFrom.isNull() && gReportDateTo.isNull());
            dlg.dtpTo->setDate(QDate(2024, 4, 2)); // the same day is a range
            dlg.cmdOption_0->click();
        });
        // The dialog is accepted only because the second click, on a one-day range, went through.
        QCOMPARE(dlg.exec(), int(QDialog::Accepted));
        script.verifyDone();
        QCOMPARE(script.last().title, QStringLiteral("Notification"));
        QCOMPARE(gReportDateFrom, QDate(2024, 4, 2));
        QCOMPARE(gReportDateTo, QDate(2024, 4, 2));

        // Shown again: the earlier answer is gone whether it ends with Close or the close box.
        whenShown([&] { dlg.cmdOption_1->click(); });
        // Close must clear the range that the accepted run above left behind.
        dlg.exec();
        QVERIFY(gReportDateFrom.isNull() && gReportDateTo.isNull());
        // A value is planted here, so the null check after the close box proves the dialog cleared
        // it itself.
        gReportDateFrom = kToday;
        whenShown([&] { dlg.close(); });
        dlg.exec();
        QVERIFY(gReportDateFrom.isNull() && gReportDateTo.isNull());
    }

    void reportDateShowsItsModeButGivesTheWholeDate_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("format");
        // Each mode only changes the display format. Mode 0 and any unknown mode such as 9 fall
        // back to the full month/day/year format.
        QTest::newRow("month") << 1 << "MM/yyyy";
        QTest::newRow("year") << 2 << "yyyy";
        QTest::newRow("year and month") << 3 << "yyyy-MM";
        QTest::newRow("never set") << 0 << "MM/dd/yyyy";
        QTest::newRow("other") << 9 << "MM/dd/yyyy";
    }
    void reportDateShowsItsModeButGivesTheWholeDate()
    {
        QFETCH(int, mode);
        QFETCH(QString, format);
        SharedDatabase t;
        gServerDate = QDateTime(QDate(2020, 1, 1), QTime(0, 0)); // stale: the dialog reads the clock afresh
        frmReportDate dlg;
        dlg.setMode(qint16(mode));
        QDate shown;
        whenShown([&] {
            QCOMPARE(dlg.dtpDate->displayFormat(), format);
            shown = dlg.dtpDate->date();
            dlg.cmdOption_0->click();
        });
        dlg.exec();
        // The dialog reads the date afresh rather than using the stale gServerDate. In the test
        // database that date equals the local current date.
        QCOMPARE(shown, QDate::currentDate()); // the test database's server clock
        QCOMPARE(gReportDateFrom, shown);     // day included, whatever the mode shows
        QCOMPARE(gReportDateTo, shown);

        // Close clears the dates here as well, after an accepted run.
        whenShown([&] { dlg.cmdOption_1->click(); });
        dlg.exec();
        QVERIFY(gReportDateFrom.isNull() && gReportDateTo.isNull());
    }

    void locationPicker()
    {
        SharedDatabase t;
        auto &c = t.conn();
        // Two locations exist, and six revenue codes below point at them in different ways.
        server::insertRow(c, "INVENTORY.tbInvLocation", {{"LocationID", QStringLiteral("L1")}, {"Location", QStringLiteral("NICU Stock Room")}});
        server::insertRow(c, "INVENTORY.tbInvLocation", {{"LocationID", QStringLiteral("L2")}, {"Location", QStringLiteral("Central Supply")}});
        addRevenueCode(c, "NUR1", QStringLiteral("L1"), "A", "Y");
        addRevenueCode(c, "NUR2", QStringLiteral("L2"), "A", "Y");
        addRevenueCode(c, "NUR3", QStringLiteral("L1"), "A", "Y"); // the same location again
        addRevenueCode(c, "NUR4", QStringLiteral("L2"), "I", "Y"); // inactive
        addRevenueCode(c, "NUR5", QStringLiteral("L2"), "A", "N"); // not for the nurses
        addRevenueCode(c, "NUR6", QVariant(), "A", "Y");           // no location

        frmLocation dlg;
        QStringList listed;
        whenShown([&] {
            for (int i = 0; i < dlg.cboLocation->count(); ++i)
                listed << dlg.cboLocation->itemText(i);
            QCOMPARE(dlg.cboLocation->currentIndex(), -1);
            dlg.cboLocation->setCurrentIndex(1);
            dlg.cmdCommand_1->click();
        });
        dlg.exec();
        listed.sort(); // the rows' own order is kept, but no order is asked of the server
        // Only active codes flagged for nurses with a location are listed, one entry per code.
        // NUR1 and NUR3 give two "NICU Stock Room" entries; NUR4, NUR5 and NUR6 give none.
        QCOMPARE(listed, (QStringList{"Central Supply", "NICU Stock Room", "NICU Stock Room"}));
        QCOMPARE(gPickedLocationName, dlg.cboLocation->itemText(1));
        // The id follows whichever name ended up at index 1: L2 for "Central Supply", otherwise
        // L1.
        QCOMPARE(gPickedLocationId, dlg.cboLocation->itemText(1) == u"Central Supply" ? QStringLiteral("L2") : QStringLiteral("L1"));

        // Nothing picked but a typed name: no id, the typed name.
        whenShown([&] {
            // Text typed into the editable combo with no row picked is taken as the name, and the
            // id is left empty.
            dlg.cboLocation->lineEdit()->setText(QStringLiteral("Pharmacy"));
            dlg.cmdCommand_1->click();
        });
        dlg.exec();
        QCOMPARE(gPickedLocationId, QString());
        QCOMPARE(gPickedLocationName, QStringLiteral("Pharmacy"));

        // The close box leaves the last answer; Cancel empties it.
        whenShown([&] { dlg.close(); });
        dlg.exec();
        QCOMPARE(gPickedLocationName, QStringLiteral("Pharmacy"));
        whenShown([&] { dlg.cmdCommand_0->click(); });
        dlg.exec();
        QVERIFY(gPickedLocationId.isEmpty() && gPickedLocationName.isEmpty());
    }

    void locationFailureReachesTheCaller()
    {
        SharedDatabase t;
        // With no connection provider, the dialog's location query fails. The db::DbError must
        // come out of exec, and no half-built dialog may stay on screen.
        setSharedConnectionProvider({});
        frmLocation dlg;
        QVERIFY_THROWS_EXCEPTION(db::DbError, dlg.exec());
        QVERIFY(!dlg.isVisible());
    }

    // The picked range reaches the report as dates, so a day-first workstation selects the same days.
    void pickedDatesSelectTheSameDaysWhateverTheLocale()
    {
        SharedDatabase t;
        // Each of the two dates is the other with day and month swapped. Reading 05.03 in the
        // wrong order would pick the wrong row.
        for (const QDate &d : {QDate(2024, 3, 5), QDate(2024, 5, 3)})
            server::insertRow(t.conn(), "STATION.tbStationLogs", {{"Idnum", QStringLiteral("126001")},
                {"Transdate", QDateTime(d, QTime(10, 0))}, {"Remarks", d.toString(Qt::ISODate)},
                {"UserID", QStringLiteral("N001")}, {"StationID", QStringLiteral("NIC")}});
        const QLocale previous;
        // The German default locale writes dates day-first.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        gServerDate = QDateTime(kToday, QTime(9, 0));
        frmReport dlg;
        whenShown([&] {
            dlg.dtpFrom->setDate(QDate(2024, 3, 5));
            dlg.dtpTo->setDate(QDate(2024, 3, 5));
            dlg.cmdOption_0->click();
        });
        dlg.exec();
        OpenReport(ReportFile(QStringLiteral("Station_Activity.RPT")), {QStringLiteral("NIC"), gReportDateFrom, gReportDateTo});
        const auto doc = gReport->render();
        // The locale is restored before any comparison, so a failing check cannot leave German as
        // the default for later tests.
        QLocale::setDefault(previous);
        QCOMPARE(doc->tables().front().values.size(), size_t(1));
        // Exactly one row, the March 5 entry, proves the range was passed as a date and not as
        // locale text.
        QCOMPARE(doc->tables().front().values.front()[2].toString(), QStringLiteral("2024-03-05"));
        // The page header still prints month-first, whatever the default locale.
        QVERIFY(doc->pageTexts(0).contains(QStringLiteral("Station NIC, 03/05/2024 to 03/05/2024")));
    }
};

NURSERY_TEST(ReportDialogsTest)
#include "ReportDialogsTest.moc"
