/*
 * Reads and writes vital-signs records over the shared connection. Each write opens a transaction,
 * takes the admission through AdmissionGate and commits only as its last step, so a throw or an
 * early return leaves the transaction uncommitted. A change or a delete first describes the record
 * as the list showed it through shownVitalSigns and checks it with requireAsShown. It then applies
 * the author rule through writtenBy, and finally writes through updateAsShown or deleteAsShown
 * together with a station log row.
 */
#include "chart/vitals/VitalSignsData.h"
#include "chart/requests/NurseActivityData.h"
#include "foundation/SharedConnection.h"
#include "foundation/admission/AdmissionGate.h"
#include "foundation/StationLog.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/ShownRow.h"
#include "platform/ui/Units.h"

QString VitalSignsDateText(const QDateTime &taken)
{
    return ui::formatDate(taken, QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM"));
}

db::Recordset ReadVitalSigns(const QString &idNum)
{
    return ReadNurseRequests(idNum, QStringLiteral("4"));
}

void SaveNewVitalSigns(const VitalSignsEntry &e, const QString &userId)
{
    db::Connection &c = SharedConnection();
    // The transaction opens before the gate, so the lock and both procedure calls run inside it.
    db::Transaction t(c);
    const db::AdmissionLock lock = AdmissionGate::take(c, e.admission, Act::VitalSigns);
    const QString done = QStringLiteral("DONE");
    // The record comes first, then the monitoring board's marker; both calls take the id from the
    // lock and pass the same "DONE" status.
    c.Call(lock, QStringLiteral("STATION.Nurse_UpdateVitalSigns"),
           {lock.idNum(), VitalSignsDateText(e.taken), e.bloodPressure, e.temperature, e.pulseRate, e.respiratoryRate, userId,
            e.o2Sat, e.protocolName, e.protocolCode, done, QString()});
    c.Call(lock, QStringLiteral("STATION.sp_Update_MarkerForMonitor"),
           {lock.idNum(), e.bloodPressure, e.temperature, e.pulseRate, e.respiratoryRate, userId, e.protocolName, e.protocolCode, done});
    t.commit();
}

namespace {

// The record as the list showed it, found again by its number within the baby's admission.
db::ShownRow shownVitalSigns(const db::AdmissionLock &lock, const QString &transNum, const VitalSignsEntry &shown)
{
    db::ShownRow row;
    row.what = QStringLiteral("The vital signs record of ") + lock.baby();
    row.table = QStringLiteral("STATION.tbNurseVitalSigns");
    // TransNum comes before IDNum because writtenBy feeds the key values to its placeholders in
    // this order.
    row.key = {{QStringLiteral("TransNum"), transNum}, {QStringLiteral("IDNum"), lock.idNum()}};
    if (shown.taken.isValid()) { // a time the list could not show is not compared
        row.shown << qMakePair(QStringLiteral("TRANSDATE"), QVariant(shown.taken));
        row.labels << QStringLiteral("taken");
    }
    // Each shown column pairs with the label at the same position. With a valid time, "taken" is
    // first and both lists hold seven entries; otherwise they hold six.
    row.shown += {{QStringLiteral("BP"), shown.bloodPressure},      {QStringLiteral("TEMPERATURE"), shown.temperature},
                  {QStringLiteral("PULSERATE"), shown.pulseRate},   {QStringLiteral("RESPRATE"), shown.respiratoryRate},
                  {QStringLiteral("O2Sat"), shown.o2Sat},           {QStringLiteral("Protocol"), shown.protocolName}};
    row.labels += {QStringLiteral("BP"),     QStringLiteral("temperature"),   QStringLiteral("pulse"),
                   QStringLiteral("respiration"), QStringLiteral("O2 saturation"), QStringLiteral("protocol")};
    // NInitial holds the record's author: writtenBy matches it and the update sets it to the new
    // author.
    row.byColumn = QStringLiteral("NInitial");
    return row;
}

// Under the row's lock, after the compare: a record gone or changed elsewhere is told as such
// before the author rule could answer for it.
bool writtenBy(db::Connection &c, const db::ShownRow &row, const QString &userId)
{
    // The key values come out in key order and userId is appended, giving {transNum, idNum,
    // userId} for the three placeholders.
    QVariantList key;
    for (const auto &k : row.key)
        key << k.second;
    // Any row found counts as written by userId; an empty result counts as not the author.
    return !c.Query(QStringLiteral("SELECT 1 AS Found FROM STATION.tbNurseVitalSigns WHERE TransNum = ? AND IDNum = ? AND NInitial = ?"),
                    key << userId)
                .IsEOF();
}

void updateVitalSigns(db::Connection &c, const db::AdmissionLock &lock, const QString &transNum, const VitalSignsEntry &shown,
                      const VitalSignsEntry &e, const QString &userId)
{
    // TRANSDATE is written as the QDateTime itself, while the log row and the new-record call pass
    // it as VitalSignsDateText.
    db::updateAsShown(c, shownVitalSigns(lock, transNum, shown),
                      {{QStringLiteral("TRANSDATE"), e.taken},
                       {QStringLiteral("BP"), e.bloodPressure},
                       {QStringLiteral("TEMPERATURE"), e.temperature},
                       {QStringLiteral("PULSERATE"), e.pulseRate},
                       {QStringLiteral("RESPRATE"), e.respiratoryRate},
                       {QStringLiteral("NInitial"), userId},
                       {QStringLiteral("O2Sat"), e.o2Sat},
                       {QStringLiteral("Protocol"), e.protocolName},
                       {QStringLiteral("ProcItemID"), e.protocolCode}});
}

void deleteVitalSigns(db::Connection &c, const db::AdmissionLock &lock, const QString &transNum, const VitalSignsEntry &shown)
{
    db::deleteAsShown(c, shownVitalSigns(lock, transNum, shown));
}

} // namespace

VitalSignsWrite SaveVitalSignsChange(const QString &transNum, const VitalSignsEntry &shown, const VitalSignsEntry &e, const QString &userId,
                                     const QString &stationId, bool authorOnly)
{
    db::Connection &c = SharedConnection();
    db::Transaction t(c);
    const db::AdmissionLock lock = AdmissionGate::take(c, e.admission, Act::VitalSigns);
    const db::ShownRow row = shownVitalSigns(lock, transNum, shown);
    db::requireAsShown(c, row);
    // Returning here skips the commit, so nothing of this transaction is kept.
    if (authorOnly && !writtenBy(c, row, userId))
        return VitalSignsWrite::NotAuthor;
    updateVitalSigns(c, lock, transNum, shown, e, userId);
    // The nine parts are joined with ";" in this order, as "T;<date>;<BP>;...", and an empty value
    // leaves two semicolons side by side.
    const QStringList parts = {transNum, VitalSignsDateText(e.taken), e.bloodPressure, e.temperature, e.pulseRate,
                               e.respiratoryRate, e.o2Sat, e.protocolName, e.protocolCode};
    // The log row is written inside the transaction, so a failing log write throws before the
    // commit and the update is not kept either.
    SaveStationLogOrThrow(lock.idNum(), QStringLiteral("UPDATE VITAL SIGNS: ") + parts.join(u';'), userId, stationId);
    t.commit();
    return VitalSignsWrite::Done;
}

VitalSignsWrite DeleteVitalSigns(const QString &transNum, const VitalSignsEntry &shown, const QString &userId, const QString &stationId,
                                 bool authorOnly)
{
    db::Connection &c = SharedConnection();
    db::Transaction t(c);
    // A delete has no new entry, so the admission comes from the shown record.
    const db::AdmissionLock lock = AdmissionGate::take(c, shown.admission, Act::VitalSigns);
    const db::ShownRow row = shownVitalSigns(lock, transNum, shown);
    db::requireAsShown(c, row);
    if (authorOnly && !writtenBy(c, row, userId))
        return VitalSignsWrite::NotAuthor;
    deleteVitalSigns(c, lock, transNum, shown);
    // The delete log row names only the record number, none of its values.
    SaveStationLogOrThrow(lock.idNum(), QStringLiteral("DELETE VITAL SIGNS: ") + transNum, userId, stationId);
    t.commit();
    return VitalSignsWrite::Done;
}
