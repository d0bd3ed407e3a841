/*
 * Drives 126012's case-rate order from her chart through two of its child dialogs, using the
 * road's modal script. Each dialog is queued with expect() before the action that opens it, and
 * its handler runs while the dialog is shown. The order's own handler queues the message window
 * and the procedure-description dialog from inside itself, so both are used up before the order
 * closes. The coded rows are read from the database before the order opens and again after it
 * closes, and must match, so closing without saving is shown to write nothing.
 */
#include "chart/frmFinal.h"
#include "discharge/caserate/CaseRateLayout.h"
#include "discharge/caserate/frmHBPSCaseRate.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "roads/RoadTest.h"
#include "support/TestRegistry.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

using Modals = testsupport::ModalScript;

namespace {

// Mouse events go to the grid's viewport, which can sit offset inside the grid, so the cell centre
// is mapped from grid coordinates into viewport coordinates.
QPoint cellCentre(ui::FlexGrid &g, int row, int col)
{
    return g.view()->viewport()->mapFrom(&g, g.cellRect(row, col).center());
}

// The diagnosis grid's pop-up menu opened with a right-click on (row, col), and `item`
// clicked in it with the mouse.
void popUp(frmHBPSCaseRate &f, int row, int col, QAction *item)
{
    ui::FlexGrid &g = *f.mshflxICD;
    // The menu click is put on a zero timer before the right-click is sent, because the
    // right-click may not return until the menu closes. From that wait the timer polls up to 60
    // seconds for the menu to show, then clicks the item at its own geometry.
    QTimer::singleShot(0, &f, [&f, item] {
        QVERIFY(QTest::qWaitFor([&f] { return f.mnuPop->isVisible(); }, 60000));
        QTest::mouseClick(f.mnuPop, Qt::LeftButton, {}, f.mnuPop->actionGeometry(item).center());
    });
    QTest::mouseClick(g.view()->viewport(), Qt::RightButton, {}, cellCentre(g, row, col));
}

} // namespace

// On Baby RAMIREZ's (126012) case-rate order: a diagnosis search of two letters is refused
// in the order's own message window, and her exchange transfusion gets a final description
// through "Edit RVS Description", which refuses an empty one. Closed unsaved, nothing is
// written.
class CaseRateDialogsRoad : public roads::RoadTest {
    Q_OBJECT
public:
    // Before the road starts, the setup lambda sets UseICDNurseDischarge to 1 in the hospital
    // info, so the order opens with diagnosis coding on.
    CaseRateDialogsRoad()
        : roads::RoadTest([](db::Connection &c) { c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET UseICDNurseDischarge = 1")); })
    {
    }

private:
    // Returns one "ICD|RVS|ICDDescription|RVSDescription" line per coded row of 126012, ordered by
    // ICD then RVS. Two snapshots are equal only when no row was added, removed or changed.
    QStringList coded()
    {
        QStringList out;
        const db::Recordset rs = m_road->conn().Query(
            QStringLiteral("SELECT ICD, RVS, ICDDescription, RVSDescription FROM STATION.tbPxICDRVS WHERE IDNUM = '126012' ORDER BY ICD, RVS"));
        for (const QVariantList &r : rs.rows())
            out << r[0].toString() + u'|' + r[1].toString() + u'|' + r[2].toString() + u'|' + r[3].toString();
        return out;
    }

private slots:
    void messageAndProcedureDescription()
    {
        frmFinal *chart = m_road->openChart(QStringLiteral("126012"));
        QVERIFY(chart);
        const QStringList before = coded();
        Modals &modals = m_road->modals();
        QString message, description;
        // Queued before the chart's cmdNextPatient_6 click below. The handler does all its work
        // while the order is shown and must close the order itself.
        modals.expect("frmHBPSCaseRate", [&](QDialog &d) {
            auto &f = static_cast<frmHBPSCaseRate &>(d);
            QTRY_VERIFY(f.isActiveWindow());
            ui::FlexGrid &g = *f.mshflxICD;
            // A left click on row 2's code cell brings up the diagnosis editor over it.
            QTest::mouseClick(g.view()->viewport(), Qt::LeftButton, {}, cellCentre(g, 2, 1));
            QTRY_VERIFY(f.txtDiagEntry->isVisible());
            // Queued before the keys are typed, because Return on the two-letter keyword opens
            // this window. Its text is kept for the check made after the order closes, and
            // Command1 must dismiss it.
            modals.expect("frmCustomMessage", [&message](QDialog &m) {
                message = m.findChild<QPlainTextEdit *>(QStringLiteral("txtMessage"))->toPlainText();
                QVERIFY(roads::Road::click(m, QStringLiteral("Command1")));
                QVERIFY(!m.isVisible());
            });
            QTest::keyClicks(f.txtDiagEntry, QStringLiteral("p2"));
            QTest::keyClick(f.txtDiagEntry, Qt::Key_Return);
            // Nothing left pending shows that the message came and went. The empty ICD cell shows
            // that the refused search filled nothing in.
            QCOMPARE(modals.pending(), 0);
            QCOMPARE(caseRateDiagnosisColumns().text(g, 2, "ICD"), QString());

            // Row 1 holds the exchange transfusion, RVS 36450, the row the pop-up menu edits
            // below.
            QCOMPARE(caseRateDiagnosisColumns().text(g, 1, "RVS"), QStringLiteral("36450"));
            modals.expect("frmSpecificProcedure", [this](QDialog &p) {
                auto *text = p.findChild<QTextEdit *>(QStringLiteral("txtProcedure"));
                QVERIFY(text);
                QCOMPARE(p.findChild<QLineEdit *>(QStringLiteral("txtOriginalProcedure"))->text(),
                         QStringLiteral("EXCHANGE TRANSFUSION, BLOOD; NEWBORN"));
                // Ctrl+A followed by Delete empties the final description, the case cmdOk must
                // refuse.
                text->setFocus();
                QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(text, Qt::Key_Delete);
                m_road->boxes().ok(QStringLiteral("Please enter the Final RVS Description."));
                QVERIFY(roads::Road::click(p, QStringLiteral("cmdOk")));
                QCOMPARE(m_road->boxes().pending(), 0);
                // After the refusal the dialog must still be open, ready for a new description.
                QVERIFY(p.isVisible());
                QTest::keyClicks(text, QStringLiteral("DOUBLE VOLUME EXCHANGE TRANSFUSION"));
                QVERIFY(roads::Road::click(p, QStringLiteral("cmdOk")));
                QVERIFY(!p.isVisible());
            });
            popUp(f, 1, 1, f.mnuEditRVS);
            QCOMPARE(modals.pending(), 0);
            // Read after the description dialog has closed, to check that its text reached the
            // grid row.
            description = caseRateDiagnosisColumns().text(g, 1, "Description");
            // Command1_2 closes the order without saving. The final coded() comparison depends on
            // that.
            QVERIFY(roads::Road::click(f, QStringLiteral("Command1_2")));
        });
        QVERIFY(roads::Road::click(*chart, QStringLiteral("cmdNextPatient_6")));
        QTRY_COMPARE(modals.pending(), 0);
        QCOMPARE(message, QStringLiteral("Please enter at least three characters for the search keyword."));
        QCOMPARE(description, QStringLiteral("DOUBLE VOLUME EXCHANGE TRANSFUSION"));
        QCOMPARE(coded(), before);
    }
};

NURSERY_TEST(CaseRateDialogsRoad)
#include "CaseRateDialogsRoad.moc"
