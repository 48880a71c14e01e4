#pragma once
// Parent links of record trees read from files, where a record may name
// itself or close a loop.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace primavera::model {

constexpr size_t kNoParent = static_cast<size_t>(-1);

inline void BreakParentCycles(std::vector<size_t>& up);

// For each code value (by list position) the position of its parent, or
// kNoParent when its parent id is 0, names no value or the link would close a
// cycle. Ids resolve to the first value of that id in the list, as the id
// maps do. In each cycle the link of the member listed last is refused,
// which is what linking in list order and refusing the closing link gives;
// finding the cycles first does it in linear time however deep the trees.
template <typename Record, typename IdOf, typename ParentIdOf>
std::vector<size_t> AcyclicParentPositions(const std::vector<std::unique_ptr<Record>>& codes, IdOf id_of,
                                           ParentIdOf parent_id_of) {
  std::unordered_map<uint32_t, size_t> first_of_id;
  first_of_id.reserve(codes.size());
  for (size_t i = 0; i < codes.size(); ++i) first_of_id.emplace(id_of(*codes[i]), i);

  std::vector<size_t> up(codes.size(), kNoParent);
  for (size_t i = 0; i < codes.size(); ++i) {
    const uint32_t parent_id = parent_id_of(*codes[i]);
    if (parent_id == 0) continue;
    if (const auto found = first_of_id.find(parent_id); found != first_of_id.end()) up[i] = found->second;
  }

  BreakParentCycles(up);
  return up;
}

// Links each record to the record of the same list that `parent_of` names
// (or none), through `link(child, parent)`, in list order: the same links as
// linking one by one and refusing each that would close a loop, found in
// linear time however deep the chains.
template <typename Record, typename ParentOf, typename Link>
void LinkAcyclicParents(const std::vector<std::unique_ptr<Record>>& records, ParentOf parent_of, Link link) {
  std::unordered_map<const Record*, size_t> position;
  position.reserve(records.size());
  for (size_t i = 0; i < records.size(); ++i) position.emplace(records[i].get(), i);
  std::vector<size_t> up(records.size(), kNoParent);
  for (size_t i = 0; i < records.size(); ++i)
    if (const auto found = position.find(parent_of(*records[i])); found != position.end()) up[i] = found->second;
  BreakParentCycles(up);
  for (size_t i = 0; i < records.size(); ++i)
    if (up[i] != kNoParent) link(*records[i], *records[up[i]]);
}

// In each cycle of the parent positions `up`, refuses the link of the member
// listed last.
inline void BreakParentCycles(std::vector<size_t>& up) {
  // 0 not seen, 1 on the walk in hand, 2 done.
  std::vector<uint8_t> state(up.size(), 0);
  std::vector<size_t> walk;
  for (size_t start = 0; start < up.size(); ++start) {
    walk.clear();
    size_t i = start;
    while (i != kNoParent && state[i] == 0) {
      state[i] = 1;
      walk.push_back(i);
      i = up[i];
    }
    if (i != kNoParent && state[i] == 1) {
      // The walk came back to itself: the cycle runs from i to the walk's end.
      size_t last = i;
      for (auto it = walk.rbegin(); *it != i; ++it) last = std::max(last, *it);
      up[last] = kNoParent;
    }
    for (const size_t k : walk) state[k] = 2;
  }
}

}  // namespace primavera::model
