#pragma once
#include <functional>

// Work a timer starts and nobody asked for (polls, clocks, blinking notices that read the
// database). While the database is away it waits without a word, and it takes up again once
// the connection is back; the nurse's own actions still tell her.

// Whether a tick may use the shared connection now: false while the server is away or a save
// is open (see db::Connection::backgroundReady). Never an error, never a box.
bool BackgroundMayRun();

// Runs a tick's database work when BackgroundMayRun(). A lost connection met while it runs
// ends it silently (the connection remembers, and later ticks wait): error notices of a lost
// connection are not shown meanwhile, even by helpers that show their own. Any other failure
// reaches the caller. False when the work did not run, or ended on the lost connection (a
// helper that catches the loss itself leaves it on the connection for the next tick).
bool RunInBackground(const std::function<void()> &work);

// Whether such work is running now.
bool InBackgroundWork();
