#pragma once
// The table of every report view: the dialog kit's grid bound to one report
// table (not owned). A Primavera table shows its row tree as bands with
// sub-rows or as a flat list, filtered, with widths from the columns' width
// fractions; a simple table shows one row per table row. What each row
// shows and carries (the data words the charts read) comes from
// view::ReportGrid, which the grid's cells read as they come into view;
// widths the user drags are written back into the table.

#include <wx/gdicmn.h>

#include <vector>

#include "uikit/kit_grid.h"
#include "views/reports/report_grid_model.h"

namespace primavera::reports {

class PrimaveraTableChart;
class ReportGridTable;
class TableChart;
class TableChartBase;

class TableGridControl : public uikit::KitGrid {
 public:
  explicit TableGridControl(wxWindow* parent, wxWindowID id = 111);

  // Binds and builds; nothing for null (the grid stays as it was).
  void SetTable(PrimaveraTableChart* table);
  // Nothing for null or a table without columns.
  void SetSimpleTable(TableChart* table);
  // Builds again from the bound Primavera table (after a hierarchy or
  // filter change); nothing more for a simple table.
  void Rebuild();
  // Empty and bound to nothing.
  void Unbind();
  // Moves the grid to the layout rectangle and sets the widths from the
  // width fractions.
  void SetLayoutRect(const wxRect& rect) { layout_ = rect; }
  const wxRect& GetLayoutRect() const { return layout_; }
  void LayoutColumns();

  TableChartBase* GetBoundTable() const { return table_; }
  // The Primavera table bound, or null.
  PrimaveraTableChart* GetPrimaveraTable() const;
  const view::ReportGrid& GetReportGrid() const { return model_; }
  // The model row of a grid row; null outside.
  const view::ReportGridRow* GetReportRow(int row) const;
  // The selected rows top to bottom, range by range; the current row when
  // none is selected.
  std::vector<int> GetSelectedRows() const;
  int GetCurrentRow() const;
  bool IsGroupRow(int row) const;

 private:
  void ShowGrid(view::ReportGrid grid, bool select_first);
  int32_t UsableWidth() const;
  int32_t ScrollAllowance() const;
  void OnColumnSized(wxGridSizeEvent& event);

  TableChartBase* table_ = nullptr;
  view::ReportGrid model_;
  // Owned by the grid.
  ReportGridTable* cells_ = nullptr;
  wxRect layout_;
};

}  // namespace primavera::reports
