/*
 * Turns the cursor's stored indices into rows, columns and rectangles anew at each call. Both
 * indices are resolved through the owner's present layout and visible rows. The rectangles join a
 * column's x and width to a row's y and height, so they are as fresh as the last paint or rebuild
 * that wrote those.
 */
#include "views/tables/cell_cursor.h"

#include <algorithm>

#include "viewmodel/layout.h"
#include "viewmodel/row.h"
#include "views/tables/view.h"

namespace primavera::view {

namespace {

// The column list the cursor's column index counts in.
ColumnArray* OwnerColumns(View& owner, Layout& layout) {
  if (owner.IsActivityResourcesTableView()) return layout.GetTaskRsrcColumns();
  if (owner.IsActivityExpenseTableView()) return layout.GetProjCostColumns();
  return layout.GetColumns();
}

}  // namespace

void CellCursor::ToggleSelected(uint32_t row_index) {
  const auto found = std::find(selected_.begin(), selected_.end(), row_index);
  if (found != selected_.end())
    selected_.erase(found);
  else
    selected_.push_back(row_index);
}

Row* CellCursor::GetRow() const {
  if (!owner_ || !owner_->GetLayout() || row_ < 0) return nullptr;
  return owner_->GetVisibleRows()->GetRow(static_cast<size_t>(row_));
}

std::vector<Row*> CellCursor::GetSelectedRows() const {
  std::vector<Row*> rows;
  if (!owner_ || !owner_->GetLayout()) return rows;
  const RowList* list = owner_->GetVisibleRows();
  rows.reserve(selected_.size());
  for (const uint32_t index : selected_) rows.push_back(list->GetRow(index));
  return rows;
}

LayoutColumn* CellCursor::GetColumn() const {
  if (!owner_ || !owner_->GetLayout() || column_ < 0) return nullptr;
  ColumnArray* columns = OwnerColumns(*owner_, *owner_->GetLayout());
  if (!columns || static_cast<size_t>(column_) >= columns->size()) return nullptr;
  return (*columns)[static_cast<size_t>(column_)].get();
}

FloatRect CellCursor::ComputeCellRect() const {
  const Row* row = GetRow();
  const LayoutColumn* column = GetColumn();
  if (!row || !column) return {};
  const FloatRect body = column->GetHeaderRect();
  const FloatRect line = row->GetTableRect();
  return {body.x, line.y, body.width, line.height};
}

FloatRect CellCursor::GetFocusFrameRect() const {
  FloatRect r = ComputeCellRect();
  r.x += 1;
  r.width -= 1;
  return r;
}

FloatRect CellCursor::GetEditorRect() const {
  // A cell at 100, 40 of 80 by 19 gives an editor at 102, 41 of 77 by 17, one unit inside the
  // focus frame on every side.
  FloatRect r = ComputeCellRect();
  r.x += 2;
  r.y += 1;
  r.width -= 3;
  r.height -= 2;
  return r;
}

void CellCursor::Clamp(size_t row_count, size_t column_count) {
  // The sign is tested first: -1 cast to size_t would look past the end and move an absent focus
  // to the last row. Row 7 of 5 rows becomes 4.
  if (row_ >= 0 && static_cast<size_t>(row_) >= row_count) row_ = row_count ? static_cast<int32_t>(row_count - 1) : -1;
  if (column_ >= 0 && static_cast<size_t>(column_) >= column_count)
    column_ = column_count ? static_cast<int32_t>(column_count - 1) : -1;
  std::erase_if(selected_, [&](uint32_t index) { return index >= row_count; });
}

}  // namespace primavera::view
