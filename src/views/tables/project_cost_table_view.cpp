/*
 * Lists the document's expenses as a flat table on top of the layout table. BuildRowTree makes one
 * row per expense under the root and then has SortRows order them by the layout's keys. The other
 * methods adjust the header height, the first column's text, the line under a row and the
 * double-click result.
 */
#include "views/tables/project_cost_table_view.h"

#include "model/document.h"
#include "model/records.h"
#include "viewmodel/layout.h"
#include "viewmodel/row_order.h"

namespace primavera::view {

namespace {

constexpr float kHeaderHeight = 20.0F;

}  // namespace

ProjectCostTableView::ProjectCostTableView(document::Document* document)
    : LayoutTableView(document, TableStyle{.field_table = FieldTableKind::kExpense,
                                           .fit_room = 20.0F,
                                           .closing_colour = ColourGrey100()}) {
  // A virtual call from the base constructor would not reach this class's UpdateMetrics, so the
  // height is set here too.
  header_height_ = kHeaderHeight * Zoom();
}

void ProjectCostTableView::UpdateMetrics() {
  // The row height stays the plain one in progress-update mode too.
  LayoutTableView::UpdateMetrics();
  header_height_ = kHeaderHeight * Zoom();
}

void ProjectCostTableView::BuildRowTree(RootRow& root) {
  // Every expense shows, whether or not its activity or cost account exists.
  for (const auto& expense : GetDocument()->projcost_list) {
    auto row = std::make_unique<ExpenseRow>(expense.get());
    row->level = 1;
    root.children.push_back(std::move(row));
  }
  SortRows(root);
}

void ProjectCostTableView::SortRows(Row& row) {
  GroupSortBy* record = GetLayout() ? GetLayout()->GetGroupSortBy() : nullptr;
  // Without a layout or sort keys the rows stay in the order they have; rows with equal keys do so
  // too, as the sort is stable.
  if (!record || record->sort_bys.empty()) return;
  StableMergeSort(row.children, [record](const std::unique_ptr<Row>& a, const std::unique_ptr<Row>& b) {
    return PrecedesBySortBys(*a, *b, *record);
  });
}

FloatRect ProjectCostTableView::FirstColumnTextRect(const Row& row, float x, float w, float y) const {
  const float indent = 20 * Zoom() * static_cast<float>(row.level);
  // The indent replaces x as the left edge while x + w stays the right one: with x 0, w 100, level
  // 1 and zoom 1 the text starts at 20 and is 80 wide.
  return {indent, y, x + w - indent, row_height_};
}

void ProjectCostTableView::PaintLeafRow(Row& row, size_t index, float y, bool highlighted) {
  LayoutTableView::PaintLeafRow(row, index, y, highlighted);
  GetCanvas().DrawLine({0, y + row_height_}, {paint_width_, y + row_height_}, 0, 1, ColourGrey100());
}

bool ProjectCostTableView::OnLButtonDblClk(uint32_t flags, FloatPoint point) {
  // Expense rows are no bands: the base toggles nothing and only auto-fits.
  LayoutTableView::OnLButtonDblClk(flags, point);
  return false;
}

}  // namespace primavera::view
