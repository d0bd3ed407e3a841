/*
 * Exercises the height-and-weight and precautions dialogs against a SheetDatabase charted to one
 * admission. MeasuresCase charts kA and copies its admission into gCurrentChart before any dialog
 * is built. Its history and logs helpers read back what a save wrote to the patient history tables
 * and to STATION.tbStationLogs. Sign-ins and message boxes are scripted before each click, and
 * verifyDone proves each scripted box appeared. The tests expect a save to write the value and its
 * log row, and to refuse slips, stale values, a failing log and a missing history row without a
 * stored change.
 */
#include "foundation/Globals.h"
#include "foundation/admission/Admission.h"
#include "platform/db/DbError.h"
#include "records/SheetFixture.h"
#include "records/measures/frmHtWt.h"
#include "records/measures/frmPrecautions.h"
#include "records/meds/MedsFixture.h"
#include "support/MessageScript.h"
#include "support/TestRegistry.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

using medstest::signIn;
using testsupport::MessageScript;
using testsupport::ModalScript;
using testsupport::ProcedureCalls;

namespace {

const QString kA = QStringLiteral("126001"); // height 48, weight 2.4

struct MeasuresCase {
    testsupport::SheetDatabase db;
    MessageScript boxes;
    ModalScript modals;

    // Charts kA at construction, so every dialog built afterwards opens on kA unless open is
    // called again.
    MeasuresCase() { open(kA); }
    void open(const QString &idNum)
    {
        db.openChart(idNum);
        // Copies the admission into gCurrentChart. outPatientNumberAndMissingHistory switches
        // patients only through this call.
        gCurrentChart.admission = *ReadAdmission(idNum);
    }
    QString history(const QString &column, const QString &table = QStringLiteral("PATIENT_DATA.tbPatientHistory"),
                    const QString &idNum = kA)
    {
        // Column and table are formatted into the SQL text and only the ID is bound, so callers
        // pass fixed names. For example, history("Height") reads kA's Height from
        // PATIENT_DATA.tbPatientHistory.
        return db.text(QStringLiteral("SELECT %1 FROM %2 WHERE IDNum = ?").arg(column, table), {idNum});
    }
    // the rows of these dialogs, not the demo's
    QStringList logs(const QString &idNum = kA)
    {
        QStringList out;
        // Each entry is Remarks and UserID joined by a slash, oldest first, which is the form of
        // the expected log strings in the tests.
        for (db::Recordset rs = db.conn().Query(QStringLiteral("SELECT Remarks, UserID FROM STATION.tbStationLogs WHERE Idnum = ? "
                                                               "AND (Remarks LIKE 'OLDH:%' OR Remarks LIKE 'UPDATE PRECAUTIONS:%') "
                                                               "ORDER BY Transdate"),
                                                {idNum});
             !rs.IsEOF(); rs.MoveNext())
            out << rs["Remarks"].text() + u'/' + rs["UserID"].text();
        return out;
    }
    void type(QWidget *box, const QString &text)
    {
        box->setFocus();
        QTest::keyClicks(box, text);
    }
};

db::Recordset refuse(db::Connection &, const QVariantList &)
{
    // Every call routed here throws, so failingLogStoresNothing sees the log step fail with the
    // text "log refused".
    throw db::DbError(db::DbError::General, QStringLiteral("log refused"));
}

} // namespace

class HeightWeightTest : public QObject {
    Q_OBJECT
private slots:
    void savesAsTypedWithItsLogRow_data()
    {
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("weight");
        QTest::addColumn<QString>("log");
        // An empty text types nothing, so the log repeats the old values as the new ones.
        QTest::newRow("unchanged") << QString() << QString() << QStringLiteral("OLDH:48 OLDW:2.4 NEWH:48 NEWW:2.4/N001");
        // <clear> empties the box first; the emptied values are stored and logged as empty.
        QTest::newRow("emptied") << QStringLiteral("<clear>") << QStringLiteral("<clear>") << QStringLiteral("OLDH:48 OLDW:2.4 NEWH: NEWW:/N001");
        // Decimals are stored and logged exactly as typed.
        QTest::newRow("decimals") << QStringLiteral("<clear>49.5") << QStringLiteral("<clear>2.65") << QStringLiteral("OLDH:48 OLDW:2.4 NEWH:49.5 NEWW:2.65/N001");
    }
    void savesAsTypedWithItsLogRow()
    {
        QFETCH(QString, height);
        QFETCH(QString, weight);
        QFETCH(QString, log);
        MeasuresCase c;
        frmHtWt d;
        d.show();
        // txtHeight[1] holds the height and txtHeight[0] the weight, both filled from kA's history
        // on show.
        QCOMPARE(d.txtHeight[1]->text(), QStringLiteral("48"));
        QCOMPARE(d.txtHeight[0]->text(), QStringLiteral("2.4"));
        for (auto [box, text] : {std::pair{d.txtHeight[1], height}, std::pair{d.txtHeight[0], weight}}) {
            if (text.startsWith(QLatin1String("<clear>")))
                box->clear();
            // mid(7) drops the seven characters of <clear>, so <clear>49.5 types 49.5 into the
            // emptied box.
            c.type(box, text.mid(text.startsWith(QLatin1String("<clear>")) ? 7 : 0));
        }
        c.modals.expect("frmTransaction_UserValidation", signIn(QStringLiteral("N001")));
        c.boxes.ok(QStringLiteral("Height and Weight was succesfully updated."));
        // cmdOption[0] saves: one sign-in as N001, then the success box.
        d.cmdOption[0]->click();
        // A successful save closes the dialog.
        QVERIFY(!d.isVisible());
        // The history holds exactly the box texts, with nothing rounded or reformatted on the way.
        QCOMPARE(c.history(QStringLiteral("Height")), d.txtHeight[1]->text());
        QCOMPARE(c.history(QStringLiteral("Weight")), d.txtHeight[0]->text());
        QCOMPARE(c.logs(), QStringList{log});
        c.boxes.verifyDone();
    }

    // A click into a box selects its value, so what is typed replaces it; a measure that is no
    // number or outside a newborn's range is refused in words before the sign-in, nothing stored.
    void clickedThenTypedReplacesAndSlipsAreRefused_data()
    {
        QTest::addColumn<int>("box"); // 0 weight, 1 height
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal"); // "": saved
        const QString weight = QStringLiteral("Please enter WEIGHT of new born in kilograms.");
        const QString height = QStringLiteral("Please enter HEIGHT of new born in centimeters.");
        const QString notANumber = QStringLiteral("\" is not a number: only digits with at most one decimal point, a minus sign "
                                                  "first for a value below zero, are allowed.");
        QTest::newRow("weight replaced") << 0 << QStringLiteral("2.5") << QString();
        // 2.42.4 has two decimal points. The refusal quotes the typed text between the weight
        // prompt and the number rule.
        QTest::newRow("weight typed twice") << 0 << QStringLiteral("2.42.4") << weight + QStringLiteral("\n\n\"2.42.4") + notANumber;
        // 2400 parses as a number but lies outside 0.30 to 7.00 kg.
        QTest::newRow("weight in grams") << 0 << QStringLiteral("2400") << QStringLiteral("Weight must be between 0.30 and 7.00 kg.");
        // A leading minus is an accepted number form, so -2.5 fails the range check rather than
        // the number check.
        QTest::newRow("weight below zero") << 0 << QStringLiteral("-2.5") << QStringLiteral("Weight must be between 0.30 and 7.00 kg.");
        // An exponent is not accepted as a number.
        QTest::newRow("height as an exponent") << 1 << QStringLiteral("1e9") << height + QStringLiteral("\n\n\"1e9") + notANumber;
        // 4819 is 48 with 19 appended, which is past the 65.0 cm ceiling.
        QTest::newRow("height appended") << 1 << QStringLiteral("4819") << QStringLiteral("Height must be between 20.0 and 65.0 cm.");
    }
    void clickedThenTypedReplacesAndSlipsAreRefused()
    {
        QFETCH(int, box);
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        MeasuresCase c;
        frmHtWt d;
        d.show();
        d.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QLineEdit *edit = d.txtHeight[size_t(box)];
        d.cmdOption[1]->setFocus(); // the click moves the focus into the box
        // The click lands near the right edge of the box. The test still expects the whole value
        // to end up selected.
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 4, edit->height() / 2));
        // QTRY_COMPARE keeps retrying, because the selection may only appear after further events
        // are processed.
        QTRY_COMPARE(edit->selectedText(), edit->text());
        QTest::keyClicks(edit, typed);
        // The selected value was replaced by the typed text, not appended to.
        QCOMPARE(edit->text(), typed);
        if (refusal.isEmpty()) {
            c.modals.expect("frmTransaction_UserValidation", signIn(QStringLiteral("N001")));
            c.boxes.ok(QStringLiteral("Height and Weight was succesfully updated."));
        } else {
            // No sign-in is scripted for a refusal, so the check has to run before the sign-in.
            c.boxes.ok(refusal);
        }
        d.cmdOption[0]->click();
        c.boxes.verifyDone();
        // On refusal the stored value is still kA's 48 or 2.4.
        QCOMPARE(c.history(box ? QStringLiteral("Height") : QStringLiteral("Weight")),
                 refusal.isEmpty() ? typed : box ? QStringLiteral("48") : QStringLiteral("2.4"));
        // The dialog closes only on success.
        QCOMPARE(d.isVisible(), !refusal.isEmpty());
        if (!refusal.isEmpty())
            QCOMPARE(edit->text(), typed); // kept as typed for the nurse to mend
    }

    // Values another station stored while the dialog was open are not overwritten unseen.
    void changedElsewhereIsRefused()
    {
        MeasuresCase c;
        frmHtWt d;
        d.show();
        // The weight changes in the database after the dialog has read 2.4.
        c.db.conn().Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatientHistory SET Weight = '2.5' WHERE IDNum = ?"), {kA});
        d.txtHeight[1]->clear();
        c.type(d.txtHeight[1], QStringLiteral("50"));
        c.modals.expect("frmTransaction_UserValidation", signIn(QStringLiteral("N001")));
        // The refusal comes after the sign-in and names the values now stored: height 48 and
        // weight 2.5.
        c.boxes.ok(QStringLiteral("was changed at another station since it was shown: it now holds height \"48\", weight \"2.5\". "
                                  "Nothing was saved."));
        d.cmdOption[0]->click();
        // The dialog stays open with 50 in its box; neither the height nor a log row is written.
        QVERIFY(d.isVisible());
        QCOMPARE(d.txtHeight[1]->text(), QStringLiteral("50"));
        QCOMPARE(c.history(QStringLiteral("Height")), QStringLiteral("48"));
        QVERIFY(c.logs().isEmpty());
        c.boxes.verifyDone();
    }

    void failingLogStoresNothing()
    {
        MeasuresCase c;
        // For this test the log procedure is answered by refuse, so the log step throws.
        ProcedureCalls log(QStringLiteral("STATION.sp_Save_Station_Logs"), refuse);
        frmHtWt d;
        d.show();
        d.txtHeight[1]->setText(QStringLiteral("50"));
        c.modals.expect("frmTransaction_UserValidation", signIn(QStringLiteral("N001")));
        // The DbError's text is shown to the user.
        c.boxes.ok(QStringLiteral("log refused"));
        d.cmdOption[0]->click();
        QVERIFY(d.isVisible());
        QCOMPARE(d.txtHeight[1]->text(), QStringLiteral("50"));
        // Height is still 48, so the history update does not outlive the failed log.
        QCOMPARE(c.history(QStringLiteral("Height")), QStringLiteral("48"));
        c.boxes.verifyDone();
    }
};

class PrecautionsTest : public QObject {
    Q_OBJECT
private slots:
    void saveAsksValidatesAndLogsAsTyped()
    {
        MeasuresCase c;
        frmPrecautions d;
        d.show();
        // The text is read-only until cmdBtn[1] is pressed once, which also relabels that button
        // Save.
        QVERIFY(d.txtPrecautions->isReadOnly());
        d.cmdBtn[1]->click();
        QCOMPARE(d.cmdBtn[1]->text(), QStringLiteral("Save"));
        QVERIFY(!d.txtPrecautions->isReadOnly());
        d.txtPrecautions->clear();
        QTest::keyClicks(d.txtPrecautions, QStringLiteral("Mother's hepatitis B"));
        // Return puts a line break between the two lines, and it is stored as \n.
        QTest::keyClick(d.txtPrecautions, Qt::Key_Return);
        QTest::keyClicks(d.txtPrecautions, QStringLiteral("Gloves"));
        const QString question = QStringLiteral("You are about to save the changes made. Do you want to continue?");
        // No at the question stops before any sign-in is asked.
        c.boxes.no(question);
        d.cmdBtn[1]->click();
        c.boxes.yes(question);
        // Yes followed by an empty sign-in also saves nothing, and leaves the dialog in edit mode.
        c.modals.expect("frmTransaction_UserValidation", signIn(QString()));
        d.cmdBtn[1]->click();
        QVERIFY(d.isVisible());
        QCOMPARE(d.cmdBtn[1]->text(), QStringLiteral("Save"));
        QVERIFY(c.logs().isEmpty());
        c.boxes.yes(question);
        c.modals.expect("frmTransaction_UserValidation", signIn(QStringLiteral("N001")));
        c.boxes.ok(QStringLiteral("Successfully updated precautions for the patient."));
        d.cmdBtn[1]->click();
        // Success closes the dialog.
        QVERIFY(!d.isVisible());
        const QString text = QStringLiteral("Mother's hepatitis B\nGloves");
        QCOMPARE(c.history(QStringLiteral("Precautions")), text);
        // The log row carries the whole text, line break included, after "UPDATE PRECAUTIONS: ",
        // signed by N001.
        QCOMPARE(c.logs(), QStringList{QStringLiteral("UPDATE PRECAUTIONS: ") + text + QStringLiteral("/N001")});
        c.boxes.verifyDone();
    }

    void outPatientNumberAndMissingHistory()
    {
        MeasuresCase c;
        struct Case {
            QString idNum;
            bool hasRow;
        };
        // 126002 loses its history row, which is the case the second pass runs into.
        c.db.conn().Execute(QStringLiteral("DELETE FROM PATIENT_DATA.tbPatientHistory WHERE IDNum = '126002'"));
        // 126201B keeps its history row; 126002 now has none.
        for (const Case &k : {Case{QStringLiteral("126201B"), true}, Case{QStringLiteral("126002"), false}}) {
            c.open(k.idNum);
            frmPrecautions d;
            d.show();
            d.cmdBtn[1]->click();
            d.txtPrecautions->setPlainText(QStringLiteral("AIRBORNE"));
            c.boxes.yes(QStringLiteral("Do you want to continue?"));
            c.modals.expect("frmTransaction_UserValidation", signIn(QStringLiteral("N001")));
            // A missing history row is reported after the sign-in; the dialog stays open and no
            // log row is written.
            if (k.hasRow)
                c.boxes.ok(QStringLiteral("Successfully updated precautions for the patient."));
            else
                c.boxes.ok(QStringLiteral("The admission has no history record; the precautions were not saved."));
            d.cmdBtn[1]->click();
            QCOMPARE(d.isVisible(), !k.hasRow);
            QCOMPARE(c.logs(k.idNum).size(), k.hasRow ? 1 : 0);
        }
        // 126201B's precautions land in PATIENT_DATA.tbOutpatientHistory.
        QCOMPARE(c.history(QStringLiteral("Precautions"), QStringLiteral("PATIENT_DATA.tbOutpatientHistory"), QStringLiteral("126201B")),
                 QStringLiteral("AIRBORNE"));
        // kA's own history is left untouched by both passes.
        QVERIFY(c.history(QStringLiteral("Precautions")) != QLatin1String("AIRBORNE"));
        c.boxes.verifyDone();
    }
};

NURSERY_TEST(HeightWeightTest)
NURSERY_TEST(PrecautionsTest)
#include "MeasuresTest.moc"
