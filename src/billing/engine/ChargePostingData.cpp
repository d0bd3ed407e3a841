/*
 * Posts one charge slip. PostChargeSlip refuses an empty save, then inside db::Transaction::run
 * takes the admission lock through AdmissionGate; if the admission changed, it returns before a
 * number is taken. Otherwise it takes a slip number and routes each line. A line with a location
 * goes to the drug stock card and a print row; any other line goes to the station's charge
 * procedure and may open an oxygen tank. Oxygen readings, approved-price logs, late-charge
 * clearing, unused package items and the package reprint follow, and everything is committed
 * together. PostChargeSlipHeld turns a changed admission into an AdmissionChangedSince.
 */
#include "billing/engine/ChargePostingData.h"
#include "billing/engine/ChargeSlipNumber.h"
#include "components/drugs/Drug.h"
#include "foundation/SharedConnection.h"
#include "foundation/checks/Lookups.h"
#include "foundation/settings/Parameters.h"
#include "foundation/state/answers/ChargeAnswers.h"
#include "foundation/state/Components.h"
#include "foundation/state/Settings.h"
#include "platform/db/AdmissionLock.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/values/Numeric.h"

#include <QHash>
#include <QLocale>
#include <stdexcept>

namespace {

// Department code compared with a line's trimmed dept, both for tank lines and for oxygen
// readings.
const QString kOxygen = QStringLiteral("OX");

// The revenue of a stock line, by its location's inventory type: each location read once a save.
using StockRevenues = QHash<QString, QString>;

// Looks the location up once per trimmed key. " W1 " and "W1" share one GetLocationInventoryType
// call. Type "C" gives "CS", and any other type gives "PH".
QString stockRevenue(StockRevenues &read, const QString &location)
{
    const QString key = location.trimmed();
    auto it = read.constFind(key);
    if (it == read.constEnd())
        it = read.insert(key, GetLocationInventoryType(key) == QLatin1String("C") ? QStringLiteral("CS") : QStringLiteral("PH"));
    return *it;
}

// Both revenue arguments of the stock card get the same cached revenue.
void postStockLine(db::Connection &c, const db::AdmissionLock &lock, const ChargeSlipSave &s, const QString &slip, const ChargeLine &l,
                   StockRevenues &revenues)
{
    const QString revenue = stockRevenue(revenues, l.location);
    // the station's list of posted charges finds the line by its station
    drugItem().AppendStockCard(lock, l.item, PostingTime(s.posted), slip, l.quantity, qint16(0), l.amount, s.userId, l.dosageId,
                               QString(), l.location, QString(), qint16(1), revenue, revenue, {}, {}, {}, {}, s.options.patientType, {}, {},
                               {}, qint16(0), {s.stationCode, l.package});
    // With OnlyShowPackageCSlip on, a package line gets no print row here, because PostChargeSlip
    // rebuilds the slip's rows through ReprintPackageSlip at the end.
    if (!(gParameters().OnlyShowPackageCSlip() && !l.package.trimmed().isEmpty()))
        WritePrintRow(c, slip, l);
}

// All three must hold: dept is the oxygen code, tank opening is allowed, and the item is the
// configured tank item.
bool isTankLine(const ChargeLine &l)
{
    return l.dept.trimmed() == kOxygen && gIsAllowOpenCloseTank && gParameters().OXTankItemCode() == l.item.trimmed();
}

// Throws DbError when the procedure returns no usable TankKey or the update does not touch exactly
// one row. That rolls back the whole slip, including its number.
void openTank(db::Connection &c, const db::AdmissionLock &lock, const ChargeSlipSave &s, const QString &slip, const ChargeLine &l)
{
    const db::Recordset rs = c.Call(lock, QStringLiteral("Station.sp_OpenCloseTank"),
                                    {s.stationCode, lock.hospNum(), lock.idNum(), l.item, s.posted, s.userId.trimmed(), QStringLiteral("0")});
    // An empty recordset gives key 0, which the next check treats as a failure.
    const qint64 key = rs.IsEOF() ? 0 : rs["TankKey"].value().toLongLong();
    // the row this opening created, never another open tank of the admission
    if (key <= 0 || c.Execute(QStringLiteral("UPDATE STATION.tbOpenClosetank SET Refnum = ?, Quantity = CAST(? AS NUMERIC(12,2)), "
                                             "Amount = CAST(? AS NUMERIC(12,2)) WHERE TankKey = ?"),
                              {slip, l.quantity.toString(), l.unitPrice.toString(), key}) != 1)
        throw db::DbError(db::DbError::General, QStringLiteral("The oxygen tank of %1 could not be opened.").arg(l.description.trimmed()));
    // With PipeOXNoInitialCharge off, the tank line keeps its charged amount.
    if (!gParameters().PipeOXNoInitialCharge())
        return;
    const QVariantList where{lock.idNum().trimmed(), slip, l.item.trimmed()};
    c.Execute(QStringLiteral("UPDATE STATION.tbNurseLogBook SET Amount = 0 WHERE IDNum = ? AND ReferenceNum = ? AND ItemID = ?"), where);
    // An admission ending in 'B' is billed in the out-patient daily table.
    const QString bill = lock.idNum().trimmed().endsWith(u'B') ? QStringLiteral("BILLING.tbBillOPDailyOut") : QStringLiteral("BILLING.tbBillDailyBill");
    c.Execute(QStringLiteral("UPDATE %1 SET Amount = 0 WHERE IDNum = ? AND RefNum = ? AND ItemID = ?").arg(bill), where);
    c.Execute(QStringLiteral("UPDATE STATION.tbNURChargePrint SET Amount = 0 WHERE RefNum = ? AND ItemID = ?"), {slip, l.item.trimmed()});
}

// An empty chargingStation option falls back to the save's stationCode.
void postOtherLine(db::Connection &c, const db::AdmissionLock &lock, const ChargeSlipSave &s, const QString &slip, const ChargeLine &l,
                   PostedSlip &posted)
{
    c.Call(lock, QStringLiteral("STATION.Nurse_AppendCharging"),
           {lock.hospNum(), lock.idNum(), l.item, l.amount.toString(), l.quantity.toString(), PostingTime(s.posted), l.dept, QStringLiteral("X"), s.userId, l.description,
            s.options.patientType, QStringLiteral("D"), lock.room(),
            s.options.chargingStation.isEmpty() ? s.stationCode : s.options.chargingStation, QStringLiteral(" "), slip,
            l.arCode.trimmed(), QString(), l.package.trimmed()});
    // Late charges set opensTanks false, so a tank is opened only on an ordinary save.
    if (s.options.opensTanks && isTankLine(l)) {
        openTank(c, lock, s, slip, l);
        ++posted.tanksOpened;
    }
}

// The readings are converted with db::val after trimming. An empty tank number is passed as a null
// value.
void recordOxygenReading(db::Connection &c, const db::AdmissionLock &lock, const ChargeSlipSave &s, const QString &slip,
                         const ChargeLine &l)
{
    const QString tank = l.tankNum.trimmed();
    c.Call(lock, QStringLiteral("STATION.sp_Save_Oxygen_Monitoring"),
           {lock.idNum().trimmed(), slip, l.item.trimmed(), db::val(l.initialReading.trimmed()), db::val(l.lastReading.trimmed()),
            l.quantity.toString(), l.amount.toString(), tank.isEmpty() ? QVariant() : QVariant(qint64(db::val(tank))), s.userId,
            s.stationCode});
}

// The patient table is chosen by the admission's 'B' suffix, as the bill table is in openTank.
void clearLateCharges(db::Connection &c, const db::AdmissionLock &lock)
{
    const QString admission = lock.idNum().trimmed();
    const QString table = admission.endsWith(u'B') ? QStringLiteral("PATIENT_DATA.tbOutPatient") : QStringLiteral("PATIENT_DATA.tbPatient");
    c.Execute(QStringLiteral("UPDATE %1 SET LateCharges = 0 WHERE IDNum = ?").arg(table), {admission});
}

// Records the looked-up price against the unit price the nurse entered, with the line's mark.
void logApprovedPrice(db::Connection &c, const db::AdmissionLock &lock, const ChargeSlipSave &s, const QString &slip, const ChargeLine &l)
{
    c.Call(lock, QStringLiteral("STATION.sp_Save_Supervisor_Transaction"),
           {lock.idNum(), l.dept, l.item, l.mark.trimmed(), slip, QStringLiteral("Editing of Unit Price"),
            l.lookUpPrice.toString(), l.unitPrice.toString(), s.userId});
}

} // namespace

// The C locale keeps digits and the AM/PM text independent of the system locale. An hour of 14
// prints as "02" with "PM".
QString PostingTime(const QDateTime &when)
{
    return QLocale::c().toString(when, QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
}

void WritePrintRow(db::Connection &c, const QString &slipNo, const ChargeLine &line)
{
    c.Call(QStringLiteral("STATION.sp_NUR_SaveChargePrint"), {line.item, line.amount.toString(), line.quantity.toString(), line.dept, line.description, slipNo});
}

void ReprintPackageSlip(db::Connection &c, const QString &slipNo)
{
    c.Call(QStringLiteral("STATION.sp_NUR_ReprintChargeSlip"), {slipNo.trimmed()});
}

PostedSlip PostChargeSlip(const ChargeSlipSave &save)
{
    // a slip number is taken only for lines it numbers
    if (save.lines.empty())
        throw std::invalid_argument("A charge slip without lines was not posted; no number was taken.");
    db::Connection &c = SharedConnection();
    PostedSlip posted;
    // run again whole when another workstation's save deadlocks with this one
    db::Transaction::run(c, [&](db::Transaction &t) {
        // The lambda can run again after a deadlock, so each attempt starts from an empty result.
        // A failed attempt's slip number and tank count must not carry over.
        posted = PostedSlip{};
        // The lock is built inside the try, so it is held as an optional and used through the
        // pointer after a successful emplace.
        std::optional<db::AdmissionLock> lock;
        try {
            lock.emplace(AdmissionGate::take(c, save.admission, save.act));
        } catch (const AdmissionChangedSince &e) {
            posted.changed = e.change;
            posted.admissionNow = e.now;
            return; // the guard rolls back: nothing written, no number taken
        }
        // The number is taken only after the gate passed and inside the transaction, so a rollback
        // returns it to the counter.
        posted.slipNo = TakeChargeSlipNumber(c, lock->idNum(), save.options.cCounterOnly);
        // One location cache per attempt, shared by every stock line of this save.
        StockRevenues revenues;
        for (const ChargeLine &l : save.lines) {
            // The trimmed location alone chooses the route: stock card or station charge.
            if (!l.location.trimmed().isEmpty())
                postStockLine(c, *lock, save, posted.slipNo, l, revenues);
            else
                postOtherLine(c, *lock, save, posted.slipNo, l, posted);
            const bool oxygen = l.dept.trimmed() == kOxygen;
            // db::val of the trimmed mark must be positive. An empty or zero mark records no
            // reading.
            if (oxygen && db::val(l.mark.trimmed()) > 0)
                recordOxygenReading(c, *lock, save, posted.slipNo, l);
            // on an oxygen line the mark is the PSI flag, not an approver
            if (save.options.logsApprovedPrices && gIsAllowEditAmount && !oxygen && !l.mark.trimmed().isEmpty())
                logApprovedPrice(c, *lock, save, posted.slipNo, l);
        }
        if (save.options.clearsLateCharges)
            clearLateCharges(c, *lock);
        // Runs for every posted save; the unused items are written under this slip's number.
        SaveUnusedPackageItems(c, *lock, save.userId, posted.slipNo, save.unusedPackageItems);
        if (gParameters().OnlyShowPackageCSlip())
            ReprintPackageSlip(c, posted.slipNo);
        // Nothing is written unless this commit is reached. Any exception before it rolls back and
        // propagates.
        t.commit();
    });
    // A changed admission returns early, so gPrintTableCleared is left as it was.
    if (posted.changed)
        return posted;
    // a number rolled back was never taken
    gPrintTableCleared = true;
    return posted;
}

// Changed is checked before it is dereferenced. The exception carries the admission as read under
// the lock, plus the caller's text.
PostedSlip PostChargeSlipHeld(const ChargeSlipSave &save, const QString &nothing)
{
    PostedSlip posted = PostChargeSlip(save);
    if (posted.changed)
        throw AdmissionChangedSince(*posted.changed, posted.admissionNow, nothing);
    return posted;
}
