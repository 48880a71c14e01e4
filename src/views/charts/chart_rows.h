#pragma once
// What the charts beside a table share about the table's rows.

#include "views/tables/cell_cursor.h"
#include "views/tables/view.h"

namespace primavera::view {

// A click on a chart beside `table`: the table's cell loses the focus and the
// one row whose chart rectangle (`rect`, as the last draw wrote it) holds
// the client point becomes the selection; no row when none does.
inline void SelectChartRowAt(View& table, const ViewCanvas& canvas, FloatPoint point, FloatRect Row::*rect) {
  if (CellCursor* cursor = table.GetCellCursor()) {
    cursor->SetPosition(-1, -1);
    cursor->ClearSelected();
  }
  const FloatPoint content{point.x + static_cast<float>(canvas.GetHorizontalOffset()),
                           point.y + static_cast<float>(canvas.GetVerticalOffset())};
  RowList* rows = table.GetVisibleRows();
  if (rows == nullptr) return;
  for (size_t i = 0; i < rows->GetRowCount(); ++i) {
    Row* row = rows->GetRow(i);
    row->selected = (row->*rect).Contains(content, 0);
  }
}

}  // namespace primavera::view
