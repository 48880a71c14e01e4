#include "support/allocation_counter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
std::atomic<long> bytes{0};
// What the blocks made while counting hold now and at most; a block made
// before and freed meanwhile lowers the first (the peak is of the counted
// span's own blocks, near enough for a bound).
std::atomic<long> held{0};
std::atomic<long> peak{0};

// What an AllocationLimit still lets be held (blocks freed give their room
// back, as freed memory does); negative for no limit.
std::atomic<long> allowed{-1};
std::atomic<bool> refused{false};

void* CountedAllocation(std::size_t size) noexcept {
  void* p = std::malloc(size ? size : 1);
  const long wanted = p ? static_cast<long>(malloc_usable_size(p)) : 0;
  for (long left = allowed.load(std::memory_order_relaxed); p && left >= 0;) {
    if (left < wanted) {
      refused.store(true, std::memory_order_relaxed);
      std::free(p);
      return nullptr;
    }
    if (allowed.compare_exchange_weak(left, left - wanted, std::memory_order_relaxed)) break;
  }
  if (p && counting.load(std::memory_order_relaxed)) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    bytes.fetch_add(static_cast<long>(size), std::memory_order_relaxed);
    const long now = held.fetch_add(static_cast<long>(malloc_usable_size(p)), std::memory_order_relaxed) +
                     static_cast<long>(malloc_usable_size(p));
    for (long top = peak.load(std::memory_order_relaxed); now > top && !peak.compare_exchange_weak(top, now);) {
    }
  }
  return p;
}

void CountedFree(void* p) noexcept {
  if (p && allowed.load(std::memory_order_relaxed) >= 0)
    allowed.fetch_add(static_cast<long>(malloc_usable_size(p)), std::memory_order_relaxed);
  if (p && counting.load(std::memory_order_relaxed))
    held.fetch_sub(static_cast<long>(malloc_usable_size(p)), std::memory_order_relaxed);
  std::free(p);
}

}  // namespace

namespace primavera::testing {

AllocationCounter::AllocationCounter() {
  allocations = 0;
  bytes = 0;
  held = 0;
  peak = 0;
  counting = true;
}
AllocationCounter::~AllocationCounter() { counting = false; }
long AllocationCounter::Count() const { return allocations.load(); }
long AllocationCounter::Bytes() const { return bytes.load(); }
long AllocationCounter::PeakBytes() const { return peak.load(); }

AllocationLimit::AllocationLimit(long bytes) {
  refused = false;
  allowed = bytes;
}
AllocationLimit::~AllocationLimit() { allowed = -1; }
bool AllocationLimit::Refused() const { return refused.load(); }

}  // namespace primavera::testing

// The whole family of plain forms is replaced, so every pair matches.
void* operator new(std::size_t size) {
  if (void* p = CountedAllocation(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* p = CountedAllocation(size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return CountedAllocation(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return CountedAllocation(size); }
void operator delete(void* p) noexcept { CountedFree(p); }
void operator delete[](void* p) noexcept { CountedFree(p); }
void operator delete(void* p, std::size_t) noexcept { CountedFree(p); }
void operator delete[](void* p, std::size_t) noexcept { CountedFree(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { CountedFree(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { CountedFree(p); }
