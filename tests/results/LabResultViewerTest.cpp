/*
 * Tests the laboratory result viewer against the fixture's database. seedResults puts three
 * results of admission 126001 and one of 126002 on the tables. shown drives the viewer's modal
 * window through a ModalScript: it reads the header labels and the grid's request column, then
 * presses Print or Close. The data-driven case checks that a request number or a charge slip
 * selects only that admission's rows. The other cases open the report file directly to check the
 * printed page, and count PDF files against ViewMode and PrintAllowed.
 */
#include "components/requests/LabResultViewer.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDocument.h"
#include "platform/ui/FlexGrid.h"
#include "support/ModalScript.h"
#include "support/TestRegistry.h"
#include "LaboratoryFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using testsupport::LaboratoryFixture;

namespace {

// Admission 126001 has A-1 and A-2 on slip CS1 and A-3 on CS2. B-1 belongs to 126002, which has no
// tbPatient row, and its slip CS9 is used by no other result.
void seedResults(LaboratoryFixture &f)
{
    f.section("H", QStringLiteral("HEMATOLOGY"));
    f.exam("E1", QStringLiteral("CBC"), "H");
    // The master row gives the header name "ABAD, BABY BOY CRUZ" (last, first middle), and
    // tbPatient ties admission 126001 to it and to room NICU-01.
    server::insertRow(f.conn(), "PATIENT_DATA.tbMaster", {{"HospNum", "H1"}, {"LastName", "ABAD"}, {"FirstName", "BABY BOY"}, {"MiddleName", "CRUZ"}});
    server::insertRow(f.conn(), "PATIENT_DATA.tbPatient", {{"IDNum", "126001"}, {"HospNum", "H1"}, {"RoomID", "NICU-01"}, {"AdmDate", QDateTime(QDate(2026, 11, 30), QTime(8, 0))}});
    // Results fall on December 1 to 3 at 8:00; the cases read only their request numbers, never
    // the result texts.
    f.lab(QStringLiteral("A-1"), QStringLiteral("126001"), "E1", 1, 8, QStringLiteral("one"), QStringLiteral("CS1"));
    f.lab(QStringLiteral("A-2"), QStringLiteral("126001"), "E1", 2, 8, QStringLiteral("two"), QStringLiteral("CS1"));
    f.lab(QStringLiteral("A-3"), QStringLiteral("126001"), "E1", 3, 8, QStringLiteral("three"), QStringLiteral("CS2"));
    f.lab(QStringLiteral("B-1"), QStringLiteral("126002"), "E1", 1, 8, QStringLiteral("other baby"), QStringLiteral("CS9"));
}

// What the window shows for the viewer's properties: header, then the requests; `print`
// presses "Print" instead of closing.
QStringList shown(components::clsLabResultViewer &v, bool print, bool *printed)
{
    QStringList out;
    testsupport::ModalScript modals;
    // The window is modal, so the callback reads it and presses a button from inside the script.
    modals.expect("components::frmLabResultViewer", [&out, print](QDialog &d) {
        auto &w = static_cast<components::frmLabResultViewer &>(d);
        out << w.lblPatient->text() << w.lblRoom->text();
        // Row 0 is the header, and rows with an empty column 1 are skipped, so only rows carrying
        // a request number are collected.
        for (int r = 1; r < w.grdResults->Rows(); ++r)
            if (!w.grdResults->TextMatrix(r, 1).isEmpty())
                out << w.grdResults->TextMatrix(r, 1);
        QTest::mouseClick(print ? w.cmdPrint : w.cmdClose, Qt::LeftButton);
    });
    *printed = v.Show_Results();
    modals.verifyDone();
    return out;
}

} // namespace

class LabResultViewerTest : public QObject {
    Q_OBJECT
private slots:
    void showsWhatBelongsToTheAdmission_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("slip");
        QTest::addColumn<QStringList>("requests");
        // A request narrows the list to that row; an empty request with slip CS1 gives both CS1
        // rows; a slip or request of 126002 shows nothing, though CS9 and B-1 exist.
        QTest::newRow("per request") << "A-2" << "CS1" << QStringList{"A-2"};
        QTest::newRow("per slip") << "" << "CS1" << QStringList{"A-1", "A-2"};
        QTest::newRow("another admission's slip") << "" << "CS9" << QStringList{};
        QTest::newRow("another admission's request") << "B-1" << "" << QStringList{};
    }
    void showsWhatBelongsToTheAdmission()
    {
        QFETCH(QString, request);
        QFETCH(QString, slip);
        QFETCH(QStringList, requests);
        LaboratoryFixture f;
        seedResults(f);
        components::clsLabResultViewer &v = f.viewer();
        v.IDNumber = QStringLiteral("126001");
        v.RequestNum = request;
        v.CSNumber = slip;
        // A stale name, so the expected header proves the name is read from tbMaster and not from
        // this property.
        v.Patientname = QStringLiteral("LEFT BY ANOTHER CALLER");
        // Starts true, so the check below proves that Show_Results returned false after Close.
        bool printed = true;
        QCOMPARE(shown(v, false, &printed), QStringList({"ABAD, BABY BOY CRUZ", "NICU-01"}) + requests);
        QVERIFY(!printed);
    }

    // The printed page reads the hospital's name and address itself (the viewer prints outside
    // the program's reports), keeps each caption beside its value, and a result's date with its time.
    void thePageNamesTheHospitalAndKeepsItsLinesWhole()
    {
        LaboratoryFixture f;
        seedResults(f);
        server::insertRow(f.conn(), "PATIENT_DATA.tbHospitalInfo", {{"Company", "SAN ISIDRO MEDICAL CENTER"}, {"Address1", "QUEZON CITY"}});
        auto r = report::Report::open(QCoreApplication::applicationDirPath() + QStringLiteral("/Reports/LabResultViewer.rpt"));
        r->logOn(f.conn());
        // Four values in the report's order: admission 126001, an empty request, slip CS1 and
        // N001.
        r->setParameterValues({QStringLiteral("126001"), QString(), QStringLiteral("CS1"), QStringLiteral("N001")});
        const QStringList lines = r->render()->pageLines(0);
        for (const QString &line : {QStringLiteral("SAN ISIDRO MEDICAL CENTER"), QStringLiteral("QUEZON CITY"), QStringLiteral("Room: NICU-01")})
            QVERIFY2(lines.contains(line), qPrintable(line + QStringLiteral(" not in:\n") + lines.join(u'\n')));
        // A date with its time on one line, e.g. "12/01/2026 08:00 AM", must match whole.
        QVERIFY2(!lines.filter(QRegularExpression(QStringLiteral("\\d{2}/\\d{2}/\\d{4} \\d{2}:\\d{2} [AP]M"))).isEmpty(), qPrintable(lines.join(u'\n')));
    }

    // ViewMode 1 prints at once, one PDF; "Print" in the window prints and answers so.
    void prints()
    {
        LaboratoryFixture f;
        seedResults(f);
        QTemporaryDir dir;
        // Prints are written as PDFs into this directory, so counting the files counts the prints.
        qputenv("NURSERY_PRINT_DIR", dir.path().toUtf8());
        components::clsLabResultViewer &v = f.viewer();
        v.IDNumber = QStringLiteral("126001");
        v.CSNumber = QStringLiteral("CS1");
        // With ViewMode 1 no window is shown, so no ModalScript is needed.
        v.ViewMode = 1;
        QVERIFY(v.Show_Results());
        QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files).size(), 1);
        v.ViewMode = 0;
        bool printed = false;
        shown(v, true, &printed);
        QVERIFY(printed);
        QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files).size(), 2);

        // a caller without the right to print: nothing prints, the window has no "Print"
        v.PrintAllowed = false;
        v.ViewMode = 1;
        QVERIFY(!v.Show_Results());
        v.ViewMode = 0;
        bool offered = true;
        testsupport::ModalScript modals;
        modals.expect("components::frmLabResultViewer", [&offered](QDialog &d) {
            auto &w = static_cast<components::frmLabResultViewer &>(d);
            offered = w.cmdPrint->isVisible();
            QTest::mouseClick(w.cmdClose, Qt::LeftButton);
        });
        QVERIFY(!v.Show_Results());
        modals.verifyDone();
        QVERIFY(!offered);
        // Still two files: neither call made with PrintAllowed off wrote a PDF.
        QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files).size(), 2);
        // Unset so that no later test writes into this temporary directory, which is removed along
        // with dir.
        qunsetenv("NURSERY_PRINT_DIR");
    }
};

NURSERY_TEST(LabResultViewerTest)
#include "LabResultViewerTest.moc"
