#include "components/CurrentUser.h"
#include "foundation/admission/AdmissionGate.h"
#include "foundation/state/Components.h"
#include "platform/db/AdmissionLock.h"
#include "platform/db/Connection.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QScopeGuard>
#include <QTest>

using testsupport::TestDatabase;

// The revokes' right is the signer's, as the gate's table says: the staff nurse N002, who
// holds no revoke right, is logged in; a colleague who holds it signs for her and the act goes
// on, one who lacks it or nobody at all is refused, whatever the logged-in nurse holds.
class SignerRightGateTest : public QObject {
    Q_OBJECT
private slots:
    void theSignersRightDecides_data()
    {
        QTest::addColumn<int>("act");
        QTest::addColumn<QString>("signer");
        QTest::addColumn<QString>("refusal"); // "" the gate lets the act write
        const std::pair<const char *, Act> acts[] = {
            {"posted charge", Act::RevokeCharges}, {"late charge", Act::ReceivableRevoke}, {"assessment", Act::AssessmentRevoke}};
        for (const auto &[name, act] : acts) {
            QTest::addRow("%s, the head nurse signs", name) << int(act) << "N001" << "";
            QTest::addRow("%s, the staff nurse signs", name)
                << int(act) << "N002"
                << "N002 does not hold the right for the revoke of DELA CRUZ, BABY BOY (126001) now. The revoke was not saved.";
            QTest::addRow("%s, nobody signs", name)
                << int(act) << " " << "Nobody signed for the revoke of DELA CRUZ, BABY BOY (126001). The revoke was not saved.";
        }
        // nor is a signer a stand-in for the logged-in nurse where the right is hers
        QTest::newRow("a diet, the head nurse signs")
            << int(Act::Diet) << "N001" << "You do not hold the right for the diet of DELA CRUZ, BABY BOY (126001) now. The diet was not saved.";
    }
    void theSignersRightDecides()
    {
        QFETCH(int, act);
        QFETCH(QString, signer);
        QFETCH(QString, refusal);
        TestDatabase db(TestDatabase::Contents::Demo);
        components::clsCurrentuser staff;
        staff.EmployeeCode = QStringLiteral("N002");
        gCurrentUser = &staff;
        const auto back = qScopeGuard([] { gCurrentUser = nullptr; });
        db::Transaction t(db.conn());
        QString said;
        try {
            AdmissionGate::takeListed(db.conn(), QStringLiteral("126001"), Act(act), signer);
        } catch (const AdmissionChangedSince &refused) {
            QCOMPARE(refused.change.kind, AdmissionChange::NoRight);
            said = refused.description();
        }
        QCOMPARE(said, refusal);
    }
};

NURSERY_TEST(SignerRightGateTest)
#include "SignerRightGateTest.moc"
