#pragma once
// Destroys the nodes of an owned tree one at a time instead of through each
// node's destructor in turn, so a tree nested as deep as a file makes it does
// not exhaust the stack.

#include <memory>
#include <vector>

namespace primavera::view {

// `children_of(node)` gives a node's owned children; they are taken out of
// each node before it is destroyed.
template <typename Node, typename ChildrenOf>
void DestroyWithoutRecursion(std::vector<std::unique_ptr<Node>> nodes, ChildrenOf children_of) {
  while (!nodes.empty()) {
    std::unique_ptr<Node> node = std::move(nodes.back());
    nodes.pop_back();
    auto& children = children_of(*node);
    for (auto& child : children) nodes.push_back(std::move(child));
    children.clear();
  }
}

}  // namespace primavera::view
