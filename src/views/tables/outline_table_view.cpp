/*
 * Flattens a record tree into the list of visible rows, paints those in view under a header that
 * stays at the top, and turns mouse input into selection, toggling and column resizing. Rebuild
 * walks the tree by its expanded flags. Draw stores row, box and grip rectangles in content
 * coordinates and the mouse handlers test against them, so hits follow the last paint.
 */
#include "views/tables/outline_table_view.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "settings/app_settings.h"

namespace primavera::view {

namespace {

constexpr FloatRect kNoClip{};

}  // namespace

OutlineTableView::OutlineTableView(document::Document* document, std::vector<float> base_widths)
    : View(nullptr, document),
      base_widths_(std::move(base_widths)),
      header_font_(MakeTableFont(true)),
      cell_font_(MakeTableFont(false)) {
  UpdateMetrics();
}

// The list holds plain pointers into root_, so it is emptied while the tree still exists; members
// are destroyed only after this body.
OutlineTableView::~OutlineTableView() { GetVisibleRows()->Clear(); }

void OutlineTableView::UpdateMetrics() {
  const float z = TableZoom();
  // Widths start again from the base ones, so a width set by dragging lasts only until the next
  // metrics update. A base width of 600 becomes 900 at zoom 1.5.
  widths_.clear();
  for (const float width : base_widths_) widths_.push_back(width * z);
  header_height_ = 20 * z;
  row_height_ = z * static_cast<float>(settings::GetAppSettings().TableRowHeight);
  header_font_->SetHeight(static_cast<int32_t>(15.0F * z));
  cell_font_->SetHeight(static_cast<int32_t>(15.0F * z));
}

float OutlineTableView::GetContentWidth() { return std::accumulate(widths_.begin(), widths_.end(), 0.0F); }

float OutlineTableView::GetContentHeight() {
  return header_height_ + static_cast<float>(GetVisibleRows()->GetRowCount()) * row_height_;
}

void OutlineTableView::Rebuild() {
  if (!GetDocument()) return;
  // The tree is built once and kept, so the flags on its rows survive a rebuild. Only ExpandAll
  // drops it and has the records read again.
  if (!root_) root_ = BuildTree();
  RowList& list = *GetVisibleRows();
  list.Clear();
  std::vector<Row*> pending;
  // Pushed in reverse so that the stack hands rows out from top to bottom: children A and B go on
  // as B, A, and A comes off first, followed by its own open subtree before B.
  for (auto it = root_->children.rbegin(); it != root_->children.rend(); ++it) pending.push_back(it->get());
  while (!pending.empty()) {
    Row* row = pending.back();
    pending.pop_back();
    list.AddRow(row);
    if (row->expanded)
      for (auto it = row->children.rbegin(); it != row->children.rend(); ++it) pending.push_back(it->get());
  }
}

void OutlineTableView::ExpandAll() {
  // The list goes first because it points into the tree. Rebuild then makes fresh rows, so flags
  // set on the old ones are gone.
  GetVisibleRows()->Clear();
  root_.reset();
  Rebuild();
}

void OutlineTableView::CollapseAll() {
  RowList& list = *GetVisibleRows();
  // Only listed rows are visited. A row hidden under a closed parent keeps its flags and shows
  // them again once that parent opens.
  for (size_t i = 0; i < list.GetRowCount(); ++i) {
    list.GetRow(i)->selected = false;
    if (!list.GetRow(i)->children.empty()) list.GetRow(i)->expanded = false;
  }
  Rebuild();
}

Row* OutlineTableView::GetSelectedRow() {
  return LastSelectedRow(*GetVisibleRows());
}

void OutlineTableView::Draw(const FloatRect& client) {
  if (!GetDocument()) return;
  ViewCanvas& canvas = GetCanvas();
  RowList& list = *GetVisibleRows();
  const float z = TableZoom(), W = GetContentWidth(), H = header_height_, R = row_height_;
  const auto v = static_cast<float>(canvas.GetVerticalOffset());
  const size_t count = list.GetRowCount();
  const auto [first, last] = RowsInViewOf(count, v, R, client.height);
  for (size_t i = first; i < last; ++i) {
    Row& row = *list.GetRow(i);
    const float top = static_cast<float>(i) * R + H, level = static_cast<float>(row.level);
    row.table_rect = {0, top + 1, W, R - 1};
    if (row.selected) canvas.FillRect({0, top, W, R}, ColourSelectionBlue(), kNoClip);
    if (HasChildRecords(row)) {
      // The box sits in the indent: at level 1 and zoom 1 it spans x from 6 to 15.
      const FloatRect box{20 * z * level - 14 * z, top + 6 * z, 9 * z, 9 * z};
      DrawOutlineChevron(canvas, box, z, row.expanded, ColourBlack());
      row.toggle_rect = box;
    }
    DrawRowTexts(row, top, level);
    canvas.DrawLine({W, top}, {W, top + R}, 0, 1, ColourGrey100());
  }
  const float bottom = static_cast<float>(last > first ? last : first) * R + H;
  canvas.DrawLine({0, H}, {W, H}, 0, 1, ColourGrey100());
  canvas.DrawLine({0, bottom}, {W, bottom}, 0, 1, ColourGrey100());
  // The header, over any row scrolled under it.
  grips_.clear();
  canvas.FillRect({0, v, W, H}, ColourWhite(), kNoClip);
  DrawHeader();
}

FloatPoint OutlineTableView::ToContent(FloatPoint client) {
  return {client.x + static_cast<float>(GetCanvas().GetHorizontalOffset()),
          client.y + static_cast<float>(GetCanvas().GetVerticalOffset())};
}

bool OutlineTableView::OnLButtonDown(uint32_t /*flags*/, FloatPoint point) {
  const FloatPoint p = ToContent(point);
  bool hit = false;
  // The index of the grip becomes the column to resize, so DrawHeader must add the grips in column
  // order.
  for (size_t i = 0; i < grips_.size() && i < widths_.size(); ++i)
    if (RectHolds(grips_[i], p)) {
      resize_column_ = static_cast<int32_t>(i);
      hit = true;
      break;
    }
  RowList& list = *GetVisibleRows();
  // Every listed row is set anew, so a press beside the rows clears the selection.
  for (size_t i = 0; i < list.GetRowCount(); ++i)
    list.GetRow(i)->selected = RectHolds(list.GetRow(i)->GetTableRect(), p);
  return hit;
}

bool OutlineTableView::OnMouseMove(uint32_t /*flags*/, FloatPoint point) {
  const FloatPoint p = ToContent(point);
  requested_cursor_ = TableCursor::kSizeWE;
  for (const FloatRect& grip : grips_)
    if (RectHolds(grip, p)) return true;
  if (resize_column_ < 0 || static_cast<size_t>(resize_column_) >= widths_.size()) {
    requested_cursor_ = TableCursor::kArrow;
    return false;
  }
  const auto column = static_cast<size_t>(resize_column_);
  const float z = TableZoom();
  float minimum = 30 * z;
  // The first column also holds the indent, so its minimum grows with the depth of the visible
  // rows: 30 + 20 * 3 = 90 at zoom 1 and level 3.
  if (column == 0) minimum += 20 * z * static_cast<float>(GetVisibleRows()->GetDeepestLevel());
  // Measured from the left edge of the column being resized.
  const float left = std::accumulate(widths_.begin(), widths_.begin() + static_cast<std::ptrdiff_t>(column), 0.0F);
  const float width = p.x - left;
  // std::max alone would let a NaN through, since comparing with it is false and the first
  // argument comes back.
  widths_[column] = std::isfinite(width) ? std::max(width, minimum) : minimum;
  return true;
}

bool OutlineTableView::OnLButtonUp(uint32_t /*flags*/, FloatPoint point) {
  // A release ends the drag wherever the pointer is, before the boxes are tested.
  resize_column_ = -1;
  requested_cursor_ = TableCursor::kArrow;
  const FloatPoint p = ToContent(point);
  RowList& list = *GetVisibleRows();
  for (size_t i = 0; i < list.GetRowCount(); ++i) {
    Row& row = *list.GetRow(i);
    if (!row.children.empty() && RectHolds(row.GetToggleRect(), p)) {
      // Only the flag changes here; the list follows at the next Rebuild.
      row.expanded = !row.expanded;
      return true;
    }
  }
  return false;
}

}  // namespace primavera::view
