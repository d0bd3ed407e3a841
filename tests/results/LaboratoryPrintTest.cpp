#include "foundation/reports/ReportCommand.h"
#include "foundation/reports/frmReportMedicationsheet.h"
#include "foundation/settings/Parameters.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "components/search/CodeSearch.h"
#include "results/frmSelectLabExam.h"
#include "support/Modal.h"
#include "support/ReportRecorder.h"
#include "support/TestRegistry.h"
#include "LaboratoryFixture.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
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

// The selection as the chart leaves it for 126001 (H1) and December 1 to 5, shown.
void periodOf126001(results::frmSelectLabExam &d)
{
    d.HospNo = QStringLiteral("H1");
    d.StartDate = QStringLiteral("2026-12-01");
    d.EndDate = QStringLiteral("2026-12-05");
    d.IdNum = QStringLiteral("126001");
    d.show();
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

    // The admission prints a column a day with the exam and its normal value first; a day's
    // two results share a cell; the other admission's results and days are left out.
    void tabularIsTheAdmissionsDayByDayTable()
    {
        LaboratoryFixture f;
        chartOf126001(f, false);
        f.exam("A2", QStringLiteral("PLATELETS"), "A");
        f.lab(QStringLiteral("R3"), QStringLiteral("126001"), "A1", 3, 14, QStringLiteral("12.5"), QStringLiteral("CS1"), QStringLiteral("9 - 30"));
        f.lab(QStringLiteral("R4"), QStringLiteral("126001"), "A2", 5, 9, QStringLiteral("250"), QStringLiteral("CS1"), QStringLiteral("150 - 400"));
        f.lab(QStringLiteral("R5"), QStringLiteral("126201B"), "A2", 4, 9, QStringLiteral("ER-PLT"));
        f.laboratory->cmdPrintTab->click();
        QVERIFY(gReport);
        const QStringList texts = gReport->render()->pageTexts(0);
        const qsizetype at = texts.indexOf(QStringLiteral("EXAMINATION")); // headed as the chart's table
        QCOMPARE(texts.mid(at, 11), (QStringList{"EXAMINATION", "NORMAL VALUES", "12/03/26", "12/05/26", "HEMATOLOGY", "CBC",
                                                "9 - 30", "THIS-STAY, 12.5", "PLATELETS", "150 - 400", "250"}));
        const QString all = texts.join(u'\n');
        QVERIFY2(!all.contains(QStringLiteral("ER-")) && !all.contains(QStringLiteral("12/02/26"))
                     && !all.contains(QStringLiteral("12/04/26")), qPrintable(all));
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

    // With the exam selection on, the dialog gets the chart's values and the period, and
    // prints by itself: Cancel prints nothing.
    void examSelectionGetsTheChartsValues()
    {
        LaboratoryFixture f;
        server::insertRow(f.conn(), "STATION.tbNurseSetup", {{"Field", "LabTabularSelection"}, {"value", "1"}, {"status", "1"}});
        chartOf126001(f, true);
        QStringList got;
        testsupport::ModalPoll poll([&](QWidget *w) {
            if (auto *r = qobject_cast<frmReport *>(w)) {
                r->dtpFrom->setDate(QDate(2026, 12, 1));
                r->dtpTo->setDate(QDate(2026, 12, 5));
                r->cmdOption_0->click();
            } else if (auto *d = qobject_cast<results::frmSelectLabExam *>(w)) {
                got = {d->HospNo, d->PName, d->Sex, d->Age, d->Doctor, d->BloodType, d->StartDate, d->EndDate, d->IdNum};
                d->cmdCancel->click();
            }
        });
        f.laboratory->cmdPrintTab->click();
        QCOMPARE(got, (QStringList{"H1", "DELA CRUZ, BABY", "M", "2 D", "REYES, ANA", "", "2026-12-01", "2026-12-05", "126001"}));
        QVERIFY(!gReport);
    }

    void selectionSendsTheCode_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("all");
        QTest::addColumn<QString>("sent");
        QTest::newRow("typed, untrimmed") << " A1 " << false << " A1 ";
        QTest::newRow("View All Exams") << "A1" << true << "";
    }
    // "&View": the ten values, then the period and the code to both subreports, in the modal
    // viewer; the dialog closes. Only the chosen exam's results of the period print.
    void selectionSendsTheCode()
    {
        QFETCH(QString, typed);
        QFETCH(bool, all);
        QFETCH(QString, sent);
        LaboratoryFixture f;
        chartOf126001(f, false);
        f.exam("A2", QStringLiteral("PLATELETS"), "A");
        f.lab(QStringLiteral("R3"), QStringLiteral("126001"), "A2", 3, 9, QStringLiteral("PLT-250"));
        bool modal = false;
        reportOutput().show = [&](bool, const QString &, bool m) { modal = m; };
        results::frmSelectLabExam d;
        periodOf126001(d);
        QTest::keyClicks(d.txtCode, typed);
        if (all)
            QTest::mouseClick(d.chkAllExams, Qt::LeftButton, {}, QPoint(6, d.chkAllExams->height() / 2));
        QCOMPARE(d.txtCode->isEnabled(), !all);
        d.cmdView->click();
        QVERIFY(modal && !d.isVisible());
        report::Report &sub = gReport->subreport(QStringLiteral("Historical1.rpt"));
        QCOMPARE(values(sub).at(3).toString(), sent);
        QCOMPARE(values(sub).at(1).toDate(), QDate(2026, 12, 1));
        QCOMPARE(values(*gReport).size(), 10);
        const QString text = pages(*gReport);
        // the admission's table always; the period's list only for all exams (" A1 " is no code)
        QCOMPARE(int(text.count(QStringLiteral("PLT-250"))), all ? 2 : 1);
    }

    // The exam selection's modal preview offers Print only to a nurse with right "16".
    void selectionPreviewFollowsRight16_data()
    {
        QTest::addColumn<QString>("rights");
        QTest::addColumn<bool>("printable");
        QTest::newRow("with 16") << "|1|10|16|" << true;
        QTest::newRow("without 16") << "|1|10|" << false;
    }
    void selectionPreviewFollowsRight16()
    {
        QFETCH(QString, rights);
        QFETCH(bool, printable);
        LaboratoryFixture f;
        chartOf126001(f, false);
        f.conn().Execute(QStringLiteral("UPDATE STATION.tbNurseUserRights SET EmployeeRights = ?"), {rights});
        std::optional<bool> offered;
        testsupport::ModalPoll poll([&](QWidget *w) {
            if (auto *v = qobject_cast<frmReportMedicationsheet *>(w)) {
                offered = v->CRViewer1->enablePrintButton();
                v->reject();
            }
        });
        results::frmSelectLabExam d;
        periodOf126001(d);
        d.cmdView->click();
        QVERIFY(offered.has_value());
        QCOMPARE(*offered, printable);
    }

    // A search that finds nothing leaves both boxes as they were.
    void searchFindingNothing()
    {
        LaboratoryFixture f;
        components::clsCodeSearch search;
        search.InitConnection(f.conn(), QString());
        gCodeSearch = &search;
        results::frmSelectLabExam d;
        d.txtCode->setText(QStringLiteral("ZZZ"));
        d.txtExam->setText(QStringLiteral("OLD NAME"));
        d.cmdSearchExam->click();
        gCodeSearch = nullptr;
        QCOMPARE(d.txtCode->text(), QStringLiteral("ZZZ"));
        QCOMPARE(d.txtExam->text(), QStringLiteral("OLD NAME"));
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
