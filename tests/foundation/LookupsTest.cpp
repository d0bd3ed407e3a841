/*
 * Checks the database look-ups against a shared test database: each test inserts the rows it
 * needs, calls a look-up and compares the result, and many then break a table with
 * fixtures::breakTable to see how failure is handled. Three failure styles appear. Some look-ups
 * throw db::DbError, some show one notice box, scripted with MessageScript and kNotice, and return
 * empty or false, and GetPayorDescription returns empty with no box. Several look-ups also take
 * the admission that clsPatientSearch reads, and that overload must agree with the id-based call.
 * Many look-ups trim their text arguments, which the padded inputs check.
 */
#include "foundation/checks/Lookups.h"
#include "foundation/checks/LookupNotices.h"
#include "components/search/PatientSearch.h"
#include "platform/db/DbError.h"
#include "server/Rows.h"
#include "support/CheckFixtures.h"
#include "support/Fixtures.h"
#include "support/MessageScript.h"
#include "support/SharedDatabase.h"
#include "support/TestRegistry.h"

#include <QTest>

using server::insertRow;
using testsupport::MessageScript;
using testsupport::SharedDatabase;

namespace {

// The id under which the tests read the default admission fixture and the rows they insert by
// hand.
const QString kId = QStringLiteral("126001");
// The text that a look-up's notice box must carry when it reports a failure instead of throwing.
const QString kNotice = QStringLiteral("Please notify your IT department.");

// Adds the fixture admission with the given payor account, room and room class; all other fields
// keep the fixture's defaults.
void admission(db::Connection &c, const QString &account = {}, const QString &room = QStringLiteral("NICU-01"),
               const QString &roomClass = QStringLiteral("C"))
{
    fixtures::AdmissionRow a;
    a.account = account;
    a.room = room;
    a.roomClass = roomClass;
    fixtures::addAdmission(c, a);
}

// The admission as the chart's header reads it, once, for the look-ups that take it.
components::AdmissionRecord &readAdmission(components::clsPatientSearch &patients, db::Connection &c, const QString &idNum)
{
    // Reads the admission through clsPatientSearch; the returned reference points into patients,
    // so it lasts only as long as that object.
    patients.InitConnection(c, QString());
    if (!patients.ValidateAdmission(idNum))
        QTest::qFail("the admission was not read", __FILE__, __LINE__);
    return patients.Admission;
}

} // namespace

class LookupsTest : public QObject {
    Q_OBJECT
private slots:
    void roomAndCodes()
    {
        SharedDatabase t;
        auto &c = t.conn();
        fixtures::addRoom(c, QStringLiteral("NICU-13"), QStringLiteral("C"));
        // RoomClassID is Null here, the case that GetRoomClass treats as bad data.
        insertRow(c, "BUILD_FILE.tbCoRoom", {{"RoomID", "NICU-99"}, {"StationID", "NIC"}, {"RoomClassID", QVariant()}});
        // The room id is trimmed before matching; an unknown room yields an empty string, not an
        // error.
        QCOMPARE(GetRoomClass(QStringLiteral(" NICU-13 ")), QStringLiteral("C"));
        QCOMPARE(GetRoomClass(QStringLiteral("NOWHERE")), QString());
        QVERIFY_THROWS_EXCEPTION(db::DbError, GetRoomClass(QStringLiteral("NICU-99"))); // a room without a class is bad data

        insertRow(c, "BUILD_FILE.tbCoARCode", {{"RevenueID", "PH"}, {"StationID", "NIC"}, {"Mode", "1"}, {"ARCode", "AR-PH"}});
        // This row exists but has a Null ARCode, which reads as empty; a station with no row does
        // the same.
        insertRow(c, "BUILD_FILE.tbCoARCode", {{"RevenueID", "PH"}, {"StationID", "NIC"}, {"Mode", "2"}, {"ARCode", QVariant()}});
        QCOMPARE(GetARCode(QStringLiteral("PH "), QStringLiteral(" NIC"), QStringLiteral("1")), QStringLiteral("AR-PH"));
        QCOMPARE(GetARCode(QStringLiteral("PH"), QStringLiteral("NIC"), QStringLiteral("2")), QString());
        QCOMPARE(GetARCode(QStringLiteral("PH"), QStringLiteral("ICU"), QStringLiteral("1")), QString());

        insertRow(c, "INVENTORY.tbInvLocation", {{"LocationID", "CS01"}, {"Location", "CSR"}, {"InventoryType", "C"}});
        // A Null inventory type, like an unknown location id, reads as empty; only an unreadable
        // table throws.
        insertRow(c, "INVENTORY.tbInvLocation", {{"LocationID", "PH01"}, {"Location", "PHARMACY"}, {"InventoryType", QVariant()}});
        QCOMPARE(GetLocationInventoryType(QStringLiteral(" CS01")), QStringLiteral("C"));
        QCOMPARE(GetLocationInventoryType(QStringLiteral("PH01")), QString());
        QCOMPARE(GetLocationInventoryType(QStringLiteral("XX")), QString());

        fixtures::breakTable(c, QStringLiteral("INVENTORY.tbInvLocation"));
        QVERIFY_THROWS_EXCEPTION(db::DbError, GetLocationInventoryType(QStringLiteral("CS01")));
    }

    void admissionPackageAndMasterFields()
    {
        SharedDatabase t;
        auto &c = t.conn();
        // The patient has no middle name and sex F; the other fields keep the fixture values,
        // among them hospital number H1, which is used below.
        fixtures::addPatient(c, {.middle = QString(), .sex = QStringLiteral("F")});
        admission(c);
        insertRow(c, "BUILD_FILE.tbCoAdmPackage", {{"PackageID", "PKG01"}, {"Package", "NEWBORN CARE PACKAGE"}});
        insertRow(c, "BUILD_FILE.tbCoAdmPackage", {{"PackageID", "PKG02"}, {"Package", "ER PACKAGE"}});
        // tbPatient2 holds the in-patient's package, and tbOutPatient holds the out-patient
        // visit's own package.
        c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient2 SET PackageID = 'PKG01'"));
        insertRow(c, "PATIENT_DATA.tbOutPatient", {{"IDNum", "126201B"}, {"HospNum", "H1"}, {"AdmDate", QDateTime::currentDateTime()},
                                                   {"PackageID", "PKG02"}});
        // The patient type is trimmed: " I " reads the in-patient package and "O" the out-patient
        // one.
        QCOMPARE(GetAdmissionPackage(kId, QStringLiteral(" I ")), QStringLiteral("NEWBORN CARE PACKAGE"));
        QCOMPARE(GetAdmissionPackage(QStringLiteral("126201B"), QStringLiteral("O")), QStringLiteral("ER PACKAGE"));
        QCOMPARE(GetAdmissionPackage(kId, QStringLiteral("O")), QString()); // not an out-patient visit
        // A package id with no row in tbCoAdmPackage gives an empty description.
        c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient2 SET PackageID = 'GONE'"));
        QCOMPARE(GetAdmissionPackage(kId, QStringLiteral("I")), QString());

        QCOMPARE(GetPatientMasterField(QStringLiteral("H1"), QStringLiteral("SEX")), QStringLiteral("F"));
        QCOMPARE(GetPatientMasterField(QStringLiteral("H1"), QStringLiteral("MIDDLENAME")), QString()); // none given
        QCOMPARE(GetPatientMasterField(QStringLiteral("H9"), QStringLiteral("SEX")), QString());
        // The field name must be in upper case, so "sex" throws; LASTNAME throws too, while an
        // unknown hospital number only gives empty.
        QVERIFY_THROWS_EXCEPTION(db::DbError, GetPatientMasterField(QStringLiteral("H1"), QStringLiteral("sex")));
        QVERIFY_THROWS_EXCEPTION(db::DbError, GetPatientMasterField(QStringLiteral("H1"), QStringLiteral("LASTNAME")));
    }

    void marvoleRateClass_data()
    {
        QTest::addColumn<QVariant>("marvole"); // invalid: no row
        QTest::addColumn<QString>("patientType");
        QTest::addColumn<QString>("expected");
        // With no Marvole row the result is A. With "0" it is B only for the type "O" exactly,
        // since "O " is not trimmed. "1" and "JC" give F, but the match is case-sensitive, so
        // "jc", like "2", gives C, which is also the class this test sets on NICU-13.
        QTest::newRow("not in the programme") << QVariant() << "I" << "A";
        QTest::newRow("0, out-patient") << QVariant("0") << "O" << "B";
        QTest::newRow("0, type with a blank") << QVariant("0") << "O " << "C";
        QTest::newRow("0, in-patient") << QVariant("0") << "I" << "C";
        QTest::newRow("1") << QVariant("1") << "I" << "F";
        QTest::newRow("JC") << QVariant("JC") << "O" << "F";
        QTest::newRow("jc in small letters") << QVariant("jc") << "I" << "C";
        QTest::newRow("2") << QVariant("2") << "O" << "C";
    }
    void marvoleRateClass()
    {
        QFETCH(QVariant, marvole);
        QFETCH(QString, patientType);
        QFETCH(QString, expected);
        SharedDatabase t;
        fixtures::addRoom(t.conn(), QStringLiteral("NICU-13"), QStringLiteral("C"));
        // An invalid QVariant means no row at all, which differs from the Null Marvole tested
        // below.
        if (marvole.isValid())
            insertRow(t.conn(), "PATIENT_DATA.tbPatientMarvole", {{"IDNum", kId}, {"Marvole", marvole}});
        QCOMPARE(GetMarvoleRateClass(kId, patientType, QStringLiteral("NICU-13")), expected);
    }

    void marvoleNullStops()
    {
        SharedDatabase t;
        insertRow(t.conn(), "PATIENT_DATA.tbPatientMarvole", {{"IDNum", kId}, {"Marvole", QVariant()}});
        // A Null Marvole throws rather than choosing a class; this test adds no room.
        QVERIFY_THROWS_EXCEPTION(db::DbError, GetMarvoleRateClass(kId, QStringLiteral("I"), QStringLiteral("NICU-13")));
    }

    void precautions_data()
    {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("expected");
        // A leading blank is trimmed, and an id ending in B reads tbOutpatientHistory. The B check
        // looks at the id as given, so "126201B " is sent to tbPatientHistory, where the id still
        // matches.
        QTest::newRow("in-patient") << " 126001" << "FALL RISK";
        QTest::newRow("out-patient") << "126201B" << "CONTACT";
        QTest::newRow("B then a blank reads the in-patients") << "126201B " << "WRONG TABLE";
        // A Null precaution and an absent row both give an empty string.
        QTest::newRow("Null") << "126002" << "";
        QTest::newRow("none") << "126999" << "";
    }
    void precautions()
    {
        QFETCH(QString, idNum);
        QFETCH(QString, expected);
        SharedDatabase t;
        auto &c = t.conn();
        insertRow(c, "PATIENT_DATA.tbPatientHistory", {{"IDNum", kId}, {"Precautions", "FALL RISK"}});
        insertRow(c, "PATIENT_DATA.tbPatientHistory", {{"IDNum", "126002"}, {"Precautions", QVariant()}});
        // This in-patient row under an out-patient id only shows which table was read.
        insertRow(c, "PATIENT_DATA.tbPatientHistory", {{"IDNum", "126201B"}, {"Precautions", "WRONG TABLE"}});
        insertRow(c, "PATIENT_DATA.tbOutpatientHistory", {{"IDNum", "126201B"}, {"Precautions", "CONTACT"}});
        QCOMPARE(GetPatientPrecautions(idNum), expected);
    }

    void precautionsFailureShowsTheNotice()
    {
        SharedDatabase t;
        fixtures::breakTable(t.conn(), QStringLiteral("PATIENT_DATA.tbPatientHistory"));
        MessageScript script;
        // One box carrying kNotice is expected, and the look-up then returns empty; verifyDone
        // checks that the scripted box was used.
        script.ok(kNotice);
        QCOMPARE(GetPatientPrecautions(kId), QString());
        script.verifyDone();
    }

    void payor_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QVariant>("second");
        QTest::addColumn<QString>("expected");
        QTest::newRow("own account only") << "" << QVariant() << "PERSONAL";
        // The result joins the first and second payor with "/"; an empty account and H1, the
        // fixtures' hospital number, both read as PERSONAL.
        QTest::newRow("company, then own") << "C001" << QVariant("H1") << "MEDICARD/PERSONAL";
        QTest::newRow("own, then company") << "" << QVariant("C002") << "PERSONAL/PHILAM";
        // A second account that matches no company leaves an empty part after the slash, while a
        // blank second account counts as none.
        QTest::newRow("second matches no company") << "C001" << QVariant("C404") << "MEDICARD/";
        QTest::newRow("blank second") << "C001" << QVariant("  ") << "MEDICARD";
        // When the first account matches no company, the whole result is empty.
        QTest::newRow("first matches no company") << "C404" << QVariant() << "";
    }
    void payor()
    {
        QFETCH(QString, account);
        QFETCH(QVariant, second);
        QFETCH(QString, expected);
        SharedDatabase t;
        auto &c = t.conn();
        fixtures::addCompany(c, QStringLiteral("C001"), QStringLiteral("MEDICARD"));
        fixtures::addCompany(c, QStringLiteral("C002"), QStringLiteral("PHILAM"));
        admission(c, account);
        // A null QVariant binds SQL Null, the case with no second account.
        c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET AccountNumII = ?"), {second});
        QCOMPARE(GetPayorDescription(kId), expected);
        QCOMPARE(GetPayorDescription(QStringLiteral("126999")), QString());
        components::clsPatientSearch patients;
        // The overload on the admission read by clsPatientSearch must give the same text as the
        // id-based call.
        QCOMPARE(GetPayorDescription(readAdmission(patients, c, kId)), expected);
        // an out-patient visit has no in-patient row to name a payor
        fixtures::OutPatientRow visit;
        visit.account = QStringLiteral("C001");
        fixtures::addOutPatientVisit(c, visit);
        QCOMPARE(GetPayorDescription(visit.idNum), QString());
        QCOMPARE(GetPayorDescription(readAdmission(patients, c, visit.idNum)), QString());
    }

    void payorNeverFails()
    {
        SharedDatabase t;
        admission(t.conn());
        fixtures::breakTable(t.conn(), QStringLiteral("BUILD_FILE.tbCoCompany"));
        MessageScript script; // no box either
        // A broken company table gives empty rather than an exception.
        QCOMPARE(GetPayorDescription(kId), QString());
    }

    void revenueCodes()
    {
        SharedDatabase t;
        auto &c = t.conn();
        insertRow(c, "BUILD_FILE.tbCoRevenueCode", {{"RevenueID", "PH"}, {"LocationID", "PH01"}, {"DRCR", "D"}, {"StockCardRevenueID", "PH"}});
        insertRow(c, "BUILD_FILE.tbCoRevenueCode", {{"RevenueID", "LB"}, {"LocationID", QVariant()}, {"DRCR", "D"}});
        // DR has an empty, not Null, location and a DRCR of P; LB has a Null location.
        insertRow(c, "BUILD_FILE.tbCoRevenueCode", {{"RevenueID", "DR"}, {"LocationID", ""}, {"DRCR", "P"}});

        // The revenue id is trimmed; a found location is stored in gRevenueLocationId, and the
        // call returns true.
        QVERIFY(LookupRevenueLocation(QStringLiteral(" PH ")));
        QCOMPARE(gRevenueLocationId, QStringLiteral("PH01"));
        // A code without a location leaves no location behind, not the previous one.
        QVERIFY(!LookupRevenueLocation(QStringLiteral("LB")));
        QCOMPARE(gRevenueLocationId, QString());
        gRevenueLocationId = QStringLiteral("PH01");
        // The global is set first, so that clearing it for an unknown code can be seen.
        QVERIFY(!LookupRevenueLocation(QStringLiteral("XX")));
        QCOMPARE(gRevenueLocationId, QString());

        // DR, whose DRCR is P, qualifies; PH, whose DRCR is D, does not.
        QVERIFY(IsDrCrPRevenue(QStringLiteral("DR")));
        QVERIFY(!IsDrCrPRevenue(QStringLiteral("PH")));
        QVERIFY(IsPharmacyRevenue(QStringLiteral("PH")));
        QVERIFY(!IsPharmacyRevenue(QStringLiteral("LB")));

        gRevenueLocationId = QStringLiteral("PH01");
        fixtures::breakTable(c, QStringLiteral("BUILD_FILE.tbCoRevenueCode"));
        // On a read failure LookupRevenueLocation throws and leaves the global alone, while the
        // two Is... checks each show one kNotice box and return false.
        QVERIFY_THROWS_EXCEPTION(db::DbError, LookupRevenueLocation(QStringLiteral("LB")));
        QCOMPARE(gRevenueLocationId, QStringLiteral("PH01")); // a failure changes nothing
        MessageScript script;
        script.ok(kNotice).ok(kNotice);
        QVERIFY(!IsDrCrPRevenue(QStringLiteral("DR")));
        QVERIFY(!IsPharmacyRevenue(QStringLiteral("PH")));
        script.verifyDone();
    }

    void prcSection_data()
    {
        QTest::addColumn<QString>("otherSection");
        QTest::addColumn<QVariant>("section");
        QTest::addColumn<bool>("prc");
        // True only when OtherSectionID is NR and SectionID, once trimmed, is PRC in capitals; a
        // Null section gives false.
        QTest::newRow("PRC") << "NR" << QVariant("PRC") << true;
        QTest::newRow("PRC with blanks") << "NR" << QVariant(" PRC ") << true;
        QTest::newRow("small letters") << "NR" << QVariant("prc") << false;
        QTest::newRow("other section") << "NR" << QVariant("LAB") << false;
        QTest::newRow("Null section") << "NR" << QVariant() << false;
        QTest::newRow("not an NR item") << "XR" << QVariant("PRC") << false;
    }
    void prcSection()
    {
        QFETCH(QString, otherSection);
        QFETCH(QVariant, section);
        QFETCH(bool, prc);
        SharedDatabase t;
        insertRow(t.conn(), "BUILD_FILE.tbCoOtherRevenue", {{"OtherRevenueID", "OR1"}, {"OtherSectionID", otherSection}, {"SectionID", section}});
        // The item id is trimmed before the look-up.
        QCOMPARE(IsPRCSectionItem(QStringLiteral("OR1 ")), prc);
    }

    void hmoPatient()
    {
        SharedDatabase t;
        auto &c = t.conn();
        // The last argument is the company's type: here P makes its members count as HMO patients,
        // and S does not.
        fixtures::addCompany(c, QStringLiteral("C001"), QStringLiteral("MAXICARE"), QStringLiteral("P"));
        fixtures::addCompany(c, QStringLiteral("C002"), QStringLiteral("EMPLOYEES"), QStringLiteral("S"));
        admission(c, QStringLiteral("C001"));
        fixtures::AdmissionRow other;
        other.idNum = QStringLiteral("126002");
        other.account = QStringLiteral("C002");
        fixtures::addAdmission(c, other);
        // An out-patient visit under the same P-type company, which IsHMOPatient must also find.
        insertRow(c, "PATIENT_DATA.tbOutPatient", {{"IDNum", "126201B"}, {"HospNum", "H1"}, {"AdmDate", QDateTime::currentDateTime()},
                                                   {"AccountNum", "C001"}});
        QVERIFY(IsHMOPatient(QStringLiteral(" 126001")));
        QVERIFY(IsHMOPatient(QStringLiteral("126201B")));
        QVERIFY(!IsHMOPatient(QStringLiteral("126002")));
        QVERIFY(!IsHMOPatient(QStringLiteral("126999")));
        components::clsPatientSearch patients;
        // For each id, the admission overload must agree with the id-based call.
        for (const char *id : {"126001", "126201B", "126002"})
            QCOMPARE(IsHMOPatient(readAdmission(patients, c, QLatin1String(id))), IsHMOPatient(QLatin1String(id)));

        fixtures::breakTable(c, QStringLiteral("BUILD_FILE.tbCoCompany"));
        MessageScript script;
        script.ok(kNotice);
        // A broken company table shows one notice and gives false instead of throwing.
        QVERIFY(!IsHMOPatient(kId));
        script.verifyDone();
    }

    void hmoRate()
    {
        SharedDatabase t;
        auto &c = t.conn();
        fixtures::addCompany(c, QStringLiteral("C001"), QStringLiteral("MAXICARE"), QStringLiteral("P"));
        admission(c, QStringLiteral("C001"), QStringLiteral("NICU-13"), QStringLiteral("C"));
        fixtures::AdmissionRow cash;
        cash.idNum = QStringLiteral("126002");
        fixtures::addAdmission(c, cash);
        // A room class whose id is a single blank, and a room that uses it; GetHMORate prices such
        // a room at zero.
        insertRow(c, "BUILD_FILE.tbCoRoomClass", {{"RoomClassID", " "}, {"Accomodation", "UNCLASSED"}});
        insertRow(c, "BUILD_FILE.tbCoRoom", {{"RoomID", "NICU-99"}, {"StationID", "NIC"}, {"RoomClassID", " "}});
        insertRow(c, "BUILD_FILE.tbCoHMORate", {{"RevenueID", "LB"}, {"ItemID", "CBC"}, {"RoomClassID", "C"}, {"HMORate", 350.25}});

        MessageScript script; // no box on any path
        // Room and item ids are trimmed, and the stored 350.25 comes back as 35025 centavos.
        QCOMPARE(GetHMORate(kId, QStringLiteral("NICU-13 "), QStringLiteral("LB"), QStringLiteral(" CBC")), db::Money::fromCentavos(35025));
        QCOMPARE(GetHMORate(kId, QStringLiteral("NICU-13"), QStringLiteral("LB"), QStringLiteral("FBS")), db::Money()); // no rate
        QCOMPARE(GetHMORate(kId, QStringLiteral("NICU-99"), QStringLiteral("LB"), QStringLiteral("CBC")), db::Money()); // blank class
        QCOMPARE(GetHMORate(kId, QStringLiteral("NOWHERE"), QStringLiteral("LB"), QStringLiteral("CBC")), db::Money());

        fixtures::breakTable(c, QStringLiteral("BUILD_FILE.tbCoHMORate"));
        // Not an HMO member, or a room without a class: the rate table is never asked.
        QCOMPARE(GetHMORate(QStringLiteral("126002"), QStringLiteral("NICU-13"), QStringLiteral("LB"), QStringLiteral("CBC")), db::Money());
        QCOMPARE(GetHMORate(kId, QStringLiteral("NICU-99"), QStringLiteral("LB"), QStringLiteral("CBC")), db::Money());
        // A rate that cannot be read is reported, never priced at 0.
        QVERIFY_THROWS_EXCEPTION(db::DbError, GetHMORate(kId, QStringLiteral("NICU-13"), QStringLiteral("LB"), QStringLiteral("CBC")));
        // Unlike IsHMOPatient, which shows a notice and returns false, GetHMORate throws when the
        // company table cannot be read.
        fixtures::breakTable(c, QStringLiteral("BUILD_FILE.tbCoCompany"));
        QVERIFY_THROWS_EXCEPTION(db::DbError, GetHMORate(kId, QStringLiteral("NICU-13"), QStringLiteral("LB"), QStringLiteral("CBC")));
        script.verifyDone();
    }

    void inventorySwitch89_data()
    {
        QTest::addColumn<QVariant>("value"); // invalid: no row
        QTest::addColumn<bool>("on");
        QTest::newRow("no row") << QVariant() << false;
        QTest::newRow("on") << QVariant(1) << true;
        QTest::newRow("off") << QVariant(0) << false;
        // A typed null variant inserts SQL Null, which differs from a missing row but also reads
        // as off.
        QTest::newRow("Null") << QVariant(QMetaType(QMetaType::Int)) << false;
    }
    void inventorySwitch89()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, on);
        SharedDatabase t;
        // Key 88 is on in every case, so only the row for key 89 decides the result.
        insertRow(t.conn(), "INVENTORY.tbInvSwitch", {{"IDKey", "88"}, {"KeyValue", 1}});
        if (value.isValid())
            insertRow(t.conn(), "INVENTORY.tbInvSwitch", {{"IDKey", "89"}, {"KeyValue", value}});
        QCOMPARE(IsInventorySwitch89On(), on);
    }

    void procedureProbes()
    {
        SharedDatabase t;
        // The count is that of the named procedure in the named schema; another schema or an
        // unknown procedure gives 0.
        QCOMPARE(GetProcParamCount(QStringLiteral("STATION"), QStringLiteral("sp_Nurse_Check_Request")), qint16(1));
        QCOMPARE(GetProcParamCount(QStringLiteral("STATION"), QStringLiteral("Nurse_CheckExam_Posted")), qint16(3));
        QCOMPARE(GetProcParamCount(QStringLiteral("PATIENT_DATA"), QStringLiteral("sp_Nurse_Check_Request")), qint16(0));
        QCOMPARE(GetProcParamCount(QStringLiteral("STATION"), QStringLiteral("sp_No_Such_Procedure")), qint16(0));
        // A lower-case schema name still finds the procedure, while a wrong schema counts as
        // missing.
        QVERIFY(!IsProcMissing(QStringLiteral("station"), QStringLiteral("CheckIfPNF")));
        QVERIFY(IsProcMissing(QStringLiteral("STATION"), QStringLiteral("sp_No_Such_Procedure")));
        QVERIFY(IsProcMissing(QStringLiteral("RADIOLOGY"), QStringLiteral("CheckIfPNF")));
    }

    void recordsetField()
    {
        const db::Recordset rs({QStringLiteral("ADr3Code"), QStringLiteral("Lastname")}, {});
        // Field names match ignoring case but not blanks, and an empty recordset has no fields to
        // match.
        QVERIFY(HasRecordsetField(rs, QStringLiteral("adr3code")));
        QVERIFY(HasRecordsetField(rs, QStringLiteral("LASTNAME")));
        QVERIFY(!HasRecordsetField(rs, QStringLiteral("ADr3Code ")));
        QVERIFY(!HasRecordsetField(db::Recordset(), QStringLiteral("ADr3Code")));
    }
};

NURSERY_TEST(LookupsTest)
#include "LookupsTest.moc"
