/*
 * Draws a tree of resource or role rows under a header that stays at the top while rows scroll,
 * and turns mouse input into row selection, column moves, column resizes and outline toggles.
 * Rebuild fills the list of visible rows from the kept tree, and painting then stores the
 * rectangles of rows, toggles, header cells and grips in content coordinates. The mouse handlers
 * only test those stored rectangles, so a paint has to come before input can hit anything. A press
 * records which column is dragged or resized, moves update the width or drop target, and the
 * release applies a column move and resets the gesture.
 */
#include "views/charts/usage_lists.h"

#include <algorithm>
#include <cmath>

#include "model/document.h"
#include "model/records.h"
#include "settings/app_settings.h"
#include "values/html_to_text.h"
#include "viewmodel/layout.h"
#include "viewmodel/row_order.h"
#include "views/tables/layout_table_view.h"
#include "views/tables/table_common.h"

namespace primavera::view {
namespace {

using platform::draw::kTextSingleLine;
using platform::draw::kTextVCentre;
using platform::draw::kTextWordEllipsis;

constexpr int32_t kResourceNotesField = 600;

float Zoom() { return TableZoom(); }

}  // namespace

UsageProfileListView::UsageProfileListView(document::Document* document, bool by_role)
    : View(nullptr, document), by_role_(by_role), header_font_(MakeTableFont(true)), cell_font_(MakeTableFont(false)) {
  header_height_ = 30 * Zoom();
  row_height_ = static_cast<float>(settings::GetAppSettings().TableRowHeight) * Zoom();
}

UsageProfileListView::~UsageProfileListView() = default;

// Returns the layout's own list, not a copy, so width changes and moves made through it alter the
// layout. It is null without a layout or filter view, and callers treat that as having no columns.
ColumnList* UsageProfileListView::Columns() const {
  TaskRsrcFilterView* filter = GetLayout() != nullptr ? GetLayout()->GetTaskRsrcFilterView() : nullptr;
  if (filter == nullptr) return nullptr;
  return by_role_ ? filter->by_role.get() : filter->by_resource.get();
}

// Column widths are stored at zoom 1 and multiplied here, so a width of 80 takes 160 pixels at
// zoom 2.
float UsageProfileListView::GetContentWidth() {
  const ColumnList* columns = Columns();
  if (columns == nullptr) return 0;
  float width = 0;
  for (const auto& column : columns->columns) width += Zoom() * column->width;
  return width;
}

float UsageProfileListView::GetContentHeight() {
  return static_cast<float>(GetVisibleRows()->GetRowCount()) * row_height_ + header_height_;
}

void UsageProfileListView::SetLayout(Layout* layout) {
  if (layout == GetLayout()) return;
  StoreLayout(layout);
  // Dropping the tree makes the Rebuild below create a new one. Expanded and selected flags are
  // lost with it, which is why setting the same layout again returns early.
  root_.reset();
  Rebuild();
}

void UsageProfileListView::Rebuild() {
  document::Document* document = GetDocument();
  if (document == nullptr || GetLayout() == nullptr) return;
  // Records are read only while there is no tree. Later calls skip this block and just refill the
  // visible list from the existing rows.
  if (root_ == nullptr) {
    root_ = RootRow::Create();
    if (by_role_) {
      AddRecordTree<RoleRow>(*root_, document->roles_list, &Row::GetRole);
    } else {
      AddRecordTree<ResourceRow>(*root_, document->rsrc_list, &Row::GetResource);
    }
    // Reorders resource rows only: a role tree keeps its built order.
    SortResourceRows(*root_);
  }
  GetVisibleRows()->Clear();
  AppendVisibleRows(*root_);
}

// Searches the visible list only and returns the first selected row, or null when none is
// selected.
Row* UsageProfileListView::GetSelectedRow() {
  RowList& rows = *GetVisibleRows();
  for (size_t i = 0; i < rows.GetRowCount(); ++i)
    if (rows.GetRow(i)->selected) return rows.GetRow(i);
  return nullptr;
}

// Also gives right edges: the right edge of column j is ColumnLeft(j + 1), and passing the column
// count gives the full width.
float UsageProfileListView::ColumnLeft(size_t column) const {
  const ColumnList* columns = Columns();
  float x = 0;
  for (size_t i = 0; columns != nullptr && i < column && i < columns->columns.size(); ++i)
    x += Zoom() * columns->columns[i]->width;
  return x;
}

void UsageProfileListView::Draw(const FloatRect& client) {
  if (GetDocument() == nullptr || GetLayout() == nullptr) return;
  // Rows go first because the header is painted at the scroll offset, over whatever rows have
  // scrolled beneath it.
  DrawRows(client);
  DrawHeader(client);
}

void UsageProfileListView::DrawRows(const FloatRect& client) {
  ViewCanvas& canvas = GetCanvas();
  RowList& rows = *GetVisibleRows();
  const ColumnList* columns = Columns();
  const float z = Zoom(), c = row_height_, b = header_height_, W = GetContentWidth();
  const auto sx = static_cast<float>(canvas.GetHorizontalOffset());
  const auto sy = static_cast<float>(canvas.GetVerticalOffset());
  const size_t count = rows.GetRowCount();
  // Every row gets its rectangle, not just those in view, because a button press tests them all.
  // The rectangle starts 1 below the row's top and is 1 shorter, which leaves out the divider
  // line.
  for (size_t i = 0; i < count; ++i)
    rows.GetRow(i)->table_rect = {0, b + 1 + static_cast<float>(i) * c, W, c - 1};
  const RowsInView range = RowsInViewOf(count, sy, c, client.height);
  // The columns the client shows: from the first whose right edge lies
  // beyond the scroll to the first beyond the client's right edge.
  size_t first_column = 0, last_column = 0;
  const size_t column_count = columns != nullptr ? columns->columns.size() : 0;
  if (column_count > 0) {
    // Both start at the last column, which stands if no edge passes the test. For three columns of
    // 100 at zoom 1, scroll 120 and client width 150, the first right edge beyond 120 is 200
    // (column 1) and the first beyond 270 is 300 (column 2).
    first_column = column_count - 1;
    last_column = column_count - 1;
    bool found_first = false;
    for (size_t j = 0; j < column_count; ++j) {
      const float right = ColumnLeft(j + 1);
      if (!found_first && right > sx) {
        first_column = j;
        found_first = true;
      }
      if (right > sx + client.width) {
        last_column = j;
        break;
      }
    }
  }
  // With no rows drawn this stays at the header's lower edge, so the closing line falls on the
  // header line.
  float bottom = b;
  for (size_t i = range.first; i < range.last; ++i) {
    Row& row = *rows.GetRow(i);
    const float y = b + static_cast<float>(i) * c;
    const bool highlighted = row.selected && !canvas.IsPrinting();
    if (column_count > 0) {
      if (highlighted) canvas.FillRect({0, y, W, c}, ColourSelectionBlue(), {});
      const bool has_children = by_role_ ? row.GetRole() != nullptr && !row.GetRole()->children.empty()
                                         : row.GetResource() != nullptr && !row.GetResource()->children.empty();
      if (has_children) {
        const float level = static_cast<float>(row.level);
        // The box lies in the indent left of the first column's text. At zoom 1 and level 2 it
        // spans x 26 to 35, and the text starts at 40.
        const FloatRect box{20 * z * level - 14 * z, y + 5 * z, 9 * z, 9 * z};
        row.toggle_rect = box;
        DrawOutlineChevron(canvas, box, z, row.expanded, ColourBlack());
      }
      for (size_t j = first_column; j <= last_column; ++j) DrawCell(row, j, ColumnLeft(j), y, highlighted);
    }
    canvas.DrawLine({0, y + c}, {W, y + c}, 0, 1, ColourGrey100());
    bottom = y + c;
  }
  canvas.DrawLine({0, b}, {W, b}, 0, 1, ColourGrey100());
  canvas.DrawLine({0, bottom}, {W, bottom}, 0, 1, ColourGrey100());
}

// Needs a non-null column list and a valid index; DrawRows calls it only when there are columns.
void UsageProfileListView::DrawCell(Row& row, size_t column, float left, float top, bool highlighted) {
  ViewCanvas& canvas = GetCanvas();
  LayoutColumn& layout_column = *Columns()->columns[column];
  const float z = Zoom(), w = z * layout_column.width, c = row_height_;
  const float indent = 20 * z * static_cast<float>(row.level);
  // The first column starts at x 0, so its indent alone places the text; the others get a margin
  // of 5 times the zoom.
  const FloatRect text_rect =
      column == 0 ? FloatRect{indent, top, w - indent, c} : FloatRect{left + 5 * z, top, w - 5 * z, c};
  std::wstring text = row.GetValue(layout_column.field_id)->to_text();
  // Only user fields can show an indicator. A bitmap id of 0 means there is none, and the text is
  // drawn instead.
  const uint16_t bitmap = IsUserFieldId(layout_column.field_id) ? IndicatorBitmap(text, highlighted) : 0;
  if (bitmap != 0) {
    canvas.DrawBitmap(bitmap, {left + w / 2 - 7 * z, top + c / 2 - 7 * z, 14 * z, 14 * z});
  } else {
    if (layout_column.field_id == kResourceNotesField && text.starts_with(L"<HTML>")) {
      text = ConvertHtmlToText(text, false);
      // The cell is a single line, so line breaks left by the conversion become spaces.
      std::replace(text.begin(), text.end(), L'\n', L' ');
      std::replace(text.begin(), text.end(), L'\r', L' ');
    }
    canvas.DrawText(text, *cell_font_, text_rect, highlighted ? ColourWhite() : cell_font_->colour,
                    kTextSingleLine | kTextVCentre);
  }
  const auto index = static_cast<int32_t>(column);
  if (index == resize_column_)
    canvas.DrawLine({left + w, top}, {left + w, top + c}, 0, 2, ColourMarkerBlue());
  else if (index == drop_target_)
    canvas.DrawLine({left, top}, {left, top + c}, 0, 2, ColourMarkerBlue());
  else
    canvas.DrawLine({left + w, top}, {left + w, top + c}, 0, 1, ColourGrey100());
}

void UsageProfileListView::DrawHeader(const FloatRect& /*client*/) {
  ViewCanvas& canvas = GetCanvas();
  // Both lists are refilled on each paint, in column order, so an index into them is also the
  // column index the mouse handlers use.
  grips_.clear();
  header_cells_.clear();
  const float z = Zoom(), h = header_height_, W = GetContentWidth(), C = GetContentHeight();
  const auto Y = static_cast<float>(canvas.GetVerticalOffset());
  canvas.FillRect({0, Y, W, h}, ColourWhite(), {});
  ColumnList* columns = Columns();
  const size_t count = columns != nullptr ? columns->columns.size() : 0;
  // A target equal to the column count means dropping after the last column. No cell has that
  // index, so the marker is drawn here.
  if (drop_target_ == static_cast<int32_t>(count) && count > 0)
    canvas.DrawLine({W, Y}, {W, C}, 0, 2, ColourMarkerBlue());
  float x = 0;
  const FieldTableKind kind = by_role_ ? FieldTableKind::kRole : FieldTableKind::kResource;
  for (size_t i = 0; i < count; ++i) {
    LayoutColumn& column = *columns->columns[i];
    const float w = z * column.width;
    const auto index = static_cast<int32_t>(i);
    if (index == dragged_column_ || (index == highlighted_column_ && !canvas.IsPrinting()))
      canvas.FillRect({x, Y, w, h}, ColourSelectionBlue(), {});
    if (index == resize_column_)
      canvas.DrawLine({x + w, Y}, {x + w, C}, 0, 2, ColourMarkerBlue());
    else if (index == drop_target_)
      canvas.DrawLine({x, Y}, {x, C}, 0, 2, ColourMarkerBlue());
    else
      canvas.DrawLine({x + w, Y}, {x + w, Y + h}, 0, 1, ColourGrey100());
    canvas.DrawTextInFontColour(column.GetCaption(kind), *header_font_, {x + 5 * z, Y, w - 5 * z, h},
                                kTextSingleLine | kTextVCentre | kTextWordEllipsis);
    // The grip straddles the right edge and the header cell stops short of it. For a column from 0
    // to 100 at zoom 1 the grip covers 97 to 103 and the cell 4 to 96, so a press there starts
    // either a resize or a drag, not both.
    grips_.push_back({x + w - 3 * z, Y, 6 * z, h});
    header_cells_.push_back({x + 4 * z, Y, w - 8 * z, h});
    x += w;
  }
  canvas.DrawLine({0, Y}, {x, Y}, 0, 1, ColourGrey200());
  canvas.DrawLine({0, Y + h}, {x, Y + h}, 0, 1, ColourGrey100());
}

FloatPoint UsageProfileListView::ToContent(FloatPoint client) {
  return {client.x + static_cast<float>(GetCanvas().GetHorizontalOffset()),
          client.y + static_cast<float>(GetCanvas().GetVerticalOffset())};
}

bool UsageProfileListView::OnLButtonDown(uint32_t /*flags*/, FloatPoint point) {
  const FloatPoint p = ToContent(point);
  highlighted_column_ = -1;
  for (size_t i = 0; i < grips_.size(); ++i)
    if (RectHolds(grips_[i], p)) {
      resize_column_ = static_cast<int32_t>(i);
      break;
    }
  for (size_t i = 0; i < header_cells_.size(); ++i)
    if (RectHolds(header_cells_[i], p)) {
      dragged_column_ = highlighted_column_ = static_cast<int32_t>(i);
      if (resize_column_ < 0) requested_cursor_ = TableCursor::kSizeAll;
      break;
    }
  RowList& rows = *GetVisibleRows();
  // Sets the flag on each visible row, so a press that hits no row clears the selection.
  for (size_t i = 0; i < rows.GetRowCount(); ++i) rows.GetRow(i)->selected = RectHolds(rows.GetRow(i)->table_rect, p);
  return false;
}

bool UsageProfileListView::OnMouseMove(uint32_t flags, FloatPoint point) {
  const FloatPoint p = ToContent(point);
  bool changed = false;
  ColumnList* columns = Columns();
  const size_t count = columns != nullptr ? columns->columns.size() : 0;
  if (resize_column_ < 0 && dragged_column_ < 0) requested_cursor_ = TableCursor::kArrow;
  for (const FloatRect& grip : grips_)
    if (RectHolds(grip, p)) {
      requested_cursor_ = TableCursor::kSizeWE;
      break;
    }
  if ((flags & kMouseLeftButton) != 0 && dragged_column_ >= 0) {
    // Right of the last column counts as the slot after it. Otherwise the pointer must be over a
    // header cell; elsewhere the previous target stays.
    if (p.x > GetContentWidth()) {
      drop_target_ = static_cast<int32_t>(count);
      changed = true;
    } else {
      for (size_t i = 0; i < header_cells_.size(); ++i)
        if (RectHolds(header_cells_[i], p)) {
          requested_cursor_ = TableCursor::kSizeAll;
          drop_target_ = static_cast<int32_t>(i);
          changed = true;
          break;
        }
    }
  }
  if (resize_column_ >= 0 && static_cast<size_t>(resize_column_) < count) {
    const float z = Zoom();
    float minimum = 30 * z;
    // The first column must also hold the deepest indent: with a deepest level of 3 at zoom 1 its
    // minimum is 30 + 60 = 90.
    if (resize_column_ == 0) minimum += static_cast<float>(GetVisibleRows()->GetDeepestLevel()) * 20 * z;
    const auto column = static_cast<size_t>(resize_column_);
    // Dividing by the zoom returns to the stored unit. At zoom 2, a pointer at 500 over a column
    // starting at 300 stores 100.
    columns->columns[column]->width = std::max(p.x - ColumnLeft(column), minimum) / z;
    changed = true;
  }
  return changed;
}

bool UsageProfileListView::OnLButtonUp(uint32_t /*flags*/, FloatPoint point) {
  bool changed = false;
  ColumnList* columns = Columns();
  if (dragged_column_ >= 0 && drop_target_ >= 0 && columns != nullptr) {
    MoveColumnInList(columns->columns, static_cast<size_t>(dragged_column_), static_cast<size_t>(drop_target_));
    // The target is the slot before which the column goes. Moving right, its own removal shifts
    // that slot by one: from 1 to target 3 it ends at 2, while from 3 to target 1 it ends at 1.
    // The highlight outlasts the release and is cleared by the next press.
    highlighted_column_ = dragged_column_ < drop_target_ ? drop_target_ - 1 : drop_target_;
    changed = true;
  }
  resize_column_ = dragged_column_ = drop_target_ = -1;
  requested_cursor_ = TableCursor::kArrow;
  const FloatPoint p = ToContent(point);
  RowList& rows = *GetVisibleRows();
  for (size_t i = 0; i < rows.GetRowCount(); ++i) {
    Row& row = *rows.GetRow(i);
    if (!row.children.empty() && RectHolds(row.toggle_rect, p)) {
      // Only the flag changes here; the visible list is refilled by Rebuild.
      row.expanded = !row.expanded;
      return true;
    }
  }
  return changed;
}

}  // namespace primavera::view
