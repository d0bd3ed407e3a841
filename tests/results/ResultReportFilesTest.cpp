/*
 * Checks that every result report file renders the hospital name, the patient and the expected
 * result texts. Each data row names a report file, the positional parameter list handed to it and
 * the texts that must appear. renders() opens the report on the demo results database, renders it
 * and joins the text of every page. It then checks for the row's texts plus the global company
 * name and the patient surname, and clears the global report before the next row.
 */
#include "foundation/Globals.h"
#include "foundation/reports/ReportProcedures.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDocument.h"
#include "support/TestRegistry.h"
#include "DemoResultsFixture.h"

#include <QTest>

// Every heart station and department report, opened with the values the chart gives it on
// the demo baby's results, prints the hospital, the patient and the result.
class ResultReportFilesTest : public QObject {
    Q_OBJECT
private slots:
    // Nine vascular and ECG files share one request number and the carotid sentence. Four duplex
    // variants share the same request number and the duplex sentence. The echo, hemodynamic,
    // blood-gas and neurology files each get a row of their own.
    void renders_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QStringList>("texts");
        const QStringList carotid{"Both common carotid arteries are patent"}, duplex{"Duplex: peak systolic velocities"};
        for (const char *file : {"AbdominalAorta2.rpt", "Carotid.rpt", "ArterialLower.rpt", "ArterialUpper.rpt", "RenalArtery.rpt",
                                 "Transcranial.rpt", "ResultECG.rpt", "VenousUpper.rpt", "VenousLower.rpt"})
            QTest::newRow(file) << file << QVariantList{"HS-0302"} << carotid;
        for (const char *file : {"Carotid2.rpt", "ArterialLower2.rpt", "ArterialUpper2.rpt", "RenalArtery1.rpt"})
            QTest::newRow(file) << file << QVariantList{"HS-0302"} << duplex;
        // The echo opened from View takes fifteen positional values, all empty strings except
        // slots 1 and 14, which carry the request number.
        QVariantList view(15, QString());
        view[1] = view[14] = QStringLiteral("HS-0301");
        QTest::newRow("echo from View") << "Exam_2DEcho_Adult.rpt" << view << QStringList{"Small patent foramen ovale"};
        // In a package the same echo file takes eleven values instead, with the request number in
        // slots 0 and 10.
        QVariantList package(11, QString());
        package[0] = package[10] = QStringLiteral("HS-0311");
        QTest::newRow("echo in a package") << "Exam_2DEcho_Adult.rpt" << package << QStringList{"good biventricular function"};
        QTest::newRow("hemodynamic") << "Exam_Hemodynamic.rpt" << QVariantList{"HS-0306", "NAVARRO, BABY BOY LIM", "", ""}
                                     << QStringList{"Right heart pressures"};
        // For this row the hospital number is both a parameter and an expected text, so the check
        // shows that the value reaches the printed page.
        QTest::newRow("blood gas") << "ABGResult.Rpt" << QVariantList{"PA-0020", "H100005", "123 Rizal Avenue"}
                                   << QStringList{"Compensated respiratory acidosis", "H100005"};
        QTest::newRow("EEG") << "EEGReport.Rpt" << QVariantList{"EEG-26-0031"} << QStringList{"Normal background activity"};
        QTest::newRow("EMG-NCV") << "EMG-NCVReport.Rpt" << QVariantList{"EMG-26-0032"}
                                 << QStringList{"Normal nerve conduction", "Median motor", "No spontaneous activity"};
    }
    void renders()
    {
        QFETCH(QString, file);
        QFETCH(QVariantList, values);
        QFETCH(QStringList, texts);
        // The fixture opens the demo results database for this row and closes it when renders()
        // returns, which happens after gReport has been reset.
        testsupport::DemoResultsDatabase d;
        gCompany = QStringLiteral("SAN ISIDRO MEDICAL CENTER");
        OpenReport(ReportFile(file), values);
        // The EMG-NCV report takes its nerve-conduction and EMG tables from two subreports, which
        // are opened after the main report with the request number and the hospital number.
        if (file == QLatin1String("EMG-NCVReport.Rpt"))
            for (const char *sub : {"NCVDataReport", "EMGDataReport"})
                OpenSubreport(QLatin1String(sub), {values[0], QStringLiteral("H100005")});
        const auto doc = gReport->render();
        QString text;
        // All pages are joined into one text, so an expected text may sit on any page.
        for (int page = 0; page < doc->pageCount(); ++page)
            text += doc->pageTexts(page).join(u'\n') + u'\n';
        for (const QString &expected : texts + QStringList{gCompany, QStringLiteral("NAVARRO")})
            QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" missing from:\n") + text));
        // The global report is cleared here; otherwise the next data row would start with this
        // row's report still open.
        gReport.reset();
    }
};

NURSERY_TEST(ResultReportFilesTest)
#include "ResultReportFilesTest.moc"
