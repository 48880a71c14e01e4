/*
 * Implements a scrollable table with fixed columns whose rows come from the partner's selected
 * row. Rebuild clears the visible rows, lets the subclass fill a new root through AddRows and
 * lists the result. Draw paints the scrolled range and stores each painted row's rectangle, which
 * OnLButtonDown uses to find the row clicked. UpdateMetrics supplies the zoomed sizes that all of
 * these share.
 */
#include "views/details/sub_table_view.h"

#include <algorithm>

#include "settings/app_settings.h"
#include "values/translator.h"
#include "views/tables/table_common.h"

namespace primavera::view {

namespace {

using platform::draw::kTextSingleLine;
using platform::draw::kTextVCentre;
using platform::draw::kTextWordEllipsis;

constexpr FloatRect kNoClip{};
constexpr unsigned kLeftWithEllipsis = kTextSingleLine | kTextVCentre | kTextWordEllipsis;

}  // namespace

SubTableView::SubTableView(View* partner, document::Document* document, std::vector<Column> columns)
    : View(nullptr, document),
      partner_(partner),
      columns_(std::move(columns)),
      header_font_(MakeTableFont(true)),
      cell_font_(MakeTableFont(false)) {
  // Must follow the creation of both fonts, whose heights it sets.
  UpdateMetrics();
}

// Empties the visible list while root_ still exists, since members are destroyed only after this
// body.
SubTableView::~SubTableView() { GetVisibleRows()->Clear(); }

void SubTableView::UpdateMetrics() {
  zoom_ = TableZoom();
  header_height_ = 18 * zoom_;
  row_height_ = zoom_ * static_cast<float>(settings::GetAppSettings().DetailTableRowHeight);
  // The cast drops the fraction: at zoom 1.25, 18.75 becomes 18.
  header_font_->SetHeight(static_cast<int32_t>(15.0F * zoom_));
  cell_font_->SetHeight(static_cast<int32_t>(15.0F * zoom_));
}

float SubTableView::GetContentWidth() {
  // The right edge of the last column is taken as the table's width, so columns must be given from
  // left to right. A last column at 200 with width 100 makes 600 at zoom 2.
  return columns_.empty() ? 0.0F : (columns_.back().left + columns_.back().width) * zoom_;
}

float SubTableView::GetContentHeight() {
  return header_height_ + static_cast<float>(GetVisibleRows()->GetRowCount()) * row_height_;
}

void SubTableView::Rebuild() {
  // Without a partner the existing rows are left alone.
  if (!partner_) return;
  // Comes before root_ is replaced, because that assignment destroys the old root.
  GetVisibleRows()->Clear();
  root_ = RootRow::Create();
  if (Row* selected = partner_->GetSelectedRow()) AddRows(*root_, *selected);
  AppendTopLevelRows(*root_);
}

Row* SubTableView::GetSelectedRow() {
  RowList& list = *GetVisibleRows();
  // Counts down with the decrement inside the test, which keeps the unsigned index from wrapping
  // on an empty list.
  for (size_t i = list.GetRowCount(); i-- > 0;)
    if (list.GetRow(i)->selected) return list.GetRow(i);
  return nullptr;
}

void SubTableView::Draw(const FloatRect& client) {
  ViewCanvas& canvas = GetCanvas();
  RowList& list = *GetVisibleRows();
  const float z = zoom_, W = GetContentWidth(), H = header_height_, R = row_height_;
  const auto v = static_cast<float>(canvas.GetVerticalOffset());
  // Only the rows in the scrolled range are painted; a row scrolled under
  // the header is covered by it.
  const size_t count = list.GetRowCount();
  // With R = 20, v = 50 and a client 100 high, first is 2 and last is 2 + 5 + 1 = 8, so rows 2 to
  // 7 are drawn. A row height of zero draws none.
  const size_t first = R > 0 && v > 0 ? std::min(count, static_cast<size_t>(v / R)) : 0;
  const size_t last = R > 0 ? std::min(count, first + static_cast<size_t>(std::max(0.0F, client.height / R)) + 1) : 0;
  for (size_t i = first; i < last; ++i) {
    Row& row = *list.GetRow(i);
    // A skipped row still takes up its height, as y comes from the index.
    if (!HasRecord(row)) continue;
    const float y = H + static_cast<float>(i) * R;
    // Kept in content coordinates, without the scroll offset, for the hit test in OnLButtonDown.
    row.table_rect = {0, y + 1, W, R - 1};
    if (row.selected) canvas.FillRect({0, y, W, R}, ColourSelectionBlue(), kNoClip);
    const RgbaColour colour = row.selected ? ColourWhite() : cell_font_->colour;
    for (size_t c = 0; c < columns_.size(); ++c) {
      const float left = columns_[c].left * z, width = columns_[c].width * z;
      canvas.DrawLine({left + width, y}, {left + width, y + R}, 0, 1, ColourGrey100());
      canvas.DrawText(CellText(row, i, c), *cell_font_, {left + 5 * z, y, width - 5 * z, R}, colour,
                      kLeftWithEllipsis);
    }
  }
  // Uses the count of all rows, not just the painted ones, so the line marks the true end of the
  // table.
  const float bottom = H + static_cast<float>(count) * R;
  canvas.DrawLine({0, H}, {W, H}, 0, 1, ColourGrey100());
  canvas.DrawLine({0, bottom}, {W, bottom}, 0, 1, ColourGrey100());
  // The header, over any row scrolled under it. No grips: the columns keep
  // their widths.
  canvas.FillRect({0, v, W, H}, ColourWhite(), kNoClip);
  for (const Column& column : columns_) {
    const float left = column.left * z, width = column.width * z;
    canvas.DrawLine({left + width, v}, {left + width, v + H}, 0, 1, ColourGrey100());
    canvas.DrawTextInFontColour(GetText(column.caption), *header_font_, {left + 5 * z, v, width - 5 * z, H},
                                kLeftWithEllipsis);
  }
  canvas.DrawLine({0, v}, {W, v}, 0, 1, ColourGrey200());
  canvas.DrawLine({0, v + H}, {W, v + H}, 0, 1, ColourGrey100());
}

bool SubTableView::OnLButtonDown(uint32_t /*flags*/, FloatPoint point) {
  // Moves the click from client to content coordinates: y 30 with the table scrolled by 40 becomes
  // 70.
  const FloatPoint p{point.x + static_cast<float>(GetCanvas().GetHorizontalOffset()),
                     point.y + static_cast<float>(GetCanvas().GetVerticalOffset())};
  RowList& list = *GetVisibleRows();
  // A row not painted yet has no rectangle and is never hit.
  for (size_t i = 0; i < list.GetRowCount(); ++i) {
    const FloatRect& rect = list.GetRow(i)->table_rect;
    // Assigned for every row, so a click also clears the earlier selection, and one beside the
    // rows leaves nothing selected.
    list.GetRow(i)->selected = rect.width > 0 && RectHolds(rect, p);
  }
  return false;
}

}  // namespace primavera::view
