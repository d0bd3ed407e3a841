#pragma once

namespace ui {

// While a statement of the window's thread waits for another workstation (db::setWaitObserver),
// the windows go on repainting, the active one shows "Waiting for the hospital server…" once
// the wait passes a second, and the nurse's keys and clicks are held, not lost: they reach
// where they were aimed, in order, when the wait ends.
void installWaitNotice();

// The notice's object name, on the window that shows it.
inline constexpr const char *kWaitNoticeName = "waitNotice";

} // namespace ui
