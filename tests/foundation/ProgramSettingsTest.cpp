#include "foundation/Globals.h"
#include "foundation/settings/frmSettings.h"
#include "platform/db/Connection.h"
#include "server/Rows.h"
#include "support/MessageScript.h"
#include "support/SharedDatabase.h"
#include "support/TestRegistry.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using testsupport::MessageScript;
using testsupport::SharedDatabase;

namespace {

using SettingsRows = QList<std::pair<int, int>>;

void addSettingsRow(db::Connection &c, QVariant allow, QVariant bday)
{
    server::insertRow(c, "STATION.tbNursing_Settings", {{"isAllowNewBornEntry", allow}, {"isBdayServerDateTime", bday}});
}

SettingsRows storedRows(db::Connection &c)
{
    SettingsRows out;
    for (db::Recordset rs = c.Query(QStringLiteral("SELECT isAllowNewBornEntry, isBdayServerDateTime FROM STATION.tbNursing_Settings "
                                                   "ORDER BY SettingsID"));
         !rs.IsEOF(); rs.MoveNext())
        out.append({rs[0].toInt32(), rs[1].toInt32()});
    return out;
}

} // namespace

class ProgramSettingsTest : public QObject {
    Q_OBJECT
private slots:
    // The boxes show the first row (a Null clears its box); none: both cleared.
    void opensWithTheFirstRow_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("allow");
        QTest::addColumn<bool>("bday");
        QTest::newRow("no row") << 0 << false << false;
        QTest::newRow("first of two") << 2 << true << false;
    }
    void opensWithTheFirstRow()
    {
        QFETCH(int, rows);
        QFETCH(bool, allow);
        QFETCH(bool, bday);
        SharedDatabase t;
        if (rows > 0)
            addSettingsRow(t.conn(), 1, QVariant());
        if (rows > 1)
            addSettingsRow(t.conn(), 0, 1);
        frmSettings f;
        QCOMPARE(f.chkNewBornEntry->isChecked(), allow);
        QCOMPARE(f.chkBdayServerDateTime->isChecked(), bday);
    }

    // Save writes both columns into every row, or adds the one row the table lacks, and the
    // new-born entry setting takes the saved value at once.
    void saveWritesEveryRowOrAddsOne_data()
    {
        QTest::addColumn<int>("rows");
        QTest::newRow("several rows") << 3;
        QTest::newRow("no row") << 0;
    }
    void saveWritesEveryRowOrAddsOne()
    {
        QFETCH(int, rows);
        SharedDatabase t;
        for (int i = 0; i < rows; ++i)
            addSettingsRow(t.conn(), 1, 0);
        gIsAllowNewBornEntry = true;
        frmSettings f;
        QSignalSpy saved(&f, &frmSettings::saved);
        f.chkNewBornEntry->setChecked(false);
        f.chkBdayServerDateTime->setChecked(true);
        MessageScript script;
        script.ok(QStringLiteral("Program Settings successfully updated."));
        f.cmdSave->click();
        QCOMPARE(script.last().title, QStringLiteral("SUCCESSFUL."));
        const SettingsRows expected(std::max(rows, 1), {0, 1});
        QCOMPARE(storedRows(t.conn()), expected);
        QVERIFY(!gIsAllowNewBornEntry);
        QCOMPARE(saved.count(), 1);
    }

    // A failing save stores neither column and leaves the setting as it was.
    void failedSaveChangesNothing()
    {
        SharedDatabase t;
        addSettingsRow(t.conn(), 1, 0);
        gIsAllowNewBornEntry = true;
        frmSettings f;
        QSignalSpy saved(&f, &frmSettings::saved);
        f.chkNewBornEntry->setChecked(false);
        t.conn().setReadOnly();
        MessageScript script;
        script.ok();
        f.cmdSave->click();
        QCOMPARE(script.last().title, QStringLiteral("Notification."));
        QVERIFY(script.last().icon == ui::Icon::Critical);
        QVERIFY(gIsAllowNewBornEntry);
        QCOMPARE(saved.count(), 0);
    }

    // A row changed, added or removed at another station since the dialog read the table
    // refuses the save: nothing written, the dialog open on the rows as they are now.
    void refusedOverAChangeElsewhere_data()
    {
        QTest::addColumn<int>("rows"); // when the dialog opens: (1, 0) each
        QTest::addColumn<QString>("elsewhere");
        QTest::addColumn<QString>("words");
        QTest::addColumn<SettingsRows>("after");
        const QString changed = QStringLiteral("was changed at another station since it was shown: it now holds New Born Entry ");
        QTest::newRow("a switch changed") << 1 << "UPDATE STATION.tbNursing_Settings SET isBdayServerDateTime = 1" << changed
                                          << SettingsRows{{1, 1}};
        QTest::newRow("a row added to none")
            << 0 << "INSERT INTO STATION.tbNursing_Settings (isAllowNewBornEntry, isBdayServerDateTime) VALUES (1, 1)" << changed
            << SettingsRows{{1, 1}};
        QTest::newRow("the row removed") << 1 << "DELETE FROM STATION.tbNursing_Settings"
                                         << "was deleted at another station since it was shown" << SettingsRows{};
    }
    void refusedOverAChangeElsewhere()
    {
        QFETCH(int, rows);
        QFETCH(QString, elsewhere);
        QFETCH(QString, words);
        QFETCH(SettingsRows, after);
        SharedDatabase t;
        for (int i = 0; i < rows; ++i)
            addSettingsRow(t.conn(), 1, 0);
        gIsAllowNewBornEntry = rows > 0;
        frmSettings f;
        QSignalSpy saved(&f, &frmSettings::saved);
        f.chkNewBornEntry->setChecked(rows == 0);
        t.openAnother()->Execute(elsewhere);
        MessageScript script;
        script.ok(QStringLiteral("The ward's Program Settings record ") + words);
        f.cmdSave->click();
        script.verifyDone();
        QCOMPARE(storedRows(t.conn()), after);
        QCOMPARE(f.chkNewBornEntry->isChecked(), !after.isEmpty() && after.front().first == 1);
        QCOMPARE(f.chkBdayServerDateTime->isChecked(), !after.isEmpty() && after.front().second == 1);
        QCOMPARE(saved.count(), 0);
        QCOMPARE(gIsAllowNewBornEntry, rows > 0);
    }

    void closeWritesNothing()
    {
        SharedDatabase t;
        addSettingsRow(t.conn(), 1, 1);
        frmSettings f;
        f.chkNewBornEntry->setChecked(false);
        f.cmdClose->click();
        QCOMPARE(storedRows(t.conn()), (SettingsRows{{1, 1}}));
    }
};

NURSERY_TEST(ProgramSettingsTest)
#include "ProgramSettingsTest.moc"
