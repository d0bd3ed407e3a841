#include "ChartActionsFixture.h"
#include "chart/orders/ExamOrderData.h"
#include "foundation/state/chart/CurrentChart.h"
#include "chart/LabRequestForm.h"
#include "foundation/SharedConnection.h"
#include "foundation/settings/Parameters.h"
#include "foundation/state/ExamOrders.h"
#include "foundation/state/answers/OrderAnswers.h"
#include "foundation/state/ServerDate.h"
#include "foundation/state/answers/SignInAnswers.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDocument.h"
#include "server/Rows.h"
#include "support/LabFormLines.h"
#include "support/ReportRecorder.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>

using server::insertRow;

namespace {

const QDateTime kNow(QDate(2026, 12, 12), QTime(14, 5, 30));

ExamOrderLine lab(const char *code, const char *section, const char *stat, const char *dept = "LB")
{
    ExamOrderLine l;
    l.order.department = QLatin1String(dept);
    l.order.code = QLatin1String(code);
    l.order.description = QStringLiteral("EXAM ") + QLatin1String(code);
    l.order.quantity = QStringLiteral("1");
    l.order.amount = QStringLiteral(" 150");
    l.order.section = QLatin1String(section);
    l.order.specimen = QStringLiteral("SER");
    l.order.stat = QLatin1String(stat);
    return l;
}

} // namespace

// The laboratory request form after a save: what it writes and what it shows.
class LabRequestFormTest : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::PatientComponentDatabase> m_db;
    std::unique_ptr<testsupport::RecordedReports> m_reports;
    frmFinal *m_chart = nullptr;
    db::Connection &conn() { return m_db->conn(); }
    QString here() { return testsupport::labFormHere(conn()); }

    // The save as the chart runs it, by nurse N005, then the form.
    ExamOrderResult save(std::vector<ExamOrderLine> lines, bool labCharging = false)
    {
        ExamOrderBatch b;
        b.admission = gCurrentChart.admission = *ReadAdmission(QStringLiteral("126001"));
        b.userId = gValidatedUserId = QStringLiteral("N005");
        b.doctorCode = gRequestingDoctorCode = QStringLiteral("D01");
        b.doctorName = gRequestingDoctorName = QStringLiteral("O'BRIEN, ANNE");
        b.stationCode = QStringLiteral("NIC");
        b.charging.laboratory = labCharging;
        b.lines = std::move(lines);
        const ExamOrderResult r = WriteExamOrders(SharedConnection(), b);
        gServerDate = r.serverDate;
        gReferenceNum = r.referenceNum;
        PrintLabRequestForm(*m_chart);
        return r;
    }
    QStringList lines() { return testsupport::labFormLines(conn()); }
    void earlierLine(const char *nurse, const QString &workstation) { testsupport::addEarlierLabFormLine(conn(), nurse, workstation); }
    QStringList printGroups()
    {
        QStringList out;
        for (db::Recordset rs = conn().Query(QStringLiteral(
                 "SELECT RevenueID, PrintGroup FROM STATION.tbNurseCommunicationFile ORDER BY LENGTH(RequestNum), RequestNum"));
             !rs.IsEOF(); rs.MoveNext())
            out << rs["RevenueID"].text() + u' ' + rs["PrintGroup"].text();
        return out;
    }

private slots:
    void init()
    {
        m_db = std::make_unique<testsupport::PatientComponentDatabase>(QStringLiteral("|1"));
        db::Connection &c = conn();
        c.setFixedServerTime(kNow);
        fixtures::addStationSettings(c);
        fixtures::addAdmission(c);
        for (const auto &[id, name] : {std::pair{"HEM", "HEMATOLOGY"}, {"CHE", "CLINICAL CHEMISTRY"}})
            insertRow(c, "BUILD_FILE.tbCoLabSection", {{"LabSectionID", id}, {"Description", name}});
        for (const auto &[code, name] : {std::pair{"CBC", "COMPLETE BLOOD COUNT"}, {"FBS", "BLOOD GLUCOSE"}, {"BIL", "BILIRUBIN TOTAL"}})
            insertRow(c, "BUILD_FILE.tbCoLabExam", {{"LabExamID", code}, {"Description", name}});
        m_chart = &testsupport::openChart();
        gPatientSearch->Admission.Account.AccountNumber = QStringLiteral(" ACC1 ");
        gAddress1 = QStringLiteral("1 RIZAL AVENUE");
        gPhoneNum = QStringLiteral("555-0100");
        gTransplantId = QStringLiteral("1");
        gDialysisId = QStringLiteral("2");
        m_reports = std::make_unique<testsupport::RecordedReports>();
        testsupport::recordReports(*m_reports);
    }
    void cleanup()
    {
        resetReportOutput();
        ui::unloadAll();
        m_reports.reset();
        m_db.reset();
    }

    // Two sections, a STAT exam first and a routine one of CHE last, an X-ray between: one
    // form whose section is the last row's and whose priority is STAT, one line per exam with
    // its own section and priority, the values in order in a modeless viewer; the setting
    // off marks no request.
    void oneFormForTwoSections()
    {
        earlierLine("N005", here());
        save({lab("CBC", "HEM", "Y"), lab("CXR", "", "N", "XR"), lab("FBS", "CHE", "N")});
        QCOMPARE(lines(), QStringList({"N005 here CBC Y HEM", "N005 here FBS N CHE"}));
        const db::Recordset line = conn().Query(QStringLiteral(
            "SELECT Source, SpecimenID, ProcessBy, AccountNum, RequestNum, DoctorCode, RequestDate, EncodedBy FROM LABORATORY.tbLabRequestForm "
            "WHERE ExamCode = 'FBS'"));
        QCOMPARE((QStringList{line["Source"].text(), line["SpecimenID"].text(), line["ProcessBy"].text(), line["AccountNum"].text(),
                              line["RequestNum"].text(), line["DoctorCode"].text(), line["EncodedBy"].text()}),
                 QStringList({"NS", "SER", "N005", "ACC1", "3", "D01", "N005"}));
        QCOMPARE(line["RequestDate"].toDateTime(), kNow);
        QCOMPARE(m_reports->opened, QStringList{"LabRequestForm.RPT"});
        const QString accommodation = gPatientSearch->Admission.Room.Accomodation.Description;
        const QVariantList chartBoxes{m_chart->txtPno->text(), m_chart->txtId->text(), m_chart->txtPatient->text(),
                                      m_chart->txtAge->text(), m_chart->txtSex->text(), m_chart->txtRoom->text()};
        QCOMPARE(m_reports->values.front(),
                 QVariantList({"1 RIZAL AVENUE", "555-0100"}) + chartBoxes +
                     QVariantList({accommodation, "", "", "STAT", "Transplant", "Post-Dialysis", "O'BRIEN, ANNE", "In-Patient", "N005",
                                   "CHE", ""}));
        QCOMPARE(m_reports->shown.size(), 1);
        QCOMPARE(m_reports->shown.front().caption, QStringLiteral("LABORATORY REQUEST FORM"));
        QVERIFY(!m_reports->shown.front().modal && !m_reports->shown.front().tree);
        QCOMPARE(printGroups(), QStringList({"LB ", "XR ", "LB "}));

        // a flag with a blank before Y is STAT on the form and reaches its line as it is
        conn().Execute(QStringLiteral("UPDATE STATION.tbNurse_StatRequest SET StatFlag = CASE WHEN ItemID = 'FBS' THEN ' Y' ELSE 'N' END"));
        PrintLabRequestForm(*m_chart);
        QCOMPARE(lines(), QStringList({"N005 here CBC N HEM", "N005 here FBS  Y CHE"}));
        QCOMPARE(m_reports->values.back()[11], QVariant("STAT"));
    }

    // With the reprint setting on, every laboratory request of the form gets one print group
    // of a fixed form; other departments' requests none.
    void printGroupWithTheSetting()
    {
        insertRow(conn(), "STATION.tbNurseSetup", {{"Field", "NICUShowReprintLab"}, {"value", "1"}, {"status", "1"}});
        gParameters().LoadParameters(conn());
        save({lab("CBC", "HEM", "N"), lab("CXR", "", "N", "XR"), lab("FBS", "CHE", "N")});
        QCOMPARE(printGroups(), QStringList({"LB 126001N00520261212140530", "XR ", "LB 126001N00520261212140530"}));
        QCOMPARE(m_reports->values.front()[11], QVariant("ROUTINE"));
    }

    // Nothing read back (here: a slip that charged none of them): no clean-up, no line, no form.
    void noLaboratoryRow()
    {
        earlierLine("N005", here());
        gReferenceNum = QStringLiteral("LB999999");
        ExamOrderBatch b;
        b.admission = gCurrentChart.admission = *ReadAdmission(QStringLiteral("126001"));
        b.userId = gValidatedUserId = QStringLiteral("N005");
        b.stationCode = QStringLiteral("NIC");
        b.lines = {lab("CBC", "HEM", "N")};
        WriteExamOrders(SharedConnection(), b);
        PrintLabRequestForm(*m_chart);
        QCOMPARE(lines(), QStringList{"N005 here OLD N HEM"});
        QVERIFY(m_reports->opened.isEmpty());
    }

    // A save with the laboratory's direct charging on, then one with it off: each form holds
    // only its own save's exams, under its own slip (none for the second).
    void chargingOffAfterOn()
    {
        save({lab("CBC", "HEM", "N")}, true);
        QCOMPARE(m_reports->values.back()[9], QVariant("LB000001"));
        save({lab("FBS", "CHE", "N"), lab("BIL", "CHE", "Y")}, false);
        QCOMPARE(lines(), QStringList({"N005 here FBS N CHE", "N005 here BIL Y CHE"}));
        QCOMPARE(m_reports->values.back()[9], QVariant(""));
    }

    // The nurse's lines on another workstation stay and stay off this form; the form renders
    // every line under its section, and a print with NURSERY_PRINT_DIR writes one PDF there.
    void rendersOwnLinesAndPrints()
    {
        earlierLine("N005", QStringLiteral("WARD-PC-2"));
        testsupport::recordReports(*m_reports, true);
        save({lab("CBC", "HEM", "Y"), lab("FBS", "CHE", "N"), lab("BIL", "CHE", "N")});
        QCOMPARE(lines().first(), QStringLiteral("N005 WARD-PC-2 OLD N HEM"));
        const auto doc = gReport->render();
        QStringList rows;
        for (const QVariantList &v : doc->tables().front().values)
            rows << v[0].toString() + u' ' + v[4].toString();
        QCOMPARE(rows, QStringList({"FBS ROUTINE", "BIL ROUTINE", "CBC STAT"}));
        const QString page = doc->pageTexts(0).join(u'\n');
        for (const char *text : {"LABORATORY REQUEST FORM", "CLINICAL CHEMISTRY", "HEMATOLOGY", "BLOOD GLUCOSE", "O'BRIEN, ANNE"})
            QVERIFY2(page.contains(QLatin1String(text)), text);
        QVERIFY(!page.contains(QLatin1String("OLD")));

        QTemporaryDir dir;
        qputenv("NURSERY_PRINT_DIR", dir.path().toLocal8Bit());
        const QString pdf = gReport->printToDefaultPrinter().file;
        qunsetenv("NURSERY_PRINT_DIR");
        QCOMPARE(QDir(dir.path()).entryList({"*.pdf"}).size(), 1);
        if (!qEnvironmentVariableIsEmpty("LABFORM_PDF_COPY"))
            QFile::copy(pdf, qEnvironmentVariable("LABFORM_PDF_COPY"));
    }
};

NURSERY_TEST(LabRequestFormTest)
#include "LabRequestFormTest.moc"
