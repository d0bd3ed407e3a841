/*
 * Locates, opens and creates the hospital database, and wires the log-in to it. The address comes
 * from NURSERY_DB or defaults to the embedded SQLite folder. openHospital gives a workstation its
 * connection: it creates or upgrades only in the create modes, and otherwise refuses a missing,
 * empty, older or unwritable hospital with a message naming the create command. createHospital is
 * the administrator's path, putting schema, server functions and grants into one transaction. Both
 * call registerProcedures before opening, and a static initializer gives the database layer its
 * default address and opener when the program loads.
 */
#include "server/hospital/Hospital.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/HospitalOpening.h"
#include "platform/db/ServerFunctions.h"
#include "platform/rules/LockedAdmission.h"
#include "platform/rules/MedicineLeft.h"
#include "server/demo/DemoHospital.h"
#include "server/procedures/chart/DoctorProcedures.h"
#include "server/procedures/ward/NewBornProcedures.h"
#include "server/procedures/ward/SearchProcedures.h"
#include "server/procedures/chart/ScheduleProcedures.h"
#include "server/procedures/ward/PatientProcedures.h"
#include "server/procedures/ReportPreparations.h"
#include "server/procedures/users/RightsProcedures.h"
#include "server/procedures/requests/RequestProcedures.h"
#include "server/schema/Schema.h"
#include "server/procedures/chart/ChartProcedures.h"
#include "server/procedures/billing/ChargeProcedures.h"
#include "server/procedures/requests/ReturnsProcedures.h"
#include "server/procedures/records/TranscriptionProcedures.h"
#include "server/procedures/billing/CdfProcedures.h"
#include "server/procedures/billing/ChargePostingProcedures.h"
#include "server/procedures/requests/ExamProcedures.h"
#include "server/procedures/requests/ExamCatalogueProcedures.h"
#include "server/procedures/requests/InventoryProcedures.h"
#include "server/procedures/requests/PharmacyProcedures.h"
#include "server/procedures/records/AdministeredMedsProcedures.h"
#include "server/procedures/ward/PollProcedures.h"
#include "server/procedures/discharge/DischargeSheetProcedures.h"
#include "server/procedures/records/SheetMedicationProcedures.h"
#include "server/procedures/users/UserProcedures.h"
#include "server/procedures/chart/VitalSignsProcedures.h"
#include "server/procedures/chart/NotesProcedures.h"
#include "server/procedures/chart/ProfileProcedures.h"
#include "server/procedures/ward/WardListProcedures.h"
#include "server/procedures/requests/HemodialysisProcedures.h"
#include "server/procedures/requests/LabFormProcedures.h"
#include "server/procedures/requests/LabRequestFormProcedures.h"
#include "server/procedures/billing/OxygenProcedures.h"
#include "server/procedures/requests/LogBookProcedures.h"
#include "server/procedures/requests/ExamSaveProcedures.h"
#include "server/access/ApplicationGrants.h"
#include "server/access/SignedInWrites.h"
#include "server/procedures/requests/ExamGateProcedures.h"
#include "server/procedures/billing/PostedChargeProcedures.h"
#include "server/procedures/billing/RevokeProcedures.h"
#include "server/procedures/requests/RequestReprintProcedures.h"
#include "server/procedures/billing/PackageProcedures.h"
#include "server/procedures/discharge/DischargeProcedures.h"
#include "server/procedures/billing/CaseRateProcedures.h"
#include "server/procedures/discharge/DischargeOrderProcedures.h"
#include "server/procedures/discharge/DischargeDeskProcedures.h"
#include "server/procedures/results/ResultsProcedures.h"
#include "server/procedures/results/HeartResultsProcedures.h"
#include "server/procedures/billing/AssessmentProcedures.h"
#include "server/procedures/billing/CaseRateChecklistProcedures.h"
#include "server/procedures/results/AutoPrintProcedures.h"
#include "server/procedures/billing/ReceivableProcedures.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace server {

QString embeddedConnectionString()
{
    // Falls back to the home folder when the platform reports no writable data location, so the
    // embedded address always has a folder.
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        base = QDir::homePath();
    return QStringLiteral("sqlite:") + QDir(base).filePath(QStringLiteral("nursery/hospital"));
}

QString defaultConnectionString()
{
    const QString env = qEnvironmentVariable("NURSERY_DB").trimmed();
    // An unset or blank variable means the embedded hospital.
    if (env.isEmpty())
        return embeddedConnectionString();
    // Rewritten with any password after the '@', where the log-in window's database line
    // (the text after the '@') never shows it.
    try {
        return db::ConnectionInfo::parse(env).toString();
    } catch (const db::DbError &) {
        return db::ConnectionInfo::masked(env); // refused anyway when opened, never shown whole
    }
}

QString createHospitalCommand()
{
    return QStringLiteral("nursery --create-hospital [--demo]");
}

static db::DbError noHospital(const QString &connectionString, const QString &what)
{
    // Every refusal here shares this error: the given reason, then how an administrator fixes it,
    // with the address masked and the create command appended.
    return db::DbError(db::DbError::NotFound,
                       QStringLiteral("%1 An administrator creates or upgrades it, as the database's owner, with NURSERY_DB=%2 %3")
                           .arg(what, db::ConnectionInfo::masked(connectionString), createHospitalCommand()));
}

// Workstations started together wait for the one that creates or upgrades the hospital,
// however long that takes; once open, a save waits only the connection's usual time.
constexpr int kOpeningBusyWaitMs = db::Connection::kOpeningBusyWaitMs;

// SQLite writes a save's journal beside the hospital's files: a folder that takes no new file
// would let the log-in through and fail the first save.
static void refuseFolderWithoutNewFiles(const db::ConnectionInfo &info)
{
    if (info.backend != db::Backend::SQLite)
        return;
    // Creates a real temporary file in the data folder; QTemporaryFile removes it when probe goes
    // out of scope, so the check leaves no file behind.
    QTemporaryFile probe(QDir(info.dataDir).filePath(QStringLiteral("write-check-XXXXXX")));
    if (probe.open())
        return;
    throw db::DbError(db::DbError::ReadOnly,
                      QStringLiteral("The hospital folder %1 does not let this workstation make new files there, so no save "
                                     "could go through. Ask your IT department to allow this workstation to write in that folder.")
                          .arg(QDir::toNativeSeparators(info.dataDir)));
}

static std::unique_ptr<db::Connection> openHospitalWaiting(const QString &connectionString, HospitalOpen mode)
{
    // Registration may run more than once, so each open calls it before any connection exists.
    registerProcedures();
    std::unique_ptr<db::Connection> c;
    // The create modes skip the version checks below, because ensureSchema brings the schema
    // current; for CreateWithDemo it is also given the demo seed.
    if (mode != HospitalOpen::Existing) {
        c = db::Connection::open(connectionString, {}, db::Connection::IfMissing::Create);
        c->setBusyWait(kOpeningBusyWaitMs);
        ensureSchema(*c, [&] {
            if (mode == HospitalOpen::CreateWithDemo)
                seedDemoHospital(*c, QDateTime::currentDateTime());
        });
        return c;
    }
    // Refuses to create a missing database in Existing mode. A NotFound from opening becomes the
    // administrator message, and every other error passes through unchanged.
    try {
        c = db::Connection::open(connectionString, {}, db::Connection::IfMissing::Refuse);
        c->setBusyWait(kOpeningBusyWaitMs);
    } catch (const db::DbError &e) {
        if (e.number() == db::DbError::NotFound)
            throw noHospital(connectionString, e.description());
        throw;
    }
    // Version 0 means no hospital schema. An older version is refused here and left unchanged. A
    // newer one is passed to ensureSchema only so that it throws its own refusal.
    const int found = schemaVersion(*c);
    if (found == 0)
        throw noHospital(connectionString, QStringLiteral("The database holds no hospital."));
    if (found < latestSchemaVersion())
        throw noHospital(connectionString, QStringLiteral("The hospital database is of an older version (%1) than this program (%2).")
                                               .arg(found).arg(latestSchemaVersion()));
    if (found > latestSchemaVersion())
        ensureSchema(*c); // refuses it with its own message
    // Runs last, so only a hospital that passed the schema checks is probed for a writable folder;
    // backends other than SQLite return at once.
    refuseFolderWithoutNewFiles(c->info());
    return c;
}

std::unique_ptr<db::Connection> openHospital(const QString &connectionString, HospitalOpen mode)
{
    std::unique_ptr<db::Connection> c = openHospitalWaiting(connectionString, mode);
    // Replaces the long opening wait with the usual ones only once opening has succeeded; if
    // opening throws, no connection is left to reset.
    c->setUsualWaits();
    return c;
}

QString createHospital(const QString &connectionString, bool demo, const QString &appRole)
{
    registerProcedures();
    auto c = db::Connection::open(connectionString, {}, db::Connection::IfMissing::Create);
    c->setBusyWait(kOpeningBusyWaitMs);
    bool seeded = false;
    db::Transaction all(*c); // a refused grant undoes the creation too
    // Administrators at once: the later ones wait here for the whole step, grants included
    // (granting side by side fails on the server), then find the schema current.
    if (const QString lock = c->dialect().schemaLock(); !lock.isEmpty())
        c->Query(lock);
    // found is the version before this run: 0 for a new hospital, below latest for an upgrade. It
    // picks the sentence built below. seeded records whether the demo callback actually ran, which
    // separates a demo request on a new hospital from one on an existing hospital.
    const int found = ensureSchema(*c, [&] {
        if (demo) {
            seedDemoHospital(*c, QDateTime::currentDateTime());
            seeded = true;
        }
    });
    // Again on a hospital already current, so one made before a function was added gets it.
    db::installServerFunctions(*c);
    installLockedAdmissionFunctions(*c);
    installMedicineLeftFunction(*c);
    installUserFunctions(*c);
    installRightsFunctions(*c);
    installSignedInWrites(*c);
    upgradeStoredPasswords(*c); // none left of the kind that logs in
    // Grants follow every install, inside the same transaction, so a refused grant rolls back the
    // schema and functions with it.
    db::grantApplicationRole(*c, appRole, applicationWrites(), hiddenColumns());
    grantUserFunctions(*c, appRole);
    grantRightsFunctions(*c, appRole);
    registerWorkstationGroup(*c, appRole);
    all.commit();
    const int latest = latestSchemaVersion();
    // Example: found 3 with latest 5 gives 'Upgraded the hospital from version 3 to 5'. If demo
    // was asked for but nothing was seeded, '; it already existed, so no demo rows were written'
    // is added before the final period.
    QString done = found == 0       ? QStringLiteral("Created the hospital (version %1)").arg(latest)
                   : found < latest ? QStringLiteral("Upgraded the hospital from version %1 to %2").arg(found).arg(latest)
                                    : QStringLiteral("The hospital is current (version %1)").arg(latest);
    if (seeded)
        done += QStringLiteral(" with the demo rows");
    else if (demo)
        done += QStringLiteral("; it already existed, so no demo rows were written");
    if (c->dialect().databasesAreSchemas())
        done += QStringLiteral("; the role %1 may use it").arg(appRole);
    return done + u'.';
}

void registerProcedures()
{
    // Calls each group's register function in turn; openHospitalWaiting and createHospital both
    // come through here before opening a connection.
    registerUserProcedures();
    registerPatientProcedures();
    registerRightsProcedures();
    registerWardListProcedures();
    registerChartProcedures();
    registerExamProcedures();
    registerExamCatalogueProcedures();
    registerChargeProcedures();
    registerReturnsProcedures();
    registerTranscriptionProcedures();
    registerCdfProcedures();
    registerRequestProcedures();
    registerReportPreparations();
    registerPollProcedures();
    registerDischargeSheetProcedures();
    registerSheetMedicationProcedures();
    registerSearchProcedures();
    registerDoctorProcedures();
    registerVitalSignsProcedures();
    registerNotesProcedures();
    registerProfileProcedures();
    registerInventoryProcedures();
    registerNewBornProcedures();
    registerHemodialysisProcedures();
    registerPharmacyProcedures();
    registerAdministeredMedsProcedures();
    registerScheduleProcedures();
    registerOxygenProcedures();
    registerLogBookProcedures();
    registerRequestReprintProcedures();
    registerLabFormProcedures();
    registerLabRequestFormProcedures();
    registerPostedChargeProcedures();
    registerRevokeProcedures();
    registerChargePostingProcedures();
    registerExamSaveProcedures();
    registerExamGateProcedures();
    registerPackageProcedures();
    registerDischargeProcedures();
    registerDischargeOrderProcedures();
    registerCaseRateProcedures();
    registerDischargeDeskProcedures();
    registerResultsProcedures();
    registerAutoPrintProcedures();
    registerHeartResultsProcedures();
    registerReceivableProcedures();
    registerAssessmentProcedures();
    registerCaseRateChecklistProcedures();
}

namespace {

// The log-in opens the hospital through the database layer (db::openHospital); only the
// embedded hospital is made on first start, any other address must hold one.
const bool kOpeningInPlace = [] {
    // Runs during static initialisation, before main, so the database layer has its default
    // address and opener before any log-in; the bool exists only to trigger this call.
    db::setHospitalOpening({defaultConnectionString, [](const QString &address) {
                                // Compares the address exactly with the embedded string, so only
                                // that default folder is created with demo rows; any other
                                // address, even another sqlite: folder, opens as Existing.
                                return openHospital(address, address == embeddedConnectionString() ? HospitalOpen::CreateWithDemo
                                                                                                   : HospitalOpen::Existing);
                            }});
    return true;
}();

} // namespace

} // namespace server
