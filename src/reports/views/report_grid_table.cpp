/*
 * Answers the grid's questions about single cells on demand: texts are read from the model at each
 * call, and looks come from eight attributes shared by reference count, four for text and four for
 * pictures. The row count and the column labels are the table's own record of appends and deletes,
 * and each such change is passed on to the grid as a message. GetAttr picks the attribute from the
 * row's group flag, the column and the model's indicator number.
 */
#include "reports/views/report_grid_table.h"

#include <algorithm>
#include <utility>

#include "uikit/kit_cells.h"
#include "uikit/kit_grid.h"

namespace primavera::reports {
namespace {

constexpr int32_t kIndicatorSize = 14;
constexpr uint16_t kFirstIndicator = 174;

// Read-only and centred in the row's height, as the kit's own cells.
wxGridCellAttr* NewAttr(wxGridCellRenderer* renderer, const wxFont* font) {
  // A new attribute starts with one reference, which passes to the caller. It takes over the
  // renderer, so each renderer goes to one attribute.
  auto* attr = new wxGridCellAttr;
  attr->SetAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
  attr->SetReadOnly(true);
  if (renderer != nullptr) attr->SetRenderer(renderer);
  if (font != nullptr) attr->SetFont(*font);
  return attr;
}

}  // namespace

ReportGridTable::ReportGridTable(const view::ReportGrid* model, const wxFont& cell_font, float dpi_scale)
    : model_(model) {
  const wxFont bold = cell_font.Bold();
  record_ = NewAttr(nullptr, nullptr);
  band_ = NewAttr(nullptr, &bold);
  record_tree_ = NewAttr(uikit::NewTreeCellRenderer(), nullptr);
  band_tree_ = NewAttr(uikit::NewTreeCellRenderer(), &bold);
  SetDpiScale(dpi_scale);
}

ReportGridTable::~ReportGridTable() {
  // Only the table's own references are dropped; an attribute the grid still holds lives on until
  // the grid releases it.
  for (wxGridCellAttr* attr : {record_, band_, record_tree_, band_tree_}) attr->DecRef();
  for (wxGridCellAttr* attr : indicators_) attr->DecRef();
}

void ReportGridTable::SetDpiScale(float dpi_scale) {
  // The first call finds no pictures and goes on whatever the scale; later calls with an unchanged
  // scale keep the pictures.
  if (indicators_[0] != nullptr && !(dpi_scale < dpi_scale_ || dpi_scale > dpi_scale_)) return;
  dpi_scale_ = dpi_scale;
  for (size_t i = 0; i < indicators_.size(); ++i) {
    // The grid may still hold the old one; it goes with its last reference.
    if (indicators_[i] != nullptr) indicators_[i]->DecRef();
    uikit::KitCell icon =
        uikit::IconCell(static_cast<uint16_t>(kFirstIndicator + i), {kIndicatorSize, kIndicatorSize}, dpi_scale);
    indicators_[i] = NewAttr(uikit::NewPictureCellRenderer(std::move(icon.painter)), nullptr);
  }
}

bool ReportGridTable::Shows(int row, int col) const {
  // The sign is tested before the cast, which would turn -1 into a huge index.
  return row >= 0 && static_cast<size_t>(row) < rows_ && col >= 0;
}

wxString ReportGridTable::GetValue(int row, int col) {
  if (!Shows(row, col)) return {};
  return wxString(model_->Text(static_cast<size_t>(row), static_cast<size_t>(col)));
}

bool ReportGridTable::IsEmptyCell(int row, int col) {
  return !Shows(row, col) || model_->Text(static_cast<size_t>(row), static_cast<size_t>(col)).empty();
}

void ReportGridTable::Notify(int message, size_t first, size_t count) {
  if (wxGrid* grid = GetView()) {
    wxGridTableMessage note(this, message, static_cast<int>(first), static_cast<int>(count));
    grid->ProcessTableMessage(note);
  }
}

bool ReportGridTable::AppendRows(size_t count) {
  rows_ += count;
  // An append message carries its count in the first number, a delete message its position and
  // then the count.
  Notify(wxGRIDTABLE_NOTIFY_ROWS_APPENDED, count, 0);
  return true;
}

bool ReportGridTable::DeleteRows(size_t pos, size_t count) {
  if (pos >= rows_) return false;
  // After the test above the subtraction cannot wrap: with 10 rows, position 8 and count 5, 2 rows
  // go.
  count = std::min(count, rows_ - pos);
  rows_ -= count;
  Notify(wxGRIDTABLE_NOTIFY_ROWS_DELETED, pos, count);
  return true;
}

bool ReportGridTable::AppendCols(size_t count) {
  // The labels double as the column count, so a new column starts with an empty label.
  labels_.resize(labels_.size() + count);
  Notify(wxGRIDTABLE_NOTIFY_COLS_APPENDED, count, 0);
  return true;
}

bool ReportGridTable::DeleteCols(size_t pos, size_t count) {
  if (pos >= labels_.size()) return false;
  count = std::min(count, labels_.size() - pos);
  labels_.erase(labels_.begin() + static_cast<std::ptrdiff_t>(pos),
                labels_.begin() + static_cast<std::ptrdiff_t>(pos + count));
  Notify(wxGRIDTABLE_NOTIFY_COLS_DELETED, pos, count);
  return true;
}

void ReportGridTable::SetColLabelValue(int col, const wxString& label) {
  if (col >= 0 && static_cast<size_t>(col) < labels_.size()) labels_[static_cast<size_t>(col)] = label;
}

wxString ReportGridTable::GetColLabelValue(int col) {
  return col >= 0 && static_cast<size_t>(col) < labels_.size() ? labels_[static_cast<size_t>(col)] : wxString();
}

wxGridCellAttr* ReportGridTable::GetAttr(int row, int col, wxGridCellAttr::wxAttrKind kind) {
  // What was set on a cell through the grid comes first.
  if (wxGridCellAttr* set = wxGridTableBase::GetAttr(row, col, kind)) return set;
  // The model can be replaced before the grid learns its new row count, so the row is tested
  // against both. Null leaves the cell to the grid's default look.
  if (kind != wxGridCellAttr::Any || !Shows(row, col) || static_cast<size_t>(row) >= model_->rows.size())
    return nullptr;
  const bool band = model_->rows[static_cast<size_t>(row)].group;
  const auto column = static_cast<size_t>(col);
  const uint16_t indicator = model_->Indicator(static_cast<size_t>(row), column);
  // Indicator 176 gives index 2; 180 gives 6 and anything below 174 gives 4, both past the last
  // picture, so such a cell gets a text attribute.
  const size_t picture =
      indicator >= kFirstIndicator ? static_cast<size_t>(indicator - kFirstIndicator) : indicators_.size();
  wxGridCellAttr* attr = nullptr;
  if (picture < indicators_.size())
    attr = indicators_[picture];
  else if (column == 0)
    attr = band ? band_tree_ : record_tree_;
  else
    attr = band ? band_ : record_;
  // The grid releases the reference it receives; without this one the shared attribute would be
  // destroyed while the table still points to it.
  attr->IncRef();
  return attr;
}

}  // namespace primavera::reports
