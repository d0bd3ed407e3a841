#include "foundation/admission/AdmissionGate.h"
#include "billing/assessment/frmAssessmentClinical.h"
#include "billing/cash/frmCashAssessment.h"
#include "chart/frmFinal.h"
#include "foundation/reports/frmReportMedicationsheet.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "roads/billing/CashAssessmentSteps.h"
#include "roads/Road.h"
#include "server/Rows.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

const QString kBaby = QStringLiteral("126003");

// Three open assessments of 126003 after the demo's own, the second of three lines.
void threeAssessments(db::Connection &c)
{
    struct Line {
        const char *number, *dept, *item;
        double amount;
        int minutesAgo;
    };
    const QDateTime now = QDateTime::currentDateTime();
    for (const Line &l : {Line{"NU000701", "LB", "LB005", 550.0, 50}, Line{"NU000701", "XR", "XR001", 800.0, 50},
                          Line{"NU000702", "US", "US001", 1200.0, 40}, Line{"NU000702", "LB", "LB001", 450.0, 40},
                          Line{"NU000702", "XR", "XR002", 300.0, 40}, Line{"NU000703", "LB", "LB003", 300.0, 30}})
        server::insertRow(c, "BILLING.tbCashAssessment",
                          {{"RefNum", l.number}, {"IDNum", kBaby}, {"AssessType", "NU"}, {"ItemID", l.item}, {"Amount", l.amount},
                           {"Quantity", 1.0}, {"AssessDate", now.addSecs(-60 * l.minutesAgo)}, {"RevenueID", l.dept}, {"UserID", "N001"}});
}

// What another workstation does to NU000702 between the nurse's pick and her Revoke.
enum class Rival { None, Revokes, Pays };

// One list that offers Reprint and Revoke of assessments: where it is, its words.
struct AssessmentList {
    bool clinical; // the chart's "Clinical Assessment" (modal), else "CASH Assessment Entry"
    const char *status;
    QString revokedWords, paidWords;
    QString reprintRevokedWords;
};

const AssessmentList kCash{false, "STATUS", QStringLiteral("Can't revoke this assessment. It is already been REVOKED."),
                           QStringLiteral("Can't revoke this assessment. It was already processed by the Cashier department."),
                           QStringLiteral("Can't reprint this asssessment. It is already been REVOKED.")};
const AssessmentList kClinical{true, "Status", QStringLiteral("Can't revoke this assessment! It is already been REVOKED."),
                               QStringLiteral("Can't revoke this Assessment! It is already been PROCESSED BY the CASHIER."),
                               QStringLiteral("Can't reprint this asssessment! It is already been REVOKED.")};

// The RefNums of the lines the nurse N001 revoked, and of every revoked or paid line.
QStringList revokedBy(db::Connection &c, const QString &who)
{
    QStringList out;
    const db::Recordset rs = c.Query(QStringLiteral("SELECT RefNum, ItemID FROM BILLING.tbCashAssessment WHERE IDNum = ? "
                                                    "AND RecordStatus = 'R' AND RevokedBy = ? ORDER BY RefNum, ItemID"),
                                     {kBaby, who});
    for (const QVariantList &r : rs.rows())
        out << r[0].toString().trimmed() + u' ' + r[1].toString().trimmed();
    return out;
}

} // namespace

// The second act on the two assessment lists: three open assessments, the second picked by
// a click, its slip reprinted (a sign-in and the viewer opened and closed over the list),
// then revoked. The question and the sign-in name that assessment whole; the database shows
// exactly its lines revoked and the list shows its new status in view. When another
// workstation revoked it or the cash desk took it first, the revoke is refused in the status's
// words and nothing is written.
class AssessmentSecondActsRoad : public QObject {
    Q_OBJECT

    // The list's window opened from 126003's chart; `act` runs in it, then it is left.
    static void inTheList(roads::Road &road, const AssessmentList &kind,
                          const std::function<void(QWidget &, ui::FlexGrid &, const ui::ColumnTable &)> &act)
    {
        if (!kind.clinical) {
            frmCashAssessment *f = roads::openCashAssessment(road, kBaby);
            QVERIFY(f);
            act(*f, *f->MSHFlexList, frmCashAssessment::listColumns());
            road.boxes().yes(QStringLiteral("Are you sure you want to leave Cash Assessment Entry?"));
            QVERIFY(roads::Road::click(*f, QStringLiteral("Command1_2")));
            QTRY_VERIFY(!frmCashAssessment::isLoaded());
            return;
        }
        frmFinal *chart = road.openChart(kBaby);
        QVERIFY(chart);
        road.modals().expect("frmAssessmentClinical", [&](QDialog &d) {
            auto &f = static_cast<frmAssessmentClinical &>(d);
            act(f, *f.MSHFlexList, frmAssessmentClinical::listColumns());
            road.boxes().yes(QStringLiteral("Are you sure you want to leave Clinical Assessment?"));
            QTest::mouseClick(f.Command1[2], Qt::LeftButton);
        });
        QVERIFY(roads::Road::click(*chart, QStringLiteral("cmdNextPatient_11")));
        QTRY_COMPARE(road.modals().pending(), 0);
    }

private slots:
    void revokesTheAssessmentPicked_data()
    {
        QTest::addColumn<bool>("clinical");
        QTest::addColumn<int>("rival");
        QTest::newRow("cash assessment") << false << int(Rival::None);
        QTest::newRow("cash assessment, revoked at another station first") << false << int(Rival::Revokes);
        QTest::newRow("clinical assessment") << true << int(Rival::None);
        QTest::newRow("clinical assessment, paid at the cash desk first") << true << int(Rival::Pays);
    }
    void revokesTheAssessmentPicked()
    {
        QFETCH(bool, clinical);
        QFETCH(int, rival);
        const auto who = Rival(rival);
        const AssessmentList &kind = clinical ? kClinical : kCash;
        roads::Road road(QStringLiteral("N001"), QStringLiteral("nicu"), threeAssessments);
        QVERIFY(road.started());
        const QString question = QStringLiteral("Are you sure you want to revoke Assessment NU000702?\n    LB LB001   450.00\n"
                                                "    US US001   1,200.00\n    XR XR002   300.00\nTotal: 1,950.00");
        inTheList(road, kind, [&](QWidget &f, ui::FlexGrid &list, const ui::ColumnTable &columns) {
            const int picked = roads::Road::findRow(list, QStringLiteral("NU000702"));
            QVERIFY(picked > 0 && roads::Road::findRow(list, QStringLiteral("NU000703")) > picked);
            roads::Road::clickCell(list, picked + 1, columns.col("AssessNum"));

            // a reprint of it: its sign-in and the slip's viewer opened and closed over the list
            QString slip;
            road.modals().expect("frmTransaction_UserValidation", roads::Road::signIn());
            road.modals().expect("frmReportMedicationsheet", [&](QDialog &d) {
                slip = static_cast<frmReportMedicationsheet &>(d).CRViewer1->reportSource()->render()->pageTexts(0).join(u'\n');
                d.reject();
            });
            QVERIFY(roads::Road::click(f, QStringLiteral("cmdOption_0")));
            QTRY_COMPARE(road.modals().pending(), 0);
            QVERIFY2(slip.contains(QLatin1String("NU000702")) && slip.contains(QLatin1String("REPRINTED COPY")), qPrintable(slip));

            std::unique_ptr<db::Connection> other = roads::Road::stationWithNurse(QStringLiteral("WS-OTHER"));
            if (who == Rival::Revokes) {
                db::Transaction t(*other);
                const db::AdmissionLock lock = AdmissionGate::takeListed(*other, kBaby, Act::ClinicalAssessment);
                other->Call(lock, QStringLiteral("STATION.sp_Nurse_Revoke_Assessment"),
                            {kBaby, QStringLiteral("NU000702"), QStringLiteral("N002"), QStringLiteral("double entry")});
                t.commit();
            } else if (who == Rival::Pays) {
                db::Transaction t(*other);
                other->Execute(QStringLiteral("UPDATE BILLING.tbCashAssessment SET ORNumber = 'OR-77120' WHERE RefNum = 'NU000702'"));
                t.commit();
            }

            QString subject;
            road.boxes().yes(question);
            road.modals().expect("frmTransaction_UserValidation", [&](QDialog &d) {
                subject = d.findChild<QLabel *>(QStringLiteral("lblSubject"))->text();
                roads::Road::signIn(QStringLiteral("wrong baby"))(d);
            });
            road.boxes().ok(who == Rival::None      ? QStringLiteral("Assessment NU000702 revoked.")
                            : who == Rival::Revokes ? kind.revokedWords
                                                      : kind.paidWords);
            QVERIFY(roads::Road::click(f, QStringLiteral("cmdOption_1")));
            QTRY_COMPARE(road.modals().pending(), 0);
            QCOMPARE(road.boxes().pending(), 0);
            QVERIFY2(subject.contains(QLatin1String("NU000702")) && subject.contains(QLatin1String("Total: 1,950.00")), qPrintable(subject));

            // exactly the lines the question named, and only when no one came first
            const QStringList named{"NU000702 LB001", "NU000702 US001", "NU000702 XR002"};
            QCOMPARE(revokedBy(road.conn(), QStringLiteral("N001")), who == Rival::None ? named : QStringList());
            QCOMPARE(revokedBy(road.conn(), QStringLiteral("N002")), who == Rival::Revokes ? named : QStringList());
            const db::Recordset open = road.conn().Query(
                QStringLiteral("SELECT COUNT(*) AS N FROM BILLING.tbCashAssessment WHERE RefNum IN ('NU000701', 'NU000703') "
                               "AND RecordStatus IS NULL AND ORNumber IS NULL"));
            QCOMPARE(open["N"].toInt32(), 3);

            // the line picked is still the current one, its new status in view
            const int row = list.Row();
            QCOMPARE(columns.text(list, row, "AssessNum").trimmed(), QStringLiteral("NU000702"));
            QCOMPARE(columns.text(list, row, kind.status).trimmed().toUpper(),
                     who == Rival::Pays ? QStringLiteral("GIVEN") : QStringLiteral("REVOKED"));
            const QRect status = list.cellRect(row, columns.col(kind.status));
            QVERIFY2(list.view()->viewport()->rect().contains(list.view()->viewport()->mapFrom(&list, status.center())),
                     "the Status column is out of view");
        });
        road.verifyClean();
    }

    // Another station revokes the assessment picked after the list was read: Reprint, with the
    // nurse signed in, prints nothing and refuses in the list's words; the list shows the
    // assessment revoked, still picked.
    void reprintRefusesWhatAnotherStationRevoked_data()
    {
        QTest::addColumn<bool>("clinical");
        QTest::newRow("cash assessment") << false;
        QTest::newRow("clinical assessment") << true;
    }
    void reprintRefusesWhatAnotherStationRevoked()
    {
        QFETCH(bool, clinical);
        const AssessmentList &kind = clinical ? kClinical : kCash;
        roads::Road road(QStringLiteral("N001"), QStringLiteral("nicu"), threeAssessments);
        QVERIFY(road.started());
        inTheList(road, kind, [&](QWidget &f, ui::FlexGrid &list, const ui::ColumnTable &columns) {
            const int picked = roads::Road::findRow(list, QStringLiteral("NU000702"));
            QVERIFY(picked > 0);
            roads::Road::clickCell(list, picked + 1, columns.col("AssessNum"));
            QVERIFY(columns.text(list, list.Row(), kind.status).trimmed().isEmpty());
            {
                std::unique_ptr<db::Connection> other =
                    roads::Road::stationWithNurse(QStringLiteral("WS-OTHER"));
                db::Transaction t(*other);
                const db::AdmissionLock lock = AdmissionGate::takeListed(*other, kBaby, Act::ClinicalAssessment);
                other->Call(lock, QStringLiteral("STATION.sp_Nurse_Revoke_Assessment"),
                            {kBaby, QStringLiteral("NU000702"), QStringLiteral("N002"), QStringLiteral("double entry")});
                t.commit();
            }
            road.modals().expect("frmTransaction_UserValidation", roads::Road::signIn());
            road.boxes().ok(kind.reprintRevokedWords);
            QVERIFY(roads::Road::click(f, QStringLiteral("cmdOption_0")));
            QTRY_COMPARE(road.modals().pending(), 0);
            QCOMPARE(road.boxes().pending(), 0);
            QCOMPARE(road.printed(), 0);
            QVERIFY(QDir(road.printDir()).entryList({QStringLiteral("*.pdf")}).isEmpty());
            const db::Recordset rows = road.conn().Query(
                QStringLiteral("SELECT COUNT(*) AS N FROM STATION.tbNURAssessPrint WHERE RefNum = 'NU000702'"));
            QCOMPARE(rows["N"].toInt32(), 0);
            // read again, the pick kept: the status is the one the other station left
            QCOMPARE(columns.text(list, list.Row(), "AssessNum").trimmed(), QStringLiteral("NU000702"));
            QCOMPARE(columns.text(list, list.Row(), kind.status).trimmed().toUpper(), QStringLiteral("REVOKED"));
        });
        road.verifyClean();
    }
};

NURSERY_TEST(AssessmentSecondActsRoad)
#include "AssessmentSecondActsRoad.moc"
