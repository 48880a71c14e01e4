#pragma once
// What the tables driven by a layout share: the row tree and its visible
// rows, the four fonts and two heights, the header with its column grips,
// caption cells and auto-filter buttons, column resizing and moving, the
// header sort toggle, band toggling, auto-fit and the clipboard text. The
// activity, project and WBS tables differ in how they build and order their
// tree and in a few details of painting and mouse handling, which each one
// states in its TableStyle and its overrides.
//
// Coordinates are content pixels as floats; the canvas subtracts its scroll
// offsets when drawing and the mouse handlers add them to the client point.
// The view keeps no device context and no row pointer beyond the paint or
// rebuild that made it: hit tests run on the rows' own rectangles and on the
// header zones of the last paint, which hold only numbers and indices.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "catalog/field_types.h"
#include "platform/draw/font_descriptor.h"
#include "platform/draw/surface.h"
#include "viewmodel/group_sort.h"
#include "viewmodel/row.h"
#include "views/tables/table_common.h"
#include "views/tables/view.h"

namespace primavera {
struct FieldDescriptor;
class FieldCatalog;
}  // namespace primavera

namespace primavera::view {

class LayoutColumn;

// The indicator marks of user-defined fields: the plain bitmap of a text,
// 0 for a text that is no indicator.
uint16_t IndicatorBitmap(const std::wstring& text, bool selected);
// The text flag of a column alignment: 1 centred, 2 right, any other left.
unsigned AlignmentFlag(int32_t alignment);
inline bool IsUserFieldId(int32_t field_id) { return field_id >= 1'000'001 && field_id <= 1'999'999; }

struct TableStyle {
  // The catalogue table of captions and summary kinds.
  FieldTableKind field_table = FieldTableKind::kActivity;
  // The document's auto-filter row for this table kind shows buttons; -1 none.
  int auto_filter_kind = -1;
  // The header marks and toggles the last sort key (and a toggle leaves only
  // one key), rather than the first.
  bool sort_by_last_key = false;
  // The caption sits 5 px below the header top instead of centred.
  bool caption_below_top = false;
  // Room added to the widest text by auto-fit, unzoomed.
  float fit_room = 40.0F;
  // What auto-fit adds per level of a first-column row, unzoomed.
  float fit_level_indent = 10.0F;
  // Room kept right of an unsorted caption, unzoomed.
  float caption_right_room = 7.0F;
  // A press on a grip or caption also selects and moves the focus.
  bool select_on_header_press = false;
  // Releasing answers true even when nothing moved or toggled.
  bool release_always_repaints = true;
  // Vertical lines between cells, and in grouped tables lines between rows.
  bool grid_lines = true;
  // A band's top line starts one level further left after any shallower row,
  // not only after a shallower band.
  bool any_previous_row = true;
  // The lines under the header and the last painted row, and down the right edge.
  RgbaColour closing_colour = ColourGrey200();
  bool closing_vertical_line = false;
  RgbaColour band_end_colour = ColourGrey200();
  // Bands without rows still draw their outline box.
  bool box_on_empty_bands = false;
  // Rows with children that are no band (WBS elements) draw an outline box in
  // their first column and toggle by it.
  bool box_on_leaf_parents = false;
};

class LayoutTableView : public View {
 public:
  LayoutTableView(document::Document* document, TableStyle style);
  ~LayoutTableView() override;

  bool IsLayoutTableView() const override { return true; }
  float GetContentWidth() override;
  float GetContentHeight() override;
  float GetHeaderHeight() override { return header_height_; }
  float GetRowHeight() override { return row_height_; }
  void Rebuild() override;
  void Draw(const FloatRect& client) override;
  Row* GetSelectedRow() override;
  int32_t GetMovedColumnIndex() override { return moved_column_; }
  std::wstring GetClipboardText() override;
  void ExpandAll() override;
  void CollapseAll() override { CollapseToLevel(0); }
  void CollapseToLevel(uint16_t level) override;
  void UpdateMetrics() override;
  void SetLayout(Layout* layout) override;
  bool OnMouseMove(uint32_t flags, FloatPoint point) override;
  bool OnLButtonUp(uint32_t flags, FloatPoint point) override;
  bool OnLButtonDown(uint32_t flags, FloatPoint point) override;
  // Auto-fit measures on the surface the pane binds to the canvas for the
  // call (ViewCanvas::Pass); without one the widths stay.
  bool OnLButtonDblClk(uint32_t flags, FloatPoint point) override;

  // The field id of the auto-filter button strictly holding the client
  // point, else 1.
  int32_t HitTestFilterButton(FloatPoint point) const;
  // Re-sorts the kept tree by the layout's sort keys.
  virtual void SortRows(Row& row) = 0;
  // Drops the tree; the next Rebuild builds it from the document.
  void DropRowTree();
  RootRow* GetRoot() const { return root_.get(); }
  // The outline level below which grouping level `index` places its bands:
  // each earlier level takes max_level levels when it is a tree level, else one.
  uint32_t GetLevelBase(size_t index) const {
    return index == 0 || index > level_bases_.size() ? 0 : level_bases_[index - 1];
  }
  GroupBy* GetGroupBy(size_t index) const;

  TableCursor GetRequestedCursor() const override { return requested_cursor_; }
  void SetRowHeight(float height) { row_height_ = height; }

  void DropProjectBaselineSummaries();
  void DropPrimaryBaselineSummaries();
  void DropSecondaryBaselineSummaries();
  void DropTertiaryBaselineSummaries();

  // The zones of the last header paint, for the pane and for tests.
  const std::vector<FloatRect>& GetGrips() const { return grips_; }
  const std::vector<FloatRect>& GetHeaderCells() const { return header_cells_; }
  struct FilterButton {
    FloatRect rect;
    int32_t field_id = 0;
  };
  const std::vector<FilterButton>& GetFilterButtons() const { return filter_buttons_; }
  int32_t GetResizeColumn() const { return resize_column_; }
  int32_t GetDragSource() const { return drag_source_; }
  int32_t GetDragTarget() const { return drag_target_; }

 protected:
  // Builds the tree under a new root from the document and the layout.
  virtual void BuildRowTree(RootRow& root) = 0;
  // Whether a band gets a visible row (its children are flattened either way).
  virtual bool IsBandShown(Row& /*band*/) { return true; }
  // Whether a non-band row's children are flattened too (tree arrangements).
  virtual bool FlattensLeafChildren() const { return false; }
  // Whether a header click may change the sort keys.
  virtual bool HeaderSortAllowed() const { return true; }
  // Runs before the tree and the visible rows go.
  virtual void OnTreeDropping() {}
  // Runs after every rebuild of the visible rows.
  virtual void AfterRebuild() {}
  // Band fills and text colours of the level formats apply.
  virtual bool BandFormatsApply() const { return true; }
  // The focus frames of a cell (tables with a cursor).
  virtual void PaintFocus(size_t /*column*/, size_t /*row*/, Row& /*row*/, float /*x*/, float /*w*/, float /*y*/) {}
  void PaintCursorFrames(const CellCursor& cursor, size_t column, size_t row_index, Row& row, float x, float w,
                         float y);
  // The progress-update marks of an editable cell at column `column` of row
  // `row_index`: filled when its value was edited or saved, framed except
  // under the cursor and on paper.
  void PaintEditableCell(const CellCursor& cursor, size_t column, size_t row_index, float x, float w, float y,
                         bool edited, bool saved);
  // Drawn over a band's summary cell.
  virtual void BandCellExtra(GroupRow& /*band*/, LayoutColumn& /*column*/, const FloatRect& /*rect*/,
                             RgbaColour /*colour*/) {}
  // Hooks of the press: before the hit tests, and with the point after them.
  virtual void BeforePress() {}
  virtual void AfterPress(FloatPoint /*content*/) {}
  // Before the rows from `first` on are painted.
  virtual void BeginRowPaint(size_t /*first*/) {}
  // Painting of one non-band row.
  virtual void PaintLeafRow(Row& row, size_t index, float y, bool highlighted);
  // The first-column text rectangle of a non-band row.
  virtual FloatRect FirstColumnTextRect(const Row& row, float x, float w, float y) const;

  struct VisibleColumns {
    size_t first = 0, last = 0;
    bool any = false;
  };
  struct RowRange {
    size_t first = 0, end = 0;
  };

  float Zoom() const;
  bool IsGrouped();
  bool HasColumns();
  FontDescriptor& HeaderFont() { return *header_font_; }
  FontDescriptor& CellFont() { return *cell_font_; }
  FontDescriptor& BandFont() { return *band_font_; }
  // The sort key the header shows and toggles.
  SortBy* MarkedSortKey();
  const FieldDescriptor* FindField(int32_t field_id) const;
  const FieldDescriptor* FindTableField(int32_t field_id) const;
  // Column left edges at the zoom, with the content width last.
  std::vector<float> ColumnEdges();
  VisibleColumns FindVisibleColumns(const std::vector<float>& edges, float client_width) const;
  // The rows whose rectangles meet [top, bottom), by binary search over the
  // row positions.
  RowRange FindRowRange(float top, float bottom) const;
  // The visible row whose table rectangle holds the content point; -1 none.
  int32_t RowIndexAt(FloatPoint content) const;
  Row* RowAt(FloatPoint content) const;
  FloatPoint ToContent(FloatPoint client) const;
  static bool Holds(const FloatRect& r, FloatPoint p) { return RectHolds(r, p); }

  void PaintHeader();
  void PaintRows(const FloatRect& client);
  void PaintBandRow(GroupRow& band, size_t index, float y, bool highlighted);
  virtual void PaintLevelStripes(const Row& row, float y, bool highlighted);
  void PaintOutlineBox(Row& row, float y, RgbaColour colour);
  void PaintColumnMarkers(size_t column, float left, float right, float y, bool grid_line);
  // A vertical grid line of a row, from top to bottom.
  void PaintGridLine(float x, float top, float bottom);
  void PaintCellText(Row& row, size_t column, LayoutColumn& layout_column, const FloatRect& rect, bool highlighted);
  // The text of a cell as the clipboard and auto-fit read it.
  virtual std::wstring CellText(Row& row, size_t column);
  void ToggleHeaderSort(size_t column);
  void AutoFit(size_t column);
  void FlattenRows();
  void ComputeLevelBases();

  TableStyle style_;
  std::unique_ptr<RootRow> root_;
  std::vector<uint32_t> level_bases_;
  std::unique_ptr<FontDescriptor> header_font_, cell_font_, band_font_;
  float header_height_ = 0;
  float row_height_ = 0;
  std::vector<FloatRect> grips_;
  std::vector<FloatRect> header_cells_;
  std::vector<FilterButton> filter_buttons_;
  int32_t resize_column_ = -1;
  int32_t drag_source_ = -1;
  int32_t drag_target_ = -1;
  int32_t moved_column_ = -1;
  TableCursor requested_cursor_ = TableCursor::kArrow;
  // Painting state of the current pass only.
  float paint_width_ = 0;
  float client_width_ = 0;
  float cell_left_ = 0;
  bool printing_ = false;
  // While printing, the column grid lines of the painted rows: one line per
  // run of rows instead of one per cell keeps a page small for the printer.
  struct GridRun {
    float x, top, bottom;
  };
  std::vector<GridRun> print_grid_lines_;
  // The runs still growing, one per x (indices into print_grid_lines_), and
  // where the next line's x is looked for first: rows give their lines in
  // the same order.
  std::vector<size_t> open_grid_runs_;
  size_t next_grid_run_ = 0;
  void DrawPrintGridLines();
};

}  // namespace primavera::view
