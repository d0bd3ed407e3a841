#include "platform/db/Connection.h"
#include "platform/db/Counter.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QRegularExpression>
#include <QTest>
#include <algorithm>

using testsupport::TestDatabase;

namespace {

// The rows each counter numbers, and how a row's number reads: `pattern` captures the
// number in its first group; a value it does not match is another series' number.
struct Numbered {
    const db::Counter &counter;
    int usedLess; // the number a save uses is what take answers less this
    const char *table, *column, *pattern;
};

// Numbers of the demo's request rows are prefixed (RQ000205, R5021, DR0004) where the counter's
// are plain digits; L1260011 joins an admission number to an exam's: no counter made it.
constexpr const char *kRequest = "^(?:RQ|R|DR)?(\\d+)$";
constexpr const char *kPlain = "^(\\d+)$";

const Numbered kNumbered[] = {
    {db::counters::ChargeSlip, 1, "BILLING.tbBillDailyBill", "RefNum", "^C?(\\d+)\u00D1?$"},
    {db::counters::ChargeSlip, 1, "BILLING.tbBillOPDailyOut", "RefNum", "^C?(\\d+)\u00D1?$"},
    {db::counters::ChargeSlip, 1, "INVENTORY.tbInvStockcard", "RefNum", "^C?(\\d+)\u00D1?$"},
    {db::counters::OutPatientChargeSlip, 1, "BILLING.tbBillOPDailyOut", "RefNum", "^NU1(\\d+)$"},
    {db::counters::InPatientChargeSlip, 1, "BILLING.tbBillDailyBill", "RefNum", "^NU2(\\d+)$"},
    {db::counters::OxygenTank, 0, "STATION.tbOpenClosetank", "TankKey", kPlain},
    {db::counters::AssessmentNum, 1, "BILLING.tbCashAssessment", "RefNum", "^NU(\\d+)$"},
    {db::counters::VitalSignsNum, 0, "STATION.tbNurseVitalSigns", "TransNum", kPlain},
    {db::counters::NurseNotesNum, 0, "STATION.tbNurseNotes", "TransNum", kPlain},
    {db::counters::NewBornRequest, 0, "STATION.tbNewBornRegistration", "IDNum", "^NB(\\d+)$"},
    {db::counters::HemodialysisRequest, 0, "HEMODIALYSIS.tbHemo_Communication", "RequestNum", kPlain},
    {db::counters::ScheduleRequest, 0, "SCHEDULE.tbORSchedule", "RequestNum", kPlain},
    {db::counters::NurseRequest, 0, "STATION.tbNurseCommunicationFile", "RequestNum", kRequest},
    {db::counters::NurseRequest, 0, "STATION.tbNurseLogBook", "RequestNum", kRequest},
    {db::counters::LabCharge, 0, "STATION.tbNurseCommunicationFile", "ReferenceNum", "^LB(\\d+)$"},
    {db::counters::LabCharge, 0, "BILLING.tbBillDailyBill", "RefNum", "^LB(\\d+)$"},
    {db::counters::XrayCharge, 0, "STATION.tbNurseCommunicationFile", "ReferenceNum", "^XR(\\d+)$"},
    {db::counters::XrayCharge, 0, "BILLING.tbBillDailyBill", "RefNum", "^XR(\\d+)$"},
    {db::counters::UltrasoundCharge, 0, "STATION.tbNurseCommunicationFile", "ReferenceNum", "^US(\\d+)$"},
    {db::counters::UltrasoundCharge, 0, "BILLING.tbBillDailyBill", "RefNum", "^US(\\d+)$"},
    {db::counters::CTCharge, 0, "STATION.tbNurseCommunicationFile", "ReferenceNum", "^CT(\\d+)$"},
    {db::counters::CTCharge, 0, "BILLING.tbBillDailyBill", "RefNum", "^CT(\\d+)$"},
    {db::counters::HeartStationCharge, 0, "STATION.tbNurseCommunicationFile", "ReferenceNum", "^HS(\\d+)$"},
    {db::counters::HeartStationCharge, 0, "BILLING.tbBillDailyBill", "RefNum", "^HS(\\d+)$"},
    {db::counters::CreditMemo, 0, "INVENTORY.tbInvStockcard", "CreditMemoNum", "^CM(\\d+)$"},
    {db::counters::CreditMemo, 0, "INVENTORY.TBPHARMACOMMUNICATION", "CreditMemo", "^CM(\\d+)$"},
    {db::counters::CreditMemo, 0, "STATION.tbBillAdjustInfo", "RequestNum", "^CM(\\d+)$"},
    {db::counters::AdjustmentSlip, 0, "INVENTORY.tbInvStockcard", "CreditMemoNum", "^AJ(\\d+)$"},
    {db::counters::TranscriptionNum, 1, "STATION.tbNurseTranscriptionNotes", "TranscriptionNum", "^AS(\\d+)$"},
    {db::counters::StockcardSequence, 0, "INVENTORY.tbInvStockcard", "SequenceNumber", kPlain},
};

QString nameOf(const db::Counter &k)
{
    return QStringLiteral("%1.%2").arg(QLatin1String(k.table), QLatin1String(k.column));
}

} // namespace

class DemoCountersTest : public QObject {
    Q_OBJECT
private slots:
    // A first save on the demo hospital takes a number above every demo row of its series:
    // a request number 1 beside the demo's RQ000205 reads as a mistake.
    void everyCounterStartsAboveTheDemoRowsItNumbers()
    {
        TestDatabase t(TestDatabase::Contents::Demo);
        db::Connection &c = t.conn();
        QStringList below;
        int numbered = 0;
        for (const Numbered &n : kNumbered) {
            qint64 next = 0;
            {
                db::Transaction taking(c); // never committed: the number goes back
                next = db::take(c, n.counter) - n.usedLess;
            }
            const QRegularExpression pattern(QString::fromUtf8(n.pattern));
            const db::Recordset rs = c.Query(QStringLiteral("SELECT %1 AS v FROM %2").arg(QLatin1String(n.column), QLatin1String(n.table)));
            qint64 top = 0;
            for (const QVariantList &r : rs.rows()) {
                const QRegularExpressionMatch m = pattern.match(r[0].toString().trimmed());
                if (m.hasMatch()) {
                    top = std::max(top, m.captured(1).toLongLong());
                    ++numbered;
                }
            }
            if (next <= top)
                below << QStringLiteral("%1 gives %2, %3.%4 holds %5").arg(nameOf(n.counter)).arg(next).arg(QLatin1String(n.table),
                                                                                                          QLatin1String(n.column)).arg(top);
        }
        QVERIFY2(below.isEmpty(), qPrintable(below.join(QStringLiteral("; "))));
        QVERIFY(numbered > 50); // the patterns do read the demo's numbers
    }

    // A counter added later gets its line above, or this test cannot speak for it.
    void everyCounterHasItsRows()
    {
        for (const db::Counter &k : db::counters::all)
            QVERIFY2(std::any_of(std::begin(kNumbered), std::end(kNumbered), [&](const Numbered &n) { return nameOf(n.counter) == nameOf(k); }),
                     qPrintable(nameOf(k)));
    }
};

NURSERY_TEST(DemoCountersTest)
#include "DemoCountersTest.moc"
