/*
 * Drives VitalSignsTab end to end against a fresh PatientComponentDatabase for each test. init
 * seeds station settings, an admission for 126001 and two nurses, fixes the server clock, loads
 * the parameters and globals, shows the tab beside the ID box in a host window, and loads its
 * list. Each test types into the tab's boxes or clicks its buttons, scripts the expected message
 * boxes with MessageScript, and arms the nurse validation with validateAs before the click that
 * raises it. It then checks the widgets and the rows in tbNurseVitalSigns, tbStationLogs and
 * tbNurseMonitorMarker. cleanup drops the host first, then the chart state and forms, and the
 * database last.
 */
#include "chart/vitals/VitalSignsTab.h"
#include "foundation/state/chart/CurrentChart.h"
#include "foundation/Globals.h"
#include "foundation/settings/Parameters.h"
#include "foundation/users/frmTransaction_UserValidation.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "server/Rows.h"
#include "support/ChartFixture.h"
#include "support/CheckFixtures.h"
#include "support/Fixtures.h"
#include "support/MessageScript.h"
#include "support/Modal.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>
#include <QVBoxLayout>

using testsupport::MessageScript;

namespace {

// Set as the server clock in init; newRecord expects the time picker to return to this time after
// a save.
const QDateTime kServerNow(QDate(2026, 12, 10), QTime(20, 5, 7));

// Accepts the next validation as `user` (password "nurse"), or leaves it with Esc when empty.
void validateAs(const QString &user)
{
    auto &v = frmTransaction_UserValidation::instance();
    // `user` is captured by value because the handler runs later, when the dialog shows during the
    // caller's click, after validateAs has returned.
    testsupport::whenShown(v, [&v, user] {
        if (user.isEmpty()) {
            QTest::keyClick(&v, Qt::Key_Escape);
            return;
        }
        v.txtUserID->setText(user);
        // The user ID and then the access code are each confirmed with Return, as the nurse would
        // type them.
        QTest::keyClick(v.txtUserID, Qt::Key_Return);
        // Matches the password that init gives both nurses through fixtures::addNurse.
        v.txtAccessCode->setText(QStringLiteral("nurse"));
        QTest::keyClick(v.txtAccessCode, Qt::Key_Return);
    });
}

// Inserts a finished record for patient 126001 with fixed readings (pulse 140, respiration 44,
// oxygen 97, "Every 4 hours", item 4); only the transaction number, BP, author and time vary. The
// 08:00 default is the time the edit test expects to load and to see in the log text.
void addRecord(db::Connection &c, const QString &transNum, const QString &bp, const QString &author,
               const QDateTime &taken = QDateTime(QDate(2026, 12, 10), QTime(8, 0)))
{
    server::insertRow(c, "STATION.tbNurseVitalSigns",
                      {{"TransNum", transNum}, {"IDNum", "126001"}, {"TRANSDATE", taken}, {"BP", bp}, {"TEMPERATURE", "36.8"},
                       {"PULSERATE", "140"}, {"RESPRATE", "44"}, {"O2Sat", "97"}, {"NInitial", author},
                       {"Protocol", "Every 4 hours"}, {"ProcItemID", "4"}, {"Status", "DONE"}, {"EncodeDate", taken}});
}

} // namespace

class VitalSignsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::PatientComponentDatabase> m_db;
    // Owns the ID box and the tab through Qt parenting, so resetting it deletes both; m_txtId and
    // m_tab point at freed widgets until the next init sets them again.
    std::unique_ptr<QWidget> m_host;
    QLineEdit *m_txtId = nullptr;
    VitalSignsTab *m_tab = nullptr;

    db::Connection &conn() { return m_db->conn(); }
    VitalSignsTab &tab() { return *m_tab; }
    // Looks up by object name, so the tab's widgets must carry names such as "txtBloodPressure_0";
    // findChild returns null when no child matches.
    QLineEdit *box(const char *name) { return m_tab->findChild<QLineEdit *>(QLatin1String(name)); }
    // Reads the first column of the first row, so the SQL must return at least one row.
    int count(const QString &sql) { return conn().Query(sql)[0].toInt32(); }
    int records() { return count(QStringLiteral("SELECT COUNT(*) AS N FROM STATION.tbNurseVitalSigns")); }
    QStringList logs()
    {
        QStringList out;
        // Ordering by LogID keeps the rows in write order, so last() is the newest log row.
        const db::Recordset rs = conn().Query(QStringLiteral("SELECT Remarks, UserID, Idnum FROM STATION.tbStationLogs ORDER BY LogID"));
        for (const QVariantList &r : rs.rows())
            out << r[0].toString() + u'|' + r[1].toString() + u'|' + r[2].toString();
        return out;
    }
    // `protocol` counts from one: 4 selects index 3, 5 gives "Every 15 minutes" and 2 gives "Every
    // Hour", while 0 gives index -1, which leaves no protocol selected.
    void fill(const QString &sys, const QString &dia, const QString &temp, const QString &rr, const QString &pr,
              const QString &o2, int protocol = 4)
    {
        tab().txtBloodPressure[0]->setText(sys);
        tab().txtBloodPressure[1]->setText(dia);
        tab().txtTemperature->setText(temp);
        tab().txtRespiratoryrate->setText(rr);
        tab().txtPulserate->setText(pr);
        tab().txtO2Sat->setText(o2);
        tab().cmbProfile->setCurrentIndex(protocol - 1);
    }
    void selectRow(int row) { tab().mshflexProcessed_3->setRow(row); }
    // A usual set with `typed` typed over box `boxName`: Enter, then Save, each tell `message`,
    // leave the text as typed with the focus in the box, and write nothing.
    void refusedAtEnterAndSave(const QString &boxName, const QString &typed, const QString &message)
    {
        // Starts from a set that passes every check, so only the retyped box can raise the
        // message.
        fill(QStringLiteral("120"), QStringLiteral("80"), QStringLiteral("36.5"), QStringLiteral("40"), QStringLiteral("140"),
             QStringLiteral("97"), 4);
        QLineEdit *b = box(boxName.toLatin1().constData());
        QTest::mouseClick(b, Qt::LeftButton);
        // Ctrl+A selects the filled text so that typing replaces it rather than appending to it.
        QTest::keyClick(b, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(b, typed);
        QCOMPARE(b->text(), typed);
        // Enter is tried first and Save second, each with its own script; the text and focus must
        // survive the first pass for the second pass to test the same input.
        for (const bool atSave : {false, true}) {
            MessageScript script;
            script.ok(message);
            if (atSave)
                QTest::mouseClick(tab().cmdSaveVitalSign, Qt::LeftButton);
            else
                QTest::keyClick(b, Qt::Key_Return);
            script.verifyDone();
            QCOMPARE(b->text(), typed);
            QCOMPARE(QApplication::focusWidget(), b);
            QCOMPARE(records(), 0);
        }
    }

private slots:
    void init()
    {
        // A new database for each test keeps rows written by one test out of the next.
        m_db = std::make_unique<testsupport::PatientComponentDatabase>();
        fixtures::addStationSettings(conn());
        fixtures::addAdmission(conn());
        fixtures::addNurse(conn(), QStringLiteral("N003"), QStringLiteral("nurse"), QStringLiteral("|1"), QStringLiteral("SANTOS"),
                           QStringLiteral("MARIA"));
        fixtures::addNurse(conn(), QStringLiteral("N002"), QStringLiteral("nurse"), QStringLiteral("|1"), QStringLiteral("REYES"),
                           QStringLiteral("ANA"));
        // The clock is fixed before the tab is built, so its date and time pickers start at
        // kServerNow.
        conn().setFixedServerTime(kServerNow);
        // Parameters are read after the seed rows; tests that add tbNurseSetup rows call
        // LoadParameters again.
        gParameters().LoadParameters(conn());
        // On by default; list() sets it per data row before reloading the list.
        gAllowEditDeleteVitalSigns = true;
        gStationCode = QStringLiteral("NIC");
        // The optional returned by ReadAdmission is dereferenced, so the admission fixture must
        // have created 126001.
        gCurrentChart.admission = *ReadAdmission(QStringLiteral("126001"));
        m_host = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(m_host.get());
        // The tab reads the patient ID from this box; saveChecks writes 999 into it to get an
        // unknown admission.
        m_txtId = new QLineEdit(QStringLiteral("126001"), m_host.get());
        m_tab = new VitalSignsTab(m_txtId, m_host.get());
        layout->addWidget(m_txtId);
        layout->addWidget(m_tab);
        m_host->show();
        m_host->activateWindow();
        // The checks on focusWidget and the key clicks need the host to be the active window.
        QVERIFY(QTest::qWaitForWindowActive(m_host.get()));
        tab().Get_VitalSigns();
    }
    void cleanup()
    {
        // The tab goes before the chart state and forms are reset, and the database goes last.
        m_host.reset();
        resetCurrentChart();
        ui::unloadAll();
        m_db.reset();
    }

    void enterChecks_data()
    {
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("systolic"); // for the diastolic box
        QTest::addColumn<QString>("message");  // "" none
        QTest::addColumn<bool>("yes");         // the answer to a question
        QTest::addColumn<QString>("focusAfter");
        QTest::addColumn<QString>("textAfter");
        const QString correct = QStringLiteral("Is this Entry Correct?");
        const QString o2 = QStringLiteral("Please Enter Valid Oxygen Saturation Value Range 0 - 100");
        const QString rr = QStringLiteral("Please enter valid Respiratory Rate Range 0 - 200.");
        // 300 passes without a question and moves the focus to the diastolic box; 301 asks, and
        // Yes moves on while No keeps the focus.
        QTest::newRow("systolic 300") << "txtBloodPressure_0" << "300" << "" << "" << false << "txtBloodPressure_1" << "300";
        QTest::newRow("systolic 301, Yes") << "txtBloodPressure_0" << "301" << "" << "Systolic is too high. Is this entry correct?"
                                           << true << "txtBloodPressure_1" << "301";
        QTest::newRow("systolic 301, No") << "txtBloodPressure_0" << "301" << "" << "Systolic is too high. Is this entry correct?"
                                          << false << "txtBloodPressure_0" << "301";
        QTest::newRow("pasted -5") << "txtBloodPressure_0" << "-5" << "" << "Systolic is too low. Is this entry correct?" << false
                                   << "txtBloodPressure_0" << "-5";
        // Equal values pass; a diastolic above the systolic is refused with OK and the focus
        // returns to the systolic box.
        QTest::newRow("80 over 80") << "txtBloodPressure_1" << "80" << "80" << "" << false << "txtTemperature" << "80";
        QTest::newRow("80 over 90") << "txtBloodPressure_1" << "90" << "80"
                                    << "Invalid entry. Diastolic should not be higher than systolic." << false << "txtBloodPressure_0"
                                    << "90";
        // 28 to 42.2 passes quietly; 42.3 and 27.9 ask "Is this Entry Correct?".
        QTest::newRow("temperature 42.2") << "txtTemperature" << "42.2" << "" << "" << false << "txtRespiratoryrate" << "42.2";
        QTest::newRow("temperature 28") << "txtTemperature" << "28" << "" << "" << false << "txtRespiratoryrate" << "28";
        QTest::newRow("temperature 42.3") << "txtTemperature" << "42.3" << "" << correct << false << "txtTemperature" << "42.3";
        QTest::newRow("temperature 27.9, Yes") << "txtTemperature" << "27.9" << "" << correct << true << "txtRespiratoryrate" << "27.9";
        QTest::newRow("respiratory rate 200") << "txtRespiratoryrate" << "200" << "" << "" << false << "txtPulserate" << "200";
        // A respiratory rate out of range is refused and the box is cleared, so textAfter is
        // empty.
        QTest::newRow("respiratory rate 201") << "txtRespiratoryrate" << "201" << "" << rr << false << "txtRespiratoryrate" << "";
        QTest::newRow("pulse rate 201") << "txtPulserate" << "201" << "" << correct << false << "txtPulserate" << "201";
        // Oxygen is accepted from 20 to 100 and moves the focus to the date picker; 19 and 101 are
        // refused and cleared.
        QTest::newRow("oxygen 19") << "txtO2Sat" << "19" << "" << o2 << false << "txtO2Sat" << "";
        QTest::newRow("oxygen 20") << "txtO2Sat" << "20" << "" << "" << false << "dtpVitalSigns_0" << "20";
        QTest::newRow("oxygen 100") << "txtO2Sat" << "100" << "" << "" << false << "dtpVitalSigns_0" << "100";
        QTest::newRow("oxygen 101") << "txtO2Sat" << "101" << "" << o2 << false << "txtO2Sat" << "";
    }
    void enterChecks()
    {
        QFETCH(QString, boxName);
        QFETCH(QString, text);
        QFETCH(QString, systolic);
        QFETCH(QString, message);
        QFETCH(bool, yes);
        QFETCH(QString, focusAfter);
        QFETCH(QString, textAfter);
        QLineEdit *b = box(boxName.toLatin1().constData());
        // Also runs for rows of other boxes, where the empty value clears the systolic box.
        tab().txtBloodPressure[0]->setText(systolic);
        b->setText(text);
        b->setFocus();
        MessageScript script;
        if (!message.isEmpty())
            script.answer(message.endsWith(u'?') ? (yes ? ui::Answer::Yes : ui::Answer::No) : ui::Answer::OK, message);
        QTest::keyClick(b, Qt::Key_Return);
        script.verifyDone();
        QCOMPARE(b->text(), textAfter);
        QWidget *focused = QApplication::focusWidget();
        QVERIFY(focused);
        // A focused child that has no name is matched by its parent's name.
        QCOMPARE(focused->objectName().isEmpty() ? focused->parentWidget()->objectName() : focused->objectName(), focusAfter);
    }

    // What is typed stays as typed; a box holding no number is refused in words, at Enter and
    // at Save (before any question), with the box named, and nothing is written.
    void numbersOnly_data()
    {
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("temperature 3a6") << "txtTemperature" << "3a6" << "Please enter body temperature in \u00B0C.";
        QTest::newRow("systolic 12/") << "txtBloodPressure_0" << "12/" << "Please enter blood pressure: the systolic in mmHg.";
        QTest::newRow("pulse 1-2") << "txtPulserate" << "1-2" << "Please enter pulse rate.";
        QTest::newRow("oxygen 9..") << "txtO2Sat" << "9.." << "Please Enter Valid Oxygen Saturation Value Range 0 - 100";
    }
    void numbersOnly()
    {
        QFETCH(QString, boxName);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        // For "3a6" the expected text is the box's prompt, a blank line, then "\"3a6\" is not a
        // number".
        refusedAtEnterAndSave(boxName, typed, message + QStringLiteral("\n\n\"%1\" is not a number").arg(typed));
    }

    // What no baby could be is refused in words naming the measure and its range, at Enter and
    // at Save, with no question to let it through; the text stays to be corrected and nothing
    // is written until it is.
    void implausibleRefused_data()
    {
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("corrected");
        const QString temperature = QStringLiteral("Temperature must be between 25.0 and 45.0 \u00B0C.");
        const QString rr = QStringLiteral("Respiratory rate must be between 0 and 250 /min.");
        const QString pulse = QStringLiteral("Pulse rate must be between 0 and 300 /min.");
        QTest::newRow("temperature 9999") << "txtTemperature" << "9999" << temperature << "36.6";
        QTest::newRow("temperature typed on") << "txtTemperature" << "99999999999" << temperature << "36.6";
        // Twelve characters against the ten the record keeps, so the value is refused even though
        // it lies in range.
        QTest::newRow("longer than the record") << "txtTemperature" << "36.500000000"
                                                << "Temperature \"36.500000000\" is longer than the record keeps (10 characters)."
                                                << "36.5";
        QTest::newRow("temperature 45.1") << "txtTemperature" << "45.1" << temperature << "42";
        QTest::newRow("temperature 24.9") << "txtTemperature" << "24.9" << temperature << "28";
        QTest::newRow("respiratory rate -5") << "txtRespiratoryrate" << "-5" << rr << "0";
        QTest::newRow("respiratory rate 251") << "txtRespiratoryrate" << "251" << rr << "60";
        QTest::newRow("pulse -1") << "txtPulserate" << "-1" << pulse << "0";
        QTest::newRow("pulse 301") << "txtPulserate" << "301" << pulse << "180";
    }
    void implausibleRefused()
    {
        QFETCH(QString, boxName);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, corrected);
        // Raising the MaxRespiratoryRate setting to 300 shows that 251 is still refused against
        // the fixed 0 to 250 range.
        server::insertRow(conn(), "STATION.tbNurseSetup", {{"Field", "MaxRespiratoryRate"}, {"value", "300"}, {"status", "1"}});
        gParameters().LoadParameters(conn());
        refusedAtEnterAndSave(boxName, typed, message);
        // A failed QCOMPARE inside the helper returns only from the helper, so the test stops here
        // itself.
        if (QTest::currentTestFailed())
            return;
        QLineEdit *b = box(boxName.toLatin1().constData());
        QTest::keyClick(b, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(b, corrected);
        validateAs(QStringLiteral("N003"));
        // An empty script expects the save of the corrected value to raise no message box.
        MessageScript quiet;
        QTest::mouseClick(tab().cmdSaveVitalSign, Qt::LeftButton);
        quiet.verifyDone();
        const db::Recordset rs = conn().Query(QStringLiteral("SELECT TEMPERATURE, RESPRATE, PULSERATE FROM STATION.tbNurseVitalSigns"));
        QCOMPARE(rs.RecordCount(), 1);
        // Maps the box to the column it is saved in, so the stored text can be compared with
        // `corrected`.
        const char *column = boxName == QLatin1String("txtTemperature")       ? "TEMPERATURE"
                             : boxName == QLatin1String("txtRespiratoryrate") ? "RESPRATE"
                                                                               : "PULSERATE";
        QCOMPARE(rs[column].text(), corrected);
    }

    // A paste is taken whole, never cut to what a box once held, and what no baby could have
    // is refused at Enter in the range's words, the text kept.
    void longPasteTakenWholeThenRefused()
    {
        // Eleven digits, longer than the record keeps, to show the paste is not cut short.
        QApplication::clipboard()->setText(QStringLiteral("99999999999"));
        QTest::mouseClick(tab().txtTemperature, Qt::LeftButton);
        QTest::keyClick(tab().txtTemperature, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(tab().txtTemperature->text(), QStringLiteral("99999999999"));
        MessageScript script;
        script.ok(QStringLiteral("Temperature must be between 25.0 and 45.0 \u00B0C."));
        QTest::keyClick(tab().txtTemperature, Qt::Key_Return);
        script.verifyDone();
        QCOMPARE(tab().txtTemperature->text(), QStringLiteral("99999999999"));
        QCOMPARE(records(), 0);
    }

    void saveChecks_data()
    {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QStringList>("boxes"); // systolic, diastolic, temperature, rr, pulse, oxygen
        QTest::addColumn<int>("protocol");      // 0: none selected
        QTest::addColumn<QString>("message");
        const QStringList full = {"120", "80", "36.5", "40", "140", "97"};
        // 999 matches no admission, so the save stops before any check on the readings.
        QTest::newRow("unknown admission") << "999" << full << 4 << "Invalid patient information. Please notify your IT department.";
        QTest::newRow("no protocol") << "126001" << full << 0 << "Please select Monitoring Protocol";
        // The pulse and oxygen boxes stay empty, so only the missing diastolic can stop the save.
        QTest::newRow("no diastolic") << "126001" << QStringList{"120", "", "36.5", "40", "", ""} << 4 << "Please enter blood pressure.";
        QTest::newRow("no temperature") << "126001" << QStringList{"120", "80", "", "40", "", ""} << 4 << "Please enter body temperature.";
        QTest::newRow("no respiratory rate") << "126001" << QStringList{"120", "80", "36.5", "", "", ""} << 4
                                             << "Please enter respiratory rate.";
        // Above the systolic limit of 300, so the save is refused.
        QTest::newRow("systolic over the setting") << "126001" << QStringList{"301", "80", "36.5", "40", "", ""} << 4
                                                   << "Please verify the Systolic. It must be equal or lesser than 300.";
        // Below the DiastolicMin of 40 set in saveChecks, so the save is refused.
        QTest::newRow("diastolic under the setting") << "126001" << QStringList{"120", "30", "36.5", "40", "", ""} << 4
                                                     << "Please verify the Diastolic. It must be equal or greater than 40.";
        // Typed without Enter: questioned at save as on Enter, and No saves nothing.
        QTest::newRow("pulse 250 without Enter") << "126001" << QStringList{"120", "80", "36.5", "40", "250", ""} << 4
                                                 << "Is this Entry Correct?";
        QTest::newRow("oxygen 5 without Enter") << "126001" << QStringList{"120", "80", "36.5", "40", "", "5"} << 4
                                                << "Please Enter Valid Oxygen Saturation Value Range 0 - 100";
    }
    void saveChecks()
    {
        QFETCH(QString, idNum);
        QFETCH(QStringList, boxes);
        QFETCH(int, protocol);
        QFETCH(QString, message);
        // Sets DiastolicMin to 40, which makes the 30 in "diastolic under the setting" fail.
        server::insertRow(conn(), "STATION.tbNurseSetup", {{"Field", "DiastolicMin"}, {"value", "40"}, {"status", "1"}});
        gParameters().LoadParameters(conn());
        m_txtId->setText(idNum);
        fill(boxes[0], boxes[1], boxes[2], boxes[3], boxes[4], boxes[5], protocol);
        if (protocol == 0)
            tab().cmbProfile->setCurrentIndex(-1);
        MessageScript script;
        // Questions are answered No and other messages OK, so the save must stop and write nothing
        // either way.
        script.answer(message.endsWith(u'?') ? ui::Answer::No : ui::Answer::OK, message);
        tab().cmdSaveVitalSign->click();
        script.verifyDone();
        QCOMPARE(records(), 0);
        QCOMPARE(tab().txtTemperature->text(), boxes[2]); // the entries stay
    }

    void newRecord_data()
    {
        QTest::addColumn<bool>("incomplete");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("bp");
        QTest::newRow("complete") << false << QStringList{"120", "80", "36.5", "40", "", ""} << "120/80";
        // The record is saved with both blood pressure boxes empty, so BP is written as just the
        // separator "/".
        QTest::newRow("no blood pressure, allowed") << true << QStringList{"", "", "36.5", "", "", ""} << "/";
    }
    // Pulse and oxygen are never required; a new record writes no log row.
    void newRecord()
    {
        QFETCH(bool, incomplete);
        QFETCH(QStringList, boxes);
        QFETCH(QString, bp);
        // Set before the save so that the missing blood pressure is allowed.
        gVSAllowINC = incomplete;
        fill(boxes[0], boxes[1], boxes[2], boxes[3], boxes[4], boxes[5], 5);
        tab().dtpVitalSigns_0->setDate(QDate(2026, 12, 10));
        tab().dtpVitalSigns_1->setTime(QTime(19, 30, 15));
        // N002 validates, so N002 is written as the author even though no one else is named.
        validateAs(QStringLiteral("N002"));
        tab().cmdSaveVitalSign->click();
        const db::Recordset rs = conn().Query(QStringLiteral(
            "SELECT IDNum, TRANSDATE, BP, TEMPERATURE, NInitial, Protocol, ProcItemID, PULSERATE, O2Sat FROM STATION.tbNurseVitalSigns"));
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(rs["BP"].text(), bp);
        QCOMPARE(rs["NInitial"].text(), QStringLiteral("N002"));
        QCOMPARE(rs["Protocol"].text(), QStringLiteral("Every 15 minutes"));
        QCOMPARE(rs["ProcItemID"].text(), QStringLiteral("5"));
        QCOMPARE(rs["TRANSDATE"].toDateTime(), QDateTime(QDate(2026, 12, 10), QTime(19, 30, 15)));
        QCOMPARE(rs["PULSERATE"].text(), QString());
        // A new record also puts one row for the patient on the monitoring board.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM STATION.tbNurseMonitorMarker WHERE IDNum = '126001'")), 1);
        QCOMPARE(logs(), QStringList());
        // The list reloaded and the panel is back to a new entry on the server's clock.
        QCOMPARE(tab().mshflexProcessed_3->Rows(), 3);
        QCOMPARE(tab().mshflexProcessed_3->TextMatrix(1, 2), bp);
        // Column 7 shows the author's name from the user list as "LAST, FIRST".
        QCOMPARE(tab().mshflexProcessed_3->TextMatrix(1, 7), QStringLiteral("REYES, ANA"));
        QCOMPARE(tab().txtTemperature->text(), QString());
        QCOMPARE(tab().cmbProfile->currentIndex(), -1);
        QCOMPARE(tab().dtpVitalSigns_1->time(), kServerNow.time());
    }

    void noAfterRefusedValidation()
    {
        fill(QStringLiteral("120"), QStringLiteral("80"), QStringLiteral("36.5"), QStringLiteral("40"), QString(), QString());
        // The validation is left with Esc, the tab asks whether to go on, and No keeps the typed
        // values with nothing written.
        validateAs(QString());
        MessageScript script;
        script.no(QStringLiteral("Unable to continue this transaction. \nAre you sure you want to SAVE VITAL SIGNS?"));
        tab().cmdSaveVitalSign->click();
        script.verifyDone();
        QCOMPARE(records(), 0);
        QCOMPARE(tab().txtBloodPressure[0]->text(), QStringLiteral("120"));
    }

    void list_data()
    {
        QTest::addColumn<bool>("editDelete");
        QTest::newRow("edit and delete on") << true;
        QTest::newRow("edit and delete off") << false;
    }
    // Newest first, one empty row at the end; transaction numbers only with edit and delete.
    void list()
    {
        QFETCH(bool, editDelete);
        addRecord(conn(), QStringLiteral("7"), QStringLiteral("70/40"), QStringLiteral("N003"));
        // Record 8 at 12:00 is newer than record 7 at 08:00, so it comes first.
        addRecord(conn(), QStringLiteral("8"), QStringLiteral("72/45"), QStringLiteral("N009"), QDateTime(QDate(2026, 12, 10), QTime(12, 0)));
        gAllowEditDeleteVitalSigns = editDelete;
        // Clicking cmdVitalExit_1 reloads the list, so rows inserted straight into the table show
        // up; the later tests rely on this too.
        tab().cmdVitalExit_1->click();
        const ui::FlexGrid &g = *tab().mshflexProcessed_3;
        // Four rows: the header, two records and the empty row; 14 columns, with the transaction
        // number in column 13.
        QCOMPARE(g.Rows(), 4);
        QCOMPARE(g.Cols(), 14);
        QCOMPARE(g.TextMatrix(1, 1), QStringLiteral("12/10/2026 12:00:00 PM"));
        // An author missing from the user list is shown by ID.
        QCOMPARE(g.TextMatrix(1, 7), QStringLiteral("N009")); // not on the user list
        QCOMPARE(g.TextMatrix(2, 7), QStringLiteral("SANTOS, MARIA"));
        // 08:00 plus "Every 4 hours" gives the next due time of 12:00 PM in column 12.
        QCOMPARE(g.TextMatrix(2, 12), QStringLiteral("12/10/2026 12:00 PM")); // due four hours later
        QCOMPARE(g.TextMatrix(1, 13), editDelete ? QStringLiteral("8") : QString());
        QCOMPARE(g.TextMatrix(3, 1), QString());
        QCOMPARE(tab().cmdEditVitalSigns->isVisible(), editDelete);
        QCOMPARE(tab().cmdDeleteVitalSign->isVisible(), editDelete);
        QVERIFY(!tab().cmdPrintVitalSigns->isEnabled());
        // The trailing empty row is no record.
        selectRow(3);
        // Edit on the trailing empty row must not load anything.
        tab().cmdEditVitalSigns->click();
        QVERIFY(tab().EditTransNum.isEmpty());
    }

    // An edit loads the record, makes the validating nurse its author and logs the change;
    // a delete logs the transaction number.
    void editThenDelete()
    {
        addRecord(conn(), QStringLiteral("7"), QStringLiteral("90/60"), QStringLiteral("N003"));
        tab().cmdVitalExit_1->click();
        selectRow(1);
        tab().cmdEditVitalSigns->click();
        QCOMPARE(tab().EditTransNum, QStringLiteral("7"));
        QCOMPARE(tab().txtBloodPressure[0]->text(), QStringLiteral("90"));
        QCOMPARE(tab().txtBloodPressure[1]->text(), QStringLiteral("60"));
        QCOMPARE(tab().cmbProfile->currentText(), QStringLiteral("Every 4 hours"));
        QCOMPARE(tab().dtpVitalSigns_1->time(), QTime(8, 0));
        QVERIFY(tab().cmdCancelEditVitalSigns->isVisible() && !tab().cmdEditVitalSigns->isVisible());

        // The loaded values are saved unchanged, so BP keeps 90/60 while the author becomes the
        // validating nurse.
        validateAs(QStringLiteral("N002"));
        tab().cmdSaveVitalSign->click();
        const db::Recordset rs = conn().Query(QStringLiteral("SELECT BP, NInitial FROM STATION.tbNurseVitalSigns WHERE TransNum = '7'"));
        QCOMPARE(rs["BP"].text(), QStringLiteral("90/60"));
        QCOMPARE(rs["NInitial"].text(), QStringLiteral("N002"));
        // The log remark joins, with ';', the transaction number, the date and time, BP,
        // temperature, pulse, respiration, oxygen, protocol and item ID.
        QCOMPARE(logs(), QStringList{QStringLiteral("UPDATE VITAL SIGNS: 7;12/10/2026 08:00:00 AM;90/60;36.8;140;44;97;Every 4 hours;4|N002|126001")});
        QVERIFY(tab().EditTransNum.isEmpty() && !tab().cmdCancelEditVitalSigns->isVisible());

        // After the save's reload, row 1 still holds record 7.
        selectRow(1);
        validateAs(QStringLiteral("N003"));
        MessageScript script;
        // The delete question quotes the record's date and time and its blood pressure.
        script.yes(QStringLiteral("Click Yes to  permanently delete this record.\n\nDetails of the vital signs you are about to delete: "
                                  "\n\nDate/Time Entered: 12/10/2026 08:00:00 AM\nBlood Pressure: 90/60\n"));
        tab().cmdDeleteVitalSign->click();
        script.verifyDone();
        QCOMPARE(records(), 0);
        QCOMPARE(logs().size(), 2);
        QCOMPARE(logs().last(), QStringLiteral("DELETE VITAL SIGNS: 7|N003|126001"));
        // Only the header and the trailing empty row are left.
        QCOMPARE(tab().mshflexProcessed_3->Rows(), 2);
    }

    void authorRule_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("nurse");
        QTest::addColumn<bool>("refused");
        QTest::newRow("edit by another nurse") << true << "N002" << true;
        QTest::newRow("edit by the author") << true << "N003" << false;
        QTest::newRow("delete by another nurse") << false << "N002" << true;
        QTest::newRow("delete by the author") << false << "N003" << false;
    }
    void authorRule()
    {
        QFETCH(bool, edit);
        QFETCH(QString, nurse);
        QFETCH(bool, refused);
        // Only the author recorded in NInitial (N003 here) may edit or delete while this is on.
        gEditVSByAuthor = true;
        addRecord(conn(), QStringLiteral("7"), QStringLiteral("90/60"), QStringLiteral("N003"));
        tab().cmdVitalExit_1->click();
        selectRow(1);
        MessageScript script;
        if (edit) {
            tab().cmdEditVitalSigns->click();
            tab().txtTemperature->setText(QStringLiteral("37.9"));
        } else {
            script.yes(QStringLiteral("Are you sure to delete"));
        }
        if (refused)
            script.ok(QStringLiteral("Sorry, only Mr./Ms. SANTOS, MARIA may ") + (edit ? QStringLiteral("edit") : QStringLiteral("delete")) +
                      QStringLiteral(" this patient's vital signs."));
        validateAs(nurse);
        (edit ? tab().cmdSaveVitalSign : tab().cmdDeleteVitalSign)->click();
        script.verifyDone();
        // An edit always leaves the one record; a delete removes it unless refused.
        QCOMPARE(records(), edit || refused ? 1 : 0);
        // A log row is written only when the edit or delete goes through.
        QCOMPARE(logs().size(), refused ? 0 : 1);
        if (edit)
            QCOMPARE(conn().Query(QStringLiteral("SELECT TEMPERATURE FROM STATION.tbNurseVitalSigns"))[0].text(),
                     refused ? QStringLiteral("36.8") : QStringLiteral("37.9"));
    }

    // The record went while the nurse edited it: nothing is written, she is told, the list
    // shows what is left.
    void editOfDeletedRecord()
    {
        addRecord(conn(), QStringLiteral("7"), QStringLiteral("90/60"), QStringLiteral("N003"));
        tab().cmdVitalExit_1->click();
        selectRow(1);
        tab().cmdEditVitalSigns->click();
        // Removes the record after the edit has loaded it, as another station would.
        conn().Execute(QStringLiteral("DELETE FROM STATION.tbNurseVitalSigns"));
        validateAs(QStringLiteral("N002"));
        MessageScript script;
        script.ok(QStringLiteral("(126001) was deleted at another station since it was shown. Nothing was saved."));
        tab().cmdSaveVitalSign->click();
        script.verifyDone();
        QCOMPARE(records(), 0);
        QCOMPARE(logs(), QStringList());
        // The reload leaves only the header and the empty row, and edit mode is left.
        QCOMPARE(tab().mshflexProcessed_3->Rows(), 2);
        QVERIFY(tab().EditTransNum.isEmpty());
    }

    void cancelEditing()
    {
        addRecord(conn(), QStringLiteral("7"), QStringLiteral("90/60"), QStringLiteral("N003"));
        tab().cmdVitalExit_1->click();
        selectRow(1);
        tab().cmdEditVitalSigns->click();
        MessageScript script;
        // The first Cancel is answered No and keeps the edit; the second is answered Yes and
        // leaves it.
        script.no(QStringLiteral("cancel editing")).yes(QStringLiteral("cancel editing"));
        tab().cmdCancelEditVitalSigns->click();
        QCOMPARE(tab().EditTransNum, QStringLiteral("7"));
        tab().cmdCancelEditVitalSigns->click();
        script.verifyDone();
        QVERIFY(tab().EditTransNum.isEmpty());
        QCOMPARE(tab().txtBloodPressure[0]->text(), QString());
        QVERIFY(tab().cmdEditVitalSigns->isVisible() && !tab().cmdCancelEditVitalSigns->isVisible());
        // The header, record 7 and the empty row remain after leaving edit mode.
        QCOMPARE(tab().mshflexProcessed_3->Rows(), 3);
    }

    // The delete and its log row stand or fall together: without the log row the record stays,
    // the nurse is told, and the list still shows it.
    void deleteWithoutItsLogRow()
    {
        addRecord(conn(), QStringLiteral("7"), QStringLiteral("90/60"), QStringLiteral("N003"));
        tab().cmdVitalExit_1->click();
        // The log table is broken only after the list is loaded, so the record shows and the
        // failure comes at the log write.
        fixtures::breakTable(conn(), QStringLiteral("STATION.tbStationLogs"));
        selectRow(1);
        validateAs(QStringLiteral("N003"));
        MessageScript script;
        script.yes(QStringLiteral("Are you sure to delete")).ok(QStringLiteral("Please notify your IT department."));
        tab().cmdDeleteVitalSign->click();
        script.verifyDone();
        QCOMPARE(records(), 1);
        // Column 13 still holds transaction number 7, as edit and delete are on.
        QCOMPARE(tab().mshflexProcessed_3->TextMatrix(1, 13), QStringLiteral("7"));
    }

    // A save that fails half-way writes nothing and leaves the nurse's entries to save again,
    // for a new record and for an edit.
    void failedSaveKeepsTheEntries_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("lostTable");
        QTest::newRow("new record, monitoring board lost") << false << "STATION.tbNurseMonitorMarker";
        QTest::newRow("edit, log row not written") << true << "STATION.tbStationLogs";
    }
    void failedSaveKeepsTheEntries()
    {
        QFETCH(bool, edit);
        QFETCH(QString, lostTable);
        // In edit mode the record starts at 36.8, and that value must survive the failed save.
        if (edit) {
            addRecord(conn(), QStringLiteral("7"), QStringLiteral("90/60"), QStringLiteral("N003"));
            tab().cmdVitalExit_1->click();
            selectRow(1);
            tab().cmdEditVitalSigns->click();
        }
        // Protocol 2 is "Every Hour", which must still be selected after the failure.
        fill(QStringLiteral("120"), QStringLiteral("80"), QStringLiteral("37.9"), QStringLiteral("40"), QStringLiteral("150"),
             QStringLiteral("98"), 2);
        // Breaking the table after the fill makes the save fail part way through.
        fixtures::breakTable(conn(), lostTable);
        validateAs(QStringLiteral("N003"));
        MessageScript script;
        script.ok(QStringLiteral("Please notify your IT department."));
        tab().cmdSaveVitalSign->click();
        script.verifyDone();
        const db::Recordset rs = conn().Query(QStringLiteral("SELECT BP, TEMPERATURE FROM STATION.tbNurseVitalSigns"));
        // Nothing partial is written: a new record leaves no row, and an edit leaves the original
        // row with 36.8.
        QCOMPARE(rs.RecordCount(), edit ? 1 : 0);
        if (edit)
            QCOMPARE(rs["TEMPERATURE"].text(), QStringLiteral("36.8"));
        const QStringList typed = {tab().txtBloodPressure[0]->text(), tab().txtBloodPressure[1]->text(), tab().txtTemperature->text(),
                                   tab().txtRespiratoryrate->text(), tab().txtPulserate->text(), tab().txtO2Sat->text()};
        QCOMPARE(typed, (QStringList{"120", "80", "37.9", "40", "150", "98"}));
        QCOMPARE(tab().cmbProfile->currentText(), QStringLiteral("Every Hour"));
        // Edit mode stays on after the failure, so the same entries can be saved again.
        QCOMPARE(tab().EditTransNum, edit ? QStringLiteral("7") : QString());
    }
};

NURSERY_TEST(VitalSignsTest)

#include "VitalSignsTest.moc"
