#include "platform/db/Connection.h"
#include "platform/db/ConnectionInfo.h"
#include "platform/db/Counter.h"
#include "platform/db/DbError.h"
#include "server/access/ApplicationGrants.h"
#include "server/access/Passwords.h"
#include "server/Rows.h"
#include "server/procedures/users/UserProcedures.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"
#include "platform/db/GateScan.h"
#include "server/WriteScan.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <map>
#include <set>

using testsupport::TestDatabase;

namespace {

// What the code does to each table (lower case): the statements and the files issuing them, the
// columns its UPDATEs set, and whether a save locks its rows.
struct TableWrites {
    std::map<QString, std::set<QString>> verbs;   // INSERT, DELETE, UPDATE -> files
    std::map<QString, std::set<QString>> columns; // lower case -> files updating it
    std::set<QString> lockedBy;
};
using Writes = std::map<QString, TableWrites>;

// Writes whose table is chosen at run time ("INSERT INTO %1"): the file, what it does, and the
// tables it may name, each of which the file spells out (an UPDATE's columns are read from its
// SET list). A new write of that kind in another file fails the scan until it is declared here.
struct RuntimeTableWrite {
    const char *file;
    std::vector<const char *> privileges;
    std::vector<const char *> tables;
};
const RuntimeTableWrite kRuntimeTableWrites[] = {
    {"src/billing/engine/ChargePostingData.cpp",
     {"UPDATE"},
     {"BILLING.tbBillDailyBill", "BILLING.tbBillOPDailyOut", "PATIENT_DATA.tbOutPatient", "PATIENT_DATA.tbPatient"}},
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
    // A shown row's update and delete: their tables and columns are kShownRowWrites'.
    {"src/platform/db/ShownRow.cpp", {}, {}},
};

// UPDATEs whose SET list the code builds from names it holds (a doctor's slot and its date
// column, a form's fields): the file, the table, and every column it may set, each of which
// the file spells out ("AttendingDr1").
struct RuntimeColumns {
    const char *file;
    const char *table;
    const char *columns;
};
const RuntimeColumns kRuntimeColumns[] = {
    {"src/server/procedures/chart/DoctorProcedures.cpp", "PATIENT_DATA.tbPatient",
     "AttendingDr1, AttendingDr2, AttendingDr3, AttendingDr4, AttendingDr5, AttendingDr6, AttendingDr7, AttendingDr8, "
     "AttendingDr9, AttendingDr10, AttendingDr11, AttendingDr12, AttendingDr13, AttendingDr14, AttendingDr15, AdmittingDr, "
     "ReferringDr"},
    {"src/server/procedures/chart/DoctorProcedures.cpp", "STATION.TBUPDATEDRLOGS",
     "DR2, DR3, DR4, DR5, DR6, DR7, DR8, DR9, DR10, DR11, DR12, DR13, DR14, DR15, DR16, DR17"},
    {"src/server/procedures/chart/ProfileProcedures.cpp", "PATIENT_DATA.tbMasterAllergies",
     "AllergyID1, AllergyID2, AllergyID3, AllergyID4, AllergyID5, Others"},
    {"src/server/procedures/chart/ProfileProcedures.cpp", "STATION.tbNurseProfile",
     "BriefHistory, PEskin, PEheadneck, PEthorax, PEabdomen, PEextremeties, PElympnodes, PEgenitalia, PErectal, "
     "PEneurological, PH1, PH2, PH3, PH4, PSH1, PSH2, PSH3, FH1, FH2, FH3, FH4, SaveDate, UserID, Others, PEOthers"},
};

// ---- Writes built at run time from a table name: extend when a save writes through them ----
// db::updateAsShown(c, row, set) sends "UPDATE <row.table> SET <set's columns>", and
// db::deleteAsShown "DELETE FROM <row.table>"; both lock the row first (readStoredRow), as
// does requireAsShown inside a save. Each line: the file whose save calls them, the table it
// names, the columns its `set` names ("" for none) and whether it deletes through them. A
// file calling them must have its lines here, and each line's table spelled in its file. A
// table with neither columns nor deletes is only locked, which needs one column's UPDATE.
struct ShownRowWrite {
    const char *file;
    const char *table;
    const char *columns;
    bool deletes;
    // compared under a lock the save holds already (the admission gate's, keyed by IDNum, or
    // a server function's): the compare takes no row lock of its own
    bool heldElsewhere;
};
const ShownRowWrite kShownRowWrites[] = {
    {"src/server/procedures/records/TranscriptionProcedures.cpp", "STATION.tbNurseTranscriptionNotes", "", false, true},
    {"src/server/procedures/users/RightsProcedures.cpp", "STATION.tbNurseUserRights", "", false, true},
    {"src/server/procedures/discharge/DischargeSheetProcedures.cpp", "STATION.tbNurseDischargeSheet", "", false, true},
    {"src/server/procedures/discharge/DischargeSheetProcedures.cpp", "STATION.tbNurseHomeCarePlan", "", false, true},
    {"src/records/measures/MeasuresData.cpp", "PATIENT_DATA.tbPatientHistory", "Height, Weight, Precautions", false, true},
    {"src/records/measures/MeasuresData.cpp", "PATIENT_DATA.tbOutpatientHistory", "Precautions", false, true},
    {"src/records/fluid/FluidData.cpp", "STATION.tbNurseFluid", "", true, true},
    {"src/records/sheetnew/NewerSheetData.cpp", "STATION.tbNurseDischargeMedications", "", true, true},
    {"src/foundation/settings/ProgramSettingsData.cpp", "STATION.tbNursing_Settings", "", false, false},
    {"src/chart/vitals/VitalSignsData.cpp", "STATION.tbNurseVitalSigns",
     "TRANSDATE, BP, TEMPERATURE, PULSERATE, RESPRATE, NInitial, O2Sat, Protocol, ProcItemID", true, true},
    {"src/chart/notes/NurseNotesData.cpp", "STATION.tbNurseNotes", "", false, true},
    {"src/chart/doctors/DoctorsData.cpp", "PATIENT_DATA.tbPatient", "", false, true},
    {"src/chart/profile/PatientProfileData.cpp", "PATIENT_DATA.tbPatientHistory", "ADMDiagnosis, ChiefComplaint, BriefHistory, PhysicalExamination", false, true},
    {"src/chart/profile/PatientProfileData.cpp", "STATION.tbNurseProfile", "", false, true},
    {"src/chart/profile/PatientProfileData.cpp", "PATIENT_DATA.tbMasterAllergies", "", false, false},
    {"src/discharge/desk/DischargeDeskData.cpp", "PATIENT_DATA.tbPatientHistory", "FinalDiagnosis", false, true},
    {nullptr, nullptr, nullptr, false, false}, // keep this line last
};
// ---------------------------------------------------------------------------------------------

// Reads that lock their rows (Dialect::lockRows): PostgreSQL lets only a role that may UPDATE
// a column of a table lock its rows, so each needs one column's UPDATE on the tables it names.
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
    // The dialect's own text, and a shown row's lock (its tables are kShownRowWrites').
    {"src/platform/db/Dialect.cpp", {}},
    {"src/platform/db/Dialect.h", {}},
    {"src/platform/db/ShownRow.cpp", {}},
};

// Written by the owner, never on a workstation's connection: the demo hospital and generated
// rows (createHospital --demo) and the schema (createHospital).
bool ownersOnly(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    return path.contains(QLatin1String("/src/server/schema/")) || path.contains(QLatin1String("/src/server/demo/"))
           || path.contains(QLatin1String("/src/server/generators/")) || name.startsWith(QLatin1String("Demo"))
           || name.contains(QLatin1String("Generat"));
}

QString sourceDir()
{
    return QStringLiteral(NURSERY_SOURCE_DIR);
}

QStringList columnList(const char *text)
{
    QStringList out;
    for (const QString &c : QString::fromLatin1(text ? text : "").split(u',', Qt::SkipEmptyParts))
        out << c.trimmed().toLower();
    return out;
}

// Reads every write statement of src/: a literal "INSERT INTO / UPDATE ... SET / DELETE FROM
// DATABASE.table", an insertRow(c, "DATABASE.table", ...), the declared run-time tables and
// the shown rows' list. Statements are text in the code, so a scan finds every one a build
// can issue; what it cannot read (a table or a column held in a variable) must be declared
// above, and is checked to be.
Writes scanWrites(QStringList &problems)
{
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
        const auto declared = std::find_if(std::begin(kRuntimeTableWrites), std::end(kRuntimeTableWrites),
                                           [&](const RuntimeTableWrite &w) { return rel == QLatin1String(w.file); });
        bool runtime = false;
        for (const grants::SourceWrite &w : grants::writesIn(text)) {
            const QString where = QStringLiteral("%1:%2").arg(rel).arg(w.line);
            if (w.verb == QLatin1String("UPDATE") && !w.columnsRead) {
                bool known = false;
                for (const RuntimeColumns &r : kRuntimeColumns) {
                    if (rel != QLatin1String(r.file) || !(w.table.isEmpty() || w.table.compare(QLatin1String(r.table), Qt::CaseInsensitive) == 0))
                        continue;
                    known = true;
                    for (const QString &column : columnList(r.columns)) {
                        if (!text.contains(QRegularExpression(u'"' + column + u'"', QRegularExpression::CaseInsensitiveOption)))
                            problems << QStringLiteral("%1 no longer names the column %2").arg(rel, column);
                        writes[QString::fromLatin1(r.table).toLower()].columns[column].insert(rel);
                    }
                }
                // the counters' and a shown row's statements: theirs are declared elsewhere
                const bool elsewhere = w.table.isEmpty() && declared != std::end(kRuntimeTableWrites) && declared->tables.empty();
                if (!known && !elsewhere)
                    problems << QStringLiteral("%1: the columns of this UPDATE are chosen at run time: spell them out or declare them "
                                               "in kRuntimeColumns")
                                    .arg(where);
            }
            QStringList tables;
            if (!w.table.isEmpty()) {
                tables << w.table;
            } else {
                runtime = true;
                if (declared == std::end(kRuntimeTableWrites))
                    continue;
                if (std::find_if(declared->privileges.begin(), declared->privileges.end(),
                                 [&](const char *p) { return w.verb == QLatin1String(p); }) == declared->privileges.end()
                    && !declared->tables.empty())
                    problems << QStringLiteral("%1: %2 of a run-time table is not declared").arg(where, w.verb);
                // the tables its function names, else any of the file's
                for (const char *t : declared->tables)
                    if (w.named.isEmpty() || w.named.contains(QLatin1String(t), Qt::CaseInsensitive))
                        tables << QLatin1String(t);
                if (tables.isEmpty() && !declared->tables.empty())
                    problems << QStringLiteral("%1: its function names none of the tables declared in kRuntimeTableWrites").arg(where);
            }
            for (const QString &table : tables) {
                TableWrites &t = writes[table.toLower()];
                t.verbs[w.verb].insert(rel);
                for (const QString &column : w.columns)
                    t.columns[column.toLower()].insert(rel);
            }
        }
        static const QRegularExpression shownCall(QStringLiteral("\\b(updateAsShown|deleteAsShown|requireAsShown|readStoredRow)\\s*\\("));
        if (!rel.startsWith(QLatin1String("src/platform/db/")) && shownCall.match(gate::readSource(text).code).hasMatch()) {
            bool listed = false;
            for (const ShownRowWrite &w : kShownRowWrites) {
                if (!w.file || rel != QLatin1String(w.file))
                    continue;
                listed = true;
                if (!text.contains(QLatin1String(w.table)))
                    problems << QStringLiteral("%1 no longer names %2").arg(rel, QLatin1String(w.table));
            }
            if (!listed)
                problems << QStringLiteral("%1 writes a shown row: declare its tables and columns in kShownRowWrites").arg(rel);
        }
        if (text.contains(QLatin1String("lockRows()"))) {
            const auto locking = std::find_if(std::begin(kLockingReads), std::end(kLockingReads),
                                              [&](const LockingRead &l) { return rel == QLatin1String(l.file); });
            if (locking == std::end(kLockingReads))
                problems << QStringLiteral("%1 locks rows: declare its tables in kLockingReads").arg(rel);
            else
                for (const char *table : locking->tables) {
                    if (!text.contains(QLatin1String(table)))
                        problems << QStringLiteral("%1 no longer names %2").arg(rel, QLatin1String(table));
                    writes[QString::fromLatin1(table).toLower()].lockedBy.insert(rel);
                }
        }
        if (!runtime)
            continue;
        if (declared == std::end(kRuntimeTableWrites)) {
            problems << QStringLiteral("%1 writes a table named at run time: declare its tables in kRuntimeTableWrites").arg(rel);
            continue;
        }
        for (const char *table : declared->tables)
            if (!text.contains(u'"' + QLatin1String(table) + u'"'))
                problems << QStringLiteral("%1 no longer names %2").arg(rel, QLatin1String(table));
    }
    for (const ShownRowWrite &w : kShownRowWrites) {
        if (!w.table)
            continue;
        const QString shown = QLatin1String(w.file);
        TableWrites &t = writes[QString::fromLatin1(w.table).toLower()];
        if (!w.heldElsewhere)
            t.lockedBy.insert(shown);
        for (const QString &column : columnList(w.columns)) {
            t.verbs[QStringLiteral("UPDATE")].insert(shown);
            t.columns[column].insert(shown);
        }
        if (w.deletes)
            t.verbs[QStringLiteral("DELETE")].insert(shown);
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
    // Every write the code issues is granted, every grant is a write the code issues (an UPDATE
    // column by column, a locked table's one column the least a lock needs), and a table
    // written only through a server function is written only where that function is.
    void grantsFollowTheCode()
    {
        QStringList problems;
        const Writes writes = scanWrites(problems);
        QVERIFY(writes.size() > 40); // the scan reads the sources at all

        struct Granted {
            QSet<QString> privileges;
            QSet<QString> columns;
        };
        std::map<QString, Granted> granted;
        for (const db::TableGrant &g : server::applicationWrites()) {
            const QString table = QString::fromLatin1(g.table).toLower();
            if (granted.count(table))
                problems << QStringLiteral("%1 is granted twice").arg(g.table);
            granted[table].privileges = privilegesOf(g.privileges);
            for (const QString &c : db::updatedColumns(g))
                granted[table].columns << c.toLower();
            for (const QString &p : granted[table].privileges)
                if (p != QLatin1String("INSERT") && p != QLatin1String("DELETE"))
                    problems << QStringLiteral("%1: %2 is no write granted by the table (UPDATE goes by column)").arg(g.table, p);
        }
        std::map<QString, QString> guarded;
        for (const server::GuardedTable &g : server::guardedTables())
            guarded[QString::fromLatin1(g.table).toLower()] = QLatin1String(g.function);
        const auto joined = [](const std::set<QString> &files) { return QStringList(files.begin(), files.end()).join(u' '); };

        const QDir root(sourceDir());
        for (const auto &[table, code] : writes) {
            if (auto g = guarded.find(table); g != guarded.end()) {
                for (const auto &[verb, files] : code.verbs)
                    for (const QString &file : files) {
                        QFile f(root.filePath(file));
                        if (!f.open(QIODevice::ReadOnly) || !QString::fromUtf8(f.readAll()).contains(g->second))
                            problems << QStringLiteral("%1 writes %2 (%3) outside %4").arg(file, table, verb, g->second);
                    }
                if (granted.count(table))
                    problems << QStringLiteral("%1 is written through %2 and must not be granted").arg(table, g->second);
                continue;
            }
            const Granted held = granted.count(table) ? granted[table] : Granted();
            for (const auto &[verb, files] : code.verbs)
                if (verb != QLatin1String("UPDATE") && !held.privileges.contains(verb))
                    problems << QStringLiteral("%1 (%2) is written by %3 but not granted").arg(table, verb, joined(files));
            for (const auto &[column, files] : code.columns)
                if (!held.columns.contains(column))
                    problems << QStringLiteral("%1.%2 (UPDATE) is set by %3 but not granted").arg(table, column, joined(files));
            if (!code.lockedBy.empty() && held.columns.isEmpty())
                problems << QStringLiteral("%1 is locked by %2 but the role may update none of its columns").arg(table, joined(code.lockedBy));
        }
        for (const auto &[table, held] : granted) {
            const TableWrites code = writes.count(table) ? writes.at(table) : TableWrites();
            for (const QString &p : held.privileges)
                if (!code.verbs.count(p))
                    problems << QStringLiteral("%1 (%2) is granted, but no code issues it").arg(table, p);
            QStringList unset;
            for (const QString &column : held.columns)
                if (!code.columns.count(column))
                    unset << column;
            // a lock alone needs one column, whichever: the least a lock can be had with
            const bool lockOnly = code.columns.empty() && !code.lockedBy.empty() && held.columns.size() == 1;
            if (!unset.isEmpty() && !lockOnly)
                for (const QString &column : unset)
                    problems << QStringLiteral("%1.%2 (UPDATE) is granted, but no code sets it").arg(table, column);
        }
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

        std::map<QString, QSet<QString>> expected, expectedColumns;
        for (const db::TableGrant &g : server::applicationWrites()) {
            const QString table = QString::fromLatin1(g.table).toLower();
            expected[table] = privilegesOf(g.privileges);
            for (const QString &c : db::updatedColumns(g))
                expectedColumns[table] << c.toLower();
        }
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
        // a column's UPDATE, granted on it or with the whole table's
        const db::Recordset updatable = station->Query(
            QStringLiteral("SELECT n.nspname || '.' || c.relname AS t, string_agg(a.attname, ',') AS u "
                           "FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
                           "JOIN pg_catalog.pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped "
                           "WHERE c.relkind IN ('r', 'p') AND n.nspname = ANY (string_to_array(?, ',')) "
                           "AND has_column_privilege(current_user, c.oid, a.attnum, 'UPDATE') GROUP BY 1"),
            {schemas.join(u',')});
        std::map<QString, QSet<QString>> heldColumns;
        for (const QVariantList &row : updatable.rows())
            for (const QString &c : row[1].toString().split(u','))
                heldColumns[row[0].toString()] << c;
        for (const QString &table : seen) {
            const QSet<QString> held = heldColumns[table], want = expectedColumns[table];
            writable += held.isEmpty() || !expected[table].isEmpty() ? 0 : 1;
            for (const QString &c : held - want)
                problems << QStringLiteral("%1.%2 may be updated, the table does not say so").arg(table, c);
            for (const QString &c : want - held)
                problems << QStringLiteral("%1.%2 may not be updated, the table says it may").arg(table, c);
        }
        qInfo("%d tables: %d writable, %d with DELETE", tables, writable, deletable);
        if (!problems.isEmpty())
            QFAIL(qPrintable(problems.join(u'\n')));
    }

    // A workstation's role may set its own session's idle-save limit to none (PostgreSQL lets
    // any role SET it, and ALTER ROLE its own defaults); it then takes no number, so it cannot
    // hold a counter's row past the limit. Nor may it SET a longer one.
    void numbersAreTakenOnlyWithinTheIdleLimit()
    {
        if (!TestDatabase::onPostgres())
            QSKIP("The idle-save limit is PostgreSQL's");
        TestDatabase t;
        TestDatabase::executeAsOwner(t.conn(), QStringLiteral("INSERT INTO STATION.tbNURChargeSlip (ChargeSlip, AssessmentNum) VALUES (1000, 500)"));
        auto station = t.openAsWorkstation();
        const auto take = [&] {
            db::Transaction guard(*station);
            const qint64 n = db::take(*station, db::counters::AssessmentNum);
            guard.commit();
            return n;
        };
        const qint64 first = take();
        for (const char *limit : {"0", "61s", "1h"}) {
            station->Execute(QStringLiteral("SET idle_in_transaction_session_timeout = '%1'").arg(QLatin1String(limit)));
            try {
                take();
                QFAIL(qPrintable(QStringLiteral("a number was taken with an idle-save limit of %1").arg(QLatin1String(limit))));
            } catch (const db::DbError &e) {
                QVERIFY2(e.description().contains(QLatin1String("idle_in_transaction_session_timeout")), qPrintable(e.description()));
            }
        }
        station->setIdleSaveLimit(db::Connection::kIdleSaveLimitMs * 10); // the program's own never exceeds the server's
        QCOMPARE(take(), first + 1);
    }

    // What the program does with nurses, as the workstations' role that reads no verifier: a
    // nurse signs in, changes her password and another nurse's rights; a wrong password, or a
    // nurse signed in only at another workstation, gets nothing done.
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
        auto elsewhere = t.openAsWorkstation(QStringLiteral("WS-ELSE"));
        const auto signIn = [&](db::Connection &c, const char *code, const char *scrambled) {
            return !c.Call(QStringLiteral("STATION.sp_Check_User_Department_Access"),
                           {QLatin1String(code), QLatin1String(scrambled), QStringLiteral("NICU")})
                        .IsEOF();
        };
        QVERIFY(!signIn(*station, "N001", "5B9855FD3E"));
        QVERIFY(!signIn(*station, "N404", "5B9855FD3D"));
        const QString rights = QStringLiteral("STATION.spNurse_SaveUserRights");
        QVERIFY(signIn(*elsewhere, "N001", "5B9855FD3D"));
        QVERIFY_THROWS_EXCEPTION(db::DbError, station->Call(rights, {"N002", "|1|2", "N001", ""}));
        QVERIFY(signIn(*station, "N001", "5B9855FD3D"));
        station->Call(rights, {"N002", "|1|2", "N001", ""});
        QCOMPARE(t.conn().Query(QStringLiteral("SELECT ChangedBy FROM STATION.tbNurseUserRightsHistory"))["ChangedBy"].text(),
                 QStringLiteral("N001"));

        const auto change = [&](db::Connection &c, const char *old) {
            return server::changePassword(c, QStringLiteral("N001"), QLatin1String(old), QStringLiteral("FFFF"));
        };
        QVERIFY(!change(*station, "5B9855FD3E"));
        QVERIFY(signIn(*station, "N002", "0C0C0C"));
        QVERIFY(!server::changePassword(*station, QStringLiteral("N001"), QStringLiteral("0C0C0C"), QStringLiteral("FFFF")));
        QVERIFY(change(*station, "5B9855FD3D"));
        QVERIFY(!signIn(*station, "N001", "5B9855FD3D"));
        QVERIFY(signIn(*station, "N001", "FFFF"));
        // her sign-ins elsewhere end with the old password; the one that changed it goes on
        QVERIFY_THROWS_EXCEPTION(db::DbError, elsewhere->Call(rights, {"N002", "|1", "N001", "|1|2"}));
        station->Call(rights, {"N002", "|1", "N001", "|1|2"});
    }
};

NURSERY_TEST(ApplicationGrantsTest)
#include "ApplicationGrantsTest.moc"
