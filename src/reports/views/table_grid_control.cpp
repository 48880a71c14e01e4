/*
 * Keeps three things in step: the bound report table, the view model built from it, and the grid's
 * columns and rows. Binding or rebuilding makes a new model and hands it to ShowGrid, which
 * replaces the old one and refills the grid; a Primavera table then gets its column widths from
 * LayoutColumns. In the other direction, OnColumnSized turns dragged widths back into the table's
 * fractions. Both directions subtract the row labels and the scroll bar allowance from the layout
 * width, so the fractions keep one meaning.
 */
#include "reports/views/table_grid_control.h"

#include <wx/settings.h>

#include <algorithm>

#include "reports/report_definition.h"
#include "reports/views/report_grid_table.h"
#include "settings/data_folders.h"

namespace primavera::reports {

TableGridControl::TableGridControl(wxWindow* parent, wxWindowID id) : uikit::KitGrid(parent, id) {
  // A report table may hold 100,000 rows: its cells are asked for when in view.
  cells_ = new ReportGridTable(&model_, GetDefaultCellFont(), settings::GetDpiScale());
  // The cell table holds the address of model_, so every build is assigned into that member and
  // the address stays good.
  SetCellTable(cells_);
  Bind(wxEVT_GRID_COL_SIZE, &TableGridControl::OnColumnSized, this);
}

PrimaveraTableChart* TableGridControl::GetPrimaveraTable() const {
  // The cast is valid only after the type test. A simple table gives null here, which is what
  // makes Rebuild leave it alone.
  return table_ != nullptr && table_->IsPrimaveraTableChart() ? static_cast<PrimaveraTableChart*>(table_) : nullptr;
}

int32_t TableGridControl::UsableWidth() const { return GetClientSize().x - GetRowLabelSize(); }

void TableGridControl::SetTable(PrimaveraTableChart* table) {
  if (table == nullptr) return;
  table_ = table;
  Rebuild();
}

void TableGridControl::SetSimpleTable(TableChart* table) {
  if (table == nullptr || table->columns.empty()) return;
  table_ = table;
  // Unlike Rebuild, this does not go on to LayoutColumns, so the builder's widths stand until that
  // is called.
  ShowGrid(view::BuildSimpleGrid(*table, settings::GetDpiScale()), true);
}

void TableGridControl::Rebuild() {
  PrimaveraTableChart* table = GetPrimaveraTable();
  if (table == nullptr) return;
  // The build's widths are in unscaled pixels of the usable width.
  const float dpi = settings::GetDpiScale();
  // At a scale of 1.5, 1500 pixels become 1000. A window narrower than its row labels gives a
  // negative width, which the next call raises to 0.
  const int32_t usable = dpi > 0 ? static_cast<int32_t>(static_cast<float>(UsableWidth()) / dpi) : UsableWidth();
  ShowGrid(view::BuildPrimaveraGrid(*table, std::max(0, usable), dpi), true);
  LayoutColumns();
}

void TableGridControl::Unbind() {
  // Cleared before the grid is emptied, so a column event in between finds no table to write to.
  table_ = nullptr;
  ShowGrid(view::ReportGrid{}, false);
}

void TableGridControl::ShowGrid(view::ReportGrid grid, bool select_first) {
  // The model goes first because the columns, the kit rows and the cells are all taken from it.
  model_ = std::move(grid);
  std::vector<uikit::KitColumn> columns;
  for (const view::ReportGridColumn& column : model_.columns) columns.push_back({column.caption, column.width, 0});
  SetColumns(columns, true);
  cells_->SetDpiScale(settings::GetDpiScale());
  // The kit rows carry what the grid folds and selects by; the cells are
  // the table's.
  std::vector<uikit::KitRow> rows(model_.rows.size());
  for (size_t r = 0; r < model_.rows.size(); ++r) {
    rows[r].level = model_.rows[r].level;
    rows[r].bold = model_.rows[r].group;
    rows[r].data = static_cast<intptr_t>(r);
  }
  Fill(std::move(rows));
  // Locked columns stay at the left edge while the rest scrolls.
  int frozen = 0;
  while (frozen < static_cast<int>(model_.columns.size()) && model_.columns[static_cast<size_t>(frozen)].locked)
    ++frozen;
  // Only the leading run counts: locked, locked, free, locked freezes two columns. When all are
  // locked none is frozen, as nothing would be left to scroll.
  if (frozen > 0 && frozen < static_cast<int>(model_.columns.size())) FreezeTo(0, frozen);
  if (select_first && GetNumberRows() > 0) SelectKitRow(0);
}

int32_t TableGridControl::ScrollAllowance() const {
  return view::ScrollBarAllowance(layout_.height, GetColLabelSize(), GetDefaultRowSize(),
                                  static_cast<size_t>(GetNumberRows()),
                                  wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this), 1.0f);
}

void TableGridControl::LayoutColumns() {
  if (table_ == nullptr || table_->columns.empty()) return;
  // An empty rectangle leaves the grid's place and size as they are.
  if (!layout_.IsEmpty()) {
    SetSize(layout_);
    Refresh();
  }
  const int32_t usable = layout_.width - GetRowLabelSize() - ScrollAllowance();
  const std::vector<int32_t> widths = view::LayoutColumnWidths(*table_, usable, GetColMinimalAcceptableWidth());
  BeginBatch();
  for (size_t c = 0; c < model_.columns.size(); ++c) {
    // Widths are indexed by table column, which can differ from the grid column when some are not
    // shown. A width of 0 leaves the column's size alone.
    const size_t table_column = model_.columns[c].table_column;
    if (table_column < widths.size() && widths[table_column] > 0)
      SetColSize(static_cast<int>(c), widths[table_column]);
  }
  EndBatch();
  ForceRefresh();
}

void TableGridControl::OnColumnSized(wxGridSizeEvent& event) {
  // Skipped before the early return, so other handlers receive the event in either case.
  event.Skip();
  if (table_ == nullptr || table_->columns.empty() || GetNumberCols() == 0) return;
  std::vector<int32_t> widths(table_->columns.size(), 0);
  for (size_t c = 0; c < model_.columns.size() && static_cast<int>(c) < GetNumberCols(); ++c)
    if (model_.columns[c].table_column < widths.size())
      widths[model_.columns[c].table_column] = GetColSize(static_cast<int>(c));
  // Columns the grid does not show keep their fractions.
  std::vector<double> kept;
  // A null column adds 0.0 to keep the indexes aligned with the table's.
  for (const auto& column : table_->columns) kept.push_back(column != nullptr ? column->width : 0.0);
  // With only columns 0 and 2 shown, the widths may be {120, 0, 80}; the loop below then restores
  // the fraction of column 1 from before this call.
  view::WriteBackColumnWidths(*table_, widths, layout_.width - GetRowLabelSize() - ScrollAllowance());
  for (size_t i = 0; i < table_->columns.size(); ++i)
    if (widths[i] == 0 && table_->columns[i] != nullptr) table_->columns[i]->width = kept[i];
}

const view::ReportGridRow* TableGridControl::GetReportRow(int row) const {
  // The pointer leads into model_ and is good only until the next ShowGrid replaces the rows.
  return row >= 0 && static_cast<size_t>(row) < model_.rows.size() ? &model_.rows[static_cast<size_t>(row)] : nullptr;
}

bool TableGridControl::IsGroupRow(int row) const {
  const view::ReportGridRow* found = GetReportRow(row);
  return found != nullptr && found->group;
}

int TableGridControl::GetCurrentRow() const { return GetSelectedKitRow(); }

std::vector<int> TableGridControl::GetSelectedRows() const {
  std::vector<int> rows;
  // Blocks include both end rows: a block from 2 to 4 adds 2, 3 and 4.
  for (const wxGridBlockCoords& block : GetSelectedRowBlocks())
    for (int row = block.GetTopRow(); row <= block.GetBottomRow(); ++row) rows.push_back(row);
  if (rows.empty() && GetCurrentRow() >= 0) rows.push_back(GetCurrentRow());
  return rows;
}

}  // namespace primavera::reports
