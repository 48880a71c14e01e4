#include "platform/parallel.h"

#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <new>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

namespace platform {

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int64_t kInstrumentedSlowdown = 10;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr int64_t kInstrumentedSlowdown = 10;
#else
constexpr int64_t kInstrumentedSlowdown = 1;
#endif
#else
constexpr int64_t kInstrumentedSlowdown = 1;
#endif

// Work that has kept one thread busy this long is worth a helper: waking
// one costs tens of microseconds, starting one far more. A small file's
// whole load stays below it. The time is the thread's own, so a busy machine
// does not make small work look large; the sanitizers slow work about
// tenfold, and the bound follows, so such a build spreads the same work.
constexpr int64_t kWorthAHelperNs = 5'000'000 * kInstrumentedSlowdown;

int64_t OwnCpuNs() {
  timespec now{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

std::atomic<BusyClock> g_busy_clock{nullptr};

int64_t ThreadCpuNs() {
  const BusyClock clock = g_busy_clock.load(std::memory_order_relaxed);
  return clock ? clock() : OwnCpuNs();
}

unsigned Cores() {
  static const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  return cores;
}

std::atomic<unsigned> g_thread_limit{0};
std::atomic<unsigned> g_busy_helpers{0};
std::atomic<size_t> g_helpers_started{0};

// Threads kept for the process, each running one handed job at a time.
class HelperPool {
 public:
  ~HelperPool() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
  }

  // Runs `job` on an idle thread, or on a new one when none is idle; false
  // when no thread can be had.
  bool Run(std::function<void()> job) {
    std::lock_guard lock(mutex_);
    try {
      jobs_.push_back(std::move(job));
    } catch (const std::bad_alloc&) {
      return false;
    }
    if (idle_ >= jobs_.size()) {
      wake_.notify_one();
      return true;
    }
    try {
      threads_.emplace_back([this] { Serve(); });
    } catch (const std::exception&) {  // no thread, or no room to keep one
      jobs_.pop_back();
      return false;
    }
    g_helpers_started.fetch_add(1, std::memory_order_relaxed);
    return true;
  }

 private:
  void Serve() {
    std::unique_lock lock(mutex_);
    for (;;) {
      while (jobs_.empty() && !stopping_) {
        ++idle_;
        wake_.wait(lock);
        --idle_;
      }
      if (jobs_.empty()) return;
      std::function<void()> job = std::move(jobs_.front());
      jobs_.pop_front();
      lock.unlock();
      job();
      lock.lock();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;  // handed out, not yet taken
  size_t idle_ = 0;                          // threads waiting for a job
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

HelperPool& Pool() {
  static HelperPool pool;
  return pool;
}

// A load proved large: heaps grow in large steps and its later loops take
// helpers at once, until its last scope ends.
std::mutex g_growth_mutex;
int g_growth_scopes = 0;
std::atomic<bool> g_large_load{false};
constexpr int kLargeTopPad = 64 << 20;
constexpr int kUsualTopPad = 128 << 10;  // the allocator's own default

void NoteLargeWork() {
  if (g_large_load.load(std::memory_order_relaxed)) return;
  std::lock_guard lock(g_growth_mutex);
  if (g_growth_scopes == 0 || g_large_load.load(std::memory_order_relaxed)) return;
  ::mallopt(M_TOP_PAD, kLargeTopPad);
  g_large_load.store(true, std::memory_order_relaxed);
}

struct Loop {
  Loop(size_t items, const std::function<void(size_t)>& job) : count(items), work(job) {}
  const size_t count;
  const std::function<void(size_t)>& work;
  std::atomic<size_t> next{0};
  bool large = false;  // worth helpers; read and written by its calling thread only
  std::mutex mutex;
  std::condition_variable helpers_done;
  size_t helpers = 0;
  std::exception_ptr failure;
};

// The loops this thread runs and takes helpers for, outermost first, and
// when the outermost began; a helper thread runs inside a large loop.
thread_local std::vector<Loop*> t_loops;
thread_local int64_t t_outermost_start_ns = 0;
thread_local bool t_inside_large = false;

void RunItems(Loop& loop, bool takes_helpers);

// One more helper on `loop` while a core is free; false when none is.
bool TakeHelper(Loop& loop) {
  if (g_busy_helpers.fetch_add(1, std::memory_order_relaxed) + 1 >= ThreadBudget()) {
    g_busy_helpers.fetch_sub(1, std::memory_order_relaxed);
    return false;
  }
  {
    std::lock_guard lock(loop.mutex);
    ++loop.helpers;
  }
  auto finished = [&loop] {
    g_busy_helpers.fetch_sub(1, std::memory_order_relaxed);
    std::lock_guard lock(loop.mutex);
    if (--loop.helpers == 0) loop.helpers_done.notify_all();
  };
  bool started = false;
  try {
    started = Pool().Run([&loop, finished] {
      t_inside_large = true;
      RunItems(loop, false);
      finished();
    });
  } catch (const std::bad_alloc&) {
  }
  if (!started) finished();  // no thread: the caller carries on
  return started;
}

// Before this thread takes its next item of the innermost loop: once the
// work proved large, each loop it is inside with items left gains a helper,
// so a long item's siblings start beside it.
void OfferHelpers() {
  Loop& innermost = *t_loops.back();
  if (!innermost.large) {
    const bool large = t_inside_large || g_large_load.load(std::memory_order_relaxed) ||
                       ThreadCpuNs() - t_outermost_start_ns >= kWorthAHelperNs;
    if (!large) return;
    for (Loop* loop : t_loops) loop->large = true;
    NoteLargeWork();
  }
  // The items left besides the one this thread takes next, counted before
  // any helper of this loop starts: a started helper takes items at once, and
  // counting after it would leave an item to no thread while this one waits.
  const size_t left =
      innermost.count - std::min(innermost.count, innermost.next.load(std::memory_order_relaxed) + 1);
  // This thread holds an item of every enclosing loop already.
  for (Loop* loop : t_loops)
    if (loop != &innermost && loop->next.load(std::memory_order_relaxed) < loop->count && !TakeHelper(*loop)) return;
  // The innermost loop takes helpers for all its items left at once, while
  // cores are free: each would otherwise wait for this thread's next item.
  for (size_t wanted = left; wanted > 0 && TakeHelper(innermost); --wanted) {
  }
}

void RunItems(Loop& loop, bool takes_helpers) {
  try {
    for (size_t k;;) {
      if (takes_helpers) OfferHelpers();
      if ((k = loop.next.fetch_add(1, std::memory_order_relaxed)) >= loop.count) break;
      loop.work(k);
    }
  } catch (...) {
    std::lock_guard lock(loop.mutex);
    if (!loop.failure) loop.failure = std::current_exception();
    loop.next.store(loop.count, std::memory_order_relaxed);
  }
}

}  // namespace

void ParallelFor(size_t count, const std::function<void(size_t)>& work) {
  if (count == 0) return;
  if (count == 1) {
    work(0);
    return;
  }
  Loop loop(count, work);
  if (t_loops.empty()) t_outermost_start_ns = ThreadCpuNs();
  t_loops.push_back(&loop);
  RunItems(loop, true);
  t_loops.pop_back();
  std::unique_lock lock(loop.mutex);
  loop.helpers_done.wait(lock, [&] { return loop.helpers == 0; });
  if (loop.failure) std::rethrow_exception(loop.failure);
}

void ParallelForRanges(size_t count, size_t per_item, const std::function<void(size_t, size_t)>& work) {
  per_item = std::max<size_t>(per_item, 1);
  const size_t items = (count + per_item - 1) / per_item;
  ParallelFor(items, [&](size_t k) { work(k * per_item, std::min(count, (k + 1) * per_item)); });
}

unsigned ThreadBudget() {
  const unsigned limit = g_thread_limit.load(std::memory_order_relaxed);
  return limit && limit < Cores() ? limit : Cores();
}

void SetThreadLimit(unsigned threads) { g_thread_limit.store(threads, std::memory_order_relaxed); }

size_t HelperThreadsStarted() { return g_helpers_started.load(std::memory_order_relaxed); }

void SetBusyClock(BusyClock clock) { g_busy_clock.store(clock, std::memory_order_relaxed); }

void DeclareLargeLoad() { NoteLargeWork(); }

LargeHeapGrowth::LargeHeapGrowth() {
  std::lock_guard lock(g_growth_mutex);
  ++g_growth_scopes;
}

LargeHeapGrowth::~LargeHeapGrowth() {
  std::lock_guard lock(g_growth_mutex);
  if (--g_growth_scopes == 0 && g_large_load.load(std::memory_order_relaxed)) {
    ::mallopt(M_TOP_PAD, kUsualTopPad);
    g_large_load.store(false, std::memory_order_relaxed);
  }
}

}  // namespace platform
