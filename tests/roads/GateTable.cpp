#include "roads/GateTable.h"

#include <QDialog>
#include <memory>

namespace roads {

namespace {

// What the act could write, read right after the change: the rows of each table for the baby,
// then the row's stored values.
QStringList writtenFor(Road &road, const GateRow &row)
{
    QStringList out;
    for (const QString &table : row.tables)
        out << table + u'=' + QString::number(rowsFor(road, table, row.baby));
    if (row.stored)
        out += row.stored(road);
    return out;
}

} // namespace

void GateAct::operator()(Road &road, const ChangeNow &changeNow) const
{
    if (m_around) {
        m_around(road, changeNow);
        return;
    }
    changeNow();
    if (!QTest::currentTestFailed())
        m_after(road);
}

void walkGateRow(Road &road, const GateRow &row)
{
    QVERIFY2(row.act, "the row has no act");
    if (row.open)
        row.open(road);
    if (QTest::currentTestFailed())
        return;
    int changes = 0;
    QStringList before;
    row.act(road, [&] {
        ++changes;
        const QString refusal = row.change(road);
        before = writtenFor(road, row);
        // "LAST, FIRST" as the window read her (a middle name may follow) and her admission number
        const QString baby = namedBaby(road, row.baby);
        QVERIFY2(refusal.contains(baby.section(QStringLiteral(" ("), 0, 0)) && refusal.contains(QStringLiteral("(%1)").arg(row.baby)),
                 qPrintable(QStringLiteral("the refusal does not name ") + baby + QStringLiteral(": ") + refusal));
        road.boxes().ok(refusal);
    });
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(changes, 1);
    QTRY_COMPARE(road.modals().pending(), 0);
    road.boxes().verifyDone();
    QCOMPARE(writtenFor(road, row), before);
}

void addGateRows(const std::vector<GateRow> &rows)
{
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(rows.size()); ++i)
        QTest::newRow(rows[size_t(i)].name) << i;
}

void whileShown(Road &road, const char *form, const std::function<void()> &opener, const std::function<void(QDialog &)> &within)
{
    // held by the script's step too: a window that comes late finds them still there
    auto came = std::make_shared<bool>(false);
    road.modals().expect(form, [came, within](QDialog &d) {
        *came = true;
        within(d);
    });
    opener();
    QTRY_COMPARE_WITH_TIMEOUT(road.modals().pending(), 0, 30000);
    QVERIFY2(*came, form);
}

testsupport::ModalScript::Action signInAfter(const ChangeNow &changeNow, const QString &reason)
{
    return [changeNow, reason](QDialog &d) {
        changeNow();
        Road::signIn(reason)(d);
    };
}

void GateTableRoad::refusedAfterAnotherStation()
{
    QFETCH(int, row);
    m_road->freshScripts();
    walkGateRow(*m_road, m_rows().at(size_t(row)));
}

} // namespace roads
