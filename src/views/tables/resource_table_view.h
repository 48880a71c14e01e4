#pragma once
// The resource table: the document's resources as their tree (parents above
// their children, siblings by sequence number), laid out by the resource
// layout. It never groups, filters or sorts by the layout; a caption click
// changes no order, and no cell is edited in place.

#include "views/tables/layout_table_view.h"

namespace primavera::view {

class ResourceTableView : public LayoutTableView {
 public:
  explicit ResourceTableView(document::Document* document);

  ViewKind Kind() const override { return ViewKind::kResourceTable; }
  void UpdateMetrics() override;
  // The sequence order is the only order; the layout's keys do not apply.
  void SortRows(Row& row) override;
  bool OnLButtonUp(uint32_t flags, FloatPoint point) override;
  // Outline commands act on the tree, which has no levels to collapse to.
  void CollapseToLevel(uint16_t /*level*/) override {}
  void CollapseAll() override;

 protected:
  void BuildRowTree(RootRow& root) override;
  bool FlattensLeafChildren() const override { return true; }
  bool HeaderSortAllowed() const override { return false; }
  FloatRect FirstColumnTextRect(const Row& row, float x, float w, float y) const override;
  void PaintLeafRow(Row& row, size_t index, float y, bool highlighted) override;
  std::wstring CellText(Row& row, size_t column) override;
};

}  // namespace primavera::view
