#pragma once
// The database of the exam request dialogs' tests: two doctors whose names both start with
// "MA", laboratory exams with no, one and three specimens, admission 126001 open in the
// chart with N001 signed in, the code search on it, and the server's clock fixed on a Wednesday morning.
#include "components/CurrentUser.h"
#include "foundation/state/Components.h"
#include "components/search/CodeSearch.h"
#include "foundation/Globals.h"
#include "foundation/settings/Parameters.h"
#include "foundation/state/chart/CurrentChart.h"
#include "platform/ui/FlexGrid.h"
#include "server/Rows.h"
#include "support/Fixtures.h"
#include "support/SharedDatabase.h"

#include <QApplication>
#include <QTimer>
#include <QTest>

namespace testsupport {

inline const QDateTime kWednesdayMorning(QDate(2026, 12, 9), QTime(9, 30, 0));

class ExamDialogsDatabase : public SharedDatabase {
public:
    ExamDialogsDatabase()
    {
        db::Connection &c = conn();
        fixtures::addDoctor(c, QStringLiteral("D001"), QStringLiteral("MACARAEG "), QStringLiteral(" LORNA"));
        fixtures::addDoctor(c, QStringLiteral("D002"), QStringLiteral("MANALO"), QStringLiteral("JOSE"));
        fixtures::addAdmission(c);
        fixtures::addNurse(c); // N001, signed in: a dialog's write is checked against her rights
        m_nurse.EmployeeCode = QStringLiteral("N001");
        gCurrentUser = &m_nurse;
        gCurrentChart.idNum = QStringLiteral("126001");
        const std::pair<const char *, const char *> specimens[] = {
            {"BLD", "WHOLE BLOOD"}, {"CAP", "CAPILLARY BLOOD"}, {"SER", "SERUM"}};
        for (const auto &[id, name] : specimens)
            server::insertRow(c, "BUILD_FILE.tbCoLabSpecimen", {{"SpecimenID", id}, {"Description", name}});
        // LB001 no specimen, LB002 serum, LB003 three, LB004 serum and always STAT.
        const std::tuple<const char *, const char *, QStringList> exams[] = {
            {"LB001", "", {}}, {"LB002", "", {"SER"}}, {"LB003", "", {"BLD", "CAP", "SER"}}, {"LB004", "Y", {"SER"}}};
        for (const auto &[id, stat, own] : exams) {
            server::insertRow(c, "BUILD_FILE.tbCoLabExam", {{"LabExamID", id}, {"Description", "EXAM"}, {"stat", stat}});
            for (const QString &s : own)
                server::insertRow(c, "BUILD_FILE.tbCoLabExamSpecimen", {{"LabExamID", id}, {"SpecimenID", s}});
        }
        c.setFixedServerTime(kWednesdayMorning);
        m_search.InitConnection(c, QString());
        gCodeSearch = &m_search;
        gCurrentChart.admission = *ReadAdmission(QStringLiteral("126001"));
    }
    ~ExamDialogsDatabase()
    {
        gCodeSearch = nullptr;
        gCurrentUser = nullptr;
        resetCurrentChart();
    }

    // The program setting `field` on ("1").
    void setParameter(const char *field)
    {
        server::insertRow(conn(), "STATION.tbNurseSetup", {{"Field", field}, {"value", "1"}, {"status", "1"}});
        gParameters().LoadParameters(conn());
    }

private:
    components::clsCodeSearch m_search;
    components::clsCurrentuser m_nurse;
};

// Picks row `row` (1-based) of the code search's pick window when it shows.
inline void pickDoctorRow(int row)
{
    QTimer::singleShot(0, [row] {
        auto *w = qobject_cast<components::frmCodeSearch *>(QApplication::activeModalWidget());
        if (!w) {
            QFAIL("no pick window");
            return;
        }
        w->grdList->setRow(row);
        emit w->grdList->DblClick();
    });
}

} // namespace testsupport
