#pragma once
// What the windows the chart opens ask of the chart, without including chart/: the chart
// fills these slots when it is created and empties them when it is destroyed.
#include "foundation/ExamOrderRow.h"

namespace ui {
class FlexGrid;
class TickList;
} // namespace ui
struct ExamPickRules;

#include <QString>
#include <functional>
#include <type_traits>
#include <utility>

// One slot. Calling it while nothing is registered (no chart open) does nothing.
class ChartHook {
public:
    template <class F>
        requires(!std::is_same_v<std::decay_t<F>, ChartHook>)
    ChartHook &operator=(F &&f)
    {
        m_fn = std::forward<F>(f);
        return *this;
    }
    void clear() { m_fn = nullptr; }
    bool isRegistered() const { return bool(m_fn); }
    void operator()() const
    {
        if (m_fn)
            m_fn();
    }

private:
    std::function<void()> m_fn;
};

struct ChartHooks {
    ChartHook reloadHeader;          // reads the header again for the admission in the chart
    ChartHook closeChart;            // back to the ward list at once: no question, nothing sent
    ChartHook reloadPendingRequests; // shows the requests page's pending requests afresh
    // The caption the chart's load gave it (before any patient tags), and the one it shows.
    // Empty functions while no chart is open.
    std::function<QString()> baseTitle;
    std::function<void(const QString &)> setTitle;
    ChartHook reloadRequests;        // reloads every request grid of the requests page
    ChartHook centralSupplyRequest;  // the chart's central supply launcher, for the request menu
    // Adds an exam to the chart's orders grid; empty while no chart is open.
    std::function<void(const ExamOrderRow &)> addExamOrder;
    // The chart's orders grid and its list of the members of the profiles on order, for
    // the exam request entry window's checks and its Accept; empty while no chart is open.
    std::function<bool(const QString &department, const QString &code)> isExamOrdered;
    // True (after the warning naming it) when an order is a member listed in `profiles`;
    // those orders then leave the chart, their list items unticked.
    std::function<bool(ui::FlexGrid &profiles)> removeOrdersInProfile;
    // True (after the warning) when the exam is a member of a profile on order.
    std::function<bool(const QString &code)> isExamInOrderedProfile;
    // Appends the member rows of `profiles` to the chart's list (its first row while blank).
    std::function<void(const ui::FlexGrid &profiles)> addProfileMembers;
    // The chart's pick of the exam at the current index of `list` (the click of an exam
    // tick list): its checks, the remarks dialog, the price and the order row. Empty while
    // no chart is open.
    std::function<void(ui::TickList &list, const ExamPickRules &rules)> pickExam;
    // A department picker closes: every line of the chart's "Other Departments" list whose
    // trimmed text is the trimmed `line` loses its tick. Empty while no chart is open.
    std::function<void(const QString &line)> restoreDepartmentLine;
};
ChartHooks &chartHooks();
// Empties every slot (the chart's destruction).
void clearChartHooks();
