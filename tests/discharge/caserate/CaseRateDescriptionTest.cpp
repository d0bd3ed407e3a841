/*
 * Tests how final case-rate descriptions are chosen. LoadSpecificDiagnoses fills the list of
 * frmSpecificDiagnosis either from a code's own sub-descriptions or from semicolon-separated text.
 * The two dialogs then write the chosen final diagnosis or procedure text into a diagnosis-grid
 * row. Each dialog is reached through instance(), given a grid and a cancel flag with setTarget,
 * and run with exec() while a ModalScript clicks through it and a MessageScript answers the box it
 * raises on blank input. cleanup unloads both singletons, so no list or target carries over from
 * one test function to the next.
 */
#include "discharge/caserate/CaseRateFixture.h"
#include "discharge/caserate/CaseRateLayout.h"
#include "discharge/caserate/frmSpecificDiagnosis.h"
#include "discharge/caserate/frmSpecificProcedure.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "server/Rows.h"
#include "support/MessageScript.h"
#include "support/ModalScript.h"
#include "support/TestRegistry.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTextEdit>

using testsupport::CaseRateWard;
using testsupport::MessageScript;
using testsupport::ModalScript;

namespace {

QStringList listed()
{
    // Reads column 1 from row 1 onwards, skipping the header.
    const ui::FlexGrid &g = *frmSpecificDiagnosis::instance().flxDiagnoses;
    QStringList out;
    for (int row = 1; row < g.Rows(); ++row)
        out << g.TextMatrix(row, 1);
    return out;
}

} // namespace

class CaseRateDescriptionTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs this after every test function, including each data row.
    void cleanup()
    {
        frmSpecificDiagnosis::unload();
        frmSpecificProcedure::unload();
    }

    void loadSpecificDiagnoses_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("several");
        QTest::addColumn<QStringList>("list");
        QTest::newRow("three rows of its own, in order")
            << "P22.0" << "ANYTHING; ELSE" << 34 << true
            << QStringList{"RESPIRATORY DISTRESS SYNDROME, MILD", "RESPIRATORY DISTRESS SYNDROME, MODERATE", "RESPIRATORY DISTRESS SYNDROME, SEVERE"};
        QTest::newRow("one row of its own") << "Q10.1" << "" << 34 << true << QStringList{"SPLIT, LEFT"};
        QTest::newRow("two parts, trimmed") << "P36.9" << "NEONATAL SEPSIS;  BACTERIAL SEPSIS " << 34 << true
                                            << QStringList{"NEONATAL SEPSIS", "BACTERIAL SEPSIS"};
        QTest::newRow("one part, only asked") << "P59.9" << "NEONATAL JAUNDICE" << 34 << false << QStringList{""};
        QTest::newRow("one part, listed") << "P59.9" << "NEONATAL JAUNDICE" << 0 << false << QStringList{"NEONATAL JAUNDICE"};
        QTest::newRow("empty, listed") << "P59.9" << "" << 0 << false << QStringList{""};
    }
    void loadSpecificDiagnoses()
    {
        QFETCH(QString, code);
        QFETCH(QString, text);
        QFETCH(int, mode);
        QFETCH(bool, several);
        QFETCH(QStringList, list);
        CaseRateWard ward;
        // One sub-description is added for Q10.1, giving the one-row case; P22.0's three rows come
        // with the ward.
        server::insertRow(ward.conn(), "STATION.TBPHICSUBDESC", {{"CODE", "Q10.1"}, {"SubDesc", "SPLIT, LEFT"}, {"DisplayOrder", 1}});
        // The result is true when the code has rows of its own, in which case the text is ignored,
        // or when the text splits on ';' into two or more trimmed parts. A single part gives
        // false: with mode 0 it is listed as itself, and with mode 34 the list holds one empty
        // row.
        QCOMPARE(LoadSpecificDiagnoses(text, code, mode), several);
        QCOMPARE(listed(), list);
        // The header is set in every case, even when the list is empty.
        QCOMPARE(frmSpecificDiagnosis::instance().flxDiagnoses->TextMatrix(0, 1), QStringLiteral("Description"));
    }

    // OK writes the final description by the row and the client; blanks are refused; Cancel
    // only says so.
    void diagnosisDialog_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<bool>("procedureRow");
        QTest::addColumn<QString>("written"); // Copy/Description after OK
        QTest::newRow("diagnosis row") << "" << false << "MODERATE X/MODERATE X";
        QTest::newRow("procedure row") << "" << true << "MODERATE X/EXCHANGE";
        QTest::newRow("procedure row at PARD") << "PARD" << true << "MODERATE X/MODERATE X";
    }
    void diagnosisDialog()
    {
        QFETCH(QString, client);
        QFETCH(bool, procedureRow);
        QFETCH(QString, written);
        CaseRateWard ward;
        ward.set(QStringLiteral("ClientName"), client);
        ui::FlexGrid grid;
        const ui::ColumnTable &c = caseRateDiagnosisColumns();
        c.apply(grid);
        // Row 2 is made current because the dialog writes into the grid's current row.
        grid.setRows(3);
        grid.setRow(2);
        c.setText(grid, 2, "RVS", procedureRow ? QStringLiteral("36450") : QString());
        c.setText(grid, 2, "Description", procedureRow ? QStringLiteral("EXCHANGE") : QString());
        bool cancelled = false;
        ModalScript modals;
        MessageScript boxes;
        boxes.ok(QStringLiteral("Please provide description of final diagnosis."));
        modals.expect("frmSpecificDiagnosis", [](QDialog &d) {
            auto &dialog = static_cast<frmSpecificDiagnosis &>(d);
            QVERIFY(!dialog.txtFinal->isEnabled()); // locked until a description is picked
            // Text that is only spaces counts as blank: OK raises the scripted box and the dialog
            // stays open.
            dialog.txtFinal->setPlainText(QStringLiteral("   "));
            dialog.cmdOk->click();
            QVERIFY(dialog.isVisible());
            ui::FlexGrid &list = *dialog.flxDiagnoses;
            // Mouse events go to the view's viewport, so the cell centre is mapped from grid to
            // viewport coordinates. The click selects list row 2 and the double-click picks it,
            // unlocking the final text.
            const QPoint p = list.view()->viewport()->mapFrom(&list, list.cellRect(2, 1).center());
            QTest::mouseClick(list.view()->viewport(), Qt::LeftButton, {}, p);
            QTest::mouseDClick(list.view()->viewport(), Qt::LeftButton, {}, p);
            QVERIFY(dialog.txtFinal->isEnabled());
            dialog.txtFinal->moveCursor(QTextCursor::End);
            // The appended " x" is stored upper-cased, as "MODERATE X".
            QTest::keyClicks(dialog.txtFinal, QStringLiteral(" x"));
            dialog.cmdOk->click();
        });
        frmSpecificDiagnosis &dialog = frmSpecificDiagnosis::instance();
        // The SetDiagnosis text never reaches the grid; the list comes from SplitDiagnosis, whose
        // row 2 is "MODERATE".
        dialog.SetDiagnosis(QStringLiteral("ignored"));
        dialog.SplitDiagnosis(QStringLiteral("LOW;MODERATE"), QStringLiteral("P59.9"));
        dialog.setTarget(&grid, &cancelled);
        dialog.exec();
        modals.verifyDone();
        boxes.verifyDone();
        // On a diagnosis row OK fills both Copy and Description. On a procedure row Description
        // keeps its procedure text, unless the client is PARD.
        QCOMPARE(c.text(grid, 2, "Copy") + u'/' + c.text(grid, 2, "Description"), written);
        QVERIFY(!cancelled);
        // OK unloads the dialog, so the next instance() call starts a fresh one.
        QVERIFY(!frmSpecificDiagnosis::isLoaded());

        // Cancel only sets the flag; the check below shows the grid keeps what OK wrote.
        modals.expect("frmSpecificDiagnosis", [](QDialog &d) { static_cast<frmSpecificDiagnosis &>(d).cmdCancel->click(); });
        frmSpecificDiagnosis::instance().setTarget(&grid, &cancelled);
        frmSpecificDiagnosis::instance().exec();
        QVERIFY(cancelled);
        QCOMPARE(c.text(grid, 2, "Copy") + u'/' + c.text(grid, 2, "Description"), written);
    }

    void procedureDialog_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("key");
        QTest::newRow("another client") << "" << "Description";
        QTest::newRow("PARD") << "PARD" << "RUV";
    }
    void procedureDialog()
    {
        QFETCH(QString, client);
        QFETCH(QString, key);
        CaseRateWard ward;
        ward.set(QStringLiteral("ClientName"), client);
        ui::FlexGrid grid;
        const ui::ColumnTable &c = caseRateDiagnosisColumns();
        c.apply(grid);
        grid.setRow(1);
        ModalScript modals;
        MessageScript boxes;
        boxes.ok(QStringLiteral("Please enter the Final RVS Description."));
        modals.expect("frmSpecificProcedure", [](QDialog &d) {
            auto &dialog = static_cast<frmSpecificProcedure &>(d);
            // An OK with empty text raises the scripted box; the lower-case text typed next is
            // stored upper-cased.
            dialog.cmdOk->click();
            QTest::keyClicks(dialog.txtProcedure, QStringLiteral("exchange, double volume"));
            dialog.cmdOk->click();
        });
        bool cancelled = false;
        frmSpecificProcedure::instance().setTarget(&grid, &cancelled);
        frmSpecificProcedure::instance().exec();
        modals.verifyDone();
        boxes.verifyDone();
        // The target column depends on the client: Description for others, RUV for PARD.
        QCOMPARE(c.text(grid, 1, qPrintable(key)), QStringLiteral("EXCHANGE, DOUBLE VOLUME"));
    }
};

NURSERY_TEST(CaseRateDescriptionTest)
#include "CaseRateDescriptionTest.moc"
