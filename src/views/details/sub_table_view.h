#pragma once
// The base of the fixed-column sub-tables a detail pane shows: rows made
// from the row selected in the partner (the table above), a bold header of
// fixed captions, one text per cell, a selectable row. No layout, sorting,
// resizing or clipboard text. Every Rebuild reads the partner's selection
// anew; between two calls the rows stay those of the row selected at the
// last one. The partner is not owned and may be null. Like every other
// table, fonts, heights and column widths follow the zoom factor.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/draw/font_descriptor.h"
#include "views/tables/view.h"

namespace primavera::view {

class SubTableView : public View {
 public:
  ~SubTableView() override;

  float GetContentWidth() override;
  float GetContentHeight() override;
  float GetHeaderHeight() override { return header_height_; }
  float GetRowHeight() override { return row_height_; }
  void Rebuild() override;
  void Draw(const FloatRect& client) override;
  Row* GetSelectedRow() override;
  void UpdateMetrics() override;
  bool OnLButtonUp(uint32_t /*flags*/, FloatPoint /*point*/) override { return true; }
  bool OnLButtonDown(uint32_t flags, FloatPoint point) override;

 protected:
  // A column's caption and its x range in pixels at 100 %.
  struct Column {
    int32_t caption;
    float left, width;
  };
  SubTableView(View* partner, document::Document* document, std::vector<Column> columns);

  // The rows for the partner's selected row, appended to the root in
  // display order.
  virtual void AddRows(RootRow& root, Row& selected) = 0;
  // False for a row this table does not draw.
  virtual bool HasRecord(const Row& row) const = 0;
  // `position` is the row's index in the visible rows.
  virtual std::wstring CellText(const Row& row, size_t position, size_t column) const = 0;

 private:
  View* partner_;
  std::vector<Column> columns_;
  std::unique_ptr<RootRow> root_;
  std::unique_ptr<FontDescriptor> header_font_, cell_font_;
  float zoom_ = 1, header_height_ = 0, row_height_ = 0;
};

}  // namespace primavera::view
