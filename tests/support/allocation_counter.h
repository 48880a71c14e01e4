#pragma once
// Test support: counts the heap allocations made while a counter lives. The
// test binary that links allocation_counter.cpp replaces the plain
// allocation functions (in their own file, so no caller sees them inlined).

namespace primavera::testing {

class AllocationCounter {
 public:
  AllocationCounter();
  ~AllocationCounter();
  AllocationCounter(const AllocationCounter&) = delete;
  AllocationCounter& operator=(const AllocationCounter&) = delete;

  long Count() const;
};

}  // namespace primavera::testing
