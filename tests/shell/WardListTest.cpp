/*
 * Tests the ward list over a patient database seeded with three ward babies and one woman admitted
 * to another station. The tests drive the list's grid, search boxes and option buttons, then read
 * the current-patient globals, the menu states and the grid colours that a row click or a key
 * press writes. ReadWardList and WardListReader are also called directly, to show that any partial
 * read is the head of the full list and the rest its tail. init() loads the hospital settings
 * before creating the main window. The list is used straight after that, with no Load().
 */
#include "chart/frmFinal.h"
#include "foundation/Globals.h"
#include "foundation/MainWindowHooks.h"
#include "foundation/settings/HospitalSettings.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "server/Rows.h"
#include "shell/LinkLabel.h"
#include "shell/WardListData.h"
#include "shell/frmSearch.h"
#include "shell/mdiOrMenu.h"
#include "support/ChartFixture.h"
#include "support/Fixtures.h"
#include "support/MessageScript.h"
#include "support/TestRegistry.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

using testsupport::MessageScript;

namespace {

// Three babies in the ward (one billed and cash basis, one cash basis), one mother elsewhere.
void ward(db::Connection &c)
{
    // Four patients: three babies born on consecutive days and one adult woman, whose only stay is
    // on station 4W.
    fixtures::addPatient(c, {QStringLiteral("H1"), QStringLiteral("ABAD"), QStringLiteral("BABY BOY"), QStringLiteral("CRUZ"),
                             QStringLiteral("M"), QDateTime(QDate(2026, 12, 1), QTime(6, 0)), QString()});
    fixtures::addPatient(c, {QStringLiteral("H2"), QStringLiteral("BAUTISTA"), QStringLiteral("BABY GIRL"), QStringLiteral("REYES"),
                             QStringLiteral("F"), QDateTime(QDate(2026, 12, 2), QTime(7, 0)), QString()});
    fixtures::addPatient(c, {QStringLiteral("H3"), QStringLiteral("CRUZ"), QStringLiteral("JOSE"), QStringLiteral("LIM"),
                             QStringLiteral("M"), QDateTime(QDate(2026, 12, 3), QTime(8, 0)), QString()});
    fixtures::addPatient(c, {QStringLiteral("H9"), QStringLiteral("DIAZ"), QStringLiteral("ROSA"), QStringLiteral("LUNA"),
                             QStringLiteral("F"), QDateTime(QDate(1995, 5, 5), QTime(0, 0)), QString()});
    fixtures::addCompany(c, QStringLiteral("C1"), QStringLiteral("MEDICARD"));
    // Writes one admission; billed is a null QVariant for an unbilled stay, and okey goes to
    // okeyNICU.
    auto add = [&c](const char *id, const char *hosp, const char *room, const char *station, QVariant billed, int okey,
                    const char *account = "") {
        fixtures::AdmissionRow a;
        a.idNum = QLatin1String(id);
        a.hospNum = QLatin1String(hosp);
        a.room = QLatin1String(room);
        a.station = QLatin1String(station);
        a.billingDate = billed;
        a.okeyNICU = okey;
        a.account = QLatin1String(account);
        fixtures::addAdmission(c, a);
    };
    add("126001", "H1", "NICU-01", "NIC", QVariant(), 1);
    // The second baby is billed and charged to company C1, which the account globals show after a
    // click on her row.
    add("126002", "H2", "NICU-02", "NIC", QDateTime(QDate(2026, 12, 5), QTime(9, 0)), 0, "C1");
    add("126003", "H3", "NICU-03", "NIC", QVariant(), 0);
    add("126009", "H9", "4W-01", "4W", QVariant(), 1);
    // The second and third babies get a cash-basis remark; its final full stop is dropped when
    // shown, as arrowKeysCarryTheWholeState checks.
    c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient2 SET CashBasisRemarks = ? WHERE IDNum IN ('126002', '126003')"),
              {QStringLiteral("DEPOSIT REQUIRED.")});
}

} // namespace

class WardListTest : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::PatientComponentDatabase> m_db;
    std::unique_ptr<mdiOrMenu> m_main;

    // The list window has a single instance, which exists as soon as the main window is built.
    frmSearch &list() { return frmSearch::instance(); }
    ui::FlexGrid &grid() { return *list().MSHFlexList; }
    // Reads the action's enabled flag, which a patient row turns on and an empty list turns off.
    bool enabled(const char *item) { return m_main->menuItem(QLatin1String(item))->isEnabled(); }
    // Sends the key to the grid's view so the list's own key handling moves the row.
    void pressKey(Qt::Key k) { QTest::keyClick(grid().view(), k); }

private slots:
    void init()
    {
        // A new database for each test, so rows that one test adds never reach the next.
        m_db = std::make_unique<testsupport::PatientComponentDatabase>();
        ward(m_db->conn());
        // Settings are loaded before the window is built, so the list uses them from its first
        // read.
        LoadHospitalSettings(m_db->conn());
        m_main = std::make_unique<mdiOrMenu>();
    }
    void cleanup()
    {
        // Every form is unloaded first so no chart or list outlives the window or the database.
        ui::unloadAll();
        m_main.reset();
        m_db.reset();
    }

    void listsTheWardWithItsColumnsAndColours()
    {
        ui::FlexGrid &g = grid();
        QCOMPARE(g.Rows(), 4); // heading + three babies; the mother is not in the ward
        QCOMPARE(g.Cols(), 11);
        QCOMPARE(g.TextMatrix(0, 3), QStringLiteral(" Patient Name                    "));
        // Columns 0, 7 and 8 are kept at width 1, and the name column at 3840.
        for (int c : {0, 7, 8})
            QCOMPARE(g.ColWidth(c), 1);
        QCOMPARE(g.ColWidth(3), 3840);
        const ui::ColumnTable &cols = PatientListColumns();
        QCOMPARE(cols.text(g, 1, "HospNum"), QStringLiteral("H1"));
        QCOMPARE(cols.text(g, 1, "IDNum"), QStringLiteral("126001"));
        QCOMPARE(cols.text(g, 1, "PatientName"), QStringLiteral("ABAD, BABY BOY CRUZ"));
        QCOMPARE(cols.text(g, 1, "RoomID"), QStringLiteral("NICU-01"));
        QCOMPARE(cols.text(g, 1, "BirthDate"), QStringLiteral("12/01/2026"));
        QVERIFY(cols.text(g, 1, "AdmDate").startsWith(QLatin1String("12/01/2026 08:00")));
        // band colours; billed blue wins over cash-basis red
        QCOMPARE(g.CellBackColor(1, 2), ui::RGB(255, 255, 255));
        // Odd data rows are white and even ones take the band colour; the later long-list test
        // checks the same pattern at its last rows.
        QCOMPARE(g.CellBackColor(2, 2), ui::OleColor(16704197));
        QCOMPARE(g.CellForeColor(1, 3), ui::SysColor::WindowText);
        // The billed second baby is blue and her CashBasis cell reads 0 despite her remark; the
        // unbilled cash-basis third baby is red.
        QCOMPARE(g.CellForeColor(2, 3), ui::RGB(0, 0, 255));
        QCOMPARE(cols.text(g, 2, "CashBasis"), QStringLiteral("0"));
        QCOMPARE(g.CellForeColor(3, 3), ui::RGB(255, 0, 0));
        QCOMPARE(list().lblRecNum->text(), QStringLiteral("1  out of  3"));
        // Before any click no patient is chosen, so the patient menus and the procedure links are
        // off.
        QVERIFY(!enabled("mnuInquiry") && !enabled("mnuRS"));
        for (LinkLabel *l : list().lblProcedures)
            QVERIFY(!l->isEnabled());
    }

    // A ward longer than a screen shows its first rows at once, with the counter and the
    // colours, and the rest when the event loop runs: every row once, in order. A search
    // made before the rest came drops the rest of the earlier list.
    void aLongWardShowsItsFirstRowsThenTheRest()
    {
        auto &c = m_db->conn();
        constexpr int kMore = 150;
        for (int i = 0; i < kMore; ++i) {
            // Zero-padded numbers keep the new ids in order, from 127000 to 127149.
            const QString n = QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
            fixtures::addPatient(c, {QStringLiteral("L") + n, QStringLiteral("ZAMORA"), QStringLiteral("BABY ") + n,
                                     QStringLiteral("LIM"), QStringLiteral("F"), QDateTime(QDate(2026, 12, 2), QTime(7, 0)), QString()});
            fixtures::AdmissionRow a;
            a.idNum = QStringLiteral("127") + n;
            a.hospNum = QStringLiteral("L") + n;
            // Stays whose index divides by 3 are billed, so 127147 (147 = 3 × 49) is billed and
            // 127149 is not.
            a.billingDate = i % 3 ? QVariant() : QVariant(QDateTime(QDate(2026, 12, 5), QTime(9, 0)));
            fixtures::addAdmission(c, a);
        }
        const int all = 3 + kMore;
        const ui::ColumnTable &cols = PatientListColumns();
        ui::FlexGrid &g = grid();
        list().Search();
        // Search returns with only a first batch in the grid: at least 20 rows but fewer than all
        // 153, and the counter and colours already fit that batch.
        const int first = g.Rows() - 1;
        QVERIFY(first >= 20 && first < all);
        QCOMPARE(cols.text(g, 1, "IDNum"), QStringLiteral("126001"));
        QCOMPARE(list().lblRecNum->text(), QStringLiteral("1  out of  %1").arg(first));
        QCOMPARE(g.CellForeColor(2, 3), ui::RGB(0, 0, 255));

        // The rest arrives through the event loop; the counter then shows the total.
        QTRY_COMPARE(g.Rows() - 1, all);
        QCOMPARE(list().lblRecNum->text(), QStringLiteral("1  out of  %1").arg(all));
        QStringList ids;
        for (int r = 1; r <= all; ++r)
            ids << cols.text(g, r, "IDNum");
        // The new stays follow the three ward babies in id order, and no id appears twice.
        QCOMPARE(ids.mid(3, 2), (QStringList{"127000", "127001"}));
        QCOMPARE(ids.last(), QStringLiteral("127149"));
        QCOMPARE(ids.removeDuplicates(), 0);
        // the last rows as the first: dates read, banded, billed in blue
        QCOMPARE(cols.text(g, all, "BirthDate"), QStringLiteral("12/02/2026"));
        QVERIFY(cols.text(g, all, "AdmDate").startsWith(QLatin1String("12/01/2026 08:00")));
        // With all = 153, row 152 is banded and row 153 white, and 127147 sits at row 151 in blue.
        QCOMPARE(g.CellBackColor(all - 1, 2), ui::OleColor(16704197));
        QCOMPARE(g.CellBackColor(all, 2), ui::RGB(255, 255, 255));
        QCOMPARE(g.CellForeColor(all - 2, 3), ui::RGB(0, 0, 255)); // 127147
        QCOMPARE(g.CellForeColor(all, 3), ui::SysColor::WindowText);

        // Two searches in a row: rows still owed to the first must not be added, so the grid
        // settles at exactly all rows and still has no extra ones 50 ms later.
        list().Search();
        list().Search();
        QTRY_COMPARE(g.Rows() - 1, all);
        QTest::qWait(50);
        QCOMPARE(g.Rows() - 1, all);
    }

    // The first rows of a list are the head of the whole list, and the rest its tail, whether
    // the stays in the house are many beside the patients on file (read walking the names)
    // or few (sorted whole): babies sharing a name, a baby with two stays, out-patient visits.
    void theFirstRowsAreTheHeadOfTheWholeList_data()
    {
        // wardOnly picks the ward or all patients; neverAdmitted adds patients with no stay, so
        // the stays are either many or few beside the patients on file.
        QTest::addColumn<bool>("wardOnly");
        QTest::addColumn<int>("neverAdmitted");
        QTest::newRow("ward, many in the house") << true << 0;
        QTest::newRow("all patients, many in the house") << false << 0;
        QTest::newRow("ward, few beside the patients on file") << true << 300;
        QTest::newRow("all patients, few beside the patients on file") << false << 300;
    }
    void theFirstRowsAreTheHeadOfTheWholeList()
    {
        QFETCH(bool, wardOnly);
        QFETCH(int, neverAdmitted);
        auto &c = m_db->conn();
        // Eight patients: the first five share one last name and the other three another, and
        // first names alternate, so several babies share a full name.
        for (int i = 0; i < 8; ++i) {
            const QString n = QString::number(i);
            fixtures::addPatient(c, {QStringLiteral("L") + n, i < 5 ? QStringLiteral("ZAMORA") : QStringLiteral("ABAD"),
                                     i % 2 ? QStringLiteral("BABY BOY") : QStringLiteral("BABY GIRL"), QStringLiteral("LIM"),
                                     QStringLiteral("F"), QDateTime(QDate(2026, 12, 2), QTime(7, 0)), QString()});
            // Patient 2 gets two stays, giving nine stays in all.
            for (int stay = 0; stay < (i == 2 ? 2 : 1); ++stay) {
                fixtures::AdmissionRow a;
                a.idNum = QStringLiteral("127%1%2").arg(i).arg(stay);
                a.hospNum = QStringLiteral("L") + n;
                // Admission days are spread by (i·5 + stay·3) mod 7; for i = 2, stay = 1 that is
                // 13 mod 7 = 6, six days after the first.
                a.admitted = QDateTime(QDate(2026, 12, 1 + (i * 5 + stay * 3) % 7), QTime(8, 0));
                fixtures::addAdmission(c, a);
            }
            // Each patient also gets one out-patient visit, eight in all, which only the All
            // Patients list shows.
            fixtures::OutPatientRow v;
            v.idNum = QStringLiteral("128%1B").arg(i);
            v.hospNum = QStringLiteral("L") + n;
            fixtures::addOutPatientVisit(c, v);
        }
        for (int i = 0; i < neverAdmitted; ++i)
            fixtures::addPatient(c, {.hospNum = QStringLiteral("N%1").arg(i), .last = QStringLiteral("YU")});
        // Collects the IDNum column from a recordset in the order it is read.
        auto ids = [](db::Recordset rs) {
            QStringList out;
            for (; !rs.IsEOF(); rs.MoveNext())
                out << rs["IDNum"].text();
            return out;
        };
        const WardListFilter filter{wardOnly, {}, {}, {}};
        const QStringList whole = ids(ReadWardList(filter));
        // The ward holds 3 + 9 = 12 stays; all patients add the woman and the 8 visits, 4 + 9 + 8
        // = 21.
        QCOMPARE(whole.size(), wardOnly ? 12 : 21);
        // For 1, 3 and 7, maxRows must give exactly the first rows of the whole list and skipRows
        // exactly the rest.
        for (int first : {1, 3, 7}) {
            QCOMPARE(ids(ReadWardList(filter, {.maxRows = first})), whole.mid(0, first));
            QCOMPARE(ids(ReadWardList(filter, {.skipRows = first})), whole.mid(first));
        }
        // the rest read on from where the first rows ended, in pages that end inside a name
        // shared by several babies, or hold nothing but that name
        for (int page : {1, 2, 4}) {
            // A reader with page size 1, 2 or 4: read(3, 0) takes three rows, read(0, 3) continues
            // after them, and read(0, 0) starts over from the first row.
            WardListReader read(filter, page);
            const QStringList head = ids(read(3, 0));
            QCOMPARE(head, whole.mid(0, 3));
            QCOMPARE(ids(read(0, 3)), whole.mid(3));
            QCOMPARE(ids(read(0, 0)), whole); // read again from the start
        }
    }

    void clickWritesTheCurrentPatientAndEnablesTheMenus()
    {
        grid().setRow(2);
        // RowClick copies the selected row into the current-patient globals and turns the menus
        // and links on.
        list().RowClick();
        QCOMPARE(gCurrentHospNum, QStringLiteral("H2"));
        QCOMPARE(gCurrentIdNum, QStringLiteral("126002"));
        QCOMPARE(gSelectedRow, 2);
        QCOMPARE(gPatientName, QStringLiteral("BAUTISTA, BABY GIRL REYES"));
        QCOMPARE(gRoomId, QStringLiteral("NICU-02"));
        QCOMPARE(gAccountNumber, QStringLiteral("C1"));
        QCOMPARE(gAccountCompany, QStringLiteral("MEDICARD"));
        QVERIFY(list().lblLegend[1]->isHidden()); // billed: no cash-basis note
        QVERIFY(enabled("mnuInquiry") && enabled("mnuRS") && enabled("mnuInfo") && enabled("mnuLedger") && enabled("mnuCrib"));
        QVERIFY(!m_main->menuItem(QStringLiteral("mnuNewBorn"))->isVisible()); // NICU list
        for (LinkLabel *l : list().lblProcedures)
            QVERIFY(l->isEnabled());

        // An unbilled personal stay uses the hospital number as its account and PERSONAL as its
        // company.
        grid().setRow(1);
        list().RowClick();
        QCOMPARE(gAccountNumber, QStringLiteral("H1"));
        QCOMPARE(gAccountCompany, QStringLiteral("PERSONAL"));
    }

    // A write in another window tells the list: its rows are read again on the same baby (by
    // admission number) with her menus; once she is gone, the first row's baby is current.
    void aWriteElsewhereReloadsOnTheSameBaby()
    {
        db::Connection &c = m_db->conn();
        grid().setRow(3);
        list().RowClick();
        // The first baby is discharged and the third moves room directly in the database;
        // WardRowsChanged is what makes the list read again.
        c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET DcrDate = CURRENT_TIMESTAMP WHERE IDNum = '126001'"));
        c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET RoomID = 'NICU-01' WHERE IDNum = '126003'"));
        WardRowsChanged();
        // One row fewer, yet the selection stays on 126003 by admission number although her row
        // moved up, and her new room reaches the globals.
        QCOMPARE(grid().Rows(), 3);
        const ui::ColumnTable &cols = PatientListColumns();
        QCOMPARE(cols.text(grid(), grid().Row(), "IDNum"), QStringLiteral("126003"));
        QCOMPARE(cols.text(grid(), grid().Row(), "RoomID").trimmed(), QStringLiteral("NICU-01"));
        QCOMPARE(gCurrentIdNum, QStringLiteral("126003"));
        QCOMPARE(gRoomId, QStringLiteral("NICU-01"));
        QVERIFY(enabled("mnuRS") && enabled("mnuLedger"));

        // Once the selected baby is discharged too, the selection falls to row 1 and that baby
        // becomes current.
        c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET DcrDate = CURRENT_TIMESTAMP WHERE IDNum = '126003'"));
        WardRowsChanged();
        QCOMPARE(grid().Rows(), 2);
        QCOMPARE(grid().Row(), 1);
        QCOMPARE(gCurrentIdNum, QStringLiteral("126002"));
    }

    void arrowKeysCarryTheWholeState()
    {
        grid().setRow(1);
        list().RowClick();
        QCOMPARE(gPatientName, QStringLiteral("ABAD, BABY BOY CRUZ"));
        // Two Down presses from row 1 reach row 3 and carry every global with them, not only the
        // row number.
        pressKey(Qt::Key_Down);
        pressKey(Qt::Key_Down);
        QCOMPARE(grid().Row(), 3);
        QCOMPARE(gCurrentIdNum, QStringLiteral("126003"));
        QCOMPARE(gPatientName, QStringLiteral("CRUZ, JOSE LIM"));
        QCOMPARE(gRoomId, QStringLiteral("NICU-03"));
        QCOMPARE(gAccountNumber, QStringLiteral("H3"));
        QCOMPARE(list().lblLegend[1]->text(), QStringLiteral("DEPOSIT REQUIRED")); // its last character dropped
        QVERIFY(!list().lblLegend[1]->isHidden());
        QCOMPARE(list().lblRecNum->text(), QStringLiteral("3  out of  3"));
    }

    void emptyListOpensNoChart()
    {
        list().txtSearch[0]->setText(QStringLiteral("NOBODY"));
        list().Search();
        // A search that matches nothing leaves one empty data row under the heading.
        QCOMPARE(grid().Rows(), 2);
        QVERIFY(grid().TextMatrix(1, 1).isEmpty());
        MessageScript script;
        script.ok(QStringLiteral("No records found."));
        // Clicking the empty row shows No records found, and OpenChart then refuses it.
        list().RowClick();
        QVERIFY(!list().OpenChart(0, gSelectedRow));
        QVERIFY(!frmFinal::isLoaded());
        QVERIFY(!enabled("mnuInquiry"));
    }

    // Every way of leaving the list without a patient row leaves no patient at all: nothing
    // of the baby clicked before stays for the menus, the pop-up or the windows they open.
    void noRowLeavesNoPatient_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("search with no result") << "search";
        QTest::newRow("refresh that empties the list") << "refresh";
        QTest::newRow("switching to All Patients") << "switch";
    }
    void noRowLeavesNoPatient()
    {
        QFETCH(QString, path);
        // The third baby is selected first so there is patient state for each path to clear.
        grid().setRow(3);
        list().RowClick(); // a cash-basis baby: note shown, links and menus on
        QVERIFY(!list().lblLegend[1]->isHidden());
        QVERIFY(enabled("mnuInfo") && enabled("mnuLedger") && enabled("mnuCrib"));
        if (path == QLatin1String("search")) {
            list().txtSearch[0]->setText(QStringLiteral("NOBODY"));
            list().Command1->click();
        } else if (path == QLatin1String("refresh")) {
            // Discharging every stay makes the refresh return no rows.
            m_db->conn().Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET DcrDate = ?"),
                                 {QDateTime(QDate(2026, 12, 9), QTime(10, 0))});
            list().Command2->click();
        } else {
            list().txtSearch[0]->setText(QStringLiteral("NOBODY"));
            // Switching to All Patients with a last name nobody has empties the list as well.
            list().optSearchType[1]->click();
        }
        QVERIFY(grid().TextMatrix(1, 1).isEmpty());
        // Every current-patient string is empty and both dates null, so nothing of the earlier
        // baby is left.
        for (const QString *v : {&gCurrentHospNum, &gCurrentIdNum, &gPatientName, &gPatientAddress, &gRoomClass, &gRoomId,
                                 &gRoomRate, &gAccountNumber, &gAccountCompany})
            QVERIFY2(v->isEmpty(), qPrintable(*v));
        QVERIFY(gAdmissionDate.isNull() && gDischargeDate.isNull());
        for (const char *m : {"mnuInquiry", "mnuRS", "mnuInfo", "mnuLedger", "mnuCrib", "mnuMaintained"})
            QVERIFY2(!enabled(m), m);
        for (LinkLabel *l : list().lblProcedures)
            QVERIFY(!l->isEnabled());
        QVERIFY(list().lblLegend[1]->isHidden());
        // A right-click with no patient must not pop up the Inquiry menu, and OpenChart refuses
        // the stale row.
        emit grid().MouseDown(Qt::RightButton);
        QVERIFY(!m_main->menuItem(QStringLiteral("mnuInquiry"))->menu()->isVisible());
        QVERIFY(!list().OpenChart(0, gSelectedRow));
    }

    void switchingListsRunsTheLoadSteps()
    {
        grid().setRow(3);
        list().RowClick();
        emit grid().MouseDown(Qt::RightButton); // a patient: the Inquiry menu pops up
        QMenu *inquiry = m_main->menuItem(QStringLiteral("mnuInquiry"))->menu();
        QVERIFY(inquiry->isVisible());
        inquiry->hide();
        // All Patients shows five rows with the heading; the switch turns off the links and the
        // note and makes row 1's baby current.
        list().optSearchType[1]->click();
        QCOMPARE(grid().Rows(), 5);
        for (LinkLabel *l : list().lblProcedures)
            QVERIFY(!l->isEnabled());
        QVERIFY(list().lblLegend[1]->isHidden());
        QCOMPARE(gCurrentIdNum, QStringLiteral("126001")); // row 1 is the patient now, none of row 3 remains
        QCOMPARE(gPatientName, QStringLiteral("ABAD, BABY BOY CRUZ"));
        QCOMPARE(gRoomId, QStringLiteral("NICU-01"));
    }

    void searchesAndAllPatients()
    {
        list().optSearchType[1]->click(); // All Patients: the mother appears
        QCOMPARE(grid().Rows(), 5);
        grid().setRow(4);
        list().RowClick();
        QCOMPARE(gCurrentHospNum, QStringLiteral("H9"));
        QVERIFY(m_main->menuItem(QStringLiteral("mnuNewBorn"))->isVisible()); // a woman, in All Patients
        grid().setRow(1);
        list().RowClick();
        // The first row is a boy, so the NewBorn item hides again.
        QVERIFY(!m_main->menuItem(QStringLiteral("mnuNewBorn"))->isVisible());

        // The second search box matches the hospital number.
        list().txtSearch[1]->setText(QStringLiteral("H3"));
        list().Search();
        QCOMPARE(grid().Rows(), 2);
        QCOMPARE(PatientListColumns().text(grid(), 1, "IDNum"), QStringLiteral("126003"));
        // A search text with quotes matches no hospital number, so the list shows only its empty
        // row.
        list().txtSearch[1]->setText(QStringLiteral("H3' OR '1'='1"));
        list().Search();
        QVERIFY(grid().TextMatrix(1, 1).isEmpty());
    }

    void lastNameBoxTakesUpperCaseLettersOnly()
    {
        QLineEdit *box = list().txtSearch[0];
        box->setFocus();
        // Letters are upper-cased and the digit dropped; the third box keeps digits.
        QTest::keyClicks(box, QStringLiteral("o'n2eil"));
        QCOMPARE(box->text(), QStringLiteral("O'NEIL")); // her name's apostrophe is a letter of it
        QTest::keyClicks(list().txtSearch[2], QStringLiteral("126"));
        QCOMPARE(list().txtSearch[2]->text(), QStringLiteral("126"));
    }

    void pendingRoomTransferRefusesTheChartOnlyWhenTheSettingIsOn()
    {
        // A pending ('P') transfer request for the first baby.
        m_db->conn().Execute(QStringLiteral("INSERT INTO STATION.tbRoomTransferRequest (IDNum, RecordStatus) VALUES (?, 'P')"),
                             {QStringLiteral("126001")});
        grid().setRow(1);
        list().RowClick();
        QVERIFY(enabled("mnuInquiry")); // setting off: nothing refused
        QVERIFY(list().OpenChart(0, gSelectedRow));
        // The chart is unloaded before the setting changes, so the next OpenChart starts with no
        // chart loaded.
        ui::unloadAll();

        server::insertRow(m_db->conn(), "STATION.tbNurseSetup",
                          {{"Field", "DisableRoomTransferNotice"}, {"value", "1"}, {"status", "1"}});
        // Settings are read again so DisableRoomTransferNotice takes effect; the next RowClick
        // then turns Inquiry off.
        LoadHospitalSettings(m_db->conn());
        list().RowClick();
        QVERIFY(!enabled("mnuInquiry"));
        MessageScript script;
        script.ok(QStringLiteral("Patient has a pending request for room transfer.\n\nPlease call Admitting department"));
        QVERIFY(!list().OpenChart(0, gSelectedRow));
        QVERIFY(!frmFinal::isLoaded());
        QCOMPARE(script.last().title, QStringLiteral("Notification"));
        // The refusal applies to that baby only.
        grid().setRow(2);
        list().RowClick();
        QVERIFY(list().OpenChart(0, gSelectedRow)); // another patient opens
    }

    void doubleClickOpensTheChartOnItsPage()
    {
        grid().setRow(3);
        list().RowClick();
        // Opens the chart on tab 2 for the third baby.
        QVERIFY(list().OpenChart(2, gSelectedRow));
        frmFinal &chart = frmFinal::instance();
        QCOMPARE(chart.txtPno->text(), QStringLiteral("H3"));
        QCOMPARE(chart.txtId->text(), QStringLiteral("126003"));
        QCOMPARE(chart.tabSSTab1->currentIndex(), 2);
        QVERIFY(gLoadVitalSignsTab && gLoadNeurologyTab && !gLoadXrayTab); // entering View Results loaded the X-ray list
        // The name in the header is filled in later, so the test waits for it.
        QTRY_COMPARE(chart.txtPatient->text(), QStringLiteral("CRUZ, JOSE LIM"));

        // another patient while the chart is open: the header follows the new admission
        grid().setRow(1);
        list().RowClick();
        // OpenChart on a chart that is already open reloads its header for the new admission.
        QVERIFY(list().OpenChart(0, gSelectedRow));
        QCOMPARE(chart.txtId->text(), QStringLiteral("126001"));
        QTRY_COMPARE(chart.txtPatient->text(), QStringLiteral("ABAD, BABY BOY CRUZ"));
        QCOMPARE(chart.txtRoom->text(), QStringLiteral("NICU-01"));
    }
};

NURSERY_TEST(WardListTest)
#include "WardListTest.moc"
