#include "views/details/detail_sub_table_view.h"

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

DetailSubTableView::DetailSubTableView(View* partner, document::Document* document, std::vector<Column> columns)
    : View(nullptr, document), partner_(partner), columns_(std::move(columns)),
      header_font_(MakeCalibriFont(TableZoom(), true)), cell_font_(MakeCalibriFont(TableZoom(), false)) {
  UpdateMetrics();
}

DetailSubTableView::~DetailSubTableView() { GetVisibleRows()->Clear(); }

void DetailSubTableView::UpdateMetrics() {
  const float z = TableZoom();
  header_height_ = 18 * z;
  row_height_ = z * static_cast<float>(settings::GetAppSettings().DetailTableRowHeight);
  header_font_->SetHeight(static_cast<int32_t>(15.0F * z));
  cell_font_->SetHeight(static_cast<int32_t>(15.0F * z));
}

float DetailSubTableView::GetContentWidth() {
  float width = 0;
  for (const Column& column : columns_) width += column.width;
  return width * TableZoom();
}

float DetailSubTableView::GetContentHeight() {
  return header_height_ + static_cast<float>(GetVisibleRows()->GetRowCount()) * row_height_;
}

void DetailSubTableView::Rebuild() {
  if (!partner_) return;
  GetVisibleRows()->Clear();
  root_ = RootRow::Create();
  AddRows(*root_, partner_->GetSelectedRow());
  AppendTopLevelRows(*root_);
}

Row* DetailSubTableView::GetSelectedRow() {
  return LastSelectedRow(*GetVisibleRows());
}

void DetailSubTableView::Draw(const FloatRect& client) {
  ViewCanvas& canvas = GetCanvas();
  RowList& list = *GetVisibleRows();
  const float z = TableZoom(), W = GetContentWidth(), H = header_height_, R = row_height_;
  const auto v = static_cast<float>(canvas.GetVerticalOffset());
  // A row scrolled under the header is covered by it, so the range starts
  // at the row under the top edge.
  const size_t count = list.GetRowCount();
  const auto [first, last] = RowsInViewOf(count, v, R, client.height);
  for (size_t i = first; i < last; ++i) {
    Row& row = *list.GetRow(i);
    const float y = H + static_cast<float>(i) * R;
    row.table_rect = {0, y + 1, W, R - 1};
    if (row.selected) canvas.FillRect({0, y, W, R}, ColourSelectionBlue(), kNoClip);
    const RgbaColour colour = row.selected ? ColourWhite() : cell_font_->colour;
    float x = 0;
    for (size_t c = 0; c < columns_.size(); ++c) {
      const float w = columns_[c].width * z;
      canvas.DrawLine({x + w, y}, {x + w, y + R}, 0, 1, ColourGrey100());
      canvas.DrawText(CellText(row, c), *cell_font_, {x + 5 * z, y, w - 5 * z, R}, colour, kLeftWithEllipsis);
      x += w;
    }
  }
  const float bottom = H + static_cast<float>(count) * R;
  canvas.DrawLine({0, H}, {W, H}, 0, 1, ColourGrey100());
  canvas.DrawLine({0, bottom}, {W, bottom}, 0, 1, ColourGrey100());
  // The header, over any row scrolled under it.
  canvas.FillRect({0, v, W, H}, ColourWhite(), kNoClip);
  float x = 0;
  for (const Column& column : columns_) {
    const float w = column.width * z;
    canvas.DrawLine({x + w, v}, {x + w, v + H}, 0, 1, ColourGrey100());
    canvas.DrawTextInFontColour(GetText(column.caption_text_id), *header_font_, {x + 5 * z, v, w - 5 * z, H},
                                kLeftWithEllipsis);
    x += w;
  }
  canvas.DrawLine({0, v}, {W, v}, 0, 1, ColourGrey200());
  canvas.DrawLine({0, v + H}, {W, v + H}, 0, 1, ColourGrey100());
}

bool DetailSubTableView::OnLButtonDown(uint32_t /*flags*/, FloatPoint point) {
  const FloatPoint p{point.x + static_cast<float>(GetCanvas().GetHorizontalOffset()),
                     point.y + static_cast<float>(GetCanvas().GetVerticalOffset())};
  // A row not painted yet has no rectangle and is never hit.
  RowList& list = *GetVisibleRows();
  for (size_t i = 0; i < list.GetRowCount(); ++i) {
    const FloatRect& rect = list.GetRow(i)->table_rect;
    list.GetRow(i)->selected = rect.width > 0 && rect.Contains(p, 0);
  }
  return false;
}

}  // namespace primavera::view
