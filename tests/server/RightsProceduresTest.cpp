/*
 * Exercises the nurse-user procedures against a throw-away database: the search of a station's
 * nurses, the save of a nurse's rights line with its history, the CM remarks of one category and
 * the user log. Each test builds its own TestDatabase, seeds it with addNurse and insertRow, calls
 * the procedure by name through Connection::Call and reads the tables back with column. A rights
 * save is accepted only when the changer has a live session started by startNurseSession on the
 * very connection that calls. So sessions are started before each save, and signInExpired makes
 * one that has already run out.
 */
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "server/Rows.h"
#include "server/access/Passwords.h"
#include "server/procedures/users/UserProcedures.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QScopeGuard>
#include <QTest>
#include <map>
#include <tuple>
#include <vector>

using testsupport::TestDatabase;

namespace {

// Inserts a nurse whose password is "pw", stored only as a hash, and adds one department-access
// row for each code in depts. An active of 0 makes her inactive, which keeps her out of searches
// and sign-ins.
void addNurse(db::Connection &c, const char *code, const char *last, const char *first, std::initializer_list<const char *> depts,
              int active = 1)
{
    server::insertRow(c, "STATION.tbNurseUsers", {{"EmployeeID", code}, {"LastName", last}, {"FirstName", first},
                                                  {"MiddleName", "M"}, {"Position", "STAFF NURSE"},
                                                  {"PasswordHash", server::hashPassword(QStringLiteral("pw"))},
                                                  {"Active", active}});
    for (const char *d : depts)
        server::insertRow(c, "STATION.tbNurseDepartmentAccess", {{"EmployeeID", code}, {"DepartmentCode", d}});
}

// Signs `code` (password "pw") in on `c` with a sign-in that has run out.
void signInExpired(db::Connection &c, const QString &code)
{
    // SQLite keeps the session lifetime locally, so a lifetime of zero makes the sign-in expired
    // as soon as it is made. The guard restores the usual lifetime when the function returns, so
    // later sign-ins in the process do not start out expired.
    if (!TestDatabase::onPostgres()) {
        server::setLocalNurseSessionLifetime(0);
        // Converts hours to milliseconds after widening to qint64; 12 hours, for example, would
        // give 43,200,000 ms.
        const auto restored = qScopeGuard([] { server::setLocalNurseSessionLifetime(qint64(server::kNurseSessionHours) * 3600 * 1000); });
        QVERIFY(server::startNurseSession(c, code, QStringLiteral("pw")));
        return;
    }
    QVERIFY(server::startNurseSession(c, code, QStringLiteral("pw")));
    // On Postgres the session is a row of backend_sessions, and moving its expiry one second into
    // the past makes it count as run out.
    TestDatabase::executeAsOwner(c, QStringLiteral("UPDATE public.backend_sessions SET expires = now() - interval '1 second' "
                                                   "WHERE code = ?"),
                                 {code});
}

// Gathers the text of one column from the recordset's current row to its end; an empty recordset
// gives an empty list, which the comparisons read as no rows.
QStringList column(db::Recordset rs, int index = 0)
{
    QStringList out;
    for (; !rs.IsEOF(); rs.MoveNext())
        out << rs[index].text();
    return out;
}

} // namespace

class RightsProceduresTest : public QObject {
    Q_OBJECT

private slots:
    void searchNurseUsers_data()
    {
        QTest::addColumn<QString>("station");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("codes");
        // The codes come in last-name order of N002, N001 and N100; N009 is inactive and E001
        // belongs only to ER, so neither appears in any row.
        QTest::newRow("everyone of the station, by name") << "NIC" << "" << QStringList{"N002", "N001", "N100"};
        // "n00" matches N001 and N002 whatever its case; N100 does not start with it, and N009 is
        // inactive.
        QTest::newRow("code prefix, any case") << "NIC" << "n00" << QStringList{"N002", "N001"};
        // The text also matches inside a surname, so N100 is found through the second word of its
        // last name.
        QTest::newRow("part of the name") << "NIC" << "cruz" << QStringList{"N001", "N100"};
        QTest::newRow("text around it trimmed") << "NIC" << "  abad " << QStringList{"N002"};
        // A percent sign must match itself rather than act as a LIKE wildcard that would return
        // every nurse.
        QTest::newRow("wildcards are literal") << "NIC" << "%" << QStringList{};
        // Among active nurses only N100 has NICU; N009 has it too but is inactive.
        QTest::newRow("other station") << "NICU" << "" << QStringList{"N100"};
        // A quote-breaking string is searched as plain text and finds nobody.
        QTest::newRow("quote in the text") << "NIC" << "x' OR '1'='1" << QStringList{};
    }
    void searchNurseUsers()
    {
        QFETCH(QString, station);
        QFETCH(QString, text);
        QFETCH(QStringList, codes);
        TestDatabase t;
        addNurse(t.conn(), "N001", "CRUZ", "ANA", {"NIC"});
        addNurse(t.conn(), "N002", "ABAD", "LUZ", {"NIC"});
        addNurse(t.conn(), "N100", "DELA CRUZ", "MIA", {"NIC", "NICU"});
        addNurse(t.conn(), "N009", "CRUZ", "OLD", {"NIC", "NICU"}, 0); // inactive
        addNurse(t.conn(), "E001", "CRUZ", "ER", {"ER"});
        db::Recordset rs = t.conn().Call(QStringLiteral("STATION..spNurse_SearchNurseUsers"), {station, text});
        QCOMPARE(column(rs), codes);
        // Any returned row must carry exactly three fields: the code, a name holding a comma, and
        // the position.
        if (!codes.isEmpty()) {
            rs.MoveFirst();
            QCOMPARE(rs.fieldCount(), 3);
            QVERIFY(rs[1].text().contains(u','));
            QCOMPARE(rs[2].text(), QStringLiteral("STAFF NURSE"));
        }
    }

    void saveUserRightsCreatesOrReplacesAndRecordsWho()
    {
        TestDatabase t;
        db::Connection &c = t.conn();
        addNurse(c, "N001", "CRUZ", "ANA", {"NIC"});
        addNurse(c, "N900", "REYES", "LIZA", {"NIC"});
        addNurse(c, "N901", "REYES", "NORA", {"NIC"});
        addNurse(c, "N902", "REYES", "STAFF", {"NIC"});
        addNurse(c, "N909", "REYES", "GONE", {"NIC"}, 0);
        // Rights lines are '|'-separated codes. N900 and N901 hold 29 and may change others'
        // lines; N902 lacks 29, and N909 holds it but is inactive.
        for (auto [code, line] : {std::pair{"N900", "|29"}, {"N901", "|1|29"}, {"N902", "|1|3|22"}, {"N909", "|29"}})
            server::insertRow(c, "STATION.tbNurseUserRights", {{"EmployeeID", code}, {"EmployeeRights", line}});
        const auto lineOf = [&c](const char *code) {
            return column(c.Query(QStringLiteral("SELECT EmployeeRights FROM STATION.tbNurseUserRights WHERE EmployeeID = ?"),
                                  {QLatin1String(code)}));
        };
        // each changer signs in on the connection that saves; N903 only at another workstation
        addNurse(c, "N903", "REYES", "ELSE", {"NIC"});
        server::insertRow(c, "STATION.tbNurseUserRights", {{"EmployeeID", "N903"}, {"EmployeeRights", "|29"}});
        for (const char *code : {"N900", "N901", "N902"})
            QVERIFY(server::startNurseSession(c, QLatin1String(code), QStringLiteral("pw")));
        // An inactive nurse cannot start a session at all, so N909 has none on any connection.
        QVERIFY(!server::startNurseSession(c, QStringLiteral("N909"), QStringLiteral("pw"))); // no longer active
        // N903 signs in only on a second connection, to show that a session elsewhere does not
        // count on c.
        auto elsewhere = t.openAnother();
        QVERIFY(server::startNurseSession(*elsewhere, QStringLiteral("N903"), QStringLiteral("pw")));
        const QString call = QStringLiteral("STATION.spNurse_SaveUserRights");
        // The arguments are whose line it is, the new line, who changes it and the line the editor
        // showed; the shown line is "" because N001 has no row yet.
        c.Call(call, {"N001", "|1|3", "N900", ""}); // no row yet
        // The padded code is trimmed to N001, and since the shown "|1|3" matches what the previous
        // save stored, it is replaced by "|22".
        c.Call(call, {" N001 ", "|22", "N901", "|1|3"});
        // Lowering her own line from "|1|29" to "|29" is allowed, unlike raising it, which N900
        // tries below.
        c.Call(call, {"N901", "|29", "N901", "|1|29"}); // lowering her own line
        QCOMPARE(lineOf("N001"), QStringList{"|22"});
        const db::Recordset history = c.Query(QStringLiteral(
            "SELECT EmployeeID, EmployeeRights, ChangedBy, ChangedOn FROM STATION.tbNurseUserRightsHistory ORDER BY HistoryID"));
        // Each save adds one history row in order, holding the new line and the changer, and the
        // last row must carry a change time.
        QCOMPARE(column(history, 1), (QStringList{"|1|3", "|22", "|29"}));
        QCOMPARE(column(history, 2), (QStringList{"N900", "N901", "N901"}));
        QVERIFY(!history.rows().back().at(3).isNull());

        // An unknown nurse, and a change by no one, by a nurse no longer active, by one not signed
        // in on this connection, by one without the supervisory right, and a supervisor raising her own line, store nothing.
        QVERIFY_THROWS_EXCEPTION(db::DbError, c.Call(call, {"N404", "|1", "N900", ""}));
        for (const auto &[who, by] : std::vector<std::pair<QString, QString>>{
                 {"N001", ""}, {"N001", "N404"}, {"N001", "N909"}, {"N001", "N903"}, {"N001", "N902"}, {"N902", "N902"}, {"N900", "N900"}}) {
            try {
                // The shown line is read fresh each time, so any refusal here comes from who makes
                // the change, not from a stale line; value(0) gives "" when there is no row.
                c.Call(call, {who, "|1|2|3|22|29", by, lineOf(qPrintable(who)).value(0)});
                QFAIL(qPrintable(QStringLiteral("%1 changed %2's rights").arg(by, who)));
            } catch (const db::DbError &e) {
                // Only three cases have their wording checked; the others need only throw.
                if (by == QLatin1String("N902"))
                    QVERIFY2(e.description().contains(QLatin1String("supervisory right")), qPrintable(e.description()));
                if (who == QLatin1String("N900"))
                    QVERIFY2(e.description().contains(QLatin1String("give herself")), qPrintable(e.description()));
                if (by == QLatin1String("N903"))
                    QVERIFY2(e.description().contains(QLatin1String("gave her password")), qPrintable(e.description()));
            }
        }
        // a sign-in that has run out is none
        signInExpired(c, QStringLiteral("N900"));
        // The expired sign-in is the one that counts now, so N900's save is refused even though
        // she signed in earlier.
        QVERIFY_THROWS_EXCEPTION(db::DbError, c.Call(call, {"N001", "|1|2|3|22|29", "N900", "|22"}));
        // No refused call changed a line or added history, so the history still holds three rows.
        QCOMPARE(lineOf("N001"), QStringList{"|22"});
        QCOMPARE(lineOf("N900"), QStringList{"|29"});
        QCOMPARE(lineOf("N902"), QStringList{"|1|3|22"});
        QCOMPARE(c.Query(QStringLiteral("SELECT * FROM STATION.tbNurseUserRightsHistory")).RecordCount(), 3);
    }

    // A save compares the line its editor showed with the one stored, under the row's lock and
    // with no more than the workstations' grants: changed, removed or added since, it is
    // refused naming the nurse, what her line holds now and who saved it when the history
    // says, and nothing is stored.
    void saveUserRightsOverTheLineShown_data()
    {
        QTest::addColumn<QVariant>("stored"); // her line before the save; Null: no row
        QTest::addColumn<QString>("saved");   // the line her history saved last, by N900 on 12/01/2026 08:30; "": none
        QTest::addColumn<QVariant>("shown");  // invalid: not given
        QTest::addColumn<QString>("refusal"); // "": saved
        // A null QVariant, so a row with it as stored inserts no rights row for N001.
        const QVariant none = QVariant::fromValue(nullptr);
        // %1 is the line stored now, and %2 is the " (by who, when)" suffix or empty.
        const QString changed = QStringLiteral("The rights line of CRUZ, ANA M (N001) was changed at another station since it was "
                                               "shown: it now holds \"%1\"%2. Nothing was saved.");
        QTest::newRow("as shown") << QVariant("|1|3") << "|1|3" << QVariant("|1|3") << "";
        QTest::newRow("a right taken by a supervisor")
            << QVariant("|1") << "|1" << QVariant("|1|3") << changed.arg(QLatin1String("|1"), QLatin1String(" (by N900, 12/01/2026 08:30 AM)"));
        // The history's last save, "|1|3", differs from the stored "|1", so no changer can be
        // named and the suffix is empty.
        QTest::newRow("a right taken past the history") << QVariant("|1") << "|1|3" << QVariant("|1|3") << changed.arg(QLatin1String("|1"), QString());
        // An empty shown line agrees with having no row, so the save goes through.
        QTest::newRow("no line shown, none stored") << none << "" << QVariant("") << "";
        QTest::newRow("no line shown, one stored since") << QVariant("|22") << "" << QVariant("") << changed.arg(QLatin1String("|22"), QString());
        QTest::newRow("her row removed since")
            << none << "|1" << QVariant("|1")
            << "The rights line of CRUZ, ANA M (N001) was deleted at another station since it was shown. Nothing was saved.";
        // Without the fourth argument the call is refused with an error number other than Refused,
        // unlike the mismatch cases.
        QTest::newRow("no shown line given") << QVariant("|1") << "" << QVariant() << "saved only over the line the editor showed";
    }
    void saveUserRightsOverTheLineShown()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, saved);
        QFETCH(QVariant, shown);
        QFETCH(QString, refusal);
        TestDatabase t;
        addNurse(t.conn(), "N001", "CRUZ", "ANA", {"NIC"});
        addNurse(t.conn(), "N900", "REYES", "LIZA", {"NIC"});
        server::insertRow(t.conn(), "STATION.tbNurseUserRights", {{"EmployeeID", "N900"}, {"EmployeeRights", "|29"}});
        // A row for N001 is created only when stored is non-null, and a history row only when
        // saved is non-empty; that row carries the fixed time the messages quote.
        if (!stored.isNull())
            server::insertRow(t.conn(), "STATION.tbNurseUserRights", {{"EmployeeID", "N001"}, {"EmployeeRights", stored}});
        if (!saved.isEmpty())
            server::insertRow(t.conn(), "STATION.tbNurseUserRightsHistory", {{"EmployeeID", "N001"}, {"EmployeeRights", saved},
                                                                             {"ChangedBy", "N900"}, {"ChangedOn", QDateTime({2026, 12, 1}, {8, 30})}});
        const int history = saved.isEmpty() ? 0 : 1;
        // The save runs on a workstation connection where N900, who holds 29, is signed in.
        auto station = t.openAsWorkstation();
        QVERIFY(server::startNurseSession(*station, QStringLiteral("N900"), QStringLiteral("pw")));
        QVariantList args{"N001", "|1|3|5", "N900"};
        // An invalid shown leaves the call with three arguments.
        if (shown.isValid())
            args << shown;
        try {
            station->Call(QStringLiteral("STATION.spNurse_SaveUserRights"), args);
            QVERIFY2(refusal.isEmpty(), "saved over a line that changed");
        } catch (const db::DbError &e) {
            // A refusal must be expected and must contain the expected text. The Refused number
            // marks line mismatches only, while a missing shown line throws with another number.
            QVERIFY2(!refusal.isEmpty() && e.description().contains(refusal), qPrintable(e.description()));
            QCOMPARE(e.number() == db::DbError::Refused, shown.isValid());
        }
        const db::Recordset now =
            t.conn().Query(QStringLiteral("SELECT EmployeeRights FROM STATION.tbNurseUserRights WHERE EmployeeID = 'N001'"));
        // After a save N001 holds "|1|3|5"; after a refusal she keeps stored, and a missing row
        // reads as "", which matches a null stored.
        QCOMPARE(now.IsEOF() ? QString() : now[0].text(), refusal.isEmpty() ? QStringLiteral("|1|3|5") : stored.toString());
        // A history row is added only on success.
        QCOMPARE(t.conn().Query(QStringLiteral("SELECT * FROM STATION.tbNurseUserRightsHistory")).RecordCount(), history + (refusal.isEmpty() ? 1 : 0));
        // Neither the save nor a refusal may leave the workstation inside an open transaction.
        QVERIFY(!station->InTransaction());
    }

    void cmRemarksOfOneCategory()
    {
        TestDatabase t;
        // Only the active remarks of the asked category come back, ordered by text: RETIRED is
        // inactive and OTHER LIST is category 1.
        for (auto [cat, text, status] : {std::tuple{6, "WRONG PATIENT", "A"}, {6, "DOUBLE ENTRY", "A"}, {6, "RETIRED", "I"},
                                         {1, "OTHER LIST", "A"}})
            server::insertRow(t.conn(), "STATION.tbNurseCMRemarks", {{"Category", cat}, {"Remarks", text}, {"Status", status}});
        const db::Recordset rs = t.conn().Call(QStringLiteral("STATION..sp_Nurse_Get_CMRemarks"), {6});
        // Column 1 holds the remark text.
        QCOMPARE(column(rs, 1), (QStringList{"DOUBLE ENTRY", "WRONG PATIENT"}));
    }

    void saveUserLogStampsServerTimeAndChecksTheKind()
    {
        TestDatabase t;
        db::Connection &c = t.conn();
        // The arguments are kind, admission, description, user and station; the lower-case kind is
        // upper-cased and the padded user is trimmed.
        c.Call(QStringLiteral("STATION.sp_Nurse_SaveUserLog"), {"f", "126001", "SEND REQUEST: CBC", " N001 ", "NIC"});
        const db::Recordset rs = c.Query(QStringLiteral("SELECT TransType, UserID, Idnum, TransDate, Hostname FROM STATION.tbNurseUserLogs"));
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(rs["TransType"].text(), QStringLiteral("F"));
        QCOMPARE(rs["UserID"].text(), QStringLiteral("N001"));
        // TransDate is stamped by the save and must fall within two minutes of this machine's
        // clock; Hostname is filled although no host is passed.
        QVERIFY(qAbs(rs["TransDate"].toDateTime().secsTo(QDateTime::currentDateTime())) < 120);
        QVERIFY(!rs["Hostname"].text().isEmpty());
        // The kind must be an accepted single letter, so an unknown letter, an empty kind and two
        // letters all throw.
        for (const char *bad : {"V", "", "AB"})
            QVERIFY_THROWS_EXCEPTION(db::DbError, c.Call(QStringLiteral("STATION.sp_Nurse_SaveUserLog"), {bad, "126001", "x", "N001", "NIC"}));
    }
};

NURSERY_TEST(RightsProceduresTest)
#include "RightsProceduresTest.moc"
