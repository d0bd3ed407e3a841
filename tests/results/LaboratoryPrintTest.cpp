#include "foundation/reports/ReportCommand.h"
#include "foundation/settings/Parameters.h"
#include "platform/report/Report.h"
#include "support/MessageScript.h"
#include "support/ReportRecorder.h"
#include "support/TestRegistry.h"
#include "LaboratoryFixture.h"

#include <QFileInfo>
#include <QTest>

using testsupport::LaboratoryFixture;

namespace {

// Baby 126001 (H1) on the chart, with a result in its admission and one in its ER visit
// 126201B; the table shown. HistoricalUseLabFormat as `historical`.
void chartOf126001(LaboratoryFixture &f, bool historical)
{
    server::insertRow(f.conn(), "PATIENT_DATA.tbMaster", {{"HospNum", "H1"}, {"LastName", "DELA CRUZ"}});
    for (const char *id : {"126001", "126201B"})
        server::insertRow(f.conn(), "PATIENT_DATA.tbPatient", {{"IDNum", id}, {"HospNum", "H1"}, {"AdmDate", QDateTime(QDate(2026, 12, 1), QTime(0, 0))}});
    f.section("A", QStringLiteral("HEMATOLOGY"));
    f.exam("A1", QStringLiteral("CBC"), "A");
    f.lab(QStringLiteral("R1"), QStringLiteral("126001"), "A1", 3, 8, QStringLiteral("THIS-STAY"), QStringLiteral("CS1"), QStringLiteral("9 - 30"));
    f.lab(QStringLiteral("R2"), QStringLiteral("126201B"), "A1", 2, 8, QStringLiteral("ER-VISIT"), QStringLiteral("CS2"), QStringLiteral("9 - 30"));
    server::insertRow(f.conn(), "STATION.tbNurseSetup",
                      {{"Field", "HistoricalUseLabFormat"}, {"value", historical ? "1" : "0"}, {"status", "1"}});
    gParameters().LoadParameters(f.conn());
    f.txtPno->setText(QStringLiteral(" H1 "));
    f.txtPatient->setText(QStringLiteral("DELA CRUZ, BABY "));
    f.txtSex->setText(QStringLiteral("M"));
    f.txtAge->setText(QStringLiteral("2 D"));
    f.txtDoctor2->setText(QStringLiteral("REYES, ANA"));
    f.txtId->setText(QStringLiteral("126001 "));
    f.laboratory->LoadLaboratoryResults();
    f.laboratory->TabularClick();
}

QVariantList values(const report::Report &r)
{
    QVariantList v;
    for (int i = 0; i < r.parameterCount(); ++i)
        v << r.parameterValue(i);
    return v;
}

QString pages(report::Report &r)
{
    return r.render()->pageTexts(0).join(u'\n');
}

} // namespace

class LaboratoryPrintTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        resetReportOutput();
        gReport.reset();
    }

    // Off: the chart's admission only, its nine values and then the admission; no dialog.
    void tabularPrintsTheChartsAdmission()
    {
        LaboratoryFixture f;
        chartOf126001(f, false);
        QString caption;
        reportOutput().show = [&](bool, const QString &c, bool) { caption = c; };
        testsupport::DialogAnswerer dialogs;
        f.laboratory->cmdPrintTab->click();
        QVERIFY(dialogs.shown.isEmpty());
        QCOMPARE(caption, QStringLiteral("LABORATORY Result"));
        QVERIFY(gReport);
        QCOMPARE(values(*gReport), (QVariantList{"H1", "DELA CRUZ, BABY", "M", "2 D", "REYES, ANA", "", "", "", "", "126001"}));
        const QString text = pages(*gReport);
        QVERIFY2(text.contains(QStringLiteral("THIS-STAY")) && !text.contains(QStringLiteral("ER-VISIT")), qPrintable(text));
    }

    // On: the period asked; both subreports get the hospital number and the period, and
    // span the patient's admissions.
    void historicalAsksThePeriod()
    {
        LaboratoryFixture f;
        chartOf126001(f, true);
        QString caption;
        reportOutput().show = [&](bool, const QString &c, bool) { caption = c; };
        testsupport::DialogAnswerer dialogs;
        dialogs.from = QDate(2026, 12, 1);
        dialogs.to = QDate(2026, 12, 5); // the dialog takes no day after today
        f.laboratory->cmdPrintTab->click();
        QCOMPARE(dialogs.shown, QStringList{"frmReport:Enter Report Date for Historical Laboratory Result"});
        QCOMPARE(caption, QStringLiteral("LABORATORY Tabular Result"));
        for (const char *name : {"Historical1.rpt", "Historical2.rpt"}) {
            report::Report &sub = gReport->subreport(QLatin1String(name));
            const QVariantList v = values(sub);
            QCOMPARE(v.mid(0, 1), QVariantList{"H1"});
            QCOMPARE(v.at(1).toDate(), QDate(2026, 12, 1));
            QCOMPARE(v.at(2).toDate(), QDate(2026, 12, 5));
        }
        const QString text = pages(*gReport);
        QVERIFY2(text.contains(QStringLiteral("ER-VISIT")), qPrintable(text));
    }

    // With the exam selection on, its dialog is not there yet: the nurse is told, nothing
    // printed.
    void examSelectionNotYet()
    {
        LaboratoryFixture f;
        server::insertRow(f.conn(), "STATION.tbNurseSetup", {{"Field", "LabTabularSelection"}, {"value", "1"}, {"status", "1"}});
        chartOf126001(f, true);
        testsupport::DialogAnswerer dialogs;
        testsupport::MessageScript boxes;
        boxes.ok(QStringLiteral("This window is not available yet."));
        f.laboratory->cmdPrintTab->click();
        boxes.verifyDone();
        QVERIFY(!gReport);
    }

    // The period cancelled: nothing opened, no message.
    void periodCancelled()
    {
        LaboratoryFixture f;
        chartOf126001(f, true);
        bool shown = false;
        reportOutput().show = [&](bool, const QString &, bool) { shown = true; };
        testsupport::DialogAnswerer dialogs;
        dialogs.cancel = {QStringLiteral("frmReport")};
        f.laboratory->cmdPrintTab->click();
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY(!shown && !gReport);
    }
};

NURSERY_TEST(LaboratoryPrintTest)
#include "LaboratoryPrintTest.moc"
