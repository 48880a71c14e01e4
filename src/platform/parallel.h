#pragma once
// Work spread over the cores: loading reads tables and derives record values
// side by side. Every caller gets at least its own thread; helper threads are
// shared by all callers, so nested calls stay within the cores.
//
// Helpers come from a pool started on first need and kept for the process:
// work too small to pay for a helper (a small file's whole load) runs on the
// calling thread and starts none.

#include <cstddef>
#include <cstdint>
#include <functional>

namespace platform {

// Runs `work(k)` for every k in 0..count-1, on this thread and on helper
// threads taken while items are left and a core is free; returns when every
// item ran. Items of unknown size take helpers once the work has run long
// enough on this thread to pay for one. The first exception thrown by an item
// is passed on after every thread stopped; items not started by then are
// skipped.
void ParallelFor(size_t count, const std::function<void(size_t)>& work);

// The same over items grouped in ranges of `per_item` (the last range may be
// shorter): `work(begin, end)`. Ranges take helpers by the same rule as
// items: once the work has run long enough, or at once in a load that proved
// or was declared large.
void ParallelForRanges(size_t count, size_t per_item, const std::function<void(size_t, size_t)>& work);

// Caps the threads a loop may use, the calling thread included (1: all work
// on the calling thread); 0 means one per core, the default.
void SetThreadLimit(unsigned threads);

// The threads a loop may use now, the calling thread included (at least 1):
// a pass split only so that threads can share it runs whole at 1.
unsigned ThreadBudget();

// Helper threads started so far in this process.
size_t HelperThreadsStarted();

// The clock that says how long work has kept its thread busy, in
// nanoseconds: the calling thread's CPU time unless one is set here.
// nullptr puts the CPU time back. Tests set a clock of their own so that
// whether work takes helpers does not depend on how busy the machine is.
using BusyClock = int64_t (*)();
void SetBusyClock(BusyClock clock);

// While one lives, heaps grow in large steps once a load proves large (its
// work takes helpers, or would were the threads not capped). Threads that
// fill hundreds of megabytes of records would otherwise grow their heaps a
// page group at a time, each step taking the process's address-space lock
// that every page fault of every other thread needs. Pages are still only
// taken when touched; when the last scope ends the usual step is back, so
// freed memory is given back to the system as before.
class LargeHeapGrowth {
 public:
  LargeHeapGrowth();
  ~LargeHeapGrowth();
  LargeHeapGrowth(const LargeHeapGrowth&) = delete;
  LargeHeapGrowth& operator=(const LargeHeapGrowth&) = delete;
};

// Inside a LargeHeapGrowth scope: the load is known to be large before any
// of its work ran (a file of tens of megabytes), so its loops take helpers
// from their first item and heaps grow in large steps. Outside a scope it
// does nothing.
void DeclareLargeLoad();

}  // namespace platform
