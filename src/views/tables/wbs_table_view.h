#pragma once
// The WBS table: one row per WBS element, as a flat list, as each project's
// WBS tree, in bands of the OBS tree, in bands of WBS Path values or under
// the value tree of a project code, by the layout's first grouping level.
// No filters, no focused cell, no editing in place.

#include <vector>

#include "views/tables/layout_table_view.h"

namespace primavera::model {
class ProjectCodeRecord;
class WBSRecord;
}  // namespace primavera::model

namespace primavera::view {

class WBSTableView : public LayoutTableView {
 public:
  explicit WBSTableView(document::Document* document);

  ViewKind Kind() const override { return ViewKind::kWBSTable; }
  void SortRows(Row& row) override;

 protected:
  void BuildRowTree(RootRow& root) override;
  bool FlattensLeafChildren() const override;
  bool HeaderSortAllowed() const override;
  bool BandFormatsApply() const override;
  FloatRect FirstColumnTextRect(const Row& row, float x, float w, float y) const override;
  void PaintLevelStripes(const Row& row, float y, bool highlighted) override;
  void AfterRebuild() override;
  void BeginRowPaint(size_t first) override;
  void BandCellExtra(GroupRow& band, LayoutColumn& column, const FloatRect& rect, RgbaColour colour) override;

 private:
  // The field code of the first grouping level; 0 without one, -1 when the
  // catalogue does not know its field.
  int32_t GroupingCode() const;
  void AddWBSHierarchy(RootRow& root);
  void AddOBSBands(RootRow& root);
  void AddWBSPathBands(RootRow& root);
  void AddProjectCodeBands(RootRow& root);
  // A WBS row and its sub-elements below `parent`.
  void AddSubElements(Row& row);
  void SortTreeBySortKeys(Row& row);

  // Under a project code: the level of the last band painted (or above the
  // first painted row); rows below it show only the stripes above it.
  uint32_t paint_band_level_ = 0;
  // The band level in force at each visible row, from the last rebuild.
  std::vector<uint32_t> band_level_at_;
};

}  // namespace primavera::view
