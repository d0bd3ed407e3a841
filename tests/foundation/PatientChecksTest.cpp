/*
 * Tests the patient checks against a shared test database, with message boxes answered by a
 * MessageScript. checkTable gives each check a way to make it answer true and false, the table its
 * query reads and a call that runs it. checks_data turns each entry into three rows: true, false,
 * and a failing query made by breaking that table. The later slots probe single checks at their
 * edges: discharge-notice statuses, request cancelling across stations, repeat postings, the CF4
 * start date, the senior age boundary and the not-administered quantity modes. Several checks read
 * globals (gStationCode, gPatientSearch, gParameters, gIsAllowRoomTransferWithPendingRequest),
 * which the tests set before each call.
 */
#include "components/search/PatientSearch.h"
#include "foundation/Globals.h"
#include "foundation/settings/Parameters.h"
#include "foundation/checks/PatientChecks.h"
#include "foundation/checks/PatientCheckNotices.h"
#include "foundation/exams/ExamRequestHelpers.h"
#include "platform/db/DbError.h"
#include "server/Rows.h"
#include "support/CheckFixtures.h"
#include "support/Fixtures.h"
#include "support/MessageScript.h"
#include "support/SharedDatabase.h"
#include "support/TestRegistry.h"

#include <QTest>
#include <functional>
#include <map>

using server::insertRow;
using testsupport::MessageScript;
using testsupport::SharedDatabase;

namespace {

// This is the patient ID that most arrangements and calls use, so rows for other IDs act as
// distractors.
const QString kId = QStringLiteral("126001");

// What a check does when its query fails.
enum class OnFailure { Throws, NoticeAndFalse };

// This is the box a scenario expects; after the run, the title is compared with the last box
// shown.
struct Box {
    QString text; // empty: no box
    ui::Answer answer = ui::Answer::OK;
    QString title = QStringLiteral("Notification");
};

// One check of the table: how to make it answer yes and no, which table its query reads,
// and how to run it.
struct CheckCase {
    // Each of these fills the database so that run() returns true.
    std::function<void(db::Connection &)> arrangeTrue;
    // Each of these fills the database so that run() returns false.
    std::function<void(db::Connection &)> arrangeFalse;
    // This is the table that fixtures::breakTable damages for the failing-query row; it must be
    // the one the check actually queries.
    QString table;
    std::function<bool()> run;
    OnFailure onFailure = OnFailure::Throws;
    Box boxWhenTrue;
    Box boxWhenFalse;
};

// The tweak edits the default admission row before it is inserted, so a case changes only the
// fields it cares about.
void admission(db::Connection &c, std::function<void(fixtures::AdmissionRow &)> tweak = {})
{
    fixtures::AdmissionRow a;
    if (tweak)
        tweak(a);
    fixtures::addAdmission(c, a);
}

// This adds an admission first, so the UPDATE finds a tbPatient2 row for kId to change. The column
// name is spliced into the SQL, so callers pass only literals.
void flags(db::Connection &c, const char *column, const QVariant &value)
{
    admission(c);
    c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient2 SET %1 = ? WHERE IDNum = ?").arg(QLatin1String(column)), {value, kId});
}

// The patient component of the test, validated on the admission as the chart would.
components::clsPatientSearch *patientComponent()
{
    // The component is static so that gPatientSearch can keep pointing at it after
    // validateAdmission returns.
    static components::clsPatientSearch ps;
    return &ps;
}

// InitConnection must come before ValidateAdmission, and the global is set only after validation.
// A failed QVERIFY returns from this helper only, but the failure is still recorded.
void validateAdmission(db::Connection &c)
{
    auto *ps = patientComponent();
    ps->InitConnection(c, QStringLiteral("LOCAL"));
    QVERIFY(ps->ValidateAdmission(kId));
    gPatientSearch = ps;
}

const std::map<QString, CheckCase> &checkTable()
{
    // The map is built once and sorted by check name, which fixes the order of the rows in
    // checks_data.
    static const std::map<QString, CheckCase> table = {
        {"IsAccountClosed",
         {[](db::Connection &c) {
              admission(c);
              validateAdmission(c);
              // Billing closes the account after the chart validated it.
              c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET BillingDate = ? WHERE IDNum = ?"),
                        {QDateTime(QDate(2026, 12, 5), QTime(9, 0)), kId});
          },
          [](db::Connection &c) { admission(c); validateAdmission(c); }, "PATIENT_DATA.tbPatient",
          [] { return IsAccountClosed(); }, OnFailure::Throws,
          {"The patient's account has already been closed. \n\nIf you have transactions to make, please notify the Billing "
           "staff immediately for further instructions."}}},
        {"IsClearedByDepartment",
         {[](db::Connection &c) {
              // A PH row with a clear date counts. The call pads the ID and the department with
              // blanks, so both are trimmed before matching.
              insertRow(c, "STATION.tbNurseClearance", {{"IDNum", kId}, {"DepartmentCode", "PH"}, {"ClearDate", QDateTime::currentDateTime()}});
          },
          [](db::Connection &c) {
              // A PH row without a date, next to a cleared CS row, answers false, so only the
              // asked department's row counts.
              insertRow(c, "STATION.tbNurseClearance", {{"IDNum", kId}, {"DepartmentCode", "PH"}, {"ClearDate", QVariant()}});
              insertRow(c, "STATION.tbNurseClearance", {{"IDNum", kId}, {"DepartmentCode", "CS"}, {"ClearDate", QDateTime::currentDateTime()}});
          },
          "STATION.tbNurseClearance", [] { return IsClearedByDepartment(QStringLiteral(" 126001 "), QStringLiteral("PH ")); }}},
        {"IsDischargeNoticeSent",
         {[](db::Connection &c) { insertRow(c, "STATION.tbNurseDischargeNotice", {{"IDNum", kId}, {"RecordStatus", "F"}}); },
          [](db::Connection &c) { insertRow(c, "STATION.tbNurseDischargeNotice", {{"IDNum", kId}, {"RecordStatus", "S"}}); },
          "STATION.tbNurseDischargeNotice", [] { return IsDischargeNoticeSent(kId); }}},
        {"IsCashBasisPatient",
         {[](db::Connection &c) { admission(c, [](auto &a) { a.okeyNICU = 0; }); },
          [](db::Connection &c) { admission(c, [](auto &a) { a.okeyNICU = QVariant(); }); }, // no flag row
          "PATIENT_DATA.tbPatient2", [] { return IsCashBasisPatient(kId); }}},
        {"HasPendingRoomTransfer",
         {[](db::Connection &c) { insertRow(c, "STATION.tbRoomTransferRequest", {{"IDNum", kId}, {"RecordStatus", "P"}}); },
          [](db::Connection &c) { insertRow(c, "STATION.tbRoomTransferRequest", {{"IDNum", kId}, {"RecordStatus", "X"}}); },
          "STATION.tbRoomTransferRequest", [] { return HasPendingRoomTransfer(kId); }}},
        {"HasMaintainedRoom",
         {[](db::Connection &c) { insertRow(c, "STATION.tbNurseMaintainedRoom", {{"IDNum", kId}, {"OldRoomID", "NICU-09"}}); },
          [](db::Connection &c) {
              // A row with status R does not count.
              insertRow(c, "STATION.tbNurseMaintainedRoom", {{"IDNum", kId}, {"OldRoomID", "NICU-09"}, {"RecordStatus", "R"}});
          },
          "STATION.tbNurseMaintainedRoom", [] { return HasMaintainedRoom(kId); }}},
        {"HasUnpaidAssessments",
         {[](db::Connection &c) { insertRow(c, "BILLING.tbCashAssessment", {{"RefNum", "NU1"}, {"IDNum", kId}, {"AssessType", "NU"}}); },
          [](db::Connection &c) {
              // This row is paid because it has an OR number.
              insertRow(c, "BILLING.tbCashAssessment", {{"RefNum", "NU1"}, {"IDNum", kId}, {"AssessType", "NU"}, {"ORNumber", "OR55"}});
              // This row is unpaid but revoked, so it does not count.
              insertRow(c, "BILLING.tbCashAssessment", {{"RefNum", "NU2"}, {"IDNum", kId}, {"AssessType", "NU"}, {"RecordStatus", "R"}});
              // Unpaid, but of another assessment type than the one asked for.
              insertRow(c, "BILLING.tbCashAssessment", {{"RefNum", "ER1"}, {"IDNum", kId}, {"AssessType", "ER"}});
          },
          "BILLING.tbCashAssessment", [] { return HasUnpaidAssessments(kId, QStringLiteral("NU")); }}},
        {"IsReceivableUpdateAllowed",
         // a late posting clears LateCharges; only billing's invoice closes the account
         {[](db::Connection &c) { admission(c); c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET LateCharges = 0")); },
          [](db::Connection &c) {
              admission(c);
              // Late charges and an invoice date together block the update.
              c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET LateCharges = 1, InvoiceDate = CURRENT_TIMESTAMP"));
          },
          "PATIENT_DATA.tbPatient", [] { return IsReceivableUpdateAllowed(kId); }}},
        {"CheckRequestCancelBlocked",
         {[](db::Connection &c) {
              // The revoked request's user and time appear in the notice, with the time in 12-hour
              // form. The request number is passed padded with blanks.
              fixtures::addRequest(c, {.status = "R", .by = "N002", .at = QDateTime(QDate(2026, 12, 2), QTime(14, 5, 9))});
          },
          [](db::Connection &c) { fixtures::addRequest(c); }, "STATION.tbNurseCommunicationFile",
          [] { return CheckRequestCancelBlocked(QStringLiteral(" R0001 ")); }, OnFailure::Throws,
          {"Item(s)/exam(s) requested has been revoked By: N002 at 12/02/2026 02:05:09 PM"}}},
        {"IsSeniorCitizen",
         {[](db::Connection &c) {
              // A birth decades back makes the patient senior; the false case keeps the fixture's
              // default birth.
              fixtures::addPatient(c, {.birth = QDateTime(QDate(1950, 3, 1), QTime(0, 0))});
              admission(c);
          },
          [](db::Connection &c) { admission(c); }, "PATIENT_DATA.tbMaster", [] { return IsSeniorCitizen(kId); }}},
        {"IsOnPatientsMedicine",
         {[](db::Connection &c) { flags(c, "PatientsMed", 1); }, [](db::Connection &c) { flags(c, "PatientsMed", QVariant()); },
          "PATIENT_DATA.tbPatient2", [] { return IsOnPatientsMedicine(kId); }}},
        {"IsPackageTagged",
         {[](db::Connection &c) { flags(c, "PackageID", "PKG01"); }, [](db::Connection &c) { flags(c, "PackageID", ""); },
          "PATIENT_DATA.tbPatient2", [] { return IsPackageTagged(kId); }}},
        {"IsEmployeeMedicineAccount",
         {[](db::Connection &c) { fixtures::addCompany(c, QStringLiteral("C003"), QStringLiteral("EMPLOYEES"), QStringLiteral("S")); },
          [](db::Connection &c) { fixtures::addCompany(c, QStringLiteral("C003"), QStringLiteral("MEDICARD"), QStringLiteral("H")); },
          "BUILD_FILE.tbCoCompany", [] { return IsEmployeeMedicineAccount(QStringLiteral("C003 ")); }}},
        {"HasNotAdministeredMeds",
         {[](db::Connection &c) {
              // Three requested and two given leaves some not given, so the check answers true.
              fixtures::addRequest(c, {.quantity = 3});
              insertRow(c, "STATION.tbNurse_AdministeredMedicines", {{"IDNum", kId}, {"DrugID", "MED1"}, {"Quantity", 2}});
          },
          [](db::Connection &c) {
              // Two requested and two given answers false; the revoked request for five is not
              // counted.
              fixtures::addRequest(c, {.quantity = 2});
              fixtures::addRequest(c, {.requestNum = "R0002", .quantity = 5, .status = "R"});
              insertRow(c, "STATION.tbNurse_AdministeredMedicines", {{"IDNum", kId}, {"DrugID", "MED1"}, {"Quantity", 2}});
          },
          "STATION.tbNurse_AdministeredMedicines", [] { return HasNotAdministeredMeds(kId, QStringLiteral("MED1"), 2); }}},
        {"CheckItemPostedToday",
         {[](db::Connection &c) { fixtures::addRequest(c, {.status = "X", .by = "PH1", .at = QDateTime::currentDateTime()}); },
          [](db::Connection &c) {
              // A posting from yesterday raises no question and answers false.
              fixtures::addRequest(c, {.status = "X", .by = "PH1", .at = QDateTime::currentDateTime().addDays(-1)});
          },
          "STATION.tbNurseCommunicationFile",
          [] { return CheckItemPostedToday(kId, QStringLiteral("MED1"), QStringLiteral("PH")); }, OnFailure::Throws,
          {"This item has been POSTED TODAY AT ", ui::Answer::No, "Confirmation"}}},
        {"IsPNFItem",
         {[](db::Connection &c) { insertRow(c, "STATION.tbPNFList", {{"ItemID", "MED1"}}); },
          [](db::Connection &c) { insertRow(c, "STATION.tbPNFList", {{"ItemID", "MED2"}}); }, "STATION.tbPNFList",
          [] { return IsPNFItem(QStringLiteral("MED1")); }, OnFailure::NoticeAndFalse}},
        {"HasStayedOneDay",
         {[](db::Connection &c) { admission(c, [](auto &a) { a.admitted = QDateTime::currentDateTime().addSecs(-25 * 3600); }); },
          [](db::Connection &c) { admission(c, [](auto &a) { a.admitted = QDateTime::currentDateTime().addSecs(-23 * 3600); }); },
          "PATIENT_DATA.tbPatient", [] { return HasStayedOneDay(kId); }, OnFailure::Throws, {},
          {"PhilHealth requires a 24 hour hospital stay: you may not proceed until the time has expired."}}},
        {"IsValidPHICPatient",
         {[](db::Connection &c) { admission(c); insertRow(c, "PATIENT_DATA.tbMaster2", {{"HospNum", "H1"}, {"Philhealth", "01-2345"}}); },
          [](db::Connection &c) { admission(c); insertRow(c, "PATIENT_DATA.tbMaster2", {{"HospNum", "H1"}, {"Philhealth", " "}}); },
          "PATIENT_DATA.tbMaster2", [] { return IsValidPHICPatient(kId); }}},
        {"IsCF4Required",
         {[](db::Connection &c) { admission(c); insertRow(c, "PATIENT_DATA.tbMaster2", {{"HospNum", "H1"}, {"Philhealth", "01-2345"}}); },
          [](db::Connection &c) { admission(c); }, "PATIENT_DATA.tbMaster2", [] { return IsCF4Required(kId); }}},
    };
    return table;
}

void setting(db::Connection &c, const QString &key, const QString &value)
{
    // The setting row is inserted active, and then the parameters are reloaded. Without the
    // reload, the checks would still see the old value.
    insertRow(c, "STATION.tbNurseSetup", {{"Field", key}, {"value", value}, {"status", "1"}});
    gParameters().LoadParameters(c);
}

} // namespace

class PatientChecksTest : public QObject {
    Q_OBJECT
private slots:
    // gPatientSearch may point at a component that is local to a slot, so it is cleared after each
    // test function.
    void cleanup() { gPatientSearch = nullptr; }

    // Every check: its yes, its no, and what a failing query does. The gate checks stop
    // the caller (the error reaches it) instead of answering no.
    void checks_data()
    {
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("scenario");
        // This makes three rows per check, named "<check> <scenario>".
        for (const auto &[name, c] : checkTable())
            for (const char *s : {"true", "false", "failing query"})
                QTest::addRow("%s %s", qPrintable(name), s) << name << QString::fromLatin1(s);
    }
    void checks()
    {
        QFETCH(QString, check);
        QFETCH(QString, scenario);
        const CheckCase &c = checkTable().at(check);
        SharedDatabase t;
        // CheckRequestCancelBlocked compares request stations with this code, so it is set before
        // any check runs.
        gStationCode = QStringLiteral("NIC");
        MessageScript script;
        if (scenario == QLatin1String("false")) {
            c.arrangeFalse(t.conn());
            if (!c.boxWhenFalse.text.isEmpty())
                script.answer(c.boxWhenFalse.answer, c.boxWhenFalse.text);
            QCOMPARE(c.run(), false);
        } else if (scenario == QLatin1String("true")) {
            c.arrangeTrue(t.conn());
            if (!c.boxWhenTrue.text.isEmpty())
                script.answer(c.boxWhenTrue.answer, c.boxWhenTrue.text);
            QCOMPARE(c.run(), true);
        } else {
            // The failing-query row starts from the true arrangement, so the check reaches the
            // broken table and fails there.
            c.arrangeTrue(t.conn());
            fixtures::breakTable(t.conn(), c.table);
            if (c.onFailure == OnFailure::Throws) {
                QVERIFY_THROWS_EXCEPTION(db::DbError, c.run());
            } else {
                script.ok(QStringLiteral("Please notify your IT department."));
                QCOMPARE(c.run(), false);
            }
        }
        script.verifyDone();
        // The title is compared only when a box was expected and at least one was recorded.
        const Box &box = scenario == QLatin1String("true") ? c.boxWhenTrue : c.boxWhenFalse;
        if (!box.text.isEmpty() && !script.boxes().isEmpty())
            QCOMPARE(script.last().title, box.title);
    }

    void dischargeNoticeStatuses_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("sent");
        // Only F and P count as sent. The other patient's F row must not leak in, even though the
        // asked ID is padded with blanks.
        QTest::newRow("saved") << "S" << false;
        QTest::newRow("final") << "F" << true;
        QTest::newRow("processed") << "P" << true;
        QTest::newRow("forwarded") << "Y" << false;
        QTest::newRow("revoked") << "R" << false;
    }
    void dischargeNoticeStatuses()
    {
        QFETCH(QString, status);
        QFETCH(bool, sent);
        SharedDatabase t;
        insertRow(t.conn(), "STATION.tbNurseDischargeNotice", {{"IDNum", kId}, {"RecordStatus", status}});
        insertRow(t.conn(), "STATION.tbNurseDischargeNotice", {{"IDNum", "126002"}, {"RecordStatus", "F"}});
        QCOMPARE(IsDischargeNoticeSent(QStringLiteral(" 126001 ")), sent);
    }

    void requestCancelAcrossStations_data()
    {
        QTest::addColumn<QString>("station");
        QTest::addColumn<bool>("allowTransfer");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("blocked");
        QTest::addColumn<QString>("message");
        const QString revoked = QStringLiteral("Item(s)/exam(s) requested has been revoked By: N002 at 12/02/2026 08:00:00 AM");
        const QString processed = QStringLiteral("Item(s)/exam(s) requested has been processed By: N002 at 12/02/2026 08:00:00 AM");
        // A request from another station is blocked with the station notice unless the transfer
        // setting is on; after that, its status decides.
        QTest::newRow("other station") << "4W" << false << "" << true << "You can't revoked item(s)/exam(s) requested from station: 4W";
        QTest::newRow("other station, revoked, setting off") << "4W" << false << "R" << true
                                                             << "You can't revoked item(s)/exam(s) requested from station: 4W";
        QTest::newRow("other station allowed, pending") << "4W" << true << "" << false << "";
        QTest::newRow("other station allowed, revoked") << "4W" << true << "R" << true << revoked;
        QTest::newRow("other station allowed, processed") << "4W" << true << "X" << true << processed;
        // The own station is matched after trimming blanks.
        QTest::newRow("own station with blanks") << " NIC " << false << "" << false << "";
        // A small r is not read as revoked.
        QTest::newRow("own station, small r") << "NIC" << false << "r" << false << "";
        QTest::newRow("own station, processed") << "NIC" << false << "X" << true << processed;
        // Station matching is case-sensitive, so "nic" counts as another station.
        QTest::newRow("station in small letters") << "nic" << false << "" << true
                                                  << "You can't revoked item(s)/exam(s) requested from station: nic";
    }
    void requestCancelAcrossStations()
    {
        QFETCH(QString, station);
        QFETCH(bool, allowTransfer);
        QFETCH(QString, status);
        QFETCH(bool, blocked);
        QFETCH(QString, message);
        SharedDatabase t;
        gStationCode = QStringLiteral("NIC");
        gIsAllowRoomTransferWithPendingRequest = allowTransfer;
        fixtures::addRequest(t.conn(), {.station = station, .status = status, .by = "N002", .at = QDateTime(QDate(2026, 12, 2), QTime(8, 0))});
        MessageScript script;
        if (!message.isEmpty())
            script.ok(message);
        QCOMPARE(CheckRequestCancelBlocked(QStringLiteral("R0001")), blocked);
        script.verifyDone();
        if (!message.isEmpty()) {
            QCOMPARE(script.last().text, message);
            QCOMPARE(script.last().icon, ui::Icon::Information);
        }
        // An unknown request number is not blocked and raises no box.
        QVERIFY(!CheckRequestCancelBlocked(QStringLiteral("R0404"))); // an unknown request
    }

    void itemPostedTodayRepeatedOnYes()
    {
        SharedDatabase t;
        // One second after midnight, the posting falls within today for the rest of the day.
        const QDateTime at(QDate::currentDate(), QTime(0, 0, 1));
        fixtures::addRequest(t.conn(), {.status = "X", .by = "PH1", .at = at});
        fixtures::addRequest(t.conn(), {.item = "MED2", .status = "", .by = "", .at = QVariant()}); // pending: not posted
        MessageScript script;
        // The question names the posting time in this format; answering Yes allows the repeat, so
        // the check answers false.
        script.yes(QStringLiteral("This item has been POSTED TODAY AT %1. Do you wish to REPEAT it ?")
                       .arg(at.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP"))));
        QVERIFY(!CheckItemPostedToday(QStringLiteral(" 126001"), QStringLiteral("MED1 "), QStringLiteral("PH")));
        QCOMPARE(script.last().buttons, ui::Buttons::YesNo);
        QCOMPARE(script.last().icon, ui::Icon::Critical);
        // A pending request is not a posting, so it raises no question.
        QVERIFY(!CheckItemPostedToday(kId, QStringLiteral("MED2"), QStringLiteral("PH")));
        QVERIFY(!CheckItemPostedToday(kId, QStringLiteral("MED1"), QStringLiteral("CS"))); // another department
        script.verifyDone();
    }

    // The start date is compared as a date, whatever way it is written; an admission
    // before it never asks for PhilHealth.
    void cf4StartDate_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QDateTime>("admitted");
        QTest::addColumn<bool>("required");
        const QDateTime newYear(QDate(2024, 1, 1), QTime(0, 0));
        // An admission one second before the start date is not required, and one at the very start
        // is.
        QTest::newRow("the day before") << "2024-01-01" << "126001" << newYear.addSecs(-1) << false;
        QTest::newRow("the first moment") << "2024-01-01" << "126001" << newYear << true;
        // The month-first start form is read as a date, so admissions after it are required and
        // admissions before it are not.
        QTest::newRow("month first") << "1/5/2024" << "126001" << QDateTime(QDate(2024, 1, 10), QTime(9, 0)) << true;
        QTest::newRow("month first, before") << "1/5/2024" << "126001" << QDateTime(QDate(2024, 1, 4), QTime(23, 0)) << false;
        // An ID ending in B reads the out-patient visits. A blank after the B sends the lookup to
        // the in-patients, where no admission exists.
        QTest::newRow("out-patient visit") << "2024-01-01" << "126201B" << newYear.addDays(3) << true;
        QTest::newRow("B then a blank reads the in-patients") << "2024-01-01" << "126201B " << newYear.addDays(3) << false;
        // With no start date, any admission is required.
        QTest::newRow("no start date") << "" << "126001" << QDateTime(QDate(2001, 1, 1), QTime(0, 0)) << true;
    }
    void cf4StartDate()
    {
        QFETCH(QString, start);
        QFETCH(QString, idNum);
        QFETCH(QDateTime, admitted);
        QFETCH(bool, required);
        SharedDatabase t;
        auto &c = t.conn();
        setting(c, QStringLiteral("CF4RequireStart"), start);
        fixtures::addPatient(c);
        insertRow(c, "PATIENT_DATA.tbMaster2", {{"HospNum", "H1"}, {"Philhealth", "01-2345"}});
        // The visit row is placed where the trimmed ID points, so the trailing-blank row has only
        // an out-patient visit for the check to miss.
        if (idNum.trimmed().endsWith(u'B'))
            insertRow(c, "PATIENT_DATA.tbOutPatient", {{"IDNum", idNum.trimmed()}, {"HospNum", "H1"}, {"AdmDate", admitted}});
        else
            admission(c, [&](auto &a) { a.admitted = admitted; });
        // The member table is broken on the not-required rows, so any read of it would throw. This
        // proves those paths never ask it.
        if (!required)
            fixtures::breakTable(c, QStringLiteral("PATIENT_DATA.tbMaster2")); // asking it would fail
        QCOMPARE(IsCF4Required(idNum), required);
    }

    void cf4StartThatIsNotADateStops()
    {
        SharedDatabase t;
        setting(t.conn(), QStringLiteral("CF4RequireStart"), QStringLiteral("next year"));
        admission(t.conn());
        // A start setting that is not a date makes the check throw instead of answering.
        QVERIFY_THROWS_EXCEPTION(db::DbError, IsCF4Required(kId));
    }

    void seniorCitizenFromSixty_data()
    {
        QTest::addColumn<int>("yearsOld");
        QTest::addColumn<int>("daysMore");
        QTest::addColumn<bool>("senior");
        QTest::newRow("sixty today") << 60 << 0 << true;
        QTest::newRow("sixty tomorrow") << 60 << -1 << false;
        QTest::newRow("newborn") << 0 << 0 << false;
    }
    void seniorCitizenFromSixty()
    {
        QFETCH(int, yearsOld);
        QFETCH(int, daysMore);
        QFETCH(bool, senior);
        SharedDatabase t;
        // daysMore of −1 moves the birth one day later, so the sixtieth birthday falls tomorrow.
        const QDate born = QDate::currentDate().addYears(-yearsOld).addDays(-daysMore);
        fixtures::addPatient(t.conn(), {.birth = born.startOfDay()});
        admission(t.conn());
        QCOMPARE(IsSeniorCitizen(kId), senior);
    }

    // Mode 2 weighs the pharmacy requests of the item only, revoked ones left out.
    void notAdministeredMeds_data()
    {
        // qint16 matches the type of the check's third argument.
        QTest::addColumn<qint16>("mode");
        QTest::addColumn<bool>("unused");
        QTest::newRow("pharmacy mode") << qint16(2) << false;
        QTest::newRow("every department") << qint16(1) << true;
    }
    void notAdministeredMeds()
    {
        QFETCH(qint16, mode);
        QFETCH(bool, unused);
        SharedDatabase t;
        auto &c = t.conn();
        // In mode 2, 1.5 requested of this item against 1.5 given leaves nothing unused. In mode
        // 1, the CS request for 1 alone makes 2.5 requested against 1.5 given.
        fixtures::addRequest(c, {.quantity = 1.5});
        fixtures::addRequest(c, {.requestNum = "R0002", .revenue = "CS", .quantity = 1});
        fixtures::addRequest(c, {.requestNum = "R0003", .quantity = 4, .status = "R"});
        // This request belongs to another patient, so it never counts.
        fixtures::addRequest(c, {.requestNum = "R0004", .idNum = "126002", .quantity = 9});
        insertRow(c, "STATION.tbNurse_AdministeredMedicines", {{"IDNum", kId}, {"DrugID", "MED1"}, {"Quantity", 1.5}});
        QCOMPARE(HasNotAdministeredMeds(QStringLiteral("126001 "), QStringLiteral("MED1"), mode), unused);
        QVERIFY(!HasNotAdministeredMeds(kId, QStringLiteral("MED9"), mode)); // never requested
    }

    void accountClosedWithoutCurrentAdmission()
    {
        SharedDatabase t;
        components::clsPatientSearch fresh;
        fresh.InitConnection(t.conn(), QStringLiteral("LOCAL"));
        gPatientSearch = &fresh;
        MessageScript script;
        // The component has no validated admission, so the check answers false without a box.
        QVERIFY(!IsAccountClosed()); // nothing validated yet: nothing to close
        gPatientSearch = nullptr;
        // With no patient component at all, the check throws.
        QVERIFY_THROWS_EXCEPTION(db::DbError, IsAccountClosed());
    }
};

NURSERY_TEST(PatientChecksTest)
#include "PatientChecksTest.moc"
