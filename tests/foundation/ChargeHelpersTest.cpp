/*
 * Tests the charge helpers: charge slip and credit memo numbers, maximum exam quantities, doctor
 * fees and rates, and patient and package rate classes. Each test opens a SharedDatabase, inserts
 * only the rows it needs with insertRow, calls one helper and compares the result. slipFormat
 * writes a nurse-setup flag and reloads the global parameters, so any helper that reads the slip
 * format sees it. printLines reads the credit memo print table back in LineNo order. Many cases
 * pass keys with spaces around them to show that the helpers trim their arguments before the
 * lookup.
 */
#include "foundation/Globals.h"
#include "foundation/MainWindowHooks.h"
#include "foundation/charges/ChargeHelpers.h"
#include "foundation/settings/Parameters.h"
#include "platform/db/DbError.h"
#include "server/Rows.h"
#include "support/Fixtures.h"
#include "support/SharedDatabase.h"
#include "support/TestRegistry.h"

#include <QTest>

using server::insertRow;
using testsupport::SharedDatabase;

namespace {

// The IDNum, or IdNum, written into every patient-linked row these tests insert.
const QString kId = QStringLiteral("126001");

// Writes FifteenCSlipFormat as an active nurse-setup row, then reloads gParameters(). Helpers read
// the setting from the loaded parameters, not from the table, so without the reload the new row
// would not be seen.
void slipFormat(db::Connection &c, bool fifteen)
{
    insertRow(c, "STATION.tbNurseSetup", {{"Field", "FifteenCSlipFormat"}, {"value", fifteen ? "1" : "0"}, {"status", "1"}});
    gParameters().LoadParameters(c);
}

// Returns each credit memo print line as a list in LineNo order. Amount is read as whole centavos
// so money compares exactly: 1234.56 comes back as 123456.
QList<QVariantList> printLines(db::Connection &c)
{
    db::Recordset rs = c.Query(QStringLiteral("SELECT UserID, RefNum, Description, Quantity, Amount, ChargeSlip, QtyIssued, IDNum "
                                              "FROM INVENTORY.tbInvCMPrint ORDER BY LineNo"));
    QList<QVariantList> out;
    for (; !rs.IsEOF(); rs.MoveNext())
        out << QVariantList{rs["UserID"].text(), rs["RefNum"].text(), rs["Description"].text(), rs["Quantity"].toDouble(),
                            rs["Amount"].toMoney().centavos(), rs["ChargeSlip"].text(), rs["QtyIssued"].toInt32(), rs["IDNum"].text()};
    return out;
}

} // namespace

class ChargeHelpersTest : public QObject {
    Q_OBJECT
private slots:
    // Lists each table where a charge slip number can stand, once for each slip format. The daily
    // bills and the stock card always count. The cash assessment counts only under the fifteen
    // format. With no table holding 1000, the number is free.
    void slipNumberIsUsedWhereItStands_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("fifteen");
        QTest::addColumn<bool>("used");
        for (bool fifteen : {false, true}) {
            const char *format = fifteen ? "fifteen" : "plain";
            QTest::addRow("in-patient bill, %s", format) << "BILLING.tbBillDailyBill" << fifteen << true;
            QTest::addRow("out-patient bill, %s", format) << "BILLING.tbBillOPDailyOut" << fifteen << true;
            QTest::addRow("stock card, %s", format) << "INVENTORY.tbInvStockcard" << fifteen << true;
            QTest::addRow("cash assessment, %s", format) << "BILLING.tbCashAssessment" << fifteen << fifteen;
            // An empty table name means no row holding 1000 is written anywhere.
            QTest::addRow("nowhere, %s", format) << "" << fifteen << false;
        }
    }
    void slipNumberIsUsedWhereItStands()
    {
        QFETCH(QString, table);
        QFETCH(bool, fifteen);
        QFETCH(bool, used);
        SharedDatabase db;
        db::Connection &c = db.conn();
        // The format is set before any rows are written, so the helper already runs under it.
        slipFormat(c, fifteen);
        // Another number everywhere, so only the table of the case can answer.
        insertRow(c, "BILLING.tbBillDailyBill", {{"IDNum", kId}, {"RefNum", "2000"}});
        insertRow(c, "INVENTORY.tbInvStockcard", {{"IdNum", kId}, {"RefNum", "2001"}});
        // Each table gets its own insert: the stock card names its patient column IdNum, and the
        // cash assessment row also carries an AssessType.
        if (table == QLatin1String("BILLING.tbCashAssessment"))
            insertRow(c, "BILLING.tbCashAssessment", {{"RefNum", "1000"}, {"IDNum", kId}, {"AssessType", "NU"}});
        else if (table == QLatin1String("INVENTORY.tbInvStockcard"))
            insertRow(c, table, {{"IdNum", kId}, {"RefNum", "1000"}});
        else if (!table.isEmpty())
            insertRow(c, table, {{"IDNum", kId}, {"RefNum", "1000"}});
        // " 1000 " matches the stored 1000 only after trimming. The "100" check shows that the
        // whole number must match, so a prefix of 1000, 2000 or 2001 is not enough.
        QCOMPARE(IsChargeSlipNoUsed(QStringLiteral(" 1000 ")), used);
        QVERIFY(!IsChargeSlipNoUsed(QStringLiteral("100")));
    }

    // The next slip number reaches the main window only through the showNextChargeSlip hook. This
    // test records every value passed to the hook.
    void nextSlipNumberReachesTheMainWindow()
    {
        SharedDatabase db;
        QStringList shown;
        // The lambda captures the local list by reference, so the hook is cleared again before the
        // list goes out of scope.
        mainWindowHooks().showNextChargeSlip = [&](const QString &next) { shown << next; };
        ShowNextChargeSlipNo(); // no counter row: the label keeps its caption
        // The counter row is written with executeAsOwner rather than insertRow. The second call
        // then has a ChargeSlip of 1001 to show.
        testsupport::TestDatabase::executeAsOwner(db.conn(), QStringLiteral("INSERT INTO STATION.tbNURChargeSlip (ChargeSlip, AssessmentNum) VALUES (1001, 501)"));
        ShowNextChargeSlipNo();
        mainWindowHooks().showNextChargeSlip = nullptr;
        // The hook received exactly one value: only the call made after the counter row existed
        // passed anything on.
        QCOMPARE(shown, QStringList{"1001"});
    }

    // MaxQty is returned only for a procedure whose quantity is open. A Null MaxQty, a closed
    // quantity or a Null Isprocedure each give 1.
    void maximumQuantity_data()
    {
        QTest::addColumn<QVariant>("isProcedure");
        QTest::addColumn<QVariant>("openQuantity");
        QTest::addColumn<QVariant>("maxQty");
        QTest::addColumn<double>("expected");
        QTest::newRow("open procedure, Null max") << QVariant(1) << QVariant(1) << QVariant() << 1.0;
        QTest::newRow("open procedure, max 5") << QVariant(1) << QVariant(1) << QVariant(5) << 5.0;
        QTest::newRow("closed quantity") << QVariant(1) << QVariant(0) << QVariant(5) << 1.0;
        QTest::newRow("not a procedure") << QVariant() << QVariant(1) << QVariant(5) << 1.0;
    }
    void maximumQuantity()
    {
        QFETCH(QVariant, isProcedure);
        QFETCH(QVariant, openQuantity);
        QFETCH(QVariant, maxQty);
        QFETCH(double, expected);
        SharedDatabase db;
        // The same row goes into the lab, X-ray and ultrasound catalogues, each keyed by its own
        // ID column. One data row therefore checks all three readers.
        const std::pair<const char *, const char *> catalogues[] = {
            {"BUILD_FILE.tbCoLabExam", "LabExamID"}, {"BUILD_FILE.tbCoXrayExam", "XrayExamID"}, {"BUILD_FILE.tbCoUltraExam", "UltraExamID"}};
        for (const auto &[table, key] : catalogues)
            insertRow(db.conn(), table, {{key, "E1"}, {"Isprocedure", isProcedure}, {"Openquantity", openQuantity}, {"MaxQty", maxQty}});
        // The lab lookup trims " E1 " before matching.
        QCOMPARE(GetLabExamMaxQty(QStringLiteral(" E1 ")), expected);
        QCOMPARE(GetXrayExamMaxQty(QStringLiteral("E1")), expected);
        QCOMPARE(GetUltrasoundExamMaxQty(QStringLiteral("E1")), expected);
        // An exam in no catalogue gives the same 1 as the refused cases.
        QCOMPARE(GetLabExamMaxQty(QStringLiteral("E9")), 1.0);
    }

    void creditMemoLinesPerUser()
    {
        SharedDatabase db;
        db::Connection &c = db.conn();
        // The description is 120 characters: 90 of D, then 30 of x. The stored line keeps only the
        // first 90, as the comparison below shows.
        const QString description = QString(90, u'D') + QString(30, u'x');
        // Parsing "1234.56" reads back as 123456 centavos, and the quantity 2.5 keeps its
        // fraction.
        AppendCreditMemoLine("N001", "CM0001", description, 2.5, db::Money::parse("1234.56"), "1001", 3, kId);
        AppendCreditMemoLine("N002", "CM0002", "GAUZE", 1, db::Money::fromCentavos(500), "1002", 1, kId);
        // N001's line is the first one back, because printLines orders by LineNo and N001's line
        // was appended first.
        QCOMPARE(printLines(c).first(),
                 (QVariantList{"N001", "CM0001", QString(90, u'D'), 2.5, qint64(123456), "1001", 3, kId}));

        // A number too long for its parameter is refused, not cut, and nothing is written.
        try {
            AppendCreditMemoLine("N001", "CM0001", "GAUZE", 1, {}, "12345678901", 1, kId);
            QFAIL("an 11-character charge slip was accepted");
        } catch (const db::DbError &e) {
            QCOMPARE(e.number(), int(db::DbError::Overflow));
            QVERIFY(e.description().contains(QLatin1String("@strChargeSlip")));
        }
        // There are still two lines, so the refused append wrote no part of a row.
        QCOMPARE(printLines(c).size(), 2);

        // The erase matches user, patient and memo number together. It removes N001's line and
        // leaves N002's line for the same patient.
        EraseCreditMemo("N001", kId, "CM0001");
        QCOMPARE(printLines(c).size(), 1);
        QCOMPARE(printLines(c).first().first().toString(), QStringLiteral("N002"));
        // An 11-character user code makes the erase throw a DbError instead of deleting nothing.
        QVERIFY_THROWS_EXCEPTION(db::DbError, EraseCreditMemo("N0000000001", kId, "CM0001"));
    }

    // Only the CreditMemoNum column is compared. The trimmed " CM0001 " matches. Another memo
    // number does not, and neither does the row's RefNum of 1000.
    void creditMemoNumberIsUsedOnAStockCard()
    {
        SharedDatabase db;
        insertRow(db.conn(), "INVENTORY.tbInvStockcard", {{"IdNum", kId}, {"RefNum", "1000"}, {"CreditMemoNum", "CM0001"}});
        QVERIFY(IsCreditMemoNoUsed(QStringLiteral(" CM0001 ")));
        QVERIFY(!IsCreditMemoNoUsed(QStringLiteral("CM0002")));
        QVERIFY(!IsCreditMemoNoUsed(QStringLiteral("1000")));
    }

    void doctorsFees()
    {
        SharedDatabase db;
        db::Connection &c = db.conn();
        insertRow(c, "BUILD_FILE.tbCoDoctorBill", {{"DoctorID", "D001"}, {"Amount", 1500.0}, {"Status", 1}});
        // A fee counts only with Status 1 and a nonzero Amount. Each of D002's rows fails one of
        // these. D003 has no row at all.
        insertRow(c, "BUILD_FILE.tbCoDoctorBill", {{"DoctorID", "D002"}, {"Amount", 1500.0}, {"Status", 0}});
        insertRow(c, "BUILD_FILE.tbCoDoctorBill", {{"DoctorID", "D002"}, {"Amount", 0.0}, {"Status", 1}});
        QVERIFY(HasDoctorFee(QStringLiteral(" D001 ")));
        QVERIFY(!HasDoctorFee(QStringLiteral("D002")));
        QVERIFY(!HasDoctorFee(QStringLiteral("D003")));

        // Rates are looked up by doctor and rate class, both trimmed. A Null Amount and a missing
        // class both come back as zero money.
        insertRow(c, "BUILD_FILE.tbCoDoctorRate", {{"DoctorID", "D002"}, {"RateClass", "B"}, {"Amount", "1250.75"}});
        insertRow(c, "BUILD_FILE.tbCoDoctorRate", {{"DoctorID", "D002"}, {"RateClass", "C"}, {"Amount", QVariant()}});
        // The text "1250.75" in the Amount column reads back as 125075 centavos.
        QCOMPARE(GetDoctorRate(QStringLiteral("D002 "), QStringLiteral(" B")).centavos(), qint64(125075));
        QCOMPARE(GetDoctorRate(QStringLiteral("D002"), QStringLiteral("C")).centavos(), qint64(0));
        QCOMPARE(GetDoctorRate(QStringLiteral("D002"), QStringLiteral("A")).centavos(), qint64(0));

        // There are two out-patient visits. The default visit, 126201B, is given RateType C below.
        // The second visit keeps a Null RateType, and 126299B has no visit at all.
        fixtures::addOutPatientVisit(c);
        fixtures::OutPatientRow other;
        other.idNum = QStringLiteral("126202B");
        fixtures::addOutPatientVisit(c, other);
        c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbOutPatient SET RateType = 'C' WHERE IDNum = '126201B'"));
        // The result is the visit's RateType, found by the trimmed ID. A Null RateType and an
        // unknown ID both give an empty string.
        QCOMPARE(GetOPDClassification(QStringLiteral(" 126201B ")), QStringLiteral("C"));
        QCOMPARE(GetOPDClassification(QStringLiteral("126202B")), QString()); // Null
        QCOMPARE(GetOPDClassification(QStringLiteral("126299B")), QString());
    }

    void patientRateClass_data()
    {
        QTest::addColumn<QVariant>("isSpecial"); // invalid: no flag row at all
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("expected");
        const QVariant noRow(QMetaType::fromType<QDateTime>()); // a marker, never stored
        // For both patient types, IsSpecial 1 and 9 give F, while 2, Null and a missing patient
        // row give C. IsSpecial 0 gives C for an in-patient and A for an out-patient.
        for (const QString type : {"I", "O"}) {
            const bool out = type == QLatin1String("O");
            QTest::addRow("0, %s", qPrintable(type)) << QVariant(0) << type << (out ? "A" : "C");
            QTest::addRow("1, %s", qPrintable(type)) << QVariant(1) << type << "F";
            QTest::addRow("9, %s", qPrintable(type)) << QVariant(9) << type << "F";
            QTest::addRow("2, %s", qPrintable(type)) << QVariant(2) << type << "C";
            QTest::addRow("Null, %s", qPrintable(type)) << QVariant(QMetaType::fromType<int>()) << type << "C";
            QTest::addRow("no row, %s", qPrintable(type)) << noRow << type << "C";
        }
    }
    void patientRateClass()
    {
        QFETCH(QVariant, isSpecial);
        QFETCH(QString, type);
        QFETCH(QString, expected);
        SharedDatabase db;
        db::Connection &c = db.conn();
        // Room NICU-13 is filed under class C, and each case asks about this room.
        fixtures::addRoom(c, QStringLiteral("NICU-13"), QStringLiteral("C"));
        const QString id = type == QLatin1String("O") ? QStringLiteral("126201B") : kId;
        // A value typed as QDateTime is the marker for "no row": neither an admission nor a visit
        // is written for this case.
        if (isSpecial.typeId() != QMetaType::QDateTime) {
            if (type == QLatin1String("O"))
                fixtures::addOutPatientVisit(c);
            else
                fixtures::addAdmission(c);
            const QString table = type == QLatin1String("O") ? QStringLiteral("tbOutPatient") : QStringLiteral("tbPatient2");
            // A Null flag typed as int is passed on as an empty QVariant, so the UPDATE writes a
            // plain Null.
            c.Execute(QStringLiteral("UPDATE PATIENT_DATA.%1 SET IsSpecial = ? WHERE IDNum = ?").arg(table),
                      {isSpecial.isNull() ? QVariant() : isSpecial, id});
        }
        QCOMPARE(GetPatientRateClass(id, type, QStringLiteral("NICU-13")), expected);
    }

    // A rate comes back as text with a leading space when it is not negative, and with no trailing
    // zeros. So 250.0 gives " 250", "250.50" gives " 250.5" and -5 gives "-5". A Null rate, class
    // F (which has no column), a lower-case class and an unknown package give no value. " A "
    // shows that the rate class is trimmed.
    void packageRate_data()
    {
        QTest::addColumn<QString>("package");
        QTest::addColumn<QString>("rateClass");
        QTest::addColumn<QVariant>("expected"); // invalid: no rate
        QTest::newRow("A") << "PKG01" << " A " << QVariant(" 250");
        QTest::newRow("B, centavos") << "PKG01" << "B" << QVariant(" 250.5");
        QTest::newRow("C, negative") << "PKG01" << "C" << QVariant("-5");
        QTest::newRow("D, zero") << "PKG01" << "D" << QVariant(" 0");
        QTest::newRow("E, Null") << "PKG01" << "E" << QVariant();
        QTest::newRow("F") << "PKG01" << "F" << QVariant();
        QTest::newRow("lower case") << "PKG01" << "a" << QVariant();
        QTest::newRow("unknown package") << "PKG09" << "A" << QVariant();
    }
    void packageRate()
    {
        QFETCH(QString, package);
        QFETCH(QString, rateClass);
        QFETCH(QVariant, expected);
        SharedDatabase db;
        insertRow(db.conn(), "INVENTORY.tbInvPackage",
                  {{"PackageID", "PKG01"}, {"RateA", 250.0}, {"RateB", "250.50"}, {"RateC", -5.0}, {"RateD", 0.0}, {"RateE", QVariant()}});
        // The optional separates a missing rate from a zero rate: RateD of 0.0 gives " 0", not an
        // empty optional.
        const std::optional<QString> rate = GetPackageRate(package, rateClass);
        QCOMPARE(rate.has_value(), expected.isValid());
        if (rate)
            QCOMPARE(*rate, expected.toString());
    }
};

NURSERY_TEST(ChargeHelpersTest)
#include "ChargeHelpersTest.moc"
