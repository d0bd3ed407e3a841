#include "support/Waits.h"
#include "roads/GateTable.h"

#include <QCryptographicHash>
#include <QDialog>
#include <QMap>
#include <memory>

namespace roads {

namespace {

// A table as a whole: its rows for each admission and a digest of every row's values, so an
// act that writes another baby's row, or changes one in place, is seen too.
QString wholeTable(Road &road, const QString &table)
{
    const db::Recordset rs = road.conn().Query(QStringLiteral("SELECT * FROM %1").arg(table));
    const int id = rs.fieldIndex(QStringLiteral("IDNum"));
    QMap<QString, int> perAdmission;
    QStringList rows;
    for (const QVariantList &r : rs.rows()) {
        QStringList values;
        for (const QVariant &v : r)
            values << v.toString();
        rows << values.join(QChar(0x1f));
        if (id >= 0)
            ++perAdmission[r[id].toString().trimmed()];
    }
    rows.sort();
    QStringList counts;
    for (auto it = perAdmission.cbegin(); it != perAdmission.cend(); ++it)
        counts << it.key() + u':' + QString::number(it.value());
    const QByteArray digest = QCryptographicHash::hash(rows.join(u'\n').toUtf8(), QCryptographicHash::Sha1).toHex();
    return QStringLiteral("%1: %2 rows (%3), digest %4").arg(table).arg(rows.size()).arg(counts.join(u' '), QString::fromLatin1(digest));
}

// What the act could write, read right after the change: every row of each table, for every
// admission, then the row's stored values.
QStringList writtenFor(Road &road, const GateRow &row)
{
    QStringList out;
    for (const QString &table : row.tables)
        out << wholeTable(road, table);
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
        QString refusal;
        if (!elsewhere(road, QStringLiteral("change of row %1").arg(QLatin1String(row.name)), [&] { refusal = row.change(road); }))
            return;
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
