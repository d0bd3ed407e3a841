#pragma once
// The chart's Laboratory page on a fresh database, with the laboratory result viewer running
// and a small catalogue: sections and exams named in the cases.
#include "components/requests/LabResultViewer.h"
#include "foundation/Globals.h"
#include "results/LaboratoryPage.h"
#include "ResultsFixture.h"

namespace testsupport {

class LaboratoryFixture : public RadiologyPagesFixture {
public:
    LaboratoryFixture()
    {
        m_viewer.InitConnection(conn(), QString());
        gLabResultViewer = &m_viewer;
        laboratory = new results::LaboratoryPage(*tabs, {txtId, txtPno, txtPatient, txtDoctor2, txtStatus, txtAge, txtSex, txtRoom});
    }
    ~LaboratoryFixture() { gLabResultViewer = nullptr; }

    void section(const char *id, const QString &name)
    {
        server::insertRow(conn(), "BUILD_FILE.tbCoLabSection", {{"LabSectionID", id}, {"Description", name}});
    }
    void exam(const char *id, const QString &name, const char *section)
    {
        server::insertRow(conn(), "BUILD_FILE.tbCoLabExam",
                          {{"LabExamID", id}, {"Description", name}, {"LabSectionID", section ? QVariant(QLatin1String(section)) : QVariant()}});
    }
    // A result on day `day` of December 2026 at `hour`.
    void lab(const QString &request, const QString &idNum, const char *exam, int day, int hour, const QString &result,
             const QString &slip = QStringLiteral("CS1"), const QString &normal = QString())
    {
        server::insertRow(conn(), "LABORATORY.tbLabResult",
                          {{"RequestNum", request}, {"IDNum", idNum}, {"LabExamID", exam},
                           {"ResultDate", QDateTime(QDate(2026, 12, day), QTime(hour, 0))}, {"Result", result},
                           {"NormalValue", normal}, {"ChargeSlip", slip}});
    }

    components::clsLabResultViewer &viewer() { return m_viewer; }
    results::LaboratoryPage *laboratory;

private:
    components::clsLabResultViewer m_viewer;
};

} // namespace testsupport
