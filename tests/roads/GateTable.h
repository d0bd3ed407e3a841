#pragma once
// The rows of the acts that write for a baby, walked after another station changed what the
// window read: the window opened through its real opener, the change committed elsewhere,
// the nurse's act with key and mouse clicks, then nothing written and a refusal that names
// the baby and the change. Each window family keeps its rows in its own road class, on a fresh
// demo hospital of its own.
#include "roads/Road.h"
#include "roads/RoadTest.h"
#include "roads/SecondStation.h"

#include <QTest>
#include <functional>
#include <type_traits>
#include <vector>

class QDialog;

namespace roads {

// The other station's change, run once by a row's act where the change must come (at the
// nurse's sign-in, while a modal window is shown): it commits the change, reads what the act
// would write, and scripts the refusal box after the boxes the act scripted before it.
using ChangeNow = std::function<void()>;

// The nurse's act: `void(Road &)`, done after the other station changed what the window read
// (the boxes it answers before the refusal are scripted by the row's `change`), or
// `void(Road &, const ChangeNow &)`, which runs the change itself where it must come.
class GateAct {
public:
    GateAct() = default;
    template <class F, std::enable_if_t<std::is_invocable_v<F &, Road &>, int> = 0>
    GateAct(F act) : m_after(std::move(act))
    {
    }
    template <class F, std::enable_if_t<std::is_invocable_v<F &, Road &, const ChangeNow &>, int> = 0>
    GateAct(F act) : m_around(std::move(act))
    {
    }
    void operator()(Road &road, const ChangeNow &changeNow) const;
    explicit operator bool() const { return m_after || m_around; }

private:
    std::function<void(Road &)> m_after;
    std::function<void(Road &, const ChangeNow &)> m_around;
};

struct GateRow {
    const char *name;  // "vital signs after a discharge": the row's data tag
    QString baby;      // the demo admission the row acts for; each row its own baby
    QStringList tables; // the tables the act writes: every row of each, for every admission, the same after the act
    std::function<void(Road &)> open;      // what the row stores first, the window through its real opener, her entries; may be empty
    std::function<QString(Road &)> change; // another station's act; the words the refusal must hold, naming the baby
    GateAct act;                           // the nurse's act, key and mouse clicks
    std::function<QStringList(Road &)> stored = {}; // what the act would change in place: the same after the refusal
};

// Runs `row`: open, the change and the act, then every scripted box and form shown, the
// tables and the stored values as they were right after the change. Fails the running test
// when the act did not run the change exactly once, or the refusal does not name the baby.
void walkGateRow(Road &road, const GateRow &row);

// The data function of a table: column "row", the index of each of `rows` under its name.
void addGateRows(const std::vector<GateRow> &rows);

// The modal window `form` opened by `opener` (its real opener clicked); `within` acts while it
// is shown. Fails the running test when the window did not come or a form scripted meanwhile
// did not show.
void whileShown(Road &road, const char *form, const std::function<void()> &opener, const std::function<void(QDialog &)> &within);

// The nurse's sign-in (with `reason` when one is asked), the other station acting just before
// it: after her entries and her answers, before the save.
testsupport::ModalScript::Action signInAfter(const ChangeNow &changeNow, const QString &reason = QString());

// A road class whose refusals are one table of gate rows, walked in order by one test function,
// each row on fresh scripts; the class's own test functions run after it. Rows that take a
// right away come last.
class GateTableRoad : public RoadTest {
    Q_OBJECT
public:
    explicit GateTableRoad(std::function<std::vector<GateRow>()> rows, std::function<void(db::Connection &)> hospital = {})
        : RoadTest(std::move(hospital)), m_rows(std::move(rows))
    {
    }

private slots:
    void refusedAfterAnotherStation_data() { addGateRows(m_rows()); }
    void refusedAfterAnotherStation();

private:
    std::function<std::vector<GateRow>()> m_rows;
};

} // namespace roads
