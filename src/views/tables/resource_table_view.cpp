/*
 * Shows the document's resource records as an indented tree whose parent rows open and close by a
 * click on their chevron. BuildRowTree creates the rows and then orders them. Painting stores a
 * chevron's rectangle in its row, and the mouse release tests the pointer against the stored
 * rectangle, so both work in content coordinates.
 */
#include "views/tables/resource_table_view.h"

#include "model/document.h"
#include "model/records.h"
#include "settings/app_settings.h"
#include "values/html_to_text.h"
#include "viewmodel/layout.h"
#include "viewmodel/row_order.h"

namespace primavera::view {

namespace {

constexpr int32_t kResourceNotesField = 600;
constexpr float kHeaderHeight = 20.0F;

}  // namespace

ResourceTableView::ResourceTableView(document::Document* document)
    : LayoutTableView(document, TableStyle{.field_table = FieldTableKind::kResource,
                                           .fit_room = 20.0F,
                                           // Rows indent 20 px a level here.
                                           .fit_level_indent = 20.0F,
                                           .caption_right_room = 5.0F,
                                           .closing_colour = ColourGrey100()}) {
  // Set here as well as in UpdateMetrics, because a virtual call made while the base is being
  // constructed would not reach this class's override.
  header_height_ = kHeaderHeight * Zoom();
}

void ResourceTableView::UpdateMetrics() {
  LayoutTableView::UpdateMetrics();
  // Follows the base call so that this table's own header height is the one that stands.
  header_height_ = kHeaderHeight * Zoom();
}

void ResourceTableView::SortRows(Row& row) { SortResourceRows(row); }

void ResourceTableView::BuildRowTree(RootRow& root) {
  // A child list that leads back to a resource already placed (a cycle the
  // link step let through) ends there.
  AddRecordTree<ResourceRow>(root, GetDocument()->rsrc_list, &Row::GetResource);
  SortResourceRows(root);
}

// Walks the flattened list, so a row hidden under a closed parent keeps its own flag. The list
// stays unchanged during the loop and is flattened again at the end.
void ResourceTableView::CollapseAll() {
  RowList& list = *GetVisibleRows();
  for (size_t i = 0; i < list.GetRowCount(); ++i) {
    Row* row = list.GetRow(i);
    row->selected = false;
    if (!row->children.empty()) row->expanded = false;
  }
  Rebuild();
}

FloatRect ResourceTableView::FirstColumnTextRect(const Row& row, float x, float w, float y) const {
  // The indent counts from the content's left edge and the right edge stays at x + w: level 2 at
  // zoom 1 with x = 0 and w = 200 gives a left of 40 and a width of 160.
  const float indent = 20 * Zoom() * static_cast<float>(row.level);
  return {indent, y, x + w - indent, row_height_};
}

void ResourceTableView::PaintLeafRow(Row& row, size_t index, float y, bool highlighted) {
  const float z = Zoom();
  // The box stands before the cells, also with the first column scrolled away.
  if (row.IsResourceRow() && row.GetResource() && !row.GetResource()->children.empty()) {
    // At level 1 and zoom 1 the box spans 6 to 15, just left of the text that starts at 20.
    const FloatRect box{20 * z * static_cast<float>(row.level) - 14 * z, y + 5 * z, 9 * z, 9 * z};
    DrawOutlineChevron(GetCanvas(), box, z, row.expanded, ColourBlack());
    row.toggle_rect = box;
  }
  LayoutTableView::PaintLeafRow(row, index, y, highlighted);
  GetCanvas().DrawLine({0, y + row_height_}, {paint_width_, y + row_height_}, 0, 1, ColourGrey100());
}

std::wstring ResourceTableView::CellText(Row& row, size_t column) {
  std::wstring text = LayoutTableView::CellText(row, column);
  LayoutColumn* layout_column = GetLayout() ? GetLayout()->GetColumn(column) : nullptr;
  // Notes kept as HTML (the tag in capitals only) show and copy as plain text.
  if (layout_column && layout_column->field_id == kResourceNotesField && text.starts_with(L"<HTML>"))
    text = ConvertHtmlToText(text, false);
  return text;
}

bool ResourceTableView::OnLButtonUp(uint32_t flags, FloatPoint point) {
  const bool answer = LayoutTableView::OnLButtonUp(flags, point);
  const FloatPoint p = ToContent(point);
  if (Row* row = RowAt(p); row && row->IsResourceRow() && !row->children.empty() && Holds(row->GetToggleRect(), p)) {
    row->expanded = !row->expanded;
    return true;
  }
  return answer;
}

}  // namespace primavera::view
