#include "chart/ChartActions.h"
#include "chart/frmFinal.h"
#include "chart/orders/SendRequestsTab.h"
#include "chart/vitals/VitalSignsTab.h"
#include "discharge/DischargePanel.h"
#include "discharge/desk/frmDischargeComm.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/TickList.h"
#include "records/meds/frmAdministeredMeds.h"
#include "roads/KeySteps.h"
#include "roads/RoadTest.h"
#include "shell/frmSearch.h"
#include "shell/mdiOrMenu.h"
#include "support/TestRegistry.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTextEdit>

namespace keys = roads::keys;

namespace {

int keyedRows(db::Connection &c, const QString &sql, const QString &idNum)
{
    return c.Query(sql, {idNum})[0].toInt32();
}

} // namespace

// The README's errands done with the keyboard alone after the log-in, on the whole ward screen
// (1366 x 768, and again at 1280 x 720): the ward list searched and the chart opened with
// Enter, every window reached by Tab, the arrow keys, Enter, Space, Alt and a letter or a
// function key, each errand's rows then read back from the database.
class KeyboardErrandsRoad : public roads::RoadTest {
    Q_OBJECT

    // Back to the ward list with the chart's Alt+B and its question answered.
    void backToList(frmFinal &chart)
    {
        QTRY_VERIFY(keys::focusIn(chart));
        m_road->boxes().yes(QStringLiteral("Do you want to exit?"));
        QVERIFY(keys::press(Qt::Key_B, Qt::AltModifier));
        QTRY_COMPARE(m_road->boxes().pending(), 0);
        QTRY_VERIFY(!frmFinal::isLoaded());
        // the list comes forward and takes the keys
        QTRY_VERIFY(m_road->main().mdiArea->activeSubWindow() && m_road->main().mdiArea->activeSubWindow()->widget() == &frmSearch::instance());
        QTRY_VERIFY(keys::focusIn(frmSearch::instance()));
    }

private slots:
    void initTestCase()
    {
        RoadTest::initTestCase();
        keys::onWardScreen(*m_road);
    }

    // Alt alone, then F10, reaches the first menu of the menu bar; Esc leaves it, the keys back
    // in the ward list.
    void altAloneAndF10ReachTheMenuBar()
    {
        QMenuBar &bar = *m_road->main().menuBar();
        frmSearch &ward = frmSearch::instance();
        for (const Qt::Key key : {Qt::Key_Alt, Qt::Key_F10}) {
            QVERIFY(keys::focusIn(ward));
            QVERIFY(keys::press(key));
            QTRY_VERIFY2(bar.activeAction() && bar.activeAction()->objectName() == QLatin1String("mnuFile"),
                         key == Qt::Key_Alt ? "Alt alone" : "F10");
            for (int i = 0; i < 3 && (QApplication::activePopupWidget() || bar.hasFocus()); ++i) {
                QWidget *popup = QApplication::activePopupWidget();
                QTest::keyClick(popup ? popup : keys::focused(), Qt::Key_Escape);
            }
            QTRY_VERIFY(!QApplication::activePopupWidget() && !bar.hasFocus());
            QTRY_VERIFY(keys::focusIn(ward));
            QVERIFY(ward.isVisible());
        }
    }

    // Medicines given: her chart, Alt+M, the sign-in typed, the medicine picked with the
    // arrows and Enter, the dose and remarks typed, Alt+S, Esc.
    void medicineGivenByKeys()
    {
        const QString baby = QStringLiteral("126001");
        const QString given = QStringLiteral("SELECT COUNT(*) FROM STATION.tbNurse_AdministeredMedicines WHERE IDNum = ?");
        const int before = keyedRows(m_road->conn(), given, baby);
        frmFinal *chart = keys::openChart(baby);
        QVERIFY(chart);
        m_road->modals().expect("frmTransaction_UserValidation", keys::signIn());
        m_road->modals().expect("frmAdministeredMeds", [this](QDialog &d) {
            auto &f = static_cast<frmAdministeredMeds &>(d);
            QVERIFY(keys::inFront(f));
            ui::FlexGrid &list = *f.MSHFlexList;
            const int row = roads::Road::findRow(list, QStringLiteral("AMPICILLIN 250MG VIAL"));
            QVERIFY(row > 0);
            QVERIFY(keys::tabTo(list));
            QVERIFY(keys::rowTo(list, row));
            QVERIFY(keys::press(Qt::Key_Return));
            QCOMPARE(f.lblMed[5]->text(), QStringLiteral(" AMPICILLIN 250MG VIAL"));
            QVERIFY(f.txtQuantity->isEnabled());
            QVERIFY(keys::tabTo(*f.txtQuantity));
            QVERIFY(keys::typeKeys(QStringLiteral("1/2")));
            QVERIFY(keys::tabTo(*f.txtRemarks));
            QVERIFY(keys::typeKeys(QStringLiteral("GIVEN BY KEYS")));
            m_road->boxes().yes(QStringLiteral("Save administered medicine for DELA CRUZ"));
            m_road->boxes().ok(QStringLiteral("Administered medicines successfully recorded."));
            QVERIFY(keys::press(Qt::Key_S, Qt::AltModifier));
            QTRY_COMPARE(m_road->boxes().pending(), 0); // a letter presses its button as a click, a moment later
            QVERIFY(keys::press(Qt::Key_Escape));
            QVERIFY(!f.isVisible());
        });
        QVERIFY(keys::press(Qt::Key_M, Qt::AltModifier));
        QTRY_COMPARE(m_road->modals().pending(), 0);
        QCOMPARE(keyedRows(m_road->conn(), given, baby), before + 1);
        QCOMPARE(m_road->conn()
                     .Query(QStringLiteral("SELECT Remarks FROM STATION.tbNurse_AdministeredMedicines WHERE IDNum = ? "
                                           "ORDER BY TransNum DESC LIMIT 1"),
                            {baby})[0]
                     .text(),
                 QStringLiteral("GIVEN BY KEYS"));
        backToList(*chart);
    }

    // Vital signs: Alt+L, the first Tab lands in the first box (the header takes none), each
    // measure typed with Enter, the profile chosen with the arrows, Alt+S, the sign-in typed.
    void vitalSignsByKeys()
    {
        const QString baby = QStringLiteral("126002");
        const QString taken = QStringLiteral("SELECT COUNT(*) FROM STATION.tbNurseVitalSigns WHERE IDNum = ?");
        const int before = keyedRows(m_road->conn(), taken, baby);
        frmFinal *chart = keys::openChart(baby);
        QVERIFY(chart);
        QVERIFY(keys::press(Qt::Key_L, Qt::AltModifier));
        QTRY_COMPARE(chart->tabSSTab1->currentIndex(), 3);
        VitalSignsTab &vitals = *chart->vitalSigns;
        QTRY_VERIFY(vitals.cmdEditVitalSigns->isVisible());
        QVERIFY(keys::tabTo(*vitals.txtBloodPressure[0], 3));
        for (const char *typed : {"80", "50", "36.9", "48", "142", "97"}) {
            QVERIFY(keys::typeKeys(QLatin1String(typed)));
            QVERIFY(keys::press(Qt::Key_Return));
        }
        QVERIFY(keys::tabTo(*vitals.cmbProfile, 12)); // the date and the time take a Tab per part
        QVERIFY(keys::arrowTo(Qt::Key_Down, [&] { return vitals.cmbProfile->currentText() == QLatin1String("Every 4 hours"); }, 10));
        m_road->modals().expect("frmTransaction_UserValidation", keys::signIn());
        QVERIFY(keys::press(Qt::Key_S, Qt::AltModifier));
        QTRY_COMPARE(m_road->modals().pending(), 0);
        QTRY_COMPARE(keyedRows(m_road->conn(), taken, baby), before + 1);
        QCOMPARE(keyedRows(m_road->conn(), taken + QStringLiteral(" AND BP = '80/50' AND Protocol = 'Every 4 hours'"), baby), 1);
        backToList(*chart);
    }

    // Send requests: an exam ticked with Space, its remarks entered with Alt+E, Alt+S sends,
    // the sign-in typed, the requesting doctor accepted with Enter, the request form closed
    // with Esc.
    void examSentByKeys()
    {
        const QString baby = QStringLiteral("126001");
        const QString sent = QStringLiteral("SELECT COUNT(*) FROM STATION.tbNurseLogBook WHERE IDNum = ? AND ItemID = 'LB004'");
        const int before = keyedRows(m_road->conn(), sent, baby);
        frmFinal *chart = keys::openChart(baby);
        QVERIFY(chart);
        QCOMPARE(chart->tabSSTab1->currentIndex(), 0);
        ui::TickList &lab = *chart->sendRequests->lstListLaboratory;
        QVERIFY(keys::tabTo(lab));
        QVERIFY(keys::arrowTo(Qt::Key_Down, [&] { return lab.currentRow() >= 0 && lab.itemText(lab.currentRow()).startsWith(QLatin1String("Arterial blood gas")); },
                        lab.count()));
        m_road->modals().expect("frmRemarks", [](QDialog &d) {
            QVERIFY(keys::inFront(d));
            QVERIFY(keys::press(Qt::Key_E, Qt::AltModifier));
            QTRY_VERIFY(!d.isVisible());
        });
        QVERIFY(keys::press(Qt::Key_Space));
        QTRY_COMPARE(m_road->modals().pending(), 0);
        QVERIFY(lab.isTicked(lab.currentRow()));
        m_road->modals()
            .expect("frmTransaction_UserValidation", keys::signIn())
            .expect("frmRequestingDoctor", [](QDialog &d) {
                QVERIFY(keys::inFront(d));
                QVERIFY(keys::press(Qt::Key_Return));
                QVERIFY(!d.isVisible());
            });
        QVERIFY(keys::press(Qt::Key_S, Qt::AltModifier));
        QTRY_COMPARE(m_road->modals().pending(), 0);
        QCOMPARE(keyedRows(m_road->conn(), sent, baby), before + 1);
        // the request form in front; Esc closes it and the chart takes the keys again
        QMdiArea &area = *m_road->main().mdiArea;
        QTRY_VERIFY(area.activeSubWindow() && QByteArray(area.activeSubWindow()->widget()->metaObject()->className()) == "frmReportViewer");
        QPointer<QMdiSubWindow> form(area.activeSubWindow());
        QTRY_VERIFY(keys::focusIn(*form));
        QVERIFY(keys::press(Qt::Key_Escape));
        QTRY_VERIFY(!form || !form->isVisible());
        QTRY_VERIFY(keys::focusIn(*chart));
        backToList(*chart);
    }

    // The desk discharge: Alt+K from the ward list, her row opened with Enter, result and
    // disposition taken with Space, the diagnosis typed, Alt+D discharges, the sign-in typed,
    // Esc closes the desk.
    void deskDischargeByKeys()
    {
        const QString baby = QStringLiteral("126008");
        db::Connection &c = m_road->conn();
        const auto discharged = [&] {
            return !c.Query(QStringLiteral("SELECT DcrDate FROM PATIENT_DATA.tbPatient WHERE IDNum = ?"), {baby})["DcrDate"].isNull();
        };
        QVERIFY(!discharged());
        QVERIFY(keys::focusIn(frmSearch::instance()));
        m_road->modals().expect("frmDischargeComm", [&](QDialog &d) {
            auto &desk = static_cast<frmDischargeComm &>(d);
            QVERIFY(keys::inFront(desk));
            ui::FlexGrid &list = *desk.mshFlexDcrList;
            const int row = roads::Road::findRow(list, baby);
            QVERIFY(row > 0);
            QVERIFY(keys::tabTo(list));
            QVERIFY(keys::rowTo(list, row));
            QVERIFY(keys::press(Qt::Key_Return));
            QCOMPARE(desk.tabDcr->currentIndex(), 1);
            QVERIFY(desk.lblPatient->text().contains(baby));
            DischargePanel &panel = *desk.panel;
            // Tab enters each group on its first choice, Space takes it
            QVERIFY(keys::tabTo(*panel.optResults[DischargePanel::Recovered]));
            QVERIFY(keys::press(Qt::Key_Space));
            QVERIFY(panel.optResults[DischargePanel::Recovered]->isChecked());
            QVERIFY(keys::tabTo(*panel.optDisposition[DischargePanel::Discharged]));
            // the first choice after the pick only ends the loading
            QVERIFY(keys::press(Qt::Key_Space));
            QVERIFY(keys::press(Qt::Key_Space));
            QVERIFY(panel.optDisposition[DischargePanel::Discharged]->isChecked());
            QVERIFY(keys::tabTo(*desk.txtFinalDiagnosis));
            QVERIFY(keys::press(Qt::Key_A, Qt::ControlModifier));
            QVERIFY(keys::typeKeys(QStringLiteral("NEONATAL JAUNDICE")));
            m_road->boxes().yes(QStringLiteral("The patient is about to be discharged.")).ok(QStringLiteral("Patient successfully discharged."));
            m_road->modals().expect("frmTransaction_UserValidation", keys::signIn());
            QCOMPARE(desk.lblExit[1]->toolTip(), QStringLiteral("Alt+D"));
            QVERIFY(keys::press(Qt::Key_D, Qt::AltModifier));
            QCOMPARE(m_road->boxes().pending(), 0);
            QCOMPARE(m_road->modals().pending(), 0);
            QCOMPARE(desk.tabDcr->currentIndex(), 0);
            QVERIFY(keys::inFront(desk));
            QVERIFY(keys::press(Qt::Key_Escape));
            QVERIFY(!desk.isVisible());
        });
        QVERIFY(keys::press(Qt::Key_K, Qt::AltModifier));
        QTRY_COMPARE(m_road->modals().pending(), 0);
        QVERIFY(discharged());
    }
};

NURSERY_TEST(KeyboardErrandsRoad)
#include "KeyboardErrandsRoad.moc"
