#pragma once
// Walks up a parent chain of records. The model refuses parent links that
// close a loop, but a walk never relies on that: a record met twice ends it.

#include <unordered_set>

namespace primavera::view {

// True when `matches` holds for `start` or one of its ancestors.
template <typename Node, typename ParentOf, typename Matches>
bool AnyOfSelfAndAncestors(Node* start, ParentOf parent_of, Matches matches) {
  std::unordered_set<const Node*> visited;
  for (Node* node = start; node && visited.insert(node).second; node = parent_of(node))
    if (matches(node)) return true;
  return false;
}

}  // namespace primavera::view
