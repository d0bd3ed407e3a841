/*
 * Qt Test cases that drive the nursery main window's menu and toolbar items and check what each
 * one opens, refuses or hands over. Each case builds a MainWindowFixture, seeds nurses, settings
 * rows or patients, and sets the patient globals the actions read. Window openers are replaced
 * with lambdas that record their arguments, so no real window is needed, and the case then
 * triggers a menu action by object name. MessageScript lists the message boxes an action must
 * raise. whenShown runs a callback once a modal dialog appears, which is how validation and
 * settings dialogs are filled in and closed from inside their own modal loops.
 */
#include "foundation/Globals.h"
#include "foundation/settings/Parameters.h"
#include "foundation/settings/frmSettings.h"
#include "foundation/users/frmTransaction_UserValidation.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "server/Rows.h"
#include "billing/packages/frmListPackage.h"
#include "requests/exams/frmReprintLabForm.h"
#include "shell/WorkArea.h"
#include "shell/menu/RequestMenuWindows.h"
#include "shell/frmInfo.h"
#include "shell/frmSearch.h"
#include "shell/NoticePolls.h"
#include "support/Fixtures.h"
#include "support/MessageScript.h"
#include "support/Modal.h"
#include "support/TestRegistry.h"
#include "support/ValidateAs.h"
#include "MainWindowFixture.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using testsupport::MessageScript;
using testsupport::whenShown;

namespace {

// Compared as exact text by the refused rows of the settings test, so it must match the refusal
// message word for word.
const QString kNoSettingsRight = QStringLiteral("Sorry, you don't have access right for NICU Program Settings.");

// The list's row 1 as the ward list fills it.
void fillListRow(const QString &hosp, const QString &id, const QString &name, const QString &admitted)
{
    // Applies the patient-list column table before sizing, so the named columns below resolve to
    // their grid positions. Two rows are the header (row 0) plus the one patient in row 1;
    // selecting row 1 and setting gListRow to 1 makes it the current row that menu actions and
    // frmInfo read.
    ui::FlexGrid &g = *frmSearch::instance().MSHFlexList;
    const ui::ColumnTable &cols = PatientListColumns();
    cols.apply(g);
    g.setRows(2);
    cols.setText(g, 1, "HospNum", hosp);
    cols.setText(g, 1, "IDNum", id);
    cols.setText(g, 1, "PatientName", name);
    cols.setText(g, 1, "AdmDate", admitted);
    g.setRow(1);
    gListRow = 1;
}

} // namespace

// Each private slot is a Qt Test case; a slot ending in _data supplies the rows for the slot of
// the same name, which reads them with QFETCH.
class MainMenuTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls cleanup after every test function and every data row, so forms opened by one
    // row are unloaded before the next row builds its fixture.
    void cleanup() { ui::unloadAll(); }

    // Right "28" counts for the nurse who signs in to the validation dialog, never for the
    // logged-in one; a cancelled validation leaves no one to hold it.
    void programSettingsNeedTheValidatedRight_data()
    {
        // Rights are strings of pipe-separated codes, such as "|1|28" for rights 1 and 28.
        QTest::addColumn<QString>("loggedInRights");
        QTest::addColumn<QString>("signsIn"); // "" cancels the validation
        QTest::addColumn<bool>("opens");
        QTest::newRow("validation cancelled") << "|1|28" << "" << false;
        // N001 is logged in with "|1|28", but N002 signs in with only "|1|4", so the settings are
        // refused.
        QTest::newRow("only the logged-in nurse holds it") << "|1|28" << "N002" << false;
        // N001 lacks 28 while the signing-in N003 holds "|28", so the settings open.
        QTest::newRow("the validated nurse holds it") << "|1" << "N003" << true;
    }
    void programSettingsNeedTheValidatedRight()
    {
        QFETCH(QString, loggedInRights);
        QFETCH(QString, signsIn);
        QFETCH(bool, opens);
        MainWindowFixture f;
        fixtures::addNurse(f.conn(), QStringLiteral("N001"), QStringLiteral("nicu"), loggedInRights);
        fixtures::addNurse(f.conn(), QStringLiteral("N002"), QStringLiteral("two"), QStringLiteral("|1|4"), QStringLiteral("REYES"));
        fixtures::addNurse(f.conn(), QStringLiteral("N003"), QStringLiteral("three"), QStringLiteral("|28"), QStringLiteral("LIM"));
        fixtures::addStationSettings(f.conn());
        bool settingsShown = false;
        auto &v = frmTransaction_UserValidation::instance();
        whenShown(v, [&] {
            if (signsIn.isEmpty())
                return; // closed by the helper: abandoned
            v.txtUserID->setText(signsIn);
            // The access codes match the passwords the fixtures gave N002 ("two") and N003
            // ("three").
            v.txtAccessCode->setText(signsIn == QLatin1String("N002") ? QStringLiteral("two") : QStringLiteral("three"));
            // Queued before Return is pressed, so it runs inside the settings dialog's modal loop
            // if that dialog opens. When the right is refused, no frmSettings is the active modal
            // widget and settingsShown stays false.
            QTimer::singleShot(0, [&] {
                if (auto *s = qobject_cast<frmSettings *>(QApplication::activeModalWidget())) {
                    settingsShown = true;
                    s->cmdClose->click();
                }
            });
            QTest::keyClick(v.txtAccessCode, Qt::Key_Return);
        });
        MessageScript script;
        if (!opens)
            script.ok(kNoSettingsRight);
        f.item("mnuPSettings")->trigger();
        // Flushes a single-shot that is still queued after a refusal, so it runs within this row
        // rather than during a later one.
        QCoreApplication::processEvents();
        script.verifyDone();
        QCOMPARE(settingsShown, opens);
    }

    // The hidden "Charge Slip Setting" opens the setting only for a validated nurse holding
    // right "20".
    void chargeSlipSettingNeedsTheValidatedRight_data()
    {
        QTest::addColumn<QString>("signsIn"); // "" cancels the validation
        QTest::addColumn<bool>("opens");
        QTest::newRow("validation cancelled") << "" << false;
        // N002 holds only "|1|4"; the logged-in N001's right 20 does not count for it.
        QTest::newRow("without the right") << "N002" << false;
        QTest::newRow("with the right") << "N003" << true;
    }
    void chargeSlipSettingNeedsTheValidatedRight()
    {
        QFETCH(QString, signsIn);
        QFETCH(bool, opens);
        MainWindowFixture f;
        fixtures::addNurse(f.conn(), QStringLiteral("N001"), QStringLiteral("nicu"), QStringLiteral("|1|20"));
        fixtures::addNurse(f.conn(), QStringLiteral("N002"), QStringLiteral("nurse"), QStringLiteral("|1|4"), QStringLiteral("REYES"));
        fixtures::addNurse(f.conn(), QStringLiteral("N003"), QStringLiteral("nurse"), QStringLiteral("|20"), QStringLiteral("LIM"));
        // The item is hidden, yet triggering it still runs its handler, which is what the rows
        // test.
        QVERIFY(!f.item("mnuChargeSlip")->isVisible());
        int opened = 0;
        // A counter stands in for the charge slip window, so "opens" is measured as one call or
        // none.
        windowOpeners().chargeSlipSetting = [&] { ++opened; };
        // Sets who answers the validation dialog for this row; the empty name cancels it, as in
        // the column note.
        testsupport::validateAs(signsIn);
        MessageScript script;
        if (!opens)
            script.ok(QStringLiteral("Sorry, you don't have access right for Charge Slip Setting."));
        f.item("mnuChargeSlip")->trigger();
        script.verifyDone();
        QCOMPARE(opened, opens ? 1 : 0);
    }

    // The toolbar's "Entry" follows one rule at start-up, activation and after a save.
    void entryButtonRule_data()
    {
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<bool>("shown");
        QTest::newRow("allowed, not hidden") << true << false << true;
        QTest::newRow("allowed, hidden") << true << true << false;
        QTest::newRow("not allowed, not hidden") << false << false << false;
        QTest::newRow("not allowed, hidden") << false << true << false;
    }
    void entryButtonRule()
    {
        QFETCH(bool, allowed);
        QFETCH(bool, hidden);
        QFETCH(bool, shown);
        MainWindowFixture f;
        // The setup row must be in the table before LoadParameters, which reads HideNewEntryButton
        // into gParameters.
        server::insertRow(f.conn(), "STATION.tbNurseSetup",
                          {{"Field", "HideNewEntryButton"}, {"value", hidden ? "1" : "0"}, {"status", "1"}});
        gParameters().LoadParameters(f.conn());
        gIsAllowNewBornEntry = allowed;
        // The rule is applied directly, so only its inputs (the loaded hide flag and
        // gIsAllowNewBornEntry) decide the button. The four rows show it is visible only when
        // allowed and not hidden.
        f.main->applyEntryButtonRule();
        QCOMPARE(f.main->toolbarButtons.value(QStringLiteral("Entry"))->isVisible(), shown);
    }

    // A save in the settings dialog applies the rule and the requests item at once.
    void settingsSaveShowsTheEntryItems()
    {
        MainWindowFixture f;
        // N001 is both the logged-in nurse and the one who validates, and holds right 28, so the
        // settings dialog opens.
        fixtures::addNurse(f.conn(), QStringLiteral("N001"), QStringLiteral("nicu"), QStringLiteral("|28"));
        fixtures::addStationSettings(f.conn()); // new-born entry off
        auto &v = frmTransaction_UserValidation::instance();
        whenShown(v, [&] {
            v.txtUserID->setText(QStringLiteral("N001"));
            v.txtAccessCode->setText(QStringLiteral("nicu"));
            // Runs once the settings dialog is modal: it ticks new-born entry and saves, and the
            // save raises the success message scripted below.
            QTimer::singleShot(0, [] {
                auto *s = qobject_cast<frmSettings *>(QApplication::activeModalWidget());
                QVERIFY(s);
                s->chkNewBornEntry->setChecked(true);
                s->cmdSave->click();
            });
            QTest::keyClick(v.txtAccessCode, Qt::Key_Return);
        });
        MessageScript script;
        script.ok(QStringLiteral("Program Settings successfully updated."));
        f.item("mnuPSettings")->trigger();
        // Checked right after the trigger returns, with no restart: the save must update the
        // global, the toolbar button and the requests item together.
        QVERIFY(gIsAllowNewBornEntry);
        QVERIFY(f.main->toolbarButtons.value(QStringLiteral("Entry"))->isVisible());
        QVERIFY(f.item("mnuNewBornRequests")->isVisible());
    }

    // Refused: the print permission and the patient items stay as they were. Granted: print
    // allowed, the four items off, the entry opened.
    void receivableUpdate_data()
    {
        QTest::addColumn<QString>("rights");
        QTest::addColumn<bool>("granted");
        QTest::newRow("refused") << "|1" << false;
        QTest::newRow("granted") << "|1|13" << true;
    }
    void receivableUpdate()
    {
        QFETCH(QString, rights);
        QFETCH(bool, granted);
        MainWindowFixture f;
        fixtures::addNurse(f.conn(), QStringLiteral("N001"), QStringLiteral("nicu"), rights);
        // All four start enabled so the outcome is visible. A refusal leaves them enabled, and a
        // grant (right 13) disables them and opens the entry once.
        const char *items[] = {"mnuInfo", "mnuLedger", "mnuRS", "mnuCrib"};
        for (const char *i : items)
            f.item(i)->setEnabled(true);
        int opened = 0;
        windowOpeners().receivable = [&] { ++opened; };
        MessageScript script;
        if (!granted)
            script.ok(QStringLiteral("Sorry, you don't have access right for Receivable Entry."));
        f.item("mnuRecvbles")->trigger();
        script.verifyDone();
        for (const char *i : items)
            QCOMPARE(f.item(i)->isEnabled(), !granted);
        QCOMPARE(opened, granted ? 1 : 0);
    }

    // The newborn's last name starts as the mother's middle name; empty without a master row.
    void addNewBornHandsOverTheMother_data()
    {
        QTest::addColumn<bool>("masterRow");
        QTest::addColumn<QString>("lastName");
        // The fixture patient's fields follow the order hospital number, last, first, middle, sex,
        // so SANTOS is the mother's middle name and becomes the newborn's last name.
        QTest::newRow("with master row") << true << "SANTOS";
        QTest::newRow("without master row") << false << "";
    }
    void addNewBornHandsOverTheMother()
    {
        QFETCH(bool, masterRow);
        QFETCH(QString, lastName);
        MainWindowFixture f;
        if (masterRow)
            fixtures::addPatient(f.conn(), {QStringLiteral("H9"), QStringLiteral("REYES"), QStringLiteral("ANA"), QStringLiteral("SANTOS"),
                                            QStringLiteral("F")});
        // Only the hospital number links to the master row; the admission number and name are
        // handed over as set, whether or not the row exists.
        gCurrentHospNum = QStringLiteral("H9");
        gCurrentIdNum = QStringLiteral("126009");
        gPatientName = QStringLiteral("REYES, ANA SANTOS");
        QStringList handed;
        windowOpeners().newBornEntryForMother = [&](const QString &m, const QString &id, const QString &last) {
            handed = {m, id, last};
        };
        f.item("mnuNewBorn")->trigger();
        QCOMPARE(handed, (QStringList{QStringLiteral("REYES, ANA SANTOS"), QStringLiteral("126009"), lastName}));
    }

    void reprintNeedsAPatient()
    {
        MainWindowFixture f;
        int opened = 0;
        windowOpeners().reprintLabForm = [&](const QString &name, const QString &id) {
            ++opened;
            QCOMPARE(name, QStringLiteral("DELA CRUZ, BABY BOY"));
            QCOMPARE(id, QStringLiteral("126001"));
        };
        {
            // Scoped in braces so this script holds only the first trigger, when no patient is
            // current and no opener may run.
            MessageScript script;
            script.ok(QStringLiteral("Please select patient."));
            f.item("mnuReprintLab")->trigger();
            QCOMPARE(script.last().title, QStringLiteral("Notification"));
        }
        QCOMPARE(opened, 0);
        // With an admission number and name set, the opener receives the name first, then the
        // admission number.
        gCurrentIdNum = QStringLiteral("126001");
        gPatientName = QStringLiteral("DELA CRUZ, BABY BOY");
        f.item("mnuReprintLab")->trigger();
        QCOMPARE(opened, 1);

        // the landed window, for the ward list's patient
        installRequestMenuWindows();
        QString caption;
        testsupport::whenShown([&caption] {
            if (auto *w = qobject_cast<frmReprintLabForm *>(QApplication::activeModalWidget())) {
                caption = w->windowTitle();
                w->cmdOption[1]->click();
            }
        });
        f.item("mnuReprintLab")->trigger();
        QCOMPARE(caption, QStringLiteral("List of Requested Laboratory Exams - DELA CRUZ, BABY BOY"));
    }

    // "View Packages" shows the package picker with Accept hidden.
    void packagesViewOnly()
    {
        MainWindowFixture f;
        installRequestMenuWindows();
        bool acceptHidden = false;
        testsupport::whenShown([&acceptHidden] {
            if (auto *w = qobject_cast<frmListPackage *>(QApplication::activeModalWidget())) {
                // cmdOption[1] is the Accept button; reject ends the picker's modal loop without a
                // pick.
                acceptHidden = !w->cmdOption[1]->isVisible();
                w->reject();
            }
        });
        f.item("mnuPackages")->trigger();
        QVERIFY(acceptHidden);
    }

    // The CF4 object gets the admission, the station, its title and the hospital, then shows.
    void cf4HandsOverTheAdmission()
    {
        MainWindowFixture f;
        f.user.EmployeeCode = QStringLiteral("N001");
        gCurrentIdNum = QStringLiteral("126001");
        gPatientName = QStringLiteral("DELA CRUZ, BABY BOY");
        gCompany = QStringLiteral("SAN ISIDRO MEDICAL CENTER");
        gAddress1 = QStringLiteral("123 Rizal Avenue");
        // The object is taken from the user's class set before the trigger, so the spy sees its
        // entryShown signal and the fields can be read afterward.
        components::clsCF4 &cf4 = *f.user.TAVRELClasses().clsCF4Object();
        QSignalSpy shown(&cf4, &components::clsCF4::entryShown);
        f.item("mnuCF4")->trigger();
        QCOMPARE(shown.count(), 1);
        QCOMPARE(cf4.IdNum, QStringLiteral("126001"));
        // The station ID is not set here; "NIC" comes from the fixture's setup.
        QCOMPARE(cf4.StationID, QStringLiteral("NIC"));
        // The title is compared exactly, including the two spaces before the dash and the
        // admission number in spaced parentheses.
        QCOMPARE(cf4.Title, QStringLiteral("PhilHealth CF4 Entries  - DELA CRUZ, BABY BOY ( 126001 )"));
        QCOMPARE(cf4.HospitalName, QStringLiteral("SAN ISIDRO MEDICAL CENTER"));
        QCOMPARE(cf4.HospitalAddress, QStringLiteral("123 Rizal Avenue"));
        QVERIFY(cf4.ReportPath.endsWith(QLatin1String("Reports")));
        QCOMPARE(cf4.EmployeeCode, QStringLiteral("N001"));
    }

    // Fluid rows belong to the admission: the list's admission number and name, by column.
    void fluidTakesTheAdmissionAndName()
    {
        MainWindowFixture f;
        // No admission time is given because the fluid window takes only the admission number and
        // name.
        fillListRow(QStringLiteral("H1"), QStringLiteral("126001"), QStringLiteral("DELA CRUZ, BABY BOY"), QString());
        QStringList handed;
        // Records the arguments in call order: admission number, then name.
        windowOpeners().fluid = [&](const QString &id, const QString &name) { handed = {id, name}; };
        f.item("mnuFluidIO")->trigger();
        QCOMPARE(handed, (QStringList{QStringLiteral("126001"), QStringLiteral("DELA CRUZ, BABY BOY")}));
    }

    void personalInfoShowsTheListRow()
    {
        MainWindowFixture f;
        fillListRow(QStringLiteral("H1"), QStringLiteral("126001"), QStringLiteral("DELA CRUZ, BABY BOY"),
                    QStringLiteral("12/01/2026 08:05 AM"));
        // frmInfo reads the selected list row when it is built, so fillListRow must run first.
        frmInfo info;
        QCOMPARE(info.lblInfo[0]->text(), QStringLiteral("H1"));
        QCOMPARE(info.lblInfo[1]->text(), QStringLiteral("126001"));
        QCOMPARE(info.lblPatient->text(), QStringLiteral("DELA CRUZ, BABY BOY"));
        // The admission time gains seconds, 08:05 becoming 08:05:00, so the label shows a
        // reformatted time rather than the grid text.
        QCOMPARE(info.lblInfo[2]->text(), QStringLiteral("12/01/2026 08:05:00 AM"));
    }

    // The notice list: the poll stopped and "merlin" hidden while it is open, the picked
    // admission cleared, then the poll runs at once and polls again.
    void listDischargeNotices()
    {
        MainWindowFixture f;
        // The poll is started and a notice announced so the action has a running timer to stop and
        // a state to change while the list is open.
        f.main->tmrNotice->start();
        f.main->polls->AnnounceDischargeNotice();
        QStringList seen;
        windowOpeners().dischargeNoticeList = [&]() -> std::optional<QString> {
            // Records whether the poll was running at the moment the list opened; "list" alone
            // shows it was stopped.
            seen << (f.main->tmrNotice->isActive() ? QStringLiteral("list, polling") : QStringLiteral("list"));
            // The admission picked in the list, which must then be passed to clearPatient.
            return QStringLiteral("126014");
        };
        windowOpeners().clearPatient = [&](const QString &id) { seen << id; };
        f.item("mnuListDischargeNotice")->trigger();
        QCOMPARE(seen, (QStringList{QStringLiteral("list"), QStringLiteral("126014")}));
        QVERIFY(!f.main->Agent1->character(QStringLiteral("merlin"))->Visible());
        // The poll is running again after the list closes.
        QVERIFY(f.main->tmrNotice->isActive());
    }

    // The report items stay unconnected; the toolbar drop-down entries carry their names.
    void dropDownEntriesCarryTheItemNames()
    {
        MainWindowFixture f;
        QStringList names;
        for (QAction *a : f.main->toolbarButtons.value(QStringLiteral("Report"))->menu()->actions())
            names << a->objectName();
        // Order matters: the Report drop-down must carry the report items in this exact sequence,
        // named by their menu object names.
        QCOMPARE(names, (QStringList{QStringLiteral("mnuAudit"), QStringLiteral("mnuMonthly"), QStringLiteral("mnuDiet"),
                                     QStringLiteral("mnuCensus"), QStringLiteral("mnuDischarge")}));
        QCOMPARE(f.main->toolbarButtons.value(QStringLiteral("Exit"))->menu()->actions().value(0)->objectName(),
                 QStringLiteral("mnuExitApps"));
    }

    // Only a window wider or taller than the new work area moves to its edge and shrinks.
    void workAreaRule_data()
    {
        QTest::addColumn<QRect>("window");
        QTest::addColumn<QRect>("expected");
        // For example, "too wide" has width 1200, more than 1024, so x moves to the area's left
        // edge 0 and the width shrinks to 1024, while y and height stay. "too tall" has height
        // 900, more than 700, so y moves to 40 and the height shrinks to 700.
        const QRect area(0, 40, 1024, 700);
        QTest::newRow("small dialog") << QRect(300, 200, 400, 300) << QRect(300, 200, 400, 300);
        QTest::newRow("too wide") << QRect(100, 100, 1200, 500) << QRect(0, 100, 1024, 500);
        QTest::newRow("too tall") << QRect(50, 60, 800, 900) << QRect(50, 40, 800, 700);
        QTest::newRow("both") << QRect(10, 10, 1600, 1000) << QRect(0, 40, 1024, 700);
    }
    void workAreaRule()
    {
        QFETCH(QRect, window);
        QFETCH(QRect, expected);
        QWidget w;
        w.setGeometry(window);
        KeepInsideWorkArea(&w, QRect(0, 40, 1024, 700));
        QCOMPARE(w.geometry(), expected);
        // Passing no window must simply return; nothing is compared after it.
        KeepInsideWorkArea(nullptr, QRect(0, 40, 1024, 700)); // no active window: nothing
    }
};

NURSERY_TEST(MainMenuTest)
#include "MainMenuTest.moc"
