#pragma once
// The focused cell of a table, as a (column, row) index pair, and the rows
// picked for multi-row editing in progress-update mode.
//
// The cursor holds indices, never row pointers: after its owner rebuilds its
// rows the indices name whatever now stands there, and every getter checks
// them against the owner's current rows and columns (the owner calls Clamp
// after a rebuild so the focus stays on a row that exists). The owner is not
// owned and must outlive the cursor.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/draw/drawing_records.h"

namespace primavera::view {

class LayoutColumn;
class Row;
class View;

class CellCursor {
 public:
  explicit CellCursor(View* owner) : owner_(owner) {}

  // Column index in the low half, row index in the high half; -1 in a half is none.
  uint64_t GetPosition() const { return Pack(column_, row_); }
  static uint64_t Pack(int32_t column, int32_t row) {
    return static_cast<uint32_t>(column) | (static_cast<uint64_t>(static_cast<uint32_t>(row)) << 32);
  }
  static int32_t ColumnOf(uint64_t position) { return static_cast<int32_t>(position & 0xFFFFFFFFu); }
  static int32_t RowOf(uint64_t position) { return static_cast<int32_t>(position >> 32); }
  int32_t GetColumnIndex() const { return column_; }
  int32_t GetRowIndex() const { return row_; }
  void SetPosition(int32_t column, int32_t row) {
    column_ = column;
    row_ = row;
  }

  // Removes the first occurrence of the index, or appends it.
  void ToggleSelected(uint32_t row_index);
  const std::vector<uint32_t>& GetSelectedIndices() const { return selected_; }
  void ClearSelected() { selected_.clear(); }

  Row* GetRow() const;
  // One entry per picked index; an index outside the rows gives null.
  std::vector<Row*> GetSelectedRows() const;
  LayoutColumn* GetColumn() const;

  FloatRect ComputeCellRect() const;
  FloatRect GetCellRect() const { return ComputeCellRect(); }
  FloatRect GetFocusFrameRect() const;
  FloatRect GetEditorRect() const;

  // After the owner's rows changed: a row index past the end moves to the
  // last row (none when there are no rows), a column past the end to the
  // last column; picked indices past the end are dropped.
  void Clamp(size_t row_count, size_t column_count);

 private:
  View* owner_;
  int32_t column_ = -1;
  int32_t row_ = -1;
  std::vector<uint32_t> selected_;
};

}  // namespace primavera::view
