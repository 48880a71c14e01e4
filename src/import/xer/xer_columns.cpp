#include "import/xer/xer_columns.h"

#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace primavera::document::xer_detail {

namespace {

// Helper threads running for any caller; together with the callers they stay
// within the cores.
std::atomic<unsigned> g_helpers{0};

}  // namespace

void ForEachChunk(size_t count, const std::function<void(size_t)>& work) {
  std::atomic<size_t> next{0};
  std::mutex failure_mutex;
  std::exception_ptr failure;
  auto run = [&] {
    try {
      for (size_t k; (k = next.fetch_add(1, std::memory_order_relaxed)) < count;) work(k);
    } catch (...) {
      std::lock_guard lock(failure_mutex);
      if (!failure) failure = std::current_exception();
      next.store(count, std::memory_order_relaxed);
    }
  };
  // The caller takes one more helper before each chunk while chunks are left
  // and a core is free, so a big table gains the cores that the small ones
  // leave as they finish.
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  {
    std::vector<std::jthread> threads;
    auto take_helper = [&] {
      if (next.load(std::memory_order_relaxed) + 1 >= count) return;
      if (g_helpers.fetch_add(1, std::memory_order_relaxed) + 1 >= cores) {
        g_helpers.fetch_sub(1, std::memory_order_relaxed);
        return;
      }
      threads.emplace_back([&] {
        run();
        g_helpers.fetch_sub(1, std::memory_order_relaxed);
      });
    };
    try {
      for (size_t k; take_helper(), (k = next.fetch_add(1, std::memory_order_relaxed)) < count;) work(k);
    } catch (...) {
      std::lock_guard lock(failure_mutex);
      if (!failure) failure = std::current_exception();
      next.store(count, std::memory_order_relaxed);
    }
  }
  if (failure) std::rethrow_exception(failure);
}

bool IsHtmlPlaceholder(std::string_view cell) {
  return cell == "\xEF\xBB\xBF" || cell == "\xEF\xBB\x3F" || cell == "?<HTML><BODY></BODY></HTML>";
}

s_string DecodeText(std::string_view cell, int code_page) { return s_string(cell, code_page); }

}  // namespace primavera::document::xer_detail
