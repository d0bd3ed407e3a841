/*
 * Drives the user log report window through its two search modes, by transaction type and by
 * employee, against a shared database seeded with two nurses and four log rows. viewReport clicks
 * a button and catches the modal report viewer from a zero-delay timer. It reads the parameters
 * and rendered rows from gReport, then closes the viewer so the click can return. MessageScript
 * lists the message boxes a run expects, in order, and verifyDone checks that all of them
 * appeared. The steps of each scenario run under whenShown while the dialog is showing under exec.
 */
#include "foundation/Globals.h"
#include "foundation/state/ReportState.h"
#include "foundation/reports/frmReportMedicationsheet.h"
#include "foundation/users/frmUser.h"
#include "foundation/reports/frmUserLogs.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDocument.h"
#include "platform/ui/FlexGrid.h"
#include "server/Rows.h"
#include "support/Modal.h"
#include "support/Fixtures.h"
#include "support/MessageScript.h"
#include "support/SharedDatabase.h"
#include "support/TestRegistry.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

using testsupport::MessageScript;
using testsupport::SharedDatabase;

using testsupport::whenShown;

namespace {

// The boundary rows sit at 23:59 of this day and 00:01 of the next, so a search for this day alone
// shows whether the end date covers the whole day.
const QDate kDay(2025, 6, 10);

void addLog(db::Connection &c, const char *type, const char *user, const QDateTime &when, const char *remarks)
{
    // Every row carries the same Idnum and station; only the type, time, user and remarks vary
    // between rows.
    server::insertRow(c, "STATION.tbNurseUserLogs", {{"TransType", type}, {"TransDate", when}, {"UserID", user},
                                                     {"Idnum", "126001"}, {"Remarks", remarks}, {"StationID", "NIC"}});
}

// Two nurses; sends on the day by both, a send the day after, a diet change of N002.
void addLogs(db::Connection &c)
{
    fixtures::addNurse(c, QStringLiteral("N001"), QStringLiteral("nicu"), QStringLiteral("|1"));
    fixtures::addNurse(c, QStringLiteral("N002"), QStringLiteral("nicu"), QStringLiteral("|1"), QStringLiteral("REYES"),
                       QStringLiteral("ANA"), QStringLiteral("LOPEZ"));
    addLog(c, "F", "N001", QDateTime(kDay, QTime(8, 0)), "SEND REQUEST: CBC");
    addLog(c, "F", "N002", QDateTime(kDay, QTime(23, 59)), "SEND REQUEST: X-RAY");
    addLog(c, "F", "N001", QDateTime(kDay.addDays(1), QTime(0, 1)), "SEND REQUEST: NEXT DAY");
    addLog(c, "B", "N002", QDateTime(kDay, QTime(9, 0)), "CHANGE DIET: NPO");
}

// Holds what viewReport read from the viewer: the parameter values in order, the last column of
// each row of the first table, the window caption and the text of page one.
struct Printed {
    QVariantList values;
    QStringList remarks;
    QString caption;
    QStringList firstPage;
};


// Clicks `view` and records the report the modal viewer shows.
Printed viewReport(QPushButton *view)
{
    Printed p;
    // The viewer runs modally, so click() does not return until it closes; the timer fires inside
    // that modal loop, inspects the viewer and closes it so the click can return.
    QTimer::singleShot(0, [&p] {
        auto *viewer = qobject_cast<frmReportMedicationsheet *>(QApplication::activeModalWidget());
        QVERIFY(viewer && gReport);
        p.caption = viewer->windowTitle();
        for (int i = 0; i < gReport->parameterCount(); ++i)
            p.values << gReport->parameterValue(i);
        const auto doc = gReport->render();
        // Only the first table is read, and only its last column, which the assertions treat as
        // the remarks.
        for (const QVariantList &row : doc->tables().front().values)
            p.remarks << row.back().toString();
        p.firstPage = doc->pageTexts(0);
        viewer->close();
    });
    view->click();
    return p;
}

} // namespace

class UserLogsTest : public QObject {
    Q_OBJECT

private slots:
    void typeLetters_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("letter");
        QTest::newRow("Cancel Request") << "Cancel Request" << "A";
        QTest::newRow("Change Diet") << "CHANGE DIET" << "B";
        QTest::newRow("Change Height and Weight") << "change height and weight" << "C";
        QTest::newRow("Edit Patient Profile") << "Edit Patient Profile" << "D";
        QTest::newRow("New Born Entry") << "New Born Entry" << "G";
        QTest::newRow("Revoke Discharge Order") << "Revoke Discharge Order" << "E";
        QTest::newRow("Revoke New Born Admission Request") << "REVOKE new born ADMISSION request" << "H";
        QTest::newRow("Send Request") << "sEND rEQUEST" << "F";
        // A name must match a known type whole, ignoring letter case; a shortened name or a
        // trailing blank gives an empty letter.
        QTest::newRow("not a name") << "Send" << "";
        QTest::newRow("blanks count") << "Send Request " << "";
    }
    void typeLetters()
    {
        QFETCH(QString, name);
        QFETCH(QString, letter);
        QCOMPARE(TransactionTypeLetter(name), letter);
    }

    void byTransaction()
    {
        SharedDatabase t;
        addLogs(t.conn());
        gCurrentHospNum = QStringLiteral("H100001");
        gAddress1 = QStringLiteral("12 Mabini Street");
        gCompany = QStringLiteral("SAINT BRIGID MEDICAL CENTER");
        frmUserLogs f;
        MessageScript script;
        // The first click, made before any type is chosen, brings up this message; the script
        // answers OK and no report is shown.
        script.ok(QStringLiteral("Please select transaction type."));
        Printed p;
        whenShown(f, [&] {
            // The start date defaults to the server's date, not the machine's.
            QCOMPARE(f.dtpStartDate->date(), gServerDate.date()); // the server's date
            QVERIFY(f.fTransactions->isVisible() && !f.fUser->isEnabled());
            f.lblSearch->click(); // no type chosen
            f.cboTransactions->setEditText(QStringLiteral("send request"));
            f.dtpStartDate->setDate(kDay);
            f.dtpEndDate->setDate(kDay);
            p = viewReport(f.lblSearch);
            QVERIFY(f.fTransactions->isVisible() && f.Option1_0->isChecked());
        });
        f.exec();
        script.verifyDone();
        QCOMPARE(p.caption, QStringLiteral("Nurse Log"));
        // Parameters as the row reads them: hospital number, address, type letter, start, end,
        // then two blanks, the first of which holds the employee code in user mode.
        QCOMPARE(p.values, (QVariantList{"H100001", "12 Mabini Street", "F", kDay, kDay, "", ""}));
        QCOMPARE(p.values[3].typeId(), QMetaType::QDate); // a date value, not regional text
        // The next day's send and the diet change are left out: only type F rows from the start
        // through the end of the day appear.
        QCOMPARE(p.remarks, (QStringList{"SEND REQUEST: CBC", "SEND REQUEST: X-RAY"}));
        QVERIFY(p.firstPage.contains(gCompany) && p.firstPage.contains(gAddress1));
        QVERIFY(p.firstPage.join(u' ').contains(QStringLiteral("Send Request")));
    }

    void byUser()
    {
        SharedDatabase t;
        addLogs(t.conn());
        gStationCode = QStringLiteral("NIC");
        frmUserLogs f;
        MessageScript script;
        // The first view click, made before anyone is picked, brings up this message.
        script.ok(QStringLiteral("Please select employee."));
        Printed p;
        // Picks `code` in the picker (empty: closes it without a pick).
        auto pick = [&f](const QString &code) {
            QTimer::singleShot(0, [code] {
                auto *picker = qobject_cast<frmUser *>(QApplication::activeModalWidget());
                QVERIFY(picker);
                QVERIFY(picker->txtEmployeeID->text().isEmpty() && gPickedEmployeeId.isEmpty());
                if (code.isEmpty()) {
                    picker->cmdClose->click();
                    return;
                }
                picker->txtEmployeeID->setText(code);
                picker->cmdSearch->click();
                picker->grdUsers->setRow(1);
                emit picker->grdUsers->DblClick();
            });
            f.cmdSearch->click();
        };
        whenShown(f, [&] {
            f.Option1_1->click();
            QVERIFY(!f.fTransactions->isVisible() && f.fUser->isEnabled());
            QVERIFY(f.txtEmployee->isReadOnly());
            f.lblViewUser->click(); // nobody picked
            pick(QStringLiteral("N002"));
            QCOMPARE(f.txtEmployee->text(), QStringLiteral("REYES, ANA LOPEZ"));
            QCOMPARE(f.txtCode->text(), QStringLiteral("N002"));
            // A start after the end is passed on unchanged and matches no rows, so p.remarks comes
            // back empty.
            f.dtpStartUser->setDate(kDay.addDays(1)); // an end before the start goes as it is
            f.dtpEndUser->setDate(kDay);
            p = viewReport(f.lblViewUser);
            QVERIFY(!f.fTransactions->isVisible() && f.Option1_1->isChecked());
            f.dtpStartUser->setDate(kDay);
            const Printed day = viewReport(f.lblViewUser);
            // In user mode, rows of every type appear for the picked nurse on the day, and only
            // hers: the other nurse's sends are absent.
            QCOMPARE(day.remarks, (QStringList{"CHANGE DIET: NPO", "SEND REQUEST: X-RAY"}));
            QVERIFY(day.firstPage.join(u' ').contains(QStringLiteral("REYES, ANA LOPEZ")));
            // Closing the picker without a pick clears both the name and the code.
            pick(QString());
            QVERIFY(f.txtEmployee->text().isEmpty() && f.txtCode->text().isEmpty());
        });
        f.exec();
        script.verifyDone();
        // In user mode, the report gets a blank hospital number and address, the letter V, the
        // dates as entered and the picked code.
        QCOMPARE(p.values, (QVariantList{"", "", "V", kDay.addDays(1), kDay, "N002", ""}));
        QVERIFY(p.remarks.isEmpty());
    }
};

NURSERY_TEST(UserLogsTest)
#include "UserLogsTest.moc"
