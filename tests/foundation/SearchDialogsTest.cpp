/*
 * Tests the search layer: clssearcher's look-ups for hospitals, vessels and admission types, the
 * shared frmSearcher dialog they open, RunSearchTemplate's handling of typed text, and
 * frmSearchHCP, which hands a picked plan to a HomeCarePlanTarget. Each test seeds rows into a
 * SharedDatabase. It then either answers the dialog from a whenShown callback, or uses
 * failOnAnyDialog to show that a look-up answered without opening it. Message boxes are scripted
 * with MessageScript before the call that raises them. cleanup unloads forms so each test starts
 * with a fresh frmSearcher.
 */
#include "foundation/Globals.h"
#include "foundation/search/HomeCarePlanTarget.h"
#include "foundation/search/SearchData.h"
#include "foundation/search/Searcher.h"
#include "foundation/search/frmSearchHCP.h"
#include "foundation/search/frmSearcher.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "server/Rows.h"
#include "support/MessageScript.h"
#include "support/Modal.h"
#include "support/SharedDatabase.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using server::insertRow;
using testsupport::MessageScript;
using testsupport::SharedDatabase;
using testsupport::whenShown;

namespace {

// Rows are inserted out of code order, and one name contains "##". This lets tests see that lists
// are sorted by name or code and that "##" in typed text is searched for as plain characters.
void addHospitals(db::Connection &c)
{
    for (const auto &[id, name] : {std::pair{"H3", "ST. LUKE'S MEDICAL CENTER"}, {"H1", "PHILIPPINE GENERAL HOSPITAL"},
                                   {"H2", "PHILIPPINE HEART CENTER"}, {"H4", "A##B CLINIC"}})
        insertRow(c, "BUILD_FILE.tbcoHospital", {{"HospitalID", id}, {"HospitalName", name}});
    for (const auto &[code, name] : {std::pair{"V2", "MV OCEAN JET"}, {"V1", "MV SUPERFERRY 9"}, {"V3", "MV SUPERFERRY 12"}})
        insertRow(c, "BUILD_FILE.tbCoVessel", {{"VesselCode", code}, {"VesselName", name}});
}

// Row 0 is the grid's header, so data starts at row 1; the list runs top to bottom for one column.
QStringList gridColumn(const ui::FlexGrid &g, int col)
{
    QStringList out;
    for (int r = 1; r < g.Rows(); ++r)
        out << g.TextMatrix(r, col);
    return out;
}

// Fails the test if a modal window is up when the event loop next runs (a look-up that
// should have answered without its dialog); the caller lets the events run right after.
void failOnAnyDialog()
{
    // A zero timeout fires on the next event-loop pass. If the look-up opened a modal dialog, its
    // own exec loop runs this timer while it is up. Closing it first lets that exec return, so
    // QFAIL records the failure instead of leaving the test blocked.
    QTimer::singleShot(0, [] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            w->close();
            QFAIL("a dialog opened");
        }
    });
}

// Records the last plan passed in and how many times, so tests can check that a pick fills the
// target once and a cancelled dialog never does.
struct Sheet : HomeCarePlanTarget {
    void setHomeCarePlan(const HomeCarePlan &p) override { plan = p; ++calls; }
    HomeCarePlan plan;
    int calls = 0;
};

} // namespace

class SearcherTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { ui::unloadAll(); }

    // With empty text, the dialog lists all four hospitals sorted by name and preselects row 1. A
    // single-match prefix then answers without a dialog, and text with no match returns false with
    // a Critical "No record found." while Code keeps the previous pick.
    void emptyHospitalTextListsEveryHospitalByName()
    {
        SharedDatabase t;
        addHospitals(t.conn());
        gCurrentHospNum = QStringLiteral("H100009"); // the ward list's baby is not the one asking
        clssearcher s;
        // lblHospital shows the number given here, not gCurrentHospNum.
        s.setHospNum(QStringLiteral("H100001"));
        frmSearcher &d = frmSearcher::instance();
        whenShown(d, [&] {
            QCOMPARE(d.windowTitle(), QStringLiteral("Hospitals"));
            QCOMPARE(d.lblTitle->text(), QStringLiteral("Hospitals"));
            QCOMPARE(d.lblHospital->text(), QStringLiteral("H100001"));
            QCOMPARE(gridColumn(*d.grdDispWindow, 1), QStringList({"A##B CLINIC", "PHILIPPINE GENERAL HOSPITAL",
                                                                   "PHILIPPINE HEART CENTER", "ST. LUKE'S MEDICAL CENTER"}));
            QVERIFY(d.grdDispWindow->CellFontBold(0, 1) && d.grdDispWindow->CellFontBold(0, 2));
            QCOMPARE(d.grdDispWindow->ColWidth(1), 4150);
            QCOMPARE(d.txtSearchStr->text(), QStringLiteral("A##B CLINIC")); // row 1 after loading
            // Row 3 in name order is the second hospital starting with PHILIPPINE, whose id is H2.
            d.grdDispWindow->setRow(3);
            d.cmdSelect->click();
        });
        QVERIFY(s.SearchHospital(QString()));
        QCOMPARE(s.Code(), QStringLiteral("H2"));
        QCOMPARE(s.Description(), QStringLiteral("PHILIPPINE HEART CENTER"));
        QVERIFY(d.Valid());

        // one match answers at once; no match keeps the last pick
        failOnAnyDialog();
        // Lower-case partial text matches the one hospital whose name starts with it.
        QVERIFY(s.SearchHospital(QStringLiteral("st. luke")));
        QCoreApplication::processEvents();
        QCOMPARE(s.Code(), QStringLiteral("H3"));
        MessageScript script;
        script.ok(QStringLiteral("No record found."));
        QVERIFY(!s.SearchHospital(QStringLiteral("MAKATI")));
        script.verifyDone();
        QCOMPARE(script.last().icon, ui::Icon::Critical);
        QCOMPARE(script.last().title, QStringLiteral("Notification"));
        QCOMPARE(s.Code(), QStringLiteral("H3"));
    }

    // The vessel dialog lists all three vessels by code whatever was typed, even after Enter with
    // a filter. Text that matches no vessel returns false with "Invalid code." and only that box.
    void vesselDialogListsEveryVesselWhateverIsTyped()
    {
        SharedDatabase t;
        addHospitals(t.conn());
        clssearcher s;
        frmSearcher &d = frmSearcher::instance();
        whenShown(d, [&] {
            QCOMPARE(gridColumn(*d.grdDispWindow, 2), QStringList({"V1", "V2", "V3"}));
            d.txtSearchStr->setText(QStringLiteral("OCEAN"));
            QTest::keyClick(d.txtSearchStr, Qt::Key_Return);
            QCOMPARE(gridColumn(*d.grdDispWindow, 2), QStringList({"V1", "V2", "V3"}));
            // Down goes into the grid; Enter there picks
            d.txtSearchStr->setFocus();
            // Down moves focus from the search box to a widget inside the grid, and Enter there
            // picks the current row, V1.
            QTest::keyClick(d.txtSearchStr, Qt::Key_Down);
            QVERIFY(d.grdDispWindow->isAncestorOf(QApplication::focusWidget()));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        QVERIFY(s.SearchVessel(QStringLiteral("MV SUPER")));
        QCOMPARE(s.Code(), QStringLiteral("V1"));

        MessageScript script;
        script.ok(QStringLiteral("Invalid code."));
        QVERIFY(!s.SearchVessel(QStringLiteral("MV NONE")));
        script.verifyDone();
    }

    // An exact id answers without a dialog. Text opens the dialog with only the names starting
    // with it, two here, and a double-click on row 2 returns id 3.
    void admissionTypeByCodeOrDialog()
    {
        SharedDatabase t;
        for (const auto &[id, name] : {std::pair{"1", "BORN IN HOSPITAL"}, {"2", "TRANSFERRED IN"}, {"3", "TRANSIENT"}})
            insertRow(t.conn(), "PATIENT_DATA.tbHowAdmitted", {{"HowAdmittedID", id}, {"Description", name}});
        clssearcher s;
        failOnAnyDialog();
        QVERIFY(s.SearchAdmissionType(QStringLiteral("2")));
        QCoreApplication::processEvents();
        QCOMPARE(s.Description(), QStringLiteral("TRANSFERRED IN"));
        frmSearcher &d = frmSearcher::instance();
        whenShown(d, [&] {
            QCOMPARE(d.windowTitle(), QStringLiteral("Admission Types"));
            QCOMPARE(gridColumn(*d.grdDispWindow, 1), QStringList({"TRANSFERRED IN", "TRANSIENT"}));
            d.grdDispWindow->setRow(2);
            emit d.grdDispWindow->DblClick();
        });
        QVERIFY(s.SearchAdmissionType(QStringLiteral("TRANS")));
        QCOMPARE(s.Code(), QStringLiteral("3"));
    }

    // Valid reflects only the latest opening. After Escape it is false while Code still holds the
    // earlier pick, so Code alone cannot tell a cancel from a choice.
    void escapeAfterAnEarlierPickIsNotValid()
    {
        SharedDatabase t;
        addHospitals(t.conn());
        frmSearcher &d = frmSearcher::instance();
        d.setSearchCaption(QStringLiteral("Hospitals"));
        d.setQuery(kHospitalSearch);
        // "PHIL" matches two hospitals; Select on the preselected first row, first by name, picks
        // H1.
        d.setCriteria(QStringLiteral("PHIL"));
        whenShown(d, [&] { d.cmdSelect->click(); });
        d.exec();
        QVERIFY(d.Valid());
        whenShown(d, [&] { QTest::keyClick(d.txtSearchStr, Qt::Key_Escape); });
        d.exec();
        QVERIFY(!d.Valid());
        QCOMPARE(d.Code(), QStringLiteral("H1")); // kept from the earlier pick
    }

    // What is typed or pasted is only ever searched for.
    void searchTextIsOnlySearchedFor_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        // Quote, comment and wildcard characters are matched as literal text, so none of these
        // finds a row. "##" finds the one name that contains it, rather than acting as a marker in
        // the template.
        QTest::newRow("injection") << "X' OR '1'='1" << QStringList();
        QTest::newRow("comment") << "--" << QStringList();
        QTest::newRow("marker itself") << "A##" << QStringList{"A##B CLINIC"};
        QTest::newRow("LIKE wildcard") << "%" << QStringList();
        // The match is a prefix match that ignores case.
        QTest::newRow("prefix, any case") << "philippine h" << QStringList{"PHILIPPINE HEART CENTER"};
    }
    void searchTextIsOnlySearchedFor()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        SharedDatabase t;
        addHospitals(t.conn());
        QStringList names;
        // Calls the search directly, with no dialog; column 0 of each row holds the hospital name.
        const db::Recordset rs = RunSearchTemplate(kHospitalSearch, text);
        for (const auto &row : rs.rows())
            names << row.value(0).toString();
        QCOMPARE(names, found);
        // All four rows are still there afterwards, so none of the texts changed any data.
        QCOMPARE(t.conn().Query(QStringLiteral("SELECT COUNT(*) AS n FROM BUILD_FILE.tbcoHospital"))["n"].toInt32(), 4);
    }

    // Criteria that match nothing leave Select disabled and a double-click without effect. Typing
    // is upper-cased, and Enter on a unique prefix fills in the full name, enables Select and
    // moves focus on. Nothing is picked, so Valid is false after exec.
    void keysOfTheDialog()
    {
        SharedDatabase t;
        addHospitals(t.conn());
        frmSearcher &d = frmSearcher::instance();
        d.setSearchCaption(QStringLiteral("Hospitals"));
        d.setQuery(kHospitalSearch);
        d.setCriteria(QStringLiteral("NOTHING"));
        whenShown(d, [&] {
            QVERIFY(!d.cmdSelect->isEnabled());
            emit d.grdDispWindow->DblClick(); // nothing to pick
            QVERIFY(d.isVisible());
            d.txtSearchStr->clear();
            d.txtSearchStr->setFocus();
            QTest::keyClicks(d.txtSearchStr, QStringLiteral("st. luke's"));
            QCOMPARE(d.txtSearchStr->text(), QStringLiteral("ST. LUKE'S"));
            d.txtSearchStr->setText(QStringLiteral("ST. LUKE"));
            QTest::keyClick(d.txtSearchStr, Qt::Key_Return);
            QVERIFY(d.cmdSelect->isEnabled());
            QCOMPARE(d.txtSearchStr->text(), QStringLiteral("ST. LUKE'S MEDICAL CENTER"));
            QVERIFY(QApplication::focusWidget() != d.txtSearchStr); // Enter moved on, as Tab
        });
        d.exec();
        QVERIFY(!d.Valid());
    }

    // Queries a table that does not exist. The failure shows the IT notice twice, the dialog stays
    // open with Select disabled, and it never becomes Valid.
    void failingSearchShowsTheNoticeAndStaysOpen()
    {
        SharedDatabase t;
        frmSearcher &d = frmSearcher::instance();
        d.setSearchCaption(QStringLiteral("Broken"));
        d.setQuery(QStringLiteral("SELECT Name, Code FROM BUILD_FILE..tbNoSuchTable WHERE Name = '##'"));
        d.setCriteria(QStringLiteral("X"));
        MessageScript script;
        script.ok(QStringLiteral("Please notify your IT department."));
        script.ok(QStringLiteral("Please notify your IT department."));
        whenShown(d, [&] {
            QVERIFY(!d.cmdSelect->isEnabled());
            QTest::keyClick(d.txtSearchStr, Qt::Key_Return);
            QVERIFY(d.isVisible());
        });
        d.exec();
        script.verifyDone();
        QVERIFY(!d.Valid());
    }
};

class HomeCarePlanSearchTest : public QObject {
    Q_OBJECT
private slots:
    // Lists only plans with Status 1 at gStationCode whose description starts with the typed text,
    // sorted, with column 1 hidden at width 0. A double-click closes the dialog as Accepted and
    // copies all seven fields of that plan to the target in one call.
    void listsOnlyActivePlansOfTheStationAndPickFillsTheSheet()
    {
        SharedDatabase t;
        gStationCode = QStringLiteral("NIC");
        struct Row {
            const char *code, *description;
            int status;
            const char *station;
        };
        // Each filter has a row it must drop: P2 is inactive, P3 belongs to another station and P4
        // does not start with TERM.
        for (const Row &r : {Row{"P1", "TERM NEWBORN", 1, "NIC"}, Row{"P2", "TERM NEWBORN (OLD)", 0, "NIC"},
                             Row{"P3", "TERM ADULT", 1, "4W"}, Row{"P4", "PRETERM", 1, "NIC"}, Row{"P5", "TERMINAL CARE", 1, "NIC"}})
            insertRow(t.conn(), "STATION.tbHCPInterpretation",
                      {{"Code", r.code}, {"Description", r.description}, {"Status", r.status}, {"StationID", r.station},
                       {"ActivityLevel", QStringLiteral("act %1").arg(r.code)}, {"DietInstruction", QStringLiteral("diet %1").arg(r.code)},
                       {"Treatment", QStringLiteral("tx %1").arg(r.code)}, {"WhatToObserve", QStringLiteral("obs %1").arg(r.code)},
                       {"Consideration", QStringLiteral("cons %1").arg(r.code)}});
        Sheet sheet;
        frmSearchHCP d(sheet);
        d.txtSearchStr->setText(QStringLiteral("term"));
        whenShown(d, [&] {
            QCOMPARE(gridColumn(*d.grdDispWindow, 2), QStringList({"TERM NEWBORN", "TERMINAL CARE"}));
            QCOMPARE(gridColumn(*d.grdDispWindow, 3), QStringList({"ACTIVE", "ACTIVE"}));
            QCOMPARE(d.grdDispWindow->ColWidth(1), 0);
            QCOMPARE(d.grdDispWindow->ColWidth(2), 5200);
            QTest::keyClick(d.txtSearchStr, Qt::Key_Return); // filled once per opening
            // Rows() counts the header, so 3 means the same two plans and no appended duplicates.
            QCOMPARE(d.grdDispWindow->Rows(), 3);
            // Row 2 is the second listed plan, P5.
            d.grdDispWindow->setRow(2);
            emit d.grdDispWindow->DblClick();
            QVERIFY(!d.isVisible());
        });
        QCOMPARE(d.exec(), int(QDialog::Accepted));
        QCOMPARE(sheet.calls, 1);
        const HomeCarePlan &p = sheet.plan;
        QCOMPARE(QStringList({p.code, p.description, p.activityLevel, p.dietInstruction, p.treatment, p.whatToObserve, p.consideration}),
                 QStringList({"P5", "TERMINAL CARE", "act P5", "diet P5", "tx P5", "obs P5", "cons P5"}));

        // nothing matches: a disabled list, and a double-click picks nothing
        Sheet other;
        // "term adult" matches only the other station's plan, so the list is empty and disabled.
        // Cancel closes the dialog as Rejected and the target is never called.
        frmSearchHCP none(other);
        none.txtSearchStr->setText(QStringLiteral("term adult"));
        whenShown(none, [&] {
            QVERIFY(!none.grdDispWindow->isEnabled());
            emit none.grdDispWindow->DblClick();
            QVERIFY(none.isVisible());
            none.cmdCancel->click();
        });
        QCOMPARE(none.exec(), int(QDialog::Rejected));
        QCOMPARE(other.calls, 0);
    }
};

NURSERY_TEST(SearcherTest)
NURSERY_TEST(HomeCarePlanSearchTest)
#include "SearchDialogsTest.moc"
