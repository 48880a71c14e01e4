#pragma once
// The activity table: one row per activity of the document, filtered by the
// layout's filters and column auto-filters, grouped into bands (WBS tree,
// activity code, project code, primary resource, or any field's values),
// sorted by the layout's sort keys, with a focused cell.
//
// The table owns its row tree and its cursor; the document and the layout
// are the caller's. After a rebuild the focus stays on the activity it was
// on when that activity still has a visible row, else on the nearest index
// that exists, and clears when no row is left.

#include <cstdint>
#include <memory>
#include <vector>

#include "views/tables/cell_cursor.h"
#include "views/tables/layout_table_view.h"

namespace primavera::model {
class ActivityRecord;
}

namespace primavera::view {

class ActivityTableView : public LayoutTableView {
 public:
  explicit ActivityTableView(document::Document* document);
  ~ActivityTableView() override;

  ViewKind Kind() const override { return ViewKind::kActivityTable; }
  void Rebuild() override;
  void UpdateMetrics() override;
  CellCursor* GetCellCursor() override { return &cursor_; }
  bool GetEditableCell(uint64_t packedCell, EditableCell& cell) override;
  bool HitTestEditableCell(FloatPoint point, EditableCell& cell) override;

  bool IsFilteredOut(Row& row);
  void SortRows(Row& row) override;
  // Drops the tree, shows the activity whatever the filters say, rebuilds.
  void ShowFilteredActivity(model::ActivityRecord* activity);
  // Makes the activity's row the only selected one and answers it: bands
  // collapsed over it are expanded, and an activity the filters hide is
  // shown despite them. Null when the table has no row for it.
  Row* RevealActivity(model::ActivityRecord* activity);
  FontDescriptor& ChangedValueFont() { return *changed_font_; }

 protected:
  void BuildRowTree(RootRow& root) override;
  bool IsBandShown(Row& band) override;
  void BeforePress() override;
  void AfterPress(FloatPoint content) override;
  void PaintFocus(size_t column, size_t row_index, Row& row, float x, float w, float y) override;
  void OnTreeDropping() override;

 private:
  struct Hierarchy;
  void GroupRows(Row& row, size_t level_index);
  void AddHierarchyBands(Row& row, size_t level_index, const Hierarchy& hierarchy,
                         std::vector<std::unique_ptr<Row>> pool);
  void AddValueBands(Row& row, size_t level_index, std::vector<std::unique_ptr<Row>> pool);
  std::unique_ptr<Row> MakeRow(model::ActivityRecord* activity);
  // Expands every collapsed row above the activity's row; false when the
  // tree has no row for it.
  bool ExpandTowards(const model::ActivityRecord* activity);

  std::unique_ptr<FontDescriptor> changed_font_;
  CellCursor cursor_;
  // The activity the focus was on when the tree was dropped.
  model::ActivityRecord* focus_before_drop_ = nullptr;
};

}  // namespace primavera::view
