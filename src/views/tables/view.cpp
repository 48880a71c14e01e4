#include "views/tables/view.h"

namespace primavera::view {

void View::AppendTopLevelRows(const Row& root) {
  for (const auto& child : root.children) visible_rows_->AddRow(child.get());
}

}  // namespace primavera::view
