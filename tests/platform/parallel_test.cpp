#include "platform/parallel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace platform {
namespace {

// Keeps a core busy for `duration`.
void Spin(std::chrono::microseconds duration) {
  const auto until = std::chrono::steady_clock::now() + duration;
  while (std::chrono::steady_clock::now() < until) {
  }
}

// The threads the items of a loop ran on.
class ThreadsSeen {
 public:
  void Add() {
    std::lock_guard lock(mutex_);
    ids_.insert(std::this_thread::get_id());
  }
  std::set<std::thread::id> ids() const {
    std::lock_guard lock(mutex_);
    return ids_;
  }

 private:
  mutable std::mutex mutex_;
  std::set<std::thread::id> ids_;
};

struct ThreadLimit {
  explicit ThreadLimit(unsigned threads) { SetThreadLimit(threads); }
  ~ThreadLimit() { SetThreadLimit(0); }
};

// A clock the test sets in place of the thread's CPU time, so that whether
// work counts as long does not depend on how busy the machine is.
std::atomic<int64_t> g_test_clock_ns{0};
int64_t TestClock() { return g_test_clock_ns.load(); }
// A clock that has run a second further at every look.
int64_t RacingClock() { return g_test_clock_ns += 1'000'000'000; }

struct BusyClockGuard {
  explicit BusyClockGuard(BusyClock clock) { SetBusyClock(clock); }
  ~BusyClockGuard() { SetBusyClock(nullptr); }
};

// Loops of `items` whose every item waits (up to a minute) until all of them
// run at once, which happens only when each got a thread of its own; in 20
// rounds, so that helpers that start at once, and idle ones woken, both
// come into play.
void ExpectEveryItemRunsAtOnce(size_t items) {
  for (int round = 0; round < 20; ++round) {
    std::atomic<size_t> running{0};
    std::atomic<size_t> all_seen{0};
    ParallelFor(items, [&](size_t) {
      ++running;
      const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
      while (running < items && std::chrono::steady_clock::now() < give_up) std::this_thread::yield();
      if (running == items) ++all_seen;
    });
    ASSERT_EQ(all_seen.load(), items) << "round " << round;
  }
}

TEST(ParallelFor, ShortWorkRunsOnTheCallingThreadAndStartsNoHelper) {
  // However slowly the items run here, by this clock they take no time.
  const BusyClockGuard clock(TestClock);
  const size_t started = HelperThreadsStarted();
  ThreadsSeen seen;
  std::vector<int> ran(5000, 0);
  ParallelFor(ran.size(), [&](size_t k) {
    seen.Add();
    ++ran[k];
  });
  ParallelForRanges(100000, 2048, [&](size_t, size_t) { seen.Add(); });
  EXPECT_EQ(seen.ids(), std::set{std::this_thread::get_id()});
  EXPECT_EQ(ran, std::vector<int>(ran.size(), 1));
  EXPECT_EQ(HelperThreadsStarted(), started);
}

// Work that has run long takes helpers for all its items left before it
// takes its next item.
TEST(ParallelFor, WorkThatHasRunLongTakesHelpersForItsItemsLeft) {
  const unsigned cores = std::thread::hardware_concurrency();
  if (cores < 2) GTEST_SKIP() << "one core: no helper to take";
  const BusyClockGuard clock(RacingClock);
  ExpectEveryItemRunsAtOnce(std::min(4u, cores));
}

TEST(ParallelFor, LongWorkTakesHelpersUnlessCappedToOneThread) {
  if (std::thread::hardware_concurrency() < 2) GTEST_SKIP() << "one core: no helper to take";
  for (const unsigned limit : {1u, 0u}) {
    const ThreadLimit cap(limit);
    ThreadsSeen seen;
    std::atomic<int> ran{0};
    ParallelFor(64, [&](size_t) {
      seen.Add();
      Spin(std::chrono::milliseconds(2));
      ++ran;
    });
    EXPECT_EQ(ran.load(), 64);
    if (limit == 1)
      EXPECT_EQ(seen.ids(), std::set{std::this_thread::get_id()});
    else
      EXPECT_GT(seen.ids().size(), 1u);
  }
}

// A load declared large takes helpers for all its items before the first one
// runs: every item waits until all of them are running at once, which work
// that has not yet proved large, or that gains one helper per item its own
// thread takes, would never reach.
TEST(ParallelFor, ADeclaredLargeLoadTakesHelpersForEveryItemAtOnce) {
  const unsigned cores = std::thread::hardware_concurrency();
  if (cores < 2) GTEST_SKIP() << "one core: no helper to take";
  const BusyClockGuard clock(TestClock);  // the work itself never proves large
  const LargeHeapGrowth load;
  DeclareLargeLoad();
  ExpectEveryItemRunsAtOnce(std::min(4u, cores));
}

TEST(ParallelFor, NestedLoopsRunEveryItemOnceWithinTheCores) {
  std::vector<std::atomic<int>> ran(40 * 300);
  std::atomic<int> running{0}, most{0};
  ParallelFor(40, [&](size_t outer) {
    ParallelForRanges(300, 7, [&](size_t begin, size_t end) {
      const int now = ++running;
      for (int seen = most.load(); now > seen && !most.compare_exchange_weak(seen, now);) {
      }
      Spin(std::chrono::microseconds(200));
      for (size_t k = begin; k < end; ++k) ++ran[outer * 300 + k];
      --running;
    });
  });
  for (const auto& count : ran) ASSERT_EQ(count.load(), 1);
  EXPECT_LE(most.load(), static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
}

TEST(ParallelFor, TheFirstFailurePassesOnAfterEveryThreadStopped) {
  std::atomic<int> finished{0};
  auto run = [&] {
    ParallelFor(200, [&](size_t k) {
      Spin(std::chrono::microseconds(100));
      if (k == 50) throw std::runtime_error("item 50");
      ++finished;
    });
  };
  EXPECT_THROW(run(), std::runtime_error);
  const int after = finished.load();
  EXPECT_LT(after, 200);
  // Nothing of the loop runs on after it returned.
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(finished.load(), after);
  // The helpers are free again for the next loop.
  std::atomic<int> ran{0};
  ParallelFor(100, [&](size_t) {
    Spin(std::chrono::microseconds(100));
    ++ran;
  });
  EXPECT_EQ(ran.load(), 100);
}

}  // namespace
}  // namespace platform
