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

}  // namespace primavera::testing
