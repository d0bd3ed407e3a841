/*
 * Tests the exam request helpers. They cover the STAT default from a lab exam's flag and the
 * server clock, the specimen lookup and the globals it sets, the pending and processed-today
 * checks and their message boxes, the profile grids and their removal from order grids, and the
 * patient tags that rebuild the chart title. Each test inserts rows into a SharedDatabase and
 * fills grids with fillProfiles and fillOrders. MessageScript scripts the answer to each expected
 * box and records what was shown. ChartTitle installs chart hooks so the title written by
 * LoadPatientTags can be read back, and it removes them when it is destroyed.
 */
#include "components/CurrentUser.h"
#include "components/search/PatientSearch.h"
#include "foundation/ChartHooks.h"
#include "foundation/Globals.h"
#include "foundation/exams/ExamRequestData.h"
#include "foundation/exams/ExamRequestHelpers.h"
#include "foundation/state/chart/CurrentChart.h"
#include "platform/db/DbError.h"
#include "platform/ui/FlexGrid.h"
#include "server/Rows.h"
#include "support/Fixtures.h"
#include "support/MessageScript.h"
#include "support/SharedDatabase.h"
#include "support/TestRegistry.h"

#include <QListWidget>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>

using server::insertRow;
using testsupport::MessageScript;
using testsupport::SharedDatabase;

namespace {

// The admission every request, tag and save in these tests is filed under.
const QString kId = QStringLiteral("126001");
// Wednesday at exactly 17:00:00. By the data below, an exam with an empty flag still defaults to
// routine at this moment, and to STAT one second later.
const QDateTime kWednesdayFive(QDate(2026, 12, 9), QTime(17, 0, 0));

// The remarks dialog's three options, as SetStatOptions sees them.
class RemarksOptions : public QWidget, public StatOptionButtons {
public:
    // The three buttons are children of this widget, so they are deleted with it.
    RemarksOptions()
    {
        for (int i = 0; i < 3; ++i)
            option[i] = new QRadioButton(this);
        // Something SetStatOptions must change, or leave, visibly.
        option[2]->setChecked(true);
        option[0]->setEnabled(false);
        option[1]->setEnabled(false);
    }
    // SetStatOptions reaches the buttons only through this override, by index 0 to 2. By the
    // checks below, index 0 is routine and index 1 is STAT.
    QAbstractButton *Option1(int index) const override { return option[index]; }
    QRadioButton *option[3];
};

// Adds a lab catalogue row. stat is a QVariant so tests can store "Y", "N", "" or Null.
void labExam(db::Connection &c, const char *id, const QVariant &stat, const char *name = "EXAM")
{
    insertRow(c, "BUILD_FILE.tbCoLabExam", {{"LabExamID", id}, {"Description", name}, {"stat", stat}});
}

// Files lab request R1 for kId under revenue LB. Status and dates are written as given, with an
// empty QVariant standing for Null; the pending and processed checks depend on which of them are
// set.
void request(db::Connection &c, const char *item, const QVariant &status, const QVariant &requested, const QVariant &processed = {})
{
    insertRow(c, "STATION.tbNurseCommunicationFile",
              {{"RequestNum", "R1"}, {"IDNum", kId}, {"RevenueID", "LB"}, {"ItemID", item}, {"RecordStatus", status},
               {"RequestDate", requested}, {"ProcessDate", processed}});
}

// A profile grid laid out as the chart's, with rows of (exam, name, profile, profile name).
void fillProfiles(ui::FlexGrid &g, const QList<QStringList> &rows)
{
    // The layout is set before the rows are filled, so the text lands in the chart's columns. Data
    // rows start at 1, below header row 0.
    SetUpProfileGrid(g);
    g.setRows(int(rows.size()) + 1);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 4; ++c)
            g.setTextMatrix(r + 1, c + 1, rows[r][c]);
}

// The chart's orders grid: 19 columns, the code in column 2, one row per code.
void fillOrders(ui::FlexGrid &g, const QStringList &codes)
{
    // Every column except the code holds "code-column", such as "LB006-16". A test can then see
    // which cells a removal blanked and which it left.
    g.setCols(19);
    g.setRows(int(codes.size()) + 1);
    for (int r = 0; r < codes.size(); ++r)
        for (int c = 1; c < 19; ++c)
            g.setTextMatrix(r + 1, c, c == 2 ? codes[r] : QStringLiteral("%1-%2").arg(codes[r]).arg(c));
}

// Collects one column from row 1 to the last row, leaving out header row 0.
QStringList column(const ui::FlexGrid &g, int col)
{
    QStringList out;
    for (int r = 1; r < g.Rows(); ++r)
        out << g.TextMatrix(r, col);
    return out;
}

QStringList items(const QListWidget &list)
{
    QStringList out;
    for (int i = 0; i < list.count(); ++i)
        out << list.item(i)->text();
    return out;
}

// The chart's title slots, as the chart registers them.
struct ChartTitle {
    QString base = QStringLiteral("Clinical Procedure");
    QString shown = base;
    int writes = 0;
    // baseTitle returns base, and setTitle stores each title written and counts it. The count lets
    // a test prove that nothing was written.
    ChartTitle()
    {
        chartHooks().baseTitle = [this] { return base; };
        chartHooks().setTitle = [this](const QString &t) { shown = t, ++writes; };
    }
    // clearChartHooks removes both hooks, so no lambda that captured this object runs after it is
    // gone.
    ~ChartTitle() { clearChartHooks(); }
};

} // namespace

class ExamHelpersTest : public QObject {
    Q_OBJECT
private slots:
    // Flag Y selects STAT and disables routine; flag N selects routine and disables STAT, at every
    // time tested. With an empty flag both options stay enabled, and STAT is selected after
    // Wednesday 17:00:00 and on Saturday morning. A Null flag on Wednesday morning selects
    // routine.
    void statDefaultFollowsTheFlagAndTheServerClock_data()
    {
        QTest::addColumn<QVariant>("stat");
        QTest::addColumn<QDateTime>("serverNow");
        QTest::addColumn<bool>("statChosen");
        QTest::addColumn<bool>("routineEnabled");
        QTest::addColumn<bool>("statEnabled");
        const QDateTime justAfter = kWednesdayFive.addSecs(1);
        const QDateTime saturdayMorning(QDate(2026, 12, 12), QTime(8, 0));
        const std::pair<const char *, QDateTime> times[] = {
            {"Wed 17:00:00", kWednesdayFive}, {"Wed 17:00:01", justAfter}, {"Sat 08:00", saturdayMorning}};
        for (const auto &[name, at] : times) {
            QTest::addRow("Y, %s", name) << QVariant("Y") << at << true << false << true;
            QTest::addRow("N, %s", name) << QVariant("N") << at << false << true << false;
        }
        QTest::addRow("empty, Wed 17:00:00") << QVariant("") << kWednesdayFive << false << true << true;
        QTest::addRow("empty, Wed 17:00:01") << QVariant("") << justAfter << true << true << true;
        QTest::addRow("empty, Sat 08:00") << QVariant("") << saturdayMorning << true << true << true;
        QTest::addRow("Null, Wed 08:00") << QVariant() << QDateTime(QDate(2026, 12, 9), QTime(8, 0)) << false << true << true;
    }
    void statDefaultFollowsTheFlagAndTheServerClock()
    {
        QFETCH(QVariant, stat);
        QFETCH(QDateTime, serverNow);
        QFETCH(bool, statChosen);
        QFETCH(bool, routineEnabled);
        QFETCH(bool, statEnabled);
        SharedDatabase db;
        labExam(db.conn(), "LB001", stat);
        // The default follows this fixed server time, not the workstation's clock.
        db.conn().setFixedServerTime(serverNow);
        RemarksOptions form;
        SetStatOptions(QStringLiteral("LB001"), form);
        // Exactly one of the first two options is selected in every row.
        QCOMPARE(form.option[1]->isChecked(), statChosen);
        QCOMPARE(form.option[0]->isChecked(), !statChosen);
        QCOMPARE(form.option[0]->isEnabled(), routineEnabled);
        QCOMPARE(form.option[1]->isEnabled(), statEnabled);
        // The third option, selected when the form was built, is cleared whenever the exam is
        // found.
        QVERIFY(!form.option[2]->isChecked());
    }

    // An exam missing from the catalogue leaves all three options as the form set them: the third
    // selected and the first two disabled.
    void statDefaultLeavesTheOptionsForAnExamNotInTheCatalogue()
    {
        SharedDatabase db;
        labExam(db.conn(), "LB001", "Y");
        RemarksOptions form;
        SetStatOptions(QStringLiteral("LB999"), form);
        QVERIFY(form.option[2]->isChecked());
        QVERIFY(!form.option[0]->isEnabled());
        QVERIFY(!form.option[1]->isEnabled());
    }

    // With no specimen rows the result is "None" and code "0". One row gives that specimen's
    // description and code. Three rows give empty strings and set the multiple-specimens flag.
    void specimenByRowCount_data()
    {
        QTest::addColumn<QStringList>("specimens");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("multiple");
        QTest::newRow("none") << QStringList{} << "None" << "0" << false;
        QTest::newRow("one") << QStringList{"SER"} << "SERUM" << "SER" << false;
        QTest::newRow("three") << QStringList{"BLD", "CAP", "SER"} << "" << "" << true;
    }
    void specimenByRowCount()
    {
        QFETCH(QStringList, specimens);
        QFETCH(QString, description);
        QFETCH(QString, code);
        QFETCH(bool, multiple);
        SharedDatabase db;
        const std::pair<const char *, const char *> known[] = {{"BLD", "WHOLE BLOOD"}, {"CAP", "CAPILLARY BLOOD"}, {"SER", "SERUM"}};
        for (const auto &[id, name] : known)
            insertRow(db.conn(), "BUILD_FILE.tbCoLabSpecimen", {{"SpecimenID", id}, {"Description", name}});
        for (const QString &s : specimens)
            insertRow(db.conn(), "BUILD_FILE.tbCoLabExamSpecimen", {{"LabExamID", "LB005"}, {"SpecimenID", s}});
        // What an earlier exam left must not survive.
        gSpecimenId = QStringLiteral("OLD");
        // The flag starts opposite to the expected value, so the helper must set it in either
        // direction.
        gMultipleSpecimens = !multiple;
        QString out = QStringLiteral("OLD");
        // The exam ID is trimmed. The code comes back both through the pointer and in gSpecimenId.
        QCOMPARE(GetLabExamSpecimen(QStringLiteral(" LB005 "), &out), description);
        QCOMPARE(out, code);
        QCOMPARE(gSpecimenId, code);
        QCOMPARE(gMultipleSpecimens, multiple);
    }

    void pendingRequestIsRefusedWithItsDate()
    {
        SharedDatabase db;
        request(db.conn(), "LB001", {}, QDateTime(QDate(2026, 12, 9), QTime(14, 5, 9)));
        request(db.conn(), "LB002", "X", QDateTime(QDate(2026, 12, 9), QTime(9, 0)));
        // LB001 is pending with a request date, LB002 has RecordStatus X, and LB003 is pending
        // with no request date.
        request(db.conn(), "LB003", {}, QVariant());
        {
            // Before the chart ever initialised, both halves are still empty.
            MessageScript script;
            script.ok();
            QVERIFY(CheckExamPending(QStringLiteral(" 126001 "), QStringLiteral("LB001 "), QStringLiteral("LB")));
            // With both message halves empty, the box shows only the request date, formatted as
            // month/day/year and a 12-hour time. The ID and the item are trimmed.
            QCOMPARE(script.last().text, QStringLiteral("12/09/2026 02:05:09 PM"));
            QCOMPARE(script.last().title, QStringLiteral("Confirmation"));
            QCOMPARE(script.last().icon, ui::Icon::None);
            QCOMPARE(script.last().buttons, ui::Buttons::OK);
        }
        gDuplicateExamMsg1 = QStringLiteral("The same exam had been requested at...");
        gDuplicateExamMsg2 = QStringLiteral("   and it is pending.");
        MessageScript script;
        script.ok();
        QVERIFY(CheckExamPending(kId, QStringLiteral("LB003"), QStringLiteral("LB")));
        // With a Null request date, the text is just the two halves joined as they stand, spaces
        // included.
        QCOMPARE(script.last().text, QStringLiteral("The same exam had been requested at...   and it is pending."));
        // Processed, another department, or never requested: no box.
        QVERIFY(!CheckExamPending(kId, QStringLiteral("LB002"), QStringLiteral("LB")));
        // LB001 is pending only under LB, so the department must match too.
        QVERIFY(!CheckExamPending(kId, QStringLiteral("LB001"), QStringLiteral("XR")));
        QVERIFY(!CheckExamPending(kId, QStringLiteral("LB009"), QStringLiteral("LB")));
        // Only the one scripted box appeared; the three refused cases opened none.
        script.verifyDone();
    }

    void processedTodayAsksWhetherToRepeat()
    {
        SharedDatabase db;
        // Today is the server's date, Wednesday, so LB002, processed on Tuesday, is not today.
        db.conn().setFixedServerTime(kWednesdayFive);
        request(db.conn(), "LB001", "X", QVariant(), QDateTime(QDate(2026, 12, 9), QTime(10, 30)));
        request(db.conn(), "LB002", "X", QVariant(), QDateTime(QDate(2026, 12, 8), QTime(10, 30)));
        MessageScript script;
        // The first box is answered No and the second Yes. The helper returns true when the nurse
        // declines to repeat the exam, and false when she agrees.
        script.no().yes();
        QVERIFY(CheckExamProcessedToday(kId, QStringLiteral("LB001"), QStringLiteral("LB")));
        QCOMPARE(script.last().text, QStringLiteral("This Request has been PROCCESSED TODAY AT 12/09/2026 10:30:00 AM! Do you wish to REPEAT it ?"));
        QCOMPARE(script.last().title, QStringLiteral("Confirmation "));
        QCOMPARE(script.last().icon, ui::Icon::Critical);
        QCOMPARE(script.last().buttons, ui::Buttons::YesNo);
        QVERIFY(!CheckExamProcessedToday(kId, QStringLiteral("LB001"), QStringLiteral("LB")));
        // A request not processed today returns false without a box, so the script's two answers
        // are all used up.
        QVERIFY(!CheckExamProcessedToday(kId, QStringLiteral("LB002"), QStringLiteral("LB"))); // yesterday
        script.verifyDone();
    }

    void profileMembersFillTheGridAndBlockTheirOwnOrder()
    {
        SharedDatabase db;
        labExam(db.conn(), "LB010", "", "JAUNDICE PROFILE");
        labExam(db.conn(), "LB005", "", "BILIRUBIN TOTAL");
        labExam(db.conn(), "LB006", "", "BILIRUBIN DIRECT");
        int order = 0;
        for (const char *m : {"LB006", "LB005"})
            insertRow(db.conn(), "BUILD_FILE.tbCoLabProfile", {{"ProfileID", "LB010"}, {"ExamID", m}, {"SortOrder", ++order}});
        ui::FlexGrid grid;
        SetUpProfileGrid(grid);
        QCOMPARE(grid.FormatString(),
                 QStringLiteral(" |<ExamID|<ExamName                         |<ProfileID|<ProfileName                      "));
        // A freshly set up grid has the header and one empty data row.
        QCOMPARE(grid.Rows(), 2);
        // Nothing can be found before a profile is loaded.
        QVERIFY(!CheckExamInOrderedProfile(QStringLiteral("LB005"), grid));

        QVERIFY(!LoadProfileExams(QStringLiteral("LB005"), grid)); // not a profile
        QCOMPARE(grid.Rows(), 2);
        QVERIFY(LoadProfileExams(QStringLiteral(" LB010 "), grid));
        QCOMPARE(grid.Rows(), 3); // row 1 was used first
        QCOMPARE(column(grid, 1), (QStringList{"LB006", "LB005"}));
        QCOMPARE(column(grid, 2), (QStringList{"BILIRUBIN DIRECT", "BILIRUBIN TOTAL"}));
        // Each member row carries the profile's own catalogue description in column 4.
        QCOMPARE(column(grid, 4), (QStringList{"JAUNDICE PROFILE", "JAUNDICE PROFILE"}));

        MessageScript script;
        script.ok();
        QVERIFY(CheckExamInOrderedProfile(QStringLiteral("LB005"), grid));
        // The warning takes the exam name and the profile name from the grid row that matched.
        QCOMPARE(script.last().text, QStringLiteral("This Exam BILIRUBIN TOTAL is included in this Profile(JAUNDICE PROFILE)"));
        QCOMPARE(script.last().title, QStringLiteral("Notification"));
        QCOMPARE(script.last().icon, ui::Icon::Warning);
        // An exam in no loaded profile returns false and opens no box.
        QVERIFY(!CheckExamInOrderedProfile(QStringLiteral("LB001"), grid));
        script.verifyDone();
    }

    void orderedMembersLeaveTheOrders()
    {
        ui::FlexGrid profile, orders;
        fillProfiles(profile, {{"LB005", "BILIRUBIN TOTAL", "LB010", "JAUNDICE PROFILE"},
                               {"LB006", "BILIRUBIN DIRECT", "LB010", "JAUNDICE PROFILE"}});
        {
            fillOrders(orders, {"LB001"});
            // The exam code is in column 2 of this grid. With no member among the orders, nothing
            // is reported and nothing is removed.
            QVERIFY(!CheckOrdersInProfile(profile, orders, 2));
            RemoveProfileExamsFromOrders(profile, orders, 2);
            QCOMPARE(column(orders, 2), QStringList{"LB001"});
        }
        {
            // " LB006 " is trimmed before it is matched against the profile rows.
            fillOrders(orders, {"LB001", " LB006 "});
            MessageScript script;
            script.ok();
            QVERIFY(CheckOrdersInProfile(profile, orders, 2));
            QCOMPARE(script.last().text, QStringLiteral("The Exam BILIRUBIN DIRECT in the ORDER LIST is included in this Profile(JAUNDICE PROFILE)"));
            QCOMPARE(script.last().icon, ui::Icon::Warning);
            RemoveProfileExamsFromOrders(profile, orders, 2);
            // LB006's row is removed and LB001's row is kept.
            QCOMPARE(column(orders, 2), QStringList{"LB001"});
        }
        {
            // Both rows are members: the first is removed, the second, left alone, is blanked
            // in columns 1 to 15; what lies beyond belongs to the grid's owner.
            fillOrders(orders, {"LB005", "LB006"});
            RemoveProfileExamsFromOrders(profile, orders, 2);
            // The header plus the one remaining row are left, so the grid never drops to the
            // header alone.
            QCOMPARE(orders.Rows(), 2);
            for (int c = 1; c <= 15; ++c)
                QCOMPARE(orders.TextMatrix(1, c), QString());
            QCOMPARE(orders.TextMatrix(1, 16), QStringLiteral("LB006-16"));
        }
        {
            // The request entry grid: code in column 1, twelve columns, blanked up to 11.
            orders.setCols(12);
            orders.setRows(2);
            orders.setTextMatrix(1, 1, QStringLiteral("LB005"));
            orders.setTextMatrix(1, 11, QStringLiteral("x"));
            // With the code in column 1 and twelve columns, the blanking stops at column 11, as
            // the checks show.
            RemoveProfileExamsFromOrders(profile, orders, 1);
            QCOMPARE(orders.TextMatrix(1, 1), QString());
            QCOMPARE(orders.TextMatrix(1, 11), QString());
        }
    }

    void aMemberPutsItsListItemBackByText()
    {
        ui::FlexGrid profile, orders;
        fillProfiles(profile, {{"LB005", "BILIRUBIN TOTAL", "LB010", "JAUNDICE PROFILE"}});
        // "B" was taken out of the list after "LB005" was picked at position 3, so that
        // position now holds "E".
        QListWidget list;
        list.addItems({"A", "C", "D", "E"});
        fillOrders(orders, {"LB001", "LB005"});
        // Column 10 names the list item and column 11 its position. The item is found by its text,
        // D, not by the stored position, and it ends at index 3.
        orders.setTextMatrix(2, 10, QStringLiteral("D"));
        orders.setTextMatrix(2, 11, QStringLiteral("3"));
        orders.setTextMatrix(1, 11, QString()); // not from the list
        // LB001's row has an empty position, so it puts nothing back.
        RemoveProfileExamsFromOrders(profile, orders, 2, &list);
        QCOMPARE(items(list), (QStringList{"A", "C", "E", "D"}));
        QCOMPARE(column(orders, 2), QStringList{"LB001"});

        // Only the chart's orders grid (exam column 2) puts items back.
        fillOrders(orders, {"LB005"});
        orders.setCols(19);
        for (int c = 1; c < 19; ++c)
            orders.setTextMatrix(1, c, c == 10 ? QStringLiteral("A") : c == 11 ? QStringLiteral("0") : QStringLiteral("LB005"));
        RemoveProfileExamsFromOrders(profile, orders, 1, &list);
        QCOMPARE(items(list), (QStringList{"A", "C", "E", "D"}));
    }

    void removingAProfileKeepsOneRow()
    {
        ui::FlexGrid grid;
        fillProfiles(grid, {{"LB005", "BILIRUBIN TOTAL", "LB010", "JAUNDICE"},
                            {"LB101", "SODIUM", "LB100", "ELECTROLYTES"},
                            {"LB006", "BILIRUBIN DIRECT", " LB010", "JAUNDICE"}});
        // Profile IDs are compared trimmed: "LB010 " matches " LB010" in the grid, so both
        // JAUNDICE rows go.
        RemoveProfileRows(QStringLiteral("LB010 "), grid);
        QCOMPARE(column(grid, 1), QStringList{"LB101"});
        // Removing the last data row blanks its four cells and keeps the grid at the header and
        // one row.
        RemoveProfileRows(QStringLiteral("LB100"), grid);
        QCOMPARE(grid.Rows(), 2);
        for (int c = 1; c <= 4; ++c)
            QCOMPARE(grid.TextMatrix(1, c), QString());
        RemoveProfileRows(QStringLiteral(""), grid); // an empty grid stays as it is
        QCOMPARE(grid.Rows(), 2);
    }

    // The title is the base title, then ten spaces, then the VIP and senior-citizen marks. With an
    // executive package, the base is replaced by the trimmed package type from tbExecPackageCode,
    // and the admission package's name follows with its trailing space kept.
    void patientTagsRebuildTheTitleEachTime_data()
    {
        QTest::addColumn<bool>("executive");
        QTest::addColumn<QString>("title");
        const QString marks = QString(10, u' ') + QStringLiteral("( Patient is Tag As VIP PATIENT ) ( Patient is Senior Citizen )");
        QTest::newRow("no executive package") << false << QStringLiteral("Clinical Procedure") + marks;
        QTest::newRow("executive package")
            << true
            << QStringLiteral("Executive Package Type : EXECUTIVE CARE") + marks
                   + QStringLiteral("Executive Package Type : GOLDEN YEARS ");
    }
    void patientTagsRebuildTheTitleEachTime()
    {
        QFETCH(bool, executive);
        QFETCH(QString, title);
        SharedDatabase db;
        db.conn().setFixedServerTime(kWednesdayFive);
        fixtures::PatientRow senior;
        // A 1950 birth date on the fixed server date gets the senior-citizen mark.
        senior.birth = QDateTime(QDate(1950, 3, 1), QTime(0, 0));
        fixtures::addPatient(db.conn(), senior);
        fixtures::addAdmission(db.conn());
        db.conn().Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient2 SET VIP = 1, transplantID = '1', dialysisID = '2', "
                                         "PackageID = ? WHERE IDNum = ?"),
                          {executive ? QVariant("EXE01") : QVariant(), kId});
        insertRow(db.conn(), "BUILD_FILE.tbExecPackageCode", {{"PackageID", "EXE01"}, {"Description", " EXECUTIVE CARE "}});
        insertRow(db.conn(), "BUILD_FILE.tbCoAdmPackage", {{"PackageID", "EXE01"}, {"Package", "GOLDEN YEARS "}});
        gCurrentChart.idNum = gCurrentChart.admission.idNum = kId;
        ChartTitle chart;
        // Calling twice shows that the title is rebuilt from the base each time, not appended to
        // the last result.
        LoadPatientTags();
        LoadPatientTags();
        QCOMPARE(chart.shown, title);
        QCOMPARE(gTransplantId, QStringLiteral("1"));
        QCOMPARE(gDialysisId, QStringLiteral("2"));
        // Transplant code 1 is labelled Transplant and dialysis code 2 Post-Dialysis.
        QCOMPARE(gTransplantLabel, QStringLiteral("Transplant"));
        QCOMPARE(gDialysisLabel, QStringLiteral("Post-Dialysis"));

        // the same from the admission the chart's header read
        gTransplantId.clear();
        gDialysisId.clear();
        chart.shown.clear();
        // This time the tags come from the admission that clsPatientSearch read, not from
        // LoadPatientTags' own read, and they must give the same title and codes.
        components::clsPatientSearch patients;
        patients.InitConnection(db.conn(), QString());
        QVERIFY(patients.ValidateAdmission(kId));
        LoadPatientTags(PatientTagsOf(patients.Admission));
        QCOMPARE(chart.shown, title);
        QCOMPARE(gTransplantId, QStringLiteral("1"));
        QCOMPARE(gDialysisId, QStringLiteral("2"));
    }

    void patientTagsOfAnOutPatientOrAnUnknownCodeChangeNothing()
    {
        SharedDatabase db;
        fixtures::addAdmission(db.conn());
        fixtures::addOutPatientVisit(db.conn());
        ChartTitle chart;
        gTransplantId = QStringLiteral("1");
        gTransplantLabel = QStringLiteral("Transplant");
        // 126201B is an out-patient visit. LoadPatientTags, in both forms, writes no title and
        // leaves the transplant globals as set above.
        gCurrentChart.idNum = gCurrentChart.admission.idNum = QStringLiteral("126201B");
        LoadPatientTags();
        components::clsPatientSearch patients;
        patients.InitConnection(db.conn(), QString());
        QVERIFY(patients.ValidateAdmission(gCurrentChart.idNum));
        LoadPatientTags(PatientTagsOf(patients.Admission));
        QCOMPARE(chart.writes, 0);
        QCOMPARE(gTransplantId, QStringLiteral("1"));

        // The remarks dialog's codes go to the admission and come back; "2" is no transplant code.
        gCurrentChart.idNum = kId;
        // The chart now holds the admission as read before the save below, and the save is checked
        // against it.
        gCurrentChart.admission = *ReadAdmission(kId);
        fixtures::addNurse(db.conn());
        components::clsCurrentuser nurse;
        nurse.EmployeeCode = QStringLiteral("N001");
        gCurrentUser = &nurse;
        const auto signedOut = qScopeGuard([] { gCurrentUser = nullptr; });
        const OtherInfo none{QStringLiteral("0"), QStringLiteral("0")};
        // Transplant code 2 and dialysis code 1 are saved. Read back, the dialysis label is
        // Pre-Dialysis, the transplant label stays Transplant and no mark is added to the title.
        SaveAdmissionOtherInfo(gCurrentChart.admission, none, {QStringLiteral("2"), QStringLiteral("1")});
        LoadPatientTags();
        QCOMPARE(gTransplantId, QStringLiteral("2"));
        QCOMPARE(gTransplantLabel, QStringLiteral("Transplant"));
        QCOMPARE(gDialysisLabel, QStringLiteral("Pre-Dialysis"));
        QCOMPARE(chart.shown, QStringLiteral("Clinical Procedure"));

        // Codes shown before that write: the stored ones stand, and the refusal names them.
        try {
            SaveAdmissionOtherInfo(gCurrentChart.admission, none, {QStringLiteral("0"), QStringLiteral("1")});
            QFAIL("a save over codes changed since they were shown went through");
        } catch (const db::DbError &e) {
            // The refusal is Refused. Its text names the admission and gives the stored codes,
            // with the dialysis code shown by its label.
            QCOMPARE(e.number(), db::DbError::Refused);
            QVERIFY2(QString::fromUtf8(e.what()).contains(gCurrentChart.admission.named() + QStringLiteral(" were changed at another "
                                                                                                        "station since they were shown: "
                                                                                                        "they are now 2 and Pre-Dialysis")),
                     e.what());
        }
        LoadPatientTags();
        // The refused save left the stored codes, 2 and 1, unchanged.
        QCOMPARE(gTransplantId + gDialysisId, QStringLiteral("21"));
    }
};

NURSERY_TEST(ExamHelpersTest)
#include "ExamHelpersTest.moc"
