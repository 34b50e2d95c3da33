#include "platform/base/parallel.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace eg {

namespace {
std::atomic<unsigned> threadCap{0};
}  // namespace

void capLoadThreads(unsigned most) { threadCap = most; }

unsigned loadThreads() {
  if (const unsigned cap = threadCap.load(); cap > 0) return cap;
#ifdef __EMSCRIPTEN__
  // A page's threads come from a small pool; one more is made only once the page's thread goes
  // back to the browser, which a thread waiting for it never does.
  return 1;
#endif
  const unsigned cores = std::thread::hardware_concurrency();
  return std::clamp(cores > 2 ? cores - 1 : 1u, 1u, 6u);
}

void forEachIndex(size_t n, unsigned threads, const std::function<void(size_t)>& job,
                  const std::function<void()>& threadEnd) {
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i; (i = next.fetch_add(1)) < n;) job(i);
  };
  std::vector<std::thread> helpers;
  const size_t count = std::min<size_t>(std::max(1u, threads), n);
  for (size_t t = 1; t < count; ++t)
    helpers.emplace_back([&] {
      work();
      if (threadEnd) threadEnd();
    });
  work();
  for (std::thread& t : helpers) t.join();
}

}  // namespace eg
