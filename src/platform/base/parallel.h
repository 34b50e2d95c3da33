#pragma once
// Work split over a few threads at load time (pictures, sounds), joined before the call returns.
#include <cstddef>
#include <functional>

namespace eg {

// Threads that work at once on a load: the machine's cores, one kept for the game and the system
// (one, the caller's alone, in a browser).
unsigned loadThreads();
// At most this many from now on (0: no cap). A heap measured across loads holds still only
// without the threads' own bookkeeping.
void capLoadThreads(unsigned most);

// Calls job(i) for every i in [0, n) on up to threads threads (the caller's among them) and
// returns when every call is done. The jobs must not depend on one another's order. threadEnd
// runs last on each thread made here (not the caller's): what a library kept for that thread goes.
void forEachIndex(size_t n, unsigned threads, const std::function<void(size_t)>& job,
                  const std::function<void()>& threadEnd = {});

}  // namespace eg
