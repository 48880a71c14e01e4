#pragma once
// The focused cell of a table as the pane window moves and edits it: the
// table's cell cursor, reached through this small interface so that the
// pane depends on no particular table. A View offers one when
// CellFocusOf answers for it.

#include <cstdint>
#include <vector>

#include "platform/draw/drawing_records.h"

namespace primavera::view {
class Row;
class View;
}  // namespace primavera::view

namespace primavera::app {

class CellFocus {
 public:
  virtual ~CellFocus() = default;

  // The packed position the View's GetEditableCell takes.
  virtual uint32_t GetPosition() = 0;
  // The field id of the focused column; 0 without one.
  virtual int32_t GetColumnFieldId() = 0;
  virtual view::Row* GetRow() = 0;
  // Content coordinates of the focused cell as last drawn.
  virtual FloatRect GetCellRect() = 0;
  // The rows picked for multi-row editing, in the order picked.
  virtual std::vector<view::Row*> GetSelectedRows() = 0;
  virtual void ClearSelectedRows() = 0;

  virtual int32_t GetColumnIndex() = 0;
  // Columns of the owner's layout; 0 without a layout.
  virtual int32_t GetColumnCount() = 0;
  virtual void SetColumnIndex(int32_t column) = 0;
  virtual void SetRowIndex(int32_t row) = 0;
};

// The focused cell of `view`, or null when it has none.
CellFocus* CellFocusOf(view::View& view);

}  // namespace primavera::app
