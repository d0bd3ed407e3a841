#include "chart/frmFinal.h"
#include "components/requests/LabResultViewer.h"
#include "foundation/reports/frmReportViewer.h"
#include "platform/ui/FlexGrid.h"
#include "results/LaboratoryPage.h"
#include "results/RadiologyPages.h"
#include "results/heart/HeartStationPage.h"
#include "roads/RoadTest.h"
#include "support/TestRegistry.h"

#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

// The previews and prints of the chart's results pages, each from its own button on the row
// the nurse clicked: the laboratory's one exam and its tabular form, the ultrasound and CT
// "View", and a heart station package, which previews each exam it holds.
class ResultsPrintRoad : public roads::RoadTest {
    Q_OBJECT

    // The results chart of `baby` on the results sub-tab `page`, or nullptr (test failed).
    frmFinal *resultsOn(const QString &baby, int page)
    {
        frmFinal *chart = m_road->viewClinicalResults(baby);
        if (!chart) {
            QTest::qFail(qPrintable(QStringLiteral("no results chart for ") + baby), __FILE__, __LINE__);
            return nullptr;
        }
        if (!roads::Road::chooseTab(*chart->tabSSTab2, page)) {
            QTest::qFail(qPrintable(QStringLiteral("the results page %1 did not come").arg(page)), __FILE__, __LINE__);
            return nullptr;
        }
        return chart;
    }

    // The previews `press` opened beyond those open before it; the test fails when none came.
    QList<frmReportViewer *> previewsOf(const std::function<void()> &press)
    {
        const int before = int(m_road->previews().size());
        press();
        QTest::qWaitFor([&] { return m_road->previews().size() > before; }, 30000);
        QList<frmReportViewer *> shown = m_road->previews().mid(before);
        if (shown.isEmpty())
            QTest::qFail("no preview came", __FILE__, __LINE__);
        return shown;
    }

private slots:
    // "View Result Per Exam" shows the clicked row's one request in the registry's viewer;
    // its Print prints it and closes the viewer.
    void laboratoryResultPerExamPrints()
    {
        frmFinal *chart = resultsOn(QStringLiteral("126001"), 3);
        QVERIFY(chart);
        results::LaboratoryPage &lab = *chart->laboratory;
        const int row = roads::Road::findRow(*lab.mshflexLab, QStringLiteral("LR-1001"));
        QVERIFY(row > 0);
        roads::Road::clickCell(*lab.mshflexLab, row, 2);
        const int before = m_road->printed();
        QStringList requests;
        QString patient;
        m_road->modals().expect("components::frmLabResultViewer", [&](QDialog &d) {
            auto &w = static_cast<components::frmLabResultViewer &>(d);
            patient = w.lblPatient->text();
            for (int r = 1; r < w.grdResults->Rows(); ++r)
                requests << w.grdResults->TextMatrix(r, 1);
            QVERIFY(w.cmdPrint->isEnabled());
            QTest::mouseClick(w.cmdPrint, Qt::LeftButton);
        });
        QVERIFY(roads::Road::click(*chart, QStringLiteral("cmdLabView_0")));
        QTRY_COMPARE(m_road->modals().pending(), 0);
        QCOMPARE(patient, QStringLiteral("DELA CRUZ, BABY BOY MENDOZA"));
        QCOMPARE(requests, QStringList{QStringLiteral("LR-1001")});
        QCOMPARE(m_road->printed(), before + 1);
    }

    // "Print Tabular Format", once the table shows: the table of 126001's results previews
    // under her name and prints.
    void laboratoryTabularFormatPrints()
    {
        frmFinal *chart = resultsOn(QStringLiteral("126001"), 3);
        QVERIFY(chart);
        QVERIFY(!chart->laboratory->cmdPrintTab->isEnabled());
        QVERIFY(roads::Road::click(*chart, QStringLiteral("cmdTabular")));
        const QList<frmReportViewer *> shown = previewsOf([chart] { QVERIFY(roads::Road::click(*chart, QStringLiteral("cmdPrintTab"))); });
        QCOMPARE(shown.size(), 1);
        frmReportViewer &viewer = *shown.front();
        const QString text = roads::Road::pagesText(viewer);
        QVERIFY2(text.contains(QStringLiteral("DELA CRUZ")) && text.contains(QStringLiteral("BILIRUBIN TOTAL")), qPrintable(text));
        const int before = m_road->printed();
        QVERIFY(roads::Road::click(viewer, QStringLiteral("btnPrint")));
        QTRY_COMPARE(m_road->printed(), before + 1);
        QVERIFY(roads::Road::closeViewer(viewer));
        QVERIFY(roads::Road::click(*chart, QStringLiteral("cmdTabular")));
        QVERIFY(chart->laboratory->mshflexLab->isVisible());
    }

    // The "View" of the ultrasound and CT pages previews the clicked result with its
    // interpretation and the baby's name, and waits for the next click.
    void radiologyViewPreviews_data()
    {
        QTest::addColumn<QString>("baby");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("view");
        QTest::addColumn<QStringList>("holds");
        QTest::newRow("ultrasound") << "126015" << 1 << "US-0040" << "cmdResultU_2"
                                    << QStringList{"Normal abdominal ultrasound", "D'ANGELO"};
        QTest::newRow("CT scan") << "126005" << 2 << "CT-0009" << "cmdCTExit_2"
                                 << QStringList{"No intracranial hemorrhage", "NAVARRO"};
    }
    void radiologyViewPreviews()
    {
        QFETCH(QString, baby);
        QFETCH(int, page);
        QFETCH(QString, request);
        QFETCH(QString, view);
        QFETCH(QStringList, holds);
        frmFinal *chart = resultsOn(baby, page);
        QVERIFY(chart);
        ui::FlexGrid &grid = page == 1 ? *chart->radiology->mshflexUltra : *chart->radiology->mshflexCT;
        const int row = roads::Road::findRow(grid, request);
        QVERIFY(row > 0);
        roads::Road::clickCell(grid, row, 2);
        const QList<frmReportViewer *> shown = previewsOf([&] { QVERIFY(roads::Road::click(*chart, view)); });
        QCOMPARE(shown.size(), 1);
        const QString text = roads::Road::pagesText(*shown.front());
        for (const QString &t : holds)
            QVERIFY2(text.contains(t), qPrintable(QStringLiteral("\"%1\" missing from: %2").arg(t, text)));
        QVERIFY(!chart->findChild<QPushButton *>(view)->isEnabled());
        QVERIFY(roads::Road::closeViewer(*shown.front()));
    }

    // A heart station package's "View" previews each exam of the package, none of another.
    void heartPackagePreviewsItsExams()
    {
        frmFinal *chart = resultsOn(QStringLiteral("126005"), 4);
        QVERIFY(chart);
        results::HeartStationPage &page = *chart->heartStation;
        const int row = roads::Road::findRow(*page.mshflexHeart, QStringLiteral("HS-0310"));
        QVERIFY(row > 0);
        roads::Road::clickCell(*page.mshflexHeart, row, 2);
        const QList<frmReportViewer *> shown = previewsOf([chart] { QVERIFY(roads::Road::click(*chart, QStringLiteral("cmdExitResultE_2"))); });
        QString all;
        for (frmReportViewer *viewer : shown)
            all += roads::Road::pagesText(*viewer) + u'\n';
        for (const char *part : {"Normal chamber sizes", "Sinus rhythm, rate 138 per minute.", "Carotid arteries patent."})
            QVERIFY2(all.contains(QLatin1String(part)), qPrintable(QStringLiteral("\"%1\" missing from: %2").arg(QLatin1String(part), all)));
        for (const char *other : {"Small patent foramen ovale", "rate 142 per minute"})
            QVERIFY2(!all.contains(QLatin1String(other)), qPrintable(QStringLiteral("\"%1\" is in: %2").arg(QLatin1String(other), all)));
        for (frmReportViewer *viewer : shown)
            QVERIFY(roads::Road::closeViewer(*viewer));
    }
};

NURSERY_TEST(ResultsPrintRoad)
#include "ResultsPrintRoad.moc"
