/*
 * Runs the clinical assessment form from 126003's chart. The slots cover the form's opening state,
 * a lab item with its specimen dialog, a two-line save, and the supply pick list. Every slot works
 * inside inTheForm, which opens the form as a modal from the chart, runs the given steps and
 * leaves through Exit. Results are captured into locals inside the form and compared after it has
 * closed. The generic subclass reruns every slot after setting Bygeneric to 1.
 */
#include "billing/assessment/frmAssessmentClinical.h"
#include "billing/assessment/frmClinicalAssessmentRemarks.h"
#include "chart/frmFinal.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ListView.h"
#include "roads/billing/ClinicalAssessmentSteps.h"
#include "roads/RoadTest.h"
#include "support/TestRegistry.h"

#include <QSet>
#include <algorithm>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using roads::typeIn;

} // namespace

// "Clinical Assessment" of the chart: the form with the chart's header and the departments
// the cash-basis baby may be assessed for, its items looked up by department.
class ClinicalAssessmentRoad : public roads::RoadTest {
    Q_OBJECT
public:
    // hospital is a setup step on the database connection passed to RoadTest. It is empty by
    // default, and the generic subclass supplies one.
    explicit ClinicalAssessmentRoad(std::function<void(db::Connection &)> hospital = {}) : RoadTest(std::move(hospital)) {}

protected:
    // All slots enter the form through this one path, so subclasses inherit the same opening and
    // exit.
    void inTheForm(const std::function<void(frmAssessmentClinical &)> &act) { roads::inClinicalAssessment(*m_road, act); }

private slots:
    void opensWithTheChartsBaby()
    {
        QString id, prompt;
        QStringList departments;
        bool editorOnRow1 = false;
        // QCOMPARE and QVERIFY return from the function they sit in, so inside this lambda a
        // failure would only leave the handler. Values are captured here and checked after the
        // form closes.
        inTheForm([&](frmAssessmentClinical &f) {
            id = f.txtId->text();
            for (int i = 1; i <= f.lvwDepartments->Count(); ++i)
                departments << f.lvwDepartments->itemText(i);
            // The editor must be visible on row 1, column 1, with the row-number column reading "
            // 1" including its leading space.
            editorOnRow1 = f.txtEntry->isVisible() && f.mshflexEntry->Row() == 1 && f.mshflexEntry->Col() == 1
                           && f.mshflexEntry->TextMatrix(1, 0) == QStringLiteral(" 1");
            prompt = f.lblMessage->text();
        });
        QCOMPARE(id, QStringLiteral("126003"));
        // Only LB and XR are required among the departments; on failure the full list is printed.
        QVERIFY2(departments.contains(QStringLiteral("LB")) && departments.contains(QStringLiteral("XR")), qPrintable(departments.join(u',')));
        QVERIFY(editorOnRow1);
        QCOMPARE(prompt, QStringLiteral("Enter Department Code."));
    }

    // LB005 has three specimens: the dialog offers them, a click chooses one.
    void laboratoryExamAsksItsSpecimen()
    {
        QString description, specimen;
        int specimens = 0;
        inTheForm([&](frmAssessmentClinical &f) {
            typeIn(f, QStringLiteral("lb"));
            // Queued after the department code and before the item code, because the remarks
            // dialog comes when the item is entered.
            m_road->modals().expect("frmClinicalAssessmentRemarks", [&](QDialog &d) {
                auto &r = static_cast<frmClinicalAssessmentRemarks &>(d);
                QVERIFY(r.Picture1->isVisible());
                // Rows minus the header row gives the number of specimens offered.
                specimens = r.mshflexSpecimen->Rows() - 1;
                // Clicking column 2 of the first specimen chooses it before the remarks are typed
                // and confirmed.
                roads::Road::clickCell(*r.mshflexSpecimen, 1, 2);
                QTest::keyClicks(r.txtRemarks, QStringLiteral("fasting"));
                QTest::mouseClick(r.cmdOption, Qt::LeftButton);
            });
            typeIn(f, QStringLiteral("LB005"));
            description = f.cell(1, "Description");
            specimen = f.cell(1, "SpecimenID");
        });
        QCOMPARE(specimens, 3);
        QCOMPARE(description, QStringLiteral("BILIRUBIN TOTAL"));
        QVERIFY(!specimen.isEmpty());
    }

    // Two lines saved: one number, two lines, the slip in the viewer.
    void savesTwoLinesUnderOneNumber()
    {
        bool slipShown = false;
        int listed = 0, listedBefore = 0;
        // the demo baby may hold assessments already: this road adds its own two lines
        const QString assessed = QStringLiteral("SELECT RefNum, RevenueID, Remarks FROM BILLING.tbCashAssessment "
                                                "WHERE IDNum = '126003' AND AssessType = 'NU' ORDER BY RevenueID");
        // RefNums that exist before the test; they are removed from the later result so only this
        // save's lines are counted.
        QSet<QString> before;
        const db::Recordset demo = m_road->conn().Query(assessed);
        for (const auto &row : demo.rows())
            before.insert(row[0].toString());
        inTheForm([&](frmAssessmentClinical &f) {
            // An empty first cell means the list holds only a blank placeholder row, counted as
            // zero; otherwise every row below the header is a line.
            listedBefore = f.MSHFlexList->TextMatrix(1, 1).isEmpty() ? 0 : f.MSHFlexList->Rows() - 1;
            // Queues a remarks handler that types the given text and confirms. It is called after
            // each department code, before the item code that raises the dialog.
            auto okRemarks = [this](const char *remarks) {
                m_road->modals().expect("frmClinicalAssessmentRemarks", [remarks](QDialog &d) {
                    auto &r = static_cast<frmClinicalAssessmentRemarks &>(d);
                    QTest::keyClicks(r.txtRemarks, QLatin1String(remarks));
                    QTest::mouseClick(r.cmdOption, Qt::LeftButton);
                });
            };
            typeIn(f, QStringLiteral("lb"));
            okRemarks("fasting");
            typeIn(f, QStringLiteral("LB002"));
            typeIn(f, QStringLiteral("1"));
            typeIn(f, QStringLiteral("xr"));
            // For XR, the portable-machine question is answered no and the remarks handler is
            // queued with empty text, both before the item code is typed.
            m_road->boxes().no(QStringLiteral("Use Portable Machine?"));
            okRemarks("");
            typeIn(f, QStringLiteral("XR001"));
            typeIn(f, QStringLiteral("1"));
            // The sign-in, the slip viewer and the verify box are all queued before Save is
            // clicked; the viewer is closed with Escape once its visibility is recorded.
            m_road->modals().expect("frmTransaction_UserValidation", roads::Road::signIn());
            m_road->modals().expect("frmReportMedicationsheet", [&](QDialog &viewer) {
                slipShown = viewer.isVisible();
                QTest::keyClick(&viewer, Qt::Key_Escape);
            });
            m_road->boxes().yes(QStringLiteral("Please verify that the item(s) entered are true and correct."));
            QTest::mouseClick(f.Command1[0], Qt::LeftButton);
            // Counted while the form is still open, since the list is read from the form.
            listed = f.MSHFlexList->Rows() - 1;
        });
        QVERIFY(slipShown);
        QCOMPARE(listed, listedBefore + 2);
        const db::Recordset saved = m_road->conn().Query(assessed);
        auto rows = saved.rows();
        // Erase-remove drops the rows whose RefNum existed before, leaving only this save's lines.
        rows.erase(std::remove_if(rows.begin(), rows.end(), [&](const auto &row) { return before.contains(row[0].toString()); }),
                   rows.end());
        QCOMPARE(rows.size(), 2);
        // Both lines share one RefNum, and the first in RevenueID order must carry the "fasting"
        // remarks.
        QCOMPARE(rows[0][0].toString(), rows[1][0].toString());
        QCOMPARE(rows[0][2].toString(), QStringLiteral("fasting"));
    }

    // Letters in the central supply's item code open the supply pick list.
    void supplyLettersOpenThePickList()
    {
        QString item;
        inTheForm([&](frmAssessmentClinical &f) {
            // Department cs, then the letter g in the item cell, opens the supply list; the
            // handler picks its first row and confirms with OK.
            typeIn(f, QStringLiteral("cs"));
            m_road->modals().expect("components::frmDrugList", [](QDialog &d) {
                auto *grid = d.findChild<ui::FlexGrid *>(QStringLiteral("grdItems"));
                // More than one row means at least one item sits below the list's header.
                QVERIFY(grid && grid->Rows() > 1);
                roads::Road::clickCell(*grid, 1, 1);
                QVERIFY(roads::Road::click(d, QStringLiteral("cmdOK")));
            });
            typeIn(f, QStringLiteral("g"));
            item = f.cell(1, "Item");
        });
        QVERIFY(!item.isEmpty());
    }
};

// The same roads with the pick lists by generic name.
class ClinicalAssessmentGenericRoad : public ClinicalAssessmentRoad {
    Q_OBJECT
public:
    // Sets Bygeneric to 1 in tbHospitalInfo before the inherited slots run.
    ClinicalAssessmentGenericRoad()
        : ClinicalAssessmentRoad([](db::Connection &c) { c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET Bygeneric = 1")); })
    {
    }
};

NURSERY_TEST(ClinicalAssessmentRoad)
NURSERY_TEST(ClinicalAssessmentGenericRoad)
#include "ClinicalAssessmentRoad.moc"
