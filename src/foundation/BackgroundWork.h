#pragma once
#include "platform/db/DbError.h"

#include <any>
#include <functional>
#include <optional>

class QObject;

// Work a timer starts and nobody asked for (polls, clocks, blinking notices that read the
// database). While the database is away it waits without a word, and it takes up again once
// the connection is back; the nurse's own actions still tell her.

// Whether a tick may use the database now: false while the server is away or silent, or a
// save is open (see db::Connection::backgroundReady). Never an error, never a box.
bool BackgroundMayRun();

// What a reading in the background came to.
struct BackgroundReading {
    // What the reading returned; empty when the server was away, silent or slow (nobody is told).
    std::any value;
    // Any other failure, for the caller to tell or not.
    std::optional<db::DbError> failure;
};

// A tick's reading that never holds the window. On PostgreSQL `read` runs on a thread and a
// session of its own, where SharedConnection() is that session (so it touches no widget and
// writes no global), each statement limited to kBackgroundStatementSeconds; `done` then gets
// what it came to on the window's thread, unless `owner` is gone. A server that is there but
// does not answer (stopped, or its network silent without a refusal) holds only that thread:
// typing goes on, and once the reading has waited kServerSilentAfterMs the nurse's own
// statements are refused at once in plain words (once per action) until the server answers it.
// SQLite, files on this workstation: both run here before this returns.
// False, and neither runs, when !BackgroundMayRun().
bool ReadInBackground(QObject *owner, std::function<std::any()> read, std::function<void(const BackgroundReading &)> done);
inline constexpr int kBackgroundStatementSeconds = 5;
inline constexpr int kServerSilentAfterMs = (kBackgroundStatementSeconds + 3) * 1000;
// How long a reading may wait before the server counts as silent; NURSERY_SERVER_SILENT_AFTER_MS
// or kServerSilentAfterMs unless set.
void setServerSilentAfter(int milliseconds);
// Whether a reading has waited on the server past that (see ReadInBackground).
bool ServerSilent();
// Whether a reading has been started whose `done` has not run yet.
bool BackgroundReadsPending();

// The same for work that reads and shows in one (a form the background thread must not touch
// runs it on the window's thread): runs it when BackgroundMayRun(). A lost connection met
// while it runs ends it silently (the connection remembers, and later ticks wait): error
// notices of a lost connection are not shown meanwhile, even by helpers that show their own.
// Any other failure reaches the caller. False when the work did not run, or ended on the lost
// connection (a helper that catches the loss itself leaves it on the connection for the next
// tick).
bool RunInBackground(const std::function<void()> &work);

// Whether such work is running now.
bool InBackgroundWork();
