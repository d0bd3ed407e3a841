// The editors of rows that are no baby's, a nurse's rights line and the ward's program settings,
// saved after another station changed or removed what they showed: nothing written over it, the
// refusal naming what is stored now, and the editor showing it. Not per-baby writes, so not gate
// rows: a table of its own, each table the save writes counted whole.
#include "foundation/settings/frmSettings.h"
#include "foundation/users/frmUserRights.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "roads/GateTable.h"
#include "roads/RoadTest.h"
#include "server/procedures/users/UserProcedures.h"
#include "support/TestRegistry.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QScopeGuard>
#include <QTest>

// Named for this file alone: the roads are compiled in unity batches.
namespace shownsettings {

using roads::Road;

struct EditorRow {
    const char *name;
    QStringList tables; // every table the save writes: its rows counted before and after
    const char *menu;                         // the main window's item that opens it
    std::function<void(Road &)> asks;         // her answers before the window comes, scripted
    const char *form;
    std::function<void(QDialog &)> entries;  // what she changes in the window, key and mouse clicks
    std::function<QString(Road &)> change;   // another station's act; the words the refusal holds
    std::function<QStringList(Road &)> stored; // what the save would change: the same after it
    std::function<void(QDialog &)> shownNow; // the window shows what is stored now
    std::function<void(Road &)> restore = {}; // what the rows after it find
};

QString firstText(Road &road, const QString &sql)
{
    const db::Recordset rs = road.conn().Query(sql);
    return rs.IsEOF() ? QStringLiteral("<no row>") : rs[0].text();
}

QStringList written(Road &road, const EditorRow &row)
{
    QStringList out;
    for (const QString &table : row.tables)
        out << table + u'=' + firstText(road, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table));
    return out + row.stored(road);
}

// The nurse's search typed and her pick made with Enter, then the line of right `code` ticked:
// a click on its text, then Space.
void pickAndTick(frmUserRights &f, const QString &nurse, const QString &code)
{
    QTest::keyClicks(f.txtEmployeeID, nurse);
    QTest::keyClick(f.txtEmployeeID, Qt::Key_Return);
    QTRY_VERIFY(f.grdUsers->isEnabled());
    QTest::keyClick(f.grdUsers->view(), Qt::Key_Return);
    QTRY_VERIFY(f.lstRights->isEnabled());
    for (int i = 0; i < f.lstRights->count(); ++i)
        if (f.RightCodeOf(i) == code) {
            QListWidgetItem *item = f.lstRights->item(i);
            f.lstRights->scrollToItem(item);
            QTest::mouseClick(f.lstRights->viewport(), Qt::LeftButton, {}, f.lstRights->visualItemRect(item).center());
            QTest::keyClick(f.lstRights->viewport(), Qt::Key_Space);
            QCOMPARE(item->checkState(), Qt::Checked);
            return;
        }
    QFAIL(qPrintable(QStringLiteral("no right ") + code));
}

QStringList ticked(const frmUserRights &f)
{
    QStringList out;
    for (int i = 0; i < f.lstRights->count(); ++i)
        if (f.lstRights->item(i)->checkState() == Qt::Checked)
            out << f.RightCodeOf(i);
    return out;
}

QString rightsOf(Road &road, const char *nurse)
{
    return firstText(road, QStringLiteral("SELECT EmployeeRights FROM STATION.tbNurseUserRights WHERE EmployeeID = '%1'")
                               .arg(QLatin1String(nurse)));
}

// The supervisor S001, signed in at another station, saves N002's line without right 16.
QString takeRightFromN002(Road &road)
{
    std::unique_ptr<db::Connection> other = road.anotherStation();
    if (!server::startNurseSession(*other, QStringLiteral("S001"), QStringLiteral("5B9F42F713D1")))
        return QStringLiteral("S001 could not sign in at the other station");
    other->Call(QStringLiteral("STATION.spNurse_SaveUserRights"),
                {QStringLiteral("N002"), QStringLiteral("|1|3|10|11"), QStringLiteral("S001"), QStringLiteral("|1|3|10|11|16")});
    return QStringLiteral("The rights line of REYES, ANA LOPEZ (N002) was changed at another station since it was shown: "
                          "it now holds \"|1|3|10|11\" (by S001, ");
}

QStringList settingsStored(Road &road)
{
    return {firstText(road, QStringLiteral("SELECT isAllowNewBornEntry || ' ' || isBdayServerDateTime FROM STATION.tbNursing_Settings"))};
}

void signIn(Road &road)
{
    road.modals().expect("frmTransaction_UserValidation", Road::signIn());
}

void untickNewBornEntry(QDialog &d)
{
    auto &f = static_cast<frmSettings &>(d);
    QVERIFY(f.chkNewBornEntry->isChecked());
    Road::tick(*f.chkNewBornEntry);
    QVERIFY(!f.chkNewBornEntry->isChecked());
}

void settingsShown(QDialog &d, bool newBornEntry, bool bday)
{
    auto &f = static_cast<frmSettings &>(d);
    QCOMPARE(f.chkNewBornEntry->isChecked(), newBornEntry);
    QCOMPARE(f.chkBdayServerDateTime->isChecked(), bday);
}

// The settings row as it was before another station removed it.
db::Recordset g_keptSettings;

void putSettingsBack(Road &road)
{
    if (g_keptSettings.IsEOF())
        return;
    QStringList columns, marks;
    QVariantList values;
    for (int i = 0; i < g_keptSettings.fieldNames().size(); ++i)
        if (g_keptSettings.fieldNames()[i].compare(QLatin1String("SettingsID"), Qt::CaseInsensitive) != 0) {
            columns << g_keptSettings.fieldNames()[i];
            marks << QStringLiteral("?");
            values << g_keptSettings[i].value();
        }
    road.anotherStation()->Execute(
        QStringLiteral("INSERT INTO STATION.tbNursing_Settings (%1) VALUES (%2)").arg(columns.join(u','), marks.join(u',')), values);
    g_keptSettings = {};
}

void settingsElsewhere(Road &road, const QString &sql)
{
    road.anotherStation()->Execute(sql);
}

std::vector<EditorRow> rows()
{
    const QString settings = QStringLiteral("STATION.tbNursing_Settings");
    return {
        {"a rights line another supervisor changed", {QStringLiteral("STATION.tbNurseUserRights"), QStringLiteral("STATION.tbNurseUserRightsHistory")},
         "mnuUser", [](Road &road) { road.boxes().type(QStringLiteral("nicu")); }, "frmUserRights",
         [](QDialog &d) { pickAndTick(static_cast<frmUserRights &>(d), QStringLiteral("N002"), QStringLiteral("5")); },
         takeRightFromN002, [](Road &road) { return QStringList{rightsOf(road, "N002")}; },
         [](QDialog &d) {
             auto &f = static_cast<frmUserRights &>(d);
             QCOMPARE(ticked(f), (QStringList{"1", "3", "10", "11"})); // hers gone with the right taken
             QVERIFY(f.cmdSave->isEnabled());
         }},
        {"a program setting changed elsewhere", {settings}, "mnuPSettings", signIn, "frmSettings", untickNewBornEntry,
         [](Road &road) {
             settingsElsewhere(road, QStringLiteral("UPDATE STATION.tbNursing_Settings SET isBdayServerDateTime = 0"));
             return QStringLiteral("The ward's Program Settings record was changed at another station since it was shown: it now holds "
                                   "New Born Entry \"1\", Birthday (Server Date/Time) \"0\". Nothing was saved.");
         },
         settingsStored, [](QDialog &d) { settingsShown(d, true, false); },
         [](Road &road) { settingsElsewhere(road, QStringLiteral("UPDATE STATION.tbNursing_Settings SET isBdayServerDateTime = 1")); }},
        {"the program settings removed elsewhere", {settings}, "mnuPSettings", signIn, "frmSettings", untickNewBornEntry,
         [](Road &road) {
             std::unique_ptr<db::Connection> other = road.anotherStation();
             g_keptSettings = other->Query(QStringLiteral("SELECT * FROM STATION.tbNursing_Settings"));
             other->Execute(QStringLiteral("DELETE FROM STATION.tbNursing_Settings"));
             return QStringLiteral("The ward's Program Settings record was deleted at another station since it was shown. Nothing was saved.");
         },
         settingsStored, [](QDialog &d) { settingsShown(d, false, false); }, putSettingsBack},
    };
}

} // namespace shownsettings

class ShownSettingsRoad : public roads::RoadTest {
    Q_OBJECT

private slots:
    void refusedAfterAnotherStation_data()
    {
        QTest::addColumn<int>("row");
        const std::vector<shownsettings::EditorRow> all = shownsettings::rows();
        for (int i = 0; i < int(all.size()); ++i)
            QTest::newRow(all[size_t(i)].name) << i;
    }
    // The window opened through its opener and her entries made, another station's change,
    // then Save: the refusal's words, the window on what is stored now, nothing written.
    void refusedAfterAnotherStation()
    {
        QFETCH(int, row);
        roads::Road &road = *m_road;
        road.freshScripts();
        const shownsettings::EditorRow r = shownsettings::rows().at(size_t(row));
        const auto restored = qScopeGuard([&] {
            if (r.restore)
                r.restore(road);
        });
        QStringList before;
        r.asks(road);
        roads::whileShown(road, r.form, [&] { QVERIFY(road.menu(r.menu)); }, [&](QDialog &d) {
            const auto closed = qScopeGuard([&d] {
                if (d.isVisible())
                    d.reject();
            });
            r.entries(d);
            if (QTest::currentTestFailed())
                return;
            road.boxes().ok(r.change(road));
            before = shownsettings::written(road, r);
            QVERIFY(roads::Road::click(d, QStringLiteral("cmdSave")));
            road.boxes().verifyDone();
            QVERIFY(d.isVisible()); // she decides again over what is stored now
            r.shownNow(d);
            QVERIFY(roads::Road::click(d, QStringLiteral("cmdClose")));
        });
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(shownsettings::written(road, r), before);
    }
};

NURSERY_TEST(ShownSettingsRoad)
#include "ShownSettingsRoad.moc"
