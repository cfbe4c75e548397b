#pragma once

#include <QThreadPool>

#include <chrono>

namespace ostrel::platform {

// The pool for the app's blocking background work: folder listings, history
// and log reads, host lookups. It is the app's own, not Qt's global pool, so
// a lookup that never answers holds none of Qt's workers, and it is never
// destroyed: quitting does not wait for work still running in it (the process
// ends with it).
QThreadPool *backgroundPool();

// The pool the signature engine's scan workers run in: one thread per core,
// apart from the background pool so a scan never waits behind a lookup.
// Never destroyed either.
QThreadPool *scanWorkerPool();

// One thread for work that must happen one piece at a time, in the order it
// was queued (the scan history's reads and writes). Closing a screen does not
// stop it; quitting the app waits for it, at most kOrderedWorkQuitWait.
QThreadPool *orderedWorkPool();
inline constexpr std::chrono::milliseconds kOrderedWorkQuitWait{10000};

} // namespace ostrel::platform
