#include "components/CurrentUser.h"
#include "foundation/SharedConnection.h"
#include "foundation/admission/AdmissionGate.h"
#include "foundation/settings/Parameters.h"
#include "foundation/state/Components.h"
#include "platform/db/AdmissionLock.h"
#include "platform/db/Connection.h"
#include "server/Rows.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QScopeGuard>
#include <QSet>
#include <QTest>

using testsupport::TestDatabase;

namespace {

// The demo hospital as the shared database, nurse N001 (every right) logged in.
class AccountWard : public TestDatabase {
public:
    AccountWard() : TestDatabase(Contents::Demo)
    {
        setSharedConnectionProvider([this]() -> db::Connection & { return conn(); });
        m_user.EmployeeCode = QStringLiteral("N001");
        gCurrentUser = &m_user;
    }
    ~AccountWard()
    {
        gCurrentUser = nullptr;
        setSharedConnectionProvider({});
    }
    // The gate taken for `act` on the admission as it stands: "" when it let the act write,
    // else the refusal's words, checked to be billing's.
    QString take(const QString &idNum, Act act)
    {
        db::Transaction t(conn());
        try {
            const db::AdmissionLock lock = AdmissionGate::takeListed(conn(), idNum, act);
            m_lock.emplace(lock);
            return {};
        } catch (const AdmissionChangedSince &refused) {
            if (refused.change.kind != AdmissionChange::Closed)
                return QStringLiteral("<not billing's: ") + refused.description() + u'>';
            return refused.description();
        }
    }
    std::optional<db::AdmissionLock> m_lock;

private:
    components::clsCurrentuser m_user;
};

} // namespace

// What billing did to the account, read under the admission's lock, against each billing act's
// row of the gate: late charges go into a closed account but not an invoiced one, charges and
// their revokes not into a closed one, and no charge of the ward once her discharge order went
// to billing where the hospital says so.
class AccountGateTest : public QObject {
    Q_OBJECT
private slots:
    void accountStatesByAct_data()
    {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<int>("act");
        QTest::addColumn<QString>("meanwhile"); // another station's statement, "" none
        QTest::addColumn<bool>("noChargesAfterOrder");
        QTest::addColumn<QStringList>("refusal"); // its pieces in order; empty: the act writes
        const auto row = [](const char *name, const char *idNum, Act act, const char *meanwhile, bool setting, QStringList refusal) {
            QTest::newRow(name) << QString::fromLatin1(idNum) << int(act) << QString::fromLatin1(meanwhile) << setting << refusal;
        };
        const QString contact = QStringLiteral(" ! Please contact Accounts Receivable Section.");
        // 126018 went home today, billed; 126004 is billed and still here; 126014 invoiced
        row("late charges to a discharged, billed account", "126018", Act::Receivable, "", true, {});
        row("late charges to an invoiced account", "126014", Act::Receivable, "", false,
            {"Record indicates that the account of SALAZAR, BABY GIRL (126014) was already been invoiced at ", contact,
             " The late charges were not saved."});
        row("late charges to the visit", "126201B", Act::Receivable, "", false, {});
        row("late charges to the visit invoiced", "126201B", Act::Receivable,
            "UPDATE PATIENT_DATA.tbOutPatient SET InvoiceDate = GETDATE() WHERE IDNum = '126201B'", false,
            {"Record indicates that the out-patient visit DELA CRUZ, BABY BOY (126201B) was already been invoiced at ", contact});
        row("a late charge's revoke on an invoiced account", "126014", Act::ReceivableRevoke, "", false,
            {"(126014) was already been invoiced at ", " The revoke was not saved."});
        row("charges to a closed account", "126004", Act::PostCharges, "", false,
            {"The account of AQUINO, BABY GIRL (126004) has already been closed by billing at ",
             ". If you have transactions to make, please notify the Billing staff immediately for further "
             "instructions. The charges were not saved."});
        row("a charge's revoke on a closed account", "126004", Act::RevokeCharges, "", false,
            {"The account of AQUINO, BABY GIRL (126004) has already been closed by billing at "});
        row("charges to an open account", "126009", Act::PostCharges, "", true, {});
        // 126008's order was processed by Billing
        row("an assessment once the order was processed", "126008", Act::ClinicalAssessment, "", true,
            {"Sorry, discharge order was already sent for FLORES, BABY GIRL (126008); Billing has processed it. "
             "The assessment was not saved."});
        row("an assessment once the order was processed, without the setting", "126008", Act::ClinicalAssessment, "", false, {});
        row("charges once the order was sent", "126009", Act::PostCharges,
            "INSERT INTO STATION.tbNurseDischargeNotice (IDNum, RecordStatus) VALUES ('126009', 'F')", true,
            {"Sorry, discharge order was already sent for RIVERA, GABRIEL (126009). The charges were not saved."});
        row("a cash assessment after a saved order", "126009", Act::CashAssessment,
            "INSERT INTO STATION.tbNurseDischargeNotice (IDNum, RecordStatus) VALUES ('126009', 'S')", true, {});
        // the closing is read before the invoice that follows it
        row("charges to an invoiced account", "126014", Act::PostCharges, "", false, {"has already been closed by billing at "});
    }
    void accountStatesByAct()
    {
        QFETCH(QString, idNum);
        QFETCH(int, act);
        QFETCH(QString, meanwhile);
        QFETCH(bool, noChargesAfterOrder);
        QFETCH(QStringList, refusal);
        AccountWard w;
        if (noChargesAfterOrder)
            server::insertRow(w.conn(), "STATION.tbNurseSetup", {{"Field", "NoChargesAfterDOrder"}, {"value", "1"}, {"status", "1"}});
        gParameters().LoadParameters(w.conn());
        const auto settingsBack = qScopeGuard([&] {
            w.conn().Execute(QStringLiteral("DELETE FROM STATION.tbNurseSetup WHERE Field = 'NoChargesAfterDOrder'"));
            gParameters().LoadParameters(w.conn());
        });
        if (!meanwhile.isEmpty())
            w.openAnother()->Execute(meanwhile);
        const QString said = w.take(idNum, Act(act));
        if (refusal.isEmpty()) {
            QCOMPARE(said, QString());
            return;
        }
        qsizetype at = 0;
        for (const QString &piece : refusal) {
            at = said.indexOf(piece, at);
            QVERIFY2(at >= 0, qPrintable(QStringLiteral("\"%1\" not in: %2").arg(piece, said)));
        }
        QVERIFY(!w.conn().InTransaction());
    }

    // The lock carries billing's state as the gate read it: the visit's own row for a "B" number.
    void lockCarriesTheAccount()
    {
        AccountWard w;
        w.openAnother()->Execute(QStringLiteral("UPDATE PATIENT_DATA.tbOutPatient SET BillingDate = GETDATE() WHERE IDNum = '126201B'"));
        QCOMPARE(w.take(QStringLiteral("126201B"), Act::Receivable), QString());
        QVERIFY(w.m_lock->billed().isValid() && !w.m_lock->invoiced().isValid());
        QCOMPARE(w.take(QStringLiteral("126018"), Act::Receivable), QString());
        QVERIFY(w.m_lock->billed().isValid() && w.m_lock->discharged().isValid());
        QCOMPARE(w.m_lock->orderStatus(), QStringLiteral("Y"));
        // the in-patient 126001 is the visit's baby: her own account is open
        QCOMPARE(w.take(QStringLiteral("126001"), Act::PostCharges), QString());
        QVERIFY(!w.m_lock->billed().isValid() && w.m_lock->orderStatus().isEmpty());
    }

    // The gate's one read under the lock finds every admission as a window reads it, or a held
    // copy would look changed (or a change unseen): in-patients and visits, each kind of
    // account, an HMO priced at its rate, a discharge, billing's dates and the order's letter.
    void lockedReadIsTheWindowsRead_data()
    {
        QTest::addColumn<bool>("hmoRates");
        QTest::newRow("HMO rates off") << false;
        QTest::newRow("HMO rates on") << true;
    }
    void lockedReadIsTheWindowsRead()
    {
        QFETCH(bool, hmoRates);
        AccountWard w;
        db::Connection &c = w.conn();
        c.Execute(QStringLiteral("UPDATE BUILD_FILE.tbCoCompany SET Class = 'P' WHERE AccountNum = 'C001'"));
        const QString setting = QStringLiteral("UPDATE STATION.tbNurseSetup SET value = ? WHERE Field = 'EnableNICUHMORate'");
        const QString before = c.Query(QStringLiteral("SELECT value FROM STATION.tbNurseSetup WHERE Field = 'EnableNICUHMORate'"))[0].text();
        c.Execute(setting, {hmoRates ? QStringLiteral("1") : QStringLiteral("0")});
        gParameters().LoadParameters(c);
        const auto settingsBack = qScopeGuard([&] {
            c.Execute(setting, {before});
            gParameters().LoadParameters(c);
        });
        const db::Recordset all = c.Query(QStringLiteral("SELECT IDNum FROM PATIENT_DATA.tbPatient UNION ALL "
                                                         "SELECT IDNum FROM PATIENT_DATA.tbOutPatient"));
        const QString rights = c.Query(QStringLiteral("SELECT EmployeeRights FROM STATION.tbNurseUserRights WHERE EmployeeID = 'N001'"))[0].text();
        QSet<QString> companies;
        int hmoPriced = 0;
        for (const QVariantList &row : all.rows()) {
            const QString id = row[0].toString();
            const std::optional<Admission> shown = ReadAdmission(id);
            db::Transaction t(c);
            const LockedAdmission locked = ReadLockedAdmission(c, id, QStringLiteral("N001"));
            QVERIFY2(shown && locked.admission, qPrintable(id));
            const Admission &a = *shown, &b = *locked.admission;
            const QStringList mine{a.idNum, a.hospNum, a.lastName, a.firstName, a.room, a.roomClass, a.rateClass, a.accountNum,
                                   a.company, a.membership, a.admType, a.patientType, a.orderStatus};
            const QStringList gate{b.idNum, b.hospNum, b.lastName, b.firstName, b.room, b.roomClass, b.rateClass, b.accountNum,
                                   b.company, b.membership, b.admType, b.patientType, b.orderStatus};
            QCOMPARE(gate, mine);
            QCOMPARE(b.discharged, a.discharged);
            QCOMPARE(b.billed, a.billed);
            QCOMPARE(b.invoiced, a.invoiced);
            QCOMPARE(locked.rights, rights);
            QVERIFY(locked.serverNow.isValid());
            hmoPriced += b.rateClass != b.roomClass;
            companies << b.company;
        }
        // the demo hospital holds what the comparison is about
        QVERIFY(all.RecordCount() > 10 && companies.contains(QStringLiteral("PERSONAL")) && companies.size() > 2);
        QCOMPARE(hmoPriced > 0, hmoRates);
        QVERIFY(!ReadLockedAdmission(c, QStringLiteral("999999"), QStringLiteral("N001")).admission);
    }
};

NURSERY_TEST(AccountGateTest)
#include "AccountGateTest.moc"
