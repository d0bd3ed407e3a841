#include "billing/receivable/frmRecievable.h"
#include "billing/receivable/frmSearchRecievable.h"
#include "chart/frmFinal.h"
#include "discharge/DischargePanel.h"
#include "discharge/desk/frmDischargeComm.h"
#include "discharge/frmDischargeMenu.h"
#include "foundation/reports/frmReportViewer.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "results/RadiologyPages.h"
#include "roads/PatientSteps.h"
#include "roads/RoadTest.h"
#include "shell/frmSearch.h"
#include "shell/mdiOrMenu.h"
#include "shell/NoticePolls.h"
#include "support/TestRegistry.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

namespace {

// Baby A: NAVARRO, her own account, room NICU-05, X-ray results, ready for discharge. Baby B:
// CASTILLO, on a company's account, room NICU-07, living elsewhere.
const QString kA = QStringLiteral("126005");
const QString kB = QStringLiteral("126007");

void twoBabiesHospital(db::Connection &c)
{
    c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET ClientName = 'WEP'"));
    c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbMaster SET HouseStreet = '7 Luna St.', Barangay = 'Kapitolyo', Town = 'Pasig City' "
                             "WHERE HospNum = 'H100007'"));
    // nothing pending stands in the way of A's transfer
    c.Execute(QStringLiteral("DELETE FROM STATION.tbRoomTransferRequest WHERE IDNum = ?"), {kA});
    // billing processed A's discharge order: the desk lists her
    c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseDischargeNotice (IDNum, RecordStatus, NoticeDate, GoodUpTo, PatientName, "
                             "PatientType, StationID) VALUES (?, 'P', GETDATE(), GETDATE(), 'NAVARRO, BABY BOY', 'I', 'NIC')"),
              {kA});
}

ui::FlexGrid &ward()
{
    return *frmSearch::instance().MSHFlexList;
}

QString wardCell(int row, const char *key)
{
    return PatientListColumns().text(ward(), row, key).trimmed();
}

} // namespace

// Two babies of different address, account and room, the ward list moved to B while A's
// chart is open: every page, saved row and list row of A's errands carries A, and the ward
// list follows each change without "Refresh".
class TwoBabiesRoad : public roads::RoadTest {
    Q_OBJECT
public:
    TwoBabiesRoad() : RoadTest(twoBabiesHospital) {}

    // the ward list on B by a click on her row
    void selectB()
    {
        QVERIFY(m_road->showWard(false));
        const int row = roads::Road::findRow(ward(), kB);
        QVERIFY(row > 0);
        roads::Road::clickCell(ward(), row, 1);
        QCOMPARE(wardCell(ward().Row(), "IDNum"), kB);
    }

private slots:
    // A's X-ray result printed from her chart with B selected: A's name and address.
    void aRadiologyPageCarriesA()
    {
        frmFinal *chart = m_road->viewClinicalResults(kA);
        QVERIFY(chart);
        selectB();
        roads::Road::clickCell(*chart->radiology->mshflexXray, 1, 2);
        QVERIFY(roads::Road::click(*chart, QStringLiteral("cmdResultX_2")));
        frmReportViewer *viewer = roads::activeViewer(*m_road);
        QVERIFY(viewer);
        const QString page = viewer->CRViewer1->reportSource()->render()->pageTexts(0).join(u'\n');
        QVERIFY2(page.contains(QStringLiteral("NAVARRO")) && page.contains(QStringLiteral("Mabini")), qPrintable(page));
        QVERIFY2(!page.contains(QStringLiteral("CASTILLO")) && !page.contains(QStringLiteral("Luna")), qPrintable(page));
        const QPointer<frmReportViewer> open(viewer);
        qobject_cast<QMdiSubWindow *>(viewer->parentWidget())->close();
        QTRY_VERIFY(!open);
    }

    // A moved to NICU-16 from her chart with B selected: A moves, B stays selected, and the
    // list shows A's new room at once.
    void aTransferMovesA()
    {
        frmFinal *chart = m_road->openChart(kA);
        QVERIFY(chart);
        selectB();
        roads::transferFromChart(*m_road, *chart, QStringLiteral("nicu-16"), QStringLiteral("to Room NICU-16"),
                                 QStringLiteral("Patient successfully transferred to NICU-16."), roads::chooseTransferPage);
        db::Connection &c = m_road->conn();
        const QString room = QStringLiteral("SELECT RoomID FROM PATIENT_DATA.tbPatient WHERE IDNum = ?");
        QCOMPARE(c.Query(room, {kA})["RoomID"].text(), QStringLiteral("NICU-16"));
        QCOMPARE(c.Query(room, {kB})["RoomID"].text(), QStringLiteral("NICU-07"));
        QCOMPARE(wardCell(ward().Row(), "IDNum"), kB);
        QCOMPARE(wardCell(roads::Road::findRow(ward(), kA), "RoomID"), QStringLiteral("NICU-16"));
    }

    // A good pick of A in the receivable window, then B refused as invoiced: the window
    // keeps A whole.
    void aRefusedPickKeepsA()
    {
        selectB();
        QVERIFY(m_road->menu("mnuRecvbles"));
        QTRY_VERIFY(frmRecievable::isLoaded());
        frmRecievable &f = frmRecievable::instance();
        auto search = [&](const QString &idNum, const std::function<void(frmSearchRecievable &, int)> &act) {
            roads::searchReceivable(*m_road, f, idNum, [&act](frmSearchRecievable &s, int row) {
                act(s, row);
                if (s.isVisible()) // a refused pick leaves it open
                    QVERIFY(roads::Road::click(s, QStringLiteral("Command2")));
            });
            QTRY_COMPARE(m_road->modals().pending(), 0);
        };
        search(kA, [](frmSearchRecievable &s, int row) { roads::Road::doubleClick(*s.MSHFlexList, row, 2); });
        QCOMPARE(f.txtId->text(), kA);
        const QString name = f.txtPatient->text(), room = f.txtRoom->text(), type = f.patient().patientType,
                      rateClass = f.patient().roomClass;
        QCOMPARE(room, QStringLiteral("NICU-16"));
        search(kB, [&](frmSearchRecievable &s, int row) {
            m_road->conn().Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET InvoiceDate = CURRENT_TIMESTAMP WHERE IDNum = ?"), {kB});
            m_road->boxes().ok(QStringLiteral("already been invoiced"));
            roads::Road::doubleClick(*s.MSHFlexList, row, 2);
            QCOMPARE(m_road->boxes().pending(), 0);
            QVERIFY(m_road->boxes().last().text.contains(QStringLiteral("CASTILLO (126007)")));
        });
        m_road->conn().Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET InvoiceDate = NULL WHERE IDNum = ?"), {kB});
        QCOMPARE(f.txtId->text(), kA);
        QCOMPARE(f.txtPatient->text(), name);
        QCOMPARE(f.txtRoom->text(), room);
        QCOMPARE(f.patient().patientType, type);
        QCOMPARE(f.patient().roomClass, rateClass);
        QCOMPARE(f.listedAdmission().second, kA);
        QVERIFY(f.Command1[0]->isEnabled());
        m_road->boxes().yes(QStringLiteral("Are you sure you want to leave Receivable Entry?"));
        QVERIFY(roads::Road::click(f, QStringLiteral("Command1_2")));
        QTRY_VERIFY(!frmRecievable::isLoaded());
    }

    // A discharged at the desk with B selected: the desk shows A's number and room and her
    // hospital number in the hospital search; A leaves the ward list at once, B stays selected.
    void aDischargeAtTheDeskRemovesA()
    {
        selectB();
        mdiOrMenu &main = m_road->main();
        auto *button = main.findChild<QToolButton *>(QStringLiteral("cmdDischarge"));
        QVERIFY(button);
        QVERIFY(QTest::qWaitFor([&] { return main.polls->shown(button)->isVisible(); }, 60000));
        QString searchedFor;
        m_road->modals().expect("frmDischargeComm", [&](QDialog &d) {
            auto &desk = static_cast<frmDischargeComm &>(d);
            ui::FlexGrid &list = *desk.mshFlexDcrList;
            const int row = roads::Road::findRow(list, kA);
            QVERIFY(row > 0);
            QVERIFY(list.ColWidth(frmDischargeComm::columns().col("IDNum")) > 0);
            QCOMPARE(frmDischargeComm::columns().text(list, row, "RoomID").trimmed(), QStringLiteral("NICU-16"));
            roads::Road::doubleClick(list, row, 4);
            QCOMPARE(desk.tabDcr->currentIndex(), 1);
            QVERIFY(desk.lblPatient->text().contains(kA));
            roads::Road::tick(*desk.panel->optResults[DischargePanel::Recovered]);
            // the first choice after the pick only ends the loading; "Transferred" then shows the hospital search
            roads::Road::tick(*desk.panel->optDisposition[DischargePanel::Discharged]);
            roads::Road::tick(*desk.panel->optDisposition[DischargePanel::Transferred]);
            m_road->modals().expect("frmSearcher", [&](QDialog &s) {
                searchedFor = s.findChild<QLabel *>(QStringLiteral("lblHospital"))->text();
                s.reject();
            });
            QVERIFY(roads::Road::click(*desk.panel, QStringLiteral("cmdSearchHosp")));
            roads::Road::tick(*desk.panel->optDisposition[DischargePanel::Discharged]);
            if (desk.txtFinalDiagnosis->toPlainText().trimmed().isEmpty()) {
                Road::clickInto(*desk.txtFinalDiagnosis);
                QTest::keyClicks(desk.txtFinalDiagnosis, QStringLiteral("RESPIRATORY DISTRESS, RESOLVED"));
            }
            m_road->boxes().yes(QStringLiteral("The patient is about to be discharged.")).ok(QStringLiteral("Patient successfully discharged."));
            m_road->modals().expect("frmTransaction_UserValidation", roads::Road::signIn());
            QTest::mouseClick(desk.lblExit[1], Qt::LeftButton);
            QCOMPARE(m_road->boxes().pending(), 0);
            QVERIFY(m_road->boxes().last().text.contains(QStringLiteral("NAVARRO (126005)")));
            QTest::mouseClick(desk.imgLegend_1, Qt::LeftButton);
        });
        QVERIFY(m_road->notice(*button));
        QTRY_COMPARE(m_road->modals().pending(), 0);
        QCOMPARE(searchedFor, QStringLiteral("H100005"));
        db::Connection &c = m_road->conn();
        QVERIFY(!c.Query(QStringLiteral("SELECT DcrDate FROM PATIENT_DATA.tbPatient WHERE IDNum = ?"), {kA})["DcrDate"].isNull());
        QVERIFY(c.Query(QStringLiteral("SELECT DcrDate FROM PATIENT_DATA.tbPatient WHERE IDNum = ?"), {kB})["DcrDate"].isNull());
        QCOMPARE(roads::Road::findRow(ward(), kA), -1);
        QCOMPARE(wardCell(ward().Row(), "IDNum"), kB);
    }
};

NURSERY_TEST(TwoBabiesRoad)
#include "TwoBabiesRoad.moc"
