#include "chart/frmFinal.h"
#include "discharge/caserate/CaseRateLayout.h"
#include "discharge/caserate/frmHBPSCaseRate.h"
#include "discharge/caserate/frmSpecificDiagnosis.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "roads/KeySteps.h"
#include "roads/RoadTest.h"
#include "shell/mdiOrMenu.h"
#include "support/TestRegistry.h"

#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>

namespace keys = roads::keys;

// The case-rate order of a hospital that codes its diagnoses, done with the keyboard alone on
// the whole ward screen (1366 x 768, and again at 1280 x 720): F9 opens it, a code typed on the
// diagnosis grid's row goes into the row (the first key included, the editor staying over its
// cell), the specific diagnosis chosen with Enter, the row tagged through the menu key, the
// remarks reached by Tab, Alt+F sends the order.
class KeyboardCaseRateRoad : public roads::RoadTest {
    Q_OBJECT
public:
    KeyboardCaseRateRoad()
        : roads::RoadTest([](db::Connection &c) {
              c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET UseICDNurseDischarge = 1"));
              // her order saved as preliminary, not yet sent
              c.Execute(QStringLiteral("UPDATE STATION.tbNurseDischargeNotice SET RecordStatus = 'S' WHERE IDNum = '126012'"));
          })
    {
    }

private slots:
    void initTestCase()
    {
        RoadTest::initTestCase();
        keys::onWardScreen(*m_road);
    }

    void orderSentByKeys()
    {
        frmFinal *chart = keys::openChart(QStringLiteral("126012"));
        QVERIFY(chart);
        const int row = 2; // below her exchange transfusion
        m_road->modals().expect("frmHBPSCaseRate", [&](QDialog &d) {
            auto &f = static_cast<frmHBPSCaseRate &>(d);
            QVERIFY(keys::inFront(f));
            ui::FlexGrid &g = *f.mshflxICD;
            const ui::ColumnTable &columns = caseRateDiagnosisColumns();
            QVERIFY(keys::tabTo(g));
            QVERIFY(keys::rowTo(g, row));
            // the first key opens the editor with it; the rest follow into the editor
            m_road->modals().expect("frmSpecificDiagnosis", [](QDialog &specific) {
                auto &dialog = static_cast<frmSpecificDiagnosis &>(specific);
                QVERIFY(keys::inFront(dialog));
                QVERIFY(keys::tabTo(*dialog.flxDiagnoses, 6));
                QVERIFY(keys::press(Qt::Key_Return));
                QVERIFY(!dialog.txtFinal->toPlainText().trimmed().isEmpty());
                QVERIFY(keys::press(Qt::Key_O, Qt::AltModifier));
                QTRY_VERIFY(!dialog.isVisible());
            });
            QVERIFY(keys::typeKeys(QStringLiteral("p")));
            QVERIFY(f.txtDiagEntry->isVisible());
            QCOMPARE(f.txtDiagEntry->text(), QStringLiteral("P"));
            QVERIFY(g.cellRect(row, columns.col("ICD")).contains(g.mapFromGlobal(f.txtDiagEntry->mapToGlobal(f.txtDiagEntry->rect().center()))));
            QVERIFY(keys::typeKeys(QStringLiteral("22.0")));
            QCOMPARE(f.txtDiagEntry->text(), QStringLiteral("P22.0"));
            QVERIFY(keys::press(Qt::Key_Return));
            QTRY_COMPARE(m_road->modals().pending(), 0);
            QCOMPARE(columns.text(g, row, "ICD"), QStringLiteral("P22.0"));
            // tagged first case rate from the menu key's menu
            QVERIFY(keys::tabTo(g, 20));
            QVERIFY(keys::rowTo(g, row));
            QTimer::singleShot(0, &f, [] {
                QWidget *menu = QApplication::activePopupWidget();
                QVERIFY(menu);
                QTest::keyClick(menu, Qt::Key_Down);
                QTest::keyClick(menu, Qt::Key_Return);
            });
            QVERIFY(keys::press(Qt::Key_Menu));
            QTRY_COMPARE(g.CellBackColor(row, 1), kFirstCaseRateColour);
            QVERIFY(keys::inFront(f)); // the menu gone, the form takes the keys again
            QVERIFY(keys::tabTo(*f.txtRemarks, 30));
            QVERIFY(keys::typeKeys(QStringLiteral("FOR HOME TOMORROW")));
            m_road->boxes().yes(QStringLiteral("Are you sure you want to Send Final Discharge Order of RAMIREZ, ISABEL CORTEZ (126012)"));
            m_road->modals().expect("frmTransaction_UserValidation", keys::signIn());
            QVERIFY(keys::press(Qt::Key_F, Qt::AltModifier));
            QTRY_COMPARE(m_road->boxes().pending(), 0); // a letter presses its button as a click, a moment later
            QTRY_VERIFY(!f.isVisible());
        });
        QVERIFY(keys::press(Qt::Key_F9));
        QTRY_COMPARE(m_road->modals().pending(), 0);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(m_road->boxes().pending(), 0);

        db::Connection &c = m_road->conn();
        const db::Recordset tagged = c.Query(QStringLiteral("SELECT CASETYPE FROM STATION.tbPxICDRVS WHERE IDNUM = '126012' AND ICD = 'P22.0'"));
        QVERIFY(!tagged.IsEOF());
        QCOMPARE(tagged["CASETYPE"].text(), QStringLiteral("1"));
        const db::Recordset notice = c.Query(QStringLiteral("SELECT RecordStatus, Remarks FROM STATION.tbNurseDischargeNotice WHERE IDNum = '126012'"));
        QCOMPARE(notice["RecordStatus"].text(), QStringLiteral("F"));
        QVERIFY2(notice["Remarks"].text().startsWith(QLatin1String("FOR HOME TOMORROW")), qPrintable(notice["Remarks"].text()));
    }
};

NURSERY_TEST(KeyboardCaseRateRoad)
#include "KeyboardCaseRateRoad.moc"
