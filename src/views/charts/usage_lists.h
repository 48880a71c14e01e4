#pragma once
// The lists beside the resource usage profile that choose what it charts:
// the resource hierarchy (ResourceUsageProfileViewByResource) or the role
// hierarchy (ResourceUsageProfileViewByRole), with the columns of the
// layout's TaskRsrcFilterView, outline boxes, one selected row and columns
// that move and resize by their headers. The chart reads the selection
// itself; the list pushes nothing to it.
//
// The row tree is built on the first Rebuild and lives until the layout
// changes, so expanded and selected flags survive rebuilds. The layout is
// not owned; a column move or resize changes its column list directly. UI
// thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/draw/font_descriptor.h"
#include "views/tables/view.h"

namespace primavera::view {

class ColumnList;
class RootRow;

class UsageProfileListView : public View {
 public:
  ~UsageProfileListView() override;

  float GetContentWidth() override;
  float GetContentHeight() override;
  float GetHeaderHeight() override { return header_height_; }
  float GetRowHeight() override { return row_height_; }
  void Rebuild() override;
  void Draw(const FloatRect& client) override;
  Row* GetSelectedRow() override;
  int32_t GetMovedColumnIndex() override { return highlighted_column_; }
  void SetLayout(Layout* layout) override;
  bool OnMouseMove(uint32_t flags, FloatPoint point) override;
  bool OnLButtonUp(uint32_t flags, FloatPoint point) override;
  bool OnLButtonDown(uint32_t flags, FloatPoint point) override;
  TableCursor GetRequestedCursor() const override { return requested_cursor_; }

  int32_t GetDropTarget() const { return drop_target_; }
  int32_t GetResizeColumn() const { return resize_column_; }
  // Content coordinates of the last paint.
  const std::vector<FloatRect>& GetHeaderCells() const { return header_cells_; }
  const std::vector<FloatRect>& GetGrips() const { return grips_; }

 protected:
  UsageProfileListView(document::Document* document, bool by_role);

 private:
  ColumnList* Columns() const;
  void DrawRows(const FloatRect& client);
  void DrawCell(Row& row, size_t column, float left, float top, bool highlighted);
  void DrawHeader(const FloatRect& client);
  float ColumnLeft(size_t column) const;
  FloatPoint ToContent(FloatPoint client);

  bool by_role_;
  std::unique_ptr<RootRow> root_;
  std::unique_ptr<FontDescriptor> header_font_, cell_font_;
  float header_height_ = 0, row_height_ = 0;
  std::vector<FloatRect> grips_, header_cells_;
  int32_t resize_column_ = -1;
  int32_t dragged_column_ = -1;
  int32_t drop_target_ = -1;
  int32_t highlighted_column_ = -1;
  TableCursor requested_cursor_ = TableCursor::kArrow;
};

class ResourceUsageProfileViewByResource final : public UsageProfileListView {
 public:
  explicit ResourceUsageProfileViewByResource(document::Document* document)
      : UsageProfileListView(document, false) {}
  ViewKind Kind() const override { return ViewKind::kResourceUsageProfileByResource; }
};

class ResourceUsageProfileViewByRole final : public UsageProfileListView {
 public:
  explicit ResourceUsageProfileViewByRole(document::Document* document) : UsageProfileListView(document, true) {}
  ViewKind Kind() const override { return ViewKind::kResourceUsageProfileByRole; }
};

}  // namespace primavera::view
