#pragma once
// The OBS table: the document's OBS elements as a one-column tree ("OBS
// Name"), siblings by sequence number, with outline boxes, a selectable row
// and a resizable column. No layout, sorting, moving or clipboard text.

#include <memory>
#include <vector>

#include "platform/draw/font_descriptor.h"
#include "views/tables/view.h"

namespace primavera::view {

class OBSTableView : public View {
 public:
  explicit OBSTableView(document::Document* document);
  ~OBSTableView() override;

  ViewKind Kind() const override { return ViewKind::kOBSTable; }
  float GetContentWidth() override { return column_width_; }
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

 private:
  void BuildTree();
  FloatPoint ToContent(FloatPoint client);

  std::unique_ptr<RootRow> root_;
  std::unique_ptr<FontDescriptor> header_font_, cell_font_;
  float header_height_ = 0, row_height_ = 0, column_width_ = 0;
  std::vector<FloatRect> grips_;
  int32_t resize_column_ = -1;
};

}  // namespace primavera::view
