#include "chart/ChartActions.h"
#include "chart/frmFinal.h"
#include "foundation/OpenWindow.h"
#include "platform/agent/Agent.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/PageMnemonics.h"
#include "roads/NoticeSteps.h"
#include "roads/RoadTest.h"
#include "shell/frmSearch.h"
#include "shell/mdiOrMenu.h"
#include "shell/NoticePolls.h"
#include "support/TestRegistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTabWidget>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <QToolButton>

// Every opener of the main window and of the chart, pressed as the nurse presses it in the
// started program: each built one shows its window; each whose window is not built yet
// says so and opens nothing. An opener is named "<kind>:<what>":
//   menu:<item>        the main menu's item (its baby's ward row picked first, when given;
//                      "all:<idNum>" in "All Patients")
//   toolbar:<key>      the main toolbar's button
//   notice:<button>    a notice button of the toolbar, once its poll has shown it
//   chart:<n>          the chart's action button cmdNextPatient_<n>, on the baby's chart
//   key:F<n>           the function key, on the baby's chart
//   chart:Precautions  the chart's "Precautions" button
//   agent:<name>       a double-click on the speaking character, once it shows
// Not in the tables: the reports of the Reports menu and the toolbar's report drop-down
// (ReportsRoad), the exit commands (StartUpTest), the Window menu's list, the toolbar's
// "Build" button, which has no action, and "CF4 (Philhealth)", whose entry window belongs to
// the user component outside this program.

namespace {

// What a road's window table sees of the program's windows at one moment.
struct Windows {
    QList<QMdiSubWindow *> children;
    QMdiSubWindow *active = nullptr;
    QSet<QWidget *> topLevel;
    int modals = 0;

    static Windows now(roads::Road &road)
    {
        Windows w;
        w.children = road.main().mdiArea->subWindowList();
        w.active = road.main().mdiArea->activeSubWindow();
        for (QWidget *t : QApplication::topLevelWidgets())
            if (t->isVisible())
                w.topLevel.insert(t);
        w.modals = int(road.modals().shown().size());
        return w;
    }
};

QString classOf(const QObject *o)
{
    return o ? QLatin1String(o->metaObject()->className()) : QString();
}

// The child of `area` showing a `window` that came since `before`, or the one now active.
QMdiSubWindow *shownChild(QMdiArea &area, const Windows &before, const QString &window)
{
    for (QMdiSubWindow *sub : area.subWindowList())
        if (classOf(sub->widget()) == window && sub->isVisible()
            && (!before.children.contains(sub) || (sub == area.activeSubWindow() && sub != before.active)))
            return sub;
    return nullptr;
}

} // namespace

class OpenersRoad : public roads::RoadTest {
    Q_OBJECT

    // The ward list's row of `baby` picked with a click: the current patient of the menus.
    // "all:<idNum>" picks it in "All Patients".
    bool pickRow(const QString &baby)
    {
        const bool all = baby.startsWith(QLatin1String("all:"));
        if (!m_road->showWard(all))
            return false;
        ui::FlexGrid &grid = *frmSearch::instance().MSHFlexList;
        const int row = roads::Road::findRow(grid, all ? baby.mid(4) : baby);
        if (row < 0)
            return false;
        roads::Road::clickCell(grid, row, 1);
        return true;
    }

    // What stands before the window: "signIn" (the sign-in dialog), "password" (the input
    // box asking the nurse's password).
    void scriptAsks(const QString &asks)
    {
        if (asks == QLatin1String("signIn"))
            m_road->modals().expect("frmTransaction_UserValidation", roads::Road::signIn());
        else if (asks == QLatin1String("password"))
            m_road->boxes().type(QStringLiteral("nicu"));
    }

    // Why the demo hospital keeps `opener` from the nurse, when it does: each case named here,
    // and only while it holds (the row runs once the demo offers the opener).
    QString unreachable(const QString &opener, const QString &baby)
    {
        mdiOrMenu &main = m_road->main();
        if (opener == QLatin1String("notice:cmdCommunication") && !main.tmrComm->isActive())
            return QStringLiteral("the results-to-print poll runs for client LUF only; the demo hospital is another");
        if (opener == QLatin1String("chart:8")) {
            frmFinal *chart = m_road->openChart(baby);
            if (chart && chart->actions->cmdNextPatient[8]->isHidden())
                return QStringLiteral("the button is created hidden and nothing shows it");
        }
        if (!opener.startsWith(QLatin1String("menu:")))
            return {};
        const QString item = opener.mid(5);
        if (!baby.isEmpty())
            pickRow(baby);
        if (item == QLatin1String("mnuChange") || item == QLatin1String("mnuCancel")) {
            if (!main.menuItem(QStringLiteral("mnuMaintained"))->isEnabled())
                return QStringLiteral("no demo baby holds a maintained room: the menu stays shut");
            return {};
        }
        static const QHash<QString, QString> hiddenBy = {
            {QStringLiteral("mnuPackages"), QStringLiteral("shown for client TIB only")},
            {QStringLiteral("mnuLogbook"), QStringLiteral("shown for client TIB only")},
            {QStringLiteral("mnuReprintLab"), QStringLiteral("the setting NICUShowReprintLab is off")},
            {QStringLiteral("mnuStocksMonitoring"), QStringLiteral("the setting ShowStocksMonitoring is off")},
            {QStringLiteral("mnuChargeSlip"), QStringLiteral("created hidden and shown by no rule")},
        };
        if (hiddenBy.contains(item) && !main.menuItem(item)->isVisible())
            return QStringLiteral("hidden in the demo hospital: ") + hiddenBy.value(item);
        return {};
    }

    // Brings the program to where `opener` (see the file's head) is pressed: the baby's ward
    // row picked or chart open. False (test failed) when it cannot be.
    bool prepare(const QString &opener, const QString &baby)
    {
        const QString kind = opener.section(u':', 0, 0);
        const QString what = opener.section(u':', 1);
        if (kind == QLatin1String("menu") && !baby.isEmpty() && !pickRow(baby)) {
            QTest::qFail("the baby's ward row could not be picked", __FILE__, __LINE__);
            return false;
        }
        if (kind == QLatin1String("chart") || kind == QLatin1String("key"))
            return m_road->openChart(baby) != nullptr;
        if (what == QLatin1String("mnuOpen") || what == QLatin1String("Open")) {
            // the ward list must come forward: the chart is the active child before the press
            frmFinal *chart = m_road->openChart(QStringLiteral("126001"));
            if (!chart)
                return false;
            m_road->main().mdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(chart->parentWidget()));
        }
        return true;
    }

    // Presses the prepared opener. False (test failed) when it cannot be pressed.
    bool press(const QString &opener)
    {
        const QString kind = opener.section(u':', 0, 0);
        const QString what = opener.section(u':', 1);
        if (kind == QLatin1String("menu"))
            return m_road->menu(qPrintable(what));
        if (kind == QLatin1String("toolbar"))
            return m_road->toolbar(what);
        if (kind == QLatin1String("notice"))
            return roads::pressNotice(*m_road, what);
        if (kind == QLatin1String("agent"))
            return roads::pressAgent(*m_road, what);
        frmFinal &chart = frmFinal::instance();
        if (kind == QLatin1String("key")) {
            QTest::keyClick(chart.txtPatient, Qt::Key(Qt::Key_F1 + what.mid(1).toInt() - 1));
            return true;
        }
        if (what == QLatin1String("Precautions"))
            return roads::Road::click(chart, QStringLiteral("cmdPrecautions"));
        return roads::Road::click(chart, QStringLiteral("cmdNextPatient_") + what);
    }

private slots:
    void cleanup()
    {
        // a failed row leaves no script behind for the next
        if (m_road->modals().pending() || m_road->boxes().pending())
            m_road->freshScripts();
    }

    // The built openers and the window each shows: a modal form (answered by closing it) or a
    // window of the work area (its frame then the active one, closed after).
    void builtOpenersShowTheirWindow_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("baby");
        QTest::addColumn<QString>("asks");
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("modal");
        QTest::newRow("File > Patient List") << "menu:mnuOpen" << "" << "" << "frmSearch" << false;
        QTest::newRow("File > User Logs") << "menu:mnuUserLog" << "" << "" << "frmUserLogs" << true;
        QTest::newRow("File > User Settings") << "menu:mnuUser" << "" << "password" << "frmUserRights" << true;
        QTest::newRow("File > View Packages") << "menu:mnuPackages" << "" << "" << "frmListPackage" << true;
        QTest::newRow("File > Program Settings") << "menu:mnuPSettings" << "" << "signIn" << "frmSettings" << true;
        QTest::newRow("Maintained Room > Change Maintained Room") << "menu:mnuChange" << "126008" << "" << "frmMaintainedRoom" << true;
        QTest::newRow("Maintained Room > Cancel Maintained Room") << "menu:mnuCancel" << "126008" << "" << "frmCancelMaintainedRoom" << true;
        QTest::newRow("Reports > New Born Admission Requests") << "menu:mnuNewBornRequests" << "" << "" << "frmNewBornRequests" << true;
        QTest::newRow("Reports > Charge Slip Setting") << "menu:mnuChargeSlip" << "" << "signIn" << "frmChargeSlipVerification" << true;
        QTest::newRow("Inquiry > Add New Born") << "menu:mnuNewBorn" << "all:126101" << "" << "frmNewBornEntry" << true;
        QTest::newRow("Inquiry > Personal Info") << "menu:mnuInfo" << "126001" << "" << "frmInfo" << true;
        QTest::newRow("Inquiry > Request Status") << "menu:mnuRS" << "126001" << "" << "frmReportViewer" << false;
        QTest::newRow("Inquiry > Print Crib Tag") << "menu:mnuCrib" << "126001" << "" << "frmReportViewer" << false;
        QTest::newRow("Inquiry > Print Wristband") << "menu:mnuPrintWristBand" << "126001" << "" << "frmReportViewer" << false;
        QTest::newRow("Inquiry > Print Data Sheet") << "menu:mnuPrintDSheet" << "126001" << "" << "frmReportMedicationsheet" << true;
        QTest::newRow("Inquiry > Reprint Laboratory Request Forms") << "menu:mnuReprintLab" << "126001" << "" << "frmReprintLabForm" << true;
        QTest::newRow("Nursery LogBook") << "menu:mnuLogbook" << "" << "" << "frmPatientIndex" << true;
        QTest::newRow("List Discharge Notices") << "menu:mnuListDischargeNotice" << "" << "" << "frmDischargeNotice" << true;
        QTest::newRow("merlin's discharge notices") << "agent:merlin" << "" << "" << "frmDischargeNotice" << true;
        QTest::newRow("genie's patients ready for discharge") << "agent:genie" << "" << "" << "frmDischargeComm" << true;
        QTest::newRow("notice patients ready for discharge") << "notice:cmdDischarge" << "" << "" << "frmDischargeComm" << true;
        QTest::newRow("Inquiry > Patient Discharge Notice Status") << "menu:mnuDischargeNoticeStatus" << "" << "" << "frmReportViewer" << false;
        QTest::newRow("toolbar Patient List") << "toolbar:Open" << "" << "" << "frmSearch" << false;
        QTest::newRow("toolbar New Born Entry") << "toolbar:Entry" << "" << "" << "frmNewBornEntry" << true;
        QTest::newRow("notice claim slips") << "notice:cmdClaimSlip" << "" << "" << "frmClaimBillSLip" << true;
        QTest::newRow("notice results to print") << "notice:cmdCommunication" << "" << "" << "results::frmAutoPrint" << true;
        QTest::newRow("notice discharge instructions")
            << "notice:cmdDCRInstructionsMedicationSheet" << "" << "" << "frmDCRInstructionMedicationSheet" << true;
        QTest::newRow("chart Pharmacy") << "chart:1" << "126001" << "" << "frmPharmacyRequest" << true;
        QTest::newRow("chart Central Supply") << "chart:2" << "126001" << "" << "frmPharmacyRequest" << true;
        QTest::newRow("chart Post Charges") << "chart:5" << "126001" << "" << "frmCharge" << false;
        QTest::newRow("chart CASH Assessment Entry") << "chart:7" << "126003" << "" << "frmCashAssessment" << false;
        QTest::newRow("chart Clinical Assessment") << "chart:11" << "126003" << "" << "frmAssessmentClinical" << true;
        QTest::newRow("chart Notification for Hemo") << "chart:8" << "126001" << "" << "frmNotificationforHemodialysis" << true;
        QTest::newRow("chart Medicines Administered") << "chart:9" << "126001" << "signIn" << "frmAdministeredMeds" << true;
        QTest::newRow("chart Add Additional Doctors") << "chart:10" << "126001" << "" << "frmDoctors" << true;
        QTest::newRow("chart Dcr. Instructions/Home Care Plan")
            << "chart:12" << "126014" << "" << "frmDCRInstructionMedicationSheet" << true;
        QTest::newRow("F5 reads the chart again") << "key:F5" << "126001" << "" << "frmFinal" << false;
        QTest::newRow("F6 pharmacy entry") << "key:F6" << "126001" << "" << "frmPHEntry" << true;
        QTest::newRow("F7 central supply entry") << "key:F7" << "126001" << "" << "frmCSREntry" << true;
        QTest::newRow("chart Room Transfer") << "chart:4" << "126001" << "" << "frmDischargeMenu" << true;
        QTest::newRow("F8 discharge menu") << "key:F8" << "126001" << "" << "frmDischargeMenu" << true;
        QTest::newRow("F11 statement of account") << "key:F11" << "126001" << "" << "frmReportViewer" << false;
        QTest::newRow("Inquiry > Fluid Input and Output") << "menu:mnuFluidIO" << "126001" << "" << "frmFluid" << true;
        QTest::newRow("Reports > Stocks Monitoring") << "menu:mnuStocksMonitoring" << "" << "" << "frmStockMonitoring" << true;
        QTest::newRow("chart Height and Weight") << "chart:0" << "126001" << "" << "frmHtWt" << true;
        QTest::newRow("chart Change Diet") << "chart:3" << "126001" << "" << "frmPostDiet" << true;
        QTest::newRow("chart Precautions") << "chart:Precautions" << "126001" << "" << "frmPrecautions" << true;
        QTest::newRow("Receivable Update") << "menu:mnuRecvbles" << "" << "" << "frmRecievable" << false;
        QTest::newRow("chart Send Discharge Order") << "chart:6" << "126009" << "" << "frmHBPSCaseRate" << true;
        QTest::newRow("F9 discharge order") << "key:F9" << "126009" << "" << "frmHBPSCaseRate" << true;
        QTest::newRow("F10 diagnosis code") << "key:F10" << "126001" << "" << "components::frmCodeSearch" << true;
    }
    void builtOpenersShowTheirWindow()
    {
        QFETCH(QString, opener);
        QFETCH(QString, baby);
        QFETCH(QString, asks);
        QFETCH(QString, window);
        QFETCH(bool, modal);
        if (const QString why = unreachable(opener, baby); !why.isEmpty())
            QSKIP(qPrintable(why));
        QVERIFY(prepare(opener, baby));
        if (opener == QLatin1String("key:F5")) {
            // no window of its own: the chart's header is read again
            const Windows before = Windows::now(*m_road);
            QVERIFY(press(opener));
            QVERIFY(frmFinal::instance().Timer1->isActive());
            QTRY_VERIFY(!frmFinal::instance().Timer1->isActive());
            QCOMPARE(Windows::now(*m_road).children, before.children);
            return;
        }
        scriptAsks(asks);
        // the row sees the window come; the script closes it
        if (modal)
            m_road->modals().expect(qPrintable(window), [](QDialog &d) { QVERIFY(d.isVisible()); }).leavesOpen();
        const Windows before = Windows::now(*m_road);
        QVERIFY(press(opener));
        if (modal) {
            QTRY_COMPARE(m_road->modals().pending(), 0);
            QVERIFY2(m_road->modals().shown().size() > before.modals, qPrintable(opener + QStringLiteral(" opened nothing")));
            QCOMPARE(m_road->modals().shown().last(), window);
            return;
        }
        // a new child of the work area, or the one it had brought forward
        QMdiArea &area = *m_road->main().mdiArea;
        QMdiSubWindow *shown = nullptr;
        QTRY_VERIFY2((shown = shownChild(area, before, window)) != nullptr,
                     qPrintable(opener + QStringLiteral(" showed no ") + window));
        if (!before.children.contains(shown))
            shown->close();
    }

    // Alt and a letter of the menu bar never means a button or a tab of the working windows
    // too (the ward list, the chart on each of its pages), nor two menus at once.
    void menuBarLettersAreNoWorkingWindowsLetters()
    {
        QString menu;
        for (QAction *a : m_road->main().menuBar()->actions())
            if (const QChar c = ui::mnemonicOf(a->text()); a->isVisible() && !c.isNull()) {
                QVERIFY2(!menu.contains(c), qPrintable(a->text()));
                menu += c;
            }
        QVERIFY(menu.size() >= 3);
        const auto noneOf = [&](const QWidget &w, const QString &where) {
            for (const QChar c : ui::shownMnemonics(w))
                QVERIFY2(!menu.contains(c), qPrintable(where + QStringLiteral(" underlines ") + c));
        };
        QVERIFY(m_road->showWard(false));
        noneOf(frmSearch::instance(), QStringLiteral("the ward list"));
        frmFinal *chart = m_road->openChart(QStringLiteral("126001"));
        QVERIFY(chart);
        for (int page = 0; page < chart->tabSSTab1->count(); ++page) {
            if (!chart->tabSSTab1->isTabEnabled(page) || !chart->tabSSTab1->isTabVisible(page))
                continue;
            QVERIFY(roads::Road::chooseTab(*chart->tabSSTab1, page));
            noneOf(*chart, QStringLiteral("the chart's page ") + chart->tabSSTab1->tabText(page));
        }
        QVERIFY(roads::Road::chooseTab(*chart->tabSSTab1, 0));
    }

    // Esc closes every window the openers show, where the focus stands in it: a modal form ends
    // its loop, a window of the work area leaves it.
    void escapeClosesTheWindowOpened_data() { builtOpenersShowTheirWindow_data(); }
    void escapeClosesTheWindowOpened()
    {
        QFETCH(QString, opener);
        QFETCH(QString, baby);
        QFETCH(QString, asks);
        QFETCH(QString, window);
        QFETCH(bool, modal);
        if (opener == QLatin1String("key:F5"))
            QSKIP("F5 shows no window of its own");
        if (const QString why = unreachable(opener, baby); !why.isEmpty())
            QSKIP(qPrintable(why));
        QVERIFY(prepare(opener, baby));
        scriptAsks(asks);
        const auto escapeIn = [](QWidget &w) {
            QWidget *f = QApplication::focusWidget();
            QTest::keyClick(f && (f == &w || w.isAncestorOf(f)) ? f : &w, Qt::Key_Escape);
        };
        bool closed = false;
        if (modal)
            m_road->modals().expect(qPrintable(window), [&](QDialog &d) {
                QTRY_VERIFY(d.isActiveWindow()); // where the nurse's Esc goes
                escapeIn(d);
                closed = !d.isVisible();
            });
        const Windows before = Windows::now(*m_road);
        QVERIFY(press(opener));
        if (modal) {
            QTRY_COMPARE(m_road->modals().pending(), 0);
            QCOMPARE(m_road->modals().shown().last(), window);
            QVERIFY2(closed, qPrintable(window + QStringLiteral(" stayed open after Esc")));
            return;
        }
        QMdiArea &area = *m_road->main().mdiArea;
        QMdiSubWindow *found = nullptr;
        QTRY_VERIFY2((found = shownChild(area, before, window)) != nullptr, qPrintable(opener + QStringLiteral(" showed no ") + window));
        QPointer<QMdiSubWindow> shown(found);
        escapeIn(*shown);
        QTRY_VERIFY2(!shown || !shown->isVisible(), qPrintable(window + QStringLiteral(" stayed open after Esc")));
    }

    // The request menu of the chart's Pharmacy and Central Supply buttons: the returns button
    // opens the returns window in the menu's mode; the transcription button, shown to a nurse
    // who may request, the transcription notes.
    void requestMenuOpensItsWindows_data()
    {
        QTest::addColumn<QString>("chartButton");
        QTest::addColumn<QString>("menuButton");
        QTest::addColumn<QString>("window");
        QTest::newRow("Pharmacy > Transcription Request Entry") << "1" << "cmdRequest_0" << "PHARMACY TRANSCRIPTION NOTES";
        QTest::newRow("Pharmacy > Post Returned Medicines") << "1" << "cmdRequest_3" << "Post Returned Medicines";
        QTest::newRow("Central Supply > Post Returned Supplies") << "2" << "cmdRequest_3" << "Post Returned Supplies";
    }
    void requestMenuOpensItsWindows()
    {
        QFETCH(QString, chartButton);
        QFETCH(QString, menuButton);
        QFETCH(QString, window);
        frmFinal *chart = m_road->openChart(QStringLiteral("126001"));
        QVERIFY(chart);
        QString unreachable, shown;
        m_road->modals().expect("frmPharmacyRequest", [&](QDialog &menu) {
            auto *button = menu.findChild<QAbstractButton *>(menuButton);
            QVERIFY(button);
            if (!button->isVisible() || !button->isEnabled()) {
                unreachable = QStringLiteral("the menu keeps the button hidden or shut");
                QVERIFY(roads::Road::click(menu, QStringLiteral("cmdRequest_2")));
                return;
            }
            m_road->modals().expect(window == QLatin1String("PHARMACY TRANSCRIPTION NOTES") ? "frmTranscription" : "frmReturn",
                                    [&shown](QDialog &opened) {
                                        shown = opened.windowTitle();
                                        opened.reject();
                                    });
            QVERIFY(roads::Road::click(menu, menuButton));
            QVERIFY(menu.isVisible());
            QVERIFY(roads::Road::click(menu, QStringLiteral("cmdRequest_2")));
        });
        QVERIFY(roads::Road::click(*chart, QStringLiteral("cmdNextPatient_") + chartButton));
        QCOMPARE(m_road->modals().pending(), 0);
        if (!unreachable.isEmpty())
            QSKIP(qPrintable(unreachable));
        QCOMPARE(shown, window);
    }
};

NURSERY_TEST(OpenersRoad)
#include "OpenersRoad.moc"
