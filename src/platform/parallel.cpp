#include "platform/parallel.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace platform {

namespace {

// Helper threads running for any caller.
std::atomic<unsigned> g_helpers{0};

// Starts `job` on a new helper thread when a core is free.
template <typename Job>
void TakeHelper(unsigned cores, std::vector<std::jthread>& helpers, Job job) {
  if (g_helpers.fetch_add(1, std::memory_order_relaxed) + 1 >= cores) {
    g_helpers.fetch_sub(1, std::memory_order_relaxed);
    return;
  }
  try {
    helpers.emplace_back([job] {
      job();
      g_helpers.fetch_sub(1, std::memory_order_relaxed);
    });
  } catch (const std::system_error&) {
    g_helpers.fetch_sub(1, std::memory_order_relaxed);  // no thread: the caller carries on
  }
}

}  // namespace

void ParallelFor(size_t count, const std::function<void(size_t)>& work) {
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  std::atomic<size_t> next{0};
  std::mutex failure_mutex;
  std::exception_ptr failure;
  std::vector<std::jthread> helpers;
  // The caller takes one more helper before each item while items are left
  // and a core is free, so a long job gains the cores that short ones leave.
  std::function<void(bool)> run = [&](bool takes_helpers) {
    try {
      for (size_t k;;) {
        if (takes_helpers && next.load(std::memory_order_relaxed) + 1 < count) TakeHelper(cores, helpers, [&] { run(false); });
        if ((k = next.fetch_add(1, std::memory_order_relaxed)) >= count) break;
        work(k);
      }
    } catch (...) {
      std::lock_guard lock(failure_mutex);
      if (!failure) failure = std::current_exception();
      next.store(count, std::memory_order_relaxed);
    }
  };
  run(true);
  helpers.clear();  // joins
  if (failure) std::rethrow_exception(failure);
}

namespace {

std::mutex g_growth_mutex;
int g_growth_scopes = 0;
constexpr int kLargeTopPad = 64 << 20;
constexpr int kUsualTopPad = 128 << 10;  // the allocator's own default

}  // namespace

LargeHeapGrowth::LargeHeapGrowth() {
  std::lock_guard lock(g_growth_mutex);
  if (g_growth_scopes++ == 0) ::mallopt(M_TOP_PAD, kLargeTopPad);
}

LargeHeapGrowth::~LargeHeapGrowth() {
  std::lock_guard lock(g_growth_mutex);
  if (--g_growth_scopes == 0) ::mallopt(M_TOP_PAD, kUsualTopPad);
}

void ParallelForRanges(size_t count, size_t per_item, const std::function<void(size_t, size_t)>& work) {
  per_item = std::max<size_t>(per_item, 1);
  const size_t items = (count + per_item - 1) / per_item;
  ParallelFor(items, [&](size_t k) { work(k * per_item, std::min(count, (k + 1) * per_item)); });
}

}  // namespace platform
