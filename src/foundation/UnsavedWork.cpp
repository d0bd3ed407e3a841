/*
 * Keeps a process-wide list of live UnsavedWork objects and asks each one to settle when the
 * program ends. The constructor adds each window in opening order and the destructor removes it.
 * settleUnsavedWorkAtExit walks a snapshot of the list.
 */
#include "foundation/UnsavedWork.h"

#include <algorithm>

namespace {

std::vector<UnsavedWork *> &listed()
{
    // Built on first use, so a window constructed at any point finds the list already there.
    static std::vector<UnsavedWork *> windows;
    return windows;
}

} // namespace

UnsavedWork::UnsavedWork()
{
    listed().push_back(this);
}

UnsavedWork::~UnsavedWork()
{
    std::erase(listed(), this);
}

const std::vector<UnsavedWork *> &windowsWithUnsavedWork()
{
    return listed();
}

UnsavedWork::AtExit settleUnsavedWorkAtExit()
{
    UnsavedWork::AtExit outcome = UnsavedWork::AtExit::Nothing;
    // a copy: answering may close a window, which leaves the list
    const std::vector<UnsavedWork *> windows = listed();
    for (UnsavedWork *w : windows) {
        // A window destroyed while an earlier one was answered has left the list, so its stale
        // pointer is skipped, not called.
        if (std::find(listed().begin(), listed().end(), w) == listed().end())
            continue;
        switch (w->settleAtExit()) {
        case UnsavedWork::AtExit::Kept:
            return UnsavedWork::AtExit::Kept;
        case UnsavedWork::AtExit::Dropped:
            outcome = UnsavedWork::AtExit::Dropped;
            break;
        case UnsavedWork::AtExit::Nothing:
            break;
        }
    }
    return outcome;
}
