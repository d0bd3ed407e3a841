#include "results/RadiologyPages.h"
#include "support/MessageScript.h"
#include "support/TestRegistry.h"
#include "ResultsFixture.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

using testsupport::RadiologyPagesFixture;

namespace {

const char *const kTables[] = {"RADIOLOGY.tbXRResult", "RADIOLOGY.tbUlResult", "RADIOLOGY.tbCTResult"};
const char *const kItems[] = {"X1", "U1", "C1"};
// Value labels of each page: number, transaction date, result date, exam, films, reader.
const int kValues[3][6] = {{6, 7, 8, 9, 10, 11}, {17, 16, 15, 14, 13, 12}, {29, 28, 27, 26, 25, 24}};

QString value(const RadiologyPagesFixture &f, int page, int detail)
{
    return f.pages->lblXrayInfo[kValues[page][detail]]->text();
}

QTextEdit &box(const RadiologyPagesFixture &f, int page)
{
    return *(page == 0 ? f.pages->txtXrayInterp : page == 1 ? f.pages->txtUltraInterp : f.pages->txtCTInterp);
}

QPushButton &view(const RadiologyPagesFixture &f, int page)
{
    return *(page == 0 ? f.pages->cmdResultX : page == 1 ? f.pages->cmdResultU : f.pages->cmdCTExit)[2];
}

// One result on each page for admission 126005, the chart's.
void oneResultEach(RadiologyPagesFixture &f)
{
    for (int page = 0; page < 3; ++page)
        f.result(kTables[page], QStringLiteral("Q%1").arg(page), QStringLiteral("126005"), kItems[page], 5,
                 QStringLiteral("text %1").arg(page));
    f.txtId->setText(QStringLiteral("126005"));
}

void loadAndClickEach(const RadiologyPagesFixture &f)
{
    for (int page = 0; page < 3; ++page) {
        f.load(page);
        f.click(page, 1);
    }
}

} // namespace

class RadiologyListsTest : public QObject {
    Q_OBJECT
private slots:
    // Each page lists the chart's admission only: not one whose number it begins, nor one
    // that begins with it; the admission box's trailing blank does not matter.
    void listsOnlyTheChartsAdmission()
    {
        RadiologyPagesFixture f;
        for (int page = 0; page < 3; ++page) {
            const QString prefix = QStringLiteral("R%1-").arg(page);
            f.result(kTables[page], prefix + u'1', QStringLiteral("126005"), kItems[page], 30, QStringLiteral("own first"));
            f.result(kTables[page], prefix + u'2', QStringLiteral("126005"), kItems[page], 10, QStringLiteral("own second"));
            f.result(kTables[page], prefix + u'3', QStringLiteral("1260051"), kItems[page], 20, QStringLiteral("longer"));
            f.result(kTables[page], prefix + u'4', QStringLiteral("12600"), kItems[page], 20, QStringLiteral("shorter"));
        }
        f.txtId->setText(QStringLiteral("126005 "));
        for (int page = 0; page < 3; ++page) {
            f.load(page);
            const QString prefix = QStringLiteral("R%1-").arg(page);
            QCOMPARE(f.grid(page).Rows(), 3);
            QCOMPARE(f.grid(page).TextMatrix(1, 1), prefix + u'1');
            QCOMPARE(f.grid(page).TextMatrix(2, 1), prefix + u'2');
            QCOMPARE(f.grid(page).TextMatrix(2, 8), QStringLiteral("own second"));
        }
        QCOMPARE(f.grid(1).TextMatrix(1, 2), QStringLiteral("CRANIAL ULTRASOUND"));
        QCOMPARE(f.grid(2).TextMatrix(1, 2), QStringLiteral("CT BRAIN"));
        QCOMPARE(f.grid(0).FormatString(),
                 QStringLiteral(" |<Trans. No |<Exam. Name               |<Trans. Date        |<Result Date       "
                                "|<DR. Lastname |<DR. Firstname |<DR. Middlename |<Interpretation"));
        QCOMPARE(f.grid(0).ColWidth(2), f.grid(0).ColWidth(0) + 3000);
    }

    // An empty section: the header and one empty row; its click empties the details and
    // disables "View".
    void emptyListDisablesView()
    {
        RadiologyPagesFixture f;
        f.result(kTables[1], QStringLiteral("US-1"), QStringLiteral("126005"), "U1", 5, QStringLiteral("normal"));
        f.txtId->setText(QStringLiteral("126005"));
        f.load(1);
        f.click(1, 1);
        QVERIFY(view(f, 1).isEnabled());
        QCOMPARE(value(f, 1, 0), QStringLiteral("US-1"));
        f.conn().Execute(QStringLiteral("DELETE FROM RADIOLOGY.tbUlResult"));
        f.load(1);
        QCOMPARE(f.grid(1).Rows(), 2);
        QVERIFY(f.grid(1).TextMatrix(1, 1).isEmpty());
        f.click(1, 1);
        QVERIFY(!view(f, 1).isEnabled());
        QVERIFY(value(f, 1, 0).isEmpty());
        QVERIFY(box(f, 1).toPlainText().isEmpty());
    }

    // A first result without a number keeps row 1; the next goes below it, and clicking the
    // first shows its details but reads no interpretation for an empty number.
    void firstResultWithoutNumberKeepsItsRow()
    {
        RadiologyPagesFixture f;
        f.result(kTables[0], QString(), QStringLiteral("126005"), "X1", 30, QStringLiteral("no number"));
        f.result(kTables[0], QStringLiteral("XR-2"), QStringLiteral("126005"), "X2", 10, QStringLiteral("second"));
        f.txtId->setText(QStringLiteral("126005"));
        f.load(0);
        QCOMPARE(f.grid(0).Rows(), 3);
        QCOMPARE(f.grid(0).TextMatrix(1, 2), QStringLiteral("CHEST AP"));
        QCOMPARE(f.grid(0).TextMatrix(2, 1), QStringLiteral("XR-2"));
        f.click(0, 1);
        QCOMPARE(value(f, 0, 3), QStringLiteral("CHEST AP"));
        QVERIFY(box(f, 0).toPlainText().isEmpty());
        QVERIFY(view(f, 0).isEnabled());
    }

    // The reader reads last name, " , ", first name and the middle name, which the X-ray
    // list leaves out (a trailing blank); the films never show.
    void readerAndDetails()
    {
        RadiologyPagesFixture f;
        oneResultEach(f);
        const char *readers[] = {"LAUREL , MARISSA ", "LAUREL , MARISSA TIU", "LAUREL , MARISSA TIU"};
        for (int page = 0; page < 3; ++page) {
            f.load(page);
            f.click(page, 1);
            QCOMPARE(value(f, page, 5), QLatin1String(readers[page]));
            QCOMPARE(value(f, page, 0), QStringLiteral("Q%1").arg(page));
            QCOMPARE(value(f, page, 1), f.grid(page).TextMatrix(1, 3));
            QCOMPARE(value(f, page, 2), f.grid(page).TextMatrix(1, 4));
            QVERIFY(value(f, page, 4).isEmpty());
            QCOMPARE(box(f, page).toPlainText(), QStringLiteral("text %1").arg(page));
        }
    }

    // The interpretation is the clicked request's of the chart's admission, shown as HTML
    // when written so; an ultrasound exam missing from the catalogue is listed by its code
    // without an interpretation.
    void interpretations()
    {
        RadiologyPagesFixture f;
        f.result(kTables[0], QStringLiteral("XR-1"), QStringLiteral("126005"), "X1", 5,
                 QStringLiteral("<html><body><p><b>IMPRESSION:</b> clear</p></body></html>"));
        f.result(kTables[0], QStringLiteral("XR-1"), QStringLiteral("126099"), "X1", 5, QStringLiteral("another baby's"));
        f.result(kTables[1], QStringLiteral("US-9"), QStringLiteral("126005"), "U404", 5, QStringLiteral("uncatalogued"));
        f.txtId->setText(QStringLiteral("126005"));
        f.load(0);
        QCOMPARE(f.grid(0).TextMatrix(1, 8), QStringLiteral("IMPRESSION: clear")); // the list shows words, not tags
        f.click(0, 1);
        QCOMPARE(box(f, 0).toPlainText(), QStringLiteral("IMPRESSION: clear"));
        f.load(1);
        QCOMPARE(f.grid(1).TextMatrix(1, 2), QStringLiteral("U404"));
        f.click(1, 1);
        QCOMPARE(box(f, 1).toPlainText(), QStringLiteral("uncatalogued")); // its exam left the catalogue
        QVERIFY(view(f, 1).isEnabled());
    }

    // Reloading the X-ray list empties the details of all three pages and its own box; the
    // other pages keep their interpretations. Their own reload empties only their box.
    void xrayReloadEmptiesEveryPagesDetails()
    {
        RadiologyPagesFixture f;
        oneResultEach(f);
        loadAndClickEach(f);
        f.load(2);
        QVERIFY(box(f, 2).toPlainText().isEmpty());
        QCOMPARE(value(f, 2, 0), QStringLiteral("Q2"));
        f.load(0);
        for (int page = 0; page < 3; ++page)
            for (int detail = 0; detail < 6; ++detail)
                QVERIFY2(value(f, page, detail).isEmpty(), qPrintable(QStringLiteral("page %1 detail %2").arg(page).arg(detail)));
        QVERIFY(box(f, 0).toPlainText().isEmpty());
        QCOMPARE(box(f, 1).toPlainText(), QStringLiteral("text 1"));
    }

    // Another admission: nothing of the last one stays, and "View" is off everywhere.
    void clearForAnotherAdmission()
    {
        RadiologyPagesFixture f;
        oneResultEach(f);
        loadAndClickEach(f);
        f.pages->Clear();
        for (int page = 0; page < 3; ++page) {
            QCOMPARE(f.grid(page).Rows(), 2);
            QVERIFY(f.grid(page).TextMatrix(1, 1).isEmpty());
            QVERIFY(box(f, page).toPlainText().isEmpty());
            QVERIFY(!view(f, page).isEnabled());
            for (int detail = 0; detail < 6; ++detail)
                QVERIFY(value(f, page, detail).isEmpty());
        }
    }

    // A failing "Refresh" is told with the error notice once.
    void failingRefreshIsTold()
    {
        RadiologyPagesFixture f;
        f.txtId->setText(QStringLiteral("126005"));
        gNurseResults = nullptr;
        testsupport::MessageScript boxes;
        boxes.ok(QStringLiteral("results component"));
        f.pages->ButtonClick(0, 0);
        boxes.verifyDone();
    }
};

NURSERY_TEST(RadiologyListsTest)
#include "RadiologyListsTest.moc"
