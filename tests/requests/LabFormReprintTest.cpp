#include "components/search/PatientSearch.h"
#include "foundation/Globals.h"
#include "foundation/reports/ReportProcedures.h"
#include "foundation/state/ReportState.h"
#include "platform/db/DbError.h"
#include "platform/db/Procedures.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDocument.h"
#include "platform/ui/FlexGrid.h"
#include "requests/exams/LabFormData.h"
#include "requests/exams/frmReprintLabForm.h"
#include "server/procedures/requests/LabFormProcedures.h"
#include "server/Rows.h"
#include "support/ChartFixture.h"
#include "support/Fixtures.h"
#include "support/MessageScript.h"
#include "support/LabFormLines.h"
#include "support/ReportRecorder.h"
#include "support/TestRegistry.h"
#include "support/ValidateAs.h"

#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>

using server::insertRow;
using testsupport::MessageScript;

namespace {

const QString kId = QStringLiteral("126001");
const QString kGroup1 = QStringLiteral("126001N00120261209083000"); // STAT then routine, two sections
const QString kGroup2 = QStringLiteral("126001N00120261209140000");

// Admission 126001 with laboratory requests in two print groups at NIC and one at another
// station; nurse N002 signs in for the reprints; the patient component on the admission.
class LabFormDatabase : public testsupport::PatientComponentDatabase {
public:
    LabFormDatabase()
    {
        db::Connection &c = conn();
        c.setFixedServerTime(QDateTime(QDate(2026, 12, 9), QTime(16, 0)));
        fixtures::addStationSettings(c);
        fixtures::addDoctor(c, QStringLiteral("D007"), QStringLiteral("REYES"), QStringLiteral("ANA"));
        fixtures::AdmissionRow a;
        a.doctor = QStringLiteral("D007");
        fixtures::addAdmission(c, a);
        fixtures::addNurse(c, QStringLiteral("N002"), QStringLiteral("nurse"));
        for (const auto &[id, name] : {std::pair{"HEM", "HEMATOLOGY"}, {"CHE", "CLINICAL CHEMISTRY"}})
            insertRow(c, "BUILD_FILE.tbCoLabSection", {{"LabSectionID", id}, {"Description", name}});
        insertRow(c, "BUILD_FILE.tbCoLabSpecimen", {{"SpecimenID", "SER"}, {"Description", "SERUM"}});
        const std::pair<const char *, const char *> exams[] = {{"LB100", "COMPLETE BLOOD COUNT"}, {"LB200", "BLOOD GLUCOSE"},
                                                               {"LB300", "BILIRUBIN TOTAL"}, {"LB400", "BLOOD TYPING"}};
        for (const auto &[code, name] : exams)
            insertRow(c, "BUILD_FILE.tbCoLabExam", {{"LabExamID", code}, {"Description", name}});
        struct Request {
            const char *num, *item, *section, *stat, *station;
            QString group;
            const char *transplant, *dialysis;
        };
        const Request requests[] = {
            {"RQ1", "LB100", "HEM", "Y", "NIC", kGroup1, "1", "2"},
            {"RQ2", "LB200", "CHE", "N", "NIC", kGroup1, "0", "0"},
            {"RQ3", "LB300", "CHE", " N", "NIC", kGroup1, "0", "0"},
            {"RQ4", "LB400", "HEM", "N", "NIC", kGroup2, "9", "9"},
            {"RQ5", "LB100", "HEM", "N", "4W", QStringLiteral("OTHER"), "0", "0"},
        };
        int n = 0;
        for (const Request &r : requests)
            insertRow(c, "STATION.tbNurseCommunicationFile",
                      {{"RequestNum", r.num}, {"IDNum", kId}, {"RevenueID", "LB"}, {"ItemID", r.item}, {"StationID", r.station},
                       {"RequestDate", QDateTime(QDate(2026, 12, 9), QTime(8, 30 + n++))}, {"RequestBy", "N001"}, {"StatFlag", r.stat},
                       {"SpecimenID", "SER"}, {"SectionID", r.section}, {"TransplantID", r.transplant}, {"DialysisID", r.dialysis},
                       {"DoctorName", "MACARAEG, LORNA"}, {"ReferenceNum", "LB0000301"}, {"PrintGroup", r.group},
                       {"ProcessBy", "MT03"}});
        gStationCode = QStringLiteral("NIC");
        gAddress1 = QStringLiteral("1 RIZAL AVENUE");
        gPhoneNum = QStringLiteral("555-0100");
        gCurrentHospNum = QStringLiteral("H1");
        gPatientSearch->PatientMaster.Account.AccountNumber = QStringLiteral(" ACC1 ");
        gPatientSearch->Admission.Load(kId);
    }
    ~LabFormDatabase() { resetReportOutput(); }

    QString here() { return testsupport::labFormHere(conn()); }

    QStringList lines() { return testsupport::labFormLines(conn()); }
    void earlierLine(const char *nurse, const QString &workstation) { testsupport::addEarlierLabFormLine(conn(), nurse, workstation); }
};

struct Window {
    frmReprintLabForm w;
    Window()
    {
        w.setPxName(QStringLiteral("DELA CRUZ, BABY BOY"));
        w.setSetIDNum(kId);
        w.Load();
    }
    ui::FlexGrid &list() { return *w.mshflexLabList; }
    void pick(int row)
    {
        list().setRow(row);
        emit list().Picked();
    }
};

} // namespace

class LabFormReprintTest : public QObject {
    Q_OBJECT
private slots:
    // The station's laboratory requests of the admission, one per row and an empty last row
    // that is current; "&Reprint" without a chosen request, or on an empty list, says so.
    void listAndNothingChosen()
    {
        LabFormDatabase db;
        Window w;
        QCOMPARE(w.w.windowTitle(), QStringLiteral("List of Requested Laboratory Exams - DELA CRUZ, BABY BOY"));
        QCOMPARE(w.list().Rows(), 6);
        const ui::ColumnTable &cols = frmReprintLabForm::columns();
        QStringList first;
        for (const char *key : {"Code", "Description", "RequestedBy", "Section", "Type", "Specimen", "RequestNum", "PrintGroup", "Chargeslip"})
            first << cols.text(w.list(), 1, key);
        QCOMPARE(first, QStringList({"LB100", "COMPLETE BLOOD COUNT", "N001", "HEMATOLOGY", "STAT", "SERUM", "RQ1", kGroup1, "LB0000301"}));
        QCOMPARE(cols.text(w.list(), 3, "Type"), QStringLiteral("ROUTINE")); // " N"
        QCOMPARE(w.list().Row(), 5);
        QVERIFY(w.list().isEnabled());

        MessageScript script;
        script.ok(QStringLiteral("No laboratory exams was selected."));
        w.w.cmdOption[0]->click();

        db.conn().Execute(QStringLiteral("DELETE FROM STATION.tbNurseCommunicationFile"));
        Window empty;
        QVERIFY(!empty.list().isEnabled());
        script.ok(QStringLiteral("No laboratory exams was selected."));
        empty.w.cmdOption[0]->click();
        script.verifyDone();
        QVERIFY(db.lines().isEmpty());
    }

    // Left validation: nothing written, no form.
    void validationCancelled()
    {
        LabFormDatabase db;
        testsupport::RecordedReports reports;
        testsupport::recordReports(reports);
        Window w;
        w.pick(2);
        testsupport::validateAs(QString());
        w.w.cmdOption[0]->click();
        QVERIFY(db.lines().isEmpty());
        QVERIFY(reports.opened.isEmpty());
    }

    // The chosen request's print group: the nurse's earlier lines of this workstation go, one
    // line per request with the group's first type, the form's nineteen values in order
    // (the last row's section, the chosen row's charge slip, the doctor stored with the
    // requests), in the modal viewer.
    void reprintsThePrintGroup()
    {
        LabFormDatabase db;
        db.earlierLine("N002", db.here());
        db.earlierLine("N002", QStringLiteral("WARD-PC-2"));
        db.earlierLine("N001", db.here());
        gRequestingDoctorName = QStringLiteral("SOMEONE ELSE"); // chosen for another patient earlier
        testsupport::RecordedReports reports;
        testsupport::recordReports(reports);
        // the ward list moved to another baby meanwhile: the form is still 126001's
        fixtures::AdmissionRow other;
        other.idNum = QStringLiteral("126002");
        other.room = QStringLiteral("NICU-02");
        fixtures::addAdmission(db.conn(), other);
        gPatientSearch->Admission.Load(QStringLiteral("126002"));
        Window w;
        w.pick(2);
        testsupport::validateAs(QStringLiteral("N002"), QStringLiteral("nurse"));
        w.w.cmdOption[0]->click();

        QCOMPARE(db.lines(), QStringList({"N002 WARD-PC-2 OLD N HEM", "N001 here OLD N HEM", "N002 here LB100 Y HEM",
                                          "N002 here LB200 Y CHE", "N002 here LB300 Y CHE"}));
        const db::Recordset line = db.conn().Query(QStringLiteral(
            "SELECT AccountNum, DoctorCode, RequestDate, RequestNum, ProcessBy, SpecimenID, Source, EncodedBy FROM LABORATORY.tbLabRequestForm WHERE ExamCode = 'LB200'"));
        QCOMPARE(line["AccountNum"].text(), QStringLiteral("ACC1"));
        QCOMPARE(line["DoctorCode"].text(), QStringLiteral("D007"));
        QCOMPARE(line["RequestDate"].toDateTime(), QDateTime(QDate(2026, 12, 9), QTime(8, 31)));
        QCOMPARE((QStringList{line["RequestNum"].text(), line["ProcessBy"].text(), line["SpecimenID"].text(), line["Source"].text(),
                              line["EncodedBy"].text()}),
                 QStringList({"RQ2", "MT03", "SER", "NS", "N002"}));

        QCOMPARE(reports.opened, QStringList{"LabRequestForm.RPT"});
        // age, sex and room as the chart's header shows them
        const components::AdmissionRecord &adm = gPatientSearch->Admission;
        QCOMPARE(adm.IDNumber, kId);
        QVERIFY(!adm.Age().isEmpty() && !adm.Patient.Sex.isEmpty() && !adm.Room.Accomodation.Description.isEmpty());
        QCOMPARE(reports.values.front(),
                 (QVariantList{"1 RIZAL AVENUE", "555-0100", "H1", kId, "DELA CRUZ, BABY BOY", adm.Age(), adm.Patient.Sex, "NICU-01",
                               adm.Room.Accomodation.Description, "LB0000301", "",
                               "STAT", "Transplant", "Post-Dialysis", "MACARAEG, LORNA", "In-Patient", "N002", "CHE", "D"}));
        QCOMPARE(reports.shown.size(), 1);
        QCOMPARE(reports.shown.front().caption, QStringLiteral("REPRINT LABORATORY REQUEST FORM"));
        QVERIFY(reports.shown.front().modal);
        QVERIFY(!reports.shown.front().tree);

        // a group whose codes name no label leaves the labels as they were
        w.pick(4);
        testsupport::validateAs(QStringLiteral("N002"), QStringLiteral("nurse"));
        w.w.cmdOption[0]->click();
        QCOMPARE(reports.values.back().mid(11, 3), (QVariantList{"ROUTINE", "Transplant", "Post-Dialysis"}));
        QCOMPARE(db.lines().filter(QStringLiteral("N002 here")), QStringList{"N002 here LB400 N HEM"});
    }

    // Another station revokes requests of the picked one's print group after the list was read:
    // the picked one revoked is refused naming it; others revoked are named and asked about,
    // No (the default) prints nothing, Yes prints the rest.
    void revokedMeanwhile()
    {
        LabFormDatabase db;
        testsupport::RecordedReports reports;
        testsupport::recordReports(reports);
        Window w, later; // both read before any revoke
        auto revoke = [&db](const char *num) {
            db.conn().Execute(QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET RecordStatus = 'R' WHERE RequestNum = ?"),
                              {QString::fromLatin1(num)});
        };
        const QString patient = QStringLiteral(" of DELA CRUZ, BABY BOY (126001) was");
        const QString since = QStringLiteral(" revoked at another station since this list was read.");
        MessageScript script;
        revoke("RQ2");
        w.pick(2);
        testsupport::validateAs(QStringLiteral("N002"), QStringLiteral("nurse"));
        script.ok(QStringLiteral("BLOOD GLUCOSE (LB200)") + patient + since + QStringLiteral(" Nothing was printed."));
        w.w.cmdOption[0]->click();
        script.verifyDone();
        QCOMPARE(w.list().Rows(), 5); // read again: the revoked request is no longer listed

        revoke("RQ3");
        w.pick(1);
        testsupport::validateAs(QStringLiteral("N002"), QStringLiteral("nurse"));
        script.no(QStringLiteral("BILIRUBIN TOTAL (LB300)") + patient + since +
                  QStringLiteral("\nDo you want to print the form with the other 1 request(s)?"));
        w.w.cmdOption[0]->click();
        script.verifyDone();
        QCOMPARE(script.last().defaultButton, 2); // No
        QVERIFY(reports.opened.isEmpty());
        QVERIFY(db.lines().isEmpty());

        later.pick(1);
        testsupport::validateAs(QStringLiteral("N002"), QStringLiteral("nurse"));
        script.yes(QStringLiteral("BLOOD GLUCOSE (LB200), BILIRUBIN TOTAL (LB300) of DELA CRUZ, BABY BOY (126001) were") + since);
        later.w.cmdOption[0]->click();
        script.verifyDone();
        QCOMPARE(reports.opened.size(), 1);
        QCOMPARE(db.lines(), QStringList{"N002 here LB100 Y HEM"});
    }

    // The write reads the lines' requests again under its lock: one revoked after the question
    // was answered is named and nothing is written, the nurse's earlier line kept.
    void writeRefusesARequestRevokedSince()
    {
        LabFormDatabase db;
        db.earlierLine("N002", db.here());
        db.conn().Execute(QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET RecordStatus = 'R' WHERE RequestNum = 'RQ3'"));
        auto line = [](const char *code, const char *request) {
            return exams::LabFormLine{code, "SER", "HEM", "MT03", "N", "ACC1", request, "D007", QDateTime(QDate(2026, 12, 9), QTime(8, 30))};
        };
        QCOMPARE(exams::SaveReprintLines(QStringLiteral("N002"), {line("LB100", "RQ1"), line("LB300", "RQ3"), line("LB900", "RQ9")}),
                 (QStringList{"RQ3", "RQ9"}));
        QCOMPARE(db.lines(), QStringList{"N002 here OLD N HEM"});
        QVERIFY(exams::SaveReprintLines(QStringLiteral("N002"), {line("LB100", "RQ1")}).isEmpty());
        QCOMPARE(db.lines(), QStringList{"N002 here LB100 N HEM"});
    }

    // A failing line: the clean-up is rolled back with it, the error notice shows, no form
    // opens and the window stays for another try.
    void failingLineRollsBack()
    {
        LabFormDatabase db;
        db.earlierLine("N002", db.here());
        testsupport::RecordedReports reports;
        testsupport::recordReports(reports);
        int calls = 0;
        db::Procedures::add(QStringLiteral("LABORATORY.Lab_SaveRequestForm"), 12, [&calls](db::Connection &c, const QVariantList &) {
            if (++calls == 2)
                throw db::DbError(db::DbError::General, QStringLiteral("The laboratory's work table is locked."));
            c.Execute(QStringLiteral("INSERT INTO LABORATORY.tbLabRequestForm (UserID, ExamCode) VALUES ('N002', 'NEW')"));
            return db::Recordset();
        });
        Window w;
        w.w.show();
        w.pick(1);
        MessageScript script;
        script.ok(QStringLiteral("The laboratory's work table is locked."));
        testsupport::validateAs(QStringLiteral("N002"), QStringLiteral("nurse"));
        w.w.cmdOption[0]->click();
        server::registerLabFormProcedures();
        QCOMPARE(db.lines(), QStringList{"N002 here OLD N HEM"});
        QVERIFY(reports.opened.isEmpty());
        QVERIFY(w.w.isVisible());
        script.verifyDone();

        testsupport::validateAs(QStringLiteral("N002"), QStringLiteral("nurse"));
        w.w.cmdOption[0]->click();
        QCOMPARE(db.lines().size(), 3);
    }

    // A request saved without a specimen (stored "0") shows none on the list, on the form's
    // lines and on the printed form.
    void noSpecimenShowsNothing()
    {
        LabFormDatabase db;
        db.conn().Execute(QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET SpecimenID = '0' WHERE RequestNum = 'RQ2'"));
        testsupport::RecordedReports reports;
        testsupport::recordReports(reports, true);
        Window w;
        QCOMPARE(frmReprintLabForm::columns().text(w.list(), 2, "Specimen"), QString());
        w.pick(1);
        testsupport::validateAs(QStringLiteral("N002"), QStringLiteral("nurse"));
        w.w.cmdOption[0]->click();
        const db::Recordset line = db.conn().Query(QStringLiteral("SELECT SpecimenID FROM LABORATORY.tbLabRequestForm WHERE ExamCode = 'LB200'"));
        QVERIFY(!line.IsEOF());
        QCOMPARE(line[0].text(), QString());
        db.conn().Execute(QStringLiteral("UPDATE LABORATORY.tbLabRequestForm SET SpecimenID = '0'")); // a line an older client wrote
        QStringList specimens;
        for (const QVariantList &v : gReport->render()->tables().front().values)
            specimens << v[0].toString() + u' ' + v[2].toString();
        QCOMPARE(specimens, QStringList({"LB200 ", "LB300 ", "LB100 "}));
    }

    // The form on its real file: the nurse's lines of this workstation under their sections,
    // STAT read from "Y" with blanks, and a print with NURSERY_PRINT_DIR writes one PDF.
    void formRendersAndPrints()
    {
        LabFormDatabase db;
        db.earlierLine("N001", db.here());
        testsupport::RecordedReports reports;
        testsupport::recordReports(reports, true);
        Window w;
        w.pick(1);
        testsupport::validateAs(QStringLiteral("N002"), QStringLiteral("nurse"));
        w.w.cmdOption[0]->click();
        // the reprint gives every line the group's first type; a save passes each line's own
        db.conn().Execute(QStringLiteral("UPDATE LABORATORY.tbLabRequestForm SET Type = 'N' WHERE ExamCode = 'LB200'"));
        db.conn().Execute(QStringLiteral("UPDATE LABORATORY.tbLabRequestForm SET Type = ' Y ' WHERE ExamCode = 'LB300'"));
        const auto doc = gReport->render();
        const auto &table = doc->tables().front();
        QStringList rows;
        for (const QVariantList &v : table.values)
            rows << v[0].toString() + u' ' + v[4].toString();
        QCOMPARE(rows, QStringList({"LB200 ROUTINE", "LB300 STAT", "LB100 STAT"}));
        const QString page = doc->pageTexts(0).join(u'\n');
        for (const char *text : {"LABORATORY REQUEST FORM", "CLINICAL CHEMISTRY", "HEMATOLOGY", "BLOOD GLUCOSE", "SERUM",
                                 "MACARAEG, LORNA", "Transplant", "Post-Dialysis", "555-0100", "LB0000301"})
            QVERIFY2(page.contains(QLatin1String(text)), text);

        QTemporaryDir dir;
        qputenv("NURSERY_PRINT_DIR", dir.path().toLocal8Bit());
        const QString pdf = gReport->printToDefaultPrinter().file;
        qunsetenv("NURSERY_PRINT_DIR");
        QCOMPARE(QDir(dir.path()).entryList({"*.pdf"}).size(), 1);
        if (!qEnvironmentVariableIsEmpty("LABFORM_PDF_COPY"))
            QFile::copy(pdf, qEnvironmentVariable("LABFORM_PDF_COPY"));
    }
};

NURSERY_TEST(LabFormReprintTest)
#include "LabFormReprintTest.moc"
