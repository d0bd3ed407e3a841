/*
 * Saves the case-rate discharge order. SaveCaseRateOrder takes the admission through the gate
 * inside one transaction and reads the order's status under that lock. It then either stops with a
 * refusal result or rewrites the diagnoses, the fees by case type, the notice and the checklist
 * before committing. Each write helper deletes the admission's existing rows before inserting the
 * order's, so a save replaces rows rather than adding to them. The overload without a connection
 * runs the same on the shared connection.
 */
#include "discharge/order/CaseRateOrderSend.h"
#include "foundation/SharedConnection.h"
#include "foundation/admission/AdmissionGate.h"
#include "platform/db/Connection.h"

namespace {

// Case types by fee grid index: grid 0 writes "1", grid 1 writes "2", and grid 2 writes the empty
// string for the other doctors.
const char *const kCaseTypes[] = {"1", "2", ""};

void writeFees(db::Connection &c, const db::AdmissionLock &lock, const CaseRateOrder &o)
{
    const QString &idNum = lock.idNum();
    for (size_t i = 0; i < o.fees.size(); ++i) {
        const QString caseType = QLatin1String(kCaseTypes[i]);
        // COALESCE lets the "" pass also remove rows whose case type is Null, so the third grid
        // replaces those as well; each grid's delete runs even when that grid is empty, which
        // clears its case type.
        c.Execute(QStringLiteral("DELETE FROM STATION.TBNURSEPROFFEES WHERE IDNUM = ? AND COALESCE(CASETYPE, '') = ?"), {idNum, caseType});
        for (const CaseRateFee &f : o.fees[i])
            c.Execute(QStringLiteral("INSERT INTO STATION.TBNURSEPROFFEES (IDNUM, DOCTORID, DOCTORNAME, PF, ORDERNUMBER, CASETYPE) "
                                     "VALUES (?, ?, ?, CAST(? AS NUMERIC(12,2)), ?, ?)"),
                      {idNum, f.doctorId, f.doctorName, f.amount ? QVariant(f.amount->toString()) : QVariant(), f.orderNumber,
                       caseType});
    }
}

void writeDiagnoses(db::Connection &c, const db::AdmissionLock &lock, const CaseRateOrder &o)
{
    const QString &idNum = lock.idNum();
    c.Execute(QStringLiteral("DELETE FROM PATIENT_DATA.TBPATIENTDIAGNOSIS WHERE IDNUM = ?"), {idNum});
    // Order numbers run from 1 and only the first code is primary: codes {"A", "B"} insert (A, 1,
    // Y) and (B, 2, N).
    for (int n = 1; n <= o.diagnosisCodes.size(); ++n)
        c.Execute(QStringLiteral("INSERT INTO PATIENT_DATA.TBPATIENTDIAGNOSIS (IDNUM, DIAGNOSISID, ORDERNUMBER, PRIMARYDIAGNOSIS) "
                                 "VALUES (?, ?, ?, ?)"),
                  {idNum, o.diagnosisCodes[n - 1], n, n == 1 ? QStringLiteral("Y") : QStringLiteral("N")});
    c.Execute(QStringLiteral("DELETE FROM STATION.tbPxICDRVS WHERE IDNUM = ?"), {idNum});
    for (const CaseRateCodeRow &r : o.codeRows)
        c.Execute(QStringLiteral("INSERT INTO STATION.tbPxICDRVS (IDNUM, CASETYPE, RVS, ICD, ICDDescription, RVSDescription) "
                                 "VALUES (?, ?, ?, ?, ?, ?)"),
                  {idNum, r.caseType, r.rvs, r.icd, r.icdDescription, r.rvsDescription});
}

void writeCheckList(db::Connection &c, const db::AdmissionLock &lock, const CaseRateOrder &o)
{
    const QString &idNum = lock.idNum();
    c.Execute(QStringLiteral("DELETE FROM STATION.tbNurse_BillingCheckList WHERE IDNum = ?"), {idNum});
    for (int item : *o.doneItems)
        c.Call(lock, QStringLiteral("STATION.sp_Nurse_Save_Patient_BillingCheckList"), {idNum, item, o.notice.user.trimmed()});
}

} // namespace

CaseRateOrderResult SaveCaseRateOrder(const CaseRateOrder &o, DischargeOrderSentElsewhere *other)
{
    return SaveCaseRateOrder(SharedConnection(), o, other);
}

CaseRateOrderResult SaveCaseRateOrder(db::Connection &c, const CaseRateOrder &o, DischargeOrderSentElsewhere *other)
{
    CaseRateOrderResult result = CaseRateOrderResult::Saved;
    db::Transaction::run(c, [&](db::Transaction &t) {
        result = CaseRateOrderResult::Saved; // a try run again starts afresh
        // first: a second station's save waits here and then replaces this one's rows whole
        const db::AdmissionLock lock = AdmissionGate::take(c, o.notice.admission, Act::CaseRateOrder);
        // read after the lock, so the status, the order and the tank are one moment's: the
        // form's buttons rest on the status it read when it opened
        const QString status = ReadDischargeOrderStatus(c, lock.idNum());
        if (status == u"P") {
            result = CaseRateOrderResult::Processed;
            return; // the guard rolls back
        }
        if (o.loaded)
            if (const std::optional<DischargeOrderSentElsewhere> since = DischargeOrderSentSince(c, lock.idNum(), *o.loaded)) {
                if (other)
                    *other = *since;
                result = CaseRateOrderResult::SentElsewhere;
                return;
            }
        // A stored final order refuses a final send in every case, and refuses a save unless
        // saveAfterSend is set: stored "F" with notice status "S" and saveAfterSend set goes on to
        // write.
        if (status == u"F" && (o.notice.status == u"F" || !o.saveAfterSend)) {
            result = CaseRateOrderResult::AlreadySent;
            return;
        }
        if (o.checkTank && HasOpenOxygenTank(c, lock.idNum())) {
            result = CaseRateOrderResult::TankOpen;
            return;
        }
        if (o.writeDiagnoses)
            writeDiagnoses(c, lock, o);
        if (o.writeFees)
            writeFees(c, lock, o);
        WriteDischargeNotice(c, lock, o.notice);
        if (o.doneItems)
            writeCheckList(c, lock, o);
        // Only this path commits; every earlier return leaves the transaction uncommitted.
        t.commit();
    });
    return result;
}
