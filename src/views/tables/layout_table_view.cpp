/*
 * Keeps, paints and answers the mouse for a table whose rows form a tree and whose columns come
 * from a layout. Rebuild has the subclass fill the tree when there is none, then flattens its
 * expanded part into the visible row list, on which painting, hit tests, clipboard and column
 * fitting work. Row k starts at header height plus k row heights in content coordinates, and the
 * searches depend on that spacing. Painting records the grips, header cells, filter buttons and
 * outline boxes that the mouse methods test afterwards, so a hit test answers for the last paint.
 * A changed expanded flag reaches the list at the next flatten, not before.
 */
#include "views/tables/layout_table_view.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "catalog/field_catalog.h"
#include "model/document.h"
#include "settings/app_settings.h"
#include "values/html_to_text.h"
#include "viewmodel/filters.h"
#include "viewmodel/group_item.h"
#include "viewmodel/layout.h"
#include "viewmodel/linear_scheduling_layout.h"
#include "views/tables/cell_cursor.h"
#include "views/tables/table_common.h"

namespace primavera::view {

namespace {

using platform::draw::kTextCentre;
using platform::draw::kTextRight;
using platform::draw::kTextSingleLine;
using platform::draw::kTextVCentre;
using platform::draw::kTextWordEllipsis;

constexpr FloatRect kNoClip{};
constexpr int32_t kTaskNoteField = 130;

// Bitmap ids for a plain and a selected row, and the cell texts that call for them.
struct Indicator {
  uint16_t plain, selected;
  std::array<std::wstring_view, 10> texts;
};
// Tried in this order; the first whole, case-sensitive match wins.
const Indicator kIndicators[] = {
    {174, 178, {L"UDF_G1", L"Red", L"Rouge", L"Красный", L"Rojo", L"红", L"Rot", L"Rosso", L"赤", L"빨강"}},
    {175, 179, {L"UDF_G2", L"Yellow", L"Jaune", L"Желтый", L"Amarillo", L"黄色", L"Gelb", L"Giallo", L"黄", L"노랑"}},
    {176, 180, {L"UDF_G3", L"Green", L"Vert", L"Зеленый", L"Verde", L"绿色", L"Grün", L"緑", L"녹색", L""}},
    {177, 181, {L"UDF_G4", L"Blue", L"Bleu", L"Синий", L"Azul", L"蓝色", L"Blau", L"Blu", L"青", L"파랑"}},
};

}  // namespace

// Values other than 1 and 2 add no flag and so keep the default alignment.
unsigned AlignmentFlag(int32_t alignment) {
  return alignment == 1 ? kTextCentre : alignment == 2 ? kTextRight : 0U;
}

// Zero means no indicator, and PaintCellText then draws the text itself. "Rouge" in a selected row
// gives 178, in a plain one 174.
uint16_t IndicatorBitmap(const std::wstring& text, bool selected) {
  if (text.empty()) return 0;
  for (const Indicator& indicator : kIndicators)
    for (const std::wstring_view candidate : indicator.texts)
      if (!candidate.empty() && candidate == text) return selected ? indicator.selected : indicator.plain;
  return 0;
}

LayoutTableView::LayoutTableView(document::Document* document, TableStyle style)
    : View(nullptr, document), style_(style), header_font_(MakeTableFont(true)), cell_font_(MakeTableFont(false)),
      band_font_(MakeTableFont(true)) {
  // Both heights must stand before the first flatten, which places the rows by them; UpdateMetrics
  // computes them the same way later.
  header_height_ = 30.0F * Zoom();
  row_height_ = Zoom() * static_cast<float>(settings::GetAppSettings().TableRowHeight);
}

LayoutTableView::~LayoutTableView() = default;

float LayoutTableView::Zoom() const { return TableZoom(); }

float LayoutTableView::GetContentWidth() {
  Layout* layout = GetLayout();
  if (!layout) return 0;
  float width = 0;
  for (size_t i = 0; i < layout->GetColumnCount(); ++i) width += Zoom() * layout->GetColumn(i)->width;
  return width;
}

// Rows under a collapsed band are not in the list and add no height. Ten rows of 20 under a header
// of 30 give 230.
float LayoutTableView::GetContentHeight() {
  return static_cast<float>(GetVisibleRows()->GetRowCount()) * row_height_ + header_height_;
}

// Leaves the row rectangles alone: painted rows get new ones from PaintRows, the others at the
// next flatten. The font height is cut to a whole number, so a zoom of 1.25 gives 18, not 18.75.
void LayoutTableView::UpdateMetrics() {
  header_height_ = 30.0F * Zoom();
  row_height_ = Zoom() * static_cast<float>(settings::GetAppSettings().TableRowHeight);
  const auto height = static_cast<int32_t>(15.0F * Zoom());
  for (FontDescriptor* font : {header_font_.get(), cell_font_.get(), band_font_.get()}) font->SetHeight(height);
}

void LayoutTableView::SetLayout(Layout* layout) {
  // Setting the same layout again does nothing, so a change made inside the layout needs
  // DropRowTree and Rebuild to reach the rows.
  if (layout == GetLayout()) return;
  StoreLayout(layout);
  DropRowTree();
  Rebuild();
}

void LayoutTableView::DropRowTree() {
  // The hook runs before anything is freed, so an override can still read the rows while it lets
  // go of what it holds on them.
  OnTreeDropping();
  // The visible rows point into the tree: they go first.
  GetVisibleRows()->Clear();
  root_.reset();
}

void LayoutTableView::Rebuild() {
  if (!GetDocument() || !GetLayout()) return;
  // A tree that exists is kept with its expanded and selected flags, which makes Rebuild after a
  // toggle a mere flatten. New groupings show only once the tree has been dropped.
  if (!root_) {
    ComputeLevelBases();
    root_ = RootRow::Create();
    BuildRowTree(*root_);
  }
  FlattenRows();
  AfterRebuild();
}

// Walks the tree depth first, parents before children, and gives each row taken its place in the
// list. A band that IsBandShown rejects takes no place, but its children are still walked: a
// hidden, expanded band with two leaves adds two rows.
void LayoutTableView::FlattenRows() {
  RowList& list = *GetVisibleRows();
  list.Clear();
  if (!root_) return;
  const float width = GetContentWidth();
  // Iterative, so a deep tree cannot exhaust the stack; children are pushed
  // in reverse so they come off in order.
  struct Pending {
    Row* row;
    // Set for bands, and for leaves only if FlattensLeafChildren allows it; otherwise what hangs
    // below a leaf stays out of the list.
    bool visit_children;
  };
  std::vector<Pending> pending;
  auto push_children = [&](Row& row) {
    if (!row.expanded) return;
    for (auto it = row.children.rbegin(); it != row.children.rend(); ++it)
      pending.push_back({it->get(), (*it)->IsGroupRow() || FlattensLeafChildren()});
  };
  push_children(*root_);
  std::vector<std::pair<const model::ActivityRecord*, Row*>> mapped;
  while (!pending.empty()) {
    const Pending next = pending.back();
    pending.pop_back();
    Row& row = *next.row;
    if (!row.IsGroupRow() || IsBandShown(row)) {
      const auto k = static_cast<float>(list.GetRowCount());
      // The rectangle leaves the first unit of the row free for its separator line. With a header
      // of 30 and rows of 20, row 2 starts at 70 and gets y 71 and height 19.
      row.table_rect = {0, header_height_ + k * row_height_ + 1, width, row_height_ - 1};
      list.AddRow(&row);
      if (model::ActivityRecord* activity = row.GetActivity(); activity && row.IsActivityRow())
        mapped.emplace_back(activity, &row);
    }
    if (next.visit_children) push_children(row);
  }
  // Sized once, so a large table's map does not grow step by step.
  list.ReserveObjectMap(mapped.size());
  for (const auto& [activity, row] : mapped) list.MapObjectToRow(activity, row);
}

// Entry i is the number of tree levels taken by the groupings up to and including the i-th one
// that is not null. A grouping with a type takes max_level levels, at least one; one without takes
// a single level. A typed grouping of 3 levels followed by a plain one gives 3, 4.
void LayoutTableView::ComputeLevelBases() {
  level_bases_.clear();
  GroupSortBy* record = GetLayout() ? GetLayout()->GetGroupSortBy() : nullptr;
  if (!record) return;
  uint32_t sum = 0;
  for (const auto& level : record->group_bys) {
    if (!level) continue;
    sum += level->groupby_type ? static_cast<uint32_t>(std::max(level->max_level, 1)) : 1U;
    level_bases_.push_back(sum);
  }
}

void LayoutTableView::ExpandAll() {
  // The rows are built anew instead of being reopened, so collapsed flags and the selection go
  // with the old tree.
  DropRowTree();
  Rebuild();
}

// Closes rows and opens none: with level 2, a level 1 band keeps its state while visible bands of
// level 2 and deeper that have children close. Rows already hidden under a closed band are not
// visited and keep their flags. The selection is cleared on the visible rows.
void LayoutTableView::CollapseToLevel(uint16_t level) {
  RowList& list = *GetVisibleRows();
  for (size_t i = 0; i < list.GetRowCount(); ++i) {
    Row* row = list.GetRow(i);
    row->selected = false;
    if (!row->children.empty() && row->level >= level) row->expanded = false;
  }
  Rebuild();
}

// Searches in display order, so a selected row hidden under a closed band is not found.
Row* LayoutTableView::GetSelectedRow() {
  RowList& list = *GetVisibleRows();
  for (size_t i = 0; i < list.GetRowCount(); ++i)
    if (list.GetRow(i)->selected) return list.GetRow(i);
  return nullptr;
}

GroupBy* LayoutTableView::GetGroupBy(size_t index) const {
  GroupSortBy* record = GetLayout() ? GetLayout()->GetGroupSortBy() : nullptr;
  return record && index < record->group_bys.size() ? record->group_bys[index].get() : nullptr;
}

// The first grouping decides alone; a null first entry makes the table ungrouped whatever follows
// it.
bool LayoutTableView::IsGrouped() { return GetGroupBy(0) != nullptr; }

bool LayoutTableView::HasColumns() { return GetLayout() && GetLayout()->GetColumns(); }

// The key whose column carries the sort arrow. ToggleHeaderSort compares with the same key, so the
// arrow and the next press agree.
SortBy* LayoutTableView::MarkedSortKey() {
  GroupSortBy* record = GetLayout() ? GetLayout()->GetGroupSortBy() : nullptr;
  if (!record || record->sort_bys.empty()) return nullptr;
  return style_.sort_by_last_key ? record->sort_bys.back().get() : record->sort_bys.front().get();
}

const FieldDescriptor* LayoutTableView::FindField(int32_t field_id) const {
  const document::Document* document = GetDocument();
  return document && document->field_catalog ? document->field_catalog->FindField(field_id) : nullptr;
}

// Looks the id up within this table's own field table, where FindField goes by the id alone.
const FieldDescriptor* LayoutTableView::FindTableField(int32_t field_id) const {
  const document::Document* document = GetDocument();
  if (!document || !document->field_catalog) return nullptr;
  return document->field_catalog->FindFieldInTable(field_id, style_.field_table);
}

// Gives one edge more than there are columns, starting at 0: widths 100 and 50 at zoom 2 give 0,
// 200, 300. The list holds at least the 0, which FindVisibleColumns needs to subtract one from its
// size.
std::vector<float> LayoutTableView::ColumnEdges() {
  std::vector<float> edges{0.0F};
  Layout* layout = GetLayout();
  if (!layout) return edges;
  for (size_t i = 0; i < layout->GetColumnCount(); ++i)
    edges.push_back(edges.back() + Zoom() * layout->GetColumn(i)->width);
  return edges;
}

// Both ends of the result are inclusive, and they count only if `any` is set. With edges 0, 100,
// 200, 300, an offset of 120 and a client width of 100, the first right edge beyond 120 is that of
// column 1 and the first beyond 220 that of column 2, so 1 to 2 are painted. Where no edge lies
// far enough right, the last column is taken.
LayoutTableView::VisibleColumns LayoutTableView::FindVisibleColumns(const std::vector<float>& edges,
                                                                    float client_width) const {
  VisibleColumns result;
  const size_t count = edges.size() - 1;
  if (count == 0) return result;
  const auto ox = static_cast<float>(const_cast<LayoutTableView*>(this)->GetCanvas().GetHorizontalOffset());
  size_t first = count - 1;
  for (size_t i = 0; i < count; ++i)
    if (edges[i + 1] > ox) {
      first = i;
      break;
    }
  size_t last = count - 1;
  for (size_t i = first; i < count; ++i)
    if (edges[i + 1] > ox + client_width) {
      last = i;
      break;
    }
  result.first = first;
  result.last = last;
  result.any = true;
  return result;
}

// Finds the rows that touch a vertical span by two binary searches, as a half-open range. With a
// header of 30, rows of 20 and ten rows, the span 75 to 115 gives 2 to 5: row 2 ends at 90, row 4
// starts at 110 and row 5 at 130. A height that is not a number fails the negated test and gives
// an empty range, as a non-finite span does.
LayoutTableView::RowRange LayoutTableView::FindRowRange(float top, float bottom) const {
  const RowList& list = *const_cast<LayoutTableView*>(this)->GetVisibleRows();
  const size_t count = list.GetRowCount();
  // Row k's band starts at header + k x row height; the positions grow with k.
  // Rows without height (a damaged setting) are never painted.
  if (!(row_height_ > 0) || !std::isfinite(top) || !std::isfinite(bottom)) return {0, 0};
  auto row_top = [&](size_t k) { return header_height_ + static_cast<float>(k) * row_height_; };
  size_t lo = 0, hi = count;
  while (lo < hi) {  // first row whose bottom lies below `top`
    const size_t mid = lo + (hi - lo) / 2;
    if (row_top(mid) + row_height_ <= top)
      lo = mid + 1;
    else
      hi = mid;
  }
  RowRange range{lo, lo};
  hi = count;
  // Starting from the first result keeps the end from falling below the start.
  size_t end_lo = lo;
  while (end_lo < hi) {  // first row that starts at or below `bottom`
    const size_t mid = end_lo + (hi - end_lo) / 2;
    if (row_top(mid) < bottom)
      end_lo = mid + 1;
    else
      hi = mid;
  }
  range.end = end_lo;
  return range;
}

// Takes a content point and returns -1 on the header, below the last row or beside the row
// rectangles. With a header of 30 and rows of 20, y 70 is the lower edge of row 1 and the search
// gives 1, not 2.
int32_t LayoutTableView::RowIndexAt(FloatPoint p) const {
  const RowList& list = *const_cast<LayoutTableView*>(this)->GetVisibleRows();
  if (list.GetRowCount() == 0 || !(row_height_ > 0) || !std::isfinite(p.x) || !std::isfinite(p.y)) return -1;
  // The header is drawn over the rows scrolled beneath it: a point on it is
  // on no row.
  const auto header_top = static_cast<float>(const_cast<LayoutTableView*>(this)->GetCanvas().GetVerticalOffset());
  if (p.y < header_top + header_height_) return -1;
  // Edges count: a point on the boundary of two rows belongs to the first.
  const RowRange range = FindRowRange(p.y - 1, p.y + 1);
  for (size_t k = range.first; k < range.end && k < list.GetRowCount(); ++k)
    if (Holds(list.GetRow(k)->GetTableRect(), p)) return static_cast<int32_t>(k);
  return -1;
}

Row* LayoutTableView::RowAt(FloatPoint p) const {
  const int32_t index = RowIndexAt(p);
  return index < 0 ? nullptr : const_cast<LayoutTableView*>(this)->GetVisibleRows()->GetRow(static_cast<size_t>(index));
}

// Mouse points arrive relative to the window, while the rectangles recorded by painting include
// the scroll offset: x 10 at an offset of 120 becomes 130. Every hit test must convert first, and
// once only.
FloatPoint LayoutTableView::ToContent(FloatPoint client) const {
  auto& canvas = const_cast<LayoutTableView*>(this)->GetCanvas();
  return {client.x + static_cast<float>(canvas.GetHorizontalOffset()),
          client.y + static_cast<float>(canvas.GetVerticalOffset())};
}

// --- Painting ---

void LayoutTableView::Draw(const FloatRect& client) {
  if (!GetDocument() || !HasColumns()) return;
  ViewCanvas& canvas = GetCanvas();
  // These three are read by the paint helpers called below, so they must be set before any row or
  // header is painted.
  printing_ = canvas.IsPrinting();
  paint_width_ = GetContentWidth();
  client_width_ = client.width;
  // The column bodies before the rows, so the focus frames of this paint
  // stand on this paint's columns.
  {
    const std::vector<float> edges = ColumnEdges();
    Layout& layout = *GetLayout();
    for (size_t i = 0; i < layout.GetColumnCount(); ++i)
      layout.GetColumn(i)->header_rect = {edges[i], header_height_, edges[i + 1] - edges[i],
                                          GetContentHeight() - header_height_};
  }
  // The header comes second because it must cover the rows scrolled beneath it.
  PaintRows(client);
  PaintHeader();
}

// Draws at the vertical scroll offset, so the header stays at the top of the window. Grips and
// header cells must get one entry per column in column order, since the mouse methods use their
// position in the list as the column index.
void LayoutTableView::PaintHeader() {
  ViewCanvas& canvas = GetCanvas();
  Layout& layout = *GetLayout();
  grips_.clear();
  header_cells_.clear();
  filter_buttons_.clear();
  const float z = Zoom(), top = static_cast<float>(canvas.GetVerticalOffset()), H = header_height_,
              W = paint_width_, content_height = GetContentHeight();
  // A negative kind stands for a table without auto filter. The buttons are left out on paper.
  const bool buttons = style_.auto_filter_kind >= 0 && !printing_ &&
                       GetDocument()->IsAutoFilterOn(style_.auto_filter_kind);
  const float v = buttons ? 20.0F * z : 0.0F;
  canvas.FillRect({0, top, W, H}, ColourWhite(), kNoClip);
  const size_t count = layout.GetColumnCount();
  // A target equal to the column count means a drop behind the last column, so the marker stands
  // at the table's right edge.
  if (drag_target_ >= 0 && static_cast<size_t>(drag_target_) == count)
    canvas.DrawLine({W, top}, {W, content_height}, 0, 2, ColourMarkerBlue());
  const SortBy* key = HeaderSortAllowed() ? MarkedSortKey() : nullptr;
  float x = 0;
  for (size_t i = 0; i < count; ++i) {
    LayoutColumn& column = *layout.GetColumn(i);
    // b is where the filter button begins, or the column's right edge without one, and the sort
    // arrow is placed from it. A column at 100 of width 80 with a button at zoom 1 has b at 160
    // and its arrow from 148 to 156.
    const float w = z * column.width, right = x + w, b = right - v;
    const bool sorted = key && key->field_id == column.field_id;
    const auto index = static_cast<int32_t>(i);
    // Tints the column being dragged and, until the next press, the one last pressed or moved.
    if (index == drag_source_ || (index == moved_column_ && !printing_))
      canvas.FillRect({x, top, w, H}, ColourSelectionBlue(), kNoClip);
    if (index == resize_column_)
      canvas.DrawLine({right, top}, {right, content_height}, 0, 2, ColourMarkerBlue());
    else if (index == drag_target_)
      canvas.DrawLine({x, top}, {x, content_height}, 0, 2, ColourMarkerBlue());
    else
      canvas.DrawLine({right, top}, {right, top + H}, 0, 1, ColourGrey100());
    if (v > 0) canvas.FillRect({b, top, v, H}, ColourGrey240(), kNoClip);
    const unsigned align = i == 0 ? 0U : AlignmentFlag(column.alignment);
    // A sorted column keeps 20 units free for the arrow, others the style's room. A sorted column
    // of 100 with a filter button leaves 60 for the caption at zoom 1.
    const float caption_width = w - v - (sorted ? 20.0F : style_.caption_right_room) * z;
    if (style_.caption_below_top)
      canvas.DrawTextInFontColour(column.GetCaption(style_.field_table), *header_font_,
                                  {x + 5 * z, top + 5 * z, caption_width, H}, kTextWordEllipsis | kTextSingleLine | align);
    else
      canvas.DrawTextInFontColour(column.GetCaption(style_.field_table), *header_font_, {x + 5 * z, top, caption_width, H},
                                  kTextWordEllipsis | kTextSingleLine | kTextVCentre | align);
    if (sorted) {
      const float m = top + H / 2;
      // y grows downwards, so the descending arrow points up and the ascending one down.
      if (key->IsDescending())
        canvas.FillPolygon({{b - 12 * z, m + 3.5F * z}, {b - 4 * z, m + 3.5F * z}, {b - 8 * z, m - 4.5F * z}},
                           ColourGrey50(), kNoClip);
      else
        canvas.FillPolygon({{b - 12 * z, m - 4.5F * z}, {b - 4 * z, m - 4.5F * z}, {b - 8 * z, m + 3.5F * z}},
                           ColourGrey50(), kNoClip);
    }
    if (v > 0) {
      canvas.DrawLine({b, top}, {b, top + H}, 0, 1, ColourGrey100());
      canvas.DrawBitmapStretched(column.auto_filtered ? 325 : 326,
                                 {b + (v - 16 * z) / 2, top + (H - 16 * z) / 2, 16 * z, 16 * z}, {16, 16});
    }
    // Holds the column's body below the header, in spite of its name; the cell cursor takes a
    // cell's x and width from it.
    column.header_rect = {x, H, w, content_height - H};
    // The grip reaches 3 units to both sides of the edge and the header cell stops 4 units short
    // of it, so a press cannot resize and sort at once. A column from 100 to 200 has its grip at
    // 197 to 203 and its cell at 104 to 196.
    grips_.push_back({right - 3 * z, top, 6 * z, H});
    header_cells_.push_back({x + 4 * z, top, w - 8 * z, H});
    // Without buttons v is 0, and the strict comparisons of HitTestFilterButton cannot match a
    // rectangle without width.
    filter_buttons_.push_back({{b, top, v, H}, column.field_id});
    x = right;
  }
  canvas.DrawLine({0, top}, {x, top}, 0, 1, ColourGrey200());
  canvas.DrawLine({0, top + H}, {x, top + H}, 0, 1, ColourGrey100());
}

// Paints just the rows that touch the window, so the cost follows the window and not the table.
void LayoutTableView::PaintRows(const FloatRect& client) {
  ViewCanvas& canvas = GetCanvas();
  RowList& list = *GetVisibleRows();
  const float I = row_height_, H = header_height_, W = paint_width_, z = Zoom();
  const auto oy = static_cast<float>(canvas.GetVerticalOffset());
  const RowRange range = FindRowRange(oy, oy + client.height);
  BeginRowPaint(range.first);
  print_grid_lines_.clear();
  open_grid_runs_.clear();
  next_grid_run_ = 0;
  const bool grouped = IsGrouped();
  GroupSortBy* record = GetLayout()->GetGroupSortBy();
  for (size_t j = range.first; j < range.end; ++j) {
    Row& row = *list.GetRow(j);
    const float y = H + static_cast<float>(j) * I;
    // Rows outside the clip keep the rectangles of the rebuild; those drawn
    // get the present width.
    row.table_rect = {0, y + 1, W, I - 1};
    const bool highlighted = row.selected && !printing_;
    // The order counts, as each step paints over the one before: selection, level stripes, cells,
    // then separators.
    if (highlighted) canvas.FillRect({0, y, W, I}, ColourSelectionBlue(), kNoClip);
    PaintLevelStripes(row, y, highlighted);
    if (row.IsGroupRow()) {
      // PaintBandRow reads the record without testing it, so bands are skipped when the layout has
      // none.
      if (record) PaintBandRow(static_cast<GroupRow&>(row), j, y, highlighted);
    } else {
      PaintLeafRow(row, j, y, highlighted);
    }
    if (grouped && style_.grid_lines) {
      const Row* previous = j > 0 ? list.GetRow(j - 1) : nullptr;
      const float level = static_cast<float>(row.level);
      // A band one level deeper than the row above starts its upper line at the parent's indent,
      // which closes the step between them: level 2 under level 1 starts at 10 instead of 20 at
      // zoom 1. Unless the style accepts any row above, that row must be a band too.
      const float x0 = row.IsGroupRow() && previous && previous->level < row.level && (style_.any_previous_row || previous->IsGroupRow())
                           ? (level - 1) * 10 * z
                           : level * 10 * z;
      canvas.DrawLine({x0, y}, {W, y}, 0, 1, ColourGrey200());
      canvas.DrawLine({level * 10 * z, y + I}, {W, y + I}, 0, 1, ColourGrey200());
    }
  }
  // Drawn after all rows, so that no row's fill covers a line.
  DrawPrintGridLines();
  const float bottom = H + static_cast<float>(range.end > range.first ? range.end : range.first) * I;
  canvas.DrawLine({0, H}, {W, H}, 0, 1, style_.closing_colour);
  canvas.DrawLine({0, bottom}, {W, bottom}, 0, 1, style_.closing_colour);
  if (style_.closing_vertical_line) canvas.DrawLine({W, H}, {W, GetContentHeight()}, 0, 1, style_.closing_colour);
}

// Paints a 10 unit stripe for each level above the row, in that level's colour: a level 3 row has
// stripes at 0, 10 and 20. A highlighted row keeps its selection fill and gets just the dividing
// lines. Levels without a format are skipped.
void LayoutTableView::PaintLevelStripes(const Row& row, float y, bool highlighted) {
  if (!IsGrouped()) return;
  GroupSortBy* record = GetLayout()->GetGroupSortBy();
  const float z = Zoom();
  for (uint32_t l = 0; l < row.level; ++l) {
    if (!record || l >= record->levels.size() || !record->levels[l]) continue;
    if (!highlighted)
      GetCanvas().FillRect({static_cast<float>(l) * 10 * z, y, 10 * z, row_height_}, record->levels[l]->back_colour, kNoClip);
    GetCanvas().DrawLine({static_cast<float>(l) * 10 * z, y}, {static_cast<float>(l) * 10 * z, y + row_height_}, 0, 1,
                         ColourGrey200());
  }
}

// The box starts 7 units left of the row's indent: at level 1 and zoom 1 it spans x 3 to 12. It is
// stored in the row because OnLButtonUp tests the release against it.
void LayoutTableView::PaintOutlineBox(Row& row, float y, RgbaColour colour) {
  const float z = Zoom();
  const FloatRect box{static_cast<float>(row.level) * 10 * z - 7 * z, y + 5 * z, 9 * z, 9 * z};
  DrawOutlineChevron(GetCanvas(), box, z, row.expanded, colour);
  row.toggle_rect = box;
}

// One line at most: the resize marker wins over the drop marker, and that over the grid line. A
// drop behind the last column matches no index here and is drawn by PaintHeader alone.
void LayoutTableView::PaintColumnMarkers(size_t column, float left, float right, float y, bool grid_line) {
  const auto index = static_cast<int32_t>(column);
  if (index == resize_column_)
    GetCanvas().DrawLine({right, y}, {right, y + row_height_}, 0, 2, ColourMarkerBlue());
  else if (index == drag_target_)
    GetCanvas().DrawLine({left, y}, {left, y + row_height_}, 0, 2, ColourMarkerBlue());
  else if (grid_line)
    PaintGridLine(right, y, y + row_height_);
}

// On screen the piece is drawn at once; for print, pieces at the same x are joined into long runs
// first. Rows of 20 with a line at 50 to 70 and 70 to 90 give one run from 50 to 90; after a row
// without the line, a piece from 110 opens a new run.
void LayoutTableView::PaintGridLine(float x, float top, float bottom) {
  if (!printing_) {
    GetCanvas().DrawLine({x, top}, {x, bottom}, 0, 1, ColourGrey200());
    return;
  }
  // Rows are painted downwards, so a line joins the run of its x when it
  // starts where that run ends: rows follow each other at row_height_, and a
  // run ends at a row without the line.
  const size_t count = open_grid_runs_.size();
  // Rows repeat their lines in much the same order, so the search starts behind the run used last
  // and wraps round. A full round without this x means a new one.
  for (size_t k = 0; k < count; ++k) {
    const size_t slot = (next_grid_run_ + k) % count;
    GridRun& run = print_grid_lines_[open_grid_runs_[slot]];
    if (run.x != x) continue;
    next_grid_run_ = slot + 1;
    // The hundredth of a row height absorbs rounding between one row's computed bottom and the
    // next row's top. A piece repeated within a row, as PaintLeafRow does with the level line,
    // also lands here and leaves the run as it is.
    if (top <= run.bottom + row_height_ / 100) {
      run.bottom = std::max(run.bottom, bottom);
    } else {
      open_grid_runs_[slot] = print_grid_lines_.size();
      print_grid_lines_.push_back({x, top, bottom});
    }
    return;
  }
  open_grid_runs_.push_back(print_grid_lines_.size());
  print_grid_lines_.push_back({x, top, bottom});
  next_grid_run_ = count + 1;
}

void LayoutTableView::DrawPrintGridLines() {
  // Sorting breaks the indices kept in open_grid_runs_, so no piece may be added after it until
  // the lists are cleared below.
  std::sort(print_grid_lines_.begin(), print_grid_lines_.end(),
            [](const GridRun& a, const GridRun& b) { return a.x != b.x ? a.x < b.x : a.top < b.top; });
  for (const GridRun& run : print_grid_lines_)
    GetCanvas().DrawLine({run.x, run.top}, {run.x, run.bottom}, 0, 1, ColourGrey200());
  print_grid_lines_.clear();
  open_grid_runs_.clear();
  next_grid_run_ = 0;
}

void LayoutTableView::PaintBandRow(GroupRow& band, size_t index, float y, bool highlighted) {
  ViewCanvas& canvas = GetCanvas();
  Layout& layout = *GetLayout();
  GroupSortBy* record = layout.GetGroupSortBy();
  const float z = Zoom(), I = row_height_, W = paint_width_, level = static_cast<float>(band.level);
  // The band font is shared by all bands and its colour is changed for this one, so the method
  // must reach the line that puts it back.
  const RgbaColour saved = band_font_->colour;
  // Level 1 takes format 0. Level 0 gets an index past the end, which the test below turns into no
  // format.
  const size_t format = band.level > 0 ? band.level - 1 : record->levels.size();
  if (BandFormatsApply() && format < record->levels.size() && record->levels[format]) {
    if (!highlighted)
      canvas.FillRect({level * 10 * z, y, W - level * 10 * z, I}, record->levels[format]->back_colour, kNoClip);
    band_font_->colour = record->levels[format]->colour;
  }
  const RgbaColour text_colour = highlighted ? ColourWhite() : band_font_->colour;
  // The title runs over the following columns while they show no summary.
  float span = layout.GetColumnCount() ? z * layout.GetColumn(0)->width - 10 * z * level : 0;
  // With columns of 100, 50 and 60, the third summarised, a level 1 band at zoom 1 starts with 90
  // and adds 50. The title then runs from 15 for 135 units and ends at 150, where the summary
  // begins.
  for (size_t c = 1; c < layout.GetColumnCount(); ++c) {
    const FieldDescriptor* field = FindTableField(layout.GetColumn(c)->field_id);
    // A field the catalogue does not describe ends the title like a summarised one.
    if (!field || field->summary_kind != SummaryKind::kNone) break;
    span += z * layout.GetColumn(c)->width;
  }
  canvas.DrawText(band.GetTitle(), *band_font_, {10 * z * level + 5 * z, y, span - 5 * z, I}, text_colour,
                  kTextWordEllipsis | kTextSingleLine | kTextVCentre);
  if (!band.children.empty() || style_.box_on_empty_bands) PaintOutlineBox(band, y, band_font_->colour);
  const std::vector<float> edges = ColumnEdges();
  const VisibleColumns visible = FindVisibleColumns(edges, client_width_);
  for (size_t c = visible.first; visible.any && c <= visible.last; ++c) {
    const float x = edges[c], w = edges[c + 1] - edges[c];
    // Comes before the text, which would otherwise vanish under a cell fill.
    PaintFocus(c, index, band, x, w, y);
    if (c > 0) {
      LayoutColumn& column = *layout.GetColumn(c);
      canvas.DrawText(band.GetValue(column.field_id)->to_text(), *band_font_, {x + 5 * z, y, w - 5 * z, I}, text_colour,
                      kCellTextFlags | AlignmentFlag(column.alignment));
      BandCellExtra(band, column, {x + 5 * z, y, w - 5 * z, I}, text_colour);
    }
    PaintColumnMarkers(c, x, x + w, y, false);
  }
  canvas.DrawLine({W, y}, {W, y + I}, 0, 1, style_.band_end_colour);
  band_font_->colour = saved;
}

FloatRect LayoutTableView::FirstColumnTextRect(const Row& row, float x, float w, float y) const {
  // In a grouped table the text stands one more step to the right, leaving room for the outline
  // box. Level 2 in a first column of 100 starts at 30 and is 70 wide at zoom 1.
  const float z = Zoom();
  float start = 10 * z * static_cast<float>(row.level);
  if (const_cast<LayoutTableView*>(this)->IsGrouped()) start += 10 * z;
  return {start, y, x + w - start, row_height_};
}

void LayoutTableView::PaintCellText(Row& row, size_t column, LayoutColumn& layout_column, const FloatRect& rect,
                                    bool highlighted) {
  ViewCanvas& canvas = GetCanvas();
  std::wstring text = CellText(row, column);
  // Notebook texts kept as HTML show as plain text (the tag in lower case only).
  if (style_.field_table == FieldTableKind::kActivity && layout_column.field_id == kTaskNoteField &&
      text.starts_with(L"<html>"))
    text = ConvertHtmlToText(text, false);
  const float z = Zoom();
  if (IsUserFieldId(layout_column.field_id)) {
    if (const uint16_t bitmap = IndicatorBitmap(text, highlighted)) {
      // Centres on the whole column, so it needs cell_left_, which PaintLeafRow sets before the
      // call; the text rectangle is already indented.
      const float w = z * layout_column.width;
      canvas.DrawBitmap(bitmap, {cell_left_ + w / 2 - 7 * z, rect.y + row_height_ / 2 - 7 * z, 14 * z, 14 * z});
      return;
    }
  }
  const unsigned align = column == 0 ? 0U : AlignmentFlag(layout_column.alignment);
  // The first column's text keeps its indent even when that cuts it: the
  // stripes and outline boxes left of it say where the row stands, and the
  // ellipsis says the text is cut.
  canvas.DrawText(text, *cell_font_, rect, highlighted ? ColourWhite() : cell_font_->colour, kCellTextFlags | align);
}

void LayoutTableView::PaintLeafRow(Row& row, size_t index, float y, bool highlighted) {
  Layout& layout = *GetLayout();
  const float z = Zoom();
  const std::vector<float> edges = ColumnEdges();
  const VisibleColumns visible = FindVisibleColumns(edges, client_width_);
  for (size_t c = visible.first; visible.any && c <= visible.last; ++c) {
    LayoutColumn& column = *layout.GetColumn(c);
    const float x = edges[c], w = edges[c + 1] - edges[c];
    const FloatRect rect = c == 0 ? FirstColumnTextRect(row, x, w, y) : FloatRect{x + 5 * z, y, w - 5 * z, row_height_};
    PaintFocus(c, index, row, x, w, y);
    cell_left_ = x;
    PaintCellText(row, c, column, rect, highlighted);
    if (c == 0 && style_.box_on_leaf_parents && !row.children.empty()) PaintOutlineBox(row, y, ColourBlack());
    PaintColumnMarkers(c, x, x + w, y, style_.grid_lines);
    if (IsGrouped() && style_.grid_lines) {
      const float lx = static_cast<float>(row.level) * 10 * z;
      PaintGridLine(lx, y, y + row_height_);
    }
  }
}

// Painting, clipboard and AutoFit take their text from here, so an override changes them together.
// A band shows its title in the first column instead of a field value; a missing column gives an
// empty text.
std::wstring LayoutTableView::CellText(Row& row, size_t column) {
  Layout* layout = GetLayout();
  LayoutColumn* layout_column = layout ? layout->GetColumn(column) : nullptr;
  if (!layout_column) return {};
  if (column == 0 && row.IsGroupRow()) return static_cast<GroupRow&>(row).GetTitle();
  return row.GetValue(layout_column->field_id)->to_text();
}

// --- Clipboard ---

std::wstring LayoutTableView::GetClipboardText() {
  Layout* layout = GetLayout();
  if (!layout) return {};
  std::wstring text;
  const size_t count = layout->GetColumnCount();
  // Every caption is followed by a tab, while row cells are only separated by one, so the caption
  // line ends in a tab and the row lines do not. The last row gets no line break.
  for (size_t c = 0; c < count; ++c) {
    text += layout->GetColumn(c)->GetCaption(style_.field_table);
    text += L'\t';
  }
  text += L'\n';
  RowList& list = *GetVisibleRows();
  for (size_t r = 0; r < list.GetRowCount(); ++r) {
    if (r > 0) text += L'\n';
    for (size_t c = 0; c < count; ++c) {
      if (c > 0) text += L'\t';
      text += CellText(*list.GetRow(r), c);
    }
  }
  return text;
}

// --- Mouse ---

int32_t LayoutTableView::HitTestFilterButton(FloatPoint point) const {
  const FloatPoint p = ToContent(point);
  for (const FilterButton& button : filter_buttons_) {
    const FloatRect& r = button.rect;
    if (r.x < p.x && p.x < r.x + r.width && r.y < p.y && p.y < r.y + r.height) return button.field_id;
  }
  // 1 is the answer for no button, so callers must not take it for a column's field.
  return 1;
}

bool LayoutTableView::OnMouseMove(uint32_t flags, FloatPoint point) {
  Layout* layout = GetLayout();
  if (!layout) return false;
  const FloatPoint p = ToContent(point);
  // While a resize or a drag runs, the cursor chosen for it stays even when the pointer leaves the
  // header.
  if (resize_column_ < 0 && drag_source_ < 0) requested_cursor_ = TableCursor::kArrow;
  for (const FloatRect& grip : grips_)
    if (Holds(grip, p)) {
      requested_cursor_ = TableCursor::kSizeWE;
      break;
    }
  bool result = false;
  if (flags & kMouseLeftButton) {
    // Right of the last column the target becomes the column count, a drop at the end. A target
    // may be set without a drag under way; OnLButtonUp acts only when a source is set too.
    if (p.x > GetContentWidth()) {
      drag_target_ = static_cast<int32_t>(header_cells_.size());
      result = true;
    } else {
      for (size_t i = 0; i < header_cells_.size(); ++i)
        if (Holds(header_cells_[i], p)) {
          requested_cursor_ = TableCursor::kSizeAll;
          drag_target_ = static_cast<int32_t>(i);
          result = true;
          break;
        }
    }
  }
  if (resize_column_ >= 0) {
    LayoutColumn* column = layout->GetColumn(static_cast<size_t>(resize_column_));
    if (!column) {
      resize_column_ = -1;
      return result;
    }
    const float z = Zoom();
    float left = 0;
    for (int32_t i = 0; i < resize_column_; ++i) left += z * layout->GetColumn(static_cast<size_t>(i))->width;
    float minimum = 30 * z;
    // The first column must also hold the indents, so each level of depth adds 20 units: three
    // levels give a minimum of 90 at zoom 1.
    if (resize_column_ == 0) minimum += 20 * z * static_cast<float>(GetVisibleRows()->GetDeepestLevel());
    const float wanted = std::isfinite(p.x) ? p.x - left : minimum;
    // The width is stored without zoom, as painting multiplies it in again. At zoom 2, a column
    // starting at 200 with the pointer at 300 becomes 50 wide. A pointer position that is not
    // finite gives the minimum.
    column->width = std::max(wanted, minimum) / z;
    result = true;
  }
  return result;
}

// A press on the marked column flips its direction, and a press on another column starts with type
// 0 and drops the former keys. When the first key is the marked one, a flip changes it in place
// and the keys behind it survive; in the last-key style the flipped key is left alone.
void LayoutTableView::ToggleHeaderSort(size_t column_index) {
  Layout& layout = *GetLayout();
  GroupSortBy* record = layout.GetGroupSortBy();
  LayoutColumn* column = layout.GetColumn(column_index);
  if (!record || !column || !HeaderSortAllowed()) return;
  SortBy* key = MarkedSortKey();
  if (style_.sort_by_last_key) {
    // Must be worked out before ClearSortBys, which removes the key it is read from.
    const int32_t type = key && key->field_id == column->field_id ? (key->IsDescending() ? 0 : 1) : 0;
    record->ClearSortBys();
    record->AddSortBy(column->field_id, type);
  } else if (key && key->field_id == column->field_id) {
    key->type = key->type == 0 ? 1 : 0;
  } else {
    record->ClearSortBys();
    record->AddSortBy(column->field_id, 0);
  }
  if (root_) SortRows(*root_);
}

// Tries grips, then header cells, then rows. A header hit ends the press there unless the style
// lets it go on to the row selection.
bool LayoutTableView::OnLButtonDown(uint32_t /*flags*/, FloatPoint point) {
  BeforePress();
  if (!GetLayout()) return false;
  moved_column_ = -1;
  const FloatPoint p = ToContent(point);
  bool hit = false;
  for (size_t i = 0; i < grips_.size(); ++i)
    if (Holds(grips_[i], p)) {
      resize_column_ = static_cast<int32_t>(i);
      hit = true;
      break;
    }
  if (hit && !style_.select_on_header_press) return true;
  for (size_t i = 0; i < header_cells_.size(); ++i)
    if (Holds(header_cells_[i], p)) {
      // The press sorts at once, before it is known whether a drag follows, and also makes this
      // column the source of a possible drag.
      drag_source_ = moved_column_ = static_cast<int32_t>(i);
      requested_cursor_ = TableCursor::kSizeAll;
      ToggleHeaderSort(i);
      hit = true;
      break;
    }
  if (hit && !style_.select_on_header_press) return true;
  RowList& list = *GetVisibleRows();
  const int32_t index = RowIndexAt(p);
  // An index of -1 matches no row, so a press on the header or below the last row clears the
  // selection.
  for (size_t i = 0; i < list.GetRowCount(); ++i) list.GetRow(i)->selected = static_cast<int32_t>(i) == index;
  AfterPress(p);
  return hit;
}

bool LayoutTableView::OnLButtonUp(uint32_t /*flags*/, FloatPoint point) {
  Layout* layout = GetLayout();
  bool changed = false;
  if (layout && drag_source_ >= 0 && drag_target_ >= 0) {
    layout->MoveColumn(static_cast<size_t>(drag_source_), static_cast<size_t>(drag_target_));
    // The target counts the columns as they stood before the move. Dragging column 1 to target 3
    // leaves it at 2, since its own removal shifts the rest; dragging 3 to 1 leaves it at 1.
    moved_column_ = drag_source_ < drag_target_ ? drag_target_ - 1 : drag_target_;
    changed = true;
  }
  // Reset on every release, moved or not; a resize index left behind would let the next mouse move
  // change the width.
  resize_column_ = drag_source_ = drag_target_ = -1;
  requested_cursor_ = TableCursor::kArrow;
  const FloatPoint p = ToContent(point);
  // Only rows painted have an outline box; a box lies inside its row's band.
  if (Row* row = RowAt(p); row && !row->children.empty() && Holds(row->GetToggleRect(), p)) {
    if (row->IsGroupRow() || style_.box_on_leaf_parents) {
      // Just the flag changes here; the list shows the children, or drops them, when the rows are
      // next flattened.
      row->expanded = !row->expanded;
      changed = true;
    }
  }
  return style_.release_always_repaints || changed;
}

bool LayoutTableView::OnLButtonDblClk(uint32_t /*flags*/, FloatPoint point) {
  if (!GetLayout()) return false;
  const FloatPoint p = ToContent(point);
  bool toggled = false;
  // The whole band row answers to a double click, not just its outline box.
  if (Row* row = RowAt(p); row && row->IsGroupRow()) {
    row->expanded = !row->expanded;
    toggled = true;
  }
  for (size_t i = 0; i < grips_.size(); ++i)
    if (Holds(grips_[i], p) && GetLayout()->GetColumn(i)) {
      AutoFit(i);
      break;
    }
  return toggled;
}

void LayoutTableView::AutoFit(size_t column_index) {
  Layout& layout = *GetLayout();
  LayoutColumn* column = layout.GetColumn(column_index);
  ViewCanvas& canvas = GetCanvas();
  // Texts cannot be measured without a device, so the width then stays as it is.
  if (!column || !canvas.HasDevice()) return;
  const float z = Zoom();
  // Starting from the caption keeps the column wide enough for it when all cells are shorter.
  float widest = canvas.MeasureText(column->GetCaption(style_.field_table), *header_font_).x;
  const bool has_record = layout.GetGroupSortBy() != nullptr;
  RowList& list = *GetVisibleRows();
  // Measures every row of the list, including those scrolled out of the window, so the cost grows
  // with the table.
  for (size_t r = 0; r < list.GetRowCount(); ++r) {
    Row& row = *list.GetRow(r);
    float width = 0;
    if (column_index == 0 && row.IsGroupRow() && has_record)
      width = canvas.MeasureText(static_cast<GroupRow&>(row).GetTitle(), *header_font_).x;
    else
      width = canvas.MeasureText(CellText(row, column_index), *cell_font_).x;
    if (column_index == 0) width += style_.fit_level_indent * z * static_cast<float>(row.level);
    widest = std::max(widest, width);
  }
  // Nothing to measure (no rows, empty texts) still leaves a column one can
  // grab and widen: never below the width a drag may make.
  float minimum = 30 * z;
  if (column_index == 0) minimum += 20 * z * static_cast<float>(list.GetDeepestLevel());
  // Measured widths include the zoom and the stored one does not: at zoom 2, a widest text of 180
  // with a fit room of 10 gives 100.
  column->width = std::max(widest + style_.fit_room * z, minimum) / z;
}

// --- Band summaries ---

namespace {

// Bands hidden under a closed one are not in the list and are not reached.
template <typename Drop>
void ForEachVisibleBand(RowList& list, Drop drop) {
  for (size_t i = 0; i < list.GetRowCount(); ++i)
    if (GroupItem* item = list.GetRow(i)->GetGroupItem()) drop(*item);
}

}  // namespace

void LayoutTableView::DropProjectBaselineSummaries() {
  // Baseline variance summaries go together with the project baseline's; the three methods below
  // leave them in place.
  ForEachVisibleBand(*GetVisibleRows(), [](GroupItem& item) { item.DropProjectBaselineSummaries(); });
  ForEachVisibleBand(*GetVisibleRows(), [](GroupItem& item) { item.DropBaselineVarianceSummaries(); });
}
void LayoutTableView::DropPrimaryBaselineSummaries() {
  ForEachVisibleBand(*GetVisibleRows(), [](GroupItem& item) { item.DropPrimaryBaselineSummaries(); });
}
void LayoutTableView::DropSecondaryBaselineSummaries() {
  ForEachVisibleBand(*GetVisibleRows(), [](GroupItem& item) { item.DropSecondaryBaselineSummaries(); });
}
void LayoutTableView::DropTertiaryBaselineSummaries() {
  ForEachVisibleBand(*GetVisibleRows(), [](GroupItem& item) { item.DropTertiaryBaselineSummaries(); });
}

// The focused cell's red frames, and the salmon frames of the rows picked in
// its column; nothing while printing.
void LayoutTableView::PaintEditableCell(const CellCursor& cursor, size_t column, size_t row_index, float x, float w,
                                        float y, bool edited, bool saved) {
  ViewCanvas& canvas = GetCanvas();
  // The rectangle spares the cell's first unit at the left and top, where the grid lines run. An
  // unsaved edit takes precedence over a saved value.
  const FloatRect cell{x + 1, y + 1, w - 1, row_height_ - 1};
  if (edited)
    canvas.FillRect(cell, ColourSkyBlue(), kNoClip);
  else if (saved)
    canvas.FillRect(cell, ColourMintGreen(), kNoClip);
  // The cursor cell gets no slate frame, as PaintCursorFrames puts its own there. On paper the
  // fill remains and the frame is left out.
  const bool is_cursor_cell = cursor.GetColumnIndex() == static_cast<int32_t>(column) &&
                              cursor.GetRowIndex() == static_cast<int32_t>(row_index);
  if (!printing_ && !is_cursor_cell) canvas.FrameRect(cell, 1, ColourSlate(), kNoClip);
}

void LayoutTableView::PaintCursorFrames(const CellCursor& cursor, size_t column, size_t row_index, Row& row, float x,
                                        float w, float y) {
  if (printing_) return;
  ViewCanvas& canvas = GetCanvas();
  if (row.selected && cursor.GetColumnIndex() == static_cast<int32_t>(column) &&
      cursor.GetRowIndex() == static_cast<int32_t>(row_index)) {
    // The cursor computes both frames from the column and row rectangles, which Draw and PaintRows
    // have written earlier in this paint, before the cells are drawn.
    canvas.FrameRect(cursor.GetFocusFrameRect(), 1, ColourRed(), kNoClip);
    canvas.FrameRect(cursor.GetEditorRect(), 1, ColourRed(), kNoClip);
  }
  // Picked rows are marked in the cursor's column alone, and bands are left out even if their
  // index is picked.
  if (row.IsGroupRow() || cursor.GetColumnIndex() != static_cast<int32_t>(column)) return;
  for (const uint32_t picked : cursor.GetSelectedIndices())
    if (picked == row_index) {
      canvas.FrameRect({x + 1, y + 1, w - 1, row_height_ - 1}, 1, ColourSalmon(), kNoClip);
      // One unit inside the first frame: in a cell from 100 to 180 the frames span 101 to 180 and
      // 102 to 179.
      canvas.FrameRect({x + 2, y + 2, w - 3, row_height_ - 3}, 1, ColourSalmon(), kNoClip);
      break;
    }
}

}  // namespace primavera::view
