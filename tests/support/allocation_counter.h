#pragma once
// Test support: counts the heap allocations made while a counter lives, the
// bytes they asked for, and the most of them held at once. The test binary that links allocation_counter.cpp replaces
// the plain allocation functions (in their own file, so no caller sees them
// inlined). C libraries that call malloc themselves are not counted.

namespace primavera::testing {

class AllocationCounter {
 public:
  AllocationCounter();
  ~AllocationCounter();
  AllocationCounter(const AllocationCounter&) = delete;
  AllocationCounter& operator=(const AllocationCounter&) = delete;

  long Count() const;
  long Bytes() const;
  long PeakBytes() const;
};

// While one lives, the plain allocation functions of the binary that links
// allocation_counter.cpp fail once the blocks made since it began, less
// those freed, would hold more than `bytes` (operator new throws
// std::bad_alloc, the nothrow forms give null), as they would when memory
// runs out. One at a time.
class AllocationLimit {
 public:
  explicit AllocationLimit(long bytes);
  ~AllocationLimit();
  AllocationLimit(const AllocationLimit&) = delete;
  AllocationLimit& operator=(const AllocationLimit&) = delete;

  // Whether some allocation was refused.
  bool Refused() const;
};

}  // namespace primavera::testing
