#pragma once
// The order of rows: by the sort keys of a layout or a detail table, with
// the document order as the last resort, and the resource tree's order.
//
// The comparators read values through the rows and so are only as
// consistent as the values' own comparisons (numbers that are not numbers,
// values of mixed classes, the resource order that leaves other rows where
// they are). The sorts therefore never rely on a strict weak ordering: they
// are stable merges that compare each pair at most once per merge and never
// step outside the range, whatever the comparator answers.

#include <cstdint>
#include <memory>
#include <vector>

#include "viewmodel/group_sort.h"

namespace primavera::view {

class Row;

// Outcomes of one key.
inline constexpr int kRightFirst = 0;
inline constexpr int kTie = 1;
inline constexpr int kLeftFirst = 2;

int CompareBySortKey(Row& left, Row& right, const SortBy& key);
int CompareWBSSequence(Row& left, Row& right);
bool PrecedesBySortBys(Row& left, Row& right, const GroupSortBy& record);
// `keys` must not be empty.
bool PrecedesBySortKeys(Row& left, Row& right, const std::vector<std::unique_ptr<SortBy>>& keys);

// Resource rows by rsrc_seq_num, then load order; other rows keep their
// place. Recurses into every resource row (without recursion).
void SortResourceRows(Row& row);
// The children of every row of the tree along the record's keys.
void SortRowTree(Row& root, const GroupSortBy& record);

// The children of one row at a time in the order of PrecedesBySortBys,
// every row's values read once rather than once per comparison; the buffers
// serve every call. With `activity_pairs_only` only two activity rows are
// compared and every other pair keeps its order, as in the tables that
// place their bands themselves. A record without sort keys leaves the order.
class ChildrenSort {
 public:
  ChildrenSort(const GroupSortBy& record, bool activity_pairs_only);
  ~ChildrenSort();
  ChildrenSort(const ChildrenSort&) = delete;
  ChildrenSort& operator=(const ChildrenSort&) = delete;
  void Sort(std::vector<std::unique_ptr<Row>>& children);

 private:
  struct Buffers;
  const GroupSortBy& record_;
  bool activity_pairs_only_;
  std::unique_ptr<Buffers> buffers_;
};

// A stable merge sort that tolerates any comparator.
template <typename T, typename Precedes>
void StableMergeSort(std::vector<T>& items, Precedes precedes) {
  const size_t n = items.size();
  if (n < 2) return;
  std::vector<T> buffer(n);
  // Bottom-up: runs of width 1, 2, 4, ... merged from `from` into `to`.
  std::vector<T>* from = &items;
  std::vector<T>* to = &buffer;
  for (size_t width = 1; width < n; width *= 2) {
    for (size_t start = 0; start < n; start += 2 * width) {
      const size_t middle = std::min(start + width, n), end = std::min(start + 2 * width, n);
      size_t i = start, j = middle, k = start;
      // A right item goes first only when it strictly precedes the left one.
      while (i < middle && j < end) (*to)[k++] = precedes((*from)[j], (*from)[i]) ? std::move((*from)[j++])
                                                                              : std::move((*from)[i++]);
      while (i < middle) (*to)[k++] = std::move((*from)[i++]);
      while (j < end) (*to)[k++] = std::move((*from)[j++]);
    }
    std::swap(from, to);
  }
  if (from != &items)
    for (size_t k = 0; k < n; ++k) items[k] = std::move((*from)[k]);
}

}  // namespace primavera::view
