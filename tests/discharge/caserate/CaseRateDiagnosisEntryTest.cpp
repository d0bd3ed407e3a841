/*
 * Drives diagnosis entry in the case-rate form and in the ICD search component, answering every
 * window they open through scripts. ModalScript runs each queued action when a dialog of the named
 * class opens, in the order they were queued. MessageScript answers message boxes and records
 * them. A scenario therefore only passes if the code opens its windows in exactly the queued
 * order. The entry test runs its whole scenario inside the action for frmHBPSCaseRate itself,
 * because exec blocks until that form closes.
 */
#include "components/search/CodeSearch.h"
#include "discharge/caserate/CaseRateFixture.h"
#include "discharge/caserate/CaseRateLayout.h"
#include "discharge/caserate/frmSpecificDiagnosis.h"
#include "foundation/frmCustomMessage.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "support/MessageScript.h"
#include "support/ModalScript.h"
#include "support/TestRegistry.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

using testsupport::CaseRateWard;
using testsupport::MessageScript;
using testsupport::ModalScript;

namespace {

const ui::ColumnTable &icd() { return caseRateDiagnosisColumns(); }

// Reads a cell by column key, so the checks do not depend on column positions.
QString cell(const ui::FlexGrid &g, int row, const char *key) { return icd().text(g, row, key); }

// The codes the pick window offered, in order; then closed with Esc.
ModalScript::Action listed(QStringList &codes)
{
    // Captures the list by reference, so the caller's QStringList must still exist when the dialog
    // opens. Row 0 is the header. Column 1 holds the code.
    return [&codes](QDialog &d) {
        auto &w = static_cast<components::frmCodeSearch &>(d);
        for (int row = 1; row < w.grdList->Rows(); ++row)
            codes << w.grdList->TextMatrix(row, 1);
        // Esc closes the list without a choice, which is why the calls using this action expect
        // ValidateICDCode to return false.
        QTest::keyClick(w.grdList, Qt::Key_Escape);
    };
}

// Double-clicks the description of `row` in the dialog's list and confirms it.
ModalScript::Action pick(int row)
{
    return [row](QDialog &d) {
        auto &dialog = static_cast<frmSpecificDiagnosis &>(d);
        ui::FlexGrid &g = *dialog.flxDiagnoses;
        QWidget *viewport = g.view()->viewport();
        // cellRect is in grid coordinates, but the mouse events go to the view's viewport. The
        // point is therefore mapped into viewport coordinates.
        const QPoint p = viewport->mapFrom(&g, g.cellRect(row, 1).center());
        // The single click moves to the row before the double-click acts on it.
        QTest::mouseClick(viewport, Qt::LeftButton, {}, p);
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, p);
        dialog.cmdOk->click();
    };
}

// Clicks column 1 of the row, which must bring up txtDiagEntry. selectAll makes the typed text
// replace what is already there, and Return submits it.
void typeCode(frmHBPSCaseRate &f, int row, const QString &text)
{
    QWidget *viewport = f.mshflxICD->view()->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, viewport->mapFrom(f.mshflxICD, f.mshflxICD->cellRect(row, 1).center()));
    QVERIFY(f.txtDiagEntry->isVisible());
    f.txtDiagEntry->selectAll();
    QTest::keyClicks(f.txtDiagEntry, text);
    QTest::keyClick(f.txtDiagEntry, Qt::Key_Return);
}


} // namespace

class CaseRateDiagnosisEntryTest : public QObject {
    Q_OBJECT
private slots:
    // An exact code settles without a window; a keyword lists its matches, the case-rate
    // codes first; a closed window answers False.
    void component()
    {
        CaseRateWard ward;
        components::clsICDCodeSearch &search = *ICDSearch();
        ModalScript modals;
        // With isphilhealth set, an exact code is accepted with no window and is stored in
        // clsICD.ICDCode.
        search.clsICD.isphilhealth = true;
        QVERIFY(search.ValidateICDCode(QStringLiteral("P22.0"), QStringLiteral("Diagnosis")));
        QCOMPARE(search.clsICD.ICDCode, QStringLiteral("P22.0"));
        QStringList codes;
        modals.expect("components::frmCodeSearch", listed(codes));
        // A keyword that is not an exact code opens the pick window. Here "p" lists four codes,
        // the three with a case rate ahead of P07.3, which has none.
        QVERIFY(!search.ValidateICDCode(QStringLiteral("p"), QStringLiteral("Diagnosis")));
        QCOMPARE(codes, (QStringList{"P22.0", "P36.9", "P59.9", "P07.3"}));
        codes.clear();
        modals.expect("components::frmCodeSearch", listed(codes));
        QVERIFY(!search.ValidateICDCode(QStringLiteral("NEONATAL"), QStringLiteral("Diagnosis")));
        // A single match still goes through the window rather than settling on its own.
        QCOMPARE(codes, QStringList{"P59.9"});
        MessageScript boxes;
        // No match shows only a Notification box and opens no window.
        boxes.ok(QStringLiteral("No diagnosis code or description begins with \"XYZZY\"."));
        QVERIFY(!search.ValidateICDCode(QStringLiteral("XYZZY"), QStringLiteral("Diagnosis")));
        boxes.verifyDone();
        QCOMPARE(boxes.last().title, QStringLiteral("Notification"));
        modals.expect("components::frmCodeSearch", [](QDialog &d) {
            // Return takes the highlighted first row, so this call returns true.
            QTest::keyClick(static_cast<components::frmCodeSearch &>(d).grdList, Qt::Key_Return);
        });
        search.clsICD.isphilhealth = false;
        QVERIFY(search.ValidateICDCode());
        QCOMPARE(search.clsICD.ICDCode, QStringLiteral("P07.3")); // the whole list, by code
        modals.verifyDone();
    }

    void entry()
    {
        CaseRateWard ward;
        ward.set(QStringLiteral("UseICDNurseDischarge"), 1);
        ModalScript modals;
        QStringList messages;
        // Collects each custom message's text, so the order of messages can be compared after the
        // form closes.
        const auto message = [&messages](QDialog &d) { messages << static_cast<frmCustomMessage &>(d).txtMessage->toPlainText(); };
        QStringList offered;
        modals.expect("frmHBPSCaseRate", [&](QDialog &d) {
            auto &f = static_cast<frmHBPSCaseRate &>(d);
            ui::FlexGrid &g = *f.mshflxICD;
            // "p2" is shorter than three characters. It raises the first queued message and leaves
            // the grid enabled.
            typeCode(f, 1, QStringLiteral("p2"));
            QVERIFY(g.isEnabled());
            // Lower-case input is stored in capitals. This opens frmSpecificDiagnosis, where
            // pick(2) chooses the moderate description. Copy mirrors that description, and the
            // current column moves on to Description.
            typeCode(f, 1, QStringLiteral("p22.0"));
            QCOMPARE(cell(g, 1, "ICD"), QStringLiteral("P22.0"));
            QCOMPARE(cell(g, 1, "CaseRate"), QStringLiteral("RESPIRATORY DISTRESS SYNDROME"));
            QCOMPARE(g.CellForeColor(1, icd().col("CaseRate")), ui::OleColor(0xFF0000));
            QCOMPARE(cell(g, 1, "Description"), QStringLiteral("RESPIRATORY DISTRESS SYNDROME, MODERATE"));
            QCOMPARE(cell(g, 1, "Copy"), QStringLiteral("RESPIRATORY DISTRESS SYNDROME, MODERATE"));
            // Both fees are shown with thousands separators.
            QCOMPARE(cell(g, 1, "HospitalFee") + u'/' + cell(g, 1, "ProfessionalFee"), QStringLiteral("7,000/3,000"));
            QCOMPARE(g.Col(), icd().col("Description"));
            QVERIFY(!f.txtDiagEntry->isVisible());
            // the same code in another row
            typeCode(f, 2, QStringLiteral("P22.0"));
            QCOMPARE(cell(g, 2, "ICD"), QString());
            // ... but in its own row it is no duplicate; the dialog cancelled writes no code
            typeCode(f, 1, QStringLiteral("P22.0"));
            QCOMPARE(cell(g, 1, "ICD"), QString());
            // The second frmSpecificDiagnosis is cancelled. That sets blnCancelled and clears row
            // 1's code.
            QVERIFY(f.blnCancelled);
            typeCode(f, 2, QStringLiteral("P07.3"));
            // No frmSpecificDiagnosis is queued for P07.3, so a code without a case rate fills its
            // row with no window.
            QCOMPARE(cell(g, 2, "CaseRate"), QStringLiteral("No case rate."));
            QCOMPARE(g.CellForeColor(2, icd().col("CaseRate")), ui::OleColor(0xFF));
            QCOMPARE(cell(g, 2, "Description"), QStringLiteral("OTHER PRETERM INFANTS"));
            QCOMPARE(cell(g, 2, "HospitalFee"), QString());
            // an empty box goes to the component's list at once
            typeCode(f, 3, QString());
            // The empty entry lists five codes, one more than the "p" keyword gave. Esc then
            // leaves row 3 empty.
            QCOMPARE(offered.size(), 5);
            QCOMPARE(cell(g, 3, "ICD"), QString());
            // a code on the last row adds one; beyond ten rows the grid scrolls
            g.setRows(12);
            typeCode(f, 11, QStringLiteral("P59.9"));
            QCOMPARE(g.Rows(), 13);
            QTRY_VERIFY(g.TopRow() > 1); // towards row Rows - 8, as far as the view goes
            // a failing look-up is told and the grid stays usable
            gICDSearch = nullptr;
            typeCode(f, 4, QStringLiteral("P36.9"));
            QVERIFY(g.isEnabled());
            QCOMPARE(cell(g, 4, "ICD"), QString());
        });
        // Queue order matches the typing above: "p2", p22.0, the duplicate in row 2, then P22.0
        // again in row 1.
        modals.expect("frmCustomMessage", message)
            .expect("frmSpecificDiagnosis", pick(2))
            .expect("frmCustomMessage", message)
            .expect("frmSpecificDiagnosis", [](QDialog &d) { static_cast<frmSpecificDiagnosis &>(d).cmdCancel->click(); });
        modals.expect("components::frmCodeSearch", listed(offered));
        MessageScript boxes;
        boxes.ok(QStringLiteral("The diagnosis-code search is not started."));
        frmHBPSCaseRate f;
        f.exec();
        modals.verifyDone();
        boxes.verifyDone();
        QCOMPARE(messages, (QStringList{"Please enter at least three characters for the search keyword.",
                                        "P22.0 is already selected. Please double-check the code."}));
    }
};

// Registers the test class. Including the .moc is required because Q_OBJECT is declared in this
// .cpp.
NURSERY_TEST(CaseRateDiagnosisEntryTest)
#include "CaseRateDiagnosisEntryTest.moc"
