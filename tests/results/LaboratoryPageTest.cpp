/*
 * Tests the laboratory page's result list, its tabular view and the buttons that open the
 * laboratory result viewer. twoBabies seeds two admissions whose results share slip CS1 and hour,
 * so the cases can check that each chart sees only its own. clickRow sets the row and calls
 * ListClick, the step that records the selected slip. viewerRequests presses a button inside a
 * ModalScript and returns the viewer grid's column-1 texts. The cases cover section colours,
 * button states across loads and table switches, the properties passed to the viewer, and a
 * failing load.
 */
#include "components/requests/LabResultViewer.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Units.h"
#include "results/LaboratoryPage.h"
#include "support/MessageScript.h"
#include "support/ModalScript.h"
#include "support/TestRegistry.h"
#include "LaboratoryFixture.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using testsupport::LaboratoryFixture;

namespace {

// Two babies with results on the same days under the same charge slip number.
void twoBabies(LaboratoryFixture &f)
{
    // 126001 has A-1 (CBC, CS1) and A-2 (PLATELETS, CS2); 126002 has B-1 under the same CS1 number
    // at A-1's hour.
    f.section("H", QStringLiteral("HEMATOLOGY"));
    f.exam("E1", QStringLiteral("CBC"), "H");
    f.exam("E2", QStringLiteral("PLATELETS"), "H");
    f.lab(QStringLiteral("A-1"), QStringLiteral("126001"), "E1", 1, 8, QStringLiteral("first baby"), QStringLiteral("CS1"));
    f.lab(QStringLiteral("A-2"), QStringLiteral("126001"), "E2", 1, 9, QStringLiteral("first baby's platelets"), QStringLiteral("CS2"));
    f.lab(QStringLiteral("B-1"), QStringLiteral("126002"), "E1", 1, 8, QStringLiteral("second baby"), QStringLiteral("CS1"));
    f.txtId->setText(QStringLiteral("126001"));
    f.txtPno->setText(QStringLiteral("H1"));
}

void clickRow(LaboratoryFixture &f, int row)
{
    // Unlike a move by keys, ListClick updates SelectedChargeSlip and the viewer buttons.
    f.laboratory->mshflexLab->setRow(row);
    f.laboratory->ListClick();
}

// The viewer's window shown by `press`: its grid's first-column texts, then closed.
QStringList viewerRequests(const std::function<void()> &press)
{
    QStringList shown;
    testsupport::ModalScript modals;
    // Every grid row after the header is collected, empty ones included, and no button is pressed.
    modals.expect("components::frmLabResultViewer", [&shown](QDialog &d) {
        auto &w = static_cast<components::frmLabResultViewer &>(d);
        for (int r = 1; r < w.grdResults->Rows(); ++r)
            shown << w.grdResults->TextMatrix(r, 1);
    });
    press();
    modals.verifyDone();
    return shown;
}

} // namespace

class LaboratoryPageTest : public QObject {
    Q_OBJECT
private slots:
    void sectionColours_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<int>("colour"); // -1: none
        // Only these exact spellings map to colours; the padded HEMATOLOGY row shows names are
        // trimmed. The full MICROBIOLOGY, lower case and unknown names give no colour.
        const std::pair<const char *, ui::OleColor> table[] = {
            {"BLOOD CHEMISTRY", ui::RGB(255, 192, 192)}, {"HEMATOLOGY", ui::RGB(255, 128, 128)},
            {"SEROLOGY", ui::RGB(255, 128, 0)},          {"HISTOPATHOLOGY", ui::RGB(255, 255, 128)},
            {"MICBIOLOGY", ui::RGB(128, 255, 128)},      {"BLOOD BANK", ui::RGB(128, 255, 255)},
            {"VIROLOGY", ui::RGB(128, 128, 255)},        {"CLINICAL MICROSCOPY", ui::RGB(255, 128, 255)},
            {"  HEMATOLOGY ", ui::RGB(255, 128, 128)},
        };
        for (const auto &[name, colour] : table)
            QTest::newRow(name) << QString::fromLatin1(name) << int(colour);
        QTest::newRow("MICROBIOLOGY in full") << QStringLiteral("MICROBIOLOGY") << -1;
        QTest::newRow("lower case") << QStringLiteral("hematology") << -1;
        QTest::newRow("unknown") << QStringLiteral("CLINICAL CHEMISTRY") << -1;
    }
    void sectionColours()
    {
        QFETCH(QString, section);
        QFETCH(int, colour);
        const auto got = results::LaboratoryPage::SectionColour(section);
        // Whether a colour came back must match the case before the value itself is compared.
        QCOMPARE(got.has_value(), colour >= 0);
        if (got)
            QCOMPARE(int(*got), colour);
    }

    // The list and the colour of its rows; the buttons as a load, a click and the table
    // leave them; a reload while the table is shown keeps it.
    void listAndButtons()
    {
        LaboratoryFixture f;
        twoBabies(f);
        results::LaboratoryPage &p = *f.laboratory;
        p.LoadLaboratoryResults();
        // Three rows, the header and 126001's two results; B-1 of the other baby is left out.
        QCOMPARE(p.mshflexLab->Rows(), 3);
        QCOMPARE(p.mshflexLab->TextMatrix(1, 1), QStringLiteral("A-1"));
        QCOMPARE(p.mshflexLab->TextMatrix(1, 5), QStringLiteral("HEMATOLOGY"));
        QCOMPARE(p.mshflexLab->TextMatrix(2, 6), QStringLiteral("CS2"));
        // Column 3 of A-2's row takes the HEMATOLOGY colour 255,128,128.
        QCOMPARE(p.mshflexLab->CellBackColor(2, 3), ui::RGB(255, 128, 128));
        // After a load with no row clicked, both viewer buttons are disabled while the table
        // button is enabled.
        QVERIFY(!p.cmdLabView[0]->isEnabled() && !p.cmdLabView[1]->isEnabled());
        QVERIFY(p.cmdTabular->isEnabled());
        // Clicking row 2 selects slip CS2 and enables the viewer buttons.
        clickRow(f, 2);
        QCOMPARE(p.SelectedChargeSlip, QStringLiteral("CS2"));
        QVERIFY(p.cmdLabView[0]->isEnabled() && p.cmdLabView[1]->isEnabled());

        // Switching to the table hides the list, renames the button and swaps the viewer buttons
        // for the print button.
        p.TabularClick();
        QVERIFY(p.mshflexLab->isHidden() && !p.mshflexLabTabular->isHidden());
        QCOMPARE(p.cmdTabular->text(), QStringLiteral("View Complete List"));
        QVERIFY(!p.cmdLabView[0]->isEnabled() && p.cmdPrintTab->isEnabled());
        // A reload while the table is shown keeps the table and its print button but clears the
        // selected slip.
        p.LoadLaboratoryResults();
        QVERIFY(!p.mshflexLabTabular->isHidden() && p.cmdPrintTab->isEnabled());
        QVERIFY(p.SelectedChargeSlip.isEmpty());
        p.TabularClick();
        QCOMPARE(p.cmdTabular->text(), QStringLiteral("View Tabular Format"));
        QVERIFY(p.cmdLabView[0]->isEnabled() && !p.cmdPrintTab->isEnabled());
    }

    // The next baby, without results, after the first one's day-by-day table: the page is
    // back on its list with the buttons of an empty page, whether the chart cleared it first
    // or only loaded again.
    void nextBabyWithoutResultsShowsAnEmptyList_data()
    {
        QTest::addColumn<bool>("cleared");
        QTest::newRow("cleared for the next baby") << true;
        QTest::newRow("loaded again") << false;
    }
    void nextBabyWithoutResultsShowsAnEmptyList()
    {
        QFETCH(bool, cleared);
        LaboratoryFixture f;
        twoBabies(f);
        results::LaboratoryPage &p = *f.laboratory;
        p.LoadLaboratoryResults();
        p.TabularClick();
        QVERIFY(!p.mshflexLabTabular->isHidden());
        // One case clears the page before the new ID; the other only loads again.
        if (cleared)
            p.Clear();
        // 126009 has no results, so the list is empty.
        f.txtId->setText(QStringLiteral("126009"));
        p.LoadLaboratoryResults();
        QVERIFY(p.mshflexLabTabular->isHidden() && !p.mshflexLab->isHidden());
        QCOMPARE(p.cmdTabular->text(), QStringLiteral("View Tabular Format"));
        // All four buttons are disabled, the table and print buttons included.
        for (QPushButton *b : {p.cmdLabView[0], p.cmdLabView[1], p.cmdTabular, p.cmdPrintTab})
            QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
    }

    // The fourteen values the viewer receives, per exam and per slip; both from the row
    // current when pressed.
    void viewerProperties()
    {
        LaboratoryFixture f;
        twoBabies(f);
        // Trailing spaces: the room reaches the viewer trimmed, the patient's name untrimmed.
        f.txtRoom->setText(QStringLiteral("NICU-01 "));
        f.txtPatient->setText(QStringLiteral("ABAD, BABY BOY "));
        f.txtAge->setText(QStringLiteral("1 day"));
        f.txtSex->setText(QStringLiteral("M"));
        results::LaboratoryPage &p = *f.laboratory;
        p.LoadLaboratoryResults();
        clickRow(f, 1);
        // Row 2 is made current without ListClick, yet the per-exam button sends A-2 and CS2, so
        // the button reads the current row itself.
        f.laboratory->mshflexLab->setRow(2); // moved by keys: no click
        QCOMPARE(viewerRequests([&] { p.cmdLabView[0]->click(); }), QStringList{"A-2"});
        components::clsLabResultViewer &v = f.viewer();
        // Status is empty because txtStatus is not set in this case.
        QCOMPARE((QStringList{v.CSNumber, v.RequestNum, v.HospitalNumber, v.IDNumber, v.RoomNumber, v.Patientname, v.Age, v.Sex,
                              v.Status, v.UserID, v.StationID}),
                 (QStringList{"CS2", "A-2", "H1", "126001", "NICU-01", "ABAD, BABY BOY ", "1 day", "M", "", "N001", "ER"}));
        // The per-exam button sets AutoPrint and ViewMode 0 and hands over the fixture's own
        // connection.
        QVERIFY(v.AutoPrint);
        QCOMPARE(v.ViewMode, qint16(0));
        QCOMPARE(v.sqlconnection, &f.conn());

        f.laboratory->mshflexLab->setRow(1);
        // Per slip, RequestNum is emptied and AutoPrint turned off, so the viewer lists slip CS1
        // of this admission only: A-1.
        QCOMPARE(viewerRequests([&] { p.cmdLabView[1]->click(); }), QStringList{"A-1"});
        QVERIFY(v.RequestNum.isEmpty());
        QCOMPARE(v.CSNumber, QStringLiteral("CS1"));
        QVERIFY(!v.AutoPrint);
    }

    // The second baby's chart lists, tabulates and views only its own results, though the
    // first's slip has the same number.
    void eachBabyOnlyItsOwn()
    {
        LaboratoryFixture f;
        twoBabies(f);
        results::LaboratoryPage &p = *f.laboratory;
        p.LoadLaboratoryResults();
        clickRow(f, 1);
        // Clear must drop the selected slip before the next ID loads.
        p.Clear();
        f.txtId->setText(QStringLiteral("126002"));
        QVERIFY(p.SelectedChargeSlip.isEmpty());
        p.LoadLaboratoryResults();
        // The header and B-1 only, though A-1 has the same slip number.
        QCOMPARE(p.mshflexLab->Rows(), 2);
        QCOMPARE(p.mshflexLab->TextMatrix(1, 1), QStringLiteral("B-1"));
        // The table was rebuilt for 126002 too: row 2, column 2 holds its result.
        QCOMPARE(p.mshflexLabTabular->TextMatrix(2, 2), QStringLiteral("second baby"));
        clickRow(f, 1);
        // Viewing slip CS1 from 126002's chart shows B-1 and not A-1.
        QCOMPARE(viewerRequests([&] { p.cmdLabView[1]->click(); }), QStringList{"B-1"});
    }

    // A failing load is told once and keeps the rows shown.
    void failingLoadIsTold()
    {
        LaboratoryFixture f;
        twoBabies(f);
        f.laboratory->LoadLaboratoryResults();
        // Without the results component, the next load fails.
        gNurseResults = nullptr;
        testsupport::MessageScript boxes;
        // One OK box, whose text mentions the results component, is scripted.
        boxes.ok(QStringLiteral("results component"));
        // Clicking this button loads the results again.
        f.laboratory->cmdExitResultL_1->click();
        boxes.verifyDone();
        // The rows from the earlier load stay shown.
        QCOMPARE(f.laboratory->mshflexLab->TextMatrix(1, 1), QStringLiteral("A-1"));
    }
};

NURSERY_TEST(LaboratoryPageTest)
#include "LaboratoryPageTest.moc"
