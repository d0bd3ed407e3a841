#include "foundation/gate/RefusedSave.h"
#include "foundation/admission/AdmissionGate.h"
#include "platform/db/DbError.h"
#include "support/MessageScript.h"
#include "support/TestRegistry.h"

#include <QTest>

using testsupport::MessageScript;

namespace {

Admission castillo()
{
    Admission a;
    a.idNum = QStringLiteral("126007");
    a.hospNum = QStringLiteral("H100007");
    a.lastName = QStringLiteral("CASTILLO");
    a.firstName = QStringLiteral("BABY BOY");
    a.room = QStringLiteral("NICU-07");
    a.roomClass = a.rateClass = QStringLiteral("A");
    a.accountNum = QStringLiteral("H100007");
    a.company = QStringLiteral("PERSONAL");
    return a;
}

} // namespace

// A save the gate refused is told once: a move or another account is followed (the window holds
// her as the gate read her, and says what changed), anything else says what the nurse can do.
class RefusedSaveTest : public QObject {
    Q_OBJECT
private slots:
    void toldAndFollowedOnce_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("readNow"); // the gate read her under the lock
        QTest::addColumn<bool>("followed");
        QTest::addColumn<QString>("words");
        QTest::newRow("moved") << int(AdmissionChange::Moved) << true << true
                               << "This window now holds her as she is now: Room NICU-17 (was NICU-07), room class C (was A). "
                                  "Please check the entries and save again.";
        QTest::newRow("another account") << int(AdmissionChange::Account) << true << true
                                         << "This window now holds her as she is now: Account HOSPITAL EMPLOYEES (was PERSONAL), "
                                            "account number C003 (was H100007). Please check the entries and save again.";
        QTest::newRow("discharged") << int(AdmissionChange::Discharged) << true << false
                                    << "Close this window: nothing more is saved for her here.";
        QTest::newRow("gone") << int(AdmissionChange::Gone) << false << false
                              << "Close this window and open her chart again from the ward list.";
        QTest::newRow("right taken away") << int(AdmissionChange::NoRight) << false << false
                                          << "Ask the supervisor for the right, or let a nurse who holds it save.";
    }
    void toldAndFollowedOnce()
    {
        QFETCH(int, kind);
        QFETCH(bool, readNow);
        QFETCH(bool, followed);
        QFETCH(QString, words);
        const Admission held = castillo();
        Admission now = held;
        if (kind == AdmissionChange::Moved) {
            now.room = QStringLiteral("NICU-17");
            now.roomClass = now.rateClass = QStringLiteral("C");
        } else if (kind == AdmissionChange::Account) {
            now.accountNum = QStringLiteral("C003");
            now.company = QStringLiteral("HOSPITAL EMPLOYEES");
        } else if (kind == AdmissionChange::Discharged) {
            now.discharged = QDateTime(QDate(2026, 3, 2), QTime(10, 0));
        }
        const QString change = QStringLiteral("CASTILLO, BABY BOY (126007) changed.");
        const AdmissionChangedSince refused({AdmissionChange::Kind(kind), change}, readNow ? std::optional(now) : std::nullopt,
                                            QStringLiteral("The pharmacy request was not saved."));
        Admission window = held;
        MessageScript script;
        script.ok(change + QStringLiteral(" The pharmacy request was not saved."));
        QCOMPARE(TellFailedSave(refused, window), followed);
        script.verifyDone();
        QCOMPARE(script.last().text.endsWith(words), true);
        QCOMPARE(script.last().icon, followed ? ui::Icon::Warning : ui::Icon::Information);
        // followed, the next save holds what the gate read: the same refusal does not come again
        QCOMPARE(window.room, followed ? now.room : held.room);
        QCOMPARE(window.company, followed ? now.company : held.company);
        QCOMPARE(ChangeOf(window, now).has_value(), !followed && kind != AdmissionChange::NoRight && readNow);
    }

    // Any other failure is told as the error notice tells it; the window keeps what it holds.
    void otherFailuresAreNotFollowed()
    {
        Admission window = castillo();
        MessageScript script;
        script.ok(QStringLiteral("The note was changed at another station"));
        QVERIFY(!TellFailedSave(db::DbError(db::DbError::Refused, QStringLiteral("The note was changed at another station.")), window));
        script.verifyDone();
        QCOMPARE(window.room, QStringLiteral("NICU-07"));
    }
};

NURSERY_TEST(RefusedSaveTest)
#include "RefusedSaveTest.moc"
