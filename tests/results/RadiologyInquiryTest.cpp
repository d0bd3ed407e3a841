/*
 * Opens the frmXray inquiry form against the demo results database and checks what it asks for and
 * lists. The section code in gInquiryDept and the number in gCurrentHospNum are read while the
 * form is built, so both are set before the form is created. By the time the constructor returns,
 * the section's procedure has already been called, which ProcedureCalls records as one argument
 * list per call. The grid then holds the listed requests. Picking a row puts its column 8 text
 * into txtXrayInterp and turns on cmdOption[0].
 */
#include "foundation/Globals.h"
#include "platform/ui/FlexGrid.h"
#include "results/frmXray.h"
#include "support/ProcedureWatch.h"
#include "support/TestRegistry.h"
#include "DemoResultsFixture.h"

#include <QPushButton>
#include <QTest>
#include <QTextEdit>

using results::frmXray;

namespace {

// Column 1 of each row below the header. An empty list still has one blank row, so it yields one
// empty string, not an empty list.
QStringList requests(const ui::FlexGrid &g)
{
    QStringList found;
    for (int r = 1; r < g.Rows(); ++r)
        found << g.TextMatrix(r, 1);
    return found;
}

} // namespace

class RadiologyInquiryTest : public QObject {
    Q_OBJECT
private slots:
    void sections_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QStringList>("rows");
        // Rows are compared in grid order, so the order given here is part of what is expected.
        QTest::newRow("X-ray") << "XR" << "Nurse_GetXray" << QStringList{"XR-0107", "XR-0102", "XR-0101"};
        QTest::newRow("ultrasound") << "US" << "Nurse_GetUltra" << QStringList{"US-0033"};
        QTest::newRow("CT scan") << "CT" << "Nurse_GetCT" << QStringList{"CT-0009"};
    }
    // Each code asks its own procedure with the hospital number as it stands: the patient's
    // results of that section only, of every admission.
    void sections()
    {
        QFETCH(QString, code);
        QFETCH(QString, procedure);
        testsupport::DemoResultsDatabase db;
        testsupport::ProcedureCalls calls(procedure);
        gInquiryDept = code;
        gCurrentHospNum = QStringLiteral("H100005 ");
        frmXray w;
        // Exactly one call, with the number passed untrimmed, trailing blank included.
        QCOMPARE(calls.calls, (QList<QVariantList>{{QStringLiteral("H100005 ")}}));
        QTEST(requests(*w.mshflexXray), "rows");
        QCOMPARE(w.mshflexXray->Cols(), 9);
        // "&Print" stays off until a row is picked.
        QVERIFY(!w.cmdOption[0]->isEnabled());
    }

    void nothingAsked_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("empty") << "";
        // The code is matched case-sensitively, so lower case "xr" asks nothing.
        QTest::newRow("lower case") << "xr";
        QTest::newRow("unknown") << "MR";
    }
    // Another code asks nothing: the empty layout, and a click changes nothing.
    void nothingAsked()
    {
        QFETCH(QString, code);
        testsupport::DemoResultsDatabase db;
        testsupport::ProcedureCalls xray(QStringLiteral("Nurse_GetXray")), ultra(QStringLiteral("Nurse_GetUltra")),
            ct(QStringLiteral("Nurse_GetCT"));
        gInquiryDept = code;
        gCurrentHospNum = QStringLiteral("H100005");
        frmXray w;
        QVERIFY(xray.calls.isEmpty() && ultra.calls.isEmpty() && ct.calls.isEmpty());
        // The header row and one blank row; the nine columns are laid out even when nothing is
        // asked.
        QCOMPARE(w.mshflexXray->Rows(), 2);
        QCOMPARE(w.mshflexXray->Cols(), 9);
        // Picking the blank row leaves "&Print" off and the interpretation box empty.
        emit w.mshflexXray->Picked();
        QVERIFY(!w.cmdOption[0]->isEnabled());
        QVERIFY(w.txtXrayInterp->toPlainText().isEmpty());
    }

    // No patient picked: asked with an empty number, nothing found.
    void noPatient()
    {
        testsupport::DemoResultsDatabase db;
        testsupport::ProcedureCalls calls(QStringLiteral("Nurse_GetXray"));
        gInquiryDept = QStringLiteral("XR");
        frmXray w;
        // A single call whose only argument is an empty string.
        QCOMPARE(calls.calls, (QList<QVariantList>{{QString()}}));
        QCOMPARE(requests(*w.mshflexXray), QStringList{QString()});
        emit w.mshflexXray->Picked();
        QVERIFY(!w.cmdOption[0]->isEnabled());
    }

    // A row click shows its interpretation (column 8) and turns "&Print" on; "&Print" does
    // nothing.
    void rowClick()
    {
        testsupport::DemoResultsDatabase db;
        gInquiryDept = QStringLiteral("XR");
        gCurrentHospNum = QStringLiteral("H100005");
        frmXray w;
        // Row 2 is the second of the three X-ray requests listed for this patient in sections().
        w.mshflexXray->setRow(2);
        emit w.mshflexXray->Picked();
        QCOMPARE(w.txtXrayInterp->toPlainText(),
                 QStringLiteral("Fine granular opacities in both lung fields with air bronchograms, consistent with hyaline membrane disease."));
        QVERIFY(w.cmdOption[0]->isEnabled());
        w.cmdOption[0]->click();
        // 4 rows, the header plus the three requests, so "&Print" neither reloads nor clears the
        // list.
        QCOMPARE(w.mshflexXray->Rows(), 4);
    }

    // An interpretation kept as HTML lists and shows as its words.
    void htmlInterpretationShowsAsText()
    {
        testsupport::DemoResultsDatabase db;
        gInquiryDept = QStringLiteral("US");
        gCurrentHospNum = QStringLiteral("H100015");
        frmXray w;
        int row = 1;
        // The search stops at the last row, so TextMatrix stays in range; if nothing matches, the
        // next check fails on that last row.
        while (row < w.mshflexXray->Rows() - 1 && !w.mshflexXray->TextMatrix(row, 8).startsWith(QLatin1String("IMPRESSION")))
            ++row;
        QCOMPARE(w.mshflexXray->TextMatrix(row, 8), QStringLiteral("IMPRESSION: Normal abdominal ultrasound. No free fluid."));
        w.mshflexXray->setRow(row);
        emit w.mshflexXray->Picked();
        QCOMPARE(w.txtXrayInterp->toPlainText(), QStringLiteral("IMPRESSION: Normal abdominal ultrasound. No free fluid."));
    }
};

NURSERY_TEST(RadiologyInquiryTest)
#include "RadiologyInquiryTest.moc"
