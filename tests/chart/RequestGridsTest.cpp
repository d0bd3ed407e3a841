/*
 * Tests the chart's nurse-activity tab, whose `mshflexProcessed` grids hold processed (0), pending
 * (1) and result (2) requests. Each test opens a fresh database and chart through `open`, then
 * seeds `STATION.tbNurseCommunicationFile` with `addRequest`. It loads the grids with
 * `Get_CanPenProc`, a reload or a click, and checks layout, contents, cancellation and the
 * pending-requests report. Cancellation tests script every message box with `MessageScript` and
 * answer the user-validation dialog through `validate`. A polling timer gives those answers in
 * order while the double-click's dialogs run. `cleanup` unloads the forms and drops the database
 * after each test.
 */
#include "ChartActionsFixture.h"
#include "chart/requests/NurseActivityTab.h"
#include "foundation/settings/Parameters.h"
#include "foundation/users/frmTransaction_UserValidation.h"
#include "platform/db/DbError.h"
#include "platform/db/Procedures.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/report/Report.h"
#include "server/Rows.h"
#include "support/CheckFixtures.h"
#include "support/MessageScript.h"
#include "support/Modal.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>

using testsupport::MessageScript;

namespace {

// Base time for every request: a request is dated kAsked plus its minutes, processed one hour
// later (09:30) and resulted two hours later (10:30). For example, minutes 1 gives the 08:31 that
// `gridsByKind` reads in the pending grid.
const QDateTime kAsked(QDate(2026, 12, 9), QTime(8, 30));

// Builds one request row; the item code is the number plus "-ITEM", so R1 becomes R1-ITEM, which
// is the text the revoke question quotes.
void addRequest(db::Connection &c, const char *num, const char *dept, const char *description, const char *status = "",
                bool result = false, int minutes = 0)
{
    fixtures::RequestRow r;
    r.requestNum = QLatin1String(num);
    r.revenue = QLatin1String(dept);
    r.item = QLatin1String(num) + QStringLiteral("-ITEM");
    r.description = QLatin1String(description);
    r.status = QLatin1String(status);
    // `*status` is true only for a non-empty status, so the default "" leaves both processor and
    // processing date null, which is what makes a request pending.
    r.by = *status ? QStringLiteral("PH1") : QString();
    r.at = *status ? QVariant(kAsked.addSecs(3600)) : QVariant();
    // The minutes set the listing order: `gridsByKind` adds R2 before R1 but gives them 5 and 1
    // minutes, so R1 lists first.
    r.requestDate = kAsked.addSecs(60 * minutes);
    r.resultDate = result ? QVariant(kAsked.addSecs(7200)) : QVariant();
    fixtures::addRequest(c, r);
}

// Accepts the next validation in cancellation mode as nurse N002 with a reason longer than
// the remarks column, or leaves it with Esc.
void validate(bool accept)
{
    // The dialog is answered from the callback passed to `whenShown`, so callers invoke `validate`
    // before the action that opens the dialog.
    auto &v = frmTransaction_UserValidation::instance();
    testsupport::whenShown(v, [&v, accept] {
        if (!accept) {
            QTest::keyClick(&v, Qt::Key_Escape);
            return;
        }
        v.txtUserID->setText(QStringLiteral("N002"));
        QTest::keyClick(v.txtUserID, Qt::Key_Return);
        v.txtAccessCode->setText(QStringLiteral("nurse"));
        v.txtRemarks->setPlainText(QStringLiteral("ordered twice"));
        v.txtRemarks->moveCursor(QTextCursor::End);
        // "ordered twice" plus 200 dots makes 213 characters; `cancellation` expects only the
        // first 200 to be stored as RevokeRemarks.
        v.txtRemarks->insertPlainText(QString(200, u'.')); // pasted past the remarks column
        QTest::keyClick(v.txtAccessCode, Qt::Key_Return);
    });
}

// COALESCE turns a NULL RecordStatus into '', so a still-pending request compares equal to an
// empty QString.
QString statusOf(db::Connection &c, const QString &requestNum)
{
    return c.Query(QStringLiteral("SELECT COALESCE(RecordStatus, '') AS S FROM STATION.tbNurseCommunicationFile WHERE RequestNum = ?"),
                   {requestNum})["S"].text();
}

} // namespace

// Each test function starts from `open`, except `cleanup`, which Qt Test runs after every one of
// them.
class RequestGridsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::PatientComponentDatabase> m_db;

    // Recreates the database with the given rights string. It adds station settings, one admission
    // and nurse N002 with rights "|1", whose user ID and access code `validate` types. The default
    // "|1|2" holds the right that `cancellation_data` withholds by passing "|1".
    frmFinal &open(const QString &rights = QStringLiteral("|1|2"))
    {
        m_db = std::make_unique<testsupport::PatientComponentDatabase>(rights);
        fixtures::addStationSettings(m_db->conn());
        fixtures::addAdmission(m_db->conn());
        fixtures::addNurse(m_db->conn(), QStringLiteral("N002"), QStringLiteral("nurse"), QStringLiteral("|1"));
        frmFinal &chart = testsupport::openChart();
        // The station code is set only after the chart has opened.
        gStationCode = QStringLiteral("NIC");
        return chart;
    }
    db::Connection &conn() { return m_db->conn(); }

private slots:
    void cleanup()
    {
        // Forms are unloaded before the database they read from is released.
        ui::unloadAll();
        m_db.reset();
    }

    // The three kinds land in their grids in request order; the pending grid carries the
    // request number last; a pending request without a description still counts as pending.
    void gridsByKind()
    {
        frmFinal &chart = open();
        // A blank description still lands in the pending grid, as an empty cell in column 1.
        addRequest(conn(), "R2", "LB", "", "", false, 5); // pending, no description
        addRequest(conn(), "R1", "PH", "AMPICILLIN 250MG VIAL", "", false, 1);
        addRequest(conn(), "R3", "CS", "FEEDING TUBE", "X", false, 2);
        addRequest(conn(), "R4", "LB", "COMPLETE BLOOD COUNT", "X", true, 3);
        // Status "R" (revoked) keeps R5 out of all three grids.
        addRequest(conn(), "R5", "PH", "REVOKED ONE", "R");
        addRequest(conn(), "R6", "PH", "ANOTHER PATIENT");
        // R6 is moved to another patient, so it appears in no grid; the pending grid then holds
        // only R1 and R2, which gives 3 rows with the header.
        conn().Execute(QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET IDNum = '126999' WHERE RequestNum = 'R6'"));
        // A single call fills all three grids.
        chart.Get_CanPenProc();
        NurseActivityTab &tab = *chart.nurseActivity;

        ui::FlexGrid &pending = *tab.mshflexProcessed[1];
        QVERIFY(pending.isEnabled());
        QCOMPARE(pending.Cols(), 13);
        QCOMPARE(pending.Rows(), 3);
        QCOMPARE(pending.TextMatrix(0, 1), QStringLiteral("ITEM DESCRIPTION"));
        QCOMPARE(pending.TextMatrix(1, 1), QStringLiteral("AMPICILLIN 250MG VIAL"));
        // Column 2 is the quantity, 1 for a request built by `addRequest`.
        QCOMPARE(pending.TextMatrix(1, 2), QStringLiteral("1"));
        QCOMPARE(pending.TextMatrix(1, 4), QStringLiteral("12/09/2026 08:31 AM"));
        QCOMPARE(pending.TextMatrix(1, 12), QStringLiteral("R1"));
        QCOMPARE(pending.TextMatrix(2, 1), QString());
        QCOMPARE(pending.TextMatrix(2, 12), QStringLiteral("R2"));
        QVERIFY(tab.HasPendingRequests());

        ui::FlexGrid &processed = *tab.mshflexProcessed[0];
        QCOMPARE(processed.Cols(), 12);
        // Only R3 and R4 carry status "X", so the processed grid has two data rows.
        QCOMPARE(processed.Rows(), 3);
        QCOMPARE(processed.TextMatrix(0, 4), QStringLiteral("REQUEST DATE/TIME"));
        QCOMPARE(processed.TextMatrix(1, 1), QStringLiteral("FEEDING TUBE"));
        // Column 8 holds the processor that `addRequest` sets for any non-empty status.
        QCOMPARE(processed.TextMatrix(1, 8), QStringLiteral("PH1"));
        // 10:30 is kAsked plus 7200 seconds, the result date that only R4 has.
        QCOMPARE(processed.TextMatrix(2, 9), QStringLiteral("12/09/2026 10:30 AM"));
        QCOMPARE(processed.ColWidth(2), 458); // 5955 / 13, to the nearest twip
        QCOMPARE(processed.ColWidth(6), 1191);
        QCOMPARE(pending.ColWidth(12), 1000);

        ui::FlexGrid &results = *tab.mshflexProcessed[2];
        // Only R4 has a result date, so the results grid holds one row under its header.
        QCOMPARE(results.Rows(), 2);
        QCOMPARE(results.TextMatrix(1, 1), QStringLiteral("COMPLETE BLOOD COUNT"));
        QCOMPARE(chart.ProgressBarMeter->value(), 100);
    }

    // Empty grids are disabled; the processed grids take the six-column format and come back
    // to twelve columns once there are rows.
    void emptyGridsAndRefresh()
    {
        frmFinal &chart = open();
        NurseActivityTab &tab = *chart.nurseActivity;
        QVERIFY(!tab.mshflexProcessed[1]->isEnabled());
        // An empty grid keeps one blank data row below the header rather than none.
        QCOMPARE(tab.mshflexProcessed[1]->Rows(), 2);
        QCOMPARE(tab.mshflexProcessed[1]->TextMatrix(1, 1), QString());
        QVERIFY(!tab.HasPendingRequests());
        ui::FlexGrid &processed = *tab.mshflexProcessed[0];
        QVERIFY(!processed.isEnabled());
        // The empty layout pads its captions with 37 and 21 blanks and has only six columns,
        // unlike the twelve-column layout used when there are rows.
        QCOMPARE(processed.FormatString(), QStringLiteral(" |<ITEM DESCRIPTION%1|QTY|DEPT|<DATE/TIME%2|<Code")
                                               .arg(QString(37, u' '), QString(21, u' ')));
        QCOMPARE(processed.Cols(), 6);
        // The message box is visible while the grids are empty and hidden again once they are
        // filled.
        QVERIFY(!tab.txtMessage->isHidden());

        addRequest(conn(), "R3", "CS", "FEEDING TUBE", "X");
        // An assessment for the same patient is added so the refresh also fills `mshflexList`.
        server::insertRow(conn(), "BILLING.tbCashAssessment",
                          {{"RefNum", "CA1"}, {"IDNum", "126001"}, {"AssessType", "LB"}, {"Amount", 450.0}, {"RevenueID", "LB"},
                           {"AssessDate", kAsked}});
        // The view button reloads the grids on its own, with no `Get_CanPenProc` call from the
        // test.
        tab.cmdView_0->click();
        QVERIFY(processed.isEnabled());
        QCOMPARE(processed.Cols(), 12);
        QCOMPARE(processed.TextMatrix(1, 1), QStringLiteral("FEEDING TUBE"));
        QVERIFY(tab.txtMessage->isHidden());
        // The assessment shows as UNPAID, with its amount of 450.0 formatted to two decimals.
        QCOMPARE(tab.mshflexList->TextMatrix(1, 9), QStringLiteral("UNPAID"));
        QCOMPARE(tab.mshflexList->TextMatrix(1, 5), QStringLiteral("450.00"));
    }

    // A reload that fails keeps nothing of the last load: the processed lists stand empty in
    // the standard layout.
    void failingReloadKeepsNoOldRows()
    {
        frmFinal &chart = open();
        addRequest(conn(), "R3", "CS", "FEEDING TUBE", "X", true);
        chart.Get_CanPenProc();
        NurseActivityTab &tab = *chart.nurseActivity;
        QCOMPARE(tab.mshflexProcessed[2]->TextMatrix(1, 1), QStringLiteral("FEEDING TUBE"));
        // `breakTable` makes the next query on the request table fail, so the reload throws
        // partway.
        fixtures::breakTable(conn(), QStringLiteral("STATION.tbNurseCommunicationFile"));
        // The DbError reaches the caller rather than being shown and swallowed.
        QVERIFY_THROWS_EXCEPTION(db::DbError, chart.Get_CanPenProc());
        // Only the processed (0) and results (2) grids are checked; each must be down to header
        // plus one blank row.
        for (int i : {0, 2}) {
            const ui::FlexGrid &grid = *tab.mshflexProcessed[i];
            QCOMPARE(grid.Rows(), 2);
            QVERIFY(grid.TextMatrix(1, 1).isEmpty());
            // The header shows "REQUEST DATE/TIME", the standard layout, and not the six-column
            // empty format whose column 4 reads "<DATE/TIME".
            QCOMPARE(grid.TextMatrix(0, 4), QStringLiteral("REQUEST DATE/TIME"));
        }
    }

    void reloadPendingLayout()
    {
        frmFinal &chart = open();
        addRequest(conn(), "R1", "PH", "AMPICILLIN 250MG VIAL");
        // Refreshes only the pending grid.
        chart.Reload_PendingRequests();
        ui::FlexGrid &pending = *chart.nurseActivity->mshflexProcessed[1];
        QCOMPARE(pending.Rows(), 2);
        QCOMPARE(pending.ColWidth(5), 437 + 200); // 5685 / 13 + 200
        for (int col = 7; col <= 10; ++col)
            QCOMPARE(pending.ColWidth(col), 0);
    }

    // Each row describes one double-click on pending request R1. It gives the department, rights,
    // the DisableLBCancellation setting, and whether R1 is processed elsewhere "before" the click
    // or "during" validation. It also gives the scripted dialogs, R1's stored status afterwards,
    // and whether the grids were reloaded.
    void cancellation_data()
    {
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("rights");
        QTest::addColumn<bool>("disableLB");
        QTest::addColumn<QString>("processedMeanwhile");
        QTest::addColumn<QStringList>("script"); // "ok:", "yes:", "no:" then the text expected; "v+" / "v-" a validation
        QTest::addColumn<QString>("status");    // of R1 afterwards
        QTest::addColumn<bool>("reloaded");
        // the request named with its line; a No or a sign-in given up writes nothing and reloads nothing
        const QString question = QStringLiteral("Are you sure you want to revoke request R1 (PH R1-ITEM AMPICILLIN 250MG VIAL, qty ");
        const QString done = QStringLiteral("ok:Request R1 cancelled.");
        // With the setting on and only right "|1", the administrator notice comes first, so the
        // setting is checked before the right.
        QTest::newRow("LB refused before the right") << "LB" << "|1" << true << "" << QStringList{"ok:Sorry, cancellation of laboratory requests was disabled by your administrator.\n\nPlease notify the laboratory department to do the cancellation instead."} << "" << false;
        QTest::newRow("LB with the setting off needs the right") << "LB" << "|1" << false << "" << QStringList{"ok:Sorry, you don't have access right to Cancel Requested Exams."} << "" << false;
        // The setting concerns laboratory requests only: a PH request is still revoked with it on.
        QTest::newRow("revoked after validation") << "PH" << "|1|2" << true << "" << QStringList{"yes:" + question, "v+", done} << "R" << true;
        QTest::newRow("No to the question") << "PH" << "|1|2" << false << "" << QStringList{"no:" + question} << "" << false;
        // Escape on the validation does not end the flow: the question returns with "Request was
        // not cancelled!" in front of it.
        QTest::newRow("Escape then Yes asks again") << "PH" << "|1|2" << false << ""
                                                     << QStringList{"yes:" + question, "v-", "yes:Request was not cancelled! \n" + question, "v+", done}
                                                     << "R" << true;
        QTest::newRow("Escape then No") << "PH" << "|1|2" << false << ""
                                         << QStringList{"yes:" + question, "v-", "no:Request was not cancelled! \n" + question} << "" << false;
        // R1 is already processed when it is double-clicked, so the nurse is only told, R1 stays
        // "X" and the grids are reloaded.
        QTest::newRow("processed before the double-click") << "PH" << "|1|2" << false << "before"
                                                            << QStringList{"ok:Item(s)/exam(s) requested has been processed"} << "X" << true;
        // The department processes it while the nurse signs in: it stays processed, and she is told.
        QTest::newRow("processed during the validation") << "PH" << "|1|2" << false << "during"
                                                          << QStringList{"yes:" + question, "v+", "ok:Item(s)/exam(s) requested has been processed"}
                                                          << "X" << true;
    }
    void cancellation()
    {
        QFETCH(QString, dept);
        QFETCH(QString, rights);
        QFETCH(bool, disableLB);
        QFETCH(QString, processedMeanwhile);
        QFETCH(QStringList, script);
        QFETCH(QString, status);
        QFETCH(bool, reloaded);
        frmFinal &chart = open(rights);
        if (disableLB) {
            // The parameters are reloaded after the setup row is inserted so the chart sees the
            // setting.
            server::insertRow(conn(), "STATION.tbNurseSetup", {{"Field", "DisableLBCancellation"}, {"value", "1"}, {"status", "1"}});
            gParameters().LoadParameters(conn());
        }
        addRequest(conn(), "R1", dept.toLatin1().constData(), "AMPICILLIN 250MG VIAL");
        // Loads the grids so R1 sits in pending row 1 before R9 is added.
        chart.Get_CanPenProc();
        // Seen only when the grids are reloaded.
        addRequest(conn(), "R9", "CS", "FEEDING TUBE", "X");
        // Marks R1 as processed by PH1 through a direct update, as the department would.
        const auto process = [this] {
            conn().Execute(QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET RecordStatus = 'X', ProcessBy = 'PH1', "
                                          "ProcessDate = ? WHERE RequestNum = 'R1'"),
                           {kAsked});
        };
        if (processedMeanwhile == QLatin1String("before"))
            process();

        MessageScript boxes;
        QList<bool> validations;
        // Validation steps go to a queue; every other step becomes an expected message box,
        // matched by its prefix.
        for (const QString &step : script) {
            if (step.startsWith(u'v'))
                validations << (step == QLatin1String("v+"));
            else if (step.startsWith(QLatin1String("ok:")))
                boxes.ok(step.mid(3));
            else if (step.startsWith(QLatin1String("yes:")))
                boxes.yes(step.mid(4));
            else
                boxes.no(step.mid(3));
        }
        // Each validation is answered when it shows, in order.
        QTimer poll;
        // Runs every 5 ms while the double-click's dialogs hold their own event loops. It acts
        // only when the validation dialog is visible and an answer is queued.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto &v = frmTransaction_UserValidation::instance();
            if (!v.isVisible() || validations.isEmpty())
                return;
            const bool accept = validations.takeFirst();
            // In the "during" case R1 is processed just before the sign-in is accepted, so the
            // cancellation finds it processed after validation.
            if (accept && processedMeanwhile == QLatin1String("during"))
                process();
            // The poll is stopped so the same showing is not answered twice. It is restarted by a
            // zero-delay single shot once the current event has been handled.
            poll.stop();
            validate(accept);
            QTimer::singleShot(0, &poll, [&poll] { poll.start(5); });
        });
        poll.start(5);
        ui::FlexGrid &pending = *chart.nurseActivity->mshflexProcessed[1];
        pending.setRow(1);
        // Everything that the double-click triggers has finished when emit returns, so the checks
        // below see the final state.
        emit pending.DblClick();
        poll.stop();
        boxes.verifyDone();
        QVERIFY(validations.isEmpty());
        QCOMPARE(statusOf(conn(), QStringLiteral("R1")), status);
        const ui::FlexGrid &processed = *chart.nurseActivity->mshflexProcessed[0];
        // R9 (FEEDING TUBE) shows in the processed grid only if the grids were read again after
        // the double-click.
        bool shown = false;
        for (int row = 1; row < processed.Rows(); ++row)
            shown = shown || processed.TextMatrix(row, 1) == QLatin1String("FEEDING TUBE");
        QCOMPARE(shown, reloaded);
        if (status == QLatin1String("R")) {
            const db::Recordset rs = conn().Query(
                QStringLiteral("SELECT RevokeBy, RevokeRemarks FROM STATION.tbNurseCommunicationFile WHERE RequestNum = 'R1'"));
            // RevokeBy is the nurse who signed in, not the chart's user.
            QCOMPARE(rs["RevokeBy"].text(), QStringLiteral("N002"));
            // The 213-character remarks are cut to their first 200 characters.
            QCOMPARE(rs["RevokeRemarks"].text(), (QStringLiteral("ordered twice") + QString(200, u'.')).left(200));
            QVERIFY(!chart.nurseActivity->HasPendingRequests());
        }
    }

    // Both icons preview the pending-requests report: this station's, or every station's
    // with empty text for the station.
    void printPending_data()
    {
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("station");
        QTest::addColumn<QString>("caption");
        QTest::newRow("current station") << 0 << "NIC" << "List of All Pending Requests By Station";
        QTest::newRow("all stations") << 1 << "" << "List of All Pending Requests By All Station";
    }
    void printPending()
    {
        QFETCH(int, icon);
        QFETCH(QString, station);
        QFETCH(QString, caption);
        frmFinal &chart = open();
        addRequest(conn(), "R1", "PH", "AMPICILLIN 250MG VIAL");
        // Either icon is clicked directly; `gReport` must then hold the report whose first
        // parameter is the station code, or empty for all stations.
        chart.nurseActivity->imgPendingRequest[icon]->click(); // an error would show its notice
        QVERIFY(gReport);
        QCOMPARE(gReport->parameterValue(0).toString(), station);
        QWidget *viewer = nullptr;
        // The preview is found among visible top-level windows by its caption, then closed and
        // deleted.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == caption)
                viewer = w;
        QVERIFY(viewer);
        viewer->close();
        delete viewer;
    }

    // A revoke that fails after writing is rolled back: the request stays pending, the nurse
    // reads the error, and the grids are not reloaded.
    void failingRevokeRolledBack()
    {
        frmFinal &chart = open();
        addRequest(conn(), "R1", "PH", "AMPICILLIN 250MG VIAL");
        chart.Get_CanPenProc();
        // A copy of the registered procedure is kept so the wrapper can call it and it can be put
        // back afterwards.
        const db::ProcedureInfo real = *db::Procedures::find(QStringLiteral("STATION.sp_Nurse_Revoke_Request"));
        // The replacement runs the real revoke and then throws, so the failure comes after the row
        // has been written.
        db::Procedures::add(QStringLiteral("STATION.sp_Nurse_Revoke_Request"), 3,
                            [&real](db::Connection &c, const db::AdmissionLock &lock, const QVariantList &a) {
            real.forAdmission(c, lock, a);
            throw db::DbError(db::DbError::Statement, QStringLiteral("The log is full."));
            return db::Recordset();
        });
        MessageScript boxes;
        // The error text is the procedure's message appended to a fixed prefix.
        boxes.yes(QStringLiteral("Are you sure you want to revoke request R1 (")).ok(QStringLiteral("Error while cancelling request. The log is full."));
        // Registered before the double-click, since the validation dialog opens inside it.
        validate(true);
        emit chart.nurseActivity->mshflexProcessed[1]->DblClick();
        // The real procedure is restored before any check, so no later step can reach the wrapper.
        db::Procedures::add(real.name, real.parameterCount, real.forAdmission);
        boxes.verifyDone();
        QCOMPARE(boxes.last().title, QStringLiteral("Warning"));
        // An empty status means the written revoke was rolled back and R1 is still pending.
        QCOMPARE(statusOf(conn(), QStringLiteral("R1")), QString());
    }
};

// Registers the class with the test registry.
NURSERY_TEST(RequestGridsTest)

#include "RequestGridsTest.moc"
