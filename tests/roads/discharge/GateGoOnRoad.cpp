#include "chart/frmFinal.h"
#include "discharge/RoomTransferTab.h"
#include "discharge/desk/frmClearPatient.h"
#include "discharge/frmDischargeMenu.h"
#include "chart/orders/SendRequestsTab.h"
#include "foundation/exams/ExamPrice.h"
#include "foundation/reports/frmReportViewer.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/TickList.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportViewer.h"
#include "results/RadiologyPages.h"
#include "roads/GateTable.h"
#include "roads/discharge/DeskSteps.h"
#include "roads/PageText.h"
#include "roads/PatientSteps.h"
#include "roads/RoadTest.h"
#include "server/Rows.h"
#include "support/TestRegistry.h"

#include <QDialog>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>

namespace {

using roads::Road;

// What a window tells once it took her as the gate read her: she is saved for again.
const QString kFollowed = QStringLiteral("This window now holds her as she is now: Room ");

// The rows of each of `tables` for `baby`, in order.
QList<int> counted(Road &road, const QStringList &tables, const QString &baby)
{
    QList<int> out;
    for (const QString &table : tables)
        out << roads::rowsFor(road, table, baby);
    return out;
}

QList<int> plusOne(QList<int> rows)
{
    for (int &n : rows)
        ++n;
    return rows;
}

QString stored(Road &road, const char *column, const QString &baby)
{
    return road.conn()
        .Query(QStringLiteral("SELECT %1 FROM PATIENT_DATA.tbPatient WHERE IDNum = ?").arg(QLatin1String(column)), {baby})[0]
        .text()
        .trimmed();
}

// The request form the pharmacy save prints: its page text into `text`, then closed.
testsupport::ModalScript::Action formText(QString *text)
{
    return [text](QDialog &viewer) { *text = roads::viewerText(viewer); };
}

} // namespace

// A window refused because another station moved the baby takes the gate's reading: the
// refusal names her new room, the window holds her as she is now, and the nurse's second
// save goes through for the room she lies in. Prints name the room at print time, and a
// clearance whose order was revoked meanwhile says so.
class GateGoOnRoad : public roads::RoadTest {
    Q_OBJECT
public:
    // rooms no baby lies in, one for each move below
    GateGoOnRoad()
        : roads::RoadTest([](db::Connection &c) {
              for (const char *room : {"NICU-18", "NICU-19", "NICU-20", "NICU-21", "NICU-22", "NICU-23"})
                  server::insertRow(c, "BUILD_FILE.tbCoRoom", {{"RoomID", room}, {"StationID", "NIC"}, {"RoomClassID", "C"},
                                                               {"RoomRate", 3800.0}, {"Description", "NICU BED"}, {"Status", 1}});
          })
    {
    }

private slots:
    // Paracetamol typed for 126007; she is moved to NICU-17 before the save: refused, the
    // entries stay, and the second save requests it, its form naming NICU-17.
    void pharmacyRequestGoesOnAfterAMove()
    {
        const QString baby = QStringLiteral("126007");
        const QStringList tables{QStringLiteral("STATION.tbNurseCommunicationFile"), QStringLiteral("STATION.tbNurseLogBook")};
        QVERIFY(roads::chartOn(*m_road, baby, 0));
        const QList<int> before = counted(*m_road, tables, baby);
        QString form;
        frmFinal &chart = frmFinal::instance();
        roads::whileShown(*m_road, "frmPharmacyRequest", [&] { QVERIFY(Road::click(chart, QStringLiteral("cmdNextPatient_1"))); }, [&](QDialog &menu) {
            roads::whileShown(*m_road, "frmPHEntry", [&] { QVERIFY(Road::click(menu, QStringLiteral("cmdRequest_1"))); }, [&](QDialog &entry) {
                Road::typeInEntry(entry, {QStringLiteral("10005"), QStringLiteral("TID"), QStringLiteral("2"), QString(), QStringLiteral("n")});
                const QString moved = roads::transferElsewhere(*m_road, baby, QStringLiteral("NICU-17"));
                const auto doctorAndSignIn = [this] {
                    m_road->modals()
                        .expect("frmRequestingDoctor", [](QDialog &d) { QVERIFY(Road::click(d, QStringLiteral("cmdOption"))); })
                        .expect("frmTransaction_UserValidation", Road::signIn());
                };
                doctorAndSignIn();
                m_road->boxes().ok(moved + QStringLiteral(" since this window opened. The pharmacy request was not saved."));
                QVERIFY(Road::click(entry, QStringLiteral("cmdMedOption_0")));
                QCOMPARE(m_road->boxes().pending(), 0);
                QVERIFY2(entry.isVisible(), "the refused request closed the window");
                QVERIFY2(m_road->boxes().last().text.contains(kFollowed + QStringLiteral("NICU-17")), qPrintable(m_road->boxes().last().text));
                QCOMPARE(counted(*m_road, tables, baby), before);
                // the nurse saves again: the request goes for the room she lies in now
                doctorAndSignIn();
                m_road->modals().expect("frmReportMedicationsheet", formText(&form));
                QVERIFY(Road::click(entry, QStringLiteral("cmdMedOption_0")));
                QTRY_VERIFY(!entry.isVisible());
            });
            QVERIFY(Road::click(menu, QStringLiteral("cmdRequest_2"))); // Exit
        });
        QCOMPARE(counted(*m_road, tables, baby), plusOne(before));
        QVERIFY2(form.contains(QStringLiteral("NICU-17")), qPrintable(form));
        QVERIFY2(!form.contains(QStringLiteral("NICU-07")), qPrintable(form));
        // the chart follows her too
        QCOMPARE(frmFinal::instance().txtRoom->text().trimmed(), QStringLiteral("NICU-17"));
    }

    // The chest X-ray ordered on 126001's chart (a ward bed, class A); moved to NICU-22 (class
    // C) while the nurse signs in: refused naming NICU-22, the order priced again for class C,
    // and the second save sends it at that price.
    void examOrderGoesOnAfterAMove()
    {
        const QString baby = QStringLiteral("126001");
        const QStringList tables{QStringLiteral("STATION.tbNurseCommunicationFile"), QStringLiteral("STATION.tbNurseLogBook")};
        frmFinal *chart = roads::chartOn(*m_road, baby, 0);
        QVERIFY(chart);
        const QList<int> before = counted(*m_road, tables, baby);
        QVERIFY(m_road->tick(*chart->sendRequests->lstListXray, QStringLiteral("Chest pa lateral")));
        const std::optional<db::Money> classC = ReadExamAmount(QStringLiteral("XR"), QStringLiteral("C"), QStringLiteral("XR003"));
        QVERIFY(classC && *classC != ReadExamAmount(QStringLiteral("XR"), QStringLiteral("A"), QStringLiteral("XR003")));
        const auto signInAndDoctor = [this](const roads::ChangeNow &changeNow) {
            m_road->modals()
                .expect("frmTransaction_UserValidation", roads::signInAfter(changeNow))
                .expect("frmRequestingDoctor", [](QDialog &d) { QVERIFY(Road::click(d, QStringLiteral("cmdOption"))); });
        };
        signInAndDoctor([&] {
            m_road->boxes().ok(roads::transferElsewhere(*m_road, baby, QStringLiteral("NICU-22"))
                               + QStringLiteral(" since this window opened. The exam request was not saved."));
        });
        QVERIFY(Road::click(*chart->sendRequests, QStringLiteral("cmdSave")));
        QCOMPARE(m_road->modals().pending(), 0);
        QCOMPARE(m_road->boxes().pending(), 0);
        QCOMPARE(counted(*m_road, tables, baby), before);
        QCOMPARE(chart->txtRoom->text().trimmed(), QStringLiteral("NICU-22"));
        QCOMPARE(chart->mshflexOrders->TextMatrix(1, 5), ExamAmountText(*classC));
        // she sends the order again, for the room she lies in now
        signInAndDoctor([] {});
        QVERIFY(Road::click(*chart->sendRequests, QStringLiteral("cmdSave")));
        QCOMPARE(m_road->modals().pending(), 0);
        QCOMPARE(counted(*m_road, tables, baby), plusOne(before));
        const db::Recordset sent = m_road->conn().Query(
            QStringLiteral("SELECT Amount FROM STATION.tbNurseCommunicationFile WHERE IDNum = ? AND ItemID = 'XR003'"), {baby});
        QCOMPARE(sent["Amount"].toMoney(), *classC);
    }

    // 126010 moved to NICU-23 before the nurse saves her X-ray order: the chart's own room
    // check tells it and drops the order, and reads her again, so the order made again goes.
    void examOrderAfterTheRoomCheckGoesOn()
    {
        const QString baby = QStringLiteral("126010");
        const QStringList tables{QStringLiteral("STATION.tbNurseCommunicationFile")};
        frmFinal *chart = roads::chartOn(*m_road, baby, 0);
        QVERIFY(chart);
        const QList<int> before = counted(*m_road, tables, baby);
        QVERIFY(m_road->tick(*chart->sendRequests->lstListXray, QStringLiteral("Chest pa lateral")));
        roads::transferElsewhere(*m_road, baby, QStringLiteral("NICU-23"));
        m_road->boxes().ok(QStringLiteral("Patient is transferred to room NICU-23"));
        QVERIFY(Road::click(*chart->sendRequests, QStringLiteral("cmdSave")));
        QCOMPARE(m_road->boxes().pending(), 0);
        QCOMPARE(chart->txtRoom->text().trimmed(), QStringLiteral("NICU-23"));
        QVERIFY(m_road->tick(*chart->sendRequests->lstListXray, QStringLiteral("Chest pa lateral")));
        m_road->modals()
            .expect("frmTransaction_UserValidation", Road::signIn())
            .expect("frmRequestingDoctor", [](QDialog &d) { QVERIFY(Road::click(d, QStringLiteral("cmdOption"))); });
        QVERIFY(Road::click(*chart->sendRequests, QStringLiteral("cmdSave")));
        QCOMPARE(m_road->modals().pending(), 0);
        QCOMPARE(counted(*m_road, tables, baby), plusOne(before));
    }

    // The chart's Room Transfer tab on 126006, NICU-18 typed; another station moves her to
    // NICU-16 while the nurse signs in: refused naming NICU-16, her old room shows NICU-16, and
    // the second save moves her to NICU-18.
    void roomTransferGoesOnAfterAMove()
    {
        const QString baby = QStringLiteral("126006");
        const QStringList tables{QStringLiteral("STATION.tbRoomTransferRequest")};
        QVERIFY(roads::chartOn(*m_road, baby, 0));
        QList<int> before;
        m_road->modals().expect("frmDischargeMenu", [&](QDialog &d) {
            auto &f = static_cast<frmDischargeMenu &>(d);
            roads::chooseTransferPage(f);
            QVERIFY(Road::type(f, QStringLiteral("txtNewRoom"), QStringLiteral("nicu-18")));
            m_road->boxes().yes(QStringLiteral("to Room NICU-18"));
            m_road->modals().expect("frmTransaction_UserValidation", roads::signInAfter([&] {
                const QString moved = roads::transferElsewhere(*m_road, baby, QStringLiteral("NICU-16"));
                before = counted(*m_road, tables, baby);
                m_road->boxes().ok(moved + QStringLiteral(" since this window opened. The transfer was not saved."));
            }));
            QVERIFY(Road::click(f, QStringLiteral("cmdTransfer_0")));
            QCOMPARE(m_road->boxes().pending(), 0);
            QVERIFY2(f.isVisible(), "the refused transfer closed the dialog");
            QCOMPARE(f.transfer->txtOldRoom->text(), QStringLiteral("NICU-16"));
            QCOMPARE(f.transfer->txtOldStation->text(), QStringLiteral("NEONATAL ICU"));
            QCOMPARE(f.transfer->txtNewRoom->text(), QStringLiteral("NICU-18"));
            QCOMPARE(counted(*m_road, tables, baby), before);
            // she confirms the move from the room she lies in now
            m_road->boxes().yes(QStringLiteral("to Room NICU-18")).ok(QStringLiteral("Patient successfully transferred to NICU-18."));
            m_road->modals().expect("frmTransaction_UserValidation", Road::signIn());
            QVERIFY(Road::click(f, QStringLiteral("cmdTransfer_0")));
        });
        QVERIFY(Road::click(frmFinal::instance(), QStringLiteral("cmdNextPatient_4")));
        QTRY_COMPARE(m_road->modals().pending(), 0);
        QTRY_VERIFY(!frmFinal::isLoaded());
        QCOMPARE(counted(*m_road, tables, baby), plusOne(before));
        QCOMPARE(stored(*m_road, "RoomID", baby), QStringLiteral("NICU-18"));
    }

    // The desk's discharge of 126008, her entries made; moved to NICU-19 while the nurse signs
    // in: refused naming NICU-19, her entries and the room shown follow, and the second save
    // discharges her from NICU-19.
    void deskDischargeGoesOnAfterAMove()
    {
        const QString baby = QStringLiteral("126008");
        const QStringList tables{QStringLiteral("STATION.tbStationLogs")};
        QToolButton *button = roads::deskButton(*m_road);
        QVERIFY(button);
        QList<int> before;
        m_road->modals().expect("frmDischargeComm", [&](QDialog &d) {
            auto &desk = static_cast<frmDischargeComm &>(d);
            roads::deskEntries(desk, baby, QStringLiteral("NEONATAL JAUNDICE"));
            m_road->boxes().yes(QStringLiteral("The patient is about to be discharged."));
            m_road->modals().expect("frmTransaction_UserValidation", roads::signInAfter([&] {
                const QString moved = roads::transferElsewhere(*m_road, baby, QStringLiteral("NICU-19"));
                before = counted(*m_road, tables, baby);
                m_road->boxes().ok(moved + QStringLiteral(" since this window opened. The discharge was not saved."));
            }));
            QTest::mouseClick(desk.lblExit[1], Qt::LeftButton);
            QCOMPARE(m_road->boxes().pending(), 0);
            QCOMPARE(desk.tabDcr->currentIndex(), 1); // her entries stay
            QCOMPARE(desk.txtFinalDiagnosis->toPlainText(), QStringLiteral("NEONATAL JAUNDICE"));
            QVERIFY2(desk.lblPatient->text().contains(QStringLiteral("NICU-19")), qPrintable(desk.lblPatient->text()));
            QCOMPARE(counted(*m_road, tables, baby), before);
            QVERIFY(stored(*m_road, "DcrDate", baby).isEmpty());
            // the nurse confirms the discharge from the room she lies in now
            m_road->boxes().yes(QStringLiteral("The patient is about to be discharged.")).ok(QStringLiteral("Patient successfully discharged."));
            m_road->modals().expect("frmTransaction_UserValidation", Road::signIn());
            QTest::mouseClick(desk.lblExit[1], Qt::LeftButton);
            QCOMPARE(m_road->boxes().pending(), 0);
            QTest::mouseClick(desk.imgLegend_1, Qt::LeftButton);
        });
        QVERIFY(m_road->notice(*button));
        QTRY_COMPARE(m_road->modals().pending(), 0);
        QCOMPARE(counted(*m_road, tables, baby), plusOne(before));
        QVERIFY(!stored(*m_road, "DcrDate", baby).isEmpty());
        QCOMPARE(stored(*m_road, "DcrRoomID", baby), QStringLiteral("NICU-19"));
        QCOMPARE(stored(*m_road, "ResultID", baby), QStringLiteral("1"));
    }

    // 126005's X-ray result viewed from her chart after another station moved her to NICU-20:
    // the printed page names NICU-20, not the room the chart's header read.
    void xrayPrintNamesTheRoomSheLiesInNow()
    {
        const QString baby = QStringLiteral("126005");
        frmFinal *chart = m_road->viewClinicalResults(baby);
        QVERIFY(chart);
        QCOMPARE(chart->txtRoom->text().trimmed(), QStringLiteral("NICU-05"));
        roads::transferElsewhere(*m_road, baby, QStringLiteral("NICU-20"));
        Road::clickCell(*chart->radiology->mshflexXray, 1, 2);
        QVERIFY(Road::click(*chart, QStringLiteral("cmdResultX_2")));
        frmReportViewer *viewer = roads::activeViewer(*m_road);
        QVERIFY(viewer);
        const QString page = viewer->CRViewer1->reportSource()->render()->pageTexts(0).join(u'\n');
        QVERIFY2(page.contains(QStringLiteral("Room: NICU-20")), qPrintable(page));
        QVERIFY2(!page.contains(QStringLiteral("NICU-05")), qPrintable(page));
        const QPointer<frmReportViewer> open(viewer);
        qobject_cast<QMdiSubWindow *>(viewer->parentWidget())->close();
        QTRY_VERIFY(!open);
    }

    // 126003's statement of account (F11 on her chart) after another station moved her to
    // NICU-21 and charged her to the hospital's employees' account: the page names both.
    void statementNamesHerRoomAndAccountNow()
    {
        const QString baby = QStringLiteral("126003");
        frmFinal *chart = m_road->openChart(baby);
        QVERIFY(chart);
        roads::transferElsewhere(*m_road, baby, QStringLiteral("NICU-21"));
        m_road->anotherStation()->Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET AccountNum = 'C003' WHERE IDNum = ?"), {baby});
        QTest::keyClick(chart->txtPatient, Qt::Key_F11);
        frmReportViewer *viewer = roads::activeViewer(*m_road);
        QVERIFY(viewer);
        const QString page = viewer->CRViewer1->reportSource()->render()->pageTexts(0).join(u'\n');
        QVERIFY2(page.contains(QStringLiteral("Room: NICU-21 (2,500.00)")), qPrintable(page));
        QVERIFY2(page.contains(QStringLiteral("Account: C003 HOSPITAL EMPLOYEES")), qPrintable(page));
        QVERIFY2(!page.contains(QStringLiteral("NICU-03")), qPrintable(page));
        const QPointer<frmReportViewer> open(viewer);
        qobject_cast<QMdiSubWindow *>(viewer->parentWidget())->close();
        QTRY_VERIFY(!open);
    }

    // 126014's notice picked from "List Discharge Notices"; the ward revokes her discharge
    // order at another station before the clearance is saved: the refusal says the order was
    // revoked, naming her, and nothing is cleared.
    void clearanceAfterTheOrderWasRevokedSaysSo()
    {
        const QString baby = QStringLiteral("126014");
        const QStringList tables{QStringLiteral("STATION.tbNurseClearance")};
        const QList<int> before = counted(*m_road, tables, baby);
        m_road->modals().expect("frmDischargeNotice", [&baby](QDialog &d) { roads::pickNotice(static_cast<frmDischargeNotice &>(d), baby); });
        m_road->modals().expect("frmClearPatient", [&](QDialog &d) {
            auto &clear = static_cast<frmClearPatient &>(d);
            QCOMPARE(clear.txtAdmNo->text(), baby);
            QVERIFY(Road::type(clear, QStringLiteral("txtClearRemarks"), QStringLiteral("PAPERS SIGNED")));
            m_road->anotherStation()->Execute(
                QStringLiteral("UPDATE STATION.tbNurseDischargeNotice SET RecordStatus = 'R', RevokedBy = 'N002', "
                               "RevokeReason = 'WRONG BABY', RevokeDate = ? WHERE IDNum = ?"),
                {QDateTime::currentDateTime(), baby});
            m_road->boxes().ok(QStringLiteral("The discharge order of ") + roads::namedBaby(*m_road, baby)
                               + QStringLiteral(" was revoked by N002 at "));
            QVERIFY(Road::click(clear, QStringLiteral("cmdSave")));
            QCOMPARE(m_road->boxes().pending(), 0);
            QVERIFY2(m_road->boxes().last().text.contains(QStringLiteral("(WRONG BABY). Nothing was cleared.")),
                     qPrintable(m_road->boxes().last().text));
            QVERIFY2(clear.isVisible(), "the refused clearance closed the dialog");
            QCOMPARE(clear.txtClearRemarks->toPlainText(), QStringLiteral("PAPERS SIGNED"));
            QVERIFY(!clear.cmdSave->isEnabled());
            QVERIFY(Road::click(clear, QStringLiteral("cmdIgnore")));
        });
        QVERIFY(m_road->menu("mnuListDischargeNotice"));
        QTRY_COMPARE(m_road->modals().pending(), 0);
        QCOMPARE(counted(*m_road, tables, baby), before);
    }
};

NURSERY_TEST(GateGoOnRoad)
#include "GateGoOnRoad.moc"
