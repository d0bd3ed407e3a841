#include "billing/cash/frmCashAssessment.h"
#include "chart/frmFinal.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/ListView.h"
#include "roads/RoadTest.h"
#include "shell/mdiOrMenu.h"
#include "support/TestRegistry.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSet>
#include <QTest>

// The chart's "CASH Assessment Entry" on a cash-basis baby: the window with the chart's
// header and departments and the baby's saved assessments.
class CashAssessmentRoad : public roads::RoadTest {
    Q_OBJECT

    frmCashAssessment *press(const QString &baby)
    {
        frmFinal *chart = m_road->openChart(baby);
        if (!chart || !roads::Road::click(*chart, QStringLiteral("cmdNextPatient_7")) || !frmCashAssessment::isLoaded())
            return nullptr;
        return &frmCashAssessment::instance();
    }

    static QStringList departments(const frmCashAssessment &f)
    {
        QStringList codes;
        for (int i = 1; i <= f.lvwDepartments->Count(); ++i)
            codes << f.lvwDepartments->itemText(i);
        return codes;
    }

private slots:
    // The window opens with the chart's header, each department once, the editor on row 1 and
    // the three assessments of 126003; a second press brings the same window forward.
    void opensForTheChartsBaby()
    {
        frmCashAssessment *f = press(QStringLiteral("126003"));
        QVERIFY(f);
        const frmFinal &chart = frmFinal::instance();
        QCOMPARE(f->txtId->text(), QStringLiteral("126003"));
        QCOMPARE(f->txtPatient->text(), chart.txtPatient->text());
        QCOMPARE(f->txtRoom->text(), chart.txtRoom->text());
        QCOMPARE(f->windowTitle(), QStringLiteral("Cash Assessment Entry"));
        const QStringList codes = departments(*f);
        QVERIFY(!codes.isEmpty());
        QCOMPARE(QSet<QString>(codes.begin(), codes.end()).size(), codes.size());
        QCOMPARE(f->lblMessage->text(), QStringLiteral("Enter Department Code."));
        QVERIFY(!f->txtEntry->isHidden());
        QVERIFY(f->cmdCDF->isEnabled()); // 126003 has CDF left

        QVERIFY(f->MSHFlexList->isEnabled());
        QCOMPARE(f->MSHFlexList->Rows(), 4);
        QCOMPARE(f->MSHFlexList->Row(), 1);
        QVERIFY(f->cmdOption[1]->isVisible());
        QVERIFY(f->txtMessage->isHidden());
        QStringList statuses;
        for (int r = 1; r < f->MSHFlexList->Rows(); ++r)
            statuses << frmCashAssessment::listColumns().text(*f->MSHFlexList, r, "STATUS");
        QCOMPARE(statuses, (QStringList{"REVOKED", "GIVEN", ""}));

        QMdiArea &area = *m_road->main().mdiArea;
        area.setActiveSubWindow(nullptr);
        QVERIFY(roads::Road::click(frmFinal::instance(), QStringLiteral("cmdNextPatient_7")));
        QTRY_VERIFY(area.activeSubWindow() && area.activeSubWindow()->widget() == f);
        QCOMPARE(departments(*f), codes);
    }

    // With nothing typed, another cash-basis baby takes the window over: header, departments
    // and list are hers, her CDF computed again.
    void anotherBabyTakesAnEmptyWindow()
    {
        QVERIFY(press(QStringLiteral("126003")));
        frmCashAssessment *f = press(QStringLiteral("126006"));
        QVERIFY(f);
        QCOMPARE(f->txtId->text(), QStringLiteral("126006"));
        QCOMPARE(f->txtPatient->text(), frmFinal::instance().txtPatient->text());
        const QStringList codes = departments(*f);
        QCOMPARE(QSet<QString>(codes.begin(), codes.end()).size(), codes.size());
        QVERIFY(!f->MSHFlexList->isEnabled());
        QVERIFY(!f->txtMessage->isHidden());
        QVERIFY(!f->cmdCDF->isEnabled()); // 126006's CDF is all used
        m_road->boxes().yes(QStringLiteral("Are you sure you want to leave Cash Assessment Entry?"));
        QVERIFY(roads::Road::click(*f, QStringLiteral("Command1_2")));
        QTRY_VERIFY(!frmCashAssessment::isLoaded());
    }
};

NURSERY_TEST(CashAssessmentRoad)
#include "CashAssessmentRoad.moc"
