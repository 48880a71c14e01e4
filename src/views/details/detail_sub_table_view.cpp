/*
 * Builds, paints and handles the mouse for a table that follows another view's selection. Rebuild
 * makes child rows under a root, sorts them and flattens them into the visible row list; Draw
 * paints the rows in view and then the header. Painting also records row rectangles, header cells
 * and grips in content coordinates, and the mouse handlers test against them, so hits go by the
 * last paint. A press on a grip or header sets state that later moves and the release read. Widths
 * are stored at zoom 1 and multiplied by the zoom factor wherever they are used.
 */
#include "views/details/detail_sub_table_view.h"

#include <algorithm>

#include "settings/app_settings.h"
#include "values/translator.h"
#include "viewmodel/row_order.h"

namespace primavera::view {

namespace {

using platform::draw::kTextCentre;
using platform::draw::kTextRight;
using platform::draw::kTextSingleLine;
using platform::draw::kTextVCentre;
using platform::draw::kTextWordEllipsis;

constexpr FloatRect kNoClip{};
constexpr unsigned kLeftWithEllipsis = kTextSingleLine | kTextVCentre | kTextWordEllipsis;

unsigned AlignmentFlags(int32_t alignment, size_t column) {
  // The first column is always left-aligned.
  if (column == 0) return 0;
  if (alignment == 1) return kTextCentre;
  if (alignment == 2) return kTextRight;
  return 0;
}

// The record a row shows, so that a rebuild for the same item can select
// the same record again.
const void* RecordOf(const Row& row) {
  // The first record present identifies the row, so the order matters: a relationship row also
  // carries the activity at its other end, and that activity must not stand for the relationship.
  const void* records[] = {row.GetAssignment(), row.GetRelationship(), row.GetActivityCode(), row.GetActivityStep(),
                           row.GetTaskMemo(),   row.GetWBSMemo(),      row.GetProjectCode(),  row.GetResourceCode(),
                           row.GetExpense(),    row.GetWBS(),          row.GetResourceRole(), row.GetRoleRate(),
                           row.GetRoleLimit(),  row.GetActivity(),     row.GetProject(),      row.GetResource(),
                           row.GetRole(),       row.GetOBS()};
  for (const void* record : records)
    if (record) return record;
  // A row without a record gives null, which Rebuild takes as nothing to select again.
  return nullptr;
}

}  // namespace

DetailSubTableView::DetailSubTableView(View* partner, document::Document* document, std::vector<Column> columns)
    : View(nullptr, document), partner_(partner), columns_(std::move(columns)),
      header_font_(MakeCalibriFont(TableZoom(), true)), cell_font_(MakeCalibriFont(TableZoom(), false)) {
  // Needs both fonts to exist, since it sets their heights.
  UpdateMetrics();
}

// The visible list lives in the base class and outlasts root_, which owns the rows it points to,
// so it is emptied before they go.
DetailSubTableView::~DetailSubTableView() { GetVisibleRows()->Clear(); }

// Must run again whenever the zoom or the row height setting changes, as painting uses the stored
// heights. At zoom 1.25 the header is 22.5 high and the font height is 18.75 cut to 18.
void DetailSubTableView::UpdateMetrics() {
  const float z = TableZoom();
  header_height_ = 18 * z;
  row_height_ = z * static_cast<float>(settings::GetAppSettings().DetailTableRowHeight);
  header_font_->SetHeight(static_cast<int32_t>(15.0F * z));
  cell_font_->SetHeight(static_cast<int32_t>(15.0F * z));
}

void DetailSubTableView::SetLayout(Layout* layout) {
  if (layout == GetLayout()) return;
  // Stored before the rebuild, which reads the layout for its rows and sort keys.
  StoreLayout(layout);
  // Rows made for another layout's columns and keys are made again.
  if (NeedsLayout()) Rebuild();
}

// Layout columns take precedence over the fixed ones. The captions and widths are copies, while
// entry points into the layout and is how a resize or auto-fit writes back.
std::vector<DetailSubTableView::ShownColumn> DetailSubTableView::ShownColumns() {
  const float z = TableZoom();
  std::vector<ShownColumn> shown;
  if (ColumnArray* list = LayoutColumns()) {
    shown.reserve(list->size());
    for (const auto& column : *list) {
      if (!column) continue;
      shown.push_back({column->GetCaption(CaptionTable()), column->width * z, column->field_id, column->alignment,
                       column.get()});
    }
    return shown;
  }
  shown.reserve(columns_.size());
  for (const Column& column : columns_)
    shown.push_back({GetText(column.caption_text_id), column.width * z, column.field_id, 0, nullptr});
  return shown;
}

// Skips the same null entries as ShownColumns, so the total equals the right edge of the last
// column shown.
float DetailSubTableView::GetContentWidth() {
  const float z = TableZoom();
  float width = 0;
  if (ColumnArray* list = LayoutColumns()) {
    for (const auto& column : *list)
      if (column) width += column->width * z;
    return width;
  }
  for (const Column& column : columns_) width += column.width;
  return width * z;
}

// Three rows of height 20 under a header of 18 give 78.
float DetailSubTableView::GetContentHeight() {
  return header_height_ + static_cast<float>(GetVisibleRows()->GetRowCount()) * row_height_;
}

// The old selection has to be read first, because the rows that hold it are freed when the root is
// replaced. Records are compared by address and never read through the kept pointers.
void DetailSubTableView::Rebuild() {
  if (!partner_) return;
  RowList& list = *GetVisibleRows();
  // The record selected here stays selected while the partner's item is the
  // same one: the pane window rebuilds after every paint of the partner.
  const Row* source = partner_->GetSelectedRow();
  const void* source_record = source ? RecordOf(*source) : nullptr;
  const void* kept = nullptr;
  if (const Row* selected = GetSelectedRow(); selected && source_record == last_source_) kept = RecordOf(*selected);
  last_source_ = source_record;
  // Emptied before the root is replaced, since that destroys the rows the list points to.
  list.Clear();
  root_ = RootRow::Create();
  if (!NeedsLayout() || GetLayout()) AddRows(*root_, source);
  // Sorting works on the root's children, so it has to come before they are appended to the
  // visible list.
  SortRoot();
  AppendTopLevelRows(*root_);
  if (kept)
    for (size_t i = 0; i < list.GetRowCount(); ++i)
      if (RecordOf(*list.GetRow(i)) == kept) {
        list.GetRow(i)->selected = true;
        break;
      }
}

// Without keys the rows keep the order in which AddRows appended them.
void DetailSubTableView::SortRoot() {
  SortKeyArray* keys = SortKeys();
  if (!root_ || !keys || keys->empty()) return;
  StableMergeSort(root_->children, [&](const std::unique_ptr<Row>& a, const std::unique_ptr<Row>& b) {
    // A pair with a row that takes no part compares as equal both ways, and the stable sort keeps
    // equal rows in their order.
    return IsOwnRow(*a) && IsOwnRow(*b) && PrecedesBySortKeys(*a, *b, *keys);
  });
}

// Lists the same row objects again in their new order, so a selected row stays selected after a
// sort.
void DetailSubTableView::Reflatten() {
  GetVisibleRows()->Clear();
  if (root_) AppendTopLevelRows(*root_);
}

Row* DetailSubTableView::GetSelectedRow() { return LastSelectedRow(*GetVisibleRows()); }

// Fixed tables produce their text in CellText, by column index; layout tables show the row's value
// of the column's field. A column past the end gives an empty text in the latter.
std::wstring DetailSubTableView::TextOf(Row& row, size_t column, const std::vector<ShownColumn>& columns) {
  if (!MovesColumns()) return CellText(row, column);
  return column < columns.size() ? row.GetValue(columns[column].field_id)->to_text() : std::wstring();
}

// Paints back to front: selection fill, cell extras, text and grid lines for each row, and the
// header last so that it covers rows scrolled under it.
void DetailSubTableView::Draw(const FloatRect& client) {
  ViewCanvas& canvas = GetCanvas();
  const std::vector<ShownColumn> columns = ShownColumns();
  if (MovesColumns() && columns.empty()) return;
  RowList& list = *GetVisibleRows();
  const float z = TableZoom(), W = GetContentWidth(), H = header_height_, R = row_height_;
  const bool fixed = !MovesColumns();
  const auto v = static_cast<float>(canvas.GetVerticalOffset());
  // A row scrolled under the header is covered by it, so the range starts
  // at the row under the top edge.
  const size_t count = list.GetRowCount();
  const auto [first, last] = RowsInViewOf(count, v, R, client.height);
  for (size_t i = first; i < last; ++i) {
    Row& row = *list.GetRow(i);
    const float y = H + static_cast<float>(i) * R;
    // Leaves out the top pixel of the row, where the line of the row above runs. With a header of
    // 18 and rows of 20, row 2 starts at 58 and its rectangle covers 59 to 78.
    row.table_rect = {0, y + 1, W, R - 1};
    if (row.selected) canvas.FillRect({0, y, W, R}, ColourSelectionBlue(), kNoClip);
    const RgbaColour colour = row.selected ? ColourWhite() : cell_font_->colour;
    float x = 0;
    for (size_t c = 0; c < columns.size(); ++c) {
      const float w = columns[c].width;
      PaintCellExtras(row, i, c, columns[c], {x, y, w, R});
      std::wstring text;
      if (!ReplacedCellText(row, columns[c], text)) text = TextOf(row, c, columns);
      const unsigned flags = (fixed ? kLeftWithEllipsis : kTextSingleLine | kTextVCentre) |
                             AlignmentFlags(columns[c].alignment, c);
      // Only the left side has a margin, 5 pixels at zoom 1: a cell from 0 to 80 has its text
      // between 5 and 80.
      canvas.DrawText(text, *cell_font_, {x + 5 * z, y, w - 5 * z, R}, colour, flags);
      canvas.DrawLine({x + w, y}, {x + w, y + R}, 0, 1, ColourGrey100());
      if (!fixed) canvas.DrawLine({x, y + R}, {x + w, y + R}, 0, 1, ColourGrey100());
      x += w;
    }
  }
  // Counts all rows and not just those painted, so the closing line lies under the last row of the
  // table.
  const float bottom = H + static_cast<float>(count) * R;
  canvas.DrawLine({0, H}, {W, H}, 0, 1, ColourGrey100());
  canvas.DrawLine({0, bottom}, {W, bottom}, 0, 1, ColourGrey100());
  PaintHeader(columns);
}

// T is the scroll offset, so drawing at T in content coordinates keeps the header at the top of
// the visible area. The header cells and grips are rebuilt here and have to match the columns just
// painted.
void DetailSubTableView::PaintHeader(const std::vector<ShownColumn>& columns) {
  ViewCanvas& canvas = GetCanvas();
  const float z = TableZoom(), W = GetContentWidth(), H = header_height_, T = static_cast<float>(canvas.GetVerticalOffset());
  // When scrolled past the content the marker lines still reach the header's lower edge.
  const float bottom = std::max(GetContentHeight(), T + H);
  grips_.clear();
  header_cells_.clear();
  // The header, over any row scrolled under it.
  canvas.FillRect({0, T, W, H}, ColourWhite(), kNoClip);
  const auto n = static_cast<int32_t>(columns.size());
  // An index equal to the column count means a drop behind the last column, which has no cell to
  // mark, so the line goes to the table's right edge.
  if (drop_index_ == n) canvas.DrawLine({W, T}, {W, bottom}, 0, 2, ColourMarkerBlue());
  SortKeyArray* keys = SortKeys();
  // Only the last key is marked, the same one ToggleSort looks at.
  const SortBy* marked = keys && !keys->empty() ? keys->back().get() : nullptr;
  float left = 0;
  for (int32_t i = 0; i < n; ++i) {
    const ShownColumn& column = columns[static_cast<size_t>(i)];
    const float w = column.width, right = left + w;
    const bool sorted = marked && column.field_id != 0 && marked->field_id == column.field_id;
    if (i == drag_column_ || i == highlighted_column_) canvas.FillRect({left, T, w, H}, ColourSelectionBlue(), kNoClip);
    if (i == resize_column_)
      canvas.DrawLine({right, T}, {right, bottom}, 0, 2, ColourMarkerBlue());
    else if (i == drop_index_)
      canvas.DrawLine({left, T}, {left, bottom}, 0, 2, ColourMarkerBlue());
    canvas.DrawLine({right, T}, {right, T + H}, 0, 1, ColourGrey100());
    // The wider margin makes room for the sort triangle: the text starts at left + 5 and ends at
    // right - 15, while the triangle spans right - 12 to right - 4.
    const float margin = sorted ? 20 : 5;
    canvas.DrawTextInFontColour(column.caption, *header_font_, {left + 5 * z, T, w - margin * z, H},
                                kLeftWithEllipsis | AlignmentFlags(column.alignment, static_cast<size_t>(i)));
    // Despite its name this is the column's area below the header, from H down to the end of the
    // content.
    if (column.entry) column.entry->header_rect = {left, H, w, GetContentHeight() - H};
    if (sorted) {
      const float m = T + H * 0.5F;
      // As y grows downwards, descending gives a triangle pointing up and ascending one pointing
      // down.
      if (marked->IsDescending())
        canvas.FillPolygon({{right - 12 * z, m + 3.5F * z}, {right - 4 * z, m + 3.5F * z}, {right - 8 * z, m - 4.5F * z}},
                           ColourGrey50(), kNoClip);
      else
        canvas.FillPolygon({{right - 12 * z, m - 4.5F * z}, {right - 4 * z, m - 4.5F * z}, {right - 8 * z, m + 3.5F * z}},
                           ColourGrey50(), kNoClip);
    }
    // The grip straddles the column's right edge and the header cell is inset by 3, so they don't
    // overlap. At zoom 1 a column from 0 to 80 has its grip from 78 to 82 and its cell from 3 to
    // 77; the next cell starts at 83.
    grips_.push_back({right - 2 * z, T, 4 * z, H});
    header_cells_.push_back({left + 3 * z, T, w - 6 * z, H});
    left = right;
  }
  canvas.DrawLine({0, T}, {left, T}, 0, 1, ColourGrey200());
  canvas.DrawLine({0, T + H}, {left, T + H}, 0, 1, ColourGrey100());
}

// Recorded rectangles are in content coordinates, so each mouse point is converted first: y 10
// with a vertical offset of 200 becomes 210.
FloatPoint DetailSubTableView::ToContent(FloatPoint client) {
  return {client.x + static_cast<float>(GetCanvas().GetHorizontalOffset()),
          client.y + static_cast<float>(GetCanvas().GetVerticalOffset())};
}

int32_t DetailSubTableView::RowIndexAt(FloatPoint content) {
  // A row not painted yet has no rectangle and is never hit.
  RowList& list = *GetVisibleRows();
  for (size_t i = 0; i < list.GetRowCount(); ++i) {
    const FloatRect& rect = list.GetRow(i)->table_rect;
    if (rect.width > 0 && RectHolds(rect, content)) return static_cast<int32_t>(i);
  }
  return -1;
}

// Covers only the area below the header; a point in the header, or right of the last column, gives
// -1. The search runs on after a hit, so if two neighbours hold the same edge point the right one
// wins.
int32_t DetailSubTableView::ColumnIndexAt(FloatPoint content) {
  const std::vector<ShownColumn> columns = ShownColumns();
  const float H = header_height_;
  int32_t found = -1;
  float left = 0;
  for (size_t c = 0; c < columns.size(); ++c) {
    if (RectHolds({left, H, columns[c].width, GetContentHeight() - H}, content)) found = static_cast<int32_t>(c);
    left += columns[c].width;
  }
  return found;
}

// Any other keys in the list are dropped, leaving one. Presses on the same header give type 0,
// then 1, then 0 again; a column without a field leaves the keys as they are.
void DetailSubTableView::ToggleSort(const ShownColumn& column) {
  SortKeyArray* keys = SortKeys();
  if (!keys || column.field_id == 0) return;
  int32_t type = 0;
  // The direction has to be worked out before the list is cleared, as it depends on the old key.
  if (!keys->empty() && keys->back() && keys->back()->field_id == column.field_id)
    type = keys->back()->IsDescending() ? 0 : 1;
  keys->clear();
  auto key = std::make_unique<SortBy>();
  key->field_id = column.field_id;
  key->type = type;
  keys->push_back(std::move(key));
}

bool DetailSubTableView::OnLButtonDown(uint32_t /*flags*/, FloatPoint point) {
  const FloatPoint p = ToContent(point);
  highlighted_column_ = -1;
  const bool movable = MovesColumns();
  const std::vector<ShownColumn> columns = ShownColumns();
  // The cells date from the last paint and the columns from now, so the smaller count keeps both
  // indexes in range.
  const auto count = std::min(columns.size(), header_cells_.size());
  if (movable)
    for (size_t i = 0; i < std::min(count, grips_.size()); ++i)
      if (RectHolds(grips_[i], p)) {
        resize_column_ = static_cast<int32_t>(i);
        return true;
      }
  // Fixed columns can't be dragged, but a press on their header still sorts if the table has keys.
  if (movable || SortKeys())
    for (size_t i = 0; i < count; ++i)
      if (RectHolds(header_cells_[i], p)) {
        highlighted_column_ = static_cast<int32_t>(i);
        if (movable) {
          drag_column_ = static_cast<int32_t>(i);
          requested_cursor_ = TableCursor::kSizeAll;
        }
        ToggleSort(columns[i]);
        // Only the order changes, so the rows are sorted and listed again without a rebuild, which
        // would make new ones.
        SortRoot();
        Reflatten();
        return true;
      }
  const int32_t row = RowIndexAt(p);
  RowList& list = *GetVisibleRows();
  // A miss gives -1, which matches no index and so clears the selection.
  for (size_t i = 0; i < list.GetRowCount(); ++i) list.GetRow(i)->selected = static_cast<int32_t>(i) == row;
  AfterPress(p, row, ColumnIndexAt(p));
  return false;
}

// Answers true while the pointer is over a grip or a drag or resize is being tracked. The
// requested cursor starts from the arrow each time, so it falls back once the pointer leaves a
// grip or header cell.
bool DetailSubTableView::OnMouseMove(uint32_t flags, FloatPoint point) {
  if (!MovesColumns()) return false;
  const FloatPoint p = ToContent(point);
  const float z = TableZoom();
  bool changed = false;
  requested_cursor_ = TableCursor::kArrow;
  for (const FloatRect& grip : grips_)
    if (RectHolds(grip, p)) {
      requested_cursor_ = TableCursor::kSizeWE;
      changed = true;
      break;
    }
  if ((flags & kMouseLeftButton) != 0 && drag_column_ >= 0) {
    if (p.x > GetContentWidth()) {
      drop_index_ = static_cast<int32_t>(header_cells_.size());
      changed = true;
    } else {
      // Between two header cells nothing matches, and the last drop position stays.
      for (size_t i = 0; i < header_cells_.size(); ++i)
        if (RectHolds(header_cells_[i], p)) {
          requested_cursor_ = TableCursor::kSizeAll;
          drop_index_ = static_cast<int32_t>(i);
          changed = true;
          break;
        }
    }
  }
  if (resize_column_ >= 0) {
    std::vector<ShownColumn> columns = ShownColumns();
    if (static_cast<size_t>(resize_column_) < columns.size() && columns[static_cast<size_t>(resize_column_)].entry) {
      float before = 0;
      for (int32_t c = 0; c < resize_column_; ++c) before += columns[static_cast<size_t>(c)].width;
      // The pointer is measured from the column's left edge, held to at least 30 pixels at zoom 1,
      // then stored unzoomed. At zoom 2 with 200 pixels before the column, x 300 stores 50 and x
      // 220 stores the minimum of 30.
      columns[static_cast<size_t>(resize_column_)].entry->width = std::max(p.x - before, 30 * z) / z;
      changed = true;
    }
  }
  return changed;
}

bool DetailSubTableView::OnLButtonUp(uint32_t /*flags*/, FloatPoint /*point*/) {
  if (drag_column_ >= 0 && drop_index_ >= 0) {
    MoveLayoutColumn(static_cast<size_t>(drag_column_), static_cast<size_t>(drop_index_));
    // Taking the column out shifts those behind it one to the left. Dragging 1 onto 3 puts it at
    // index 2, while dragging 3 onto 1 puts it at 1.
    highlighted_column_ = drop_index_ > drag_column_ ? drop_index_ - 1 : drop_index_;
  }
  // Reset on every release, so a press without a drop moves nothing and no later move goes on
  // resizing.
  resize_column_ = drag_column_ = drop_index_ = -1;
  requested_cursor_ = TableCursor::kArrow;
  return true;
}

bool DetailSubTableView::OnLButtonDblClk(uint32_t /*flags*/, FloatPoint point) {
  if (!MovesColumns()) return false;
  ViewCanvas& canvas = GetCanvas();
  const FloatPoint p = ToContent(point);
  const std::vector<ShownColumn> columns = ShownColumns();
  for (size_t i = 0; i < std::min(grips_.size(), columns.size()); ++i) {
    if (!RectHolds(grips_[i], p)) continue;
    // Text can only be measured on a device, and only a layout column has a width to store.
    if (!columns[i].entry || !canvas.HasDevice()) return false;
    const float z = TableZoom();
    float widest = canvas.MeasureText(columns[i].caption, *header_font_).x;
    RowList& list = *GetVisibleRows();
    for (size_t r = 0; r < list.GetRowCount(); ++r)
      widest = std::max(widest, canvas.MeasureText(TextOf(*list.GetRow(r), i, columns), *cell_font_).x);
    // Adds 5 pixels at zoom 1 on each side of the widest text, then removes the zoom: 90 measured
    // at zoom 2 gives (90 + 20) / 2 = 55.
    columns[i].entry->width = (widest + 10 * z) / z;
    return false;
  }
  return false;
}

// The caption line ends in a TAB, the row lines do not, and the last row has no line break after
// it. Rows are copied whether selected or not.
std::wstring DetailSubTableView::GetClipboardText() {
  if (!CopiesText()) return {};
  const std::vector<ShownColumn> columns = ShownColumns();
  std::wstring text;
  for (const ShownColumn& column : columns) text += column.caption + L"\t";
  text += L"\n";
  RowList& list = *GetVisibleRows();
  for (size_t r = 0; r < list.GetRowCount(); ++r) {
    if (r > 0) text += L"\n";
    for (size_t c = 0; c < columns.size(); ++c) {
      if (c > 0) text += L"\t";
      text += TextOf(*list.GetRow(r), c, columns);
    }
  }
  return text;
}

}  // namespace primavera::view
