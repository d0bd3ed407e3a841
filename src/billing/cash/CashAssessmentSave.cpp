/*
 * Takes the next cash assessment number from the counter that matches the slip format and passes
 * that step to SaveAssessment, which writes the lines. A failed take becomes
 * AssessmentCounterMissing only when the counter table is empty.
 */
#include "billing/cash/CashAssessmentSave.h"
#include "billing/engine/ChargeSlipNumber.h"
#include "foundation/settings/Parameters.h"
#include "platform/db/Connection.h"
#include "platform/db/Counter.h"
#include "platform/db/DbError.h"

QString TakeCashAssessmentNumber(db::Connection &c, const QString &idNum)
{
    // the counters hold the next number: the one used is the answer less one
    if (IsFifteenSlipFormat())
        return ChargeSlipNumber(db::take(c, ChargeSlipCounter(idNum)) - 1, idNum);
    return AssessmentSlipNumber(db::take(c, db::counters::AssessmentNum) - 1, gParameters().NewCSlipFormat());
}

QString SaveCashAssessment(db::Connection &c, std::vector<AssessmentRow> rows, const QString &stationCode, const Admission &held)
{
    const QString idNum = held.idNum.trimmed();
    return SaveAssessment(
        c, std::move(rows), stationCode, false,
        [&idNum](db::Connection &on) {
            try {
                return TakeCashAssessmentNumber(on, idNum);
            } catch (const db::DbError &) {
                // A take that failed while the counter table still holds a row rethrows the
                // original db::DbError unchanged.
                if (SlipCounterMissing(on))
                    throw AssessmentCounterMissing();
                throw;
            }
        },
        held, Act::CashAssessment);
}
