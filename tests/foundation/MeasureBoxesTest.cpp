/*
 * Tests the measure boxes: setMeasureBox turns a QLineEdit into a box for one Measure with an
 * empty-box prompt, measureTyped weighs one box's text, and measuresTyped weighs every box on a
 * form. A value outside the hard range is refused through an OK box that names the measure and its
 * range. A value that is possible but outside the usual range raises a Yes/No question. The
 * MessageScript queues the box each call is expected to raise, with its answer, and verifyDone
 * checks that each queued box was shown. The typed text is never changed, whatever the outcome.
 */
#include "foundation/checks/MeasureBoxes.h"
#include "support/MessageScript.h"
#include "support/TestRegistry.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

using rules::Measure;
using testsupport::MessageScript;

// QFETCH needs a registered metatype, so Measure can only be a data column after this line.
Q_DECLARE_METATYPE(rules::Measure)

namespace {

// What a measure box does with what was typed.
enum class Outcome { Stands, Refused, Asked };

} // namespace

// Registered for the same reason, so the outcome can sit in a data column.
Q_DECLARE_METATYPE(Outcome)

class MeasureBoxesTest : public QObject {
    Q_OBJECT
private slots:
    // Each measure the nurse types: what stands, what no newborn could have (refused in words
    // naming the measure and its range), what is unusual (asked, No the default).
    void everyMeasureIsWeighedByItsRange_data()
    {
        QTest::addColumn<Measure>("measure");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Outcome>("outcome");
        // Stands rows leave this empty because they expect no box.
        QTest::addColumn<QString>("words"); // the refusal or the question
        // The three lambdas push the columns in the order they are declared above; a reordered
        // column would misread every row.
        const auto stands = [](const char *row, Measure m, const char *typed) {
            QTest::newRow(row) << m << QString::fromUtf8(typed) << Outcome::Stands << QString();
        };
        const auto refused = [](const char *row, Measure m, const char *typed, const char *words) {
            QTest::newRow(row) << m << QString::fromUtf8(typed) << Outcome::Refused << QString::fromUtf8(words);
        };
        const auto asked = [](const char *row, Measure m, const char *typed, const char *words) {
            QTest::newRow(row) << m << QString::fromUtf8(typed) << Outcome::Asked << QString::fromUtf8(words);
        };
        stands("term temperature", Measure::Temperature, "36.8");
        // Both this row and the next expect the same refusal, so the check weighs the whole typed
        // number and does not work on a cut-down copy.
        refused("temperature of a cut box", Measure::Temperature, "9999", "Temperature must be between 25.0 and 45.0 \u00B0C.");
        refused("temperature never cut", Measure::Temperature, "99999999999", "Temperature must be between 25.0 and 45.0 \u00B0C.");
        // 27.5 lies inside the hard range 25.0–45.0 but below the usual 28.0, so it is asked, not
        // refused.
        asked("cooled baby", Measure::Temperature, "27.5",
              "Temperature 27.5 \u00B0C is unusual for a newborn (usually 28.0 to 42.2 \u00B0C). Is this entry correct?");
        refused("respiration below zero", Measure::RespiratoryRate, "-5", "Respiratory rate must be between 0 and 250 /min.");
        refused("pulse below zero", Measure::PulseRate, "-1", "Pulse rate must be between 0 and 300 /min.");
        asked("tachycardia", Measure::PulseRate, "240",
              "Pulse rate 240 /min is unusual for a newborn (usually 0 to 200 /min). Is this entry correct?");
        stands("weight of a term baby", Measure::WeightKg, "3.2");
        stands("term weight in grams", Measure::WeightGrams, "3200");
        // The box's own unit decides: 3200 in the kilogram box is over 7.00 kg, though it stands
        // in the grams box above.
        refused("grams in the kilogram box", Measure::WeightKg, "3200", "Weight must be between 0.30 and 7.00 kg.");
        refused("weight of nothing", Measure::WeightGrams, "0", "Weight must be between 300 and 7,000 g.");
        asked("very small baby", Measure::WeightGrams, "420",
              "Weight 420 g is unusual for a newborn (usually 500 to 5,000 g). Is this entry correct?");
        refused("pounds past an infant", Measure::WeightPounds, "40", "Weight must be between 0.66 and 15.43 lb.");
        // The lower hard bound itself is accepted as possible, since 0.66 is asked and not
        // refused, but it is still below the usual 1.10 lb.
        asked("the least the refusal names", Measure::WeightPounds, "0.66",
              "Weight 0.66 lb is unusual for a newborn (usually 1.10 to 11.02 lb). Is this entry correct?");
        refused("length in millimetres", Measure::Length, "500", "Length must be between 20.0 and 65.0 cm.");
        refused("head in millimetres", Measure::HeadCircumference, "345", "Head circumference must be between 18.0 and 45.0 cm.");
        stands("chest of a term baby", Measure::ChestCircumference, "33");
        // The typed "43" comes back as "43.0" in the question, so the value is formatted to the
        // measure's decimals.
        asked("large chest", Measure::ChestCircumference, "43",
              "Chest circumference 43.0 cm is unusual for a newborn (usually 20.0 to 40.0 cm). Is this entry correct?");
        stands("a feed", Measure::Intake, "30");
        refused("intake of a ward", Measure::Intake, "30000", "Intake must be between 0 and 2,000 mL.");
        // The fluid sheet's Output box accepts free words, so text that is not a number stands.
        stands("output in words", Measure::Output, "2 wet diapers");
        refused("a thousand boxes requested", Measure::MedicineQuantity, "1000", "Quantity must be between 1 and 999.");
        // Eleven digits are one past the ten-digit limit that this refusal names.
        refused("charge past its column", Measure::ChargeQuantity, "99999999999", "Quantity must be between 1 and 9,999,999,999.");
        // An empty box stands with no box scripted, even though a prompt was given for this box.
        stands("empty", Measure::HeadCircumference, "");
    }
    void everyMeasureIsWeighedByItsRange()
    {
        QFETCH(Measure, measure);
        QFETCH(QString, typed);
        QFETCH(Outcome, outcome);
        QFETCH(QString, words);
        QWidget form;
        auto *box = new QLineEdit(&form);
        // the fluid sheet's boxes take words too; the others are number boxes
        const bool takesWords = measure == Measure::Intake || measure == Measure::Output;
        // The word-taking boxes get an empty prompt, and the number boxes get a prompt text.
        setMeasureBox(box, measure, takesWords ? QString() : QStringLiteral("Please enter it."));
        box->setText(typed);
        // The script must hold its answers before measureTyped runs, because the box is shown
        // during that call.
        MessageScript script;
        if (outcome == Outcome::Refused)
            script.ok(words);
        if (outcome == Outcome::Asked)
            script.no(words);
        // measureTyped returns true only for the Stands rows; a refusal, or a question answered
        // No, gives false.
        QCOMPARE(measureTyped(box), outcome == Outcome::Stands);
        script.verifyDone();
        QCOMPARE(box->text(), typed); // never cut, never cleared
        if (outcome == Outcome::Asked) {
            // This checks the question's default button before it is answered Yes.
            QCOMPARE(script.last().defaultButton, 2);
            script.yes(words);
            // Once Yes is answered, the same text stands.
            QVERIFY(measureTyped(box));
            QVERIFY(measureTyped(box)); // a Yes holds for the same text: asked once
            script.verifyDone();
        }
    }

    // Enter in a measure box goes on only when the value stands; at Save the first box that
    // does not stand, in tab order, is the one told, and takes the focus.
    void enterAndSaveStopAtTheFirstThatDoesNotStand()
    {
        QWidget form;
        auto *layout = new QVBoxLayout(&form);
        auto *weight = new QLineEdit(&form);
        auto *head = new QLineEdit(&form);
        layout->addWidget(weight);
        layout->addWidget(head);
        setMeasureBox(weight, Measure::WeightGrams, QStringLiteral("Please enter WEIGHT."));
        setMeasureBox(head, Measure::HeadCircumference, QStringLiteral("Please enter HEAD."));
        // The form must be shown and exposed so the mouse click and key events reach the box.
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTest::mouseClick(weight, Qt::LeftButton);
        // Typing all eleven digits leaves them all in the box, so the box does not cut input as it
        // is typed.
        QTest::keyClicks(weight, QStringLiteral("99999999999"));
        QCOMPARE(weight->text(), QStringLiteral("99999999999"));
        MessageScript script;
        script.ok(QStringLiteral("Weight must be between 300 and 7,000 g."));
        // Return runs the check; the refused value is shown in an OK box and left in place.
        QTest::keyClick(weight, Qt::Key_Return);
        script.verifyDone();
        QCOMPARE(weight->text(), QStringLiteral("99999999999"));

        weight->setText(QStringLiteral("3200"));
        head->setText(QStringLiteral("-1"));
        script.ok(QStringLiteral("Head circumference must be between 18.0 and 45.0 cm."));
        // Weight 3200 stands, and head −1 is below 18.0, so Save stops at head with only head's
        // refusal shown.
        QVERIFY(!measuresTyped(&form));
        script.verifyDone();
        // The first box that fails takes the focus, so the nurse lands on the value to correct.
        QCOMPARE(form.focusWidget(), head);
        head->setText(QStringLiteral("34"));
        // With every box standing, Save passes and raises no box.
        QVERIFY(measuresTyped(&form));
    }
};

NURSERY_TEST(MeasureBoxesTest)
#include "MeasureBoxesTest.moc"
