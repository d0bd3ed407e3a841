/*
 * Builds the radiology result pages of the chart on a patient database, with the lookup rows those
 * pages join against: two X-ray exams, one ultrasound exam, one CT revenue item and doctor D5. The
 * constructor creates a nine-tab widget and eight header line edits parented to it, then hands
 * both to RadiologyPages. A test adds released results with result(), fills a page with load() and
 * selects a row with click(). Each helper maps page 0 to X-ray, page 1 to ultrasound and any other
 * number to CT.
 */
#pragma once
// The chart's radiology pages on a fresh database, the components running as after start-up
// and nurse N001 logged in, with the header boxes the pages read.
#include "components/requests/NurseResults.h"
#include "foundation/Globals.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "results/RadiologyPages.h"
#include "server/Rows.h"
#include "support/ChartFixture.h"

#include <QDateTime>
#include <QLineEdit>
#include <QTabWidget>
#include <memory>

namespace testsupport {

class RadiologyPagesFixture : public PatientComponentDatabase {
public:
    // The default rights string is passed straight to PatientComponentDatabase; a test can pass
    // another string to load the pages under different rights.
    explicit RadiologyPagesFixture(const QString &rights = QStringLiteral("|1|10|11|12|16"))
        : PatientComponentDatabase(rights)
    {
        const std::pair<const char *, const char *> exams[] = {{"X1", "CHEST AP"}, {"X2", "BABYGRAM"}};
        for (const auto &[id, name] : exams)
            server::insertRow(conn(), "BUILD_FILE.tbCoXrayExam", {{"XrayExamID", id}, {"Description", name}});
        server::insertRow(conn(), "BUILD_FILE.tbCoUltraExam", {{"UltraExamID", "U1"}, {"Description", "CRANIAL ULTRASOUND"}});
        server::insertRow(conn(), "BUILD_FILE.tbCoOtherRevenue", {{"OtherRevenueID", "C1"}, {"OtherRevenue", "CT BRAIN"}});
        server::insertRow(conn(), "BUILD_FILE.tbCoDoctor",
                          {{"DoctorID", "D5"}, {"LastName", "LAUREL"}, {"FirstName", "MARISSA"}, {"MiddleName", "TIU"}});

        tabs = std::make_unique<QTabWidget>();
        for (int i = 0; i < 9; ++i)
            tabs->addTab(new QWidget, QString::number(i));
        // The line edits are children of the tab widget, so they are deleted when `tabs` is
        // destroyed.
        for (QLineEdit **box : {&txtId, &txtPno, &txtPatient, &txtDoctor2, &txtStatus, &txtAge, &txtSex, &txtRoom})
            *box = new QLineEdit(tabs.get());
        pages = new results::RadiologyPages(*tabs, {txtId, txtPno, txtPatient, txtDoctor2, txtStatus, txtAge, txtSex, txtRoom});
    }

    // A released result; `hoursAgo` orders the list.
    void result(const char *table, const QString &request, const QString &idNum, const char *item, int hoursAgo,
                const QString &interpretation, const char *reader = "D5")
    {
        // The transaction time is a fixed noon minus `hoursAgo` hours, and the result date is one
        // hour later. For example, hoursAgo 3 gives a transaction at 09:00 and a result at 10:00,
        // so a larger value sorts as an older result.
        const QDateTime when = QDateTime(QDate(2026, 12, 1), QTime(12, 0)).addSecs(-3600 * hoursAgo);
        server::insertRow(conn(), QLatin1String(table),
                          {{"RequestNum", request}, {"IDNum", idNum}, {"HospNum", "H1"}, {"ItemCode", item},
                           {"TransDate", when}, {"ResultDate", when.addSecs(3600)}, {"Radiologist", reader},
                           {"Interpretation", interpretation}});
    }
    ui::FlexGrid &grid(int page) const
    {
        // Any page other than 0 or 1 selects the CT grid, so a value of 3 or -1 lands on CT as
        // well.
        return *(page == 0 ? pages->mshflexXray : page == 1 ? pages->mshflexUltra : pages->mshflexCT);
    }
    void load(int page) const
    {
        page == 0 ? pages->Get_XrayResults() : page == 1 ? pages->Get_UltraResults() : pages->Get_CTResults();
    }
    void click(int page, int row) const
    {
        // The grid row is set first because RowClick reads the current row of that page's grid.
        grid(page).setRow(row);
        pages->RowClick(page);
    }

    std::unique_ptr<QTabWidget> tabs;
    QLineEdit *txtId, *txtPno, *txtPatient, *txtDoctor2, *txtStatus, *txtAge, *txtSex, *txtRoom;
    results::RadiologyPages *pages;
};

} // namespace testsupport
