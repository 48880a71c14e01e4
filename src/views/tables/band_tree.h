#pragma once
// Small operations on row trees that the table views share. Every walk is
// iterative, so a deep tree cannot exhaust the stack.

#include <memory>
#include <string>
#include <vector>

#include "viewmodel/group_item.h"
#include "viewmodel/row.h"
#include "viewmodel/row_order.h"

namespace primavera::view {

inline GroupRow* AppendBand(Row& parent, std::unique_ptr<GroupItem> item, uint32_t level) {
  auto band = GroupRow::Create(std::move(item));
  band->level = level;
  return static_cast<GroupRow*>(parent.AddChild(std::move(band)));
}

inline std::wstring KeyText(const GroupItem& item) {
  const s_val* key = item.GetKey();
  return key ? key->to_text() : std::wstring();
}

// Whether any row below `row` passes the test.
template <typename Test>
bool HasRowBelow(const Row& row, Test test) {
  std::vector<const Row*> pending{&row};
  while (!pending.empty()) {
    const Row* next = pending.back();
    pending.pop_back();
    for (const auto& child : next->children) {
      if (test(*child)) return true;
      pending.push_back(child.get());
    }
  }
  return false;
}

// Removes, at every depth, the bands that pass `is_band` and hold no row
// that passes `is_record_row`.
template <typename IsBand, typename IsRecordRow>
void PruneBands(Row& row, IsBand is_band, IsRecordRow is_record_row) {
  std::vector<Row*> pending{&row};
  while (!pending.empty()) {
    Row* next = pending.back();
    pending.pop_back();
    std::erase_if(next->children, [&](const std::unique_ptr<Row>& child) {
      return child->IsGroupRow() && is_band(*child) && !HasRowBelow(*child, is_record_row);
    });
    for (const auto& child : next->children)
      if (child->IsGroupRow()) pending.push_back(child.get());
  }
}

// Calls `visit` on `row` and every band below it, parents first.
template <typename Visit>
void ForEachBand(Row& row, Visit visit) {
  std::vector<Row*> pending{&row};
  while (!pending.empty()) {
    Row* next = pending.back();
    pending.pop_back();
    visit(*next);
    for (const auto& child : next->children)
      if (child->IsGroupRow()) pending.push_back(child.get());
  }
}

// Calls `visit` on `row` and on every row below it that has at least one
// child passing `is_leaf`; walks on into the children that are no leaf.
template <typename IsLeaf, typename Visit>
void ForEachRowWithLeaves(Row& row, IsLeaf is_leaf, Visit visit) {
  std::vector<Row*> pending{&row};
  while (!pending.empty()) {
    Row* next = pending.back();
    pending.pop_back();
    bool any_leaf = false;
    for (const auto& child : next->children) {
      if (is_leaf(*child))
        any_leaf = true;
      else
        pending.push_back(child.get());
    }
    if (any_leaf) visit(*next);
  }
}

// Sorts, by a stable merge, the children of every row below and including
// `row` that has at least one leaf child; walks on into the children that
// are no leaf.
template <typename IsLeaf, typename Precedes>
void SortWhereLeaves(Row& row, IsLeaf is_leaf, Precedes precedes) {
  ForEachRowWithLeaves(row, is_leaf, [&](Row& next) { StableMergeSort(next.children, precedes); });
}

}  // namespace primavera::view
