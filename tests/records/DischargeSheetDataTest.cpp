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
        return {idNum, instructions, QStringLiteral("Meds"), QStringLiteral("N002"), QStringLiteral("N002"), QStringLiteral("Dr."),
                QStringLiteral("1 week"), changed, 0};
    }

private slots:
    void sheetWritesByChangedFlagAndDiet()
    {
        SheetDatabase t;
        const QString call = QStringLiteral("STATION.sp_Nurse_Update_DischargeInstructions_MedicationsSheet");
        const QString row = QStringLiteral("SELECT Instructions || '|' || COALESCE(Diet, '-') || '|' || COALESCE(UpdatedBy, '-') "
                                           "FROM STATION.tbNurseDischargeSheet WHERE IDNum = ?");
        // unchanged: the stored sheet stays as it is
        const auto run = [&t, &call](const QVariantList &args) {
            recordstest::callForBaby(t.conn(), QStringLiteral("126014"), call, args, Act::DischargeSheet);
        };
        run(write(QStringLiteral("126014"), QStringLiteral("Other"), false));
        QCOMPARE(t.text(row, {QStringLiteral("126014")}), QStringLiteral("Sunlight exposure every morning for 15 minutes.|-|-"));
        // the newer form's tenth value, the diet
        QVariantList withDiet = write(QStringLiteral("126014"), QStringLiteral("New"), true);
        withDiet << QStringLiteral("Breast milk");
        run(withDiet);
        QCOMPARE(t.text(row, {QStringLiteral("126014")}), QStringLiteral("New|Breast milk|N002"));
        // nine values keep the diet
        run(write(QStringLiteral("126014"), QStringLiteral("Newer"), true));
        QCOMPARE(t.text(row, {QStringLiteral("126014")}), QStringLiteral("Newer|Breast milk|N002"));
        QCOMPARE(t.text(QStringLiteral("SELECT COUNT(*) FROM STATION.tbNurseDischargeSheet WHERE IDNum = ?"), {QStringLiteral("126014")}),
                 QStringLiteral("1"));
    }

    void nothingIsFiledWithoutAnAdmission()
    {
        SheetDatabase t;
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
