#pragma once
// The project table: one row per project, filtered by the layout's filters
// and auto-filters, grouped into bands by a project code, by phase or by any
// field's values, and sorted by the layout's sort keys. No focused cell and
// no editable cells.

#include "views/tables/layout_table_view.h"

namespace primavera::view {

class ProjectTableView : public LayoutTableView {
 public:
  explicit ProjectTableView(document::Document* document);

  ViewKind Kind() const override { return ViewKind::kProjectTable; }
  bool IsFilteredOut(Row& row);
  void SortRows(Row& row) override;

 protected:
  void BuildRowTree(RootRow& root) override;
  bool IsBandShown(Row& band) override;

 private:
  void GroupRows(Row& row, size_t level_index);
  void AddValueBands(Row& row, size_t level_index, std::vector<std::unique_ptr<Row>> source);
  void AddPhaseBands(Row& row, size_t level_index, std::vector<std::unique_ptr<Row>> source);
  void AddProjectCodeBands(Row& row, size_t level_index, std::vector<std::unique_ptr<Row>> source);
  // The projects to place: new filtered rows at the root, else the parent's
  // former children (bands among them go straight back to the parent).
  std::vector<std::unique_ptr<Row>> TakeSource(Row& row);
};

}  // namespace primavera::view
