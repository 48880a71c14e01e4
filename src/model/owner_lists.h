#pragma once
// Link steps over hundreds of thousands of records, spread over the cores.
// A look-up that writes only its own record runs by ranges side by side; the
// appends to the owners' child lists run by owners, so every list is filled
// by one thread, in list order, as a sequential pass would fill it.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "platform/parallel.h"

namespace primavera::model {

// Records per job of a pass by ranges.
inline constexpr size_t kRecordsPerJob = 2048;

// Appends every item of `items` (owning pointers), in list order, to the
// record `owner(item)` names (skipped when null) by `append(owner, item)`.
// Where an append writes in its owner, fetched ahead of the append; by
// default the owner's first bytes.
struct OwnerStart {
  const void* operator()(const auto& owner) const { return &owner; }
};

template <typename Items, typename Owner, typename Append, typename Touched = OwnerStart>
void AppendToOwners(const Items& items, Owner owner, Append append, Touched touched = {}) {
  constexpr size_t kParts = 8;
  auto part_of = [](const void* record) {
    return static_cast<size_t>((reinterpret_cast<uintptr_t>(record) >> 4) * 0x9E3779B97F4A7C15ull >> 61);
  };
  // The owners first, in one small array: the parts then scan it, not the
  // records.
  using Record = std::remove_pointer_t<decltype(owner(*items.front()))>;
  std::vector<Record*> owners(items.size());
  platform::ParallelForRanges(items.size(), kRecordsPerJob, [&](size_t begin, size_t end) {
    for (size_t k = begin; k < end; ++k) owners[k] = owner(*items[k]);
  });
  constexpr size_t kAhead = 16;
  if (platform::ThreadBudget() == 1) {
    // One thread: the parts would only scan the owners eight times over.
    for (size_t k = 0; k < owners.size(); ++k) {
      if (k + kAhead < owners.size() && owners[k + kAhead]) __builtin_prefetch(touched(*owners[k + kAhead]), 1);
      if (owners[k]) append(*owners[k], items[k].get());
    }
    return;
  }
  platform::ParallelFor(kParts, [&](size_t part) {
    std::vector<uint32_t> mine;
    for (size_t k = 0; k < owners.size(); ++k)
      if (owners[k] && part_of(owners[k]) == part) mine.push_back(static_cast<uint32_t>(k));
    for (size_t j = 0; j < mine.size(); ++j) {
      if (j + kAhead < mine.size()) __builtin_prefetch(touched(*owners[mine[j + kAhead]]), 1);
      append(*owners[mine[j]], items[mine[j]].get());
    }
  });
}

// Runs `work(record)` for every record of `items` (owning pointers), side by
// side; `work` must write nothing but its record.
template <typename Items, typename Work>
void ForEachRecord(const Items& items, Work work) {
  platform::ParallelForRanges(items.size(), kRecordsPerJob, [&](size_t begin, size_t end) {
    for (size_t k = begin; k < end; ++k) work(*items[k]);
  });
}

}  // namespace primavera::model
