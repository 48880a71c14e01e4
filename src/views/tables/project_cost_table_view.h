#pragma once
// The project expense table: one row per expense of the document, in a flat
// list ordered by the layout's sort keys, which a caption click sets. No
// bands, filters, outline, cursor or editing.

#include "views/tables/layout_table_view.h"

namespace primavera::view {

class ProjectCostTableView : public LayoutTableView {
 public:
  explicit ProjectCostTableView(document::Document* document);

  ViewKind Kind() const override { return ViewKind::kProjectCostTable; }
  void UpdateMetrics() override;
  void SortRows(Row& row) override;
  void ExpandAll() override {}
  void CollapseAll() override {}
  void CollapseToLevel(uint16_t /*level*/) override {}
  bool OnLButtonDblClk(uint32_t flags, FloatPoint point) override;

 protected:
  void BuildRowTree(RootRow& root) override;
  FloatRect FirstColumnTextRect(const Row& row, float x, float w, float y) const override;
  void PaintLeafRow(Row& row, size_t index, float y, bool highlighted) override;
};

}  // namespace primavera::view
