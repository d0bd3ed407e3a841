/*
 * Checks the discharge-sheet procedure and the SaveDischargeSheet, SaveHomeCarePlan and
 * ReadDischargeSheet calls against a SheetDatabase fixture. In it, admission 126014 has a stored
 * sheet and 126018 has none. Writes go through recordstest::callForBaby with positional values,
 * the last of which is the sheet as the caller was shown it. The procedure refuses a write when
 * that shown sheet differs from the stored one. Each check reads back single values with t.text or
 * whole rows with storedSheet.
 */
#include "platform/db/DbError.h"
#include "records/GateCall.h"
#include "records/DischargeSheetData.h"
#include "records/SheetFixture.h"
#include "support/TestRegistry.h"

using testsupport::SheetDatabase;

// What the server keeps of the sheet writes of both sheet forms.
class DischargeSheetDataTest : public QObject {
    Q_OBJECT

    static QVariantList write(const QString &idNum, const QString &instructions, bool changed)
    {
        // Nine positional values: the admission, the instructions, fixed texts that include N002
        // as the nurse recorded in UpdatedBy, the changed flag and a trailing 0.
        return {idNum, instructions, QStringLiteral("Meds"), QStringLiteral("N002"), QStringLiteral("N002"), QStringLiteral("Dr."),
                QStringLiteral("1 week"), changed, 0};
    }

    // The sheet's texts as stored, as a window that read it shows them; empty without one.
    static QVariantList storedSheet(SheetDatabase &t, const QString &idNum)
    {
        const db::Recordset rs = t.conn().Query(QStringLiteral("SELECT Instructions, Medications, CheckUpTo, CheckUpInOn, Diet "
                                                               "FROM STATION.tbNurseDischargeSheet WHERE IDNum = ?"),
                                                {idNum});
        // Gives the first row of texts, or an empty list when the admission has no sheet.
        return rs.IsEOF() ? QVariantList() : rs.rows().front();
    }

private slots:
    void sheetWritesByChangedFlagAndDiet()
    {
        SheetDatabase t;
        const QString call = QStringLiteral("STATION.sp_Nurse_Update_DischargeInstructions_MedicationsSheet");
        // The row joins instructions, diet and updater with '|', writing '-' for null, so one
        // string checks all three.
        const QString row = QStringLiteral("SELECT Instructions || '|' || COALESCE(Diet, '-') || '|' || COALESCE(UpdatedBy, '-') "
                                           "FROM STATION.tbNurseDischargeSheet WHERE IDNum = ?");
        // each write shown the sheet as it is stored
        const auto run = [&t, &call](QVariantList args) {
            // Pads to ten values, leaving the diet null when it is not given, so the shown sheet
            // always arrives as the eleventh value.
            while (args.size() < 10)
                args << QVariant();
            args << QVariant(storedSheet(t, QStringLiteral("126014")));
            recordstest::callForBaby(t.conn(), QStringLiteral("126014"), call, args, Act::DischargeSheet);
        };
        // unchanged: the stored sheet stays as it is
        run(write(QStringLiteral("126014"), QStringLiteral("Other"), false));
        // With changed false nothing is written: the seeded instructions stay, and diet and
        // updater remain null.
        QCOMPARE(t.text(row, {QStringLiteral("126014")}), QStringLiteral("Sunlight exposure every morning for 15 minutes.|-|-"));
        // the newer form's tenth value, the diet
        QVariantList withDiet = write(QStringLiteral("126014"), QStringLiteral("New"), true);
        withDiet << QStringLiteral("Breast milk");
        run(withDiet);
        QCOMPARE(t.text(row, {QStringLiteral("126014")}), QStringLiteral("New|Breast milk|N002"));
        // nine values keep the diet
        run(write(QStringLiteral("126014"), QStringLiteral("Newer"), true));
        // A null diet leaves the stored "Breast milk" in place.
        QCOMPARE(t.text(row, {QStringLiteral("126014")}), QStringLiteral("Newer|Breast milk|N002"));
        // Every write updated the one row and none added a second.
        QCOMPARE(t.text(QStringLiteral("SELECT COUNT(*) FROM STATION.tbNurseDischargeSheet WHERE IDNum = ?"), {QStringLiteral("126014")}),
                 QStringLiteral("1"));
    }

    // A write shown another sheet than the stored one, or none where one is stored, writes
    // nothing and says what the sheet holds now; a sheet shown where none is stored now was
    // deleted meanwhile.
    void sheetWrittenOnlyOverTheShownOne_data()
    {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QVariant>("shown");
        QTest::addColumn<QString>("words");
        const QString changed = QStringLiteral(" was changed at another station since it was shown: it now holds instructions \"Sunlight");
        QTest::newRow("another sheet shown") << QStringLiteral("126014")
                                             << QVariant(QVariantList{QStringLiteral("Old"), QString(), QString(), QString(), QString()})
                                             << changed;
        QTest::newRow("none shown, one stored") << QStringLiteral("126014") << QVariant() << changed;
        QTest::newRow("one shown, none stored") << QStringLiteral("126018")
                                                << QVariant(QVariantList{QStringLiteral("Old"), QString(), QString(), QString(), QString()})
                                                << QStringLiteral(" was deleted at another station since it was shown. Nothing was saved.");
    }
    void sheetWrittenOnlyOverTheShownOne()
    {
        QFETCH(QString, idNum);
        QFETCH(QVariant, shown);
        QFETCH(QString, words);
        SheetDatabase t;
        const QVariantList before = storedSheet(t, idNum);
        QVariantList args = write(idNum, QStringLiteral("Mine"), true);
        // The tenth value is a null diet; the eleventh is the sheet this write claims it was
        // shown.
        args << QVariant() << shown;
        try {
            recordstest::callForBaby(t.conn(), idNum, QStringLiteral("STATION.sp_Nurse_Update_DischargeInstructions_MedicationsSheet"), args,
                                     Act::DischargeSheet);
            // Reached only if the call did not throw.
            QFAIL("written over a sheet it was not shown");
        } catch (const db::DbError &e) {
            QCOMPARE(e.number(), int(db::DbError::Refused));
            // The message names the sheet, says what changed, and ends with the admission number
            // in brackets.
            QVERIFY2(e.description().contains(QStringLiteral("The discharge sheet of ")) && e.description().contains(words)
                         && e.description().contains(u'(' + idNum + u')'),
                     qPrintable(e.description()));
        }
        // A refused write leaves the stored sheet exactly as it was.
        QCOMPARE(storedSheet(t, idNum), before);
    }

    void nothingIsFiledWithoutAnAdmission()
    {
        SheetDatabase t;
        // The default save carries no admission, so both saves must throw. The counts then confirm
        // that nothing was filed under a blank or space-only IDNum.
        DischargeSheetSave sheet;
        sheet.instructions = sheet.medications = QStringLiteral("x");
        QVERIFY_THROWS_EXCEPTION(db::DbError, SaveDischargeSheet(sheet));
        HomeCarePlanSave plan;
        QVERIFY_THROWS_EXCEPTION(db::DbError, SaveHomeCarePlan(plan));
        QCOMPARE(t.text(QStringLiteral("SELECT COUNT(*) FROM STATION.tbNurseHomeCarePlan WHERE TRIM(IDNum) = ''"), {}), QStringLiteral("0"));
        QCOMPARE(t.text(QStringLiteral("SELECT COUNT(*) FROM STATION.tbNurseDischargeSheet WHERE TRIM(IDNum) = ''"), {}), QStringLiteral("0"));
    }

    void anUnknownAdmissionHasNoSheet()
    {
        SheetDatabase t;
        // An unknown admission has no sheet at all. An admission without a sheet still gives one,
        // with transNum 0 and empty texts but the patient fields filled.
        QVERIFY(!ReadDischargeSheet(QStringLiteral("999999")));
        const std::optional<DischargeSheet> s = ReadDischargeSheet(QStringLiteral("126018"));
        QVERIFY(s);
        QCOMPARE(s->transNum, 0);
        QVERIFY(s->instructions.isEmpty());
        QVERIFY(!s->sex.isEmpty());
    }
};

NURSERY_TEST(DischargeSheetDataTest)
#include "DischargeSheetDataTest.moc"
