/*
 * Tests of ClinicalSummaryTab, the chart page that lists a patient's confinements and writes a
 * formatted clinical summary of the chosen one. init builds one database holding a patient, a
 * discharged chart admission, earlier and later admissions, an out-patient visit, pharmacy issues
 * and radiology results. It points the confinement globals at the test's own components and hosts
 * the tab with its own id box, patient-number box and meter, then loads it. Tests click the tab's
 * buttons and compare the summary text line by line, its character formats, the grid and the
 * report sent to preview. cleanup closes viewers and clears the globals before dropping the
 * database.
 */
#include "chart/frmFinal.h"
#include "chart/summary/ClinicalSummaryTab.h"
#include "components/Confinement.h"
#include "foundation/Globals.h"
#include "foundation/reports/frmReportViewer.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "server/Rows.h"
#include "support/ChartFixture.h"
#include "support/Fixtures.h"
#include "support/MessageScript.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

using testsupport::MessageScript;

namespace {

// Pads with spaces to n and never truncates, so pad("Qty", 5) is "Qty" plus two blanks, and a
// longer string keeps its full length.
QString pad(const QString &s, int n)
{
    return s.leftJustified(n, u' ');
}

QString sp(int n)
{
    return QString(n, u' ');
}

void closeViewers()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<frmReportViewer *>(w))
            delete w;
}

} // namespace

class ClinicalSummaryTest : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::PatientComponentDatabase> m_db;
    // Connected in init and reached by the tab only through gNurseConfinement and
    // gNurseConfinementResults.
    components::clsConfinement m_confinement;
    components::clsConfinementResults m_results;
    std::unique_ptr<QWidget> m_host;
    // m_txtId, m_txtPno and m_meter are children of m_host and are handed to the tab when it is
    // built. Tests change the boxes to steer which admission and patient the tab uses, and read
    // the meter for progress.
    QLineEdit *m_txtId = nullptr;
    QLineEdit *m_txtPno = nullptr;
    QProgressBar *m_meter = nullptr;
    ClinicalSummaryTab *m_tab = nullptr;

    db::Connection &conn() { return m_db->conn(); }
    ClinicalSummaryTab &tab() { return *m_tab; }
    // Row 0 is the grid's header, so the first confinement is row 1.
    QString cell(int row, int col) const { return m_tab->mshflexClin->TextMatrix(row, col); }
    QString text() const { return m_tab->rtbClinical->toPlainText(); }
    // Selects a grid row and clicks the view button, which writes the summary of that row's
    // confinement into rtbClinical.
    void view(int row)
    {
        tab().mshflexClin->setRow(row);
        tab().cmdClinical_0->click();
    }
    // The character format of the run holding `part`.
    QTextCharFormat formatOf(const QString &part) const
    {
        // Finds the first occurrence of `part`. The cursor is placed one character inside it
        // because charFormat reports the character before the position; a missing part returns an
        // invalid format.
        QTextCursor found = m_tab->rtbClinical->document()->find(part);
        if (found.isNull())
            return {};
        QTextCursor at(m_tab->rtbClinical->document());
        at.setPosition(found.selectionStart() + 1);
        return at.charFormat();
    }
    // One stock-card row. The defaults make it a plain pharmacy issue with no credit memo and no
    // return mark, which is the only kind the summary lists.
    void addIssue(const char *idNum, const char *item, const char *dosage, double qty, const QVariant &when,
                  const char *revenue = "PH", const char *creditMemo = "", const char *mark = "")
    {
        server::insertRow(conn(), "INVENTORY.tbInvStockcard",
                          {{"IdNum", idNum}, {"HospNum", "H1"}, {"ItemID", item}, {"RefNum", "S1"}, {"Quantity", qty},
                           {"RevenueID", revenue}, {"DosageID", dosage}, {"TransDate", when}, {"CreditMemoNum", creditMemo},
                           {"ReturnMark", mark}});
    }

private slots:
    void init()
    {
        m_db = std::make_unique<testsupport::PatientComponentDatabase>();
        db::Connection &c = conn();
        // Both components share the test's connection; the tab reaches them only through the
        // globals set next.
        m_confinement.InitConnection(c, QString());
        m_results.InitConnection(c, QString());
        gNurseConfinement = &m_confinement;
        gNurseConfinementResults = &m_results;
        gCompany = QStringLiteral("  SAN ISIDRO MEDICAL CENTER "); // 25 characters trimmed
        gAddress1 = QStringLiteral("123 RIZAL AVENUE, QUEZON CITY"); // 29

        fixtures::addDoctor(c, QStringLiteral("D1"), QStringLiteral("MACARAEG"), QStringLiteral("LORNA"), QStringLiteral("SY"));
        fixtures::addDoctor(c, QStringLiteral("D2"), QStringLiteral("REYES"), QStringLiteral("JOSE"));
        fixtures::addDoctor(c, QStringLiteral("D3"), QStringLiteral("SORIANO"), QStringLiteral("PEDRO"));
        fixtures::PatientRow p;
        p.birth = QDateTime(QDate(2026, 11, 2), QTime(6, 30));
        fixtures::addPatient(c, p);
        c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbMaster SET CivilStatusID = 'S', HouseStreet = '12 MABINI ST.', Town = 'PASIG', "
                                 "BirthPlace = 'PASIG CITY', NationalityID = 'FILIPINO', ReligionID = 'CATHOLIC', "
                                 "FatherName = 'JUAN DELA CRUZ', MotherName = 'ROSA SANTOS' WHERE HospNum = 'H1'"));
        fixtures::AdmissionRow a; // 126001 from 12/01/2026 08:00 in NICU-01: the chart's admission
        a.doctor = QStringLiteral("D1");
        a.dischargeDate = QDateTime(QDate(2026, 12, 9), QTime(15, 4, 5));
        fixtures::addAdmission(c, a);
        // The admitting doctor (D2) differs from the attending one (D1), so the summary's two
        // doctor lines can be told apart.
        c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET AdmittingDr = 'D2' WHERE IDNum = '126001'"));
        server::insertRow(c, "PATIENT_DATA.tbPatientHistory",
                          {{"IDNum", "126001"}, {"ADMDiagnosis", "PRETERM"}, {"ChiefComplaint", "DIFFICULTY OF BREATHING"},
                           {"FinalDiagnosis", "RDS, RESOLVED"}});
        // An earlier admission in another room and of class B. It fills the second grid row and
        // lets a test check that viewing it leaves the chart's room and class alone.
        fixtures::AdmissionRow earlier;
        earlier.idNum = QStringLiteral("125900");
        earlier.admitted = QDateTime(QDate(2026, 11, 25), QTime(9, 0));
        earlier.dischargeDate = QDateTime(QDate(2026, 11, 28), QTime(10, 0));
        earlier.room = QStringLiteral("NICU-02");
        earlier.roomClass = QStringLiteral("B");
        fixtures::addAdmission(c, earlier);
        fixtures::AdmissionRow later; // after the chart's admission: not in its list
        later.idNum = QStringLiteral("126050");
        later.admitted = QDateTime(QDate(2026, 12, 20), QTime(9, 0));
        fixtures::addAdmission(c, later);
        // An out-patient visit with a B suffix on its id; the grid shows it with ER/OPD as its
        // room.
        fixtures::OutPatientRow visit;
        visit.idNum = QStringLiteral("126100B");
        visit.admitted = QDateTime(QDate(2026, 11, 20), QTime(14, 0));
        visit.doctor = QStringLiteral("D3");
        visit.complaint = QStringLiteral("FEVER");
        visit.diagnosis = QStringLiteral("R50.9");
        fixtures::addOutPatientVisit(c, visit);

        for (const auto &[id, name] : {std::pair{"PH0001", "AMPICILLIN 250MG VIAL"}, std::pair{"PH0002", "GENTAMICIN 10MG/ML AMPULE"},
                                       std::pair{"PH0003", "VITAMIN K 1MG/0.5ML AMPULE"}})
            server::insertRow(c, "INVENTORY.tbInvMaster", {{"ItemID", id}, {"ItemName", name}});
        // The summary shows the dosage names, not their codes.
        server::insertRow(c, "BUILD_FILE.tbCoDosage", {{"DosageID", "Q12"}, {"Dosage", "EVERY 12 HOURS"}, {"DosesPerDay", 2}});
        server::insertRow(c, "BUILD_FILE.tbCoDosage", {{"DosageID", "OD"}, {"Dosage", "ONCE A DAY"}, {"DosesPerDay", 1}});
        const QDateTime day2(QDate(2026, 12, 2), QTime(9, 0)), day3(QDate(2026, 12, 3), QTime(10, 0));
        // Inserted out of date order; the summary lists ampicillin first, so the issues come out
        // sorted by date.
        addIssue("126001", "PH0002", "OD", 1.5, day3);
        addIssue("126001", "PH0001", "Q12", 2, day2);
        addIssue("126001", "PH0003", "OD", 1, QVariant());             // no date: left out of the summary
        addIssue("126001", "PH0003", "OD", 1, day3, "PH", "CM0001");   // a return
        addIssue("126001", "PH0003", "OD", 1, day3, "PH", "", "D");    // a revoked issue
        addIssue("126001", "PH0003", "OD", 1, day3, "CS");             // not from the pharmacy
        addIssue("125900", "PH0003", "OD", 1, day3);                   // another admission
        // The X-ray code has a description, but the CT code CT01 does not, and the CT result
        // belongs to the earlier admission, so it shows only there, by its code.
        server::insertRow(c, "BUILD_FILE.tbCoXrayExam", {{"XrayExamID", "XR003"}, {"Description", "CHEST PA LATERAL"}});
        server::insertRow(c, "RADIOLOGY.tbXRResult",
                          {{"RequestNum", "X1"}, {"IDNum", "126001"}, {"ItemCode", "XR003"},
                           {"TransDate", QDateTime(QDate(2026, 12, 3), QTime(14, 0))}, {"Interpretation", "Hyaline membrane disease."}});
        server::insertRow(c, "RADIOLOGY.tbCTResult",
                          {{"RequestNum", "C1"}, {"IDNum", "125900"}, {"ItemCode", "CT01"},
                           {"TransDate", QDateTime(QDate(2026, 11, 26), QTime(8, 0))}, {"Interpretation", "No bleed."}});
        QVERIFY(gPatientSearch->ValidateAdmission(QStringLiteral("126001"))); // as the chart's header leaves it

        // Stands in for the chart: the tab is hosted with its own boxes and meter, shown at a
        // fixed size and loaded once before each test.
        m_host = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(m_host.get());
        m_txtId = new QLineEdit(QStringLiteral("126001"), m_host.get());
        m_txtPno = new QLineEdit(QStringLiteral("H1"), m_host.get());
        m_meter = new QProgressBar(m_host.get());
        m_tab = new ClinicalSummaryTab(m_txtId, m_txtPno, m_meter, m_host.get());
        layout->addWidget(m_tab);
        m_host->resize(1000, 700);
        m_host->show();
        tab().LoadClinicalSummary();
    }
    // Viewers close and the host goes before the forms are unloaded. The globals are nulled so
    // nothing reaches this test's components after they are reused, and the database goes last.
    void cleanup()
    {
        closeViewers();
        m_host.reset();
        ui::unloadAll();
        gNurseConfinement = nullptr;
        gNurseConfinementResults = nullptr;
        m_db.reset();
    }

    void titleIndent_data()
    {
        // The expected values fit 40 less half the trimmed length, with halves rounded to even. 25
        // gives 12.5, rounded to 12, so 28; 27 gives 13.5, rounded to 14, so 26; 26 gives 27;
        // empty gives 40; 90 would fall below zero and the data expects 0.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("indent");
        QTest::newRow("25: 12.5 goes down to 12") << QString(25, u'x') << 28;
        QTest::newRow("27: 13.5 goes up to 14") << QString(27, u'x') << 26;
        QTest::newRow("even length") << QString(26, u'x') << 27;
        QTest::newRow("outer blanks do not count") << (sp(3) + QString(25, u'x') + sp(2)) << 28;
        QTest::newRow("empty") << QString() << 40;
        QTest::newRow("too long for the line") << QString(90, u'x') << 0;
    }
    void titleIndent()
    {
        QFETCH(QString, text);
        QFETCH(int, indent);
        QCOMPARE(ClinicalSummaryTab::TitleIndent(text), indent);
    }

    void loadFillsPersonalInformationAndConfinements()
    {
        // Header labels by index: 9 is house street and town joined by a comma, 12 the birthplace,
        // 15 the civil status code S written out, and 17 and 18 the parents' names.
        QCOMPARE(tab().lblClinHEad[9]->text(), QStringLiteral("12 MABINI ST., PASIG"));
        QCOMPARE(tab().lblClinHEad[12]->text(), QStringLiteral("PASIG CITY"));
        QCOMPARE(tab().lblClinHEad[15]->text(), QStringLiteral("SINGLE"));
        QCOMPARE(tab().lblClinHEad[17]->text(), QStringLiteral("JUAN DELA CRUZ"));
        QCOMPARE(tab().lblClinHEad[18]->text(), QStringLiteral("ROSA SANTOS"));
        // Newest first, up to the chart's admission; an out-patient visit has no room.
        QCOMPARE(tab().mshflexClin->Rows(), 4);
        // The three data rows, compared cell by cell in columns 1 to 4; the later admission does
        // not appear.
        const QStringList rows[] = {
            {"126001", "12/01/2026 08:00:00 AM", "12/09/2026 03:04:05 PM", "NICU-01"},
            {"125900", "11/25/2026 09:00:00 AM", "11/28/2026 10:00:00 AM", "NICU-02"},
            {"126100B", "11/20/2026 02:00:00 PM", "", "ER/OPD"},
        };
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 4; ++c)
                QCOMPARE(cell(r, c), rows[r - 1][c - 1]);
        QVERIFY(tab().mshflexClin->isEnabled());
        QVERIFY(tab().cmdClinical_0->isEnabled());
        // Print stays off until a grid row is picked.
        QVERIFY(!tab().cmdClinicalOption[1]->isEnabled());
    }

    void patientWithoutConfinements()
    {
        // H9 has no confinements: a refresh leaves one blank data row and disables the grid, the
        // view button and print.
        m_txtPno->setText(QStringLiteral("H9"));
        tab().cmdClinicalOption[0]->click(); // Refresh
        QCOMPARE(tab().mshflexClin->Rows(), 2);
        QCOMPARE(cell(1, 1), QString());
        QVERIFY(!tab().mshflexClin->isEnabled());
        QVERIFY(!tab().cmdClinical_0->isEnabled());
        QVERIFY(!tab().cmdClinicalOption[1]->isEnabled());
    }

    void summaryOfAnAdmission()
    {
        // Old text in the box must be replaced, not added to.
        tab().rtbClinical->setPlainText(QStringLiteral("old"));
        tab().cmdClinical_0->click(); // no row clicked: data row 1
        // Medication heading widths: 7 blanks, then columns padded to 14, 45, 25 and 5 with gaps
        // of 3, 5 and 5. Each item line drops the leading 7 blanks and ends in 2.
        const QString medication = sp(7) + pad("Rx Date", 14) + sp(3) + pad("Brand Name", 45) + sp(5) + pad("Dosage", 25) + sp(5)
                                   + pad("Qty", 5);
        auto medLine = [](const char *date, const char *drug, const char *dosage, const char *qty) {
            return pad(date, 14) + sp(3) + pad(drug, 45) + sp(5) + pad(dosage, 25) + sp(5) + pad(qty, 5) + sp(2);
        };
        // The title lines follow titleIndent's rule: 25 characters give 28 blanks and 29 give 26.
        // Only the two valid pharmacy issues and the chart admission's X-ray appear.
        const QStringList expected = {
            "",
            sp(28) + "SAN ISIDRO MEDICAL CENTER",
            sp(26) + "123 RIZAL AVENUE, QUEZON CITY",
            sp(62) + "Clinical Summary",
            "",
            "Lastname   : DELA CRUZ       Age         : 1 M        Admission Number : 126001",
            "Firstname  : BABY BOY        Sex         : Male       Hospital Number  : H1",
            "Middlename : SANTOS          Civil Status: SINGLE     Room/Ward Number : NICU-01",
            "Birthdate  : 11/02/2026 06:30:00 AM",
            QString(57, u'_'),
            "",
            "Date Admitted        :     12/01/2026",
            "Date Discharged      :     12/09/2026",
            "Attending Physician  :     MACARAEG, LORNA SY",
            "Admitting Doctor     :     REYES, JOSE",
            "Admitting Diagnosis  :     PRETERM",
            "Chief Complaints     :     DIFFICULTY OF BREATHING",
            "Final Diagnosis      :     RDS, RESOLVED",
            "",
            "Medications :",
            medication,
            medLine("12/02/2026", "AMPICILLIN 250MG VIAL", "EVERY 12 HOURS", "2"),
            medLine("12/03/2026", "GENTAMICIN 10MG/ML AMPULE", "ONCE A DAY", "1.5"),
            "",
            "Xray Examinations :",
            sp(10) + "CHEST PA LATERAL 12/03/2026",
            "Hyaline membrane disease.",
            "",
            "", // end of X-ray
            "", // ultrasound: none, only its gap; CT: none, nothing at all
            "",
        };
        QCOMPARE(text().split(u'\n'), expected);
        // The meter ends full once the summary is written.
        QCOMPARE(m_meter->value(), 100);

        struct Expect {
            const char *part, *font;
            int size;
            QColor colour;
            bool bold;
        };
        // Checked at each part's first occurrence. Labels and headings are blue, values black; the
        // patient block and medicine lines use Courier New, and diagnoses and results use Arial.
        const Expect formats[] = {
            {"SAN ISIDRO", "Courier New", 10, Qt::black, false},
            {"Clinical Summary", "Monotype Corsiva", 14, Qt::blue, false},
            {"Lastname", "Courier New", 10, Qt::blue, false},
            {"DELA CRUZ", "Courier New", 10, Qt::black, false},
            {"Date Admitted", "Courier New", 10, Qt::blue, true},
            {"PRETERM", "Arial", 8, Qt::black, false},
            {"Medications", "Arial", 10, Qt::blue, true},
            {"AMPICILLIN", "Courier New", 8, Qt::black, false},
            {"CHEST PA", "Arial", 8, Qt::blue, false},
            {"Hyaline", "Arial", 8, Qt::black, false},
        };
        for (const Expect &e : formats) {
            const QTextCharFormat f = formatOf(QLatin1String(e.part));
            QVERIFY2(f.isValid(), e.part);
            QCOMPARE(f.fontFamilies().toStringList().value(0), QLatin1String(e.font));
            QCOMPARE(int(f.fontPointSize()), e.size);
            QCOMPARE(f.foreground().color(), e.colour);
            QCOMPARE(f.fontWeight() == QFont::Bold, e.bold);
        }
    }

    // The box takes the summary whole, once, and shows it from its top; a step that fails
    // leaves what was written before it on screen, and the failure is told.
    void summaryIsTakenWholeAndAFailureKeepsWhatWasWritten()
    {
        // After writing, the cursor is back at position 0, so the box shows the top of the
        // summary.
        tab().cmdClinical_0->click();
        QVERIFY(text().contains("Hyaline membrane disease.\n"));
        QCOMPARE(tab().rtbClinical->textCursor().position(), 0);
        const QString first = text();
        tab().cmdClinical_0->click(); // again: the same text, not added to the first
        QCOMPARE(text(), first);

        // With the results component gone, the summary stops after the admission block. Its last
        // lines stay on screen, no Medications section is written, and the failure message is
        // shown once.
        gNurseConfinementResults = nullptr;
        MessageScript script;
        script.ok(QStringLiteral("The confinement component is not running."));
        tab().cmdClinical_0->click();
        script.verifyDone();
        QVERIFY(text().endsWith("Final Diagnosis      :     RDS, RESOLVED\n\n"));
        QVERIFY(!text().contains("Medications"));
    }

    void summaryOfAnOutPatientVisit()
    {
        // A last name of 15 characters is written as it is, the next run right after it.
        conn().Execute(QStringLiteral("UPDATE PATIENT_DATA.tbMaster SET LastName = 'MAGSAYSAY-LOPEZ', Sex = 'm' WHERE HospNum = 'H1'"));
        view(3);
        // The age comes from the out-patient object, so the expected line is built from it padded
        // to 10 rather than from a fixed value.
        const QString age = gPatientSearch->PatientClass.clsOutPatient->Patient.Age();
        QVERIFY(!age.isEmpty());
        const QString all = text();
        QVERIFY2(all.contains("Lastname   : MAGSAYSAY-LOPEZ Age         : " + pad(age, 10) + " Admission Number : 126100B\n"),
                 qPrintable(all));
        QVERIFY(all.contains("Sex         : Female     Hospital Number  : H1\n"));
        QVERIFY(all.contains("Room/Ward Number : ER/OPD\n"));
        // No medicines: the heading's line break and the gap only; no results: the gaps only.
        QVERIFY(all.endsWith("Date Admitted        :     11/20/2026\n"
                             "Date Discharged      :     \n"
                             "Attending Physician  :     SORIANO, PEDRO\n"
                             "Admitting Doctor     :     \n"
                             "Admitting Diagnosis  :     \n"
                             "Chief Complaints     :     FEVER\n"
                             "Final Diagnosis      :     R50.9\n"
                             "\n\n\n\n\n"));
        QVERIFY(!all.contains("Medications") && !all.contains("Rx Date") && !all.contains("Examinations"));
    }

    void viewingAnotherAdmissionLeavesTheChartsAdmissionLoaded()
    {
        // Viewing the earlier admission shows its room and its CT result by code, while
        // gPatientSearch still holds the chart's admission, room and class A.
        view(2);
        QVERIFY(text().contains("Room/Ward Number : NICU-02\n"));
        QVERIFY(text().contains("CT-Scan Examinations :\n          CT01 11/26/2026\nNo bleed.\n\n"));
        QCOMPARE(gPatientSearch->Admission.IDNumber, QStringLiteral("126001"));
        QCOMPARE(gPatientSearch->Admission.Room.RoomID, QStringLiteral("NICU-01"));
        QCOMPARE(gPatientSearch->Admission.Room.RoomClassID, QStringLiteral("A"));
    }

    void aConfinementThatIsGoneHasNoPatientBlock()
    {
        // Writing an id no confinement has into row 1 gives a summary with the title and the
        // section gaps only, and the chart's admission stays loaded.
        tab().mshflexClin->setTextMatrix(1, 1, QStringLiteral("999999"));
        view(1);
        QVERIFY(text().endsWith("Clinical Summary\n\n\n\n\n\n")); // title, then the sections' breaks and gaps
        QVERIFY(!text().contains("Lastname"));
        QCOMPARE(gPatientSearch->Admission.IDNumber, QStringLiteral("126001"));
    }

    void printPreviewsTheClickedConfinement()
    {
        // Picking row 2 selects the earlier admission. Print then sends its id and gAddress1 as
        // the report's first two parameters and turns itself off until the next pick.
        tab().mshflexClin->setRow(2);
        emit tab().mshflexClin->Picked();
        QCOMPARE(tab().SelectedSummaryIdNum, QStringLiteral("125900"));
        QVERIFY(tab().cmdClinicalOption[1]->isEnabled());
        tab().cmdClinicalOption[1]->click();
        QVERIFY(gReport);
        QCOMPARE(gReport->fileName(), QStringLiteral("Clinical_Summary.RPT"));
        QCOMPARE(gReport->parameterValue(0).toString(), QStringLiteral("125900"));
        QCOMPARE(gReport->parameterValue(1).toString(), gAddress1);
        QVERIFY(!tab().cmdClinicalOption[1]->isEnabled());
    }

    void viewSummaryPreviewsTheChartsAdmission()
    {
        // The blanks around the id are expected to be trimmed before it reaches the report's first
        // parameter.
        m_txtId->setText(QStringLiteral(" 126001 "));
        tab().cmdViewSummary->click();
        QVERIFY(gReport);
        QCOMPARE(gReport->parameterValue(0).toString(), QStringLiteral("126001"));
        // The report holds the summary's sections of that admission only.
        const auto doc = gReport->render();
        QStringList items;
        for (const QVariantList &row : doc->tables().first().values)
            items << row.value(1).toString();
        QCOMPARE(items, (QStringList{"AMPICILLIN 250MG VIAL", "GENTAMICIN 10MG/ML AMPULE", "CHEST PA LATERAL"}));
        QStringList page;
        for (int p = 0; p < doc->pageCount(); ++p)
            page += doc->pageTexts(p);
        QVERIFY(page.join(u'\n').contains(QStringLiteral("DELA CRUZ, BABY BOY SANTOS")));
    }

    void chartLoadsThePageOnItsFirstVisit()
    {
        // The standalone host is dropped and the real chart is opened. Waiting for Timer1 to stop
        // lets the header load finish before the page is visited.
        m_host.reset();
        frmFinal &chart = frmFinal::instance();
        chart.openFor(QStringLiteral("H1"), QStringLiteral("126001"), 0);
        QVERIFY(QTest::qWaitFor([&] { return !chart.Timer1->isActive(); }));
        gLoadClinicalSummaryTab = true;
        // Visiting index 6 for the first time clears the flag and fills the grid. The chart's
        // rtbClinical is the tab's own box, and the view button sits under the page widget at
        // index 5.
        chart.tabSSTab1->setCurrentIndex(6);
        QVERIFY(!gLoadClinicalSummaryTab);
        QCOMPARE(chart.clinicalSummary->mshflexClin->TextMatrix(1, 1), QStringLiteral("126001"));
        QCOMPARE(chart.rtbClinical, chart.clinicalSummary->rtbClinical);
        QVERIFY(chart.tabSSTab1->widget(5)->isAncestorOf(chart.clinicalSummary->cmdViewSummary));
    }
};

NURSERY_TEST(ClinicalSummaryTest)
#include "ClinicalSummaryTest.moc"
