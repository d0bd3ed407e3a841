/*
 * Opens "Clinical Assessment" from the chart for one baby and records what the form shows. It
 * captures the header fields, the department list, where the cell editor stands and the prompt. It
 * then types a department code and leaves through the exit button after confirming. The captured
 * values are compared once the modal has closed.
 */
#include "billing/assessment/frmAssessmentClinical.h"
#include "chart/frmFinal.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ListView.h"
#include "roads/RoadTest.h"
#include "support/TestRegistry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// "Clinical Assessment" of the chart: the form with the chart's header and the departments
// the cash-basis baby may be assessed for.
class ClinicalAssessmentRoad : public roads::RoadTest {
    Q_OBJECT
private slots:
    void opensWithTheChartsBaby()
    {
        frmFinal *chart = m_road->openChart(QStringLiteral("126003"));
        QVERIFY(chart);
        // The chart's patient name is read before the form opens, so the form's name box can be
        // compared against it.
        const QString patient = chart->txtPatient->text();
        QStringList departments;
        QString id, name, prompt, dept;
        bool editorOnRow1 = false;
        int colAfterEnter = 0;
        // The lambda only captures values; the comparisons run in the test body after the modal is
        // gone.
        m_road->modals().expect("frmAssessmentClinical", [&](QDialog &d) {
            auto &f = static_cast<frmAssessmentClinical &>(d);
            id = f.txtId->text();
            name = f.txtPatient->text();
            for (int i = 1; i <= f.lvwDepartments->Count(); ++i)
                departments << f.lvwDepartments->itemText(i);
            // The form must open with the cell editor shown on row 1, column 1, and the row label
            // must read " 1".
            editorOnRow1 = f.txtEntry->isVisible() && f.mshflexEntry->Row() == 1 && f.mshflexEntry->Col() == 1
                           && f.mshflexEntry->TextMatrix(1, 0) == QStringLiteral(" 1");
            prompt = f.lblMessage->text();
            // The code is typed in lower case; the Dept cell must read "LB" afterwards, and Enter
            // moves the editor to column 2.
            QTest::keyClicks(f.txtEntry, QStringLiteral("lb"));
            QTest::keyClick(f.txtEntry, Qt::Key_Return);
            dept = f.cell(1, "Dept");
            colAfterEnter = f.mshflexEntry->Col();
            // The exit confirmation is answered before the click, because clicking Command1[2]
            // raises it.
            m_road->boxes().yes(QStringLiteral("Are you sure you want to leave Clinical Assessment?"));
            QTest::mouseClick(f.Command1[2], Qt::LeftButton);
        });
        QVERIFY(roads::Road::click(*chart, QStringLiteral("cmdNextPatient_11")));
        QTRY_COMPARE(m_road->modals().pending(), 0);
        QCOMPARE(id, QStringLiteral("126003"));
        QCOMPARE(name, patient);
        QVERIFY2(departments.contains(QStringLiteral("LB")) && departments.contains(QStringLiteral("XR")), qPrintable(departments.join(u',')));
        QVERIFY(editorOnRow1);
        QCOMPARE(prompt, QStringLiteral("Enter Department Code."));
        QCOMPARE(dept, QStringLiteral("LB"));
        QCOMPARE(colAfterEnter, 2);
    }
};

NURSERY_TEST(ClinicalAssessmentRoad)
#include "ClinicalAssessmentRoad.moc"
