#pragma once
// A table shown inside a detail pane: fixed columns with translated
// captions, and rows made from the selection of the partner (the table pane
// above) at every Rebuild. Between two calls the rows stay those of the
// selection at the last one. Rows are selected by a click; there is no
// layout, sorting, resizing, outline or clipboard text. Fonts, heights and
// column widths follow the zoom factor like every other table. The partner
// is not owned and may be null: then Rebuild leaves the rows as they are and
// the table shows its header only. UI thread only.

#include <memory>
#include <string>
#include <vector>

#include "platform/draw/font_descriptor.h"
#include "views/tables/view.h"

namespace primavera::view {

class DetailSubTableView : public View {
 public:
  struct Column {
    int32_t caption_text_id;
    float width;  // pixels at zoom 1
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
  void UpdateMetrics() override;
  bool OnLButtonUp(uint32_t /*flags*/, FloatPoint /*point*/) override { return true; }
  // Selects the row under the point and no other; answers false.
  bool OnLButtonDown(uint32_t flags, FloatPoint point) override;

  View* GetPartner() const { return partner_; }

 protected:
  // Appends to `root` the rows shown for the partner's selected row, which
  // is null when the partner has none.
  virtual void AddRows(RootRow& root, const Row* selected) = 0;
  virtual std::wstring CellText(Row& row, size_t column) = 0;

 private:
  View* partner_;
  std::vector<Column> columns_;
  std::unique_ptr<RootRow> root_;
  std::unique_ptr<FontDescriptor> header_font_, cell_font_;
  float header_height_ = 0, row_height_ = 0;
};

}  // namespace primavera::view
