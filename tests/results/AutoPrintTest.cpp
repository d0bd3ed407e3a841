#include "components/CurrentUser.h"
#include "components/requests/LabResultViewer.h"
#include "foundation/Globals.h"
#include "foundation/SharedConnection.h"
#include "platform/db/DbError.h"
#include "platform/ui/FlexGrid.h"
#include "results/AutoPrintData.h"
#include "results/frmAutoPrint.h"
#include "support/MessageScript.h"
#include "support/TestRegistry.h"
#include "DemoResultsFixture.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using results::frmAutoPrint;

namespace {

// The laboratory result viewer as the window drives it: what it was given at each call.
class RecordingViewer : public components::clsLabResultViewer {
public:
    struct Call {
        QString RequestNum, IDNumber, UserID, CSNumber, HospitalNumber;
        bool AutoPrint;
        qint16 ViewMode;
    };
    QList<Call> calls;
    bool printed = true;
    int failAt = -1; // this call throws

    bool Show_Results() override
    {
        calls << Call{RequestNum, IDNumber, UserID, CSNumber, HospitalNumber, AutoPrint, ViewMode};
        if (calls.size() - 1 == failAt)
            throw db::DbError(db::DbError::General, QStringLiteral("The printer is out of paper."));
        return printed;
    }
};

// The demo station with the viewer recording.
class AutoPrintFixture : public testsupport::DemoResultsDatabase {
public:
    AutoPrintFixture() { gLabResultViewer = &viewer; }
    ~AutoPrintFixture() { gLabResultViewer = nullptr; }
    // The requests still waiting, as the ward's poll sees them.
    QStringList waiting()
    {
        db::Recordset rs = conn().Call(QStringLiteral("STATION.sp_Nurse_Get_ResultsAutoPrint"), {QStringLiteral("NIC")});
        QStringList found;
        for (; !rs.IsEOF(); rs.MoveNext())
            found << rs["RequestNum"].text();
        found.sort();
        return found;
    }
    void onlyWaiting(const QStringList &requests)
    {
        conn().Execute(QStringLiteral("DELETE FROM STATION.tbNurseResultsAutoPrint WHERE RequestNum NOT IN ('") +
                       requests.join(QStringLiteral("','")) + QStringLiteral("')"));
    }
    RecordingViewer viewer;
};

QStringList column(const ui::FlexGrid &g, int col)
{
    QStringList texts;
    for (int r = 1; r < g.Rows(); ++r)
        texts << g.TextMatrix(r, col);
    return texts;
}

} // namespace

class AutoPrintTest : public QObject {
    Q_OBJECT
private slots:
    // The four lists of the demo station with their columns where the prints read them.
    void listsKeepTheirColumns()
    {
        AutoPrintFixture f;
        frmAutoPrint w;
        w.LoadAllLists();
        QCOMPARE(column(*w.grdResults, 5), (QStringList{"LR-1013", "LB-20451"}));
        QCOMPARE(column(*w.grdResults, 6), (QStringList{"126001", "126003"}));
        QCOMPARE(column(*w.grdResults, 4), (QStringList{"CS-5002", "CS-5301"}));
        const ui::FlexGrid &xray = *w.mshflexRadiology[0];
        QCOMPARE(column(xray, 5), (QStringList{"XR-0107", "XR-0111"}));
        QCOMPARE(xray.TextMatrix(1, 7), QStringLiteral("H100005"));
        QCOMPARE(xray.TextMatrix(1, 8), QStringLiteral("NICU-05"));
        QVERIFY(!xray.TextMatrix(1, 10).isEmpty()); // the age
        QCOMPARE(xray.TextMatrix(2, 2), QString()); // no result yet: no exam
        QCOMPARE(column(*w.mshflexRadiology[1], 5), QStringList{"CT-0009"});
        QCOMPARE(column(*w.mshflexRadiology[2], 5), QStringList{"US-0033"});
        QCOMPARE(w.tabViewResults->currentIndex(), 0);
        for (int tab = 0; tab < 4; ++tab)
            QVERIFY(w.tabViewResults->isTabEnabled(tab));
        QVERIFY(!w.cmdPrint->isEnabled());
    }

    // Column 3 shows its first 19 characters as a date and time; more are dropped.
    void dateKeepsNineteenCharacters()
    {
        AutoPrintFixture f;
        f.onlyWaiting({QStringLiteral("CT-0009")});
        frmAutoPrint w;
        w.LoadAllLists();
        QCOMPARE(w.mshflexRadiology[1]->TextMatrix(1, 3).size(), 22);
        f.conn().Execute(QStringLiteral("UPDATE STATION.tbNurseResultsAutoPrint SET VerifiedDate = ?"),
                         {QDateTime(QDate(2026, 12, 1), QTime(14, 5, 9, 123))});
        w.LoadAllLists();
        QCOMPARE(w.mshflexRadiology[1]->TextMatrix(1, 3), QStringLiteral("12/01/2026 02:05:09 PM"));
    }

    // Nothing waiting: the nurse is told and the window never shows.
    void nothingToPrint()
    {
        AutoPrintFixture f;
        f.onlyWaiting({});
        testsupport::MessageScript boxes;
        boxes.ok(QStringLiteral("No results are available for printing."));
        frmAutoPrint w;
        QCOMPARE(w.exec(), int(QDialog::Rejected));
        QCOMPARE(boxes.last().title, QStringLiteral("Notification"));
        QCOMPARE(boxes.last().icon, ui::Icon::Information);
        boxes.verifyDone();
    }

    // Only CT rows: only "CT-Scan" on, and selected.
    void onlyCtRows()
    {
        AutoPrintFixture f;
        f.onlyWaiting({QStringLiteral("CT-0009")});
        frmAutoPrint w;
        w.LoadAllLists();
        QCOMPARE(w.tabViewResults->currentIndex(), 2);
        for (int tab : {0, 1, 3})
            QVERIFY(!w.tabViewResults->isTabEnabled(tab));
        QVERIFY(w.tabViewResults->isTabEnabled(2));
    }

    void viewerModes_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<bool>("all");
        QTest::addColumn<bool>("autoPrint");
        QTest::addColumn<int>("viewMode");
        QTest::newRow("LUF tagged") << "LUF" << false << false << 0;
        QTest::newRow("LUF all") << "LUF" << true << true << 1;
        QTest::newRow("other tagged") << "QAV" << false << true << 1;
        QTest::newRow("other all") << "QAV" << true << true << 1;
    }
    // The viewer gets the row's request, admission, slip and nurse, never another patient's
    // header; LUF's tagged print opens it to view.
    void viewerModes()
    {
        QFETCH(QString, client);
        QFETCH(bool, all);
        AutoPrintFixture f;
        gClientName = client;
        f.onlyWaiting({QStringLiteral("LB-20451")});
        f.viewer.HospitalNumber = QStringLiteral("H100001"); // left from a chart
        frmAutoPrint w;
        w.LoadAllLists();
        testsupport::MessageScript boxes;
        boxes.ok(QStringLiteral("No results are available for printing."));
        if (all) {
            w.cmdAll->click();
        } else {
            w.grdResults->setRow(1);
            emit w.grdResults->Picked();
            w.cmdPrint->click();
        }
        QCOMPARE(f.viewer.calls.size(), 1);
        const RecordingViewer::Call &c = f.viewer.calls.front();
        QCOMPARE(c.RequestNum, QStringLiteral("LB-20451"));
        QCOMPARE(c.IDNumber, QStringLiteral("126003"));
        QCOMPARE(c.CSNumber, QStringLiteral("CS-5301"));
        QCOMPARE(c.UserID, QStringLiteral("N001"));
        QCOMPARE(c.HospitalNumber, QString());
        QTEST(c.AutoPrint, "autoPrint");
        QTEST(int(c.ViewMode), "viewMode");
        // the last laboratory row printed, nothing else waiting: the window closes
        boxes.verifyDone();
        QCOMPARE(f.waiting(), QStringList());
    }

    // Results arrive, and are printed, after she left: a discharged baby's print is marked too.
    void dischargedBabysResultIsMarked()
    {
        AutoPrintFixture f;
        f.onlyWaiting({QStringLiteral("LB-20451")});
        f.conn().Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET DcrDate = GETDATE() WHERE IDNum = '126003'"));
        frmAutoPrint w;
        w.LoadAllLists();
        testsupport::MessageScript boxes;
        boxes.ok(QStringLiteral("No results are available for printing."));
        w.cmdAll->click();
        boxes.verifyDone();
        QCOMPARE(f.viewer.calls.size(), 1);
        QCOMPARE(f.waiting(), QStringList());
    }

    // A viewer closed without printing leaves the result waiting and listed.
    void viewerClosedWithoutPrinting()
    {
        AutoPrintFixture f;
        f.viewer.printed = false;
        frmAutoPrint w;
        w.LoadAllLists();
        w.grdResults->setRow(2);
        emit w.grdResults->Picked();
        w.cmdPrint->click();
        QCOMPARE(f.viewer.calls.size(), 1);
        QVERIFY(f.waiting().contains(QStringLiteral("LB-20451")));
        QCOMPARE(column(*w.grdResults, 5), (QStringList{"LR-1013", "LB-20451"}));
        QVERIFY(!w.cmdPrint->isEnabled());
    }

    // A failing print in Print All: told, the loop goes on, pointer, label and bar restored.
    void failingPrintMidLoop()
    {
        AutoPrintFixture f;
        f.viewer.failAt = 0;
        frmAutoPrint w;
        w.LoadAllLists();
        testsupport::MessageScript boxes;
        boxes.ok(QStringLiteral("The printer is out of paper."));
        w.cmdAll->click();
        boxes.verifyDone();
        QCOMPARE(f.viewer.calls.size(), 2);
        QVERIFY(f.waiting().contains(QStringLiteral("LR-1013")));
        QVERIFY(!f.waiting().contains(QStringLiteral("LB-20451")));
        QVERIFY(w.lblStatus->isHidden() && w.pbarPrint->isHidden());
        QVERIFY(!QApplication::overrideCursor());
    }

    // Print All of the radiology tabs writes one PDF per result and marks it printed; the
    // X-ray request without a result stays, told once; a tab emptied since does nothing.
    void radiologyPrintAll()
    {
        AutoPrintFixture f;
        QTemporaryDir dir;
        qputenv("NURSERY_PRINT_DIR", dir.path().toLocal8Bit());
        f.onlyWaiting({QStringLiteral("XR-0107"), QStringLiteral("XR-0111"), QStringLiteral("CT-0009")});
        frmAutoPrint w;
        w.LoadAllLists();
        {
            testsupport::MessageScript boxes;
            boxes.ok(QStringLiteral("XR-0111"));
            w.cmdXrayPrintAll->click();
            boxes.verifyDone();
        }
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1);
        QCOMPARE(f.waiting(), (QStringList{"CT-0009", "XR-0111"}));
        QCOMPARE(column(*w.mshflexRadiology[0], 5), QStringList{"XR-0111"});
        w.mshflexRadiology[1]->setRow(1);
        emit w.mshflexRadiology[1]->Picked();
        w.cmdPrintCT->click();
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2);
        QVERIFY(!w.tabViewResults->isTabEnabled(2));
        w.cmdPrintAllCT->click(); // the emptied tab: nothing, no box
        QVERIFY(w.pbarCT->isHidden());
        QCOMPARE(f.waiting(), QStringList{"XR-0111"});
        qunsetenv("NURSERY_PRINT_DIR");
    }
};

NURSERY_TEST(AutoPrintTest)
#include "AutoPrintTest.moc"
