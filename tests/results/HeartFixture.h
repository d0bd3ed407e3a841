#pragma once
#include "foundation/state/chart/CurrentChart.h"
// The chart's heart station and department pages on the demo hospital, with the header
// boxes they read showing NAVARRO, BABY BOY (126005), and what the pages ask of the report
// engine recorded.
#include "foundation/reports/ReportCommand.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "results/departments/DepartmentPages.h"
#include "results/heart/HeartStationPage.h"
#include "support/ReportRecorder.h"
#include "DemoResultsFixture.h"

#include <QLineEdit>
#include <QTabWidget>
#include <memory>

namespace testsupport {

class HeartFixture : public DemoResultsDatabase {
public:
    HeartFixture()
    {
        tabs = std::make_unique<QTabWidget>();
        for (int i = 0; i < 9; ++i)
            tabs->addTab(new QWidget, QString::number(i));
        for (QLineEdit **box : {&txtId, &txtPno, &txtPatient, &txtDoctor2, &txtStatus, &txtAge, &txtSex, &txtRoom})
            *box = new QLineEdit(tabs.get());
        txtId->setText(QStringLiteral("126005"));
        txtPno->setText(QStringLiteral(" H100005 "));
        txtPatient->setText(QStringLiteral("NAVARRO, BABY BOY LIM"));
        txtAge->setText(QStringLiteral("2 day(s)"));
        txtSex->setText(QStringLiteral("M"));
        txtRoom->setText(QStringLiteral("NICU-05"));
        gCurrentChart.admission = *ReadAdmission(QStringLiteral("126005")); // as the chart's header read it
        gAddress1 = QStringLiteral(" 123 Rizal Avenue");
        gCompany = QStringLiteral("SAN ISIDRO MEDICAL CENTER");
        gChartPatientAddress = QStringLiteral("12 Mabini St., Pasig");
        const results::ChartHeaderBoxes header{txtId, txtPno, txtPatient, txtDoctor2, txtStatus, txtAge, txtSex, txtRoom};
        heart = new results::HeartStationPage(*tabs, header);
        departments = new results::DepartmentPages(*tabs, header);
        recordReports(reports);
        reportOutput().openSubreport = [this](const QString &name, const QVariantList &values) {
            subreports << name;
            subValues << values;
        };
    }
    ~HeartFixture()
    {
        resetReportOutput();
        gCurrentChart.admission = {};
    }

    // The request numbers of the list's rows.
    static QStringList column(const ui::FlexGrid &grid, int col)
    {
        QStringList out;
        for (int r = 1; r < grid.Rows(); ++r)
            out << grid.TextMatrix(r, col);
        return out;
    }
    int heartRow(const QString &request) const
    {
        for (int r = 1; r < heart->mshflexHeart->Rows(); ++r)
            if (heart->mshflexHeart->TextMatrix(r, 1) == request)
                return r;
        return -1;
    }
    // A click on the row of `request` in the loaded heart list.
    void clickHeart(const QString &request) const
    {
        heart->mshflexHeart->setRow(heartRow(request));
        heart->RowClick();
    }

    std::unique_ptr<QTabWidget> tabs;
    QLineEdit *txtId, *txtPno, *txtPatient, *txtDoctor2, *txtStatus, *txtAge, *txtSex, *txtRoom;
    results::HeartStationPage *heart;
    results::DepartmentPages *departments;
    RecordedReports reports;
    QStringList subreports;
    QList<QVariantList> subValues;
};

} // namespace testsupport
