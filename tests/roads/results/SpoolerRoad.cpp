#include "billing/slips/frmClaimBillSLip.h"
#include "foundation/reports/frmReportMedicationsheet.h"
#include "platform/db/Connection.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/FlexGrid.h"
#include "results/frmAutoPrint.h"
#include "roads/Road.h"
#include "shell/mdiOrMenu.h"
#include "shell/NoticePolls.h"
#include "support/FakeLp.h"
#include "support/TestRegistry.h"

#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <optional>

namespace {

// Client LUF, so that the verified results are offered too.
void luf(db::Connection &c)
{
    c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET ClientName = 'LUF'"));
}

QString claimSlipStatus(db::Connection &c)
{
    return c.Query(QStringLiteral("SELECT COALESCE(status, '') FROM BILLING.tbBillClaimSlip WHERE ClaimSlipNo = 'CS-000871'"))
        .rows().front().front().toString().trimmed();
}

// The verified X-ray XR-0107 and laboratory results that are marked printed, as "request".
QStringList printedResults(db::Connection &c)
{
    QStringList out;
    const db::Recordset rs = c.Query(QStringLiteral("SELECT RequestNum FROM STATION.tbNurseResultsAutoPrint WHERE PrintedDate IS NOT NULL "
                                                    "AND (RequestNum = 'XR-0107' OR DepartmentCode = 'LB') ORDER BY RequestNum"));
    for (const QVariantList &r : rs.rows())
        out << r[0].toString().trimmed();
    return out;
}

// The main window's blinking notice `name`, once its poll shows it, clicked.
bool clickNotice(roads::Road &road, const char *name)
{
    auto *notice = road.main().findChild<QToolButton *>(QLatin1String(name));
    return notice && QTest::qWaitFor([&] { return road.main().polls->shown(notice)->isVisible(); }, 60000) && road.notice(*notice);
}

} // namespace

// A print is done only when the spooler took the job: the claim slip printed from its preview
// and the X-ray and laboratory results printed by the verified results' "Print All" are
// marked printed only then. A
// printer removed after it was chosen, a queue that rejects jobs, or a spooler that is not
// running leaves both listed and unmarked, and the nurse reads why in the spooler's words.
class SpoolerRoad : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // no scheduler: the print dialog has no printer to offer and the job goes to lp
        qputenv("CUPS_SERVER", "127.0.0.1:1");
    }
    void cleanupTestCase() { qunsetenv("CUPS_SERVER"); }

    void markedOnlyWhenTheSpoolerTookTheJob_data()
    {
        QTest::addColumn<bool>("fake"); // the stand-in lp, else the workstation's own
        QTest::addColumn<QString>("err");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("words"); // the spooler's words told; "" the job was taken
        QTest::newRow("printer removed before OK")
            << true << "lp: The printer or class does not exist.\\n" << 1 << "answered: The printer or class does not exist.";
        QTest::newRow("queue rejects jobs")
            << true << "lp: Destination \"NICU\" is not accepting jobs.\\n" << 1 << "answered: Destination \"NICU\" is not accepting jobs.";
        QTest::newRow("spooler stopped") << false << "" << 0 << "was not printed";
        QTest::newRow("taken") << true << "" << 0 << "";
    }
    void markedOnlyWhenTheSpoolerTookTheJob()
    {
        QFETCH(bool, fake);
        QFETCH(QString, err);
        QFETCH(int, code);
        QFETCH(QString, words);
        if (!fake && QStandardPaths::findExecutable(QStringLiteral("lp")).isEmpty())
            QSKIP("this workstation has no lp");
        const bool taken = words.isEmpty();
        roads::Road road(QStringLiteral("N001"), QStringLiteral("nicu"), luf);
        QVERIFY(road.started());
        qunsetenv("NURSERY_PRINT_DIR"); // to the printer, not to files
        std::optional<testsupport::FakeLp> lp;
        if (fake)
            lp.emplace(taken ? QStringLiteral("request id is NICU-12 (1 file(s))\\n") : QString(), err, code);

        road.modals().expect("frmClaimBillSLip", [&](QDialog &d) {
            auto &list = static_cast<frmClaimBillSLip &>(d);
            road.modals().expect("frmTransaction_UserValidation", roads::Road::signIn());
            road.modals().expect("frmReportMedicationsheet", [&](QDialog &viewer) {
                auto &v = static_cast<frmReportMedicationsheet &>(viewer);
                QTRY_VERIFY(v.CRViewer1->isLoaded());
                QVERIFY(roads::Road::click(v, QStringLiteral("btnPrint")));
                QTest::keyClick(&v, Qt::Key_Escape);
            });
            if (!taken) // the viewer's words, then the list's
                road.boxes().ok(words).ok(QStringLiteral("The bill claim slip of admission 126008 was not printed. It stays in the list."));
            ui::FlexGrid &slips = *list.mshflexClaimBillSlip;
            roads::Road::doubleClick(slips, roads::Road::findRow(slips, QStringLiteral("CS-000871")), 1);
            QCOMPARE(roads::Road::findRow(slips, QStringLiteral("CS-000871")) > 0, !taken);
            roads::Road::closeBox(d);
        });
        QVERIFY(clickNotice(road, "cmdClaimSlip"));
        QTRY_COMPARE(road.modals().pending(), 0);
        QCOMPARE(road.boxes().pending(), 0);
        QCOMPARE(claimSlipStatus(road.conn()), taken ? QStringLiteral("P") : QString());

        const QStringList printedBefore = printedResults(road.conn());
        int waiting = 0; // the laboratory results listed
        road.modals().expect("results::frmAutoPrint", [&](QDialog &d) {
            auto &w = static_cast<results::frmAutoPrint &>(d);
            QVERIFY(roads::Road::chooseTab(*w.tabViewResults, 1));
            ui::FlexGrid &xray = *w.mshflexRadiology[0];
            if (!taken)
                road.boxes().ok(words);
            // XR-0111, whose result has not come, stays whatever the spooler says
            road.boxes().ok(QStringLiteral("These results are not yet available and stay in the list:"));
            QVERIFY(roads::Road::click(w, QStringLiteral("cmdXrayPrintAll")));
            QCOMPARE(roads::Road::findRow(xray, QStringLiteral("XR-0107")) > 0, !taken);
            QVERIFY(roads::Road::findRow(xray, QStringLiteral("XR-0111")) > 0);

            // the laboratory's, printed through its viewer, each refused in the same words
            QVERIFY(roads::Road::chooseTab(*w.tabViewResults, 0));
            waiting = w.grdResults->Rows() - 1;
            if (!taken)
                for (int i = 0; i < waiting; ++i)
                    road.boxes().ok(words);
            QVERIFY(roads::Road::click(w, QStringLiteral("cmdAll")));
            roads::Road::closeBox(w);
        });
        QVERIFY(clickNotice(road, "cmdCommunication"));
        QTRY_COMPARE(road.modals().pending(), 0);
        QCOMPARE(road.boxes().pending(), 0);
        QVERIFY(waiting > 0);
        QCOMPARE(printedResults(road.conn()).size() - printedBefore.size(), taken ? 1 + waiting : 0);
        if (fake)
            QCOMPARE(lp->asked(), true);
        road.verifyClean();
    }
};

NURSERY_TEST(SpoolerRoad)
#include "SpoolerRoad.moc"
