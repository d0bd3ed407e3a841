#pragma once
// The rows of the acts that write for a baby, walked after another station changed what the
// window read: the window opened through its real opener, the change committed elsewhere,
// the nurse's act with key and mouse clicks, then nothing written and a refusal that names
// the baby and the change. Each window family keeps its rows in its own road class, on a fresh
// demo hospital of its own.
#include "roads/Road.h"
#include "roads/SecondStation.h"

#include <QTest>
#include <functional>
#include <vector>

namespace roads {

struct GateRow {
    const char *name;  // "vital signs after a discharge": the row's data tag
    QString baby;      // the demo admission the row acts for; each row its own baby
    QStringList tables; // the tables the act writes: their rows for the baby are counted before and after
    std::function<void(Road &)> open;      // the window through its real opener, the nurse's entries made
    std::function<QString(Road &)> change; // another station's act; the words the refusal must hold
    std::function<void(Road &)> act;       // the nurse's act, key and mouse clicks; the refusal box is scripted here
};

// Runs `row`: open, change, act with the refusal answered OK, then the tables unchanged and
// every box and window the script named gone.
inline void walkGateRow(Road &road, const GateRow &row)
{
    row.open(road);
    if (QTest::currentTestFailed())
        return;
    std::vector<int> before;
    for (const QString &table : row.tables)
        before.push_back(rowsFor(road, table, row.baby));
    const QString refusal = row.change(road);
    road.boxes().ok(refusal);
    row.act(road);
    if (QTest::currentTestFailed())
        return;
    road.boxes().verifyDone();
    for (int i = 0; i < row.tables.size(); ++i)
        QVERIFY2(rowsFor(road, row.tables[i], row.baby) == before[size_t(i)], qPrintable(row.tables[i] + QStringLiteral(" was written")));
}

} // namespace roads
