#include "platform/db/Connection.h"
#include "platform/db/ConnectionInfo.h"
#include "platform/db/DbError.h"
#include "server/access/ApplicationGrants.h"
#include "server/access/Passwords.h"
#include "server/Rows.h"
#include "server/procedures/users/UserProcedures.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <map>
#include <set>

using testsupport::TestDatabase;

namespace {

// What the code does to each table: table (lower case) -> privileges -> the files doing it.
using Writes = std::map<QString, std::map<QString, std::set<QString>>>;

// Writes whose table is chosen at run time ("INSERT INTO %1"): the file, what it does, and the
// tables it may name, each of which the file spells out. A new write of that kind in another
// file fails the scan until it is declared here.
struct RuntimeTableWrite {
    const char *file;
    std::vector<const char *> privileges;
    std::vector<const char *> tables;
};
const RuntimeTableWrite kRuntimeTableWrites[] = {
    {"src/billing/charges/posting/ChargePostingData.cpp", {"UPDATE"}, {"BILLING.tbBillDailyBill", "BILLING.tbBillOPDailyOut"}},
    {"src/server/procedures/billing/ChargePostingProcedures.cpp", {"INSERT"}, {"BILLING.tbBillDailyBill", "BILLING.tbBillOPDailyOut"}},
    {"src/server/procedures/billing/RevokeProcedures.cpp", {"INSERT"}, {"BILLING.tbBillDailyBill", "BILLING.tbBillOPDailyOut"}},
    {"src/server/procedures/requests/ExamSaveProcedures.cpp", {"UPDATE"}, {"STATION.tbNurseCommunicationFile", "STATION.tbNurseLogBook"}},
    {"src/server/procedures/requests/LogBookProcedures.cpp", {"INSERT"}, {"STATION.tbNurseCommunicationFile", "STATION.tbNurseLogBook"}},
    {"src/requests/pharmacy/PharmacySaveData.cpp", {"UPDATE"}, {"STATION.tbNurseCommunicationFile", "STATION.tbNurseLogBook"}},
    {"src/chart/orders/ExamOrderData.cpp", {"DELETE"}, {"STATION.tbNurse_StatRequest", "STATION.tbNurse_DepartmentCharging"}},
    {"src/server/procedures/chart/ProfileProcedures.cpp", {"INSERT", "UPDATE"}, {"PATIENT_DATA.tbMasterAllergies", "STATION.tbNurseProfile"}},
    {"src/server/procedures/results/HeartResultsProcedures.cpp", {"INSERT"}, {"STATION.tbECGReport", "STATION.tbPulmoReport"}},
    {"src/records/measures/MeasuresData.cpp", {"UPDATE"}, {"PATIENT_DATA.tbOutpatientHistory", "PATIENT_DATA.tbPatientHistory"}},
    {"src/server/procedures/ReportPreparations.cpp",
     {"DELETE"},
     {"PATIENT_DATA.tbNurseCensusWork", "PATIENT_DATA.tbNursePatientDataWork", "STATION.tbNurseDischargeListWork",
      "STATION.tbNurseOccupancyWork", "STATION.tbNurseInventoryWork"}},
    // insertRow's own statement: its callers are scanned for the table they name.
    {"src/server/Rows.cpp", {}, {}},
    // The counters' statements on SQLite; PostgreSQL moves them through advance_counter.
    {"src/platform/db/Dialect.cpp", {}, {}},
    // The shared compare's update and delete of a shown row, on its callers' tables.
    {"src/platform/db/ShownRow.cpp", {}, {}},
};

// Reads that lock their rows (Dialect::lockRows): PostgreSQL lets only a role that may UPDATE
// a table lock its rows, so each counts as an UPDATE of the tables it names.
struct LockingRead {
    const char *file;
    std::vector<const char *> tables;
};
const LockingRead kLockingReads[] = {
    {"src/server/procedures/requests/RequestProcedures.cpp", {"BILLING.tbCashAssessment"}},
    {"src/billing/assessment/AssessmentListData.cpp", {"BILLING.tbCashAssessment"}},
    {"src/platform/rules/MedicineLeft.cpp", {"STATION.tbNursePatientMedicines", "INVENTORY.tbInvStockcard"}},
    {"src/discharge/RoomTransferData.cpp", {"PATIENT_DATA.tbPatient"}},
    {"src/records/transcription/TranscriptionData.cpp", {"STATION.tbNurseTranscriptionNotes"}},
    {"src/requests/exams/LabFormData.cpp", {"STATION.tbNurseCommunicationFile"}},
    {"src/chart/requests/NurseActivityData.cpp", {"STATION.tbNurseCommunicationFile"}},
    {"src/foundation/charges/SlipLines.cpp", {"BILLING.tbBillDailyBill", "BILLING.tbBillOPDailyOut", "INVENTORY.tbInvStockcard"}},
    {"src/foundation/admission/Admission.cpp", {"PATIENT_DATA.tbOutPatient", "PATIENT_DATA.tbPatient"}},
    {"src/discharge/order/DischargeOrderData.cpp", {"PATIENT_DATA.tbPatient"}},
    {"src/discharge/MaintainedRoomData.cpp", {"STATION.tbNurseMaintainedRoom"}},
    // The dialect's own text.
    {"src/platform/db/Dialect.cpp", {}},
    // The shared compare's lock of a shown row, on its caller's table.
    {"src/platform/db/ShownRow.cpp", {}},
    {"src/platform/db/Dialect.h", {}},
};

// Written by the owner, never on a workstation's connection: the demo hospital and generated
// rows (createHospital --demo) and the schema (createHospital).
bool ownersOnly(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    return name.startsWith(QLatin1String("Demo")) || name.contains(QLatin1String("Generat")) ||
           path.endsWith(QLatin1String("src/server/schema/Schema.cpp"));
}

QString sourceDir()
{
    return QStringLiteral(NURSERY_SOURCE_DIR);
}

// Reads every write statement of src/: a literal "INSERT INTO / UPDATE / DELETE FROM
// DATABASE.table", an insertRow(c, "DATABASE.table", ...), and the declared run-time tables.
// Statements are text in the code, so a scan finds every one a build can issue; what it
// cannot read (a table held in a variable) must be declared above, and is checked to be.
Writes scanWrites(QStringList &problems)
{
    static const QRegularExpression literal(QStringLiteral(R"(\b(INSERT\s+INTO|UPDATE|DELETE\s+FROM)\s+([A-Za-z_]+\.[A-Za-z_0-9]+))"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression runtime(QStringLiteral(R"(\b(INSERT\s+INTO|UPDATE|DELETE\s+FROM)\s+%\d)"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression shownTable(QStringLiteral(R"re(\.table\s*=\s*QStringLiteral\("([A-Za-z_]+\.[A-Za-z_0-9]+)"\))re"));
    static const QRegularExpression inserted(QStringLiteral(R"(\binsertRow\(\s*\w+\s*,\s*(?:QStringLiteral\()?"([A-Za-z_]+\.[A-Za-z_0-9]+)\")"));
    Writes writes;
    const QDir root(sourceDir());
    for (QDirIterator it(root.filePath(QStringLiteral("src")), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString path = it.next();
        if (ownersOnly(path))
            continue;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            problems << QStringLiteral("cannot read %1").arg(path);
            continue;
        }
        const QString text = QString::fromUtf8(f.readAll());
        const QString rel = root.relativeFilePath(path);
        for (auto m = literal.globalMatch(text); m.hasNext();) {
            const auto hit = m.next();
            const QString verb = hit.captured(1).section(QRegularExpression(QStringLiteral("\\s+")), 0, 0).toUpper();
            writes[hit.captured(2).toLower()][verb].insert(rel);
        }
        for (auto m = inserted.globalMatch(text); m.hasNext();)
            writes[m.next().captured(1).toLower()][QStringLiteral("INSERT")].insert(rel);
        // a shown row written back through the shared compare: its table as the file names it
        for (const auto &[call, verb] : {std::pair{"updateAsShown(", "UPDATE"}, std::pair{"deleteAsShown(", "DELETE"}})
            if (text.contains(QLatin1String(call)))
                for (auto m = shownTable.globalMatch(text); m.hasNext();)
                    writes[m.next().captured(1).toLower()][QLatin1String(verb)].insert(rel);
        if (text.contains(QLatin1String("lockRows()"))) {
            const auto locking = std::find_if(std::begin(kLockingReads), std::end(kLockingReads),
                                              [&](const LockingRead &l) { return rel == QLatin1String(l.file); });
            if (locking == std::end(kLockingReads))
                problems << QStringLiteral("%1 locks rows: declare its tables in kLockingReads").arg(rel);
            else
                for (const char *table : locking->tables) {
                    if (!text.contains(QLatin1String(table)))
                        problems << QStringLiteral("%1 no longer names %2").arg(rel, QLatin1String(table));
                    writes[QString::fromLatin1(table).toLower()][QStringLiteral("UPDATE")].insert(rel);
                }
        }
        if (!runtime.match(text).hasMatch())
            continue;
        const auto declared = std::find_if(std::begin(kRuntimeTableWrites), std::end(kRuntimeTableWrites),
                                           [&](const RuntimeTableWrite &w) { return rel == QLatin1String(w.file); });
        if (declared == std::end(kRuntimeTableWrites)) {
            problems << QStringLiteral("%1 writes a table named at run time: declare its tables in kRuntimeTableWrites").arg(rel);
            continue;
        }
        for (const char *table : declared->tables) {
            if (!text.contains(u'"' + QLatin1String(table) + u'"'))
                problems << QStringLiteral("%1 no longer names %2").arg(rel, QLatin1String(table));
            for (const char *p : declared->privileges)
                writes[QString::fromLatin1(table).toLower()][QLatin1String(p)].insert(rel);
        }
    }
    return writes;
}

QSet<QString> privilegesOf(const char *list)
{
    QSet<QString> out;
    for (const QString &p : QString::fromLatin1(list).split(u',', Qt::SkipEmptyParts))
        out << p.trimmed().toUpper();
    return out;
}

} // namespace

class ApplicationGrantsTest : public QObject {
    Q_OBJECT

private slots:
    // Every write the code issues is granted, every grant is a write the code issues, and a
    // table written only through a server function is written only where that function is.
    void grantsFollowTheCode()
    {
        QStringList problems;
        const Writes writes = scanWrites(problems);
        QVERIFY(writes.size() > 40); // the scan reads the sources at all

        std::map<QString, QSet<QString>> granted;
        for (const db::TableGrant &g : server::applicationWrites()) {
            const QString table = QString::fromLatin1(g.table).toLower();
            if (granted.count(table))
                problems << QStringLiteral("%1 is granted twice").arg(g.table);
            granted[table] = privilegesOf(g.privileges);
            for (const QString &p : granted[table])
                if (p != QLatin1String("INSERT") && p != QLatin1String("UPDATE") && p != QLatin1String("DELETE"))
                    problems << QStringLiteral("%1: %2 is no write").arg(g.table, p);
        }
        std::map<QString, QString> guarded;
        for (const server::GuardedTable &g : server::guardedTables())
            guarded[QString::fromLatin1(g.table).toLower()] = QLatin1String(g.function);

        const QDir root(sourceDir());
        for (const auto &[table, byVerb] : writes) {
            for (const auto &[verb, files] : byVerb) {
                if (auto g = guarded.find(table); g != guarded.end()) {
                    for (const QString &file : files) {
                        QFile f(root.filePath(file));
                        if (!f.open(QIODevice::ReadOnly) || !QString::fromUtf8(f.readAll()).contains(g->second))
                            problems << QStringLiteral("%1 writes %2 (%3) outside %4").arg(file, table, verb, g->second);
                    }
                    if (granted.count(table))
                        problems << QStringLiteral("%1 is written through %2 and must not be granted").arg(table, g->second);
                } else if (!granted.count(table) || !granted[table].contains(verb)) {
                    problems << QStringLiteral("%1 (%2) is written by %3 but not granted")
                                    .arg(table, verb, QStringList(files.begin(), files.end()).join(u' '));
                }
            }
        }
        for (const auto &[table, privileges] : granted)
            for (const QString &p : privileges)
                if (!writes.count(table) || !writes.at(table).count(p))
                    problems << QStringLiteral("%1 (%2) is granted, but no code issues it").arg(table, p);
        if (!problems.isEmpty())
            QFAIL(qPrintable(problems.join(u'\n')));
    }

    // The role an administrator's create command grants holds exactly what the table says:
    // SELECT on every table of the hospital, writes only on the table's tables, and nothing else.
    void serverHoldsExactlyTheTable()
    {
        if (!TestDatabase::onPostgres())
            QSKIP("Grants are PostgreSQL's");
        TestDatabase t;
        auto station = t.openAsWorkstation();

        std::map<QString, QSet<QString>> expected;
        for (const db::TableGrant &g : server::applicationWrites())
            expected[QString::fromLatin1(g.table).toLower()] = privilegesOf(g.privileges);
        QStringList schemas;
        for (const QString &d : db::hospitalDatabases())
            schemas << d.toLower();
        // has_table_privilege answers what the role may really do, whether granted to it, to
        // PUBLIC or to a role it belongs to.
        const db::Recordset rs = station->Query(
            QStringLiteral("WITH r AS (SELECT CAST(current_user AS text) AS role), "
                           "x AS (SELECT schemaname || '.' || tablename AS t, format('%I.%I', schemaname, tablename) AS q "
                           "      FROM pg_catalog.pg_tables WHERE schemaname = ANY (string_to_array(?, ','))) "
                           "SELECT x.t, has_any_column_privilege(r.role, x.q, 'SELECT') AS s, "
                           "concat_ws(',', "
                           " CASE WHEN has_table_privilege(r.role, x.q, 'INSERT') THEN 'INSERT' END, "
                           " CASE WHEN has_table_privilege(r.role, x.q, 'UPDATE') THEN 'UPDATE' END, "
                           " CASE WHEN has_table_privilege(r.role, x.q, 'DELETE') THEN 'DELETE' END, "
                           " CASE WHEN has_table_privilege(r.role, x.q, 'TRUNCATE') THEN 'TRUNCATE' END, "
                           " CASE WHEN has_table_privilege(r.role, x.q, 'REFERENCES') THEN 'REFERENCES' END, "
                           " CASE WHEN has_table_privilege(r.role, x.q, 'TRIGGER') THEN 'TRIGGER' END) AS w "
                           "FROM x CROSS JOIN r"),
            {schemas.join(u',')});
        QStringList problems;
        int tables = 0, writable = 0, deletable = 0;
        std::set<QString> seen;
        for (const QVariantList &row : rs.rows()) {
            const QString table = row[0].toString();
            seen.insert(table);
            ++tables;
            if (!row[1].toBool())
                problems << table + QStringLiteral(" cannot be read");
            QSet<QString> held;
            for (const QString &p : row[2].toString().split(u',', Qt::SkipEmptyParts))
                held << p;
            writable += held.isEmpty() ? 0 : 1;
            deletable += held.contains(QStringLiteral("DELETE")) ? 1 : 0;
            const QSet<QString> want = expected.count(table) ? expected[table] : QSet<QString>();
            if (held != want)
                problems << QStringLiteral("%1 holds %2, the table says %3")
                                .arg(table, QStringList(held.begin(), held.end()).join(u','),
                                     QStringList(want.begin(), want.end()).join(u','));
        }
        for (const auto &[table, _] : expected)
            if (!seen.count(table))
                problems << table + QStringLiteral(" is granted but not on the server");
        const db::Recordset sequences = station->Query(
            QStringLiteral("SELECT string_agg(schemaname || '.' || sequencename, ', ') AS s FROM pg_catalog.pg_sequences "
                           "WHERE has_sequence_privilege(current_user, format('%I.%I', schemaname, sequencename), "
                           "'USAGE, SELECT, UPDATE')"));
        if (!sequences["s"].text().isEmpty())
            problems << QStringLiteral("sequences the role may draw or read: ") + sequences["s"].text();
        for (const db::HiddenColumn &h : server::hiddenColumns()) {
            const db::Recordset read = station->Query(
                QStringLiteral("SELECT has_column_privilege(current_user, lower(?), lower(?), 'SELECT') AS hidden, "
                               "has_table_privilege(current_user, lower(?), 'SELECT') AS whole"),
                {QLatin1String(h.table), QLatin1String(h.column), QLatin1String(h.table)});
            if (read["hidden"].value().toBool() || read["whole"].value().toBool())
                problems << QStringLiteral("%1.%2 can be read").arg(h.table, h.column);
        }
        qInfo("%d tables: %d writable, %d with DELETE", tables, writable, deletable);
        if (!problems.isEmpty())
            QFAIL(qPrintable(problems.join(u'\n')));
    }

    // What the program does with nurses, as the workstations' role that reads no hash: a nurse
    // signs in, changes her password and another nurse's rights; a wrong password or a
    // credential that is not hers gets nothing done.
    void nursesSignInAndChangeWhatTheProgramChanges()
    {
        TestDatabase t;
        for (auto [code, password] : {std::pair{"N001", "5B9855FD3D"}, {"N002", "0C0C0C"}}) {
            server::insertRow(t.conn(), "STATION.tbNurseUsers", {{"EmployeeID", code}, {"LastName", "CRUZ"}, {"FirstName", "ANA"},
                                                                 {"PasswordHash", server::hashPassword(QLatin1String(password))},
                                                                 {"Active", 1}});
            server::insertRow(t.conn(), "STATION.tbNurseDepartmentAccess", {{"EmployeeID", code}, {"DepartmentCode", "NICU"}});
        }
        server::insertRow(t.conn(), "STATION.tbNurseUserRights", {{"EmployeeID", "N001"}, {"EmployeeRights", "|29"}});
        auto station = t.openAsWorkstation();
        const auto signIn = [&](const char *code, const char *scrambled) {
            return station->Call(QStringLiteral("STATION.sp_Check_User_Department_Access"),
                                 {QLatin1String(code), QLatin1String(scrambled), QStringLiteral("NICU")});
        };
        QVERIFY(signIn("N001", "5B9855FD3E").IsEOF());
        QVERIFY(signIn("N404", "5B9855FD3D").IsEOF());
        const QString credential = signIn("N001", "5B9855FD3D")["Credential"].text();
        QVERIFY(!credential.isEmpty() && !credential.contains(u'$')); // a session's token, never her hash
        const QString elsewhere = signIn("N001", "5B9855FD3D")["Credential"].text();
        const QString hers = signIn("N002", "0C0C0C")["Credential"].text();

        const QString rights = QStringLiteral("STATION.spNurse_SaveUserRights");
        QVERIFY_THROWS_EXCEPTION(db::DbError, station->Call(rights, {"N002", "|1|2", "N001", hers, ""}));
        station->Call(rights, {"N002", "|1|2", "N001", credential, ""});
        QCOMPARE(t.conn().Query(QStringLiteral("SELECT ChangedBy FROM STATION.tbNurseUserRightsHistory"))["ChangedBy"].text(),
                 QStringLiteral("N001"));

        const auto change = [&](const QString &token, const char *old) {
            return server::changePassword(*station, QStringLiteral("N001"), token, QLatin1String(old), QStringLiteral("FFFF"));
        };
        QVERIFY(!change(credential, "5B9855FD3E"));
        QVERIFY(!change(hers, "5B9855FD3D"));
        QVERIFY(change(credential, "5B9855FD3D"));
        QVERIFY(signIn("N001", "5B9855FD3D").IsEOF());
        QVERIFY(!signIn("N001", "FFFF").IsEOF());
        // her sessions elsewhere end with the old password; the one that changed it goes on
        QVERIFY_THROWS_EXCEPTION(db::DbError, station->Call(rights, {"N002", "|1", "N001", elsewhere, "|1|2"}));
        station->Call(rights, {"N002", "|1", "N001", credential, "|1|2"});
    }
};

NURSERY_TEST(ApplicationGrantsTest)
#include "ApplicationGrantsTest.moc"
