#include "billing/assessment/frmClinicalAssessmentRemarks.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "roads/billing/CashAssessmentSteps.h"
#include "roads/GateTable.h"
#include "roads/billing/ClinicalAssessmentSteps.h"
#include "support/TestRegistry.h"

#include <QDialog>
#include <QTest>

namespace {

using roads::Road;

// VILLANUEVA, JOSE MIGUEL: a cash-basis baby in NICU-03, a class-A bed.
const QString kBaby = QStringLiteral("126003");
const QString kNamed = QStringLiteral("VILLANUEVA, JOSE MIGUEL (126003)");

// The desk at another station discharges the baby; answers the refusal's words for it.
QString discharge(Road &road)
{
    return roads::dischargeElsewhere(road, kBaby) + QStringLiteral(" Nothing was saved; late charges go through Receivable Update.");
}

// The baby's assessment lines as saved: number, item and amount, in order.
QStringList assessed(Road &road)
{
    QStringList lines;
    const db::Recordset rs = road.conn().Query(
        QStringLiteral("SELECT RefNum, ItemID, Amount FROM BILLING.tbCashAssessment WHERE IDNum = ? ORDER BY RefNum, ItemID"), {kBaby});
    for (const QVariantList &r : rs.rows())
        lines << r[0].toString().trimmed() + u' ' + r[1].toString().trimmed() + u' ' + db::Money::fromVariant(r[2]).toString();
    return lines;
}

QString counter(Road &road)
{
    return road.conn().Query(QStringLiteral("SELECT AssessmentNum FROM STATION.tbNURChargeSlip"))["AssessmentNum"].text();
}

// The lines `after` holds that `before` did not.
QStringList added(const QStringList &before, QStringList after)
{
    for (const QString &line : before)
        after.removeOne(line);
    return after;
}

QString cashCell(frmCashAssessment &f, int row, const char *key)
{
    return frmCashAssessment::columns().text(*f.mshflexEntry, row, key);
}

// RENAL SCAN DMSA of nuclear medicine, once, on the cash grid's first row.
void typeRenalScan(frmCashAssessment &f)
{
    for (const QString &text : {QStringLiteral("NU"), QStringLiteral("NU02"), QStringLiteral("1")})
        roads::typeInCash(f, text);
    QCOMPARE(cashCell(f, 1, "Description"), QStringLiteral("RENAL SCAN DMSA"));
}

// One complete blood count on the clinical grid's first row.
void typeBloodCount(Road &road, frmAssessmentClinical &f)
{
    roads::typeIn(f, QStringLiteral("lb"));
    road.modals().expect("frmClinicalAssessmentRemarks", [](QDialog &d) {
        QTest::mouseClick(static_cast<frmClinicalAssessmentRemarks &>(d).cmdOption, Qt::LeftButton);
    });
    roads::typeIn(f, QStringLiteral("LB002"));
    roads::typeIn(f, QStringLiteral("1"));
    QVERIFY(f.IsEntryRowComplete(1));
}

// The slip a written save shows, closed.
void closeSlip(Road &road)
{
    road.modals().expect("frmReportMedicationsheet", [](QDialog &viewer) { QTest::keyClick(&viewer, Qt::Key_Escape); });
}

} // namespace

// Cash Assessment and Clinical Assessment save for the baby's admission as it is now: another
// station's transfer or discharge between the window's opening and the save writes nothing and
// takes no number, and the nurse is told what changed, naming the baby.
class AssessmentAdmissionRoad : public QObject {
    Q_OBJECT

    // a fresh demo hospital for each window: the road discharges its baby
    std::unique_ptr<Road> m_road;

private slots:
    // Saved once; moved to a class-B bed while the nurse signs in for the second save: nothing
    // written, the window follows him with the typed service priced for the new class, and
    // saves it then; discharged at the desk: the next save is refused.
    void init()
    {
        m_road = std::make_unique<Road>();
        QVERIFY(m_road->started());
    }
    void cleanup() { m_road.reset(); }

    void cashAssessmentFollowsTheBaby()
    {
        frmCashAssessment *f = roads::openCashAssessment(*m_road, kBaby);
        QVERIFY(f);
        const auto save = [&](const std::function<void()> &meanwhile, const QString &told, bool written) {
            m_road->boxes().yes(QStringLiteral("Please verify that the item(s) entered are true and correct."));
            m_road->modals().expect("frmTransaction_UserValidation", meanwhile ? roads::signInAfter(meanwhile) : Road::signIn());
            if (!told.isEmpty())
                m_road->boxes().ok(told);
            if (written)
                closeSlip(*m_road);
            QVERIFY(Road::click(*f, QStringLiteral("Command1_0")));
            QTRY_COMPARE(m_road->modals().pending(), 0);
            QTRY_COMPARE(m_road->boxes().pending(), 0);
        };

        QStringList before = assessed(*m_road);
        typeRenalScan(*f);
        QCOMPARE(cashCell(*f, 1, "Amount"), QStringLiteral("450"));
        save({}, {}, true);
        QStringList now = added(before, assessed(*m_road));
        QCOMPARE(now.size(), 1);
        QVERIFY2(now.first().endsWith(QLatin1String("NU02 450.00")), qPrintable(now.first()));

        before = assessed(*m_road);
        QString taken = counter(*m_road);
        typeRenalScan(*f);
        save([this] { roads::transferElsewhere(*m_road, kBaby, QStringLiteral("NICU-16")); },
             kNamed + QStringLiteral(" was moved to NICU-16 since this window opened. Nothing was saved; the prices are read again."), false);
        QCOMPARE(assessed(*m_road), before);
        QCOMPARE(counter(*m_road), taken);
        QCOMPARE(f->txtRoom->text(), QStringLiteral("NICU-16"));
        QCOMPARE(cashCell(*f, 1, "Amount"), QStringLiteral("495"));

        save({}, {}, true);
        now = added(before, assessed(*m_road));
        QCOMPARE(now.size(), 1);
        QVERIFY2(now.first().endsWith(QLatin1String("NU02 495.00")), qPrintable(now.first()));

        before = assessed(*m_road);
        taken = counter(*m_road);
        typeRenalScan(*f);
        QString told;
        save([&] { told = discharge(*m_road); }, QStringLiteral(" was discharged at "), false);
        QCOMPARE(assessed(*m_road), before);
        QCOMPARE(counter(*m_road), taken);
        QCOMPARE(cashCell(*f, 1, "Item"), QStringLiteral("NU02"));
        QVERIFY2(m_road->boxes().last().text.contains(told), qPrintable(m_road->boxes().last().text));

        m_road->boxes().yes(QStringLiteral("Are you sure you want to leave Cash Assessment Entry?"));
        QVERIFY(Road::click(*f, QStringLiteral("Command1_2")));
        QTRY_VERIFY(!frmCashAssessment::isLoaded());
        m_road->verifyClean();
    }

    // The same in the clinical form: saved once; moved while the nurse signs in: nothing
    // written, the form takes the new room and empties its lines for the nurse to enter them
    // again, and saves them then; discharged at the desk: refused.
    void clinicalAssessmentRefusesAChangedAdmission()
    {
        QStringList first, moved, second, discharged;
        QString takenBefore, takenAfterMove, takenBeforeDischarge, takenAfterDischarge, room, told;
        int linesAfterMove = -1;
        roads::inClinicalAssessment(*m_road, [&](frmAssessmentClinical &f) {
            // a blood count typed and saved, its slip closed: the lines the save added
            const auto savedLines = [&] {
                typeBloodCount(*m_road, f);
                const QStringList before = assessed(*m_road);
                m_road->modals().expect("frmTransaction_UserValidation", Road::signIn());
                closeSlip(*m_road);
                m_road->boxes().yes(QStringLiteral("Please verify that the item(s) entered are true and correct."));
                QTest::mouseClick(f.Command1[0], Qt::LeftButton);
                if (!QTest::qWaitFor([this] { return m_road->modals().pending() == 0; }, 30000))
                    QTest::qFail("The save's sign-in never came.", __FILE__, __LINE__);
                return added(before, assessed(*m_road));
            };
            first = savedLines();

            typeBloodCount(*m_road, f);
            const QStringList beforeMove = assessed(*m_road);
            takenBefore = counter(*m_road);
            m_road->modals().expect("frmTransaction_UserValidation",
                                    roads::signInAfter([this] { roads::transferElsewhere(*m_road, kBaby, QStringLiteral("NICU-16")); }));
            m_road->boxes().yes(QStringLiteral("Please verify that the item(s) entered are true and correct."));
            m_road->boxes().ok(kNamed + QStringLiteral(" was moved to NICU-16 since this window opened. Nothing was saved. "
                                                       "The lines were cleared to be priced for NICU-16: please enter them again."));
            QTest::mouseClick(f.Command1[0], Qt::LeftButton);
            QTRY_COMPARE(m_road->boxes().pending(), 0);
            moved = added(beforeMove, assessed(*m_road));
            takenAfterMove = counter(*m_road);
            room = f.txtRoom->text();
            linesAfterMove = f.EntryRowHasData(1) ? 1 : 0;

            second = savedLines();

            typeBloodCount(*m_road, f);
            const QStringList beforeDischarge = assessed(*m_road);
            takenBeforeDischarge = counter(*m_road);
            m_road->modals().expect("frmTransaction_UserValidation", roads::signInAfter([&] { told = discharge(*m_road); }));
            m_road->boxes().yes(QStringLiteral("Please verify that the item(s) entered are true and correct."));
            m_road->boxes().ok(QStringLiteral(" was discharged at "));
            QTest::mouseClick(f.Command1[0], Qt::LeftButton);
            QTRY_COMPARE(m_road->boxes().pending(), 0);
            discharged = added(beforeDischarge, assessed(*m_road));
            takenAfterDischarge = counter(*m_road);
            QVERIFY2(m_road->boxes().last().text.contains(told), qPrintable(m_road->boxes().last().text));
            QVERIFY(f.IsEntryRowComplete(1)); // the typed line stays
        });
        QCOMPARE(first.size(), 1);
        QCOMPARE(moved, QStringList());
        QCOMPARE(takenAfterMove, takenBefore);
        QCOMPARE(room, QStringLiteral("NICU-16"));
        QCOMPARE(linesAfterMove, 0);
        QCOMPARE(second.size(), 1);
        QCOMPARE(discharged, QStringList());
        QCOMPARE(takenAfterDischarge, takenBeforeDischarge);
        m_road->verifyClean();
    }
};

NURSERY_TEST(AssessmentAdmissionRoad)
#include "AssessmentAdmissionRoad.moc"
