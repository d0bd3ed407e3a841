#include "foundation/BackgroundWork.h"
#include "foundation/ErrorNotice.h"
#include "platform/db/DbError.h"
#include "support/MessageScript.h"
#include "support/SharedDatabase.h"
#include "support/TestRegistry.h"

#include <QCoreApplication>
#include <QTest>

using testsupport::MessageScript;

class BackgroundWorkTest : public QObject {
    Q_OBJECT
private slots:
    // Work a timer started tells no one of a lost server, even through a helper that shows
    // its own notice; any other failure still reaches its caller, and a nurse's action after
    // it is told as before.
    void aLostServerIsToldToNoOneInTheBackground()
    {
        testsupport::SharedDatabase db;
        const db::DbError lost(db::DbError::Unreachable, QStringLiteral("The hospital database cannot be reached."));
        MessageScript script;
        QVERIFY(!RunInBackground([&] {
            ShowErrorNotice(lost); // a helper that catches and tells
            throw lost;
        }));
        QVERIFY(!InBackgroundWork());
        QVERIFY_THROWS_EXCEPTION(db::DbError, RunInBackground([] {
            throw db::DbError(db::DbError::Statement, QStringLiteral("no such table"));
        }));
        QVERIFY(RunInBackground([] {}));
        QVERIFY(script.boxes().isEmpty());

        script.ok(QStringLiteral("cannot be reached"));
        ShowErrorNotice(lost);
        script.verifyDone();
        QCoreApplication::processEvents();
    }

    // A tick that comes while a save is open (a wait inside it lets events through) never
    // runs its statements inside that save; without a connection it does not run at all.
    void noTickRunsInsideASave()
    {
        bool ran = false;
        {
            testsupport::SharedDatabase db;
            db::Transaction save(db.conn());
            QVERIFY(!RunInBackground([&] { ran = true; }));
            QVERIFY(!ran);
        }
        QVERIFY(!BackgroundMayRun());
        QVERIFY(!RunInBackground([&] { ran = true; }));
        QVERIFY(!ran);
    }
};

NURSERY_TEST(BackgroundWorkTest)
#include "BackgroundWorkTest.moc"
