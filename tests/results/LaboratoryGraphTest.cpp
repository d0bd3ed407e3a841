/*
 * Tests the laboratory page's day-by-day table and its "View Graph?" prompt. tableOf126001 loads
 * three results and switches the page to the table. clickRow selects a row and emits Picked, as a
 * user's pick would, and viewers finds the report windows that are open. The cases replace the
 * reportOutput hooks to capture the report path, parameters and caption. cleanup restores the
 * hooks with resetReportOutput and deletes any viewer windows, so each case starts with none.
 */
#include "foundation/reports/ReportCommand.h"
#include "foundation/reports/frmReportViewer.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/FlexGrid.h"
#include "support/MessageScript.h"
#include "support/TestRegistry.h"
#include "LaboratoryFixture.h"

#include <QApplication>
#include <QFileInfo>
#include <QTest>

using testsupport::LaboratoryFixture;

namespace {

// CBC with a normal value on two days and PLATELETS without one, of 126001, on the table.
void tableOf126001(LaboratoryFixture &f)
{
    // Table row 1 is the HEMATOLOGY title, row 2 CBC with normal value 9 - 30, and row 3 PLATELETS
    // without one; the row numbers in the cases depend on this order.
    f.section("A", QStringLiteral("HEMATOLOGY"));
    f.exam("A1", QStringLiteral("CBC"), "A");
    f.exam("A2", QStringLiteral("PLATELETS"), "A");
    f.lab(QStringLiteral("R1"), QStringLiteral("126001"), "A1", 1, 8, QStringLiteral("12.1"), QStringLiteral("CS1"), QStringLiteral("9 - 30"));
    f.lab(QStringLiteral("R2"), QStringLiteral("126001"), "A1", 3, 8, QStringLiteral("11.0"), QStringLiteral("CS1"), QStringLiteral("9 - 30"));
    f.lab(QStringLiteral("R3"), QStringLiteral("126001"), "A2", 3, 9, QStringLiteral("250"), QStringLiteral("CS1"));
    // The padded ID shows the page trims it, since the graph receives "126001".
    f.txtId->setText(QStringLiteral(" 126001 "));
    f.laboratory->LoadLaboratoryResults();
    f.laboratory->TabularClick();
}

void clickRow(LaboratoryFixture &f, int row)
{
    // setRow only moves the current row; emitting Picked runs the page's handler.
    f.laboratory->mshflexLabTabular->setRow(row);
    emit f.laboratory->mshflexLabTabular->Picked();
}

QList<frmReportViewer *> viewers()
{
    QList<frmReportViewer *> found;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *v = qobject_cast<frmReportViewer *>(w))
            found << v;
    return found;
}

} // namespace

class LaboratoryGraphTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        resetReportOutput();
        qDeleteAll(viewers());
    }

    void asksOnlyOnExamRows_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("asked");
        QTest::newRow("section title") << 1 << false;
        QTest::newRow("exam with a normal value") << 2 << true;
        QTest::newRow("exam without one") << 3 << false;
    }
    // "View Graph?" only on an exam row with a normal value; No opens nothing.
    void asksOnlyOnExamRows()
    {
        QFETCH(int, row);
        QFETCH(bool, asked);
        LaboratoryFixture f;
        tableOf126001(f);
        int opened = 0;
        // Counts report opens, which must stay zero whether or not the question was asked.
        reportOutput().open = [&](const QString &, const QVariantList &) { ++opened; };
        testsupport::MessageScript boxes;
        // The No answer is scripted only for the row that should ask.
        if (asked)
            boxes.no(QStringLiteral("View Graph?"));
        clickRow(f, row);
        boxes.verifyDone();
        if (asked) {
            QCOMPARE(boxes.last().title, QStringLiteral("Confirmation"));
            QCOMPARE(boxes.last().icon, ui::Icon::None);
        }
        QCOMPARE(opened, 0);
    }

    // Yes previews the exam's results of the chart's admission: its two values, trimmed.
    void yesPreviewsTheGraph()
    {
        LaboratoryFixture f;
        tableOf126001(f);
        QString path;
        QVariantList values;
        QString caption = QStringLiteral("unset");
        // With both hooks replaced, this click only records the report path and its two
        // parameters: the admission and exam ID A1.
        reportOutput().open = [&](const QString &p, const QVariantList &v) { path = p, values = v; };
        reportOutput().show = [&](bool, const QString &c, bool) { caption = c; };
        testsupport::MessageScript boxes;
        boxes.yes(QStringLiteral("View Graph?"));
        clickRow(f, 2);
        QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("LaboratoryResult_InTabularFormat_Graph.rpt"));
        QCOMPARE(values, (QVariantList{"126001", "A1"}));
        // The preview is shown with an empty caption, so caption changes from "unset".
        QCOMPARE(caption, QString());

        resetReportOutput(); // the real report: both results of CBC, none of PLATELETS
        boxes.yes(QStringLiteral("View Graph?"));
        clickRow(f, 2);
        boxes.verifyDone();
        QCOMPARE(viewers().size(), 1);
        // Renders the report held by the single viewer window to read its first page.
        const auto doc = viewers().front()->CRViewer1->reportSource()->render();
        const QString text = doc->pageTexts(0).join(u'\n');
        QVERIFY2(text.contains(QStringLiteral("12.1")) && text.contains(QStringLiteral("11.0")), qPrintable(text));
        // 250 is the PLATELETS result, so its absence shows the graph is limited to exam A1.
        QVERIFY(!text.contains(QStringLiteral("250")));
    }
};

NURSERY_TEST(LaboratoryGraphTest)
#include "LaboratoryGraphTest.moc"
