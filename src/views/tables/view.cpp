/*
 * Flattens a row tree, or just its top level, into the list of visible rows, which holds plain
 * pointers to rows the tree owns.
 */
#include "views/tables/view.h"

#include <vector>

namespace primavera::view {

void View::AppendTopLevelRows(const Row& root) {
  for (const auto& child : root.children) visible_rows_->AddRow(child.get());
}

void View::AppendVisibleRows(Row& row) {
  std::vector<Row*> pending{&row};
  while (!pending.empty()) {
    Row* next = pending.back();
    pending.pop_back();
    if (!next->IsRootRow()) visible_rows_->AddRow(next);
    if (!next->expanded) continue;
    // Pushed in reverse so that the first child is popped first.
    for (auto child = next->children.rbegin(); child != next->children.rend(); ++child) pending.push_back(child->get());
  }
}

}  // namespace primavera::view
