/*
 * Checks the "View" buttons of the radiology result pages. Each click copies the picked result
 * into RADIOLOGY.tbRadioResult and opens a frmReportViewer with a five-value report. chartOfONeil
 * fills the chart header and globals, adds one X-ray result, loads the list and clicks row 1, and
 * this must happen before "View" is clicked. Viewers are found among the application's top-level
 * windows and are deleted after each test, so every test starts with none. The failure tests
 * expect message boxes through MessageScript and leave "View" on.
 */
#include "foundation/reports/frmReportViewer.h"
#include "foundation/SharedConnection.h"
#include "platform/db/Procedures.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "results/RadiologyPages.h"
#include "server/procedures/results/ResultsProcedures.h"
#include "support/MessageScript.h"
#include "support/TestRegistry.h"
#include "ResultsFixture.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>

using testsupport::RadiologyPagesFixture;

namespace {

// Collected from the top-level widgets, whose order is not relied on: callers count or filter the
// results.
QList<frmReportViewer *> viewers()
{
    QList<frmReportViewer *> found;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *v = qobject_cast<frmReportViewer *>(w))
            found << v;
    return found;
}

void closeViewers()
{
    // Deleting the windows closes them, so later counts start again from zero.
    qDeleteAll(viewers());
}

// The viewer's report read afresh from the database (its own connection), as a reprint would.
QString pagesText(frmReportViewer &v)
{
    const auto report = v.CRViewer1->reportSource();
    report->setParameterValue(0, report->parameterValue(0));
    const auto doc = report->render();
    // Only the first page is read, and its lines are joined by newlines so callers can split them
    // back apart.
    return doc->pageTexts(0).join(u'\n');
}

// Baby O'NEIL's chart header, an X-ray result with every print detail, and its list loaded.
void chartOfONeil(RadiologyPagesFixture &f)
{
    // The trailing blank here and the leading blank in the address are trimmed in the report
    // values checked below.
    gCompany = QStringLiteral("SAN ISIDRO MEDICAL CENTER ");
    gAddress1 = QStringLiteral(" 123 Rizal Avenue");
    // The record takes the chart's address, not gPatientAddress.
    gChartPatientAddress = QStringLiteral("12 O'Donnell St., Quezon City");
    gPatientAddress = QStringLiteral("7 Luna St., Pasig"); // the ward list's baby, another one
    f.txtId->setText(QStringLiteral("126015"));
    f.txtPno->setText(QStringLiteral("H100015"));
    f.txtPatient->setText(QStringLiteral("O'NEIL, BABY BOY D'ANGELO"));
    f.txtDoctor2->setText(QStringLiteral("REYES, ANA "));
    f.txtStatus->setText(QStringLiteral("SINGLE"));
    f.txtAge->setText(QStringLiteral("3 day(s)"));
    f.txtSex->setText(QStringLiteral("M"));
    f.txtRoom->setText(QStringLiteral("NICU-13"));
    f.result("RADIOLOGY.tbXRResult", QStringLiteral("XR-7"), QStringLiteral("126015"), "X1", 5,
             QStringLiteral("The baby's lungs are clear."));
    // Without a WHERE clause every X-ray row changes, and at this point there is only the one just
    // added. ControlNum keeps its blanks in the record, while RadCode comes out trimmed.
    f.conn().Execute(QStringLiteral("UPDATE RADIOLOGY.tbXRResult SET TelNum = 'T1', ControlNum = ' C-7 ', Radiologist2 = 'O''HARA', "
                                    "Remarks = 'R1', RadCode = ' RAD-11 ', Radiologist3 = 'R3', Radiologist4 = 'R4'"));
    f.load(0);
    // Clicking row 1 shows the details and turns "View" on.
    f.click(0, 1);
}

QPushButton &xrayView(const RadiologyPagesFixture &f)
{
    return *f.pages->cmdResultX[2];
}

} // namespace

class RadiologyPrintTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { closeViewers(); }

    // "View" writes the 24 values in order (header fields as shown, the code trimmed, the
    // chart's baby's address) and previews the report with its five values; apostrophes print.
    void viewPrintsTheRecordAndReport()
    {
        RadiologyPagesFixture f;
        chartOfONeil(f);
        xrayView(f).click();
        // The SELECT lists the columns in the same order as the expected values below.
        const db::Recordset rs = f.conn().Query(QStringLiteral(
            "SELECT PatientName, HospNum, AttendingDoctor, ExamName, CivilStatus, Age, Sex, AdmNum, XrayNum, RoomID, TransDate, "
            "Interpretation, ResultDoctor, Address, TelNum, FilmNum, ControlNum, UserID, Radiologist2, Remarks, Spare, RadCode, "
            "Radiologist3, Radiologist4 FROM RADIOLOGY.tbRadioResult"));
        QCOMPARE(rs.RecordCount(), 1);
        QStringList got;
        for (int i = 0; i < rs.fieldCount(); ++i)
            got << rs[i].text();
        const QString transDate = f.grid(0).TextMatrix(1, 3);
        // FilmNum repeats the X-ray number, and ResultDoctor reads "LAUREL, MARISSA " without the
        // list's " , ".
        QCOMPARE(got, (QStringList{"O'NEIL, BABY BOY D'ANGELO", "H100015", "REYES, ANA ", "CHEST AP", "SINGLE", "3 day(s)", "M",
                                   "126015", "XR-7", "NICU-13", transDate, "The baby's lungs are clear.", "LAUREL, MARISSA ",
                                   "12 O'Donnell St., Quezon City", "T1", "XR-7", " C-7 ", "N001", "O'HARA", "R1", "", "RAD-11",
                                   "R3", "R4"}));
        QCOMPARE(viewers().size(), 1);
        frmReportViewer &v = *viewers().front();
        QCOMPARE(v.windowTitle(), QStringLiteral("Xray Result"));
        const auto report = v.CRViewer1->reportSource();
        QVariantList values;
        for (int i = 0; i < report->parameterCount(); ++i)
            values << report->parameterValue(i);
        // Section title, trimmed company and address, user ID, and admission number.
        QCOMPARE(values, (QVariantList{"X-RAY SECTION", "SAN ISIDRO MEDICAL CENTER", "123 Rizal Avenue", "N001", "126015"}));
        const QString text = pagesText(v);
        QVERIFY2(text.contains(QStringLiteral("The baby's lungs are clear.")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("O'NEIL, BABY BOY D'ANGELO")));
        QVERIFY(v.CRViewer1->enablePrintButton());
        // After a successful print, "View" turns off until a row is clicked again.
        QVERIFY(!xrayView(f).isEnabled());
    }

    // Each section's page names the section and captions the result's number by it: the
    // section's title is never hidden behind the report's own.
    void eachSectionPrintsItsOwnTitle_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("caption");
        QTest::newRow("X-ray") << 0 << "RADIOLOGY.tbXRResult" << "X1" << "X-RAY SECTION" << "X-ray No.: RQ-9";
        QTest::newRow("ultrasound") << 1 << "RADIOLOGY.tbUlResult" << "U1" << "ULTRASOUND SECTION" << "Ultrasound No.: RQ-9";
        QTest::newRow("CT scan") << 2 << "RADIOLOGY.tbCTResult" << "C1" << "C.T. SCAN SECTION" << "CT Scan No.: RQ-9";
    }
    void eachSectionPrintsItsOwnTitle()
    {
        QFETCH(int, page);
        QFETCH(QString, table);
        QFETCH(QString, item);
        QFETCH(QString, title);
        QFETCH(QString, caption);
        RadiologyPagesFixture f;
        chartOfONeil(f);
        // Added beside XR-7, so on the X-ray page the search below has to find the right row.
        f.result(qPrintable(table), QStringLiteral("RQ-9"), QStringLiteral("126015"), qPrintable(item), 2, QStringLiteral("Seen."));
        f.load(page);
        int row = 1;
        // The search stops at the last row, so a missing "RQ-9" fails at the check below.
        while (row < f.grid(page).Rows() - 1 && f.grid(page).TextMatrix(row, 1) != QLatin1String("RQ-9"))
            ++row;
        QCOMPARE(f.grid(page).TextMatrix(row, 1), QStringLiteral("RQ-9"));
        f.click(page, row);
        QPushButton *view = page == 0 ? f.pages->cmdResultX[2] : page == 1 ? f.pages->cmdResultU[2] : f.pages->cmdCTExit[2];
        view->click();
        QCOMPARE(viewers().size(), 1);
        const QStringList lines = pagesText(*viewers().front()).split(u'\n');
        QVERIFY2(lines.contains(title), qPrintable(lines.join(u'\n')));
        QVERIFY2(lines.contains(caption), qPrintable(lines.join(u'\n')));
        QVERIFY(!lines.contains(QStringLiteral("Radiology Result")));
        // Captions of the other two sections must not appear on the page.
        for (const char *other : {"X-ray No.", "Ultrasound No.", "CT Scan No."})
            if (!caption.startsWith(QLatin1String(other)))
                QVERIFY2(lines.filter(QLatin1String(other)).isEmpty(), other);
    }

    // An interpretation written as HTML prints as its words.
    void htmlInterpretationPrintsAsText()
    {
        RadiologyPagesFixture f;
        chartOfONeil(f);
        f.conn().Execute(QStringLiteral("UPDATE RADIOLOGY.tbXRResult SET Interpretation = ?"),
                         {QStringLiteral("<html><body><p><b>IMPRESSION:</b> clear lungs</p></body></html>")});
        xrayView(f).click();
        QCOMPARE(f.conn().Query(QStringLiteral("SELECT Interpretation FROM RADIOLOGY.tbRadioResult"))["Interpretation"].text(),
                 QStringLiteral("IMPRESSION: clear lungs"));
    }

    // Right "16" is the preview's own print button, whatever was set before.
    void printButtonFollowsRight16()
    {
        // Built with this string in place of the default one, the preview is expected to have its
        // print button off.
        RadiologyPagesFixture f(QStringLiteral("|1|10|"));
        chartOfONeil(f);
        xrayView(f).click();
        QCOMPARE(viewers().size(), 1);
        QVERIFY(!viewers().front()->CRViewer1->enablePrintButton());
    }

    // A request whose result is gone: nothing written or shown, "View" off.
    void noResultRow()
    {
        RadiologyPagesFixture f;
        chartOfONeil(f);
        // The list still shows XR-7, but no result row is left to read for it.
        f.conn().Execute(QStringLiteral("DELETE FROM RADIOLOGY.tbXRResult"));
        xrayView(f).click();
        QVERIFY(viewers().isEmpty());
        QVERIFY(!xrayView(f).isEnabled());
        QVERIFY(f.conn().Query(QStringLiteral("SELECT 1 FROM RADIOLOGY.tbRadioResult")).IsEOF());
    }

    // A failing buffer write keeps the earlier print's rows (one transaction) and a failing
    // report is told; either way "View" stays on for another try.
    void failuresAreToldAndKeepView()
    {
        RadiologyPagesFixture f;
        chartOfONeil(f);
        xrayView(f).click();
        closeViewers();
        // The click turns "View" back on after the successful print.
        f.click(0, 1);

        // Without this procedure the buffer write fails; exactly one OK box is expected.
        db::Procedures::remove(QStringLiteral("RADIOLOGY.SPRADIO_ResultPrint"));
        {
            testsupport::MessageScript boxes;
            boxes.ok();
            xrayView(f).click();
            boxes.verifyDone();
        }
        // Registered again so that the next steps and tests can print.
        server::registerResultsProcedures();
        QVERIFY(xrayView(f).isEnabled());
        // Still one row, the one written by the first print.
        QCOMPARE(f.conn().Query(QStringLiteral("SELECT COUNT(*) AS n FROM RADIOLOGY.tbRadioResult"))["n"].toInt32(), 1);

        const QString file = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Reports/RadioResult.Rpt"));
        // Moving the report file away makes the report fail to open, and it is moved back below.
        QVERIFY(QFile::rename(file, file + QStringLiteral(".away")));
        {
            testsupport::MessageScript boxes;
            boxes.ok();
            xrayView(f).click();
            boxes.verifyDone();
        }
        QVERIFY(QFile::rename(file + QStringLiteral(".away"), file));
        QVERIFY(viewers().isEmpty());
        QVERIFY(xrayView(f).isEnabled());
    }

    // One nurse on two workstations: each report shows the rows its workstation wrote.
    void eachWorkstationItsOwnRows()
    {
        RadiologyPagesFixture f;
        chartOfONeil(f);
        f.result("RADIOLOGY.tbXRResult", QStringLiteral("XR-8"), QStringLiteral("126015"), "X2", 1, QStringLiteral("Second film."));
        f.load(0);
        f.click(0, 1);
        xrayView(f).click();

        // A second connection named "WS-B"; "View" writes through it while the shared provider
        // returns it.
        const std::unique_ptr<db::Connection> other = f.openAnother(QStringLiteral("WS-B"));
        setSharedConnectionProvider([&other]() -> db::Connection & { return *other; });
        f.click(0, 2);
        xrayView(f).click();
        // Pointed back at the fixture's own connection for the checks below.
        setSharedConnectionProvider([&f]() -> db::Connection & { return f.conn(); });

        QCOMPARE(viewers().size(), 2);
        QStringList texts;
        for (frmReportViewer *v : viewers())
            texts << pagesText(*v);
        QCOMPARE(texts.filter(QStringLiteral("The baby's lungs are clear.")).size(), 1);
        QCOMPARE(texts.filter(QStringLiteral("Second film.")).size(), 1);
        QCOMPARE(texts.filter(QStringLiteral("Second film.")).front().contains(QStringLiteral("lungs")), false);
        // Two rows in all, one written by each workstation's print.
        QCOMPARE(f.conn().Query(QStringLiteral("SELECT COUNT(*) AS n FROM RADIOLOGY.tbRadioResult"))["n"].toInt32(), 2);
    }
};

NURSERY_TEST(RadiologyPrintTest)
#include "RadiologyPrintTest.moc"
