#pragma once
// The WBS elements the selected OBS element is responsible for, in two
// fixed columns ("Project ID / WBS Code", "Project Name / WBS Name"), shown
// in the OBS detail pane's "Responsibility" section. Every Rebuild reads the
// partner's selection anew; between two calls the rows stay those of the
// element selected at the last one. No layout, sorting, resizing or
// clipboard text. The partner (the OBS table) is not owned and may be null.

#include <memory>

#include "platform/draw/font_descriptor.h"
#include "views/tables/view.h"

namespace primavera::view {

class OBSResponsibilityTableView : public View {
 public:
  OBSResponsibilityTableView(View* partner, document::Document* document);
  ~OBSResponsibilityTableView() override;

  ViewKind Kind() const override { return ViewKind::kOBSResponsibilityTable; }
  float GetContentWidth() override { return 2 * column_width_; }
  float GetContentHeight() override;
  float GetHeaderHeight() override { return header_height_; }
  float GetRowHeight() override { return row_height_; }
  void Rebuild() override;
  void Draw(const FloatRect& client) override;
  Row* GetSelectedRow() override;
  // Like every other table, the fonts, heights and column widths follow the
  // zoom factor.
  void UpdateMetrics() override;
  bool OnLButtonUp(uint32_t /*flags*/, FloatPoint /*point*/) override { return true; }
  bool OnLButtonDown(uint32_t flags, FloatPoint point) override;

 private:
  void BuildRows();

  View* partner_;
  std::unique_ptr<RootRow> root_;
  std::unique_ptr<FontDescriptor> header_font_, cell_font_;
  float header_height_ = 0, row_height_ = 0, column_width_ = 0;
};

}  // namespace primavera::view
