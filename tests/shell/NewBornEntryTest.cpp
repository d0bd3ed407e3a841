/*
 * Drives the newborn admission form end to end against a test database. Each test opens a freshly
 * built form, then a callback runs once the modal dialog shows and fills, clicks or keys through
 * it. The test then checks the message boxes shown, where the focus went and which request rows
 * were written. MessageScript queues each expected box and its answer before the action, and
 * verifyDone confirms they all appeared in order; whenValidationShows answers the user validation
 * that follows a complete request. Settings rows and the client name are set before the form is
 * built, because the form reads them when it opens.
 */
#include "components/search/CodeSearch.h"
#include "foundation/Globals.h"
#include "foundation/settings/Parameters.h"
#include "foundation/users/frmTransaction_UserValidation.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "server/Rows.h"
#include "shell/newborn/NewBornData.h"
#include "shell/newborn/frmNewBornEntry.h"
#include "shell/newborn/frmSearchCurrentPatients.h"
#include "support/ChartFixture.h"
#include "support/Fixtures.h"
#include "support/MessageScript.h"
#include "support/Modal.h"
#include "support/TestRegistry.h"
#include "NewBornFixture.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <QTimeEdit>
#include <QTimer>

using server::insertRow;
using testsupport::MessageScript;
using testsupport::whenShown;

namespace {

// Notice expected after every successful save; saveComplete callers pass it as the only box when
// the request should be written.
const QString kSaved = QStringLiteral("New born admission request successully saved.");
// Notice expected when a database step inside the save fails, as when the duplicate read hits a
// missing table.
const QString kErrorNotice = QStringLiteral("Please notify your IT department.");

// A request that passes every check with the default settings.
void fillComplete(frmNewBornEntry &f)
{
    // Leaves the first name, pounds, account and room empty on purpose: the sex click fills the
    // first name ("BABY BOY"), the grams carry the weight, and plan 0 needs no account.
    f.txtMother->setText(QStringLiteral("O'BRIEN, ANA"));
    f.txtMotherIDnum->setText(QStringLiteral("126001"));
    f.txtFather->setText(QStringLiteral("O'BRIEN, JOSE"));
    f.txtAdmissionType[0]->setText(QStringLiteral("NB"));
    f.txtAdmissionType[1]->setText(QStringLiteral("NEWBORN"));
    // Plan 0 is the self-pay plan (see accountLookUp), so the account box stays disabled and empty
    // and the account check passes.
    f.optHospPlan[0]->click();
    f.optMale->click();
    f.txtLName->setText(QStringLiteral("O'BRIEN"));
    f.txtMName->setText(QStringLiteral("D'SANTOS"));
    f.txtAttnDrID->setText(QStringLiteral("D001"));
    f.txtAttnDr->setText(QStringLiteral("MACARAEG ,LORNA"));
    f.txtAdmDRID->setText(QStringLiteral("D002"));
    f.txtAdmDR->setText(QStringLiteral("MANALO ,JOSE"));
    f.txtRemarks->setPlainText(QStringLiteral("TERM, BABY'S FIRST DAY"));
    f.txtGms->setText(QStringLiteral("3000"));
    f.txtLength->setText(QStringLiteral("50"));
    f.txtHeadCircumference->setText(QStringLiteral("34"));
    f.txtChestCircum->setText(QStringLiteral("33"));
    f.txtAbdomenCircum->setText(QStringLiteral("31"));
    // This date and time are the baseline for duplicatesAreRefusedByDay: a second request later
    // the same day is refused, one on the next day is not.
    f.dtpAdmDate->setDate(QDate(2026, 12, 12));
    f.dtpAdmTime->setTime(QTime(8, 15));
}

// The entry opened fresh (settings as they are now), `act` run in it, then closed.
void inEntry(std::function<void(frmNewBornEntry &)> act)
{
    // Deleting the singleton makes instance() build a new form, so the settings and client name
    // set by the test just before are the ones it reads.
    delete &frmNewBornEntry::instance();
    frmNewBornEntry &f = frmNewBornEntry::instance();
    // exec() blocks in the dialog's own event loop, so the work has to be queued to run once the
    // form is shown; the form must be closed by `act` (a save, a close or a reject) or exec never
    // returns.
    whenShown(f, [&f, act] { act(f); });
    f.exec();
}

// Fills, saves with a signed validation, and expects `boxes` in order.
void saveComplete(std::function<void(frmNewBornEntry &)> change, const QStringList &boxes, bool validation = true)
{
    // Each expected box is queued in order with an OK answer; a box that appears unscripted, or a
    // scripted one that never appears, fails verifyDone.
    MessageScript script;
    for (const QString &b : boxes)
        script.ok(b);
    inEntry([&](frmNewBornEntry &f) {
        fillComplete(f);
        // An empty std::function skips the change, so saveComplete({}, ...) saves exactly what
        // fillComplete typed.
        if (change)
            change(f);
        if (validation)
            whenValidationShows(true);
        f.cmdSave->click();
    });
    // Checked after exec returns, so every box the save showed has been answered by then.
    script.verifyDone();
}

} // namespace

// Every test builds its own NewBornDatabase, so rows saved in one test never reach another.
class NewBornEntryTest : public QObject {
    Q_OBJECT
private slots:
    // A provisional diagnosis set past its column by the program keeps what the column takes
    // (a nurse's paste that long is refused: see the nurse's notes).
    void diagnosisKeepsColumnSize()
    {
        // Building the fixture first gives the form its database and settings before the form is
        // constructed below.
        NewBornDatabase t;
        delete &frmNewBornEntry::instance();
        frmNewBornEntry &f = frmNewBornEntry::instance();
        int kept = -1;
        whenShown(f, [&f, &kept] {
            // 2001 characters are inserted by code, not pasted, so the length limit of the
            // diagnosis box is what trims them; kept must read 2000 for the test to pass.
            f.txtRemarks->insertPlainText(QString(2001, u'd'));
            kept = int(f.txtRemarks->toPlainText().size());
            f.reject();
        });
        // Opening through the public entry point with empty arguments, not through inEntry, shows
        // that the limit holds however the form is opened.
        ShowNewBornEntry(QString(), QString(), QString());
        QCOMPARE(kept, 2000);
    }

    // Qt Test calls this after every test function, so a form or picker left open by a failing
    // test does not leak into the next one.
    void cleanup() { ui::unloadAll(); }

    void convertsBetweenUnits_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("pounds");
        QTest::addColumn<QString>("grams");
        QTest::addColumn<QString>("poundsAfter");
        QTest::addColumn<QString>("gramsAfter");
        QTest::addColumn<QString>("box");
        // Convert moves the pounds into grams and empties the pounds box: 7 lb x 453.59237 =
        // 3175.1466, shown as 3175.15.
        QTest::newRow("7 lb") << "DEMO" << "7" << "" << "" << "3175.15" << "";
        // Grams alone go the other way: 3000 / 453.59237 = 6.6139, shown as 6.61 in the pounds box
        // with the grams box emptied.
        QTest::newRow("3000 g") << "DEMO" << "" << "3000" << "6.61" << "" << "";
        // With both boxes filled the pounds are converted and the typed 999 g is overwritten: 1 lb
        // gives 453.59.
        QTest::newRow("both: pounds win") << "DEMO" << "1" << "999" << "" << "453.59" << "";
        // For client ZOR the first box holds kilograms, so 2.5 becomes 2500 grams.
        QTest::newRow("ZOR 2.5 kg") << "ZOR" << "2.5" << "" << "" << "2500" << "";
        // With both boxes empty Convert only shows the box; its wording names pounds for this
        // client and kilograms for ZOR in the next row.
        QTest::newRow("nothing") << "DEMO" << "" << "" << "" << "" << "Please enter WEIGHT of new born in grams or in pounds.";
        QTest::newRow("ZOR nothing") << "ZOR" << "" << "" << "" << "" << "Please enter WEIGHT of new born in grams or in kilograms.";
        // A text that is not a number is refused and left in the pounds box as typed, with no
        // grams filled in.
        QTest::newRow("no number") << "DEMO" << "7/2" << "" << "7/2" << "" << "\"7/2\" is not a number";
    }
    void convertsBetweenUnits()
    {
        QFETCH(QString, client);
        QFETCH(QString, pounds);
        QFETCH(QString, grams);
        QFETCH(QString, box);
        NewBornDatabase t;
        // The client name is a global the form reads when it is built inside inEntry, so it must
        // be set before.
        gClientName = client;
        MessageScript script;
        // An empty box column means Convert must show nothing, so nothing is queued and verifyDone
        // fails on any box.
        if (!box.isEmpty())
            script.ok(box);
        inEntry([&](frmNewBornEntry &f) {
            // The first weight box is labelled in kilograms only for ZOR, matching the unit
            // Convert and the save read from it.
            QCOMPARE(f.lblLbs->text(), client == u"ZOR" ? QStringLiteral("Kg.") : QStringLiteral("Pounds"));
            f.txtLbs->setText(pounds);
            f.txtGms->setText(grams);
            f.cmdconvert->click();
            // QTEST compares the box against the named column of the current data row.
            QTEST(f.txtLbs->text(), "poundsAfter");
            QTEST(f.txtGms->text(), "gramsAfter");
        });
        script.verifyDone();
    }

    // Texts travel as typed, apostrophes too; the weight rounds half to even.
    void savesTheRequestAsTyped_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("pounds");
        QTest::addColumn<QString>("grams");
        QTest::addColumn<QString>("weight");
        QTest::newRow("grams") << "DEMO" << "" << "3000" << "3000|g";
        // Rounding is half to even: 3.125 keeps the even 2 and becomes 3.12, while 3.375 rounds up
        // to the even 8 and becomes 3.38.
        QTest::newRow("3.125 lb") << "DEMO" << "3.125" << "" << "3.12|lb";
        QTest::newRow("3.375 lb") << "DEMO" << "3.375" << "" << "3.38|lb";
        // With both boxes filled, the save takes the pounds as typed (6.5 lb) and ignores the 2000
        // g.
        QTest::newRow("both boxes") << "DEMO" << "6.5" << "2000" << "6.5|lb";
        // ZOR's first box is saved as kilograms with the "kg" unit.
        QTest::newRow("ZOR kg") << "ZOR" << "2.5" << "" << "2.5|kg";
    }
    void savesTheRequestAsTyped()
    {
        QFETCH(QString, client);
        QFETCH(QString, pounds);
        QFETCH(QString, grams);
        QFETCH(QString, weight);
        NewBornDatabase t;
        gClientName = client;
        saveComplete(
            [&](frmNewBornEntry &f) {
                f.txtLbs->setText(pounds);
                f.txtGms->setText(grams);
                // For ZOR the length is read from txtHeight, which fillComplete leaves empty, so
                // without this the length check would stop the save.
                if (client == u"ZOR")
                    f.txtHeight->setText(QStringLiteral("50"));
            },
            {kSaved});
        // One row is expected, with each field pipe-joined; "BABY BOY" comes from the male click,
        // and the weight and its unit are spliced in from the data row.
        QCOMPARE(t.requests(), QStringList{QStringLiteral("O'BRIEN|BABY BOY|D'SANTOS|O'BRIEN, ANA|O'BRIEN, JOSE|TERM, BABY'S FIRST DAY|M|") +
                                           weight + QStringLiteral("|P||<null>|<null>|N")});
        // After a save the form is either unloaded or at least hidden; either counts as closed.
        QVERIFY(!frmNewBornEntry::isLoaded() || !frmNewBornEntry::instance().isVisible());
    }

    // The completeness checks stop at the first failing one, in order; a check whose
    // setting is off lets the save go on (to a validation that is cancelled here).
    void completenessChecksInOrder_data()
    {
        QTest::addColumn<QString>("client");
        // Each entry is split at its first '=' into a setting key and value, e.g.
        // "NICUReqHeadCircum=0" sets NICUReqHeadCircum to "0".
        QTest::addColumn<QStringList>("settings"); // key=value
        QTest::addColumn<std::function<void(frmNewBornEntry &)>>("change");
        QTest::addColumn<QString>("message"); // empty: the check passes
        QTest::addColumn<QString>("focus");
        using F = std::function<void(frmNewBornEntry &)>;
        const QString inc = QStringLiteral("Can't save incomplete data. Please ");
        // A name of only spaces counts as no name; the row numbers give the order of the checks.
        QTest::newRow("1 mother") << "DEMO" << QStringList{} << F([](auto &f) { f.txtMother->setText(QStringLiteral("  ")); f.txtLName->clear(); })
                                  << inc + "enter mother's name." << "txtMother";
        // Clearing only the description still fails the check, and the focus goes to the code box,
        // index 0.
        QTest::newRow("2 admission type") << "DEMO" << QStringList{} << F([](auto &f) { f.txtAdmissionType[1]->clear(); })
                                          << inc + "select type of admission." << "txtAdmissionType_0";
        QTest::newRow("3 plan") << "DEMO" << QStringList{} << F([](auto &f) {
            // A checked auto-exclusive radio button ignores setChecked(false), so auto-exclusivity
            // is turned off first to leave no plan chosen.
            f.optHospPlan[0]->setAutoExclusive(false);
            f.optHospPlan[0]->setChecked(false);
        }) << inc + "select hospital plan for new born." << "";
        QTest::newRow("4 company unconfirmed") << "DEMO" << QStringList{} << F([](auto &f) {
            // Plan 1 needs an account. ACC1 is typed but never confirmed by Enter's look-up, so no
            // company is shown and the account check fails.
            f.optHospPlan[1]->click();
            f.txtAccount->setText(QStringLiteral("ACC1"));
        }) << inc + "select account for new born." << "txtAccount";
        QTest::newRow("5 sex") << "DEMO" << QStringList{} << F([](auto &f) {
            f.optMale->setAutoExclusive(false);
            f.optMale->setChecked(false);
        }) << inc + "select sex of the new born." << "";
        QTest::newRow("6 last name") << "DEMO" << QStringList{} << F([](auto &f) { f.txtLName->clear(); }) << inc + "enter last name." << "txtLName";
        // The sex click had filled the first name; a single space counts as empty.
        QTest::newRow("7 first name") << "DEMO" << QStringList{} << F([](auto &f) { f.txtFName->setText(QStringLiteral(" ")); })
                                      << inc + "enter first name." << "txtFName";
        // Clearing the obstetrician's name, not the ID, fails the check, and the focus goes to the
        // ID box.
        QTest::newRow("8 obstetrician") << "DEMO" << QStringList{} << F([](auto &f) { f.txtAttnDr->clear(); })
                                        << inc + "select Obstetrician." << "txtAttnDrID";
        QTest::newRow("9 pediatrician") << "DEMO" << QStringList{} << F([](auto &f) { f.txtAdmDRID->clear(); })
                                        << inc + "select Pediatrician." << "txtAdmDRID";
        QTest::newRow("10 diagnosis") << "DEMO" << QStringList{} << F([](auto &f) { f.txtRemarks->clear(); })
                                      << inc + "enter Provisional Diagnosis." << "txtRemarks";
        QTest::newRow("11 weight") << "DEMO" << QStringList{} << F([](auto &f) { f.txtGms->clear(); })
                                   << "Please enter WEIGHT of new born in grams or in pounds." << "txtLbs";
        // ZOR's weight message names kilograms first, and no box takes the focus; the length is
        // filled so only the weight fails.
        QTest::newRow("11 ZOR weight") << "ZOR" << QStringList{} << F([](auto &f) { f.txtGms->clear(); f.txtHeight->setText(QStringLiteral("50")); })
                                       << "Please enter WEIGHT of new born in kilograms or in grams." << "";
        QTest::newRow("12 head") << "DEMO" << QStringList{} << F([](auto &f) { f.txtHeadCircumference->clear(); })
                                 << "Please enter HEAD CIRCUMFERENCE of new born in centimeters." << "txtHeadCircumference";
        // Each "off" row turns its setting to 0 and empties the same box; the save then passes
        // every check and reaches the validation.
        QTest::newRow("12 head off") << "DEMO" << QStringList{"NICUReqHeadCircum=0"} << F([](auto &f) { f.txtHeadCircumference->clear(); })
                                     << "" << "";
        QTest::newRow("13 chest") << "DEMO" << QStringList{} << F([](auto &f) { f.txtChestCircum->clear(); })
                                  << "Please enter CHEST CIRCUMFERENCE of new born in centimeters." << "txtChestCircum";
        QTest::newRow("13 chest off") << "DEMO" << QStringList{"NICUReqChestCircum=0"} << F([](auto &f) { f.txtChestCircum->clear(); })
                                      << "" << "";
        QTest::newRow("14 abdomen") << "DEMO" << QStringList{} << F([](auto &f) { f.txtAbdomenCircum->clear(); })
                                    << "Please enter ABDOMEN CIRCUMFERENCE of new born in centimeters." << "txtAbdomenCircum";
        QTest::newRow("14 abdomen off") << "DEMO" << QStringList{"NICUReqAbdCircum=0"} << F([](auto &f) { f.txtAbdomenCircum->clear(); })
                                        << "" << "";
        QTest::newRow("15 length") << "DEMO" << QStringList{} << F([](auto &f) { f.txtLength->clear(); })
                                   << "Please enter LENGTH of new born in centimeters." << "txtLength";
        // No change is made: fillComplete filled txtLength, but ZOR reads the length from
        // txtHeight, which is empty and gets the focus.
        QTest::newRow("15 ZOR length box") << "ZOR" << QStringList{} << F([](auto &) {})
                                           << "Please enter LENGTH of new born in centimeters." << "txtHeight";
        QTest::newRow("15 length off") << "DEMO" << QStringList{"NICUReqNewBornLength=0"} << F([](auto &f) { f.txtLength->clear(); })
                                       << "" << "";
        // Turning the setting on makes a condition choice required, and fillComplete picks none.
        QTest::newRow("condition") << "DEMO" << QStringList{"NICUNewBornCondition=1"} << F([](auto &) {})
                                   << inc + "select condition of the new born." << "";
        // With the room required, an unknown room is refused and both room boxes are emptied
        // (checked below).
        QTest::newRow("16 room refused") << "DEMO" << QStringList{"NICUReqRoomNewBornEntry=1"}
                                         << F([](auto &f) { f.txtRoom[0]->setText(QStringLiteral("NOWHERE")); })
                                         << "Please enter a valid room." << "";
        // Without the setting the same unknown room does not stop the save.
        QTest::newRow("16 room off") << "DEMO" << QStringList{} << F([](auto &f) { f.txtRoom[0]->setText(QStringLiteral("NOWHERE")); })
                                     << "" << "";
    }
    void completenessChecksInOrder()
    {
        QFETCH(QString, client);
        QFETCH(QStringList, settings);
        QFETCH(std::function<void(frmNewBornEntry &)>, change);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        NewBornDatabase t;
        gClientName = client;
        for (const QString &s : settings)
            t.set(s.section(u'=', 0, 0).toLatin1().constData(), s.section(u'=', 1).toLatin1().constData());
        MessageScript script;
        if (!message.isEmpty())
            script.ok(message);
        inEntry([&](frmNewBornEntry &f) {
            fillComplete(f);
            change(f);
            if (message.isEmpty())
                whenValidationShows(false); // passes every check; the nurse then cancels
            f.cmdSave->click();
            // An empty focus column means the check has no box to focus, so the focus is not
            // compared.
            if (!focus.isEmpty())
                QCOMPARE(QApplication::focusWidget()->objectName(), focus);
            if (message == u"Please enter a valid room.")
                QVERIFY(f.txtRoom[0]->text().isEmpty() && f.txtRoom[1]->text().isEmpty());
        });
        script.verifyDone();
        // Rows that stop at a check, and the ones whose validation is cancelled, all leave no
        // request written.
        QCOMPARE(t.requests(), QStringList{}); // cancelled validation writes nothing either
    }

    // A number box holding anything but a number stops the save before the validation's
    // question: the box named, what it takes said, its text kept as typed and focused, nothing
    // written. The weight boxes' Convert refuses the same way.
    void numberBoxesRefuseWhatIsNoNumber_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("convert");
        const QString weight = QStringLiteral("Please enter WEIGHT of new born in grams or in pounds.");
        const QString length = QStringLiteral("Please enter LENGTH of new born in centimeters.");
        // The letter o in place of a zero is not a digit.
        QTest::newRow("grams 25o0") << "DEMO" << "txtGms" << "25o0" << weight << false;
        QTest::newRow("pounds 7a.5") << "DEMO" << "txtLbs" << "7a.5" << weight << false;
        // Two decimal points are refused even though each part alone is digits.
        QTest::newRow("grams with two points") << "DEMO" << "txtGms" << "3.0.5" << weight << false;
        QTest::newRow("length 4a8") << "DEMO" << "txtLength" << "4a8" << length << false;
        QTest::newRow("head 3 4") << "DEMO" << "txtHeadCircumference" << "3 4"
                                  << "Please enter HEAD CIRCUMFERENCE of new born in centimeters." << false;
        QTest::newRow("chest 33cm") << "DEMO" << "txtChestCircum" << "33cm" << "Please enter CHEST CIRCUMFERENCE of new born in centimeters."
                                    << false;
        // The minus sign is not a digit, so a negative measure is refused as no number.
        QTest::newRow("abdomen -31") << "DEMO" << "txtAbdomenCircum" << "-31"
                                     << "Please enter ABDOMEN CIRCUMFERENCE of new born in centimeters." << false;
        QTest::newRow("ZOR length 5O") << "ZOR" << "txtHeight" << "5O" << length << false;
        // A decimal comma is not the decimal point, so "2,5" is refused for ZOR's kilograms.
        QTest::newRow("ZOR kilograms 2,5") << "ZOR" << "txtLbs" << "2,5" << "Please enter WEIGHT of new born in kilograms or in grams." << false;
        QTest::newRow("convert grams 25o0") << "DEMO" << "txtGms" << "25o0" << weight << true;
    }
    void numberBoxesRefuseWhatIsNoNumber()
    {
        QFETCH(QString, client);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(bool, convert);
        NewBornDatabase t;
        gClientName = client;
        MessageScript script;
        // The box's own message is followed by a blank line and the refusal quoting the typed
        // text, e.g. "25o0".
        script.ok(message + QStringLiteral("\n\n\"%1\" is not a number: only digits with at most one decimal point are allowed.").arg(typed));
        inEntry([&](frmNewBornEntry &f) {
            fillComplete(f);
            if (client == u"ZOR")
                f.txtHeight->setText(QStringLiteral("50"));
            auto *target = f.findChild<QLineEdit *>(box);
            QVERIFY(target);
            if (box == u"txtGms")
                f.txtLbs->clear(); // the grams are the weight the save and Convert read
            // Click, select all, then type through key events, so the box's own key handling runs
            // and replaces its text.
            QTest::mouseClick(target, Qt::LeftButton);
            QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(target, typed);
            // The convert rows press Convert instead of Save; they expect the same message and the
            // same kept text and focus.
            QTest::mouseClick(convert ? f.cmdconvert : f.cmdSave, Qt::LeftButton);
            QCOMPARE(target->text(), typed);
            QCOMPARE(QApplication::focusWidget(), target);
            // Still visible means the save did not go on to close the form.
            QVERIFY(f.isVisible());
        });
        script.verifyDone();
        QCOMPARE(t.requests(), QStringList{});
    }

    // A measure no newborn could have is refused at Enter in words naming it and its range, the
    // focus kept on it; the same at Save, nothing written. An unusual one is asked, No the
    // default, and a No keeps the request unsaved.
    void measuresOutsideANewbornsRange_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal"); // "": asked instead
        // Far above the 300 to 7,000 g range, so it is refused outright, not asked.
        QTest::newRow("grams typed on") << "txtGms" << "30000000000" << "Weight must be between 300 and 7,000 g.";
        // The gram range in pounds: 300 / 453.59237 = 0.66 and 7000 / 453.59237 = 15.43.
        QTest::newRow("pounds as grams") << "txtLbs" << "3000" << "Weight must be between 0.66 and 15.43 lb.";
        // 500 looks like millimetres; the length range is 20.0 to 65.0 cm.
        QTest::newRow("length in millimetres") << "txtLength" << "500" << "Length must be between 20.0 and 65.0 cm.";
        QTest::newRow("head of nothing") << "txtHeadCircumference" << "0" << "Head circumference must be between 18.0 and 45.0 cm.";
        // 450 g is inside the accepted 300 to 7,000 g but outside the usual 500 to 5,000 g, so it
        // is asked about instead of refused.
        QTest::newRow("very small baby") << "txtGms" << "450" << "";
    }
    void measuresOutsideANewbornsRange()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        NewBornDatabase t;
        gClientName = QStringLiteral("DEMO");
        MessageScript script;
        // Queues the box a second time because both Enter and Save show it, each consuming one
        // scripted answer.
        const auto told = [&] {
            if (refusal.isEmpty())
                script.no(QStringLiteral("Weight 450 g is unusual for a newborn (usually 500 to 5,000 g). Is this entry correct?"));
            else
                script.ok(refusal);
        };
        inEntry([&](frmNewBornEntry &f) {
            fillComplete(f);
            auto *target = f.findChild<QLineEdit *>(box);
            QVERIFY(target);
            if (box == u"txtGms")
                f.txtLbs->clear();
            QTest::mouseClick(target, Qt::LeftButton);
            QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(target, typed);
            told();
            QTest::keyClick(target, Qt::Key_Return);
            // Checked between the two triggers, to show that Enter alone showed the box.
            script.verifyDone();
            QCOMPARE(QApplication::focusWidget(), target);
            // The focus stayed on the box after Enter, so the Save click below tests the same text
            // again.
            told();
            QTest::mouseClick(f.cmdSave, Qt::LeftButton);
            script.verifyDone();
            QCOMPARE(target->text(), typed);
            QCOMPARE(QApplication::focusWidget(), target);
            QVERIFY(f.isVisible());
        });
        // Neither the refusal nor the answered No wrote a request.
        QCOMPARE(t.requests(), QStringList{});
    }

    void labelsAndVariantsFollowSettings()
    {
        NewBornDatabase t;
        // The head circumference is not required, so its label turns black; the chest one, still
        // required, is drawn in dark blue (0, 0, 0xC0).
        t.set("NICUReqHeadCircum", "0");
        t.set("NICUReqRoomNewBornEntry", "1");
        // The DRUMEL client changes the obstetrician label to "Pedia Resident" and hides the
        // fourth plan.
        gClientName = QStringLiteral("DRUMEL");
        inEntry([&](frmNewBornEntry &f) {
            QCOMPARE(f.lblHead->palette().color(QPalette::WindowText), QColor(Qt::black));
            QCOMPARE(f.lblChest->palette().color(QPalette::WindowText), QColor(0, 0, 0xC0));
            QCOMPARE(f.lblObstetrician->text(), QStringLiteral("Pedia Resident"));
            // The room frame shows because the room setting is on; the condition frame stays
            // hidden since its setting is off by default.
            QVERIFY(f.fraRoom->isVisible());
            QVERIFY(!f.fraCondition->isVisible());
            QVERIFY(!f.Timer1->isActive()); // the setting row says the nurse sets the birth time
            QVERIFY(!f.optHospPlan[3]->isVisible());
            f.optFemale->click();
            // Choosing female fills the first name with "BABY GIRL", as male fills "BABY BOY" in
            // fillComplete.
            QCOMPARE(f.txtFName->text(), QStringLiteral("BABY GIRL"));
            f.txtLName->setFocus();
            QTest::keyClicks(f.txtLName, QStringLiteral("o'brien"));
            // Typed lower case is shown upper case, apostrophe kept.
            QCOMPARE(f.txtLName->text(), QStringLiteral("O'BRIEN"));
            f.txtLbs->setFocus();
            QTest::keyClicks(f.txtLbs, QStringLiteral("7a.5/"));
            QCOMPARE(f.txtLbs->text(), QStringLiteral("7a.5/")); // kept as typed, for the save to refuse in words
            // the room check fills the station
            f.txtRoom[0]->setText(QStringLiteral("ob-01"));
            // The room search upper-cases the typed room before looking it up.
            f.cmdSearch->click();
            QCOMPARE(f.txtRoom[0]->text(), QStringLiteral("OB-01"));
        });
    }

    void birthClockFollowsTheServer()
    {
        NewBornDatabase t;
        // This setting makes Timer1 run and copy the server's date and time into the birth fields.
        t.conn().Execute(QStringLiteral("UPDATE STATION.tbNursing_settings SET isBdayServerDateTime = 1"));
        // A fixed server time shows that the fields follow the server, not the test machine's
        // clock.
        t.conn().setFixedServerTime(QDateTime(QDate(2026, 12, 12), QTime(23, 59, 30)));
        inEntry([&](frmNewBornEntry &f) {
            QVERIFY(f.Timer1->isActive());
            // A date far from the server's is set so the timer visibly overwrites it; the wait
            // allows up to 30 s for a tick.
            f.dtpAdmDate->setDate(QDate(2026, 1, 1));
            QTRY_COMPARE_WITH_TIMEOUT(f.dtpAdmDate->date(), QDate(2026, 12, 12), 30000);
            QCOMPARE(f.dtpAdmTime->time(), QTime(23, 59, 30));
        });
    }

    void duplicatesAreRefusedByDay()
    {
        NewBornDatabase t;
        // The first save, 2026-12-12 at 08:15, is written.
        saveComplete({}, {kSaved});
        const QString warning = QStringLiteral("A previous admission request was already sent for O'BRIEN, BABY BOY. Please double check");
        // The same baby on the same day, even at 23:59:59, is refused with the warning and not
        // written.
        saveComplete([](frmNewBornEntry &f) { f.dtpAdmTime->setTime(QTime(23, 59, 59)); }, {warning});
        QCOMPARE(frmNewBornEntry::isLoaded(), true); // stays open after the refusal... and was closed by the helper
        QCOMPARE(t.requests().size(), 1);
        // Midnight of the next day is a different day, so this request is saved.
        saveComplete([](frmNewBornEntry &f) { f.dtpAdmDate->setDate(QDate(2026, 12, 13)); f.dtpAdmTime->setTime(QTime(0, 0)); }, {kSaved});
        QCOMPARE(t.requests().size(), 2);
        // one number per saved request, none used by the refused duplicate
        const db::Recordset ids = t.conn().Query(QStringLiteral("SELECT IDNum FROM STATION.tbNewBornRegistration ORDER BY IDNum"));
        QCOMPARE(ids.rows().size(), size_t(2));
        // IDs come from a counter: the refused duplicate took no number, so the two saves got
        // NB000001 and NB000002 and the counter ends at 2.
        QCOMPARE(ids.rows()[0][0].toString(), QStringLiteral("NB000001"));
        QCOMPARE(ids.rows()[1][0].toString(), QStringLiteral("NB000002"));
        QCOMPARE(t.conn().Query(QStringLiteral("SELECT IDNum FROM STATION.tbNewBornCounter")).field(0).value().toInt(), 2);
    }

    void failingDuplicateReadStopsTheSave()
    {
        NewBornDatabase t;
        int saveCalls = 0;
        // The real procedure is copied so it can be put back after the stub.
        const db::ProcedureInfo real = *db::Procedures::find(QStringLiteral("STATION.sp_Save_NewBorn_Baby"));
        // The stub only counts calls, so any attempt to save would show in saveCalls.
        db::Procedures::add(real.name, real.parameterCount, [&](db::Connection &, const QVariantList &) {
            ++saveCalls;
            return db::Recordset();
        });
        // Renaming the registration table makes the duplicate read fail before any save.
        testsupport::TestDatabase::executeAsOwner(t.conn(), QStringLiteral("ALTER TABLE STATION.tbNewBornRegistration RENAME TO tbNewBornGone"));
        // The only box expected is the error notice, and no validation is needed since the read
        // fails first.
        saveComplete({}, {kErrorNotice});
        // Restored before the comparison, so a failing QCOMPARE does not leave the stub
        // registered.
        db::Procedures::add(real.name, real.parameterCount, real.body);
        QCOMPARE(saveCalls, 0);
    }

    void conditionAndMissingWeight()
    {
        NewBornDatabase t;
        t.set("NICUNewBornCondition", "1");
        // With the weight not required, an empty weight saves as null, with "g" as the unit.
        t.set("NICUReqNewBornWeight", "0");
        saveComplete(
            [](frmNewBornEntry &f) {
                QVERIFY(f.fraCondition->isVisible());
                // Condition option 1 is saved as "Sick" in the request row.
                f.optCondition[1]->click();
                f.txtGms->clear();
            },
            {kSaved});
        QCOMPARE(t.requests(), QStringList{QStringLiteral(
                                   "O'BRIEN|BABY BOY|D'SANTOS|O'BRIEN, ANA|O'BRIEN, JOSE|TERM, BABY'S FIRST DAY|M|<null>|g|P|||Sick|N")});
    }

    void accountLookUp_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("company");
        // A company account is confirmed in place and its company shown in the label.
        QTest::newRow("company") << "ACC1" << "" << "ACC1" << "ACME CORP.";
        // An employee's-medicine account is refused with this box and leaves the account and label
        // empty.
        QTest::newRow("employee's medicine") << "EMP1" << "Records indicate that this account is under EMPLOYEE'S MEDICINE." << ""
                                             << "";
        // An unknown account is refused the same way, both boxes emptied.
        QTest::newRow("unknown") << "ZZZ9" << "Account number of mother does not exist." << "" << "";
    }
    void accountLookUp()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        NewBornDatabase t;
        MessageScript script;
        if (!message.isEmpty())
            script.ok(message);
        inEntry([&](frmNewBornEntry &f) {
            // The account box is disabled until plan 1 is chosen.
            QVERIFY(!f.txtAccount->isEnabled());
            f.optHospPlan[1]->click();
            QVERIFY(f.txtAccount->isEnabled());
            f.txtAccount->setFocus();
            f.txtAccount->setText(typed);
            // Enter runs the look-up on the typed account.
            QTest::keyClick(f.txtAccount, Qt::Key_Return);
            QTEST(f.txtAccount->text(), "account");
            QTEST(f.lblAccount->text(), "company");
            f.optHospPlan[0]->click(); // Self-Pay empties and disables the account again
            QVERIFY(!f.txtAccount->isEnabled() && f.txtAccount->text().isEmpty() && f.lblAccount->text().isEmpty());
        });
        script.verifyDone();
    }

    void doctorLookUpTakesTheFoundDoctor()
    {
        NewBornDatabase t;
        inEntry([&](frmNewBornEntry &f) {
            f.txtAdmDRID->setFocus();
            // Typed lower case, the ID is upper-cased and its doctor's name filled on Enter.
            QTest::keyClicks(f.txtAdmDRID, QStringLiteral("d002"));
            QTest::keyClick(f.txtAdmDRID, Qt::Key_Return);
            QCOMPARE(f.txtAdmDRID->text(), QStringLiteral("D002"));
            QCOMPARE(f.txtAdmDR->text(), QStringLiteral("MANALO ,JOSE"));
            f.txtAdmDRID->setFocus();
            // Pressing End, though it edits nothing, still clears the name, so a new look-up is
            // needed.
            QTest::keyClick(f.txtAdmDRID, Qt::Key_End);
            QVERIFY(f.txtAdmDR->text().isEmpty()); // any other key asks for a new look-up
        });
    }

    // The picker hands back the mother and the baby's names; the ward list forgets its patient.
    void pickerHandsBackTheMother_data()
    {
        QTest::addColumn<bool>("getMotherName");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("middle");
        // With the setting off, the baby's last name becomes the mother's middle name and the
        // typed middle name stays.
        QTest::newRow("off") << false << "SANTOS" << "TYPED";
        // With the setting on, the baby takes the mother's last and middle names.
        QTest::newRow("on") << true << "REYES" << "SANTOS";
    }
    void pickerHandsBackTheMother()
    {
        QFETCH(bool, getMotherName);
        NewBornDatabase t;
        if (getMotherName)
            t.set("NICUGetMotherName", "1");
        // in the house too, of the same name: her baby girl and a man; the picker lists mothers only
        fixtures::addPatient(t.conn(), {QStringLiteral("H10"), QStringLiteral("REYES"), QStringLiteral("BABY GIRL"), QStringLiteral("SANTOS"),
                                        QStringLiteral("F")});
        // She is admitted, but the picker leaves her out; the expected list below has one mother
        // only.
        fixtures::addAdmission(t.conn(), {.idNum = QStringLiteral("126002"), .hospNum = QStringLiteral("H10")});
        fixtures::addPatient(t.conn(), {QStringLiteral("H11"), QStringLiteral("REYES"), QStringLiteral("JUAN"), QStringLiteral("CRUZ"),
                                        QStringLiteral("M"), QDateTime(QDate(1990, 1, 1), QTime(0, 0))});
        fixtures::addAdmission(t.conn(), {.idNum = QStringLiteral("126003"), .hospNum = QStringLiteral("H11"), .room = QStringLiteral("OB-02"),
                                          .station = QStringLiteral("OB")});
        // These globals name the current patient; the picker is expected to empty both (checked at
        // the end).
        gCurrentIdNum = QStringLiteral("126001");
        gCurrentHospNum = QStringLiteral("H9");
        inEntry([&](frmNewBornEntry &f) {
            f.txtMName->setText(QStringLiteral("TYPED"));
            f.txtMother->setText(QStringLiteral("rey"));
            frmSearchCurrentPatients &p = frmSearchCurrentPatients::instance();
            whenShown(p, [&p] {
                ui::FlexGrid &g = *p.MSHFlexList;
                // Two rows are the header and one mother: the fixture's REYES, ANA SANTOS, and not
                // the girl or the man added above.
                QCOMPARE(g.Rows(), 2);
                QCOMPARE(g.TextMatrix(1, 3), QStringLiteral("REYES, ANA SANTOS"));
                // Column 5 is kept but hidden, its width zero.
                QCOMPARE(g.ColWidth(5), 0);
                g.setRow(1);
                // Double-clicking a data row picks it and closes the picker.
                emit g.DblClick();
            });
            f.txtMother->setFocus();
            // Enter in the mother's box opens the picker with the typed "rey".
            QTest::keyClick(f.txtMother, Qt::Key_Return);
            QCOMPARE(f.txtMother->text(), QStringLiteral("REYES, ANA SANTOS"));
            QCOMPARE(f.txtMotherIDnum->text(), QStringLiteral("126001"));
            QTEST(f.txtLName->text(), "last");
            QTEST(f.txtMName->text(), "middle");
        });
        // Checked after the form closes: both current-patient globals were emptied.
        QVERIFY(gCurrentIdNum.isEmpty() && gCurrentHospNum.isEmpty());
    }

    // Enter and the button both open the picker; closed without a pick, Enter empties the
    // mother's box and the button keeps it and takes the plan, account and doctor of her admission.
    void pickerClosedWithoutAPick()
    {
        NewBornDatabase t;
        inEntry([&](frmNewBornEntry &f) {
            frmSearchCurrentPatients &p = frmSearchCurrentPatients::instance();
            f.txtMother->setText(QStringLiteral("REYES, ANA SANTOS"));
            f.txtMotherIDnum->setText(QStringLiteral("126001"));
            whenShown(p, [&p] {
                // Row 0 is the header, so double-clicking there picks nothing and the picker stays
                // open.
                emit p.MSHFlexList->DblClick(); // the header row holds no patient
                QVERIFY(p.isVisible());
                p.reject();
            });
            // The button opens the picker and, when it closes without a pick, keeps the typed
            // mother and takes her admission's plan, account and doctor.
            f.cmdMother->click();
            QCOMPARE(f.txtMother->text(), QStringLiteral("REYES, ANA SANTOS"));
            QVERIFY(f.optHospPlan[1]->isChecked());
            QCOMPARE(f.txtAccount->text(), QStringLiteral("ACC1"));
            // The account is taken without a look-up, so no company is shown.
            QVERIFY(f.lblAccount->text().isEmpty());
            QCOMPARE(f.txtAttnDrID->text(), QStringLiteral("D001"));
            // The doctor's name is filled from the data, "MACARAEG, LORNA", not the "MACARAEG
            // ,LORNA" form typed by fillComplete.
            QCOMPARE(f.txtAttnDr->text(), QStringLiteral("MACARAEG, LORNA"));
            whenShown(p, [&p] { p.reject(); });
            f.txtMother->setFocus();
            // Enter, closed without a pick, empties the mother's box instead.
            QTest::keyClick(f.txtMother, Qt::Key_Return);
            QVERIFY(f.txtMother->text().isEmpty());
        });
    }

    // A long list of mothers shows its first rows at once and the rest when the event loop
    // runs: every mother once, in name order; a new search drops the rest of the last one.
    // Every mother in the house, whether they are many beside the patients on file (read
    // walking the names) or few (sorted whole): the first rows are the head of the whole list
    // and the rest its tail, through mothers sharing a name, one with two stays, and the men,
    // girls and discharged stays the list leaves out.
    void aLongMotherListShowsItsFirstRowsThenTheRest_data()
    {
        QTest::addColumn<int>("neverAdmitted");
        QTest::newRow("many in the house") << 0;
        // 1500 never-admitted patients outnumber the mothers in the house and switch the list to
        // its other reading path.
        QTest::newRow("few beside the patients on file") << 1500;
    }
    void aLongMotherListShowsItsFirstRowsThenTheRest()
    {
        QFETCH(int, neverAdmitted);
        NewBornDatabase t;
        constexpr int kMothers = 130;
        struct Abad {
            QString first, sex;
            int born;
            QList<bool> discharged; // one per stay
        };
        // ABAD cases: one stay, a second stay discharged, two current stays, no first name, a man,
        // a 2025-born girl, a discharged-only stay.
        const QList<Abad> abads = {{QStringLiteral("ANA"), QStringLiteral("F"), 1990, {false}},
                                   {QStringLiteral("ANA"), QStringLiteral("F"), 1991, {false, true}},
                                   {QStringLiteral("ANA"), QStringLiteral("F"), 1992, {false, false}},
                                   {QString(), QStringLiteral("F"), 1993, {false}},
                                   {QStringLiteral("ANA"), QStringLiteral("M"), 1990, {false}},
                                   {QStringLiteral("ANA"), QStringLiteral("F"), 2025, {false}},
                                   {QStringLiteral("BEA"), QStringLiteral("F"), 1990, {true}}};
        for (int i = 0; i < abads.size(); ++i) {
            const QString hospNum = QStringLiteral("A%1").arg(i);
            fixtures::addPatient(t.conn(), {hospNum, QStringLiteral("ABAD"), abads[i].first, QStringLiteral("LIM"), abads[i].sex,
                                            QDateTime(QDate(abads[i].born, 1, 1), QTime(0, 0)), QString()});
            for (int stay = 0; stay < abads[i].discharged.size(); ++stay) {
                fixtures::AdmissionRow a;
                // The ID is "129", then 6 - i, then the stay: i = 1 gives 12950 and 12951, i = 6
                // gives 12900.
                a.idNum = QStringLiteral("129%1%2").arg(6 - i).arg(stay);
                a.hospNum = hospNum;
                if (abads[i].discharged[stay])
                    a.dischargeDate = QDateTime(QDate(2026, 12, 2), QTime(9, 0));
                fixtures::addAdmission(t.conn(), a);
            }
        }
        {
            // One transaction holds the never-admitted patients' inserts.
            db::Transaction tx(t.conn());
            for (int i = 0; i < neverAdmitted; ++i)
                fixtures::addPatient(t.conn(), {.hospNum = QStringLiteral("N%1").arg(i), .last = QStringLiteral("YU")});
            tx.commit();
        }
        auto idsOf = [](db::Recordset rs) {
            QStringList out;
            for (; !rs.IsEOF(); rs.MoveNext())
                out << rs["IDNum"].text();
            return out;
        };
        for (int i = 0; i < kMothers; ++i) {
            // Zero-padded to three digits so IDs and names sort alike: i = 7 gives "007", ID
            // 130007.
            const QString n = QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
            fixtures::addPatient(t.conn(), {QStringLiteral("M") + n, QStringLiteral("SANTOS"), QStringLiteral("ANA ") + n, QStringLiteral("LIM"),
                                            QStringLiteral("F"), QDateTime(QDate(1990, 1, 1), QTime(0, 0)), QString()});
            fixtures::AdmissionRow a;
            a.idNum = QStringLiteral("130") + n;
            a.hospNum = QStringLiteral("M") + n;
            fixtures::addAdmission(t.conn(), a);
        }
        const QStringList whole = idsOf(ListCurrentPatients(QString()));
        QStringList abadMothers = whole.mid(0, 5);
        abadMothers.sort();
        // Five ABAD stays are listed: 12930, 12940, 12941, 12950, 12960; the discharged stays, the
        // man and the 2025 girl are left out.
        QCOMPARE(abadMothers, QStringList({"12930", "12940", "12941", "12950", "12960"}));
        // After the ABADs come the fixture's REYES mother and then the first SANTOS.
        QCOMPARE(whole.mid(5, 2), QStringList({"126001", "130000"}));
        // 130 SANTOS + 5 ABAD + 1 REYES = 136 rows.
        QCOMPARE(whole.size(), kMothers + 6);
        for (int first : {1, 3, 7}) {
            // A count alone returns the head of the whole list, and an offset of 0 with a start
            // returns the tail from there, for 1, 3 and 7.
            QCOMPARE(idsOf(ListCurrentPatients(QString(), first)), whole.mid(0, first));
            QCOMPARE(idsOf(ListCurrentPatients(QString(), 0, first)), whole.mid(first));
        }

        frmSearchCurrentPatients &p = frmSearchCurrentPatients::instance();
        const ui::FlexGrid &g = *p.MSHFlexList;
        const ui::ColumnTable &cols = frmSearchCurrentPatients::columns();
        // "S" matches the SANTOS mothers only; the first batch shows at once, fewer than all 130.
        p.txtSearch->setText(QStringLiteral("S"));
        const int first = g.Rows() - 1;
        QVERIFY(first < kMothers);
        QCOMPARE(cols.text(g, 1, "IDNum"), QStringLiteral("130000"));
        // The rest arrive as the event loop runs, until all 130 rows show.
        QTRY_COMPARE(g.Rows() - 1, kMothers);
        QStringList ids;
        for (int r = 1; r <= kMothers; ++r)
            ids << cols.text(g, r, "IDNum");
        QCOMPARE(ids.last(), QStringLiteral("130129"));
        // removeDuplicates returns how many it removed, so 0 means each mother appears once.
        QCOMPARE(ids.removeDuplicates(), 0);
        QVERIFY(std::is_sorted(ids.begin(), ids.end()));

        p.txtSearch->setText(QStringLiteral("SA"));
        // Typing again before the "SA" list finishes drops its remaining rows, so only REYES
        // stays.
        p.txtSearch->setText(QStringLiteral("R")); // only REYES
        QTest::qWait(50);
        QCOMPARE(g.Rows() - 1, 1);
        QCOMPARE(cols.text(g, 1, "PatientName"), QStringLiteral("REYES, ANA SANTOS"));
    }

    void closeAsksAndEscDoesNot()
    {
        NewBornDatabase t;
        MessageScript script;
        // The first Close is answered No and the form stays; the second is answered Yes to the
        // unsaved-data box and closes it.
        script.no(QStringLiteral("Are you sure you want to close New Bornt Entry?")).yes(QStringLiteral("Unsaved data will be lost."));
        inEntry([&](frmNewBornEntry &f) {
            f.cmdClose->click();
            QVERIFY(f.isVisible());
            f.cmdClose->click();
            QVERIFY(!f.isVisible());
        });
        script.verifyDone();
        inEntry([&](frmNewBornEntry &f) {
            f.txtFather->setFocus();
            // Esc closes the form with no box; the script is empty, so any box would fail.
            QTest::keyClick(f.txtFather, Qt::Key_Escape);
            QVERIFY(!f.isVisible());
        });
    }
};

NURSERY_TEST(NewBornEntryTest)
#include "NewBornEntryTest.moc"
