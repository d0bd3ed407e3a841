/*
 * Tests the laboratory request form window and the label helper. PostedDatabase seeds one
 * admission with requests under a single charge slip, of which only some count as posted, plus
 * earlier form lines at this workstation. Pressing REPRINT or OK on frmPrintRequestForm is then
 * checked through the lines in LABORATORY.tbLabRequestForm, the report opened with its values, and
 * the message boxes shown.
 */
#include "components/search/PatientSearch.h"
#include "foundation/Globals.h"
#include "foundation/state/chart/CurrentChart.h"
#include "foundation/state/ExamOrders.h"
#include "foundation/state/answers/OrderAnswers.h"
#include "foundation/state/answers/SignInAnswers.h"
#include "requests/exams/LabFormReport.h"
#include "requests/exams/frmPrintRequestForm.h"
#include "server/Rows.h"
#include "support/ChartFixture.h"
#include "support/Fixtures.h"
#include "support/MessageScript.h"
#include "support/ReportRecorder.h"
#include "support/TestRegistry.h"

#include <QLabel>
#include <QPushButton>

using server::insertRow;
using testsupport::MessageScript;

namespace {

const QString kId = QStringLiteral("126001");
// The bill's transaction time; a reprinted line's RequestDate must equal it.
const QDateTime kCharged(QDate(2026, 12, 11), QTime(15, 10, 5));

// Admission 126001 with laboratory requests charged under LB0000301: two posted to the bill
// (a STAT one of HEM, then a routine one of CHE), one not yet posted, one revoked, one of
// another station; the chart of the admission in the current-chart state, N001 logged in.
class PostedDatabase : public testsupport::PatientComponentDatabase {
public:
    PostedDatabase()
    {
        db::Connection &c = conn();
        fixtures::addDoctor(c, QStringLiteral("D007"), QStringLiteral("REYES"), QStringLiteral("ANA"));
        fixtures::AdmissionRow a;
        a.doctor = QStringLiteral("D007");
        fixtures::addAdmission(c, a);
        // One request to seed; billed decides whether a matching daily-bill row is written.
        struct Request {
            const char *num, *item, *section, *stat, *station, *status;
            QVariant transplant, dialysis;
            bool billed;
        };
        // RQ1 and RQ2 are the posted ones; RQ3 has no bill row, RQ4 has status "R" and RQ5 belongs
        // to station 4W, so those three must not reach the form.
        const Request requests[] = {
            {"RQ1", "LB100", "HEM", "Y", "NIC", "", "1", "2", true},
            {"RQ2", "LB200", "CHE", "N", "NIC", "", "0", "0", true},
            {"RQ3", "LB300", "CHE", "N", "NIC", "", "0", "0", false},
            {"RQ4", "LB400", "CHE", "N", "NIC", "R", "0", "0", true},
            {"RQ5", "LB500", "HEM", "N", "4W", "", "0", "0", true},
        };
        for (const Request &r : requests) {
            insertRow(c, "STATION.tbNurseCommunicationFile",
                      {{"RequestNum", r.num}, {"IDNum", kId}, {"RevenueID", "LB"}, {"ItemID", r.item}, {"StationID", r.station},
                       {"RequestBy", "N002"}, {"StatFlag", r.stat}, {"SpecimenID", "SER"}, {"SectionID", r.section},
                       {"TransplantID", r.transplant}, {"DialysisID", r.dialysis}, {"ReferenceNum", "LB0000301"},
                       {"RecordStatus", r.status}});
            // A bill row with the same slip, revenue and item is what makes a request posted.
            if (r.billed)
                insertRow(c, "BILLING.tbBillDailyBill",
                          {{"IDNum", kId}, {"RefNum", "LB0000301"}, {"RevenueID", "LB"}, {"ItemID", r.item}, {"Quantity", 1},
                           {"Amount", 150.0}, {"TransDate", kCharged}});
        }
        gStationCode = QStringLiteral("NIC");
        // The slip has blanks around it, yet the form shows "LB0000301", so the blanks are
        // trimmed.
        gReferenceNum = QStringLiteral(" LB0000301 ");
        gAddress1 = QStringLiteral("1 RIZAL AVENUE");
        gPhoneNum = QStringLiteral("555-0100");
        gPatientSearch->Admission.Load(kId);
        // The blanks around the account are trimmed too; the saved line has "ACC1".
        gPatientSearch->Admission.Account.AccountNumber = QStringLiteral(" ACC1 ");
        gCurrentChart = {kId, QStringLiteral("H1"), QStringLiteral("DELA CRUZ, BABY BOY"), QStringLiteral("M"), QStringLiteral("3 days"),
                         QStringLiteral("NICU-01"), QString(), QString(), QStringLiteral("REYES, ANA"), QString()};
        gCurrentChart.admission = *ReadAdmission(kId);
        // another nurse signed in to the save
        gValidatedUserId = QStringLiteral("N009");
        testsupport::recordReports(reports);
    }
    ~PostedDatabase()
    {
        resetReportOutput();
        resetCurrentChart();
    }
    testsupport::RecordedReports reports;

    // The workstation name as the database server reports it, so seeded lines count as this
    // workstation's.
    QString here() { return conn().Query(QStringLiteral("SELECT HOST_NAME() AS Host"))["Host"].text(); }
    // A pre-existing form line with exam "OLD" for one nurse at this workstation.
    void earlierLine(const char *nurse)
    {
        insertRow(conn(), "LABORATORY.tbLabRequestForm", {{"UserID", nurse}, {"Workstation", here()}, {"ExamCode", "OLD"}});
    }
    // "nurse exam type section processBy", in line order.
    QStringList lines()
    {
        QStringList out;
        for (db::Recordset rs = conn().Query(QStringLiteral("SELECT UserID, ExamCode, Type, SectionID, ProcessBy FROM "
                                                            "LABORATORY.tbLabRequestForm ORDER BY LineID"));
             !rs.IsEOF(); rs.MoveNext())
            out << QStringList{rs["UserID"].text(), rs["ExamCode"].text(), rs["Type"].text(), rs["SectionID"].text(), rs["ProcessBy"].text()}
                       .join(u' ').trimmed();
        return out;
    }
};

} // namespace

class PostedLabFormTest : public QObject {
    Q_OBJECT
private slots:
    // The labels by their codes; any other code, empty or Null keeps the label as it was.
    void labels_data()
    {
        // One code is passed for both labels; "PREV" marks a label that was left as it was.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("transplant");
        QTest::addColumn<QString>("dialysis");
        QTest::newRow("0") << "0" << "Non_Transplant" << "None";
        // Blanks around the code are ignored; code 2 leaves the transplant label alone, because
        // only the dialysis label takes it.
        QTest::newRow("1, blanks") << " 1 " << "Transplant" << "Pre-Dialysis";
        QTest::newRow("2") << "2" << "PREV" << "Post-Dialysis";
        QTest::newRow("other") << "9" << "PREV" << "PREV";
        QTest::newRow("empty") << "" << "PREV" << "PREV";
        QTest::newRow("Null") << QString() << "PREV" << "PREV";
    }
    void labels()
    {
        QFETCH(QString, code);
        QFETCH(QString, transplant);
        QFETCH(QString, dialysis);
        // Both labels are preset so an unchanged one is visible.
        gTransplantLabel = gDialysisLabel = QStringLiteral("PREV");
        exams::SetLabFormLabels(code, code);
        QCOMPARE(gTransplantLabel, transplant);
        QCOMPARE(gDialysisLabel, dialysis);
    }

    // "REPRINT": the posted exams only, under the logged-in nurse (her earlier line goes, the
    // signed-in nurse's stays), each line its own priority and section, the first row's
    // labels, STAT on the form for the STAT line, the last row's section; then it closes.
    void reprintsPostedExams()
    {
        PostedDatabase db;
        db.earlierLine("N001");
        db.earlierLine("N009");
        frmPrintRequestForm w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Printing of Request Form"));
        QCOMPARE(w.cmdOption[1]->text(), QStringLiteral("REPRINT"));
        w.show();
        // Saves a picture of the window when that variable is set, as a visual check.
        if (!qEnvironmentVariableIsEmpty("PRINT_REQUEST_FORM_PNG"))
            w.grab().save(qEnvironmentVariable("PRINT_REQUEST_FORM_PNG"));
        MessageScript none;
        w.cmdOption[1]->click();
        none.verifyDone();
        QVERIFY(!w.isVisible());
        // N001's old line is gone and N009's is kept; only RQ1 (STAT, HEM) and RQ2 (ROUTINE, CHE)
        // are written, with their requester N002 as ProcessBy.
        QCOMPARE(db.lines(), QStringList({"N009 OLD", "N001 LB100 STAT HEM N002", "N001 LB200 ROUTINE CHE N002"}));
        const db::Recordset line = db.conn().Query(QStringLiteral(
            "SELECT AccountNum, DoctorCode, RequestDate, RequestNum, EncodedBy FROM LABORATORY.tbLabRequestForm WHERE ExamCode = 'LB200'"));
        QCOMPARE((QStringList{line["AccountNum"].text(), line["DoctorCode"].text(), line["RequestNum"].text(), line["EncodedBy"].text()}),
                 QStringList({"ACC1", "D007", "RQ2", "N001"}));
        QCOMPARE(line["RequestDate"].toDateTime(), kCharged);
        QCOMPARE(db.reports.opened, QStringList{"LabRequestForm.RPT"});
        const QString accommodation = gPatientSearch->Admission.Room.Accomodation.Description;
        // "STAT" comes from the STAT line, "Transplant" and "Post-Dialysis" from RQ1's codes 1 and
        // 2, and the final "CHE" from the last row's section.
        QCOMPARE(db.reports.values.front(),
                 (QVariantList{"1 RIZAL AVENUE", "555-0100", "H1", kId, "DELA CRUZ, BABY BOY", "3 days", "M", "NICU-01", accommodation,
                               "LB0000301", "", "STAT", "Transplant", "Post-Dialysis", "REYES, ANA", "In-Patient", "N001", "CHE", ""}));
        QCOMPARE(db.reports.shown.size(), 1);
        QCOMPARE(db.reports.shown.front().caption, QStringLiteral("REPRINT LABORATORY REQUEST FORM"));
        // The reprint is shown neither modal nor as a tree.
        QVERIFY(!db.reports.shown.front().modal && !db.reports.shown.front().tree);
    }

    // No posted exam under the slip: nothing written, no form, no message; "OK" writes nothing.
    void nothingPostedAndOk()
    {
        PostedDatabase db;
        db.earlierLine("N001");
        // A slip with no bill rows: nothing is posted under it.
        gReferenceNum = QStringLiteral("LB0000999");
        MessageScript none;
        // REPRINT first, then OK, each on a fresh window; both only close it.
        for (int button : {1, 0}) {
            frmPrintRequestForm w;
            w.show();
            w.cmdOption[button]->click();
            QVERIFY(!w.isVisible());
        }
        none.verifyDone();
        // N001's earlier line survives, so with nothing posted no line is removed either.
        QCOMPARE(db.lines(), QStringList{"N001 OLD"});
        QVERIFY(db.reports.opened.isEmpty());
    }
};

NURSERY_TEST(PostedLabFormTest)
#include "PostedLabFormTest.moc"
