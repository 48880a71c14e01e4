#pragma once
// A table shown inside a detail pane, beside its section list: the records
// that belong to the item selected in the partner (the table pane above),
// made again from that selection at every Rebuild. Between two calls the
// rows stay those of the selection at the last one. Rows are selected by a
// click; the header stays at the top of the visible area.
//
// Columns are either fixed (caption, width and the field that sorts them) or
// one of the layout's detail column lists. Tables with a sort-key list sort
// by a click on a header cell: the first press sorts ascending, a press on
// the same header again reverses it, a press on another header makes that
// column the only key. Tables over a layout's columns also resize (grip),
// move (drag a header onto another) and auto-fit (double click on a grip)
// their columns, storing the widths and the order in the layout.
//
// Fonts, heights and column widths follow the zoom factor like every other
// table. The partner, the layout and the document are not owned; the partner
// may be null: then Rebuild leaves the rows as they are and the table shows
// its header only. A table that needs a layout shows no rows without one.
// UI thread only.

#include <memory>
#include <string>
#include <vector>

#include "catalog/field_types.h"
#include "platform/draw/font_descriptor.h"
#include "viewmodel/layout.h"
#include "views/tables/table_common.h"
#include "views/tables/view.h"

namespace primavera::view {

class DetailSubTableView : public View {
 public:
  struct Column {
    int32_t caption_text_id;
    float width;  // pixels at zoom 1
    // The field the column sorts by; 0 for none.
    int32_t field_id = 0;
  };

  DetailSubTableView(View* partner, document::Document* document, std::vector<Column> columns);
  ~DetailSubTableView() override;

  float GetContentWidth() override;
  float GetContentHeight() override;
  float GetHeaderHeight() override { return header_height_; }
  float GetRowHeight() override { return row_height_; }
  void Rebuild() override;
  // Only the rows in the scrolled range are painted, then the header.
  void Draw(const FloatRect& client) override;
  // The last visible row selected, or null.
  Row* GetSelectedRow() override;
  int32_t GetMovedColumnIndex() override { return highlighted_column_; }
  // Tables that copy: captions each followed by a TAB, then one line per row.
  std::wstring GetClipboardText() override;
  void UpdateMetrics() override;
  void SetLayout(Layout* layout) override;
  // Resize and drag tracking of the tables over layout columns.
  bool OnMouseMove(uint32_t flags, FloatPoint point) override;
  // Ends a drag: the column moves before the one it was dropped on.
  bool OnLButtonUp(uint32_t flags, FloatPoint point) override;
  // A grip starts a resize, a header cell a drag and the sort toggle (both
  // answer true); elsewhere the row under the point becomes the only
  // selected one and the answer is false.
  bool OnLButtonDown(uint32_t flags, FloatPoint point) override;
  // Auto-fit on the surface the pane binds to the canvas for the call;
  // without one the width stays.
  bool OnLButtonDblClk(uint32_t flags, FloatPoint point) override;

  View* GetPartner() const { return partner_; }
  TableCursor GetRequestedCursor() const override { return requested_cursor_; }
  const std::vector<FloatRect>& GetHeaderCells() const { return header_cells_; }
  const std::vector<FloatRect>& GetGrips() const { return grips_; }

 protected:
  // The columns as one paint or click sees them.
  struct ShownColumn {
    std::wstring caption;
    float width = 0;  // zoomed
    int32_t field_id = 0;
    int32_t alignment = 0;  // 1 centre, 2 right, else left
    LayoutColumn* entry = nullptr;  // the layout's own, for layout columns
  };
  std::vector<ShownColumn> ShownColumns();

  // Appends to `root` the rows shown for the partner's selected row, which
  // is null when the partner has none.
  virtual void AddRows(RootRow& root, const Row* selected) = 0;
  // The text of a fixed column's cell (layout columns show the row's value
  // of their field).
  virtual std::wstring CellText(Row& /*row*/, size_t /*column*/) { return {}; }
  std::wstring TextOf(Row& row, size_t column, const std::vector<ShownColumn>& columns);
  // The layout's column list the table shows; null for fixed columns.
  virtual ColumnArray* LayoutColumns() { return nullptr; }
  virtual void MoveLayoutColumn(size_t /*from*/, size_t /*to*/) {}
  virtual FieldTableKind CaptionTable() const { return FieldTableKind::kActivity; }
  // The layout's sort-key list of the table; null when it does not sort.
  virtual SortKeyArray* SortKeys() { return nullptr; }
  // Whether a row takes part in sorting.
  virtual bool IsOwnRow(const Row& /*row*/) const { return true; }
  // Whether the table shows nothing without a layout.
  virtual bool NeedsLayout() const { return false; }
  virtual bool CopiesText() const { return false; }
  // Tables with a focused cell (the assignments and expenses) paint it.
  virtual void PaintCellExtras(Row& /*row*/, size_t /*index*/, size_t /*column*/, const ShownColumn& /*shown*/,
                               const FloatRect& /*cell*/) {}
  // Whether the cell text is replaced (progress-update values).
  virtual bool ReplacedCellText(Row& /*row*/, const ShownColumn& /*column*/, std::wstring& /*text*/) {
    return false;
  }
  virtual void AfterPress(FloatPoint /*content*/, int32_t /*row*/, int32_t /*column*/) {}

  RootRow* GetRoot() const { return root_.get(); }
  FloatPoint ToContent(FloatPoint client);
  int32_t RowIndexAt(FloatPoint content);
  int32_t ColumnIndexAt(FloatPoint content);
  void SortRoot();
  void Reflatten();

 private:
  bool MovesColumns() { return LayoutColumns() != nullptr; }
  void PaintHeader(const std::vector<ShownColumn>& columns);
  void ToggleSort(const ShownColumn& column);

  View* partner_;
  std::vector<Column> columns_;
  std::unique_ptr<RootRow> root_;
  std::unique_ptr<FontDescriptor> header_font_, cell_font_;
  float header_height_ = 0, row_height_ = 0;
  std::vector<FloatRect> grips_, header_cells_;
  int32_t resize_column_ = -1, drag_column_ = -1, drop_index_ = -1, highlighted_column_ = -1;
  TableCursor requested_cursor_ = TableCursor::kArrow;
  // The record of the partner's selection at the last rebuild.
  const void* last_source_ = nullptr;
};

}  // namespace primavera::view
