#pragma once
// The base of the OBS and role tables: a tree of records with a parent and a
// sequence number, shown as a table of fixed columns with outline boxes, a
// selectable row and resizable columns. No layout, sorting, moving or
// clipboard text.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/draw/font_descriptor.h"
#include "viewmodel/row_order.h"
#include "views/tables/table_common.h"
#include "views/tables/view.h"

namespace primavera::view {

class OutlineTableView : public View {
 public:
  ~OutlineTableView() override;

  float GetContentWidth() override;
  float GetContentHeight() override;
  float GetHeaderHeight() override { return header_height_; }
  float GetRowHeight() override { return row_height_; }
  void Rebuild() override;
  void Draw(const FloatRect& client) override;
  Row* GetSelectedRow() override;
  void ExpandAll() override;
  void CollapseAll() override;
  void UpdateMetrics() override;
  bool OnMouseMove(uint32_t flags, FloatPoint point) override;
  bool OnLButtonUp(uint32_t flags, FloatPoint point) override;
  bool OnLButtonDown(uint32_t flags, FloatPoint point) override;

  float GetColumnWidth(size_t column) const { return column < widths_.size() ? widths_[column] : 0.0F; }
  // The resize arrow over a column border's grip or while a border is
  // dragged, the arrow elsewhere; the pane sets the pointer from it.
  TableCursor GetRequestedCursor() const override { return requested_cursor_; }

 protected:
  // `base_widths` are the column widths at 100 %.
  OutlineTableView(document::Document* document, std::vector<float> base_widths);

  virtual std::unique_ptr<RootRow> BuildTree() = 0;
  // Whether the row's record has child records, which gives it a box.
  virtual bool HasChildRecords(const Row& row) const = 0;
  virtual void DrawRowTexts(Row& row, float top, float level) = 0;
  // Draws the header at the canvas's vertical offset and refills the grips.
  virtual void DrawHeader() = 0;

  // The record tree of AddRecordTree, siblings stably by sequence number.
  template <typename RowType, typename Record>
  static std::unique_ptr<RootRow> BuildSequencedTree(const std::vector<std::unique_ptr<Record>>& records,
                                                     Record* (Row::*record_of)() const);

  FontDescriptor& HeaderFont() { return *header_font_; }
  FontDescriptor& CellFont() { return *cell_font_; }
  std::vector<FloatRect>& Grips() { return grips_; }
  int32_t ResizingColumn() const { return resize_column_; }

 private:
  FloatPoint ToContent(FloatPoint client);

  std::vector<float> base_widths_, widths_;
  std::unique_ptr<RootRow> root_;
  std::unique_ptr<FontDescriptor> header_font_, cell_font_;
  float header_height_ = 0, row_height_ = 0;
  std::vector<FloatRect> grips_;
  int32_t resize_column_ = -1;
  TableCursor requested_cursor_ = TableCursor::kArrow;
};

template <typename RowType, typename Record>
std::unique_ptr<RootRow> OutlineTableView::BuildSequencedTree(const std::vector<std::unique_ptr<Record>>& records,
                                                              Record* (Row::*record_of)() const) {
  auto root = RootRow::Create();
  AddRecordTree<RowType>(*root, records, record_of);
  // Every row below the root holds a record of this tree; an absent
  // sequence number counts as 0.
  auto sequence = [record_of](const std::unique_ptr<Row>& row) -> int64_t {
    const Record* record = ((*row).*record_of)();
    return record && !record->seq_num.is_null ? record->seq_num.value : 0;
  };
  std::vector<Row*> sort{root.get()};
  while (!sort.empty()) {
    Row* row = sort.back();
    sort.pop_back();
    StableMergeSort(row->children, [&](const std::unique_ptr<Row>& a, const std::unique_ptr<Row>& b) {
      return sequence(a) < sequence(b);
    });
    for (const auto& child : row->children) sort.push_back(child.get());
  }
  return root;
}

}  // namespace primavera::view
