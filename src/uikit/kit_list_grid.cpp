#include "uikit/kit_list_grid.h"

#include <utility>

namespace primavera::uikit {

// The rows as the grid asks for them: the count and the texts, nothing
// stored per cell.
class KitListGrid::Table final : public wxGridTableBase {
 public:
  int GetNumberRows() override { return static_cast<int>(rows_); }
  int GetNumberCols() override { return static_cast<int>(columns_.size()); }
  wxString GetValue(int row, int col) override { return wxString(Text(static_cast<size_t>(row), static_cast<size_t>(col))); }
  void SetValue(int, int, const wxString&) override {}
  bool IsEmptyCell(int row, int col) override { return Text(static_cast<size_t>(row), static_cast<size_t>(col)).empty(); }
  wxString GetColLabelValue(int col) override {
    return col >= 0 && static_cast<size_t>(col) < columns_.size() ? wxString(columns_[static_cast<size_t>(col)].title)
                                                                 : wxString();
  }

  std::wstring Text(size_t row, size_t column) const {
    return row < rows_ && column < columns_.size() && text_ ? text_(row, column) : std::wstring();
  }

  std::vector<KitColumn> columns_;
  size_t rows_ = 0;
  ListText text_;
};

KitListGrid::KitListGrid(wxWindow* parent, wxWindowID id, wxSize size)
    : wxGrid(parent, id, wxDefaultPosition, size, wxBORDER_SIMPLE | wxTAB_TRAVERSAL | wxWANTS_CHARS),
      KitColumnSizing(*this, size.x) {
  table_ = new Table;
  UseKitHeaders(*table_);
  SetTable(table_, true, wxGridSelectRows);
  HideRowLabels();
  SetColLabelAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
  EnableEditing(false);
  EnableDragRowSize(false);
  EnableGridLines(true);
  SetGridLineColour(wxColour(225, 225, 225));
  SetDefaultRowSize(FromDIP(20), true);
  // A name too long for its column ends in an ellipsis instead of running on
  // over the next one.
  SetDefaultCellFitMode(wxGridFitMode::Ellipsize());
  // Rows are chosen whole; a cell cursor would only mark a cell nobody edits.
  SetCellHighlightROPenWidth(0);
  SetCellHighlightPenWidth(0);
}

void KitListGrid::SetColumns(const std::vector<KitColumn>& columns, bool show_header) {
  BeginBatch();
  const int before = table_->GetNumberCols();
  table_->columns_ = columns;
  // The grid learns of the new shape through the table's messages.
  if (before > 0) {
    wxGridTableMessage removed(table_, wxGRIDTABLE_NOTIFY_COLS_DELETED, 0, before);
    ProcessTableMessage(removed);
  }
  wxGridTableMessage added(table_, wxGRIDTABLE_NOTIFY_COLS_APPENDED, static_cast<int>(columns.size()));
  ProcessTableMessage(added);
  SizeColumns(columns, show_header);
  if (show_header) SetColLabelSize(FromDIP(22));
  else HideColLabels();
  EndBatch();
}

void KitListGrid::SetRows(size_t count, ListText text) {
  BeginBatch();
  ClearSelection();
  const int before = table_->GetNumberRows();
  table_->rows_ = 0;
  if (before > 0) {
    wxGridTableMessage removed(table_, wxGRIDTABLE_NOTIFY_ROWS_DELETED, 0, before);
    ProcessTableMessage(removed);
  }
  table_->rows_ = count;
  table_->text_ = std::move(text);
  if (count > 0) {
    wxGridTableMessage added(table_, wxGRIDTABLE_NOTIFY_ROWS_APPENDED, static_cast<int>(count));
    ProcessTableMessage(added);
  }
  EndBatch();
}

size_t KitListGrid::GetListRowCount() const { return table_->rows_; }

std::wstring KitListGrid::GetListCellText(size_t row, size_t column) const { return table_->Text(row, column); }

}  // namespace primavera::uikit
