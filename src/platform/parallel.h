#pragma once
// Work spread over the cores: loading reads tables and derives record values
// side by side. Every caller gets at least its own thread; helper threads are
// shared by all callers, so nested calls stay within the cores.

#include <cstddef>
#include <functional>

namespace platform {

// Runs `work(k)` for every k in 0..count-1, on this thread and on helper
// threads taken while items are left and a core is free; returns when every
// item ran. The first exception thrown by an item is passed on after every
// thread stopped; items not started by then are skipped.
void ParallelFor(size_t count, const std::function<void(size_t)>& work);

// The same over items grouped in ranges of `per_item` (the last range may be
// shorter): `work(begin, end)`.
void ParallelForRanges(size_t count, size_t per_item, const std::function<void(size_t, size_t)>& work);

// While one lives, heaps grow in large steps. Threads that fill hundreds of
// megabytes of records would otherwise grow their heaps a page group at a
// time, each step taking the process's address-space lock that every page
// fault of every other thread needs. Pages are still only taken when touched;
// when the last scope ends the usual step is back, so freed memory is given
// back to the system as before.
class LargeHeapGrowth {
 public:
  LargeHeapGrowth();
  ~LargeHeapGrowth();
  LargeHeapGrowth(const LargeHeapGrowth&) = delete;
  LargeHeapGrowth& operator=(const LargeHeapGrowth&) = delete;
};

}  // namespace platform
